// A shape on a hidden CAD layer takes part in no job, preview, frame or export: each comes out as it does for the
// same drawing without the hidden shapes, until the layer is shown again; a saved project keeps it, hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_drawingsnapshot.h"
#include "lc_filefilters.h"
#include "lc_gcodejob.h"
#include "lc_jobbox.h"
#include "lc_positionjob.h"
#include "lc_rivivizesvg.h"
#include "lc_rivivizeveltra.h"
#include "lc_xmlwriterqxmlstreamwriter.h"
#include "rs_block.h"
#include "rs_fileio.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_polyline.h"
#include "veltra_job_support.h"

namespace {

namespace fs = std::filesystem;

std::string hiddenLayerPath(const std::string& name)
{
    const fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "hiddenlayer";
    fs::create_directories(dir);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (dir / (std::string(info->test_suite_name()) + "_" + info->name() + "_" + name)).string();
}

RS_Polyline* hiddenLayerSquare(RS_EntityContainer* parent, const RS_Vector& corner, double side)
{
    auto* square = new RS_Polyline(parent);
    for (const RS_Vector& p :
         {corner, corner + RS_Vector(side, 0), corner + RS_Vector(side, side), corner + RS_Vector(0, side)}) {
        square->addVertex(p);
    }
    square->setClosed(true, 0.0);
    return square;
}

// What a CAD program's file gives: a shown layer and one its author switched off, shapes on each on a cut and a
// fill layer, and a block whose own shapes lie on layer "0" (which takes its insert's) and on the switched-off one,
// placed on each. Without the hidden part it is the same drawing with the hidden shapes never drawn.
struct HiddenLayerDrawing {
    explicit HiddenLayerDrawing(bool withHidden)
    {
        RS_EngraveConfig* cut = d.layer(2, "C01");
        RS_EngraveConfig* fill = d.layer(4, "C02", RS2::EngraveFill);
        auto* zero = new RS_Layer("0");
        d.graphic.addLayer(zero);
        auto* shown = new RS_Layer("shown");
        d.graphic.addLayer(shown);
        auto* off = new RS_Layer("off");
        off->freeze(true);
        d.graphic.addLayer(off);

        auto* block = new RS_Block(&d.graphic, RS_BlockData("B", RS_Vector(0, 0), false));
        RS_Polyline* inside = hiddenLayerSquare(block, RS_Vector(0, 0), 5);
        inside->setLayer(zero);
        block->addEntity(inside);
        if (withHidden) {
            auto* across = new RS_Line(block, RS_Vector(0, 0), RS_Vector(30, 30));
            across->setLayer(off);
            block->addEntity(across);
        }
        d.graphic.addBlock(block);

        d.line(RS_Vector(0, 0), RS_Vector(10, 0), cut)->setLayer(shown);
        place(RS_Vector(20, 0), shown, cut);
        place(RS_Vector(40, 0), shown, fill);
        if (withHidden) {
            d.line(RS_Vector(0, 50), RS_Vector(100, 50), cut)->setLayer(off);
            d.add(hiddenLayerSquare(&d.graphic, RS_Vector(60, 10), 20), fill)->setLayer(off);
            place(RS_Vector(200, 200), off, cut);
        }
        d.graphic.calculateBorders();
    }

    void place(const RS_Vector& at, RS_Layer* layer, RS_EngraveConfig* config)
    {
        auto* insert = new RS_Insert(&d.graphic, RS_InsertData("B", at, RS_Vector(1, 1), 0.0, 1, 1, RS_Vector(0, 0)));
        insert->setLayer(layer);
        insert->update();
        d.add(insert, config);
    }

    gcodetest::Drawing d;
};

// What each writer makes of a drawing.
struct HiddenLayerOutputs {
    std::string gcode;
    std::vector<std::string> vendorCalls;
    std::vector<float> preview;
    RS_Vector frameMin;
    RS_Vector frameMax;
    std::string svg;
    // A DXF export and a saved project, opened again: their shapes and extent.
    std::size_t dxfShapes = 0;
    RS_Vector dxfMax;
    bool dxfLayerHidden = false;
    // A saved project, opened again: its shapes shown, all it holds, its extent and the job written from it.
    std::size_t projectShapes = 0;
    std::size_t projectHeld = 0;
    RS_Vector projectMax;
    std::string projectGcode;
};

HiddenLayerOutputs hiddenLayerWrite(RS_Graphic& graphic, const std::string& tag)
{
    HiddenLayerOutputs out;
    const std::string job = hiddenLayerPath(tag + ".nc");
    EXPECT_TRUE(LC_GCodeJob::exportFile(graphic, job).saved);
    out.gcode = gcodetest::readFile(job);

    LC_DrawingSnapshot vendorCopy(graphic);
    LC_RivivIzeVeltra vendor(vendorCopy.device());
    vendor.setFileName("job.vt");
    veltratest::RecordingOutput calls;
    EXPECT_TRUE(vendor.write(vendorCopy.graphic(), calls)) << vendor.error();
    for (const LC_VeltraRecord& r : calls.calls) {
        out.vendorCalls.push_back(r.toString());
    }

    out.preview = LC_PositionJob::preview(graphic).xyz;
    EXPECT_TRUE(LC_JobBox::of(graphic, LC_Device::snapshot(), out.frameMin, out.frameMax));

    LC_DrawingSnapshot svgCopy(graphic);
    auto* xml = new LC_XMLWriterQXmlStreamWriter();
    LC_RivivIzeSVG svg(xml, true, 0.2);
    svg.generate(svgCopy.graphic());
    out.svg = xml->text();

    // Saved from a copy, as the main window saves, and opened again.
    const std::string dxf = hiddenLayerPath(tag + ".dxf");
    const std::string project = hiddenLayerPath(tag + ".kep");
    LC_DrawingSnapshot saved(graphic);
    LC_DrawingSnapshot savedWhole(graphic, LC_DrawingSnapshot::Shapes::HiddenToo);
    EXPECT_TRUE(RS_FileIO::instance()->fileExport(*saved.graphic(), dxf, RS2::FormatDXF));
    EXPECT_TRUE(RS_FileIO::instance()->fileExport(*savedWhole.graphic(), project, RS2::FormatKEP));
    RS_Graphic fromDxf;
    EXPECT_TRUE(fromDxf.open(dxf, RS2::FormatDXF));
    fromDxf.calculateBorders();
    out.dxfShapes = fromDxf.countVisible();
    out.dxfMax = fromDxf.getMax();
    const RS_Layer* off = fromDxf.findLayer("off");
    out.dxfLayerHidden = off != nullptr && off->isFrozen();
    RS_Graphic fromProject;
    EXPECT_TRUE(fromProject.open(project, RS2::FormatKEP));
    fromProject.calculateBorders();
    out.projectShapes = fromProject.countVisible();
    out.projectHeld = fromProject.count();
    out.projectMax = fromProject.getMax();
    const std::string reopenedJob = hiddenLayerPath(tag + "-project.nc");
    EXPECT_TRUE(LC_GCodeJob::exportFile(fromProject, reopenedJob).saved);
    out.projectGcode = gcodetest::readFile(reopenedJob);
    return out;
}

} // namespace

TEST(HiddenCadLayer, TakesNoPartInJobsPreviewsFramesExportsOrSavedProjects)
{
    LC_FileFilters::registerAll();
    HiddenLayerDrawing withHidden(true);
    HiddenLayerDrawing plain(false);
    const HiddenLayerOutputs hidden = hiddenLayerWrite(withHidden.d.graphic, "hidden");
    const HiddenLayerOutputs without = hiddenLayerWrite(plain.d.graphic, "plain");

    ASSERT_GT(without.gcode.size(), 100u) << "the shown shapes make a job";
    EXPECT_EQ(hidden.gcode, without.gcode);
    ASSERT_FALSE(without.vendorCalls.empty());
    EXPECT_EQ(hidden.vendorCalls, without.vendorCalls);
    ASSERT_FALSE(without.preview.empty());
    EXPECT_EQ(hidden.preview, without.preview);
    EXPECT_EQ(hidden.frameMin, without.frameMin);
    EXPECT_EQ(hidden.frameMax, without.frameMax);
    EXPECT_EQ(hidden.svg, without.svg);
    // The DXF keeps the layer, hidden, and none of its shapes.
    EXPECT_TRUE(hidden.dxfLayerHidden);
    EXPECT_EQ(hidden.dxfShapes, without.dxfShapes);
    EXPECT_EQ(hidden.dxfMax, without.dxfMax);
    // A project keeps the hidden shapes, hidden: opened again they take part in nothing, and its job is the job
    // of the drawing without them.
    ASSERT_GT(without.projectShapes, 0u);
    EXPECT_EQ(hidden.projectShapes, without.projectShapes);
    EXPECT_GT(hidden.projectHeld, without.projectHeld);
    EXPECT_EQ(hidden.projectMax, without.projectMax);
    ASSERT_FALSE(without.projectGcode.empty());
    EXPECT_EQ(hidden.projectGcode, without.projectGcode);

    // Shown again, the layer's shapes are cut and framed.
    withHidden.d.graphic.toggleLayer("off");
    const HiddenLayerOutputs shown = hiddenLayerWrite(withHidden.d.graphic, "shown");
    EXPECT_NE(shown.gcode, without.gcode);
    EXPECT_NE(shown.vendorCalls, without.vendorCalls);
    EXPECT_GT(shown.frameMax.x, without.frameMax.x);
    EXPECT_GT(shown.projectShapes, without.projectShapes);
}
