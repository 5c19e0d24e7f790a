// Proxy style of the project tab bar: dark tabs with a home glyph on the first, a glyph close button, no scroll arrows.
#include "fluwindowtabbarstyle.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionTab>
#include <QWidget>
#include <algorithm>

#include "fluglyph.h"
#include "fluscale.h"
#include "fluthemefollow.h"

namespace {
const QColor kTabLitFill(40, 40, 44);
const QColor kTabEdge(62, 62, 62);
const QColor kTabDimText(117, 128, 126);
const QColor kTabCloseGlyph(192, 192, 193);
constexpr int kTabCloseGlyphSize = 16;
constexpr int kHomeGlyphBase = 24;
constexpr double kHomeGlyphFraction = 0.75;
constexpr int kHomeTabCellWidth = 56;
constexpr int kProjectTabWidth = 98;
// A project tab grows with its name up to this width; a longer name is elided (its tool tip holds the whole path).
constexpr int kProjectTabMaxWidth = 320;
// Rounding of the painted font's advances.
constexpr int kTabTextSlack = 2;
constexpr int kTabHeight = 40;
constexpr int kTabIconLeft = 15;

bool isHomeTab(const QStyleOptionTab* tab)
{
    return tab->position == QStyleOptionTab::Beginning || tab->position == QStyleOptionTab::OnlyOneTab;
}

// The font a project tab's name is painted in: the bar's own, at the scaled pixel size.
QFont labelFont(const QFont& base) { return FluScale::withPixelSize(base, FluScale::scaled(base.pixelSize())); }
} // namespace

FluWindowTabBarStyle::FluWindowTabBarStyle(QStyle* /*style*/) : QProxyStyle(nullptr)
{
    // The bar paints the same in both themes; the mode is only kept.
    FluThemeFollow::follow(this, &m_themeMode, [] {});
}

void FluWindowTabBarStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const
{
    switch (element) {
    case PE_FrameTabBarBase:
    case PE_PanelButtonTool:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorTabTear:
    case PE_IndicatorTabTearRight:
        return;
    case PE_IndicatorTabClose: {
        painter->save();
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter->setPen((option->state & State_MouseOver) ? QColor(Qt::white) : kTabCloseGlyph);
        painter->setFont(FluGlyph::font(FluScale::scaled(kTabCloseGlyphSize)));
        painter->drawText(option->rect, Qt::AlignCenter, FluGlyph::text(FluIconType::WindowClose));
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FluWindowTabBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab || (element != CE_TabBarTabShape && element != CE_TabBarTabLabel)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool lit = tab->state & (State_Selected | State_MouseOver);
    const QRect rect = tab->rect;
    painter->save();
    if (element == CE_TabBarTabShape) {
        painter->setPen(Qt::NoPen);
        if (lit)
            painter->fillRect(rect, kTabLitFill);
        painter->setPen(kTabEdge);
        painter->drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() + 1);
        painter->restore();
        return;
    }

    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect textRect = proxy()->subElementRect(SE_TabBarTabText, tab, widget);
    if (!tab->icon.isNull()) {
        const qreal dpr = painter->device()->devicePixelRatio();
        const QPixmap pixmap =
            tab->icon.pixmap(tab->iconSize, dpr, (tab->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled);
        const QSizeF shown = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
        painter->drawPixmap(QPointF(rect.left() + kTabIconLeft, rect.center().y() - shown.height() / 2), pixmap);
    }
    painter->setPen(lit && (tab->state & State_Enabled) ? QColor(Qt::white) : kTabDimText);
    if (isHomeTab(tab)) {
        const int glyphSize = static_cast<int>(FluScale::scaled(kHomeGlyphBase) * kHomeGlyphFraction);
        QRect box(QPoint(0, 0), tab->iconSize);
        box.moveCenter(textRect.center());
        painter->setFont(FluGlyph::font(glyphSize));
        painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, FluGlyph::text(FluIconType::MainHome));
    } else {
        const QFont font = labelFont(widget ? widget->font() : painter->font());
        painter->setFont(font);
        const QString text =
            QFontMetrics(font).elidedText(tab->text, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
    painter->restore();
}

QRect FluWindowTabBarStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_TabBarScrollLeftButton || element == SE_TabBarScrollRightButton)
        return QRect();
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize FluWindowTabBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                             const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (type != CT_TabBarTab || !tab)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const float r = FluScale::ratio();
    const int height = FluScale::scaled(kTabHeight, r);
    if (isHomeTab(tab))
        return QSize(FluScale::scaled(kHomeTabCellWidth, r), height);
    // The tab bar measured the name in its own font, with the tab's spacing and buttons around it; the name is
    // painted in the scaled font, so what that adds is added here.
    int width = contentsSize.width() + kTabTextSlack;
    if (widget) {
        const int painted = QFontMetrics(labelFont(widget->font())).horizontalAdvance(tab->text);
        const int measured = widget->fontMetrics().size(Qt::TextShowMnemonic, tab->text).width();
        width += std::max(0, painted - measured);
    }
    width = std::clamp(width, FluScale::scaled(kProjectTabWidth, r), FluScale::scaled(kProjectTabMaxWidth, r));
    return QSize(width, height);
}
