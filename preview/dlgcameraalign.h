// The camera alignment wizard: cut the target (page 1), take and correct a photo of the bed (page 2), click the
// target's four markers on it (page 3); finishing has the main window compute the perspective from the camera
// picture to the bed and store it in the device.
#pragma once

#include <memory>

#include "fludialog.h"

class CameraAlignCapture;
class CameraAlignMarker;
class CameraAlignProduce;
class DlgCameraAlignPrivate;

class DlgCameraAlign : public FluDialog {
    Q_OBJECT
public:
    explicit DlgCameraAlign(QWidget* parent = nullptr);
    ~DlgCameraAlign() override;

    // The main window's alignment command: the camera checks, then a new wizard, centred, run modally and
    // discarded.
    static void run(QWidget* parent);

    int currentPage() const;
    CameraAlignProduce* producePage() const;
    CameraAlignCapture* capturePage() const;
    CameraAlignMarker* markerPage() const;
    // The Previous and Next buttons' enabled states.
    bool previousEnabled() const;
    bool nextEnabled() const;

public slots:
    void onPreviousClicked();
    void onNextClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createConnections();
    // Next stays disabled on the marker page until four markers are placed.
    void updateButtons(bool previous, bool next);
    std::unique_ptr<DlgCameraAlignPrivate> d;
};
