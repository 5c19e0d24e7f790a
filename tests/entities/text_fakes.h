// Test doubles for the text, glyph, clip-art and overlay suites: a view of fixed size and a recording painter.
#pragma once

#include <string>
#include <vector>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "rs_graphicview.h"
#include "rs_painter.h"

namespace textfakes {

class FixedView : public RS_GraphicView {
public:
    FixedView(int w = 400, int h = 300) : width(w), height(h) {}
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    void redraw(RS2::RedrawMethod) override {}
    void redrawFlag(RS2::RedrawMethod) override {}

private:
    int width;
    int height;
};

// Records the calls the entities under test make; paths are also painted onto an image when one is given.
class RecordingPainter : public RS_Painter {
public:
    struct PathCall {
        QPainterPath path;
        RS2::PaintStyle style;
    };

    explicit RecordingPainter(QImage* target = nullptr) : image(target) {}

    std::vector<PathCall> paths;
    std::vector<std::vector<RS_Vector>> overlayBoxes;
    std::vector<std::vector<RS_Vector>> selectedBoxes;

    void drawCursor(const RS_Vector&, RS2::CursorType, double) override {}
    void drawGeneralPoint(const RS_Vector&) override {}
    void drawControlPoint(const RS_Vector&) override {}
    void drawLatestPoint(const RS_Vector&) override {}
    void drawAbsoluteZero(const RS_Vector&) override {}
    void drawRelativeZero(const RS_Vector&) override {}
    void drawGridPoint(const RS_Vector&) override {}
    void drawLine(const RS_Vector&, const RS_Vector&) override {}
    void drawControlLine(const RS_Vector&, const RS_Vector&) override {}
    void drawCircle(const RS_Vector&, double) override {}
    void drawEllipse(const RS_Vector&, double, double, double, double, double, bool, RS2::PaintStyle) override {}
    void drawRect(const RS_Vector&, const RS_Vector&) override {}
    void drawRect(double, double, double, double, const RS_Color&) override {}
    void drawImg(QImage, const RS_Vector&, const RS_Matrix&, const RS_Vector&) override {}
    void drawOverlayBox(const RS_Vector& c1, const RS_Vector& c2) override
    {
        overlayBoxes.push_back({c1, c2});
        if (image != nullptr) {
            QPainter p(image);
            p.setPen(QPen(Qt::blue, 1));
            p.setBrush(QColor(0, 0, 255, 40));
            p.drawRect(QRectF(QPointF(c1.x, c1.y), QPointF(c2.x, c2.y)));
        }
    }
    void drawSelectedOverlayBox(const RS_Vector& p1, const RS_Vector& p2, const RS_Vector& p3, const RS_Vector& p4,
                                const RS_Vector& p5) override
    {
        selectedBoxes.push_back({p1, p2, p3, p4, p5});
        if (image != nullptr) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 147, 136), 1));
            const QPointF q[4] = {{p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}, {p4.x, p4.y}};
            p.drawPolygon(q, 4);
            for (const auto& c : q) {
                p.drawEllipse(c, 3, 3);
            }
            p.drawEllipse(QPointF(p5.x, p5.y), 8, 8);
        }
    }
    void drawRuleLine(const RS_Vector&, const RS_Vector&) override {}
    void drawRuleTextH(int, int, const std::string&) override {}
    void drawRuleTextV(int, int, const std::string&) override {}
    void fillRect(int, int, int, int, const RS_Color&) override {}
    void drawPath(const QPainterPath& path) override { drawPath(path, RS2::Outline); }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style) override
    {
        paths.push_back({path, style});
        if (image != nullptr) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(style == RS2::Outline ? QBrush(Qt::NoBrush) : QBrush(Qt::black));
            p.drawPath(path);
        }
    }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor) override { drawPath(path, style); }
    void drawPolyline(const LC_Polygon&) override {}
    void drawPolyline(const LC_Polygon&, const RS_Color&) override {}
    RS_Pen getPen() const override { return pen; }
    void setPen(const RS_Pen& p) override { pen = p; }
    void setPen(const RS_Color&) override {}
    void setPen(int, int, int) override {}
    void setPaint(const QPen&) override {}
    void setAntiAlias(bool) override {}
    void save() override {}
    void restore() override {}

private:
    QImage* image;
    RS_Pen pen;
};

// A white image to paint on, and where the suites write what they painted.
inline QImage blankImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::white);
    return img;
}

inline std::string outputPath(const std::string& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return std::string(TK_TEST_OUTPUT_DIR) + "/" + name;
}

} // namespace textfakes
