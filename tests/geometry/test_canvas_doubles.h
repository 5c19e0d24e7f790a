// Test doubles of the canvas: a fixed-size view, a painter that records calls and one that paints a QImage.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "test_painter.h"
#include "test_view.h"

// Counts the redraws asked of it.
class StubGraphicView : public TestView {
public:
    explicit StubGraphicView(int w = 200, int h = 100) : TestView(w, h) {}
    void redraw(RS2::RedrawMethod method) override
    {
        redrawMask |= method;
        ++redrawRequests;
    }
    void redrawFlag(RS2::RedrawMethod method) override { redrawMask |= method; }

    int redrawMask = 0;
    int redrawRequests = 0;
};

// Every primitive appends one record: its name, the pen colour at that moment and its points.
class RecordingPainter : public TestPainter {
public:
    struct Call {
        std::string name;
        QColor colour;
        std::vector<RS_Vector> points;
    };

    void drawCursor(const RS_Vector& p, RS2::CursorType, double) override { add("cursor", {p}); }
    void drawGeneralPoint(const RS_Vector& p) override { add("generalPoint", {p}); }
    void drawControlPoint(const RS_Vector& p) override { add("controlPoint", {p}); }
    void drawLatestPoint(const RS_Vector& p) override { add("latestPoint", {p}); }
    void drawAbsoluteZero(const RS_Vector& p) override { add("absoluteZero", {p}); }
    void drawRelativeZero(const RS_Vector& p) override { add("relativeZero", {p}); }
    void drawGridPoint(const RS_Vector& p) override { add("gridPoint", {p}); }
    void drawLine(const RS_Vector& a, const RS_Vector& b) override { add("line", {a, b}); }
    void drawControlLine(const RS_Vector& a, const RS_Vector& b) override { add("controlLine", {a, b}); }
    void drawCircle(const RS_Vector& c, double) override { add("circle", {c}); }
    void drawEllipse(const RS_Vector& c, double, double, double, double, double, bool, RS2::PaintStyle) override
    {
        add("ellipse", {c});
    }
    void drawRect(const RS_Vector& a, const RS_Vector& b) override { add("rect", {a, b}); }
    void drawRect(double x, double y, double, double, const RS_Color&) override { add("rect", {RS_Vector(x, y)}); }
    void drawImg(QImage, const RS_Vector& pos, const RS_Matrix&, const RS_Vector&) override { add("img", {pos}); }
    void drawOverlayBox(const RS_Vector& a, const RS_Vector& b) override { add("overlayBox", {a, b}); }
    void drawSelectedOverlayBox(const RS_Vector& a, const RS_Vector& b, const RS_Vector& c, const RS_Vector& d,
                                const RS_Vector& e) override
    {
        add("selectedOverlayBox", {a, b, c, d, e});
    }
    void drawRuleLine(const RS_Vector& a, const RS_Vector& b) override { add("ruleLine", {a, b}); }
    void drawRuleTextH(int x, int y, const std::string&) override { add("ruleTextH", {RS_Vector(x, y)}); }
    void drawRuleTextV(int x, int y, const std::string&) override { add("ruleTextV", {RS_Vector(x, y)}); }
    void fillRect(int x, int y, int, int, const RS_Color&) override { add("fillRect", {RS_Vector(x, y)}); }
    void drawPath(const QPainterPath&) override { add("path", {}); }
    void drawPath(const QPainterPath&, RS2::PaintStyle) override { add("path", {}); }
    void drawPath(const QPainterPath&, RS2::PaintStyle, QColor) override { add("path", {}); }
    void drawPolyline(const LC_Polygon&) override { add("polyline", {}); }
    using TestPainter::drawPolyline;
    void setPaint(const QPen& p) override { linePen = p; }

    std::vector<Call> calls;
    QPen linePen;

    int countOf(const std::string& name) const
    {
        int n = 0;
        for (const Call& c : calls) {
            n += c.name == name ? 1 : 0;
        }
        return n;
    }

private:
    void add(const char* name, std::vector<RS_Vector> points) { calls.push_back({name, linePen.color(), points}); }
};

// Paints lines and points into an image, so that a test can look at what a person would see.
class ImagePainter : public RecordingPainter {
public:
    // Without antialiasing, so that tests can read exact pixel colours.
    explicit ImagePainter(QImage& target) : painter(&target) {}

    void drawLine(const RS_Vector& a, const RS_Vector& b) override
    {
        RecordingPainter::drawLine(a, b);
        painter.setPen(linePen);
        painter.drawLine(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
    }
    void drawControlLine(const RS_Vector& a, const RS_Vector& b) override
    {
        RecordingPainter::drawControlLine(a, b);
        painter.setPen(QPen(QColor(178, 178, 178)));
        painter.drawLine(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
    }
    void drawGeneralPoint(const RS_Vector& p) override
    {
        RecordingPainter::drawGeneralPoint(p);
        painter.setPen(QPen(QColor(0, 147, 136)));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(p.x, p.y), 4.0, 4.0);
    }

private:
    QPainter painter;
};
