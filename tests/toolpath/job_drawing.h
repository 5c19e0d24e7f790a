// A drawing on engrave layers for the vendor job and preview tests: lines, polylines, circles and pictures.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace jobtest {

struct JobDrawing {
    RS_Graphic graphic{nullptr};

    // A layer at 4800 mm/min, 0 % to 40 %, in the layer list after those before it.
    RS_EngraveConfig* layer(int id, const std::string& name, unsigned order, RS2::EngraveMode mode = RS2::EngraveLine)
    {
        auto* c = new RS_EngraveConfig(id);
        c->name = name;
        c->order = static_cast<std::uint16_t>(order);
        c->mode = mode;
        c->speed = 4800;
        c->minPower = 0;
        c->maxPower = 40;
        c->resolution = 10.0;
        graphic.getEngraveLayerList()->add(c);
        return c;
    }

    template <class E> E* add(E* e, RS_EngraveConfig* layer)
    {
        e->setEngraveConfig(layer);
        e->calculateBorders();
        graphic.addEntity(e);
        return e;
    }

    RS_Line* line(const RS_Vector& a, const RS_Vector& b, RS_EngraveConfig* layer)
    {
        return add(new RS_Line(&graphic, a, b), layer);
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

    // The picture, saved under the running test's name, with its bottom-left at insertion, mmPerPixel a pixel.
    RS_Image* image(const QImage& picture, const RS_Vector& insertion, double mmPerPixel, RS_EngraveConfig* layer,
                    const std::string& tag = "")
    {
        QDir().mkpath(TK_TEST_OUTPUT_DIR);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString path =
            QString("%1/job_%2_%3%4.png")
                .arg(TK_TEST_OUTPUT_DIR, info->test_suite_name(), info->name(), QString::fromStdString(tag));
        EXPECT_TRUE(picture.save(path));
        auto* image = new RS_Image(&graphic,
                                   RS_ImageData(0, insertion, RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1),
                                                path.toStdString(), 50, 50, 0));
        image->update();
        EXPECT_NE(image->getOriginalImage(), nullptr);
        image->scale(insertion, RS_Vector(mmPerPixel, mmPerPixel));
        return add(image, layer);
    }
};

inline QImage filledPicture(int w, int h, QColor colour)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

} // namespace jobtest
