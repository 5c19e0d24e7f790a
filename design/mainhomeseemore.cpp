// The second home-page body: the notice area, the new-project button and a list of ten recent-project cards.
#include "mainhomeseemore.h"

#include <QLabel>
#include <QListWidget>

#include "fluhboxlayout.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "latestprojectitem.h"
#include "mainhomeseemoreprivate.h"

namespace {
// Sizes of plain Qt widgets here keep their pixel size on every screen.
constexpr int kNoticeHeight = 240;
constexpr int kNewProjectWidth = 280;
constexpr int kNewProjectHeight = 210;
constexpr int kNewProjectIconSize = 32;
constexpr int kFindMoreWidth = 60;
constexpr int kFindMoreHeight = 24;
constexpr int kFindMoreButtonSide = 24;
constexpr int kFindMoreIconSize = 20;
constexpr int kCellWidth = 280;
constexpr int kCellHeight = 260;
constexpr int kListIconSide = 80;
constexpr int kCardMinWidth = 140;
constexpr int kCardMinHeight = 130;
constexpr int kListCardCount = 10;
const char* const kSeeMoreSheet = "#BtnNewProject {background: #F7F7F7; border: 1px solid #E8E8E8;}"
                                  "#BtnNewProject {border-radius: 8px;}"
                                  "#BtnNewProject:hover {border: 1px solid #34AEFF;}"
                                  "#LatestFileWidget {border: none;}";
} // namespace

void MainHomeSeeMorePrivate::setupUi(QWidget* page)
{
    pageLayout = new FluVBoxLayout(page);
    pageLayout->setSpacing(15);
    pageLayout->setContentsMargins(0, 20, 18, 0);

    noticeArea = new QWidget(page);
    noticeArea->setObjectName(QStringLiteral("NoticeArea"));
    noticeArea->setFixedHeight(kNoticeHeight);

    newProjectButton = new FluToolButton(page);
    newProjectButton->setObjectName(QStringLiteral("BtnNewProject"));
    newProjectButton->setFixedSize(kNewProjectWidth, kNewProjectHeight);
    newProjectButton->setIcon(FluIconType::ProjectAdd);
    newProjectButton->setIconSize(kNewProjectIconSize);
    newProjectButton->setText(QStringLiteral("新建项目"));
    newProjectButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    newProjectButton->setButtonType(FluToolButtonType::General);
    newProjectButton->applyStyleSheet();

    captionLayout = new FluHBoxLayout();
    captionLayout->setSpacing(0);
    captionLayout->setContentsMargins(0, 20, 0, 0);
    captionLabel = new QLabel(QStringLiteral("最近文件"), page);
    findMoreLabel = new QLabel(QStringLiteral("查找更多"), page);
    findMoreLabel->setFixedSize(kFindMoreWidth, kFindMoreHeight);
    findMoreButton = new FluToolButton(page);
    findMoreButton->setFixedSize(kFindMoreButtonSide, kFindMoreButtonSide);
    findMoreButton->setIcon(FluIconType::SubMenu);
    findMoreButton->setIconSize(kFindMoreIconSize);
    findMoreButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    findMoreButton->applyStyleSheet();
    captionLayout->addWidget(captionLabel);
    captionLayout->addStretch();
    captionLayout->addWidget(findMoreLabel);
    captionLayout->addWidget(findMoreButton);

    latestFile = new QWidget(page);
    latestFile->setObjectName(QStringLiteral("LatestFile"));
    latestFileLayout = new FluVBoxLayout(latestFile);
    latestFileLayout->setSpacing(0);
    latestFileLayout->setContentsMargins(0, 0, 0, 0);
    latestFileList = new QListWidget(latestFile);
    latestFileList->setObjectName(QStringLiteral("LatestFileWidget"));
    latestFileList->setViewMode(QListView::IconMode);
    latestFileList->setGridSize(QSize(kCellWidth, kCellHeight));
    latestFileList->setIconSize(QSize(kListIconSide, kListIconSide));
    latestFileList->setFlow(QListView::LeftToRight);
    latestFileList->setWrapping(true);
    latestFileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    latestFileList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    latestFileList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    for (int i = 0; i < kListCardCount; ++i) {
        auto* item = new QListWidgetItem(latestFileList);
        item->setSizeHint(QSize(kCellWidth, kCellHeight));
        auto* card = new LatestProjectItem(latestFileList);
        card->setMinimumSize(kCardMinWidth, kCardMinHeight);
        card->setMaximumSize(kCellWidth, kCellHeight);
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        latestFileList->setItemWidget(item, card);
    }
    latestFileList->setMinimumHeight(latestFileList->sizeHintForRow(0) * latestFileList->count());
    latestFileLayout->addWidget(latestFileList);

    pageLayout->addWidget(noticeArea);
    pageLayout->addWidget(newProjectButton);
    pageLayout->addLayout(captionLayout);
    pageLayout->addWidget(latestFile);
}

void MainHomeSeeMorePrivate::applyStyleSheet(QWidget* page)
{
    // One look in both themes.
    page->setStyleSheet(QString::fromLatin1(kSeeMoreSheet));
}

MainHomeSeeMore::MainHomeSeeMore(QWidget* parent) : QWidget(parent), d(std::make_unique<MainHomeSeeMorePrivate>())
{
    // No connections and no theme or language hooks: nothing on this body acts yet.
    d->setupUi(this);
    d->applyStyleSheet(this);
}

MainHomeSeeMore::~MainHomeSeeMore() = default;
