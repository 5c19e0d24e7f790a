// Tool button of the app bar (project add, workflow, minimise, maximise), painted by its own style.
#include "fluwindowbutton.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

#include "fluglyph.h"
#include "flumenu.h"
#include "fluscale.h"
#include "fluwindowbuttonprivate.h"
#include "fluwindowbuttonstyle.h"

namespace {
// The button writes the glyph under this key and its style reads it back through
// iconPropertyName(), so both sides must use the same name.
const char* const kWindowButtonIconProperty = "FluIconType";
constexpr int kWindowButtonFontSize = 14;
constexpr int kWindowButtonIconSize = 22;
constexpr int kWindowButtonMenuItemHeight = 27;
constexpr int kExpandTurnMs = 300;
constexpr double kExpandedDegrees = -180;
} // namespace

FluWindowButton::FluWindowButton(QWidget* parent)
    : QToolButton(parent), d(std::make_unique<FluWindowButtonPrivate>(this))
{
    const float r = FluScale::ratio();
    setFont(FluScale::withPixelSize(font(), FluScale::scaled(kWindowButtonFontSize, r)));
    const int iconSide = FluScale::scaled(kWindowButtonIconSize, r);
    setIconSize(QSize(iconSide, iconSide));
    setPopupMode(QToolButton::InstantPopup);
    // Hover repaints come from hover events.
    setAttribute(Qt::WA_Hover);
    // QWidget::setStyle does not take ownership, so the button is made the parent and deletes the
    // style. The pointer in d does not own it, and the getters and setters below need it set.
    d->style = new FluWindowButtonStyle(nullptr);
    d->style->setParent(this);
    setStyle(d->style);
}

FluWindowButton::~FluWindowButton() = default;

const char* FluWindowButton::iconPropertyName() { return kWindowButtonIconProperty; }

int FluWindowButton::getBorderRadius() const { return d->style->getBorderRadius(); }

void FluWindowButton::setBorderRadius(int radius)
{
    // The signal goes out even when the value is unchanged, and no repaint is requested here.
    d->style->setBorderRadius(radius);
    emit pBorderRadiusChanged();
}

bool FluWindowButton::getIsSelected() const { return d->style->getIsSelected(); }

void FluWindowButton::setIsSelected(bool selected)
{
    d->style->setIsSelected(selected);
    emit pIsSelectedChanged();
}

bool FluWindowButton::getIsTransparent() const { return d->style->getIsTransparent(); }

void FluWindowButton::setIsTransparent(bool transparent)
{
    d->style->setIsTransparent(transparent);
    update();
}

void FluWindowButton::setButtonType(FluWindowButtonType::ButtonType buttonType)
{
    d->style->setButtonType(buttonType);
    update();
}

void FluWindowButton::setFluIcon(FluIconType::IconName icon)
{
    // The style reads this property at each paint. The icon set next matters too: with a null icon
    // and some text the style switches to text only and would skip the glyph.
    setProperty(kWindowButtonIconProperty, FluGlyph::text(icon));
    setIcon(FluIcon::getFluIcon(FluIconType::ToolPlugin, 1));
}

void FluWindowButton::setMenu(FluMenu* menu)
{
    // Null is ignored, so a menu cannot be removed this way. A menu that gets replaced keeps the
    // event filter, but eventFilter compares with the current menu and disregards it.
    if (!menu || menu == QToolButton::menu())
        return;
    menu->setMenuItemHeight(kWindowButtonMenuItemHeight);
    QToolButton::setMenu(menu);
    menu->installEventFilter(this);
}

void FluWindowButton::animateExpandIcon(double degrees)
{
    // Starts from the angle now shown, so a menu closed halfway turns back from -90 instead of
    // jumping to -180 first. Qt stops a running animation of the same property when a new one
    // starts, and the stopped one deletes itself.
    auto* animation = new QPropertyAnimation(d->style, "pExpandIconRotate", d->style);
    animation->setDuration(kExpandTurnMs);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    animation->setStartValue(d->style->getExpandIconRotate());
    animation->setEndValue(degrees);
    // Changing the style's property does not repaint the button, so each step has to ask for it.
    connect(animation, &QPropertyAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool FluWindowButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QToolButton::menu()) {
        if (event->type() == QEvent::Show) {
            animateExpandIcon(kExpandedDegrees);
        } else if (event->type() == QEvent::Hide) {
            animateExpandIcon(0);
            // Lets the parent drop a hover or press state it kept while the menu had the pointer.
            if (QWidget* parent = parentWidget()) {
                // The point lies outside the parent and no button is named, so it does not read as
                // a click on anything. sendEvent delivers before returning, which allows an event
                // on the stack.
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(-1, -1), parent->mapToGlobal(QPointF(-1, -1)),
                                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(parent, &press);
            }
        }
    }
    // The menu's events are only observed; the base decides whether they go on to the menu.
    return QToolButton::eventFilter(watched, event);
}
