// A font file opened with FreeType, handing out one outline glyph per character code.
#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

// A glyph copy shared by the characters made from it. Its deleter keeps the FreeType library alive until the
// last holder lets go, so a glyph may outlive the font that produced it.
using RS_GlyphPtr = std::shared_ptr<FT_GlyphRec_>;

class RS_Font {
public:
    // The second argument is accepted for the callers' sake and not used. Nothing is opened yet.
    explicit RS_Font(const std::string& fileName, bool unused = false);
    ~RS_Font();
    RS_Font(const RS_Font&) = delete;
    RS_Font& operator=(const RS_Font&) = delete;

    // Opens face 0 of the file; true at once when already loaded. False when FreeType cannot open it.
    bool loadFont();
    bool isLoaded() const { return loaded; }

    // The glyph of a Unicode code point at the current size, emboldened and slanted as set; null when the font
    // is not loaded or the glyph cannot be loaded. Unmapped codes give the font's missing-glyph shape.
    RS_GlyphPtr findLetter(unsigned long code);

    std::string getFileName() const { return fileName; }
    double getLetterSpacing() const { return letterSpacing; }
    double getWordSpacing() const { return wordSpacing; }
    double getLineSpacingFactor() const { return lineSpacingFactor; }
    double getFontSize() const { return fontSize; }
    void setFontSize(double size) { fontSize = size; }
    bool getBold() const { return bold; }
    void setBold(bool on) { bold = on; }
    bool getItalic() const { return italic; }
    void setItalic(bool on) { italic = on; }

    // The whole pixel size handed to FreeType for a font size: truncated, 0 (FreeType's smallest) below 1.
    static unsigned pixelSizeFor(double size);

private:
    std::string fileName;
    bool loaded = false;
    double letterSpacing = 3.0;
    double wordSpacing = 6.75;
    double lineSpacingFactor = 1.0;
    double fontSize = 16.0;
    bool bold = false;
    bool italic = false;
    std::shared_ptr<FT_LibraryRec_> ftLibrary;
    FT_Face ftFace = nullptr;
};
