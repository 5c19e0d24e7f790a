// Test doubles for the curve suites: a fixed-size view and a painter that records calls and can paint on a QImage.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <gtest/gtest.h>

#include "lc_polygon.h"
#include "test_painter.h"
#include "test_view.h"

// Two points agree within a tolerance, with both printed on failure; a missing point agrees with nothing.
inline void expectNear(const RS_Vector& a, const RS_Vector& b, double tol = 1e-9)
{
    ASSERT_TRUE(a.valid) << "no point where (" << b.x << ", " << b.y << ") was expected";
    EXPECT_NEAR(a.x, b.x, tol) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
    EXPECT_NEAR(a.y, b.y, tol) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Point of a cubic Bezier curve at parameter t.
inline RS_Vector cubicAt(const std::vector<RS_Vector>& p, double t)
{
    const double u = 1.0 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

using CurvesTestView = TestView;

// Records what entities ask of the painter; with a QPainter attached, drawPath and drawLine also paint.
class CurvesTestPainter : public TestPainter {
public:
    explicit CurvesTestPainter(QPainter* target = nullptr) : qp(target) {}

    struct PathCall {
        QPainterPath path;
        int style;
    };
    std::vector<PathCall> paths;
    std::vector<std::pair<RS_Vector, RS_Vector>> lines;
    std::vector<LC_Polygon> polylines;
    std::vector<RS_Color> polylineColours;
    int penChanges = 0;

    void drawLine(const RS_Vector& p1, const RS_Vector& p2) override
    {
        lines.emplace_back(p1, p2);
        if (qp != nullptr) {
            qp->drawLine(QPointF(p1.x, p1.y), QPointF(p2.x, p2.y));
        }
    }
    void drawControlLine(const RS_Vector& p1, const RS_Vector& p2) override { lines.emplace_back(p1, p2); }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style) override
    {
        paths.push_back({path, static_cast<int>(style)});
        if (qp != nullptr && style == RS2::Outline) {
            qp->setBrush(Qt::NoBrush);
            qp->drawPath(path);
        }
    }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor) override { drawPath(path, style); }
    void drawPolyline(const LC_Polygon& polygon, const RS_Color& colour) override
    {
        polylines.push_back(polygon);
        polylineColours.push_back(colour);
    }
    void setPaint(const QPen& p) override
    {
        ++penChanges;
        if (qp != nullptr) {
            QPen wide = p;
            wide.setWidthF(strokeWidth);
            wide.setJoinStyle(Qt::RoundJoin);
            wide.setCapStyle(Qt::RoundCap);
            qp->setPen(wide);
        }
    }

    double strokeWidth = 2.0;

private:
    QPainter* qp;
};
