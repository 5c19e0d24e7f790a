// Test doubles of the canvas: a fixed-size view and a recording painter that also paints a QImage.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "test_painter.h"
#include "test_recording_painter.h"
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
