// The rotary attachment's settings: rotary engraving on or off, chuck or roller, and the diameter of the piece a
// chuck holds. The dialog only holds the choices; its owner fills it once and, on OK, writes the changes.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgRotationAxisSettingsPrivate;
class LaserDeviceSettings;

class DlgRotationAxisSettings : public FluDialog {
    Q_OBJECT
public:
    explicit DlgRotationAxisSettings(QWidget* parent = nullptr);
    ~DlgRotationAxisSettings() override;

    // The largest object diameter the box takes, mm: a chuck holds mugs and tumblers well beyond 100 mm.
    static constexpr double kMaxObjDiameter = 500.0;

    void setEnableRotation(bool on);
    bool getEnableRotation() const;
    // Shows the diameter box exactly for a chuck.
    void setIsChuck(bool chuck);
    bool getIsChuck() const;
    void setObjDiameter(double mm);
    double getObjDiameter() const;
    // Fills the three controls from a device's settings.
    void fill(const LaserDeviceSettings& settings);
    // Writes mode and attachment, and the diameter only when the user changed it, so that a stored value the
    // box cannot show is kept.
    void writeChanges(LaserDeviceSettings& settings) const;

public slots:
    // 0 chuck, 1 roller.
    void onItemClicked(int mode);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<DlgRotationAxisSettingsPrivate> d;
    double filledDiameter = -1.0;
};
