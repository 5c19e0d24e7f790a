// The frame of buttons over a chat picture: insert, export and delete, with the frame's look.
#pragma once

#include <QString>

class FluHBoxLayout;
class FluToolButton;
class QFrame;
class QWidget;

namespace ChatPictureButtons {
// Distance of the frame from the picture's top-right corner.
constexpr int kFrameInset = 12;
constexpr int kButtonSide = 32;

struct Frame {
    QFrame* frame = nullptr;
    FluHBoxLayout* layout = nullptr;
    FluToolButton* insert = nullptr;
    FluToolButton* exportButton = nullptr;
    FluToolButton* remove = nullptr;
};

// A hidden frame "ButtonFrame" of the given size, child of parent but in no layout, with the three buttons.
Frame make(QWidget* parent, int width, int height);
// The style every holder of such frames sets on itself.
QString styleSheet();
} // namespace ChatPictureButtons
