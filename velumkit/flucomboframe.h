// The frame of the glyph-and-text combo boxes: glyph, text and arrow in a row, one template for both kinds.
#pragma once

#include "fluicontype.h"
#include "flustylesheet.h"
#include "fluthemetype.h"

class FluControlArrow;
class QFrame;
class QHBoxLayout;
class QLabel;
struct FluButtonState;

class FluComboFrame {
public:
    // Builds the row on the frame, which must carry the object name the template selects.
    void setupOn(QFrame* frame);
    void setContentsMargins(int left, int top, int right, int bottom);
    void applyStyleSheet(QFrame* frame, FluThemeType::ThemeMode mode, const FluButtonState& state);
    // The looks of an input frame by state in a theme (0 light, 1 dark); the spin box's frame shares them.
    static const FluLookSet& looks(int theme);

    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    FluControlArrow* arrow = nullptr;
};
