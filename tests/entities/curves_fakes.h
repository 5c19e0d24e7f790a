// Test doubles for the curve suites: a fixed-size view and a painter that records calls and can paint on a QImage.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "lc_polygon.h"
#include "rs_graphicview.h"
#include "rs_painter.h"

class CurvesTestView : public RS_GraphicView {
public:
    CurvesTestView(int w, int h) : width(w), height(h) {}
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    void redraw(RS2::RedrawMethod) override {}
    void redrawFlag(RS2::RedrawMethod) override {}

private:
    int width;
    int height;
};

// Records what entities ask of the painter; with a QPainter attached, drawPath and drawLine also paint.
class CurvesTestPainter : public RS_Painter {
public:
    explicit CurvesTestPainter(QPainter* target = nullptr) : qp(target) {}

    struct PathCall {
        QPainterPath path;
        int style;
    };
    std::vector<PathCall> paths;
    std::vector<std::pair<RS_Vector, RS_Vector>> lines;
    std::vector<std::pair<RS_Vector, double>> circles;
    std::vector<LC_Polygon> polylines;
    std::vector<RS_Color> polylineColours;
    int penChanges = 0;

    void drawCursor(const RS_Vector&, RS2::CursorType, double) override {}
    void drawGeneralPoint(const RS_Vector&) override {}
    void drawControlPoint(const RS_Vector&) override {}
    void drawLatestPoint(const RS_Vector&) override {}
    void drawAbsoluteZero(const RS_Vector&) override {}
    void drawRelativeZero(const RS_Vector&) override {}
    void drawGridPoint(const RS_Vector&) override {}
    void drawLine(const RS_Vector& p1, const RS_Vector& p2) override
    {
        lines.emplace_back(p1, p2);
        if (qp != nullptr) {
            qp->drawLine(QPointF(p1.x, p1.y), QPointF(p2.x, p2.y));
        }
    }
    void drawControlLine(const RS_Vector& p1, const RS_Vector& p2) override { lines.emplace_back(p1, p2); }
    void drawCircle(const RS_Vector& c, double r) override { circles.emplace_back(c, r); }
    void drawEllipse(const RS_Vector&, double, double, double, double, double, bool, RS2::PaintStyle) override {}
    void drawRect(const RS_Vector&, const RS_Vector&) override {}
    void drawRect(double, double, double, double, const RS_Color&) override {}
    void drawImg(QImage, const RS_Vector&, const RS_Matrix&, const RS_Vector&) override {}
    void drawOverlayBox(const RS_Vector&, const RS_Vector&) override {}
    void drawSelectedOverlayBox(const RS_Vector&, const RS_Vector&, const RS_Vector&, const RS_Vector&,
                                const RS_Vector&) override
    {
    }
    void drawRuleLine(const RS_Vector&, const RS_Vector&) override {}
    void drawRuleTextH(int, int, const std::string&) override {}
    void drawRuleTextV(int, int, const std::string&) override {}
    void fillRect(int, int, int, int, const RS_Color&) override {}
    void drawPath(const QPainterPath& path) override { drawPath(path, RS2::Outline); }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style) override
    {
        paths.push_back({path, static_cast<int>(style)});
        if (qp != nullptr && style == RS2::Outline) {
            qp->setBrush(Qt::NoBrush);
            qp->drawPath(path);
        }
    }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor) override { drawPath(path, style); }
    void drawPolyline(const LC_Polygon&) override {}
    void drawPolyline(const LC_Polygon& polygon, const RS_Color& colour) override
    {
        polylines.push_back(polygon);
        polylineColours.push_back(colour);
    }
    RS_Pen getPen() const override { return pen; }
    void setPen(const RS_Pen& p) override { pen = p; }
    void setPen(const RS_Color&) override {}
    void setPen(int, int, int) override {}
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
    void setAntiAlias(bool) override {}
    void save() override {}
    void restore() override {}

    double strokeWidth = 2.0;

private:
    QPainter* qp;
    RS_Pen pen;
};
