// Paints a scroll bar as a thin handle along its far edge; expanded, a light track with arrows fades in.
#pragma once

#include <QProxyStyle>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluScrollBarStyle : public QProxyStyle {
    Q_OBJECT
    Q_PROPERTY(double pOpacity READ getOpacity WRITE setOpacity NOTIFY pOpacityChanged)
    Q_PROPERTY(double pSliderExtent READ getSliderExtent WRITE setSliderExtent NOTIFY pSliderExtentChanged)
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluScrollBarStyle(QStyle* style = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // The bar is 10 pixels thick, unscaled.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // A click in the groove jumps there.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Widens (track and arrows fade in, the handle thickens) or narrows the bar over 250 ms.
    void startExpandAnimation(bool expand);
    // The widget repainted while the animations run.
    void setScrollBar(QWidget* scrollBar);
    bool isExpanded() const;

    double getOpacity() const;
    void setOpacity(double opacity);
    double getSliderExtent() const;
    void setSliderExtent(double extent);

signals:
    void pOpacityChanged();
    void pSliderExtentChanged();

private:
    bool m_expanded = false;
    double m_opacity = 0.0;
    double m_sliderExtent = 2.4;
    QWidget* m_scrollBar = nullptr;
    double m_edgeGap = 2.5;
    int m_extent = 10;
};
