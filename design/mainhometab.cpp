// The home page: head strip, navigation column and the recent-project cards, in one look for both themes and
// both languages.
#include "mainhometab.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>

#include "fluglyph.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "fluhomebutton.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluvboxlayout.h"
#include "mainhomebackhomepage.h"
#include "mainhometabprivate.h"

namespace {
// The head strip keeps its pixel height on every screen.
constexpr int kHomeHeadHeight = 48;
constexpr int kHomeMainIconPixelSize = 20;
// The least width of the button; retranslateUi starts from it again on each call and goes wider
// only for a long caption.
constexpr int kHomeNewProjectWidth = 112;
constexpr int kHomeNewProjectHeight = 32;
// Left and right of the icon and the caption together.
constexpr int kHomeNewProjectPadding = 24;
constexpr int kHomeNavigationWidth = 200;
constexpr int kHomeNavigationHeight = 40;
constexpr int kHomeNavigationIconSize = 20;
// The rules for "NoticeArea" and the "Btn…" names serve the second body and names no widget here carries.
const char* const kHomeSheet =
    "#Head {background: #36383b;}"
    "#Body {background: #fff; border: none;}"
    "#IconMain {color: #fff;}"
    "#Separator {background: #e8e8e8;}"
    "#NoticeArea {background: #f7f7f7; border-radius: 8px;}"
    "#BtnHome:hover, #BtnSoftTeach:hover, #BtnCommunity:hover {background: #348cff;}"
    "#Body FluToolButton {border: none; border-radius: 2px;}"
    "#ScrollArea {border: none; background: transparent;}"
    "#ScrollArea QScrollBar:vertical {border: none; background: transparent; width: 6px; margin: 0px;}"
    "#ScrollArea QScrollBar::add-page:vertical, #ScrollArea QScrollBar::sub-page:vertical {background: transparent;}"
    "#ScrollArea QScrollBar::groove:vertical {background: transparent;}"
    "#ScrollArea QScrollBar::handle:vertical {background: #D6D6DA; min-height: 20px; border-radius: 3px;}"
    "#ScrollArea QScrollBar::handle:vertical:hover {background: #808080;}"
    "#ScrollArea QScrollBar::add-line:vertical, #ScrollArea QScrollBar::sub-line:vertical {height: 0px;}"
    "#ScrollArea QScrollBar:horizontal {height: 0px; background: transparent;}"
    "#FunctionAreaWidget {background: transparent;}";
} // namespace

// Builds the page from the outside in: the head strip above the body, and in the body the
// navigation column, a separator line and the scrolling area side by side. It ends by setting
// texts and style itself, so the constructor calls neither.
void MainHomeTabPrivate::setupUi(QWidget* page)
{
    // Read once, so that the icon font and the navigation font are scaled by the same ratio.
    const float r = FluScale::ratio();
    pageLayout = new FluVBoxLayout(page);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    head = new QWidget(page);
    head->setObjectName(QStringLiteral("Head"));
    head->setFixedHeight(kHomeHeadHeight);
    headLayout = new FluHBoxLayout(head);
    headLayout->setSpacing(0);
    headLayout->setContentsMargins(17, 0, 16, 0);
    iconMain = new QLabel(head);
    iconMain->setObjectName(QStringLiteral("IconMain"));
    // The icon is a character drawn in the glyph font, not a picture. Its size is therefore a font
    // size, and the colour comes from the IconMain rule of the sheet.
    iconMain->setFont(FluGlyph::font(FluScale::scaled(kHomeMainIconPixelSize, r)));
    iconMain->setText(FluGlyph::text(FluIconType::MainIcon));
    newProjectButton = new FluPushButton(head);
    FluScale::setFixedSize(newProjectButton, kHomeNewProjectWidth, kHomeNewProjectHeight);
    newProjectButton->setIcon(FluIconType::ProjectAdd);
    newProjectButton->setButtonType(FluPushButtonType::ProduceStart);
    newProjectButton->applyStyleSheet();
    headLayout->addWidget(iconMain);
    headLayout->addStretch();
    headLayout->addWidget(newProjectButton);

    body = new QWidget(page);
    body->setObjectName(QStringLiteral("Body"));
    bodyLayout = new FluHBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(20, 0, 2, 0);

    navigationLayout = new FluVBoxLayout();
    navigationLayout->setSpacing(12);
    navigationLayout->setContentsMargins(0, 24, 20, 32);
    // Derived from the page's font, so family and weight carry over and only the size changes. The
    // font has to be sized in pixels, since QFont reports a pixel size of -1 for one sized in
    // points.
    const QFont navigationFont = FluScale::withPixelSize(page->font(), FluScale::scaled(page->font().pixelSize(), r));
    struct Navigation {
        // A reference to the member pointer, so the assignment in the loop fills homeButton and
        // its siblings. A plain pointer would leave the members null.
        FluHomeButton*& button;
        FluIconType::IconName icon;
    };
    // The order of the entries is the order of the buttons from top to bottom.
    const Navigation navigation[] = {{homeButton, FluIconType::MainHome},
                                     {softwareTeachButton, FluIconType::SoftwareTeach},
                                     {communityButton, FluIconType::CommunityResource}};
    for (const Navigation& n : navigation) {
        n.button = new FluHomeButton(body);
        FluScale::setFixedSize(n.button, kHomeNavigationWidth, kHomeNavigationHeight);
        n.button->setFont(navigationFont);
        n.button->setIcon(n.icon);
        n.button->setIconSize(kHomeNavigationIconSize);
        // The checked mark shows only on a checkable button; none carries it at start.
        n.button->setCheckable(true);
        n.button->applyStyleSheet();
        navigationLayout->addWidget(n.button);
    }
    // Takes the height left over, so the buttons stay together at the top of the column.
    navigationLayout->addStretch();

    separator = new QFrame(body);
    separator->setObjectName(QStringLiteral("Separator"));
    FluScale::setFixedWidth(separator, 1);
    separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    scrollWidget = new QWidget(body);
    scrollWidget->setObjectName(QStringLiteral("ScrollWidget"));
    scrollWidgetLayout = new FluVBoxLayout(scrollWidget);
    scrollWidgetLayout->setSpacing(0);
    scrollWidgetLayout->setContentsMargins(20, 0, 0, 0);
    scrollArea = new QScrollArea(scrollWidget);
    scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    // Lets the content follow the size of the viewport; otherwise it would keep its own size and
    // not fill the area.
    scrollArea->setWidgetResizable(true);
    // Has no parent at first, because setWidget below hands it to the scroll area, which then owns
    // it.
    functionAreaWidget = new QWidget();
    functionAreaWidget->setObjectName(QStringLiteral("FunctionAreaWidget"));
    functionAreaLayout = new FluVBoxLayout(functionAreaWidget);
    functionAreaLayout->setSpacing(0);
    functionAreaLayout->setContentsMargins(0, 0, 0, 0);
    pageStack = new QStackedWidget(functionAreaWidget);
    // The stack's only page, so it is the one shown without an explicit choice.
    backHomepage = new MainHomeBackHomepage(pageStack);
    pageStack->addWidget(backHomepage);
    functionAreaLayout->addWidget(pageStack);
    // Called after the content has its layout, as QScrollArea requires; a layout added later would
    // not make the content show by itself.
    scrollArea->setWidget(functionAreaWidget);
    scrollWidgetLayout->addWidget(scrollArea);

    bodyLayout->addLayout(navigationLayout);
    bodyLayout->addWidget(separator);
    bodyLayout->addWidget(scrollWidget);
    pageLayout->addWidget(head);
    pageLayout->addWidget(body);
    // Needs every button built and the new-project button's size already set, because the width
    // worked out there includes the button's height.
    retranslateUi(page);
    applyStyleSheet(page);
}

// Runs at the end of setupUi and again on each language change. Besides the texts it works out the
// new-project button's width afresh, so a return to a shorter caption narrows the button again.
void MainHomeTabPrivate::retranslateUi(QWidget*)
{
    newProjectButton->setText(MainHomeTab::tr("新建项目"));
    // A caption longer than the Chinese one widens the button instead of being cut.
    // The button paints its own icon, so its width is the caption's plus a square for the icon and the padding.
    const int captionWidth = newProjectButton->fontMetrics().horizontalAdvance(newProjectButton->text());
    // With a button 32 high, a caption 60 wide needs 60 + 32 + 24 = 116, which beats the minimum
    // of 112. A caption of 56 or less keeps 112.
    FluScale::setFixedWidth(
        newProjectButton,
        std::max(kHomeNewProjectWidth, captionWidth + newProjectButton->height() + kHomeNewProjectPadding));
    homeButton->setText(MainHomeTab::tr("首页"));
    softwareTeachButton->setText(MainHomeTab::tr("软件教学"));
    communityButton->setText(MainHomeTab::tr("社区资源"));
}

// Set on the page, the sheet reaches all its descendants, including the scroll bars inside the
// scroll area.
void MainHomeTabPrivate::applyStyleSheet(QWidget* page)
{
    // Set once: the page has one look in both themes.
    page->setStyleSheet(QString::fromLatin1(kHomeSheet));
}

// Works like a radio group over the three buttons. A checkable Qt button toggles itself when
// clicked, so a click on the one already checked would clear it; setting the state here puts the
// mark back. A null argument would clear all three.
void MainHomeTabPrivate::checkNavigationButton(FluHomeButton* checked)
{
    for (FluHomeButton* button : {homeButton, softwareTeachButton, communityButton})
        button->setChecked(button == checked);
    // A second pass, so that restyling begins only once all three buttons have their final state.
    for (FluHomeButton* button : {homeButton, softwareTeachButton, communityButton})
        button->applyStyleSheet();
}

// setupUi has to run first, because createConnections and the language handler both use the
// buttons it makes.
MainHomeTab::MainHomeTab(QWidget* parent) : QWidget(parent), d(std::make_unique<MainHomeTabPrivate>(this))
{
    d->setupUi(this);
    // With d as context the connection ends when the private object is destroyed, so no language
    // change reaches deleted children.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(this); });
    createConnections();
}

// Stands in the source file because deleting the private object needs its complete class.
MainHomeTab::~MainHomeTab() = default;

// To be called once, after setupUi: a second call would connect every slot twice.
void MainHomeTab::createConnections()
{
    // The new-project button leads nowhere yet; only the navigation column answers.
    connect(d->homeButton, &FluHomeButton::clicked, this, &MainHomeTab::onBtnHomeClicked);
    connect(d->softwareTeachButton, &FluHomeButton::clicked, this, &MainHomeTab::onBtnSoftwareTeachClicked);
    connect(d->communityButton, &FluHomeButton::clicked, this, &MainHomeTab::onBtnCommunityClicked);
}

// A user's click emits clicked but setChecked does not, so changing the marks from this slot does
// not call the slots again.
void MainHomeTab::onBtnHomeClicked() { d->checkNavigationButton(d->homeButton); }

void MainHomeTab::onBtnSoftwareTeachClicked() { d->checkNavigationButton(d->softwareTeachButton); }

void MainHomeTab::onBtnCommunityClicked() { d->checkNavigationButton(d->communityButton); }
