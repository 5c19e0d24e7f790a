// Children of the camera alignment wizard.
#pragma once

#include <QObject>

class CameraAlignCapture;
class CameraAlignMarker;
class CameraAlignProduce;
class DlgCameraAlign;
class FluPushButton;
class QStackedWidget;
class QWidget;

class DlgCameraAlignPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgCameraAlignPrivate(DlgCameraAlign* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgCameraAlign* q_ptr = nullptr;
    QWidget* body = nullptr;
    QStackedWidget* pages = nullptr;
    CameraAlignProduce* producePage = nullptr;
    CameraAlignCapture* capturePage = nullptr;
    CameraAlignMarker* markerPage = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* previousButton = nullptr;
    FluPushButton* nextButton = nullptr;
    // Set once the wizard finished on the marker page; Next then waits for Previous.
    bool finished = false;
};
