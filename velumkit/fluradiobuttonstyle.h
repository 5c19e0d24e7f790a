// Proxy style of one radio button: a grey ring when off, a blue ring with a blue dot when on.
#pragma once

#include <QProxyStyle>

#include "fluthemetype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluRadioButtonStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluRadioButtonStyle(QStyle* style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    FluThemeType::ThemeMode m_themeMode;
};
