// Title bar that replaces the system frame: moves and resizes its window, carries the title, project tabs and
// the window buttons.
#include "fluappbar.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "fluappbarprivate.h"
#include "fludimension.h"
#include "fluiconbutton.h"
#include "flulocale.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "flutheme.h"
#include "flutext.h"
#include "fluwindowbutton.h"
#include "fluwindowtabbar.h"

namespace {
// Gives a frameless window its title bar and takes over the work of the system frame. An event
// filter on the window feeds handleWindowEvent: hover moves record the touched border in
// activeEdges, and a press then starts a system resize there or a system move on free bar space.
// The bar's items are filtered too, so a border press over a button still resizes. Visibility
// follows windowButtonFlags through applyFlags, apart from the direct setters. Tab 0 is the home
// tab, and a tab whose data is true is untitled and follows the interface language.
constexpr int kBarHeight = 40;
constexpr int kTitleMargin = 20;
constexpr int kHomeTabWidth = 56;
// Qt's own upper bound for widget sizes, so setting it removes the limit.
constexpr int kUnlimitedWidth = 16777215;
constexpr int kWindowButtonSize = 40;
constexpr int kWorkflowButtonWidth = 112;
constexpr int kCloseGlyphSize = 18;
// A second press this soon after the last is the start of a double-click, not a new move.
constexpr qint64 kMoveDebounceMs = 300;
constexpr double kCloseShrink = 0.7;
const QColor kCloseHover(232, 17, 35);
const QColor kCloseGlyph(192, 192, 193);
const char* const kTitleTemplate = "#FluText{color:%1;}#FluText QToolTip{font-size:%2px;}";
constexpr int kTitleTipPixelSize = 14;
const char* const kWindowBarSheet = "#FluAppBar{background-color:#2D2F33;}";
const char* const kDialogBarSheet = "#FluAppBar{background-color:#F7F7F7;}";

// Each item hugs the top of the bar: it sits above a stretch in a column of its own.
void addTopAligned(QHBoxLayout* row, QWidget* item)
{
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(item);
    column->addStretch();
    row->addLayout(column);
}

Qt::WindowFlags frameFlags(bool withMaximize)
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (withMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}
} // namespace

// ---- companion ----

QWidget* FluAppBarPrivate::window() const { return q_ptr->window(); }

// Items that take their own clicks. The title label is left out on purpose of the free-bar test: a
// press on the title counts as free space and moves the window. A new button belongs in this list,
// or pressing it would also start a move.
QList<QWidget*> FluAppBarPrivate::barItems() const
{
    return {projectTabBar, projectAddButton, workflowButton, minButton, maxButton, closeButton};
}

bool FluAppBarPrivate::isOverItem(const QWidget* item, QPoint windowPos) const
{
    if (!item || !item->isVisible())
        return false;
    QWidget* w = window();
    // mapTo needs an ancestor of the item, so when the item is the window itself its origin is
    // used directly.
    const QRect area(item == w ? QPoint(0, 0) : item->mapTo(w, QPoint(0, 0)), item->size());
    return area.contains(windowPos);
}

bool FluAppBarPrivate::isOverFreeBar(QPoint windowPos) const
{
    if (!isOverItem(q_ptr, windowPos))
        return false;
    for (QWidget* item : barItems())
        if (isOverItem(item, windowPos))
            return false;
    return true;
}

// Takes window coordinates and can answer two edges at a corner. With a border of 8 and a width of
// 800, x from 0 to 7 is the left edge and from 793 on the right one.
Qt::Edges FluAppBarPrivate::edgesAt(QPoint p) const
{
    const QWidget* w = window();
    const int b = resizeBorder;
    Qt::Edges edges;
    if (p.x() < b)
        edges |= Qt::LeftEdge;
    if (p.x() > w->width() - b)
        edges |= Qt::RightEdge;
    if (p.y() < b)
        edges |= Qt::TopEdge;
    if (p.y() > w->height() - b)
        edges |= Qt::BottomEdge;
    return edges;
}

void FluAppBarPrivate::applyEdgeCursor(Qt::Edges edges) const
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners are compared exactly and come first, because the single-edge tests below would match
    // a corner as well. No edges at all leaves the arrow.
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        shape = Qt::SizeVerCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    window()->setCursor(shape);
}

void FluAppBarPrivate::startResize()
{
    applyEdgeCursor(activeEdges);
    // The handle is null until the window has a native counterpart; after this call the window
    // system carries out the resize.
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemResize(activeEdges);
}

void FluAppBarPrivate::applyFlags()
{
    using namespace FluAppBarType;
    // The workflow button is not covered by the flags; setWorkflowButtonVisible alone governs it.
    projectTabBar->setVisible(windowButtonFlags & ProjectTabBarHint);
    projectAddButton->setVisible(windowButtonFlags & ProjectAddButtonHint);
    minButton->setVisible(windowButtonFlags & MinimizeButtonHint);
    maxButton->setVisible(windowButtonFlags & MaximizeButtonHint);
    closeButton->setVisible(windowButtonFlags & CloseButtonHint);
    const bool withTitle = windowButtonFlags & WindowTitleHint;
    titleLabel->setVisible(withTitle);
    // The margin goes together with the title, so without one the tabs start at the left end of
    // the bar.
    titleLayout->setContentsMargins(withTitle ? kTitleMargin : 0, 0, 0, 0);
}

void FluAppBarPrivate::applyTitleColour()
{
    // The bar keeps its colour in both themes, so its title does too: dark on the light dialog bar, white on
    // the dark window bar. The theme's title colour would vanish on one of them.
    const char* colour = barType == FluAppBarType::DialogBar ? "#000000" : "#FFFFFF";
    FluStyleSheet::apply(
        titleLabel,
        QString::fromLatin1(kTitleTemplate).arg(FluStyleSheet::argb(colour)).arg(FluScale::scaled(kTitleTipPixelSize)));
}

void FluAppBarPrivate::removeHomeCloseButton()
{
    if (projectTabBar->count() == 0)
        return;
    // The style decides on which side close buttons sit, so the side is asked for rather than
    // assumed.
    const auto side = static_cast<QTabBar::ButtonPosition>(
        projectTabBar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, projectTabBar));
    if (QWidget* homeClose = projectTabBar->tabButton(0, side)) {
        // Taking the button off the tab does not delete it, so that is done separately, and
        // deferred in case one of its events is still being handled.
        projectTabBar->setTabButton(0, side, nullptr);
        homeClose->deleteLater();
    }
}

void FluAppBarPrivate::retranslateUi()
{
    // Needs the home tab at index 0, which the constructor adds before its first call. The texts
    // are looked up through FluAppBar::tr to stay in that class's translation context.
    projectTabBar->setTabText(0, FluAppBar::tr("Home"));
    workflowButton->setText(FluAppBar::tr("Workflow"));
    for (int tab = 1; tab < projectTabBar->count(); ++tab) {
        // Only tabs marked as untitled are renamed; a tab with a title of its own keeps it.
        if (projectTabBar->tabData(tab).toBool())
            projectTabBar->setTabText(tab, FluAppBar::tr("Untitled"));
    }
}

// Shared by the close button and by close requests from the window system, so both follow
// isDefaultClosed alike.
void FluAppBarPrivate::runCloseButtonAction()
{
    if (isDefaultClosed)
        window()->close();
    else
        emit q_ptr->closeButtonClicked();
}

void FluAppBarPrivate::toggleMaximized()
{
    QWidget* w = window();
    if (w->isMaximized())
        w->showNormal();
    else
        w->showMaximized();
}

// Returning true swallows the event. Only a refused close does that; everything else still reaches
// the window after being looked at here.
bool FluAppBarPrivate::handleWindowEvent(QEvent* event)
{
    QWidget* w = window();
    switch (event->type()) {
    case QEvent::Resize:
        // Keeps the bar as wide as its window and leaves its height alone.
        q_ptr->resize(w->width(), q_ptr->height());
        break;
    case QEvent::HoverMove: {
        // A maximized, full-screen or fixed-size window has no border to drag, so no edges are
        // looked for.
        if (w->isMaximized() || w->isFullScreen() || isFixedSize)
            break;
        const Qt::Edges edges = edgesAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (!edges) {
            // The cursor is reset once, on leaving the border, so later moves inside leave the
            // window's cursor alone.
            if (activeEdges) {
                activeEdges = {};
                w->setCursor(Qt::ArrowCursor);
            }
        } else {
            activeEdges = edges;
            applyEdgeCursor(edges);
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The edges come from the last hover move, not from the press position. While they are set
        // no button starts a move, and only the left one starts a resize.
        if (activeEdges) {
            if (mouse->button() == Qt::LeftButton)
                startResize();
            break;
        }
        // A synthetic press without a button (a window button's menu closing) must not start a move.
        if (mouse->button() == Qt::NoButton)
            break;
        if (!isOverFreeBar(w->mapFromGlobal(mouse->globalPosition().toPoint())))
            break;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Presses at 1000 and 1250 ms are a pair, so the second starts no move and the
        // double-click can arrive; a second press at 1400 ms would start one. The time is stored
        // for every press on free bar space, so a quick series starts a single move.
        const bool secondOfPair = now - lastPressTime <= kMoveDebounceMs;
        lastPressTime = now;
        if (!secondOfPair) {
            if (QWindow* handle = w->windowHandle())
                handle->startSystemMove();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The next hover move has to find the border again before another press can resize.
        activeEdges = {};
        break;
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (isOverFreeBar(w->mapFromGlobal(mouse->globalPosition().toPoint())))
            toggleMaximized();
        break;
    }
    case QEvent::Close: {
        // Only requests from the window system are spontaneous. A close() from the program passes,
        // which lets the owner close the window in answer to closeButtonClicked and lets
        // closeWindow() finish.
        if (isDefaultClosed || !event->spontaneous())
            break;
        // The window system asked; the owner decides through closeButtonClicked().
        event->ignore();
        if (w->isMinimized())
            w->showNormal();
        runCloseButtonAction();
        // Stops the event in the filter, so the window's own closeEvent does not run for a refused
        // request.
        return true;
    }
    default:
        break;
    }
    return false;
}

// ---- bar ----

FluAppBar::FluAppBar(QWidget* parent) : QFrame(parent), d(std::make_unique<FluAppBarPrivate>(this))
{
    // Without a parent the bar is its own window; the checks of w against this below exist for
    // that case.
    QWidget* w = window();
    w->setAttribute(Qt::WA_Mapped);
    // Border hovers reach the window as hover events only with this set.
    w->setAttribute(Qt::WA_Hover);

    d->pixelRatio = FluScale::ratio();
    const float r = d->pixelRatio;
    d->appBarHeight = FluScale::scaled(kBarHeight, r);
    setFixedHeight(d->appBarHeight);
    // Reserves the bar's height at the top, so a layout set on the window starts below the bar.
    w->setContentsMargins(0, d->appBarHeight, 0, 0);
    connect(FluDimension::getInstance(), &FluDimension::pixelRatioChanged, this,
            [this](float ratio) { d->pixelRatio = ratio; });

    w->installEventFilter(this);
    w->setWindowFlags(w->windowFlags() | frameFlags(true));
    setMouseTracking(true);
    setObjectName(QStringLiteral("FluAppBar"));

    d->titleLayout = new QHBoxLayout();
    d->titleLayout->setSpacing(0);
    d->titleLayout->setContentsMargins(kTitleMargin, 0, 0, 0);
    d->titleLabel = new FluText(this);
    d->titleLabel->setBold(true);
    d->titleLabel->applyStyleSheet();
    d->applyTitleColour();
    // Connected after the title's own theme connection, so it runs after the title restyled itself.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { d->applyTitleColour(); });
    d->titleLayout->addWidget(d->titleLabel);
    // The title comes from the direct parent, which need not be the top-level window.
    QWidget* titleSource = parent ? parent : w;
    if (!titleSource->windowTitle().isEmpty())
        d->titleLabel->setText(titleSource->windowTitle());
    else
        d->titleLabel->hide();
    connect(titleSource, &QWidget::windowTitleChanged, this, [this](const QString& title) {
        d->titleLabel->setText(title);
        // A later title shows the label only while the title hint is set, and the margin follows
        // the same rule as in applyFlags.
        const bool withTitle = d->windowButtonFlags & FluAppBarType::WindowTitleHint;
        d->titleLabel->setVisible(withTitle);
        d->titleLayout->setContentsMargins(withTitle ? kTitleMargin : 0, 0, 0, 0);
    });

    d->projectTabBar = new FluWindowTabBar(this);
    d->projectTabBar->setObjectName(QStringLiteral("ProjectTabBar"));
    FluScale::setFixedHeight(d->projectTabBar, kBarHeight);
    // The bar is held to the home tab's width while that tab is alone. addProjectTab lifts the
    // cap, and the close handler below restores it when one tab is left.
    d->projectTabBar->setMaximumWidth(FluScale::scaled(kHomeTabWidth, r));
    d->projectTabBar->setTabsClosable(true);
    connect(d->projectTabBar, &QTabBar::currentChanged, this, &FluAppBar::projectTabCurrentChanged);
    connect(d->projectTabBar, &QTabBar::tabCloseRequested, this, [this](int index) {
        // The tab is gone before projectTabCloseRequested is emitted, so a receiver must read the
        // index as the former position. When the current tab is closed, projectTabCurrentChanged
        // is emitted first.
        d->projectTabBar->removeTab(index);
        if (d->projectTabBar->count() == 1)
            d->projectTabBar->setMaximumWidth(FluScale::scaled(kHomeTabWidth));
        emit projectTabCloseRequested(index);
    });
    // Must be the first tab, since index 0 is treated as home everywhere; retranslateUi fills in
    // its text further down.
    d->projectTabBar->addTab(QString());
    // Needed here because tabs were made closable above, so the home tab was given a close button
    // when it was added.
    d->removeHomeCloseButton();

    d->projectAddButton = new FluWindowButton(this);
    d->projectAddButton->setFluIcon(FluIconType::ProjectAdd);
    FluScale::setFixedSize(d->projectAddButton, kWindowButtonSize, kWindowButtonSize);
    connect(d->projectAddButton, &QToolButton::clicked, this, &FluAppBar::projectTabAddClicked);

    d->workflowButton = new FluWindowButton(this);
    FluScale::setFixedSize(d->workflowButton, kWorkflowButtonWidth, kWindowButtonSize);
    d->workflowButton->setButtonType(FluWindowButtonType::Workflow);
    d->workflowButton->hide();
    connect(d->workflowButton, &QToolButton::clicked, this, &FluAppBar::workflowButtonClicked);

    d->minButton = new FluWindowButton(this);
    d->minButton->setFluIcon(FluIconType::WindowMinimize);
    FluScale::setFixedSize(d->minButton, kWindowButtonSize, kWindowButtonSize);
    connect(d->minButton, &QToolButton::clicked, this, [this] { d->window()->showMinimized(); });

    d->maxButton = new FluWindowButton(this);
    d->maxButton->setFluIcon(FluIconType::WindowMaximize);
    FluScale::setFixedSize(d->maxButton, kWindowButtonSize, kWindowButtonSize);
    connect(d->maxButton, &QToolButton::clicked, this, [this] { d->toggleMaximized(); });

    const int side = FluScale::scaled(kWindowButtonSize, r);
    d->closeButton =
        new FluIconButton(FluIconType::WindowClose, FluScale::scaled(kCloseGlyphSize, r), side, side, this);
    // Light and dark get the same colours, because the bar does not change with the theme.
    d->closeButton->setLightHoverColor(kCloseHover);
    d->closeButton->setDarkHoverColor(kCloseHover);
    d->closeButton->setLightIconColor(kCloseGlyph);
    d->closeButton->setDarkIconColor(kCloseGlyph);
    d->closeButton->setLightHoverIconColor(Qt::white);
    d->closeButton->setDarkHoverIconColor(Qt::white);
    // In a dialog a push button is an auto-default one, and pressing Enter could trigger the close
    // button.
    d->closeButton->setAutoDefault(false);
    d->closeButton->setDefault(false);
    connect(d->closeButton, &QPushButton::clicked, this, [this] { d->runCloseButtonAction(); });

    d->mainLayout = new QHBoxLayout(this);
    d->mainLayout->setContentsMargins(0, 0, 0, 0);
    d->mainLayout->setSpacing(0);
    // The order of adding is the order on screen: title, tabs and add button at the left, then a
    // stretch that pushes the remaining buttons to the right.
    d->mainLayout->addLayout(d->titleLayout);
    addTopAligned(d->mainLayout, d->projectTabBar);
    addTopAligned(d->mainLayout, d->projectAddButton);
    d->mainLayout->addStretch();
    for (QWidget* button : {static_cast<QWidget*>(d->workflowButton), static_cast<QWidget*>(d->minButton),
                            static_cast<QWidget*>(d->maxButton), static_cast<QWidget*>(d->closeButton)})
        addTopAligned(d->mainLayout, button);

    // A press on the window border starts a resize also where an item of the bar reaches the border.
    for (QWidget* item : d->barItems())
        item->installEventFilter(this);

    d->retranslateUi();
    // The private object is the context, so the connection ends with it and the lambda cannot run
    // on a deleted d.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });

    setStyleSheet(QString::fromLatin1(kWindowBarSheet));
    if (w != this)
        resize(w->width(), height());
}

FluAppBar::~FluAppBar() = default;

bool FluAppBar::getIsStayTop() const { return d->isStayTop; }

void FluAppBar::setIsStayTop(bool stayTop)
{
    d->isStayTop = stayTop;
    emit pIsStayTopChanged();
}

bool FluAppBar::getIsFixedSize() const { return d->isFixedSize; }

void FluAppBar::setIsFixedSize(bool fixedSize)
{
    d->isFixedSize = fixedSize;
    QWidget* w = d->window();
    // Has to be read before the flags change, because afterwards it would be false.
    const bool wasVisible = w->isVisible();
    // Changing the flags hides a shown window.
    w->setWindowFlags(w->windowFlags() | frameFlags(!fixedSize));
    if (wasVisible)
        w->show();
    emit pIsFixedSizeChanged();
}

bool FluAppBar::getIsDefaultClosed() const { return d->isDefaultClosed; }

void FluAppBar::setIsDefaultClosed(bool defaultClosed)
{
    d->isDefaultClosed = defaultClosed;
    emit pIsDefaultClosedChanged();
}

bool FluAppBar::getIsOnlyAllowMinAndClose() const { return d->isOnlyAllowMinAndClose; }

void FluAppBar::setIsOnlyAllowMinAndClose(bool onlyMinAndClose)
{
    d->isOnlyAllowMinAndClose = onlyMinAndClose;
    emit pIsOnlyAllowMinAndCloseChanged();
}

int FluAppBar::getAppBarHeight() const { return d->appBarHeight; }

void FluAppBar::setAppBarHeight(int height)
{
    d->appBarHeight = height;
    setFixedHeight(height);
    QWidget* w = d->window();
    if (w != this) {
        QMargins margins = w->contentsMargins();
        // Takes the height in effect after setFixedHeight and replaces only the top margin, so the
        // other three stay as the window's owner set them.
        margins.setTop(this->height());
        w->setContentsMargins(margins);
    }
    emit pAppBarHeightChanged();
}

void FluAppBar::setWindowButtonFlag(FluAppBarType::ButtonType flag, bool on)
{
    // Changes one flag and then reapplies all of them, so visibility set directly on the add
    // button or tab bar is overwritten by its flag.
    d->windowButtonFlags.setFlag(flag, on);
    d->applyFlags();
}

void FluAppBar::setWindowButtonFlags(FluAppBarType::ButtonTypes flags)
{
    d->windowButtonFlags = flags;
    d->applyFlags();
}

FluAppBarType::ButtonTypes FluAppBar::getWindowButtonFlags() const { return d->windowButtonFlags; }

void FluAppBar::setBarStyle(FluAppBarType::BarType barType)
{
    // Stored first, because applyTitleColour reads the bar type to choose black or white.
    d->barType = barType;
    d->applyTitleColour();
    setStyleSheet(QString::fromLatin1(barType == FluAppBarType::DialogBar ? kDialogBarSheet : kWindowBarSheet));
}

void FluAppBar::setProjectTabsClosable(bool closable)
{
    d->projectTabBar->setTabsClosable(closable);
    // Making tabs closable again gives every tab a close button, the home tab included.
    d->removeHomeCloseButton();
}

void FluAppBar::setProjectHomeTabEnabled(bool enabled) { d->projectTabBar->setTabEnabled(0, enabled); }

// Not recorded in windowButtonFlags, so it lasts until the next flag change.
void FluAppBar::setProjectAddButtonVisible(bool visible) { d->projectAddButton->setVisible(visible); }

void FluAppBar::setWorkflowButtonVisible(bool visible) { d->workflowButton->setVisible(visible); }

void FluAppBar::addProjectTab(const QString& title)
{
    // Shows the tab bar whatever ProjectTabBarHint says.
    if (!d->projectTabBar->isVisible())
        d->projectTabBar->show();
    const int index = d->projectTabBar->addTab(title.isEmpty() ? FluAppBar::tr("Untitled") : title);
    // Marks the tab whose title follows the interface language.
    d->projectTabBar->setTabData(index, title.isEmpty());
    // The new tab becomes current, so projectTabCurrentChanged is emitted from inside this call.
    d->projectTabBar->setCurrentIndex(index);
    d->projectTabBar->setMaximumWidth(kUnlimitedWidth);
}

int FluAppBar::getProjectTabCount() const { return d->projectTabBar->count(); }

void FluAppBar::setProjectTabTitle(int index, const QString& title, const QString& toolTip)
{
    // Home keeps its glyph.
    if (index <= 0 || index >= d->projectTabBar->count())
        return;
    d->projectTabBar->setTabText(index, title.isEmpty() ? FluAppBar::tr("Untitled") : title);
    // A tab named after its file keeps that name when the language changes; only an untitled one follows it.
    d->projectTabBar->setTabData(index, title.isEmpty());
    d->projectTabBar->setTabToolTip(index, toolTip);
}

QString FluAppBar::getProjectTabTitle(int index) const { return d->projectTabBar->tabText(index); }

// This and the next two rectangles are relative to the bar, not to the window or the screen.
QRect FluAppBar::getMinButtonRect() const { return d->minButton->geometry(); }

QRect FluAppBar::getMaxButtonRect() const { return d->maxButton->geometry(); }

QRect FluAppBar::getCloseButtonRect() const { return d->closeButton->geometry(); }

// Fades the window out and shrinks it at the same time, then closes it. Both animations keep Qt's
// default duration, so they end together. The final close() comes from the program, so the event
// filter lets it through whatever isDefaultClosed says.
void FluAppBar::closeWindow()
{
    QWidget* w = d->window();
    auto* fade = new QPropertyAnimation(w, "windowOpacity", w);
    fade->setEasingCurve(QEasingCurve::InOutSine);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, w, &QWidget::close);
    // Each animation deletes itself when it stops, so no pointer to it is kept.
    fade->start(QAbstractAnimation::DeleteWhenStopped);

    // The fade is already running, so these windows still close, just without shrinking.
    if (w->isMaximized() || w->isFullScreen() || d->isFixedSize)
        return;
    const QRect from = w->geometry();
    const int floor = d->closeWidthFloor;
    const int minHeight = w->minimumHeight();
    // Only the part above the floor shrinks. With a floor of 200 a width of 1000 becomes 200 + 800
    // * 0.7 = 760; the height does the same above the minimum height.
    QRect to(0, 0, static_cast<int>(floor + (from.width() - floor) * kCloseShrink),
             static_cast<int>(minHeight + (from.height() - minHeight) * kCloseShrink));
    // Keeps the centre in place, so the window shrinks evenly from all sides.
    to.moveCenter(QPoint((from.left() + from.right()) / 2, (from.top() + from.bottom()) / 2));
    auto* shrink = new QPropertyAnimation(w, "geometry", w);
    shrink->setEasingCurve(QEasingCurve::InOutSine);
    shrink->setStartValue(from);
    shrink->setEndValue(to);
    shrink->start(QAbstractAnimation::DeleteWhenStopped);
}

bool FluAppBar::eventFilter(QObject* watched, QEvent* event)
{
    // Tested before the item case and always returned from, so window events never reach the
    // resize check below.
    if (watched == d->window())
        return d->handleWindowEvent(event) || QFrame::eventFilter(watched, event);
    // A left press on a bar item while the pointer is on the border becomes a resize. It is
    // consumed, so the item never sees the press and does not act as clicked.
    if (event->type() == QEvent::MouseButtonPress && d->activeEdges
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && d->barItems().contains(qobject_cast<QWidget*>(watched))) {
        d->startResize();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void FluAppBar::applyPixelRatio() {}
