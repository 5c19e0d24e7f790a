// Paints the pivot's tabs: centred text coloured by pressed, current, hovered or resting state; no plates.
#pragma once

#include <QModelIndex>
#include <QProxyStyle>

#include "fluthemetype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluPivotStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluPivotStyle(QStyle* style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // The pivot spacing is each tab's text margin.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QColor getMarkColor() const;

    // The tab being pressed; invalid for none.
    QModelIndex pressedIndex;
    // The tab the bar marks; negative for none.
    int currentIndex = -1;
    int pivotSpacing = 5;

private:
    FluThemeType::ThemeMode m_themeMode = FluThemeType::Light;
};
