// H box layout whose spacing and margins are given unscaled and applied times the logical pixel ratio.
#pragma once

#include <QHBoxLayout>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluHBoxLayout : public QHBoxLayout {
    Q_OBJECT
public:
    FluHBoxLayout();
    explicit FluHBoxLayout(QWidget* parent);

    // Virtual in QLayout: scales also when called through a Qt base pointer.
    void setSpacing(int spacing) override;
    // Hides the non-virtual Qt setter: through a Qt base pointer the margins are set unscaled.
    void setContentsMargins(int left, int top, int right, int bottom);
};
