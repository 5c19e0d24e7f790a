// Page 2 of the camera alignment wizard: home the machine out of the camera's view, take a photo of the bed and
// show it as the camera took it and with the lens distortion removed.
#pragma once

#include <QWidget>
#include <memory>

class CameraAlignCapturePrivate;
class FluText;

class CameraAlignCapture : public QWidget {
    Q_OBJECT
public:
    explicit CameraAlignCapture(QWidget* parent = nullptr);
    ~CameraAlignCapture() override;

    // Takes a picture and shows it in the raw frame.
    void capturePreview();
    // Corrects the picture for the lens and shows it in the corrected frame.
    void undistortedPreview();

    // The labels that show the raw and the corrected picture.
    FluText* captureLabel() const;
    FluText* undistortedLabel() const;

public slots:
    void onButtonHomeClicked();
    void onButtonCaptureClicked();

private:
    void createConnections();
    std::unique_ptr<CameraAlignCapturePrivate> d;
};
