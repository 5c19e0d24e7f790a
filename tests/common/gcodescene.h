// The 3D view's test scenes. A G-code program parsed the way the job pages load one for the 3D view: the parser starts at (NaN, NaN, 0) with
// rapid moves at 2000 mm/min, and the view parser cuts arcs at its default chord.
#pragma once

#include <QByteArray>
#include <QVector3D>
#include <limits>
#include <memory>

#include "gcode_file_load.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "glgcodewidget.h"
#include "shaderdrawable.h"

struct ParsedProgram {
    GCodeParser parser;
    GCodeViewParse view;

    explicit ParsedProgram(const QByteArray& text)
    {
        const float open = std::numeric_limits<float>::quiet_NaN();
        parser.setTraverseSpeed(2000);
        parser.reset(QVector3D(open, open, 0.0f));
        loadGCodeRows(text, parser);
        view.getLinesFromParser(&parser, 0, true);
    }
};

// A small real job: a rapid move in, a plunge, a square cut with an arc corner at two powers, and a lift.
inline QByteArray sampleJob()
{
    return QByteArrayLiteral("G21 G90\n"
                             "G0 X10 Y10 Z5\n"
                             "G1 Z-1 F300\n"
                             "M3 S300\n"
                             "G1 X60 Y10 F800\n"
                             "G1 X60 Y40\n"
                             "S900\n"
                             "G3 X50 Y50 I-10 J0\n"
                             "G1 X10 Y50\n"
                             "G1 X10 Y10\n"
                             "G0 Z5\n"
                             "G0 X0 Y0\n"
                             "M5\n");
}

// A G-code view that counts the frames it paints.
class CountingView : public GLGCodeWidget {
public:
    int painted = 0;

protected:
    void paintGL() override
    {
        GLGCodeWidget::paintGL();
        ++painted;
    }
};

// A drawable of a given extent and nothing to draw.
class ExtentDrawable : public ShaderDrawable {
public:
    ExtentDrawable(QVector3D low, QVector3D high) : low(low), high(high) {}
    QVector3D getMinimumExtremes() const override { return low; }
    QVector3D getMaximumExtremes() const override { return high; }

protected:
    bool updateData() override { return true; }

private:
    QVector3D low;
    QVector3D high;
};
