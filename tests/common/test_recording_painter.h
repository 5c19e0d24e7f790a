// Test double of the painter that records every primitive with the line pen's colour at that moment.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>

#include "test_painter.h"

// Every primitive appends one record: its name, the pen colour at that moment and its points.
class RecordingPainter : public TestPainter {
public:
    // The meaning of points depends on name: positions for most primitives, a corner and a size
    // for fillRect, nothing for a path.
    struct Call {
        std::string name;
        // The pen's colour when the call came, except for fillRect, which stores its own fill
        // colour.
        QColor colour;
        std::vector<RS_Vector> points;
        // Filled for ruleTextH and ruleTextV; empty for the other records.
        std::string text;
    };

    // The cursor type and the number are dropped, so two cursors at one point differ in no field
    // but possibly the colour.
    void drawCursor(const RS_Vector& p, RS2::CursorType, double) override { add("cursor", {p}); }
    void drawGeneralPoint(const RS_Vector& p) override { add("generalPoint", {p}); }
    void drawControlPoint(const RS_Vector& p) override { add("controlPoint", {p}); }
    void drawLatestPoint(const RS_Vector& p) override { add("latestPoint", {p}); }
    void drawAbsoluteZero(const RS_Vector& p) override { add("absoluteZero", {p}); }
    void drawRelativeZero(const RS_Vector& p) override { add("relativeZero", {p}); }
    void drawLine(const RS_Vector& a, const RS_Vector& b) override { add("line", {a, b}); }
    void drawControlLine(const RS_Vector& a, const RS_Vector& b) override { add("controlLine", {a, b}); }
    // Keeps the position first and the second vector after it; the image and the matrix are not
    // recorded.
    void drawImg(QImage, const RS_Vector& pos, const RS_Matrix&, const RS_Vector& f) override { add("img", {pos, f}); }
    void drawOverlayBox(const RS_Vector& a, const RS_Vector& b) override { add("overlayBox", {a, b}); }
    void drawSelectedOverlayBox(const RS_Vector& a, const RS_Vector& b, const RS_Vector& c, const RS_Vector& d,
                                const RS_Vector& e) override
    {
        add("selectedOverlayBox", {a, b, c, d, e});
    }
    void drawRuleLine(const RS_Vector& a, const RS_Vector& b) override { add("ruleLine", {a, b}); }
    // The integer position becomes a point, so rule texts can be compared like the other records.
    void drawRuleTextH(int x, int y, const std::string& t) override { add("ruleTextH", {RS_Vector(x, y)}, t); }
    void drawRuleTextV(int x, int y, const std::string& t) override { add("ruleTextV", {RS_Vector(x, y)}, t); }
    // Records the fill colour, with the corner and the size.
    void fillRect(int x, int y, int w, int h, const RS_Color& c) override
    {
        // Skips add(), which would store the pen's colour instead of the fill's. A call with 10,
        // 20, 30, 40 gives the points (10,20) and (30,40): the second is width and height, not the
        // opposite corner.
        calls.push_back({"fillRect", c.toColor(), {RS_Vector(x, y), RS_Vector(w, h)}, {}});
    }
    // Records that a path was drawn but not its shape. Both overloads use the same name, and the
    // colour handed to the second is dropped in favour of the pen's.
    void drawPath(const QPainterPath&, RS2::PaintStyle) override { add("path", {}); }
    void drawPath(const QPainterPath&, RS2::PaintStyle, QColor) override { add("path", {}); }
    // Adds no record: a pen change shows only in the colour of the primitives that follow it.
    void setPaint(const QPen& p) override { linePen = p; }

    std::vector<Call> calls;
    QPen linePen;

    // Names match exactly, so a misspelt name counts 0 and looks the same as a primitive that was
    // not drawn.
    int countOf(const std::string& name) const
    {
        int n = 0;
        for (const Call& c : calls) {
            n += c.name == name ? 1 : 0;
        }
        return n;
    }

    // The calls of one name, in order.
    std::vector<Call> callsOf(const std::string& name) const
    {
        // Copies the records, so the result stays valid when calls grows or is cleared.
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.name == name) {
                out.push_back(c);
            }
        }
        return out;
    }

private:
    void add(const char* name, std::vector<RS_Vector> points, std::string text = {})
    {
        // Copies the colour out of the pen now, so a later setPaint leaves earlier records as they
        // were.
        calls.push_back({name, linePen.color(), std::move(points), std::move(text)});
    }
};
