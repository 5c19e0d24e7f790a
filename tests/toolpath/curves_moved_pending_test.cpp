// Jobs and exports of an SVG picture whose curves were moved and turned before their line pieces were made: the
// same bytes as when the pieces were made first, written from a snapshot on another thread as the program does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gcode_job_support.h"
#include "lc_drawingsnapshot.h"
#include "lc_filefilters.h"
#include "lc_rivivizegcode.h"
#include "lc_rivivizesvg.h"
#include "lc_xmlwriterqxmlstreamwriter.h"
#include "rs_bezier.h"
#include "rs_clipart.h"
#include "rs_polybezier.h"

namespace {

// Cubic, quadratic, arc and straight pieces, absolute and relative, under a group's transform.
const char* const PendingCurvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='60mm' height='40mm' viewBox='0 0 600 400'>"
    "<g transform='translate(10,390) scale(0.5,-0.5)'>"
    "<path d='M10 10 C 40 200 160 -40 300 120 S 500 300 560 60 Q 600 10 520 -20 T 300 -40 Z'/>"
    "<path d='M700 500 a 80 50 30 1 0 150 40 l 30 -90 h -70 v 40 c 10 10 -20 30 -40 0 z m 40 -20 q 20 10 5 30 z'/>"
    "</g>"
    "<circle cx='420' cy='120' r='47.3'/>"
    "</svg>";

// The picture read from the file into a drawing of its own, its pieces made first or not, then moved, turned and
// moved again as a user would place it.
void placeCurvesPicture(gcodetest::Drawing& d, const std::string& file, bool piecesMadeFirst)
{
    RS_EngraveConfig* cut = d.layer(2, "C01");
    auto* picture = new RS_Clipart(&d.graphic, RS_ClipartData(file, RS_Vector(0, 0)));
    picture->update();
    ASSERT_GT(picture->count(), 1u);
    if (piecesMadeFirst) {
        for (RS_Entity* path : *picture) {
            for (RS_Entity* curve : *static_cast<RS_EntityContainer*>(path)) {
                if (curve->rtti() == RS2::EntityBezier) {
                    static_cast<RS_Bezier*>(curve)->first();
                }
            }
        }
    }
    d.add(picture, cut);
    picture->move(RS_Vector(101.234567, 57.890123));
    picture->rotate(RS_Vector(120.5, 80.25), 0.4321);
    picture->move(RS_Vector(-3.0 / 7.0, 2.0 / 3.0));
}

struct CurvesOutputs {
    std::vector<std::string> job;
    std::string svg;
};

CurvesOutputs curvesOutputsOnAWorker(RS_Graphic& drawing)
{
    LC_DrawingSnapshot snapshot(drawing);
    CurvesOutputs out;
    std::thread worker([&] {
        LC_RivivIzeGCode writer(snapshot.device(), snapshot.stock());
        writer.generate(snapshot.graphic());
        for (const LC_GrblCommand& c : writer.commands()) {
            out.job.push_back(c.toString());
        }
        auto* xml = new LC_XMLWriterQXmlStreamWriter();
        LC_RivivIzeSVG exporter(xml, true, 0.2);
        exporter.generate(snapshot.graphic());
        out.svg = xml->text();
    });
    worker.join();
    return out;
}

} // namespace

TEST(CurvesMovedPending, JobAndSvgExportAreThoseOfCurvesWhosePiecesWereMadeFirst)
{
    LC_FileFilters::registerAll();
    const std::string file = gcodetest::outputPath("curves_moved_pending.svg");
    std::ofstream(file) << PendingCurvesSvg;

    gcodetest::Drawing pending;
    placeCurvesPicture(pending, file, false);
    gcodetest::Drawing made;
    placeCurvesPicture(made, file, true);
    // Moved and turned, the first picture's curves still have no pieces.
    std::size_t curves = 0;
    auto* picture = static_cast<RS_EntityContainer*>(pending.graphic.first());
    for (RS_Entity* path : *picture) {
        for (RS_Entity* curve : *static_cast<RS_EntityContainer*>(path)) {
            if (curve->rtti() == RS2::EntityBezier) {
                ++curves;
                EXPECT_TRUE(static_cast<RS_Bezier*>(curve)->hasPendingChildren());
            }
        }
    }
    EXPECT_GT(curves, 10u);

    const CurvesOutputs a = curvesOutputsOnAWorker(pending.graphic);
    const CurvesOutputs b = curvesOutputsOnAWorker(made.graphic);
    EXPECT_GT(a.job.size(), 100u);
    EXPECT_EQ(a.job, b.job);
    EXPECT_EQ(a.svg, b.svg);
}
