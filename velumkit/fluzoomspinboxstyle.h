// Paints the zoom spin box: a light rounded frame, square step buttons at both ends, plus and minus glyphs.
#pragma once

#include <QProxyStyle>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluZoomSpinBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluZoomSpinBoxStyle(QStyle* style = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
};
