// A drawing on engrave layers for the vendor job and preview tests: layers in an order, lines, polylines, circles
// and pictures.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "gcode_job_support.h"
#include "rs_circle.h"
#include "rs_polyline.h"

namespace jobtest {

struct JobDrawing : gcodetest::Drawing {
    using gcodetest::Drawing::layer;

    // A layer at 4800 mm/min, 0 % to 40 %, 10 pixels per mm, with its order value.
    RS_EngraveConfig* layer(int id, const std::string& name, unsigned order, RS2::EngraveMode mode = RS2::EngraveLine)
    {
        RS_EngraveConfig* c = layer(id, name, mode);
        c->order = static_cast<std::uint16_t>(order);
        return c;
    }

    RS_Polyline* polyline(const std::vector<RS_Vector>& points, RS_EngraveConfig* layer, bool closed = false)
    {
        auto* p = new RS_Polyline(&graphic);
        for (const RS_Vector& v : points) {
            p->addVertex(v);
        }
        if (closed) {
            p->setClosed(true, 0.0);
        }
        return add(p, layer);
    }

    RS_Circle* circle(const RS_Vector& centre, double radius, RS_EngraveConfig* layer)
    {
        return add(new RS_Circle(&graphic, RS_CircleData(centre, radius)), layer);
    }

    RS_Image* image(const QImage& picture, const RS_Vector& insertion, double mmPerPixel, RS_EngraveConfig* layer,
                    const std::string& tag = "")
    {
        RS_Image* image = gcodetest::addPicture(graphic, picture, insertion, mmPerPixel, layer, "job", tag);
        image->calculateBorders();
        return image;
    }
};

using gcodetest::filledPicture;

} // namespace jobtest
