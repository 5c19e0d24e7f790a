// The drawing tool bar: tool buttons, the basic-shape menu and the checked tool.
#include "drawingtoolbar.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWindow>

#include "drawingtoolbarprivate.h"
#include "fluicon.h"
#include "flumenu.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "projectwindow.h"
#include "viewwindow.h"

namespace {
// Builds a column of tool buttons with a pop-up list of basic shapes, and turns clicks into
// commands on ProjectWindow or, for one button, ViewWindow. The constructor runs setupUi, then
// createConnections, then fills the two lists that the toggle methods walk; the later steps use
// pointers that setupUi sets. The bar's memory is in the checked flags of the tool buttons and
// shape actions, and the checked shape decides what buttonBasic starts. An event filter on the
// shape list closes it on an outside press and hands that press on.
constexpr int kBarWidth = 56;
constexpr int kToolButtonSize = 40;
constexpr int kToolIconSize = 20;
constexpr int kPenIconSize = 24;
constexpr int kActionIconSize = 24;
constexpr int kTooltipTextSize = 13;

// QT_TRANSLATE_NOOP leaves the literal as it is and marks it for the translation tools; the lookup
// happens in retranslateUi. The context must stay the class name, since DrawingToolBar::tr
// searches under it.
const char* const kTextLine = QT_TRANSLATE_NOOP("DrawingToolBar", "Line");
const char* const kTextRectangle = QT_TRANSLATE_NOOP("DrawingToolBar", "Rectangle");
const char* const kTextCircle = QT_TRANSLATE_NOOP("DrawingToolBar", "Circle");
const char* const kTipSelect = QT_TRANSLATE_NOOP("DrawingToolBar", "Select");
const char* const kTipImage = QT_TRANSLATE_NOOP("DrawingToolBar", "Image");
const char* const kTipBasic = QT_TRANSLATE_NOOP("DrawingToolBar", "Basic");
const char* const kTipText = QT_TRANSLATE_NOOP("DrawingToolBar", "Text");
const char* const kTipPen = QT_TRANSLATE_NOOP("DrawingToolBar", "Pen");
const char* const kTipNode = QT_TRANSLATE_NOOP("DrawingToolBar", "Node");
const char* const kTipOffset = QT_TRANSLATE_NOOP("DrawingToolBar", "Offset");
const char* const kTipClipart = QT_TRANSLATE_NOOP("DrawingToolBar", "Clipart");
const char* const kTipPlugin = QT_TRANSLATE_NOOP("DrawingToolBar", "Plugin");
const char* const kTipTextToImage = QT_TRANSLATE_NOOP("DrawingToolBar", "Text to Image");

// The menu is passed as parent because addAction does not take ownership of an action. The text is
// left to retranslateUi. No action group joins the shapes, so toggleBasicTool has to keep them
// exclusive.
QAction* makeShapeAction(FluMenu* menu, FluIconType::IconName icon, bool checked)
{
    auto* action = new QAction(menu);
    action->setIcon(FluIcon::getFluIcon(icon, kActionIconSize, Qt::white));
    action->setCheckable(true);
    action->setChecked(checked);
    menu->addAction(action);
    return action;
}

// Sets the properties first and applies the sheet last. A caller that changes the button
// afterwards, as setupUi does with buttonSelect and buttonBasic, applies the sheet again.
FluToolButton* makeToolButton(QWidget* parent, FluIconType::IconName icon, bool checkable, int iconSize = kToolIconSize)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, kToolButtonSize, kToolButtonSize);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setButtonType(FluToolButtonType::General);
    button->setCheckable(checkable);
    button->applyStyleSheet();
    return button;
}

// Looks the main window up at the time of the call, so the bar keeps no pointer that could go
// stale; with no window the command is dropped silently. It fits commands without arguments, and
// handlers that pass one do the same check themselves.
void callWindow(void (ProjectWindow::*command)())
{
    if (ProjectWindow* window = ProjectWindow::get())
        (window->*command)();
}
} // namespace

void DrawingToolBarPrivate::setupUi(QWidget* bar)
{
    // The menu and its actions come before the buttons because buttonBasic takes the menu below.
    basicMenu = new FluMenu(bar);
    basicMenu->setMenuDirection(FluMenuDirectionType::Left);
    actionLine = makeShapeAction(basicMenu, FluIconType::ToolLine2, false);
    // The shape checked here must match the icon buttonBasic is created with, as nothing compares
    // the two until a shape is picked.
    actionRectangle = makeShapeAction(basicMenu, FluIconType::ToolRectangle2, true);
    actionCircle = makeShapeAction(basicMenu, FluIconType::ToolCircle2, false);
    // The closing press is passed on here alone, never twice.
    basicMenu->setAttribute(Qt::WA_NoMouseReplay);
    // Leads to eventFilter, which sees the menu's events before the menu does.
    basicMenu->installEventFilter(this);

    barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(bar);
    // The #Body rule in applyStyleSheet finds the widget by this name, as #Separator finds the
    // line further down; renaming one side alone loses the look.
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(12);
    // The side margins and a button add up to the bar's width: 8 + 40 + 8 = 56, so kBarWidth,
    // kToolButtonSize and these margins change together.
    bodyLayout->setContentsMargins(8, 6, 8, 6);

    buttonSelect = makeToolButton(body, FluIconType::ToolSelect, true);
    buttonSelect->setChecked(true);
    // makeToolButton applied the sheet while the button was still unchecked, so it is applied once
    // more.
    buttonSelect->applyStyleSheet();
    buttonImage = makeToolButton(body, FluIconType::SelectImage, false);
    buttonBasic = makeToolButton(body, FluIconType::ToolRectangle2, false);
    buttonBasic->setIndicatorType(FluToolButtonIndicatorType::General);
    buttonBasic->setMenu(basicMenu);
    buttonBasic->applyStyleSheet();
    buttonText = makeToolButton(body, FluIconType::ToolText, true);
    buttonPen = makeToolButton(body, FluIconType::ToolPen, true, kPenIconSize);
    buttonNode = makeToolButton(body, FluIconType::NodeEdit, true);
    buttonOffset = makeToolButton(body, FluIconType::GraphOffset, false);
    separator = new QFrame(body);
    separator->setObjectName(QStringLiteral("Separator"));
    separator->setFixedHeight(1);
    buttonClipart = makeToolButton(body, FluIconType::Clipart, true);
    buttonPlugin = makeToolButton(body, FluIconType::CreateCube, false);
    buttonTextToImage = makeToolButton(body, FluIconType::AIChatGPT, false);

    // The order here is the order from top to bottom. The casts give the braced list a single
    // element type, which the loop could not deduce from FluToolButton and QFrame pointers
    // together.
    for (QWidget* widget :
         {static_cast<QWidget*>(buttonSelect), static_cast<QWidget*>(buttonImage), static_cast<QWidget*>(buttonBasic),
          static_cast<QWidget*>(buttonText), static_cast<QWidget*>(buttonPen), static_cast<QWidget*>(buttonNode),
          static_cast<QWidget*>(buttonOffset), static_cast<QWidget*>(separator), static_cast<QWidget*>(buttonClipart),
          static_cast<QWidget*>(buttonPlugin), static_cast<QWidget*>(buttonTextToImage)})
        bodyLayout->addWidget(widget);
    // Takes the spare height below the last button, so the tools stay packed at the top.
    bodyLayout->addStretch();
    barLayout->addWidget(body);
    FluScale::setFixedWidth(bar, kBarWidth);
    // Both calls need the finished children: the first writes to the actions and buttons without
    // null checks.
    retranslateUi(bar);
    applyStyleSheet(bar);
}

void DrawingToolBarPrivate::retranslateUi(QWidget*)
{
    actionLine->setText(DrawingToolBar::tr(kTextLine));
    actionRectangle->setText(DrawingToolBar::tr(kTextRectangle));
    actionCircle->setText(DrawingToolBar::tr(kTextCircle));
    buttonSelect->setToolTip(DrawingToolBar::tr(kTipSelect));
    buttonImage->setToolTip(DrawingToolBar::tr(kTipImage));
    buttonBasic->setToolTip(DrawingToolBar::tr(kTipBasic));
    buttonText->setToolTip(DrawingToolBar::tr(kTipText));
    buttonPen->setToolTip(DrawingToolBar::tr(kTipPen));
    buttonNode->setToolTip(DrawingToolBar::tr(kTipNode));
    buttonOffset->setToolTip(DrawingToolBar::tr(kTipOffset));
    buttonClipart->setToolTip(DrawingToolBar::tr(kTipClipart));
    buttonPlugin->setToolTip(DrawingToolBar::tr(kTipPlugin));
    buttonTextToImage->setToolTip(DrawingToolBar::tr(kTipTextToImage));
}

void DrawingToolBarPrivate::applyStyleSheet(QWidget* bar)
{
    const bool dark = themeMode == FluThemeType::Dark;
    const float ratio = FluScale::ratio();
    // The three-argument arg fills %1 to %3 in one go, then each single arg replaces the lowest
    // number left: the border width becomes %4 and the tooltip size %5. Swapping the last two
    // would swap those sizes. In the dark theme the border has the body's own colour, so it does
    // not stand out.
    bar->setStyleSheet(QStringLiteral("#Body{background:%1;border-right:%4px solid %2;}#Separator{background:%3;}"
                                      "QToolTip{font-size:%5px;}")
                           .arg(FluUtils::colorToARGB(QColor(dark ? "#434343" : "#FFFFFF")),
                                FluUtils::colorToARGB(QColor(dark ? "#434343" : "#E8E8E8")),
                                FluUtils::colorToARGB(QColor(dark ? "#666666" : "#EBEBEB")))
                           .arg(FluScale::scaled(1, ratio))
                           .arg(FluScale::scaled(kTooltipTextSize, ratio)));
}

bool DrawingToolBarPrivate::eventFilter(QObject* watched, QEvent* event)
{
    // Moves, releases and keys go on to the menu untouched.
    if (watched != basicMenu || event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    // An open popup receives presses from outside its area too, so the position, not the receiver,
    // tells whether a shape was hit. A press inside is left to the menu, which triggers the
    // action.
    if (basicMenu->rect().contains(basicMenu->mapFromGlobal(global)))
        return QObject::eventFilter(watched, event);
    // Closed before the press is posted, because Qt directs mouse events to a popup as long as one
    // is open.
    basicMenu->close();
    QWidget* under = QApplication::widgetAt(global);
    QWindow* window = q_ptr->window()->windowHandle();
    // Nothing is passed on when no widget of this application is under the pointer, when the bar's
    // window has no native handle yet, or when the widget belongs to another window. The shape
    // button and its children are left out because a new press there would start the last shape
    // again.
    if (under == nullptr || window == nullptr || under->window() != q_ptr->window() || under == buttonBasic
        || buttonBasic->isAncestorOf(under))
        return true;
    // Posted to the window, as the window system hands it a press: the widget under the pointer takes the
    // drag that follows.
    const QPointF local = window->mapFromGlobal(press->globalPosition());
    // The event must be on the heap: postEvent takes ownership and deletes it after delivery. The
    // receiver is the window itself, so the local and scene positions are the same point.
    QCoreApplication::postEvent(window,
                                new QMouseEvent(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                                                press->button(), press->buttons(), press->modifiers(),
                                                press->pointingDevice()));
    // The menu has been closed already, so the press must not reach it as well.
    return true;
}

void DrawingToolBarPrivate::createConnections()
{
    DrawingToolBar* bar = q_ptr;
    // The table ties each shape to its icon and command, so a new shape needs a row here as well
    // as an entry in basicActions and a branch in the pressed handler below.
    const struct {
        QAction* action;
        FluIconType::IconName icon;
        void (ProjectWindow::*command)();
    } shapes[] = {{actionLine, FluIconType::ToolLine2, &ProjectWindow::onDrawLine},
                  {actionRectangle, FluIconType::ToolRectangle2, &ProjectWindow::onDrawLineRectangle},
                  {actionCircle, FluIconType::ToolCircle2, &ProjectWindow::onDrawEllipse}};
    for (const auto& shape : shapes) {
        // shape is captured by value, since the table is gone once this method returns.
        connect(shape.action, &QAction::triggered, bar, [this, bar, shape] {
            bar->toggleDrawTool(buttonBasic);
            // Qt flips a checkable action before it sends triggered. Picking Rectangle while it is
            // checked therefore arrives with it unchecked, and this call checks it again; without
            // it no shape would be left for the pressed handler to find.
            bar->toggleBasicTool(shape.action);
            buttonBasic->setIcon(shape.icon);
            callWindow(shape.command);
        });
    }
    // Bound to pressed, not clicked, so the shape starts as the button goes down. It repeats the
    // last choice; before any choice that is Rectangle, which runs onDrawLineRectangle.
    connect(buttonBasic, &FluToolButton::pressed, bar, [this, bar] {
        bar->toggleDrawTool(buttonBasic);
        if (actionLine->isChecked())
            callWindow(&ProjectWindow::onDrawLine);
        else if (actionRectangle->isChecked())
            callWindow(&ProjectWindow::onDrawLineRectangle);
        else if (actionCircle->isChecked())
            callWindow(&ProjectWindow::onDrawEllipse);
    });
    // A click on the checked button has already unchecked it when clicked arrives;
    // toggleSelectTool checks it again. The pen handler relies on toggleDrawTool in the same way.
    connect(buttonSelect, &FluToolButton::clicked, bar, [bar] {
        bar->toggleSelectTool();
        callWindow(&ProjectWindow::onEditKillAllActions);
    });
    connect(buttonImage, &FluToolButton::clicked, bar, [] {
        // An empty path: the main window asks for the picture.
        if (ProjectWindow* window = ProjectWindow::get())
            window->onDrawImage(QString());
    });
    connect(buttonPen, &FluToolButton::clicked, bar, [this, bar] {
        bar->toggleDrawTool(buttonPen);
        callWindow(&ProjectWindow::onDrawBezier);
    });
    connect(buttonText, &FluToolButton::toggled, bar, [this, bar](bool on) {
        bar->toggleDrawTool(on ? buttonText : buttonSelect);
        if (ProjectWindow* window = ProjectWindow::get())
            window->onDrawText(on);
    });
    connect(buttonNode, &FluToolButton::toggled, bar, [this, bar](bool on) {
        bar->toggleDrawTool(on ? buttonNode : buttonSelect);
        ProjectWindow* window = ProjectWindow::get();
        if (!window)
            return;
        // The same flag shows and hides the widget, so it is sent in both directions before the
        // command. Leaving node editing then uses the command the select button sends.
        window->setParamsWidgetDoneShow(on);
        if (on)
            window->onModifyRefPoint();
        else
            window->onEditKillAllActions();
    });
    connect(buttonTextToImage, &FluToolButton::clicked, bar, [] {
        if (ViewWindow* window = ViewWindow::get())
            window->onViewChatGPTClicked();
    });
    connect(buttonClipart, &FluToolButton::toggled, bar, [this, bar](bool on) {
        bar->toggleDrawTool(on ? buttonClipart : buttonSelect);
        if (ProjectWindow* window = ProjectWindow::get())
            window->onDrawClipart(on);
    });
    // Offset, like the plugin and text-to-image buttons, stands outside toolGroup: its click runs
    // one command and leaves the checked tool alone.
    connect(buttonOffset, &FluToolButton::clicked, bar, [] {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onModifyOffset();
    });
    connect(buttonPlugin, &FluToolButton::clicked, bar, [] {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onDrawCreation();
    });
}

DrawingToolBar::DrawingToolBar(QWidget* parent) : QWidget(parent), d(std::make_unique<DrawingToolBarPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
    // Both lists copy pointers made by setupUi. A checkable tool or shape missing from its list
    // would keep its check when another one is chosen.
    basicActions = {d->actionLine, d->actionRectangle, d->actionCircle};
    toolGroup = {d->buttonSelect, d->buttonBasic, d->buttonImage,  d->buttonText,
                 d->buttonPen,    d->buttonNode,  d->buttonClipart};
}

// Defined here, where DrawingToolBarPrivate is a complete type, as unique_ptr needs to delete it.
DrawingToolBar::~DrawingToolBar() = default;

void DrawingToolBar::toggleSelectTool() { toggleDrawTool(d->buttonSelect); }

// Unchecks the whole group, button included, and then checks button, which must not be null. The
// sheet is applied after each change of the flag.
void DrawingToolBar::toggleDrawTool(FluToolButton* button)
{
    for (FluToolButton* tool : toolGroup) {
        tool->setChecked(false);
        tool->applyStyleSheet();
    }
    button->setChecked(true);
    button->applyStyleSheet();
}

void DrawingToolBar::toggleBasicTool(QAction* action)
{
    if (!action)
        return;
    // setChecked does not send triggered, so changing the shape here starts no drawing; the caller
    // also sets the icon.
    for (QAction* shape : basicActions)
        shape->setChecked(false);
    action->setChecked(true);
}
