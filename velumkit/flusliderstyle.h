// Paints a slider: groove, filled part, handle ring and the handle's dot, whose radius animates with the pointer.
#pragma once

#include <QProxyStyle>

#include <QStyleOptionSlider>

#include "fluthemetype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluSliderStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluSliderStyle(QStyle* style = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // Slider thickness and handle length: scaled 20.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // A left click on the groove moves the handle straight there.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Animates the dot's radius from one value to the other, repainting the widget on every step.
    void _startRadiusAnimation(double from, double to, QWidget* widget) const;

private:
    void drawDot(const QStyleOptionSlider* slider, QPainter* painter, QPointF centre, int handleWidth,
                 const QWidget* widget) const;

    FluThemeType::ThemeMode m_themeMode = FluThemeType::Light;
    // The option state seen at the last handle transition; 0 before the first paint.
    mutable QStyle::State m_rememberedState;
    // 0.0 until the first paint sets the resting radius.
    mutable double m_innerRadius = 0.0;
};
