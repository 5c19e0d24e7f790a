// Places one line of text in a chosen font in the middle of the page.
#pragma once

#include <string>

#include "lc_actiondrawbase.h"

class RS_ActionDrawText : public LC_ActionDrawBase {
public:
    // Style codes of the request.
    enum Style { Regular = 0, Bold = 1, Italic = 2 };

    RS_ActionDrawText(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Empties the two texts; style and size stay.
    void reset();
    // The font file the glyphs come from.
    void requestFontFamily(const std::string& family) { fontFamily = family; }
    void requestTextContent(const std::string& text) { content = text; }
    // 1 bold, 2 italic, anything else regular.
    void requestTextStyle(int style) { styleCode = style; }
    void requestTextSize(double size) { textSize = size; }
    // Adds the text on the active layers in one undo step and finishes; text that yields no glyph (nothing
    // but spaces, or a font that does not load) adds nothing.
    void trigger() override;

private:
    std::string fontFamily;
    std::string content;
    int styleCode = Regular;
    double textSize = 16.0;
};
