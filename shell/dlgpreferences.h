// The preferences: the canvas length unit (millimetres or inches) and the feed units of the CNC and laser pages
// (per second or per minute). The dialog only holds the choices; the main window takes them when it is accepted.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgPreferencesPrivate;

class DlgPreferences : public FluDialog {
    Q_OBJECT
public:
    explicit DlgPreferences(QWidget* parent = nullptr);
    ~DlgPreferences() override;

    void setCanvasUnitMm(bool mm);
    bool getCanvasUnitMm() const;
    void setCNCFeedUnitSec(bool perSecond);
    bool getCNCFeedUnitSec() const;
    void setLaserFeedUnitSec(bool perSecond);
    bool getLaserFeedUnitSec() const;

public slots:
    // Both rewrite the four feed captions in the newly checked length unit.
    void onRadCanvasMmToggled(bool checked);
    void onRadCanvasInToggled(bool checked);

private:
    std::unique_ptr<DlgPreferencesPrivate> d;
};
