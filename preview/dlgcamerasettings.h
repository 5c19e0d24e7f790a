// The camera settings: which camera looks at the bed, how opaque its picture lies under the drawing, and the
// buttons that start the alignment wizard and the import of another program's calibration.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgCameraSettingsPrivate;
class FluCheckBox;
class FluComboBox;
class FluLineEdit;
class FluToolButton;

class DlgCameraSettings : public FluDialog {
    Q_OBJECT
public:
    explicit DlgCameraSettings(QWidget* parent = nullptr);
    ~DlgCameraSettings() override;

    // The percentage in an opacity text: one trailing "%" dropped, the rest a base-10 integer clamped to 0..100;
    // false when it is no integer.
    static bool opacityOf(const QString& text, int& percent);

    // Rescans the main window's cameras as they are now (a new capture context): "None" first, then each name
    // trimmed; selects "None".
    void refreshCameraNames();
    // Chooses the format of the selected camera.
    void refreshCameraFormats();

    FluComboBox* cameraCombo() const;
    FluToolButton* refreshButton() const;
    FluCheckBox* opacityCheck() const;
    FluLineEdit* opacityEdit() const;
    int currentCameraIndex() const { return cameraIndex; }

public slots:
    void onComboCameraIndexChanged(int index);
    void onComboCameraClicked();
    void onTransparentCheckStateChanged(bool state);
    void onTransparentEditFinished(const QString& text);

private:
    void createConnections();
    std::unique_ptr<DlgCameraSettingsPrivate> d;
    bool initialised = false;
    int cameraIndex = -1;
};
