// Children of the marker page.
#pragma once

#include <QObject>

#include "cameraaligntips.h"

// Keeps the marker page's children together with the code that builds, translates and styles them;
// setupUi() must run first, because the other two methods dereference the pointers it fills.
class CameraAlignMarker;
class CameraMarker2DPreview;
class FluText;
class FluToolButton;

class CameraAlignMarkerPrivate : public QObject {
    Q_OBJECT
public:
    explicit CameraAlignMarkerPrivate(CameraAlignMarker* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    CameraAlignMarker* q_ptr = nullptr;
    CameraAlignTips tips;
    FluText* instruction = nullptr;
    CameraMarker2DPreview* preview = nullptr;
    FluText* prompt = nullptr;
    FluText* count = nullptr;
    FluToolButton* undoButton = nullptr;
    FluToolButton* redoButton = nullptr;
};
