// Proxy style of one menu: panel with pointer, item highlight, glyphs, check marks and sub-menu arrows.
#include "flumenustyle.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include "fluicon.h"
#include "flumenu.h"
#include "fluscale.h"
#include "flutheme.h"

namespace {
// Horizontal layout of an item, as fractions of its width: left inset, gap after the icon column.
constexpr double kInsetFraction = 0.055;
constexpr double kGapFraction = 0.082;
// Share of the item height used as the glyph's pixel size: 32 gives 18 after truncation.
constexpr double kGlyphHeightFraction = 0.57;
// The pointer triangle: 6 px high, 12 px wide, its tip 20 px from the panel corner.
constexpr int kPointerHeight = 6;
constexpr int kPointerHalfWidth = 6;
constexpr int kPointerOffset = 20;
// Unscaled room for the tick, which is 11 px wide.
constexpr int kCheckColumnWidth = 18;

// g is the empty margin around the panel, and the pointer reaches into it. With g = 6 and
// direction Top the tip is at (26, 0) between feet at (20, 6) and (32, 6), so a margin smaller
// than the pointer height would put the tip outside the widget.
QPolygonF panelOutline(FluMenuDirectionType::DirectionMode direction, int g, int w, int h)
{
    switch (direction) {
    case FluMenuDirectionType::Left:
        return QPolygonF({QPointF(g, g), QPointF(w - g, g), QPointF(w - g, h - g), QPointF(g, h - g),
                          QPointF(g, g + kPointerOffset + kPointerHalfWidth),
                          QPointF(g - kPointerHeight, g + kPointerOffset),
                          QPointF(g, g + kPointerOffset - kPointerHalfWidth)});
    case FluMenuDirectionType::Top:
        return QPolygonF({QPointF(g, g), QPointF(g + kPointerOffset - kPointerHalfWidth, g),
                          QPointF(g + kPointerOffset, g - kPointerHeight),
                          QPointF(g + kPointerOffset + kPointerHalfWidth, g), QPointF(w - g, g), QPointF(w - g, h - g),
                          QPointF(g, h - g)});
    case FluMenuDirectionType::TopCenter: {
        // Middle of the panel: w = 200 and g = 6 give 6 + 188 / 2 = 100.
        const int c = g + (w - 2 * g) / 2;
        return QPolygonF({QPointF(g, g), QPointF(c - kPointerHalfWidth, g), QPointF(c, g - kPointerHeight),
                          QPointF(c + kPointerHalfWidth, g), QPointF(w - g, g), QPointF(w - g, h - g),
                          QPointF(g, h - g)});
    }
    // None, Right and Bottom end here, so a menu with its initial direction gets a plain
    // rectangle.
    default:
        return QPolygonF({QPointF(g, g), QPointF(w - g, g), QPointF(w - g, h - g), QPointF(g, h - g)});
    }
}
} // namespace

// Sizes are scaled once, here; a later change of the ratio does not reach an existing style. The
// null base makes QProxyStyle fall back to the application's style for whatever is not overridden
// below.
FluMenuStyle::FluMenuStyle(QStyle* /*style*/)
    : QProxyStyle(nullptr),
      m_menuItemHeight(FluScale::scaled(32)),
      m_margin(FluScale::scaled(6)),
      m_themeMode(FluTheme::getInstance()->getThemeMode()),
      m_iconSize(FluScale::scaled(22))
{
    // Only the next paint picks the new mode up; menus are short-lived pop-ups.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this,
            [this](FluThemeType::ThemeMode mode) { m_themeMode = mode; });
}

int FluMenuStyle::getMenuItemHeight() const { return m_menuItemHeight; }

// Takes the height as given and triggers no new layout; it counts from the next time the items are
// measured.
void FluMenuStyle::setMenuItemHeight(int height)
{
    m_menuItemHeight = height;
    emit pMenuItemHeightChanged();
}

int FluMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Must stay larger than the margin used for the panel outline, so that items lie inside the
    // panel: a margin of 6 gives 9, which leaves 3 px between outline and items.
    if (metric == PM_MenuPanelWidth)
        return static_cast<int>(m_margin * 1.5);
    // The same size that drawControl uses for pictures, so measured and painted columns agree.
    if (metric == PM_SmallIconSize)
        return m_iconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize FluMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                     const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Separators and anything that is not a menu item keep the base style's size.
    if (type != CT_MenuItem || !item || item->version < 1 || item->menuItemType == QStyleOptionMenuItem::Separator)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);

    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto* menu = qobject_cast<const FluMenu*>(widget);
    // Items are measured before they are painted, so drawControl can rely on the flag. It is
    // mutable because this method is const.
    if ((menu && menu->isHasIcon()) || item->menuHasCheckableItems)
        m_hasIconColumn = true;
    // Room for the arrow is added to every item once one of them has a sub-menu, not just to that
    // one.
    if (menu && menu->isHasChildMenu())
        size.setWidth(size.width() + FluScale::scaled(20));
    size.setHeight(m_menuItemHeight);
    return size;
}

void FluMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // The outline drawn for PE_PanelMenu already has its border; the base frame would add a second
    // one around the transparent margin.
    if (element == PE_FrameMenu)
        return;
    if (element != PE_PanelMenu) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool dark = m_themeMode == FluThemeType::Dark;
    const auto* menu = qobject_cast<const FluMenu*>(widget);
    // A menu that is not a FluMenu gets the pointer at the top.
    const FluMenuDirectionType::DirectionMode direction = menu ? menu->getMenuDirection() : FluMenuDirectionType::Top;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(dark ? "#363636" : "#232327"));
    painter->setBrush(QColor(dark ? "#434343" : "#232327"));
    QPainterPath path;
    // The outline starts at (0, 0), so the path is moved to the option's rectangle afterwards.
    // Closing it makes the pen draw the last edge too.
    path.addPolygon(panelOutline(direction, m_margin, option->rect.width(), option->rect.height()));
    path.closeSubpath();
    path.translate(option->rect.topLeft());
    painter->drawPath(path);
    painter->restore();
}

// Paints one row from back to front: highlight, tick, glyph or picture, text, shortcut, arrow.
// Separators return early and must restore the painter themselves, since save() has already run.
void FluMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // Left unpainted so that the panel colour drawn earlier shows through.
    if (element == CE_MenuEmptyArea)
        return;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->version < 1) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const bool dark = m_themeMode == FluThemeType::Dark;
    const float r = FluScale::ratio();
    const QRect rect = item->rect;
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const int cy = rect.y() + rect.height() / 2;
    // QRect::bottom() is top + height - 1, so for a row at y = 0 with height 32 this is 15 while
    // cy is 16.
    const int ym = (rect.top() + rect.bottom()) / 2;
    // Horizontal distances grow with the row: a width of 200 gives an inset of 11 and a gap of
    // 16.4.
    const double inset = kInsetFraction * w;
    const double gap = kGapFraction * w;

    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(dark ? "#313131" : "#D1D1D1"));
        painter->drawRoundedRect(QRectF(x + inset, ym, w - 2 * inset, 1.5 * r), r, r);
        painter->restore();
        return;
    }

    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const bool enabled = item->state & State_Enabled;
    // A disabled item gets no highlight even when it is selected.
    if (enabled && (item->state & (State_Selected | State_Sunken))) {
        // Keeps highlights of neighbouring rows apart: at ratio 1 a 32 px row gets a 28 px band.
        const int band = FluScale::scaled(2, r);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(dark ? "#0F0F0F" : "#343438"));
        painter->drawRoundedRect(QRectF(x, y + band, w, h - 2 * band), 5 * r, 5 * r);
    }

    // Without this the highlight's brush would fill the tick's path.
    painter->setBrush(Qt::NoBrush);
    if (item->menuHasCheckableItems && item->checked) {
        painter->setPen(QPen(Qt::white, 1.5));
        const double a = x + inset;
        QPainterPath check;
        check.moveTo(a, cy - 2);
        check.lineTo(a + 4, cy + 3);
        check.lineTo(a + 11, cy - 4);
        painter->drawPath(check);
    }

    const int c = item->menuHasCheckableItems ? kCheckColumnWidth : 0;
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // The style option does not carry the action, so it is found by the row's centre; this needs
    // the option's rectangle to be in the menu's coordinates.
    const QAction* action = menu ? menu->actionAt(rect.center()) : nullptr;
    const QString glyph = action ? action->property(FluMenu::iconPropertyName()).toString() : QString();
    // A glyph wins over a QIcon when an action has both.
    if (!glyph.isEmpty()) {
        // The panel is dark in both themes, so an enabled glyph is drawn white like the item text.
        painter->setPen(enabled ? QColor(Qt::white) : QColor(Qt::gray));
        QFont font;
        font.setFamily(FluIcon::fontFamily());
        font.setPixelSize(static_cast<int>(m_menuItemHeight * kGlyphHeightFraction));
        painter->setFont(font);
        painter->drawText(QRectF(x + inset, y, m_iconSize, h), Qt::AlignCenter, glyph);
    } else if (!item->icon.isNull()) {
        // Always the normal picture; a disabled item is told apart by its grey text.
        const QPixmap pixmap = item->icon.pixmap(m_iconSize, m_iconSize, QIcon::Normal, QIcon::Off);
        painter->drawPixmap(QRect(static_cast<int>(x + inset + c), ym - m_iconSize / 2, m_iconSize, m_iconSize),
                            pixmap);
    }

    // Qt appends the shortcut after a tab, so "Open\tCtrl+O" splits into caption and shortcut.
    // value() yields an empty string for a missing part.
    const QStringList parts = item->text.split(QLatin1Char('\t'));
    painter->setPen(enabled ? QColor(Qt::white) : QColor("#747474"));
    QFont textFont;
    textFont.setPixelSize(FluScale::scaled(14));
    painter->setFont(textFont);
    const double k = item->icon.isNull() ? 0 : c;
    // For x = 0, w = 200 and a 22 px icon, text starts at 22 without an icon column and at 22 + 11
    // + 16.4 = 49.4 with one. A picture in a menu with check marks adds 18 more.
    const double textLeft = x + m_iconSize + (m_hasIconColumn ? inset + gap + k : 0);
    painter->drawText(QRectF(textLeft, y, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts.value(0));
    if (parts.size() > 1) {
        // With k = 0 and the same numbers the box starts at 49.4 and is 139.6 wide, so the
        // shortcut ends at 189, one inset before the right edge.
        painter->drawText(QRectF(x + inset + m_iconSize + gap + k, y, w - (2 * inset + m_iconSize + gap), h),
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, parts.value(1));
    }

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        painter->setPen(QPen(Qt::white, 1.5));
        const int right = rect.right();
        QPainterPath arrow;
        // Lies within the last 16 px of the row, inside the extra width that sizeFromContents adds
        // for sub-menus.
        arrow.moveTo(right - 16, cy - 4);
        arrow.lineTo(right - 11, cy);
        arrow.lineTo(right - 16, cy + 4);
        painter->drawPath(arrow);
    }
    painter->restore();
}
