// Abstract drawing surface handed to every entity's draw and to the view's drawing passes (screen pixels).
#pragma once

#include <string>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include "rs.h"
#include "rs_color.h"
#include "rs_matrix.h"
#include "rs_pen.h"
#include "rs_vector.h"

class LC_Polygon;

class RS_Painter {
public:
    RS_Painter() = default;
    virtual ~RS_Painter() = default;
    RS_Painter(const RS_Painter&) = delete;
    RS_Painter& operator=(const RS_Painter&) = delete;

    virtual void drawCursor(const RS_Vector& pos, RS2::CursorType type, double angle) = 0;
    virtual void drawGeneralPoint(const RS_Vector& p) = 0;
    virtual void drawControlPoint(const RS_Vector& p) = 0;
    virtual void drawLatestPoint(const RS_Vector& p) = 0;
    virtual void drawAbsoluteZero(const RS_Vector& p) = 0;
    virtual void drawRelativeZero(const RS_Vector& p) = 0;
    virtual void drawGridPoint(const RS_Vector& p) = 0;
    virtual void drawLine(const RS_Vector& p1, const RS_Vector& p2) = 0;
    virtual void drawControlLine(const RS_Vector& p1, const RS_Vector& p2) = 0;
    virtual void drawCircle(const RS_Vector& centre, double radius) = 0;
    virtual void drawRect(const RS_Vector& a, const RS_Vector& b) = 0;
    virtual void drawRect(double x, double y, double w, double h, const RS_Color& colour) = 0;
    virtual void drawImg(QImage image, const RS_Vector& pos, const RS_Matrix& matrix, const RS_Vector& factor) = 0;
    virtual void drawOverlayBox(const RS_Vector& c1, const RS_Vector& c2) = 0;
    virtual void drawSelectedOverlayBox(const RS_Vector& p1, const RS_Vector& p2, const RS_Vector& p3,
                                        const RS_Vector& p4, const RS_Vector& p5) = 0;
    virtual void drawRuleLine(const RS_Vector& p1, const RS_Vector& p2) = 0;
    virtual void drawRuleTextH(int x, int y, const std::string& text) = 0;
    virtual void drawRuleTextV(int x, int y, const std::string& text) = 0;
    virtual void fillRect(int x, int y, int w, int h, const RS_Color& colour) = 0;
    virtual void drawPath(const QPainterPath& path) = 0;
    virtual void drawPath(const QPainterPath& path, RS2::PaintStyle style) = 0;
    virtual void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor colour) = 0;
    virtual void drawPolyline(const LC_Polygon& polygon) = 0;
    virtual void drawPolyline(const LC_Polygon& polygon, const RS_Color& colour) = 0;
    virtual RS_Pen getPen() const = 0;
    virtual void setPen(const RS_Pen& pen) = 0;
    virtual void setPen(const RS_Color& colour) = 0;
    virtual void setPen(int r, int g, int b) = 0;
    virtual void setPaint(const QPen& pen) = 0;
    virtual void setAntiAlias(bool on) = 0;
    virtual void save() = 0;
    virtual void restore() = 0;

    void setDrawingMode(RS2::DrawingMode mode) { drawingMode = mode; }
    RS2::DrawingMode getDrawingMode() const { return drawingMode; }
    void setDrawSelectedOnly(bool on) { drawSelectedOnly = on; }
    bool shouldDrawSelected() const { return drawSelectedOnly; }
    int toScreenX(double x) const;
    int toScreenY(double y) const;

    // Screen polygon of a circular arc (angles in radians, counter-clockwise with y up); chords of about
    // two pixels where the arc can be seen, longer ones away from the visible area (never crossing it).
    // Leaves the polygon untouched for a radius below 1e-6.
    void createArc(LC_Polygon& out, const RS_Vector& centre, double radius, double angle1, double angle2,
                   bool reversed) const;
    // Screen polygon of an elliptic arc; the whole ellipse when the span is at most 1e-8.
    void createEllipse(LC_Polygon& out, const RS_Vector& centre, double radius1, double radius2, double angle,
                       double angle1, double angle2, bool reversed) const;

protected:
    // The screen area that is painted; an empty one means unknown. Arcs spend points only near it.
    void setVisibleArea(const QRectF& area) { visibleArea = area; }

    RS2::DrawingMode drawingMode = RS2::ModeFull;
    bool drawSelectedOnly = false;
    // Added to every point made by toScreenX/Y, createArc and createEllipse.
    RS_Vector screenOffset = RS_Vector(0.0, 0.0, 0.0);
    QRectF visibleArea;
};
