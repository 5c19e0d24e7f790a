// Frameless pop-up menu painted by its own style: dark panel, glyphs, check marks, sub-menu arrows, pointer.
#include "flumenu.h"

#include <QCursor>
#include <QPainter>
#include <QPropertyAnimation>
#include <QShowEvent>

#include "fluglyph.h"
#include "flumenuprivate.h"
#include "flumenustyle.h"
#include "fluscale.h"

namespace {
// Builds a menu whose look comes from a FluMenuStyle of its own, while the menu keeps the actions
// and the opening state. Glyphs travel as a dynamic property on an action: the add methods write
// it, and the style reads it back when it paints the row. On each show the menu grabs a picture of
// itself and starts an animation of that picture's offset; paintEvent draws the picture while it
// exists and the live menu otherwise.
const char* const kIconProperty = "FluIconType";
// Every show nudges the menu left, so its panel edge lines up with the button that opened it.
constexpr int kShowShiftX = 6;
// Opening slide: at most this many (scaled) pixels, half the height for tall menus.
constexpr int kSlideLimit = 160;
constexpr int kCursorMargin = 9;

// A property that was never set reads as an invalid QVariant, whose string is empty, so unset and
// empty count alike.
bool hasIconProperty(const QObject* object) { return !object->property(kIconProperty).toString().isEmpty(); }

} // namespace

FluMenu::FluMenu(QWidget* parent) : QMenu(parent), d(std::make_unique<FluMenuPrivate>(this))
{
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // The style draws the panel inside a margin, so the window needs transparency there and around
    // the pointer.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("FluMenu"));
    d->style = new FluMenuStyle(nullptr);
    // The style is ours alone: it goes with the menu.
    d->style->setParent(this);
    // QWidget::setStyle does not take ownership, which is why the style is parented by hand first.
    setStyle(d->style);
}

FluMenu::FluMenu(const QString& title, QWidget* parent) : FluMenu(parent) { setTitle(title); }

FluMenu::~FluMenu() = default;

const char* FluMenu::iconPropertyName() { return kIconProperty; }

void FluMenu::setMenuItemHeight(int height) { d->style->setMenuItemHeight(height); }

int FluMenu::getMenuItemHeight() const { return d->style->getMenuItemHeight(); }

void FluMenu::setMenuDirection(FluMenuDirectionType::DirectionMode direction) { d->direction = direction; }

FluMenuDirectionType::DirectionMode FluMenu::getMenuDirection() const { return d->direction; }

QAction* FluMenu::addMenu(QMenu* menu) { return QMenu::addMenu(menu); }

FluMenu* FluMenu::addMenu(const QString& title)
{
    // The sub-menu is owned by this menu but builds its own style, so an item height set on the
    // parent does not carry over.
    auto* menu = new FluMenu(title, this);
    QMenu::addMenu(menu);
    return menu;
}

FluMenu* FluMenu::addMenu(const QIcon& icon, const QString& title)
{
    FluMenu* menu = addMenu(title);
    menu->setIcon(icon);
    return menu;
}

FluMenu* FluMenu::addMenu(FluIconType::IconName icon, const QString& title)
{
    FluMenu* menu = addMenu(title);
    // The property goes on the menu's action, not the menu, because the style looks up the action
    // under the row.
    menu->menuAction()->setProperty(kIconProperty, FluGlyph::text(icon));
    return menu;
}

QAction* FluMenu::addFluIconAction(FluIconType::IconName icon, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setProperty(kIconProperty, FluGlyph::text(icon));
    addAction(action);
    return action;
}

QAction* FluMenu::addFluIconAction(FluIconType::IconName icon, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setProperty(kIconProperty, FluGlyph::text(icon));
    addAction(action);
    return action;
}

// Looks at each action and, for sub-menus, at the menu object too, since either may carry the
// icon. The style calls this while sizing items.
bool FluMenu::isHasIcon() const
{
    for (QAction* action : actions()) {
        if (action->isSeparator())
            continue;
        if (!action->icon().isNull() || hasIconProperty(action))
            return true;
        if (QMenu* subMenu = action->menu()) {
            if (!subMenu->icon().isNull() || hasIconProperty(subMenu))
                return true;
        }
    }
    return false;
}

bool FluMenu::isHasChildMenu() const
{
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->menu())
            return true;
    }
    return false;
}

void FluMenu::showEvent(QShowEvent* event)
{
    emit menuShow();
    const float r = FluScale::ratio();
    // Done on the first show only; repeating it would scale an already scaled width again.
    if (!d->minimumWidthFixed) {
        setMinimumWidth(FluScale::scaled(width(), r));
        d->minimumWidthFixed = true;
    }
    move(x() - kShowShiftX, y());

    // Must be cleared before grab(): grabbing runs paintEvent, which would draw the old picture
    // instead of the live menu.
    d->snapshot = QPixmap();
    d->snapshot = grab(QRect(0, 0, width(), height()));

    int slide = height();
    // At ratio 1 a height of 100 stays 100, 250 becomes 160 and 400 becomes 200.
    if (slide > kSlideLimit * r)
        slide = slide < 2 * kSlideLimit * r ? FluScale::scaled(kSlideLimit, r) : slide / 2;
    // At ratio 1 with y = 300, item height 32 and the cursor at 340, 341 >= 340 holds and the
    // start offset is negative, above the menu.
    const bool openedBelowCursor = y() + getMenuItemHeight() + kCursorMargin * r >= QCursor::pos().y();

    // The name must match the Q_PROPERTY of FluMenuPrivate, or the offset is never written.
    auto* animation = new QPropertyAnimation(d.get(), "pAnimationImagePosY");
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Zero duration takes the offset to its end value as soon as the animation starts.
    animation->setDuration(0);
    animation->setStartValue(openedBelowCursor ? -slide : slide);
    animation->setEndValue(0);
    connect(animation, &QPropertyAnimation::valueChanged, this, [this]() { update(); });
    // Connected before start(), because a zero-length animation finishes inside that call.
    // Dropping the picture hands painting back to QMenu.
    connect(animation, &QPropertyAnimation::finished, this, [this]() {
        d->snapshot = QPixmap();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);

    QMenu::showEvent(event);
}

void FluMenu::closeEvent(QCloseEvent* event)
{
    emit menuClose();
    QMenu::closeEvent(event);
}

void FluMenu::paintEvent(QPaintEvent* event)
{
    if (d->snapshot.isNull()) {
        QMenu::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QRect(0, d->animationImagePosY, width(), height()), d->snapshot);
}
