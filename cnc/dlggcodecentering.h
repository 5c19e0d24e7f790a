// The centering dialog of the produce settings: mark buttons around a frame for finding a work piece's centre
// by its edges, and a move to the midpoint. Its buttons are not wired: it sends nothing and changes nothing.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgGCodeCenteringPrivate;

class DlgGCodeCentering : public FluDialog {
    Q_OBJECT
public:
    explicit DlgGCodeCentering(QWidget* parent = nullptr);
    ~DlgGCodeCentering() override;

private:
    std::unique_ptr<DlgGCodeCenteringPrivate> d;
};
