// Test double of the painter: every call does nothing; doubles override what they observe.
#pragma once

#include <string>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>

#include "lc_polygon.h"
#include "rs_matrix.h"
#include "rs_painter.h"

// Gives every override an empty body, so a test can hand this painter to code that draws and let
// it run with nothing put on a screen or an image. Nothing passed in is kept, not even the pen. A
// double that wants to observe something overrides just those calls, as RecordingPainter does, and
// must store what it needs itself.
class TestPainter : public RS_Painter {
public:
    void drawCursor(const RS_Vector&, RS2::CursorType, double) override {}
    void drawGeneralPoint(const RS_Vector&) override {}
    void drawControlPoint(const RS_Vector&) override {}
    void drawLatestPoint(const RS_Vector&) override {}
    void drawAbsoluteZero(const RS_Vector&) override {}
    void drawRelativeZero(const RS_Vector&) override {}
    void drawLine(const RS_Vector&, const RS_Vector&) override {}
    void drawControlLine(const RS_Vector&, const RS_Vector&) override {}
    void drawImg(QImage, const RS_Vector&, const RS_Matrix&, const RS_Vector&) override {}
    void drawOverlayBox(const RS_Vector&, const RS_Vector&) override {}
    void drawSelectedOverlayBox(const RS_Vector&, const RS_Vector&, const RS_Vector&, const RS_Vector&,
                                const RS_Vector&) override
    {}
    void drawRuleLine(const RS_Vector&, const RS_Vector&) override {}
    void drawRuleTextH(int, int, const std::string&) override {}
    void drawRuleTextV(int, int, const std::string&) override {}
    void fillRect(int, int, int, int, const RS_Color&) override {}
    // The two overloads share one name, so a subclass that overrides just one of them hides the
    // other from calls made through the subclass type.
    void drawPath(const QPainterPath&, RS2::PaintStyle) override {}
    void drawPath(const QPainterPath&, RS2::PaintStyle, QColor) override {}
    void drawPolyline(const LC_Polygon&, const RS_Color&) override {}
    void setPaint(const QPen&) override {}
};
