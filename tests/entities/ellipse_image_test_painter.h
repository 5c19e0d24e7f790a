// A painter and a view for the ellipse and image tests: records the calls and paints them into a QImage.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include "lc_polygon.h"
#include "test_painter.h"
#include "test_view.h"

// Paints lines, paths and pictures with a plain QPainter, and counts the calls.
class EllipseImageTestPainter : public TestPainter {
public:
    explicit EllipseImageTestPainter(QImage& target) : qp(&target)
    {
        qp.setRenderHint(QPainter::Antialiasing, true);
        qp.setPen(QPen(Qt::black, 1.5));
    }

    std::vector<std::pair<RS_Vector, RS_Vector>> lines;
    int images = 0;
    int polylines = 0;

    void drawLine(const RS_Vector& p1, const RS_Vector& p2) override
    {
        lines.emplace_back(p1, p2);
        qp.drawLine(QPointF(p1.x, p1.y), QPointF(p2.x, p2.y));
    }
    void drawImg(QImage image, const RS_Vector& pos, const RS_Matrix& matrix, const RS_Vector& factor) override
    {
        ++images;
        qp.save();
        qp.setTransform(QTransform(matrix.m11() * factor.x, matrix.m21() * factor.y, matrix.m12() * factor.x,
                                   matrix.m22() * factor.y, pos.x, pos.y));
        qp.drawImage(QPointF(0.0, -image.height()), image);
        qp.restore();
    }
    void drawPolyline(const LC_Polygon&, const RS_Color&) override { ++polylines; }

    void drawControlLine(const RS_Vector& p1, const RS_Vector& p2) override { drawLine(p1, p2); }
    void drawPath(const QPainterPath& path, RS2::PaintStyle) override { qp.drawPath(path); }
    void drawPath(const QPainterPath& path, RS2::PaintStyle, QColor) override { qp.drawPath(path); }
    void setPaint(const QPen& p) override { qp.setPen(p); }

    QPainter qp;
};

using EllipseImageTestView = TestView;
