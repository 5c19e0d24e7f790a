// The home page's body: the back button (bound to nothing), the recent-files caption and the card grid.
#include "mainhomebackhomepage.h"

#include <QLabel>

#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluvboxlayout.h"
#include "flulocale.h"
#include "latestproject.h"
#include "mainhomebackhomepageprivate.h"

namespace {
// Stacks a button, a caption and the grid of recent projects from top to bottom, and renews the
// two texts when the language changes. The grid fills itself when it is first shown, so the page
// just has to create and place it.
constexpr int kBackButtonWidth = 96;
constexpr int kBackButtonHeight = 32;
constexpr int kBackIconSize = 16;
} // namespace

void MainHomeBackHomepagePrivate::setupUi(QWidget* page)
{
    pageLayout = new FluVBoxLayout(page);
    pageLayout->setSpacing(15);
    pageLayout->setContentsMargins(0, 20, 18, 0);
    backButton = new FluPushButton(page);
    FluScale::setFixedSize(backButton, kBackButtonWidth, kBackButtonHeight);
    backButton->setIcon(FluIconType::Undo2);
    backButton->setIconSize(kBackIconSize);
    backButton->setButtonType(FluPushButtonType::General);
    backButton->applyStyleSheet();
    // Created without a parent; addLayout below hands it to the page layout.
    captionLayout = new FluHBoxLayout();
    captionLayout->setSpacing(0);
    captionLayout->setContentsMargins(0, 0, 0, 0);
    captionLabel = new QLabel(page);
    captionLayout->addWidget(captionLabel);
    latestProject = new LatestProject(page);
    pageLayout->addWidget(backButton);
    pageLayout->addLayout(captionLayout);
    pageLayout->addWidget(latestProject);
    // Comes last because it writes to both the button and the caption.
    retranslateUi(page);
}

void MainHomeBackHomepagePrivate::retranslateUi(QWidget*)
{
    // The source texts are Chinese, and tr returns them unchanged when no translation is loaded.
    backButton->setText(MainHomeBackHomepage::tr("返回"));
    captionLabel->setText(MainHomeBackHomepage::tr("最近文件"));
}

MainHomeBackHomepage::MainHomeBackHomepage(QWidget* parent)
    : QWidget(parent), d(std::make_unique<MainHomeBackHomepagePrivate>())
{
    // The body has no look of its own and connects nothing: the back button leads nowhere.
    d->setupUi(this);
    // With the private object as context, no language change reaches the handler after that object
    // is gone.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(this); });
}

MainHomeBackHomepage::~MainHomeBackHomepage() = default;
