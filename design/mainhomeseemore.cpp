// The second home-page body: the notice area, the new-project button and a list of ten recent-project cards.
#include "mainhomeseemore.h"

#include <QLabel>
#include <QListWidget>

#include "fluhboxlayout.h"
#include "flulocale.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "latestprojectitem.h"
#include "mainhomeseemoreprivate.h"

namespace {
// Sizes of plain Qt widgets here keep their pixel size on every screen.
constexpr int kSeeMoreNoticeHeight = 240;
constexpr int kSeeMoreNewProjectWidth = 280;
constexpr int kSeeMoreNewProjectHeight = 210;
constexpr int kSeeMoreNewProjectIconSize = 32;
constexpr int kSeeMoreFindMoreWidth = 60;
constexpr int kSeeMoreFindMoreHeight = 24;
constexpr int kSeeMoreFindMoreButtonSide = 24;
constexpr int kSeeMoreFindMoreIconSize = 20;
// One cell size serves three places that must agree: the list's grid, each item's size hint and
// the largest size of a card.
constexpr int kSeeMoreCellWidth = 280;
constexpr int kSeeMoreCellHeight = 260;
constexpr int kSeeMoreListIconSide = 80;
constexpr int kSeeMoreCardMinWidth = 140;
constexpr int kSeeMoreCardMinHeight = 130;
constexpr int kSeeMoreListCardCount = 10;
// The adjacent literals join into one sheet. Its selectors match the object names given in
// setupUi, so renaming a widget there silently drops its rules.
const char* const kSeeMoreSheet = "#BtnNewProject {background: #F7F7F7; border: 1px solid #E8E8E8;}"
                                  "#BtnNewProject {border-radius: 8px;}"
                                  "#BtnNewProject:hover {border: 1px solid #34AEFF;}"
                                  "#LatestFileWidget {border: none;}";
} // namespace

// Builds the children first and fills the page's layout last, so the order of the final add calls,
// not of creation, decides what stands above what. The texts stay empty until retranslateUi runs.
void MainHomeSeeMorePrivate::setupUi(QWidget* page)
{
    pageLayout = new FluVBoxLayout(page);
    pageLayout->setSpacing(15);
    pageLayout->setContentsMargins(0, 20, 18, 0);

    noticeArea = new QWidget(page);
    noticeArea->setObjectName(QStringLiteral("NoticeArea"));
    noticeArea->setFixedHeight(kSeeMoreNoticeHeight);

    newProjectButton = new FluToolButton(page);
    newProjectButton->setObjectName(QStringLiteral("BtnNewProject"));
    FluScale::setFixedSize(newProjectButton, kSeeMoreNewProjectWidth, kSeeMoreNewProjectHeight);
    newProjectButton->setIcon(FluIconType::ProjectAdd);
    newProjectButton->setIconSize(kSeeMoreNewProjectIconSize);
    newProjectButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    newProjectButton->setButtonType(FluToolButtonType::General);
    newProjectButton->applyStyleSheet();

    // Made without a parent; pageLayout takes it over in addLayout below. Its labels and button
    // already belong to the page.
    captionLayout = new FluHBoxLayout();
    captionLayout->setSpacing(0);
    captionLayout->setContentsMargins(0, 20, 0, 0);
    captionLabel = new QLabel(page);
    findMoreLabel = new QLabel(page);
    findMoreLabel->setFixedSize(kSeeMoreFindMoreWidth, kSeeMoreFindMoreHeight);
    findMoreButton = new FluToolButton(page);
    FluScale::setFixedSize(findMoreButton, kSeeMoreFindMoreButtonSide, kSeeMoreFindMoreButtonSide);
    findMoreButton->setIcon(FluIconType::SubMenu);
    findMoreButton->setIconSize(kSeeMoreFindMoreIconSize);
    findMoreButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    findMoreButton->applyStyleSheet();
    captionLayout->addWidget(captionLabel);
    // The stretch takes the spare width, which keeps the caption at the left and the find-more
    // pair at the right edge.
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
    latestFileList->setGridSize(QSize(kSeeMoreCellWidth, kSeeMoreCellHeight));
    latestFileList->setIconSize(QSize(kSeeMoreListIconSide, kSeeMoreListIconSide));
    latestFileList->setFlow(QListView::LeftToRight);
    latestFileList->setWrapping(true);
    latestFileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    latestFileList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    latestFileList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    for (int i = 0; i < kSeeMoreListCardCount; ++i) {
        // Constructing the item with the list as parent also appends it, so it already has a row
        // when setItemWidget needs one. The list owns it from here on.
        auto* item = new QListWidgetItem(latestFileList);
        item->setSizeHint(QSize(kSeeMoreCellWidth, kSeeMoreCellHeight));
        auto* card = new LatestProjectItem(latestFileList);
        card->setMinimumSize(kSeeMoreCardMinWidth, kSeeMoreCardMinHeight);
        // The upper limit equals the cell, so a card cannot spill into its neighbour; the lower
        // limit of 140 by 130 is half the cell each way.
        card->setMaximumSize(kSeeMoreCellWidth, kSeeMoreCellHeight);
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Puts the card over the item's cell and hands it to the list, which deletes it together
        // with the item.
        latestFileList->setItemWidget(item, card);
    }
    // Reserves one row per card: a hint of 260 times 10 items gives 2600 pixels, enough for a
    // single column with both scroll bars off. It has to follow the loop, because the count is
    // still zero before it.
    latestFileList->setMinimumHeight(latestFileList->sizeHintForRow(0) * latestFileList->count());
    latestFileLayout->addWidget(latestFileList);

    pageLayout->addWidget(noticeArea);
    pageLayout->addWidget(newProjectButton);
    pageLayout->addLayout(captionLayout);
    pageLayout->addWidget(latestFile);
}

// Safe to repeat on each language change, as it only overwrites texts. It needs the children from
// setupUi. The strings are looked up in the context of MainHomeSeeMore, the public class, so
// translations must be filed under that name.
void MainHomeSeeMorePrivate::retranslateUi(QWidget*)
{
    newProjectButton->setText(MainHomeSeeMore::tr("新建项目"));
    captionLabel->setText(MainHomeSeeMore::tr("最近文件"));
    findMoreLabel->setText(MainHomeSeeMore::tr("查找更多"));
}

void MainHomeSeeMorePrivate::applyStyleSheet(QWidget* page)
{
    // One look in both themes.
    page->setStyleSheet(QString::fromLatin1(kSeeMoreSheet));
}

MainHomeSeeMore::MainHomeSeeMore(QWidget* parent) : QWidget(parent), d(std::make_unique<MainHomeSeeMorePrivate>())
{
    // No connections and no theme hook: nothing on this body acts yet and its look is one in both themes.
    d->setupUi(this);
    // Must come after setupUi, since it writes through pointers that are null until then.
    d->retranslateUi(this);
    // The private object is the context of the connection, so Qt drops the connection when d is
    // destroyed and the lambda cannot run on a page that is going away.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(this); });
    d->applyStyleSheet(this);
}

// Defined here because unique_ptr needs the complete private class to delete it, and the header
// only declares that class. The private object goes first; the child widgets follow in QWidget's
// destructor.
MainHomeSeeMore::~MainHomeSeeMore() = default;
