// Proxy style of one window button: rounded backgrounds by state, an icon-font glyph, the text and a turning drop-down glyph.
#include "fluwindowbuttonstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "fluglyph.h"
#include "fluthemefollow.h"
#include "fluwindowbutton.h"

namespace {
// Background colours by type column: transparent or framed, and the state.
struct WindowButtonColours {
    // Transparent buttons use this one colour for pressed, hovered, checked and selected alike;
    // framed buttons tell pressed from the rest.
    const char* transparentActive;
    const char* framedPressed;
    const char* framedHover;
};
const WindowButtonColours kWorkflowColours{"#36363A", "#F7F7F7", "#F3F3F3"};
const WindowButtonColours kProjectAddColours{"#CCCCCC", "#F7F7F7", "#F3F3F3"};
const char* const kFramedOutline = "#E5E5E5";
const char* const kFramedNormal = "#FDFDFD";
const char* const kFramedBaseLine = "#D1D1D1";
const char* const kMenuArea = "#757C87";
const char* const kGlyphColour = "#C0C0C1";
const char* const kDisabledColour = "#B6B6B6";
constexpr int kMenuAreaRadius = 4;
constexpr double kIconPadFraction = 0.05;
constexpr double kGlyphFraction = 0.75;
constexpr double kUnderIconGlyphFraction = 0.8;
constexpr double kUnderIconTopFraction = 0.2;
constexpr double kMenuGlyphWidthFraction = 0.65;

// True when the whole button opens the menu, as with the InstantPopup mode the button sets, and
// there is no separate menu section. Such buttons get the turning glyph, and both the layout and
// sizeFromContents reserve room for it.
bool hasOnlyMenu(const QStyleOptionToolButton* option)
{
    return (option->features & QStyleOptionToolButton::HasMenu)
        && !(option->features & QStyleOptionToolButton::MenuButtonPopup);
}

// Empty without a widget or when no glyph was set; drawing then falls back to the button's icon.
QString glyphOf(const QWidget* widget)
{
    return widget ? widget->property(FluWindowButton::iconPropertyName()).toString() : QString();
}

// A shape whose two right corners are rounded.
QPainterPath rightRoundedRect(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - radius, r.top());
    // arcTo counts angles anticlockwise from three o'clock, so 90 with a sweep of -90 runs
    // clockwise from the top edge to the right edge. With width 20 and radius 4 the line stops at
    // x 16 and the arc ends at (20, 4).
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom() - radius);
    path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}
} // namespace

// The argument is ignored: null makes QProxyStyle choose its default base style.
FluWindowButtonStyle::FluWindowButtonStyle(QStyle* /*style*/) : QProxyStyle(nullptr)
{
    // The mode is kept current but the look is the same in both themes.
    FluThemeFollow::follow(this, &m_themeMode, [] {});
}

bool FluWindowButtonStyle::getIsTransparent() const { return m_transparent; }

// The setters of this style only store the value; repainting is up to the button that owns it.
void FluWindowButtonStyle::setIsTransparent(bool transparent) { m_transparent = transparent; }

int FluWindowButtonStyle::getBorderRadius() const { return m_borderRadius; }

void FluWindowButtonStyle::setBorderRadius(int radius) { m_borderRadius = radius; }

double FluWindowButtonStyle::getExpandIconRotate() const { return m_expandIconRotate; }

void FluWindowButtonStyle::setExpandIconRotate(double degrees)
{
    // Written by the button's animation on every step; the button's own connection does the
    // repainting.
    m_expandIconRotate = degrees;
    emit pExpandIconRotateChanged();
}

bool FluWindowButtonStyle::getIsSelected() const { return m_selected; }

void FluWindowButtonStyle::setIsSelected(bool selected) { m_selected = selected; }

FluWindowButtonType::ButtonType FluWindowButtonStyle::getButtonType() const { return m_buttonType; }

void FluWindowButtonStyle::setButtonType(FluWindowButtonType::ButtonType buttonType) { m_buttonType = buttonType; }

int FluWindowButtonStyle::getIndicatorSpacing() const { return m_indicatorSpacing; }

void FluWindowButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    // Buttons with an arrow type and all other controls are left to the base style. The cast also
    // covers a null option, so button can be used freely after this point.
    if (control != CC_ToolButton || !button || button->arrowType != Qt::NoArrow) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }

    const bool enabled = button->state & State_Enabled;
    const int s = m_indicatorSpacing;
    QRect rect = button->rect;
    // Framed buttons give up a pixel on each side to make room for the outline and the line along
    // the bottom.
    if (!m_transparent)
        rect.adjust(1, 1, -1, -1);

    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(m_transparent ? QPen(Qt::NoPen) : QPen(QColor(kFramedOutline)));

    // Background.
    if (enabled) {
        // Types other than these two have no colours here. Their active state leaves the brush
        // alone, and a transparent one has no outline either.
        const WindowButtonColours* colours = m_buttonType == FluWindowButtonType::Workflow ? &kWorkflowColours
            : m_buttonType == FluWindowButtonType::ProjectAdd                              ? &kProjectAddColours
                                                                                           : nullptr;
        const bool pressed = button->state & State_Sunken;
        // Selected, hovered and checked share one look; pressed is tested ahead of them when the
        // fill is chosen.
        const bool lit = m_selected || (button->state & (State_MouseOver | State_On));
        const qreal radius = m_borderRadius;
        if (pressed || lit) {
            if (colours) {
                const char* fill = m_transparent ? colours->transparentActive
                                                 : (pressed ? colours->framedPressed : colours->framedHover);
                painter->setBrush(QColor(fill));
            }
            painter->drawRoundedRect(rect, radius, radius);
        } else if (!m_transparent) {
            painter->setBrush(QColor(kFramedNormal));
            painter->drawRoundedRect(rect, radius, radius);
            painter->setPen(QColor(kFramedBaseLine));
            // This is the row where the outline's lower edge runs, so the darker line covers it.
            // In a button 40 high the shrunken rectangle ends at row 38 and the line falls on 39,
            // the button's last row. It starts and ends a radius in, clear of the rounded corners.
            const int y = rect.bottom() + 1;
            painter->drawLine(rect.left() + m_borderRadius, y, rect.right() - m_borderRadius + 1, y);
        }
    }

    // Drop-down indicator.
    const QSize iconSize = button->iconSize;
    const int iconSide = std::min(iconSize.width(), iconSize.height());
    QFont menuGlyphFont = FluGlyph::font(static_cast<int>(kGlyphFraction * iconSide));
    const QString menuGlyph = FluGlyph::text(FluIconType::DownArrow);
    // Measured up front because the drop-down glyph's box and the icon's width in the
    // text-under-icon layout both depend on it.
    const int menuGlyphAdvance = QFontMetrics(menuGlyphFont).horizontalAdvance(menuGlyph);
    if ((button->subControls & SC_ToolButtonMenu) && (button->features & QStyleOptionToolButton::MenuButtonPopup)) {
        // Asked through proxy() so that an override of subControlRect is honoured.
        const QRectF area = proxy()->subControlRect(control, button, SC_ToolButtonMenu, widget);
        // Only the menu section is filled, and only while it is the active part of the button.
        if (enabled && (button->activeSubControls & SC_ToolButtonMenu)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(kMenuArea));
            painter->drawPath(rightRoundedRect(area, kMenuAreaRadius));
        }
        const qreal inset = 0.15 * area.width();
        const qreal left = area.left() + inset;
        const qreal right = area.right() - inset;
        // Half the triangle's height: an equilateral triangle's height is its side times root 3
        // over 2, flattened to 85 percent. An area 20 wide leaves a side of 14, a height of about
        // 10.3 and so 5.15 above and below the middle.
        const qreal half = 0.85 * ((right - left) * std::sqrt(3.0) / 2) / 2;
        const qreal middle = area.center().y();
        QPolygonF triangle(
            {QPointF(left, middle - half), QPointF(right, middle - half), QPointF((left + right) / 2, middle + half)});
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(enabled ? "#000000" : kDisabledColour));
        painter->drawPolygon(triangle);
    } else if (hasOnlyMenu(button)) {
        // Placed from the right edge inwards. With the right edge at 99, a spacing of 6 and an
        // advance of 16, the box runs from 76 to 92.
        const QRectF box(button->rect.right() - s - 1 - menuGlyphAdvance, button->rect.top(), menuGlyphAdvance,
                         button->rect.height());
        painter->save();
        // Moves the origin to the box's centre, turns, and moves back, so the glyph spins in
        // place; at -180 it stands upside down. The inner save and restore keep the icon and text
        // upright.
        painter->translate(box.center());
        painter->rotate(m_expandIconRotate);
        painter->translate(-box.center());
        painter->setPen(Qt::black);
        painter->setFont(menuGlyphFont);
        painter->drawText(box, Qt::AlignCenter, menuGlyph);
        painter->restore();
    }

    // Icon.
    QRect iconArea = proxy()->subControlRect(control, button, SC_ToolButton, widget);
    // Rounded down: an area 30 high loses 1 pixel at top and bottom, one under 20 high loses none.
    const int pad = static_cast<int>(iconArea.height() * kIconPadFraction);
    iconArea.adjust(0, pad, 0, -pad);
    // A button without an icon but with text is laid out as text only, whatever style was asked
    // for.
    Qt::ToolButtonStyle look = button->toolButtonStyle;
    if (button->icon.isNull() && !button->text.isEmpty())
        look = Qt::ToolButtonTextOnly;
    const QString glyph = glyphOf(widget);
    if (look != Qt::ToolButtonTextOnly) {
        QRectF target;
        int pixelSize = static_cast<int>(kGlyphFraction * iconSide);
        Qt::Alignment align = Qt::AlignCenter;
        switch (look) {
        case Qt::ToolButtonTextUnderIcon: {
            // With an icon side of 22 the glyph is 17 pixels high and starts 4.4 below the area's
            // top, leaving the bottom to the text.
            pixelSize = static_cast<int>(kUnderIconGlyphFraction * iconSide);
            qreal width = iconArea.width();
            // Centres the icon in what is left beside the drop-down glyph.
            if (hasOnlyMenu(button))
                width -= menuGlyphAdvance;
            target = QRectF(iconArea.left(), iconArea.top() + kUnderIconTopFraction * iconSide, width, iconSide);
            align = Qt::AlignHCenter | Qt::AlignTop;
            break;
        }
        case Qt::ToolButtonTextBesideIcon:
        case Qt::ToolButtonFollowStyle:
            // The icon's slot starts one spacing in; the text branch below counts on this with its
            // offset of icon width plus two spacings.
            target = QRectF(iconArea.left() + s, iconArea.top(), iconSize.width(), iconArea.height());
            break;
        default:
            target = iconArea;
            break;
        }
        // The glyph wins over the icon, so the tiny icon that setFluIcon sets is not painted.
        if (!glyph.isEmpty()) {
            painter->setPen(QColor(enabled ? kGlyphColour : kDisabledColour));
            painter->setFont(FluGlyph::font(pixelSize));
            painter->drawText(target, align, glyph);
        } else if (!button->icon.isNull()) {
            const QPixmap pixmap = button->icon.pixmap(iconSize, painter->device()->devicePixelRatio(),
                                                       enabled ? QIcon::Normal : QIcon::Disabled,
                                                       (button->state & State_On) ? QIcon::On : QIcon::Off);
            // The pixmap's size is in device pixels, so it is divided by its ratio before placing:
            // 44 pixels at ratio 2 take up 22.
            const QSizeF shown = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
            QRectF placed(QPointF(0, 0), shown);
            // Follows the glyph's alignment: centred across and held to the top above text,
            // centred both ways otherwise.
            if (align & Qt::AlignTop)
                placed.moveTopLeft(QPointF(target.center().x() - shown.width() / 2, target.top()));
            else
                placed.moveCenter(target.center());
            painter->drawPixmap(placed.topLeft(), pixmap);
        }
    }

    // Text.
    if (!button->text.isEmpty() && look != Qt::ToolButtonIconOnly) {
        // Disabled is tested first, so the type's colour applies to enabled buttons only.
        if (!enabled)
            painter->setPen(QColor(kDisabledColour));
        else if (m_buttonType == FluWindowButtonType::Workflow)
            painter->setPen(QColor("#FFFFFF"));
        else if (m_buttonType == FluWindowButtonType::ProjectAdd)
            painter->setPen(QColor("#000000"));
        // The painter may still hold the glyph font from the icon step, so the widget's own font
        // has to be set again.
        painter->setFont(widget ? widget->font() : painter->font());
        switch (look) {
        case Qt::ToolButtonTextOnly:
            // Moving only the left edge by the spacing shifts the centred text right by half of
            // it.
            painter->drawText(rect.adjusted(s, 0, 0, 0), Qt::AlignCenter, button->text);
            break;
        case Qt::ToolButtonTextUnderIcon:
            // The drop-down glyph sits at the right, so the text keeps to the left instead of
            // being centred.
            if (hasOnlyMenu(button))
                painter->drawText(rect.adjusted(s, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, button->text);
            else
                painter->drawText(rect, Qt::AlignHCenter | Qt::AlignBottom, button->text);
            break;
        default:
            // Leaves a spacing on both sides of the icon: with an icon 22 wide and a spacing of 6
            // the text starts 34 in. Moving the right edge does not shift left-aligned text.
            painter->drawText(rect.adjusted(iconSize.width() + 2 * s, 0, 2 * s, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              button->text);
            break;
        }
    }
    painter->restore();
}

QSize FluWindowButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                             const QWidget* widget) const
{
    // The base style works out the size first; only buttons with the turning glyph are then
    // widened.
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (type == CT_ToolButton && button && hasOnlyMenu(button)) {
        const int iconSide = std::min(button->iconSize.width(), button->iconSize.height());
        // Adds the spacing and 0.65 of the icon side, rounding down the sum: width 60, spacing 6
        // and side 22 give 80.3, so 80.
        size.setWidth(static_cast<int>(size.width() + m_indicatorSpacing + kMenuGlyphWidthFraction * iconSide));
    }
    return size;
}
