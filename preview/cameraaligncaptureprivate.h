// Children of the capture page.
#pragma once

#include <QObject>

#include "cameraaligntips.h"

// Holds the capture page's widgets together with the functions that build, caption and style them.
// The widget pointers are null until setupUi() fills them, so it has to run before the other two.
// The widgets belong to the page through Qt parenting, and this object only points at them.
class CameraAlignCapture;
class FluDoubleSpinBox;
class FluPushButton;
class FluText;
class FluToolButton;
class QWidget;

class CameraAlignCapturePrivate : public QObject {
    Q_OBJECT
public:
    // Only stores the page, which is still being constructed at this point; the widgets wait for
    // setupUi().
    explicit CameraAlignCapturePrivate(CameraAlignCapture* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    CameraAlignCapture* q_ptr = nullptr;
    CameraAlignTips tips;
    // Shown never, and connected to nothing: the machine is homed instead.
    QWidget* jogGroup = nullptr;
    FluText* jogText = nullptr;
    FluToolButton* jogBack = nullptr;
    FluToolButton* jogLeft = nullptr;
    FluToolButton* jogRight = nullptr;
    FluToolButton* jogFront = nullptr;
    FluText* stepLabel = nullptr;
    FluDoubleSpinBox* step = nullptr;
    FluText* speedLabel = nullptr;
    FluDoubleSpinBox* speed = nullptr;
    FluText* captureText = nullptr;
    FluPushButton* homeButton = nullptr;
    FluPushButton* captureButton = nullptr;
    QWidget* captureFrame = nullptr;
    FluText* captureLabel = nullptr;
    FluText* nextText = nullptr;
    QWidget* undistortedFrame = nullptr;
    FluText* undistortedLabel = nullptr;
};
