// The canvas painter: every drawing primitive, mark, cursor and icon of the view, drawn with QPainter alone.
#pragma once

#include <array>
#include <string>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "rs_painter.h"

class QPaintDevice;

// A painter lives for one repaint of one layer of the view. Coordinates are screen pixels.
class RS_PainterSkia : public QPainter, public RS_Painter {
public:
    // The selection frame's rotate handle, in logical pixels.
    static constexpr double RotateHandleRadius = 8.0;

    // Cursor shapes, in the order of the shape cache.
    enum CursorShape {
        ShapeArrow,
        ShapeSizeAll,
        ShapeSizeVer,
        ShapeSizeHor,
        ShapeSizeBDiag,
        ShapeSizeFDiag,
        ShapeRotate,
        ShapeOpenHand,
        ShapeClosedHand,
        ShapeLocation,
        ShapeBezierPen,
        ShapeCount
    };

    // Starts painting on device.
    explicit RS_PainterSkia(QPaintDevice* device);
    ~RS_PainterSkia() override = default;

    void drawCursor(const RS_Vector& pos, RS2::CursorType type, double angle) override;
    void drawGeneralPoint(const RS_Vector& p) override;
    void drawControlPoint(const RS_Vector& p) override;
    void drawLatestPoint(const RS_Vector& p) override;
    void drawAbsoluteZero(const RS_Vector& p) override;
    void drawRelativeZero(const RS_Vector& p) override;
    void drawLine(const RS_Vector& p1, const RS_Vector& p2) override;
    void drawControlLine(const RS_Vector& p1, const RS_Vector& p2) override;
    void drawImg(QImage image, const RS_Vector& pos, const RS_Matrix& matrix, const RS_Vector& factor) override;
    void drawOverlayBox(const RS_Vector& c1, const RS_Vector& c2) override;
    void drawSelectedOverlayBox(const RS_Vector& c1, const RS_Vector& c2, const RS_Vector& c3, const RS_Vector& c4,
                                const RS_Vector& handle) override;
    void drawRuleLine(const RS_Vector& p1, const RS_Vector& p2) override;
    // Ruler labels in the line pen, the baseline starting at (x, y); the vertical one reads upwards.
    void drawRuleTextH(int x, int y, const std::string& text) override;
    void drawRuleTextV(int x, int y, const std::string& text) override;
    void fillRect(int x, int y, int w, int h, const RS_Color& colour) override;
    void drawPath(const QPainterPath& path, RS2::PaintStyle style) override;
    void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor colour) override;
    // Toolpath previews are not shown on the canvas.
    void drawPolyline(const LC_Polygon& polygon, const RS_Color& colour) override;
    void setPaint(const QPen& pen) override { linePen = pen; }
    // Only switches antialiasing on; a layer that asked for it keeps it.
    void setAntiAlias(bool on);

    // Each cursor with its hot spot at pos; only the rotate cursor turns, by angle (radians).
    void drawCursorArrow(const RS_Vector& pos, double angle);
    void drawCursorSizeAll(const RS_Vector& pos, double angle);
    void drawCursorSizeVer(const RS_Vector& pos, double angle);
    void drawCursorSizeHor(const RS_Vector& pos, double angle);
    void drawCursorSizeBDiag(const RS_Vector& pos, double angle);
    void drawCursorSizeFDiag(const RS_Vector& pos, double angle);
    void drawCursorRotate(const RS_Vector& pos, double angle);
    void drawCursorOpenHand(const RS_Vector& pos, double angle);
    void drawCursorCloseHand(const RS_Vector& pos, double angle);
    void drawCursorLocation(const RS_Vector& pos, double angle);
    void drawCursorBezierPen(const RS_Vector& pos, double angle);

    // The rotate icon, 16 logical pixels with its top-left corner at p.
    void drawIconRotate(const RS_Vector& p);

    // Outlines in design units (y down): cursors in a box of about 22 by 23, the icon in one of 16 by 16.
    static QPainterPath cursorOutline(CursorShape shape);
    static RS_Vector cursorHotSpot(CursorShape shape);
    static QPainterPath iconRotateOutline();

private:
    void drawCursorShape(CursorShape shape, const RS_Vector& pos, double angle);
    // Places a design-unit icon outline with its box's top-left at p.
    QPainterPath placeIcon(const QPainterPath& outline, const RS_Vector& p) const;
    void circleAt(const RS_Vector& centre, double radius);
    // The rectangle between two corners, in the current pen and brush.
    void rectBetween(const RS_Vector& a, const RS_Vector& b);

    QPen linePen;
    float density = 1.0f;
    std::array<QPainterPath, ShapeCount> cursorCache;
};
