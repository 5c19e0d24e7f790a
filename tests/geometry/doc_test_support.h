// Test doubles for the document tests: box entity, logging and image painters, view, recording main window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "lc_polygon.h"
#include "test_app_services.h"
#include "rs_atomicentity.h"
#include "rs_filterinterface.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "test_painter.h"
#include "test_view.h"

namespace docfixture {

// Axis-aligned box from corner a to corner b, tagged with a name that the painters log.
class Box : public RS_AtomicEntity {
public:
    Box(RS_EntityContainer* parent, std::string tag, RS_Vector a, RS_Vector b)
        : RS_AtomicEntity(parent), tag(std::move(tag)), a(a), b(b)
    {
        ++alive();
        calculateBorders();
    }
    Box(const Box& o) : RS_AtomicEntity(o), tag(o.tag), a(o.a), b(o.b) { ++alive(); }
    ~Box() override { --alive(); }

    // Boxes in existence, to see that deletions happen once.
    static int& alive()
    {
        static int n = 0;
        return n;
    }

    RS_Entity* clone() const override { return new Box(*this); }
    RS_Vector getNearestEndpoint(const RS_Vector&, double* = nullptr) const override { return a; }
    RS_Vector getNearestPointOnEntity(const RS_Vector&, bool = true, double* = nullptr,
                                      RS_Entity** = nullptr) const override
    {
        return a;
    }
    RS_Vector getNearestMiddle(const RS_Vector&, double* = nullptr, int = 1) const override { return a; }
    RS_Vector getNearestDist(double, const RS_Vector&, double* = nullptr) const override { return a; }
    using RS_AtomicEntity::getNearestDist;
    void move(const RS_Vector& o) override
    {
        a += o;
        b += o;
        calculateBorders();
    }
    void rotate(const RS_Vector&, const double&) override {}
    void rotate(const RS_Vector&, const RS_Vector&) override {}
    void scale(const RS_Vector&, const RS_Vector&) override {}
    using RS_AtomicEntity::scale;
    void mirror(const RS_Vector&, const RS_Vector&) override {}
    void transform(const RS_Matrix&) override {}
    void calculateBorders() override
    {
        borderMin = RS_Vector(std::min(a.x, b.x), std::min(a.y, b.y));
        borderMax = RS_Vector(std::max(a.x, b.x), std::max(a.y, b.y));
    }
    void draw(RS_Painter* painter, RS_GraphicView* view, double&) override;
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double&) override
    {
        const RS_Vector p = view->toGui(a);
        const RS_Vector q = view->toGui(b);
        path.addRect(QRectF(QPointF(p.x, p.y), QPointF(q.x, q.y)).normalized());
    }

    std::string tag;
    RS_Vector a;
    RS_Vector b;
};

// Painter that does nothing; the doubles below override what they observe.
class NullPainter : public TestPainter {
public:
    void setPaint(const QPen& pen) override { currentPen = pen; }

    // What the boxes call to show themselves.
    virtual void drawBox(const std::string& /*tag*/, const RS_Vector& /*p*/, const RS_Vector& /*q*/) {}

    QPen currentPen;
};

inline void Box::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    if (auto* p = dynamic_cast<NullPainter*>(painter)) {
        p->drawBox(tag, view->toGui(a), view->toGui(b));
    }
}

// Logs the boxes drawn ("box:<tag>") and the filled paths ("fill:#rrggbb") in order.
class LoggingPainter : public NullPainter {
public:
    void drawBox(const std::string& tag, const RS_Vector&, const RS_Vector&) override { log.push_back("box:" + tag); }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor colour) override
    {
        log.push_back("fill:" + colour.name().toStdString());
        lastFillStyle = style;
        lastFillRule = path.fillRule();
        lastFillPath = path;
    }
    std::vector<std::string> log;
    RS2::PaintStyle lastFillStyle = RS2::Outline;
    Qt::FillRule lastFillRule = Qt::WindingFill;
    QPainterPath lastFillPath;
};

// Paints on an image, so that a test can look at the result.
class ImagePainter : public NullPainter {
public:
    explicit ImagePainter(QImage* image) : painter(image) { painter.setRenderHint(QPainter::Antialiasing); }
    void drawBox(const std::string&, const RS_Vector& p, const RS_Vector& q) override
    {
        QPen pen = currentPen;
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(p.x, p.y), QPointF(q.x, q.y)).normalized());
    }
    void drawPath(const QPainterPath& path, RS2::PaintStyle, QColor colour) override
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(path);
    }
    QPainter painter;
};

using View = TestView;

// Records the requests the drawing core makes of the application as "undo:1", "redo:0", "layers", for the
// lifetime of the object.
class FacadeRecorder : public TestApplicationServices {
public:
    void setAppWinUndoEnable(bool enable) override { log.push_back(std::string("undo:") + (enable ? "1" : "0")); }
    void setAppWinRedoEnable(bool enable) override { log.push_back(std::string("redo:") + (enable ? "1" : "0")); }
    void requestAppWinLayerInfos() override { log.push_back("layers"); }
    std::vector<std::string>& calls() { return log; }

private:
    std::vector<std::string> log;
};

} // namespace docfixture
