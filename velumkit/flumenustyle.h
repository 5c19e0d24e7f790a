// Proxy style of one menu: panel with pointer, item highlight, glyphs, check marks and sub-menu arrows.
#pragma once

#include <QProxyStyle>

#include "fluthemetype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluMenuStyle : public QProxyStyle {
    Q_OBJECT
    Q_PROPERTY(int pMenuItemHeight READ getMenuItemHeight WRITE setMenuItemHeight NOTIFY pMenuItemHeightChanged)
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluMenuStyle(QStyle* style = nullptr);

    int getMenuItemHeight() const;
    void setMenuItemHeight(int height);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

signals:
    void pMenuItemHeightChanged();

private:
    int m_menuItemHeight;
    // Set by the first item laid out with icons or check marks, and kept.
    mutable bool m_hasIconColumn = false;
    int m_margin;
    FluThemeType::ThemeMode m_themeMode;
    int m_iconSize;
};
