// Slider painted by its own style: thin groove, blue filled part, round handle with a dot that grows under the pointer.
#pragma once

#include <QSlider>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluSlider : public QSlider {
    Q_OBJECT
public:
    explicit FluSlider(QWidget* parent = nullptr);
    FluSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
};
