// Proxy style of the project tab bar: dark tabs with a home glyph on the first, a glyph close button, no scroll arrows.
#pragma once

#include <QProxyStyle>

#include "fluthemetype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluWindowTabBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluWindowTabBarStyle(QStyle* style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;

private:
    FluThemeType::ThemeMode m_themeMode;
};
