// Children and state of a layer chip.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "flulayerbuttontype.h"

// Groups the layouts, caption and state a FluLayerButton works on; the chip owns it through a
// unique_ptr, and q_ptr points back without owning.
class FluLayerButton;
class QHBoxLayout;
class QLabel;

class FluLayerButtonPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluLayerButtonPrivate(FluLayerButton* q) : q_ptr(q) {}

    FluLayerButton* q_ptr = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QHBoxLayout* innerLayout = nullptr;
    QLabel* captionLabel = nullptr;
    FluLayerButtonType::ButtonMode buttonType = FluLayerButtonType::Layer01;
    FluButtonState state;
};
