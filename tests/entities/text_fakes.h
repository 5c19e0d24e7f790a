// Test doubles for the text, glyph, clip-art and overlay suites: a view of fixed size and a recording painter.
#pragma once

#include <string>
#include <vector>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "rs_font.h"
#include "test_painter.h"
#include "test_view.h"

namespace textfakes {

// A font Debian ships; tests that need it skip when it is absent.
inline const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline bool haveDejaVu()
{
    RS_Font probe(DejaVuSans);
    return probe.loadFont();
}

using FixedView = TestView;

// Records the calls the entities under test make; paths are also painted onto an image when one is given.
class RecordingPainter : public TestPainter {
public:
    struct PathCall {
        QPainterPath path;
        RS2::PaintStyle style;
    };

    explicit RecordingPainter(QImage* target = nullptr) : image(target) {}

    std::vector<PathCall> paths;
    std::vector<std::vector<RS_Vector>> overlayBoxes;
    std::vector<std::vector<RS_Vector>> selectedBoxes;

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

private:
    QImage* image;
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
