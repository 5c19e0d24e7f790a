// Four-anchor picker: a 2 x 2 grid of rings (top left, top, left, centre); a click selects the anchor under it.
#pragma once

#include "fluanchorpicker.h"

class VELUMKIT_EXPORT FluBaseFourPoint : public FluAnchorPicker {
    Q_OBJECT
public:
    explicit FluBaseFourPoint(QWidget* parent = nullptr);
};
