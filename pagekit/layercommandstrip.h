// The strip of Up, Down and Delete buttons under an engrave-layer list, and the look of the list and the strip,
// which the palettes showing the layer rows share.
#pragma once

#include <QString>

class FluToolButton;
class QWidget;

// The strip, made in its palette's body and named "Control" for the style sheet, with the buttons at its right end.
struct LayerCommandStrip {
    explicit LayerCommandStrip(QWidget* parent);

    QWidget* strip;
    FluToolButton* up;
    FluToolButton* down;
    FluToolButton* remove;
};

namespace LayerListLook {
// The list's background in the theme, which the palette's body takes too.
QString background(bool dark);
// The style rules of the list (named "ListWidget") and the strip.
QString rules(bool dark);
} // namespace LayerListLook
