// Line attributes of an entity or CAD layer: colour, dash pattern, weight and paint style.
#pragma once

#include "rs.h"
#include "rs_color.h"
#include "rs_flags.h"

class RS_Pen : public RS_Flags {
public:
    RS_Pen() = default;
    // The colour is assigned, so the pen always holds it opaque.
    RS_Pen(RS_Color const& color, RS2::LineWidth width, RS2::LineType type);
    // RS_Pen(RS2::FlagInvalid) stands for no pen at all.
    explicit RS_Pen(unsigned int flags);
    ~RS_Pen() override = default;

    RS2::LineType getLineType() const { return lineType; }
    void setLineType(RS2::LineType t) { lineType = t; }
    RS2::LineWidth getWidth() const { return width; }
    void setWidth(RS2::LineWidth w) { width = w; }
    double getScreenWidth() const { return screenWidth; }
    void setScreenWidth(double w) { screenWidth = w; }
    RS_Color getColor() const { return color; }
    void setColor(RS_Color const& c) { color = c; }
    RS2::PaintStyle getPaintStyle() const { return paintStyle; }
    void setPaintStyle(RS2::PaintStyle s) { paintStyle = s; }
    bool isAntiAlias() const { return antiAlias; }
    void setAntiAlias(bool on) { antiAlias = on; }

    bool isValid() const;

    // Line type, width, colour (RGB and colour flags) and paint style; screen width,
    // anti-aliasing and the pen's own flags do not count.
    bool operator==(RS_Pen const& other) const;
    bool operator!=(RS_Pen const& other) const { return !(*this == other); }

private:
    RS2::LineType lineType = RS2::SolidLine;
    RS2::LineWidth width = RS2::Width00;
    double screenWidth = 0.0;
    RS_Color color{RS_Color::Black};
    bool antiAlias = false;
    RS2::PaintStyle paintStyle = RS2::Outline;
};
