// Multi-line text record: insertion point, size, alignment, spacing, text and angle, holding placed line groups.
#pragma once

#include <cstdint>
#include <string>

#include "rs_entitycontainer.h"

struct RS_MTextData {
    enum VAlign : std::int32_t { VAlignTop = 0, VAlignMiddle = 1, VAlignBottom = 2 };
    enum HAlign : std::int32_t { HAlignLeft = 0, HAlignCenter = 1, HAlignRight = 2 };
    enum MTextDrawingDirection : std::int32_t { LeftToRight = 0, TopToBottom = 1, ByStyle = 2 };
    enum MTextLineSpacingStyle : std::int32_t { AtLeast = 0, Exact = 1 };

    RS_MTextData() = default;
    RS_MTextData(const RS_Vector& insertionPoint, double height, double width, VAlign valign, HAlign halign,
                 MTextDrawingDirection drawingDirection, MTextLineSpacingStyle lineSpacingStyle,
                 double lineSpacingFactor, const std::string& text, const std::string& style, double angle,
                 RS2::UpdateMode updateMode = RS2::Update);

    RS_Vector insertionPoint;
    double height = 0.0;
    // The reference width.
    double width = 0.0;
    VAlign valign = VAlignTop;
    HAlign halign = HAlignLeft;
    MTextDrawingDirection drawingDirection = LeftToRight;
    MTextLineSpacingStyle lineSpacingStyle = AtLeast;
    double lineSpacingFactor = 1.0;
    // UTF-8; lines are separated by line feeds.
    std::string text;
    std::string style;
    double angle = 0.0;
    // Update makes setText rebuild.
    RS2::UpdateMode updateMode = RS2::Update;
};

class RS_MText : public RS_EntityContainer {
public:
    RS_MText(RS_EntityContainer* parent, const RS_MTextData& d);

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityMText; }
    bool hasEndpointsWithinWindow(const RS_Vector&, const RS_Vector&) override { return false; }
    // Builds nothing: lines come placed through updateAddLine.
    void update() override {}
    RS_VectorSolutions getRefPoints() const override { return RS_VectorSolutions({data.insertionPoint}); }
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    // Scales the record (insertion point, height, width); the placed lines stay as they are.
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset) override;
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;

    // Stores the text; a leading "\A0;", "\A1;" or "\A2;" is taken off and sets the vertical alignment.
    void setText(const std::string& text);
    // One more than the line feeds in the text.
    int getNumberOfLines() const;
    // Places one line of glyphs built at height 9 as line number lineNumber, and takes it as a child; the
    // line's lowest y before turning and moving is returned.
    double updateAddLine(RS_EntityContainer* line, int lineNumber);

    RS_MTextData getData() const { return data; }
    RS_Vector getInsertionPoint() const { return data.insertionPoint; }
    double getHeight() const { return data.height; }
    void setHeight(double h) { data.height = h; }
    double getWidth() const { return data.width; }
    RS_MTextData::VAlign getVAlign() const { return data.valign; }
    void setVAlign(RS_MTextData::VAlign v) { data.valign = v; }
    RS_MTextData::HAlign getHAlign() const { return data.halign; }
    void setHAlign(RS_MTextData::HAlign h) { data.halign = h; }
    RS_MTextData::MTextDrawingDirection getDrawingDirection() const { return data.drawingDirection; }
    RS_MTextData::MTextLineSpacingStyle getLineSpacingStyle() const { return data.lineSpacingStyle; }
    double getLineSpacingFactor() const { return data.lineSpacingFactor; }
    void setLineSpacingFactor(double f) { data.lineSpacingFactor = f; }
    std::string getText() const { return data.text; }
    std::string getStyle() const { return data.style; }
    void setStyle(const std::string& s) { data.style = s; }
    double getAngle() const { return data.angle; }
    void setAngle(double a) { data.angle = a; }
    double getUsedTextWidth() const { return usedTextWidth; }
    double getUsedTextHeight() const { return usedTextHeight; }
    // 1..9: top, middle, bottom rows of left, centre, right.
    void setAlignment(int n);
    int getAlignment() const;

private:
    RS_MText(const RS_MText& other) = default;
    RS_MText& operator=(const RS_MText&) = delete;

    RS_MTextData data;
    double usedTextWidth = 0.0;
    double usedTextHeight = 0.0;
};
