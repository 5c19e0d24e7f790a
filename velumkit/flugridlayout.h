// Grid layout whose spacings and margins are given unscaled and applied times the logical pixel ratio.
#pragma once

#include <QGridLayout>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluGridLayout : public QGridLayout {
    Q_OBJECT
public:
    FluGridLayout();
    explicit FluGridLayout(QWidget* parent);

    // Virtual in QLayout: scales also when called through a Qt base pointer.
    void setSpacing(int spacing) override;
    // These hide non-virtual Qt setters: through a Qt base pointer they set the value unscaled.
    void setHorizontalSpacing(int spacing);
    void setVerticalSpacing(int spacing);
    void setContentsMargins(int left, int top, int right, int bottom);
};
