// The "Tips for action" header that each page of the camera alignment wizard opens with: an information icon
// and a bold title.
#pragma once

class FluHBoxLayout;
class FluText;
class QWidget;

struct CameraAlignTips {
    FluHBoxLayout* layout = nullptr;
    FluText* icon = nullptr;
    FluText* title = nullptr;

    // The header's widgets as children of parent; the title's text is set by retranslate().
    static CameraAlignTips make(QWidget* parent);
    void retranslate();
};
