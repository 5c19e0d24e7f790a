// A font file opened with FreeType, handing out one outline glyph per character code.
#include "rs_font.h"

#include <algorithm>
#include <cmath>

#include FT_OUTLINE_H

namespace {
// Half a pixel in 26.6 fixed point: how much a bold glyph's outline grows.
constexpr FT_Pos BoldStrength = 32;
// Forward slant of italic glyphs in 16.16 fixed point: x' = x + 0.5 y.
constexpr FT_Fixed FixedOne = 0x10000;
constexpr FT_Fixed ItalicShear = 0x8000;
// FreeType takes pixel sizes up to this value.
constexpr double MaxPixelSize = 0xFFFF;
} // namespace

RS_Font::RS_Font(const std::string& name, bool) : fileName(name) {}

RS_Font::~RS_Font()
{
    if (ftFace != nullptr) {
        FT_Done_Face(ftFace);
    }
    // The library goes when the last glyph made from it is released.
}

bool RS_Font::loadFont()
{
    if (loaded) {
        return true;
    }
    if (!ftLibrary) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0 || lib == nullptr) {
            return false;
        }
        // FT_Done_FreeType, not FT_Done_Library alone: it also frees the memory object that FT_Init_FreeType made.
        ftLibrary.reset(lib, [](FT_Library l) { FT_Done_FreeType(l); });
    }
    FT_Face face = nullptr;
    if (FT_New_Face(ftLibrary.get(), fileName.c_str(), 0, &face) != 0 || face == nullptr) {
        return false;
    }
    ftFace = face;
    loaded = true;
    return true;
}

unsigned RS_Font::pixelSizeFor(double size)
{
    if (!(size >= 1.0)) {
        return 0;
    }
    return static_cast<unsigned>(std::min(size, MaxPixelSize));
}

RS_GlyphPtr RS_Font::findLetter(unsigned long code)
{
    if (!loaded || ftFace == nullptr) {
        return nullptr;
    }
    FT_Set_Pixel_Sizes(ftFace, 0, pixelSizeFor(fontSize));
    const FT_UInt index = FT_Get_Char_Index(ftFace, code);
    if (FT_Load_Glyph(ftFace, index, FT_LOAD_NO_BITMAP) != 0) {
        return nullptr;
    }
    FT_Glyph raw = nullptr;
    if (FT_Get_Glyph(ftFace->glyph, &raw) != 0 || raw == nullptr) {
        return nullptr;
    }
    if (bold && raw->format == FT_GLYPH_FORMAT_OUTLINE) {
        auto* outlineGlyph = reinterpret_cast<FT_OutlineGlyph>(raw);
        if (FT_Outline_Embolden(&outlineGlyph->outline, BoldStrength) != 0) {
            // A half-emboldened outline is no use: start again from the face's unchanged glyph.
            FT_Done_Glyph(raw);
            raw = nullptr;
            if (FT_Get_Glyph(ftFace->glyph, &raw) != 0 || raw == nullptr) {
                return nullptr;
            }
        }
    }
    if (italic) {
        FT_Matrix slant;
        slant.xx = FixedOne;
        slant.xy = ItalicShear;
        slant.yx = 0;
        slant.yy = FixedOne;
        FT_Glyph_Transform(raw, &slant, nullptr);
    }
    std::shared_ptr<FT_LibraryRec_> keepLibrary = ftLibrary;
    return RS_GlyphPtr(raw, [keepLibrary](FT_Glyph g) { FT_Done_Glyph(g); });
}
