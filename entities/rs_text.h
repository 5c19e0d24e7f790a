// A line of text turned into glyph outlines from a font file, placed left to right on one baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rs_entitycontainer.h"

class RS_Character;

struct RS_TextData {
    // The values of the DXF text alignments.
    enum VAlign : std::int32_t { VAlignBaseline = 0, VAlignBottom = 1, VAlignMiddle = 2, VAlignTop = 3 };
    enum HAlign : std::int32_t {
        HAlignLeft = 0,
        HAlignCenter = 1,
        HAlignRight = 2,
        HAlignAligned = 3,
        HAlignMiddle = 4,
        HAlignFit = 5
    };
    enum TextGeneration : std::int32_t { None = 0, Backward = 2, UpsideDown = 4 };

    RS_TextData() = default;
    RS_TextData(const RS_Vector& insertionPoint, const RS_Vector& secondPoint, double height, double widthRel,
                VAlign valign, HAlign halign, TextGeneration textGeneration, const std::string& text,
                const std::string& style, double angle, double fontSize, bool bold, bool italic,
                RS2::UpdateMode updateMode);

    // Pen origin of the first glyph on the baseline.
    RS_Vector insertionPoint;
    RS_Vector secondPoint;
    double height = 0.0;
    double widthRel = 0.0;
    VAlign valign = VAlignBaseline;
    HAlign halign = HAlignLeft;
    TextGeneration textGeneration = None;
    // UTF-8.
    std::string text;
    // Path of the font file.
    std::string style;
    double angle = 0.0;
    // FreeType pixel size of the glyphs; one pixel is one drawing unit.
    double fontSize = 0.0;
    bool bold = false;
    bool italic = false;
    RS2::UpdateMode updateMode = RS2::NoUpdate;
};

// Children: RS_Character glyphs for regular and italic text, closed RS_Polyline outlines for bold text.
class RS_Text : public RS_EntityContainer {
public:
    RS_Text(RS_EntityContainer* parent, const RS_TextData& d);
    ~RS_Text() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityText; }
    bool hasEndpointsWithinWindow(const RS_Vector& c1, const RS_Vector& c2) override;
    // Builds the glyphs when the text has none; otherwise only refreshes them. To rebuild, clear() first.
    void update() override;
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;

    // True when the last glyph build could not open the font file; the text, font and place are kept as they
    // were, so the entity is saved unchanged and builds its glyphs once the font is there.
    bool hasFontError() const { return fontError; }
    // What went wrong in the last glyph build, or empty.
    std::string getFontErrorMessage() const;

    // Strips a leading DXF paragraph alignment code (\A0; \A1; \A2;) into valign; rebuilds at once in update
    // mode 1.
    void setText(const std::string& text);
    std::string getText() const { return data.text; }
    RS_TextData getData() const { return data; }
    RS_Vector getInsertionPoint() const { return data.insertionPoint; }
    RS_Vector getSecondPoint() const { return data.secondPoint; }
    double getHeight() const { return data.height; }
    void setHeight(double h) { data.height = h; }
    double getWidthRel() const { return data.widthRel; }
    void setWidthRel(double w) { data.widthRel = w; }
    RS_TextData::VAlign getVAlign() const { return data.valign; }
    void setVAlign(RS_TextData::VAlign a) { data.valign = a; }
    RS_TextData::HAlign getHAlign() const { return data.halign; }
    void setHAlign(RS_TextData::HAlign a) { data.halign = a; }
    RS_TextData::TextGeneration getTextGeneration() const { return data.textGeneration; }
    std::string getStyle() const { return data.style; }
    void setStyle(const std::string& s) { data.style = s; }
    double getAngle() const { return data.angle; }
    void setAngle(double a) { data.angle = a; }
    double getUsedTextWidth() const { return usedTextWidth; }
    double getUsedTextHeight() const { return usedTextHeight; }
    // 1 plus the number of line feeds.
    int getNumberOfLines() const;
    // The pair of alignments as one number 1..15.
    void setAlignment(int a);
    int getAlignment() const;

    // Code points of UTF-8 text; every ill-formed sequence becomes one U+FFFD.
    static std::vector<char32_t> decodeUtf8(const std::string& text);

    static constexpr char32_t ReplacementCharacter = 0xFFFD;

private:
    // Unites one glyph's contours into clean closed outlines; false when nothing is left.
    bool addBoldGlyph(RS_Character* glyph, const RS_Vector& pen, double& advance);

    RS_TextData data;
    double usedTextWidth = 0.0;
    double usedTextHeight = 0.0;
    bool fontError = false;
};
