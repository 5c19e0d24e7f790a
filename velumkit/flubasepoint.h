// Nine-anchor picker: a 3 x 3 grid of rings; a click selects the anchor under it, also on a rotated grid.
#pragma once

#include "fluanchorpicker.h"

class VELUMKIT_EXPORT FluBasePoint : public FluAnchorPicker {
    Q_OBJECT
public:
    explicit FluBasePoint(QWidget* parent = nullptr);

    // Repaints too, so the rings turn grey or back at once.
    void setEnabled(bool enabled);
};
