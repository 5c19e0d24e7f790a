// Abstract drawing surface handed to every entity's draw and to the view's drawing passes (screen pixels).
#pragma once

#include <string>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>

#include "rs.h"
#include "rs_color.h"
#include "rs_matrix.h"
#include "rs_vector.h"

// Defines the interface through which drawing code issues markers, lines, images, text, filled
// areas and paths without knowing the surface behind it. Each drawing call is pure virtual, so a
// concrete painter has to implement the whole set before it can be created. Positions arrive as
// RS_Vector or integer pixels. A pen is handed over through setPaint, separately from the shapes,
// while some calls carry a colour of their own.
class LC_Polygon;

class RS_Painter {
public:
    RS_Painter() = default;
    // Virtual, so that deleting a concrete painter through an RS_Painter pointer runs its own
    // destructor.
    virtual ~RS_Painter() = default;
    // Copying is ruled out, so painters are passed by reference or pointer.
    RS_Painter(const RS_Painter&) = delete;
    RS_Painter& operator=(const RS_Painter&) = delete;

    virtual void drawCursor(const RS_Vector& pos, RS2::CursorType type, double angle) = 0;
    virtual void drawGeneralPoint(const RS_Vector& p) = 0;
    virtual void drawControlPoint(const RS_Vector& p) = 0;
    virtual void drawLatestPoint(const RS_Vector& p) = 0;
    virtual void drawAbsoluteZero(const RS_Vector& p) = 0;
    virtual void drawRelativeZero(const RS_Vector& p) = 0;
    virtual void drawLine(const RS_Vector& p1, const RS_Vector& p2) = 0;
    virtual void drawControlLine(const RS_Vector& p1, const RS_Vector& p2) = 0;
    virtual void drawImg(QImage image, const RS_Vector& pos, const RS_Matrix& matrix, const RS_Vector& factor) = 0;
    virtual void drawOverlayBox(const RS_Vector& c1, const RS_Vector& c2) = 0;
    virtual void drawSelectedOverlayBox(const RS_Vector& p1, const RS_Vector& p2, const RS_Vector& p3,
                                        const RS_Vector& p4, const RS_Vector& p5) = 0;
    virtual void drawRuleLine(const RS_Vector& p1, const RS_Vector& p2) = 0;
    virtual void drawRuleTextH(int x, int y, const std::string& text) = 0;
    virtual void drawRuleTextV(int x, int y, const std::string& text) = 0;
    virtual void fillRect(int x, int y, int w, int h, const RS_Color& colour) = 0;
    // Curves come as paths, the outlines the jobs cut (LC_ScreenOutline): there is no curve primitive.
    virtual void drawPath(const QPainterPath& path, RS2::PaintStyle style) = 0;
    virtual void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor colour) = 0;
    virtual void drawPolyline(const LC_Polygon& polygon, const RS_Color& colour) = 0;
    virtual void setPaint(const QPen& pen) = 0;
};
