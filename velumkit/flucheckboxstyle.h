// Proxy style of one check box: a check glyph coloured by the checked state, then the text beside it.
#pragma once

#include <QProxyStyle>

#include "fluthemetype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluCheckBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluCheckBoxStyle(QStyle* style = nullptr);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    int m_indicatorSize = 21;
    FluThemeType::ThemeMode m_themeMode;
};
