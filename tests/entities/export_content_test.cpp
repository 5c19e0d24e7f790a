// What an export says it found when it writes nothing: the reason each count gives, in the order a user can act on
// them, and the drawing's shapes that only a CAD layer switched off keeps out of every export.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lc_exportcontent.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_layer.h"
#include "rs_line.h"

TEST(ExportContent, TheReasonForNothingFollowsWhatWasFound)
{
    using Nothing = LC_ExportContent::Nothing;
    const struct {
        const char* what;
        std::size_t shapes, written, pictures, onHiddenLayers, onLayersOff, withoutToolpath;
        Nothing nothing;
    } cases[] = {
        {"something written, whatever else", 3, 1, 1, 2, 2, 1, Nothing::None},
        {"nothing at all", 0, 0, 0, 0, 0, 0, Nothing::EmptyDrawing},
        {"a job's layers all hidden", 0, 0, 0, 2, 0, 0, Nothing::HiddenLayers},
        // The eye is what the user can turn on where the shapes are: it is said first.
        {"hidden layers beside a picture", 0, 0, 1, 2, 0, 0, Nothing::HiddenLayers},
        {"hidden layers beside a point", 1, 0, 0, 2, 1, 0, Nothing::HiddenLayers},
        {"hidden layers beside a shape without a toolpath", 1, 0, 0, 2, 0, 1, Nothing::HiddenLayers},
        {"only pictures", 1, 0, 1, 0, 0, 0, Nothing::OnlyPictures},
        {"a point beside shapes on layers off", 1, 0, 0, 0, 2, 0, Nothing::NoneTaken},
        // A mill cuts only toolpaths: shapes without one are why, not the file.
        {"a mill's shapes without a toolpath", 2, 0, 0, 0, 0, 2, Nothing::NoToolpaths},
        {"a point beside a shape without a toolpath", 2, 0, 0, 0, 0, 1, Nothing::NoToolpaths},
        {"only shapes on layers switched off", 0, 0, 0, 0, 2, 0, Nothing::LayersOff},
    };
    std::set<std::string> reasons;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LC_ExportContent content;
        content.shapes = c.shapes;
        content.written = c.written;
        content.pictures = c.pictures;
        content.onHiddenLayers = c.onHiddenLayers;
        content.onLayersOff = c.onLayersOff;
        content.withoutToolpath = c.withoutToolpath;
        EXPECT_EQ(content.nothing(), c.nothing);
        EXPECT_EQ(content.nothingReason().empty(), c.nothing == Nothing::None);
        if (c.nothing != Nothing::None)
            reasons.insert(content.nothingReason());
    }
    // Each reason its own words: "empty" is said only of an empty drawing.
    EXPECT_EQ(reasons.size(), 6u);
}

// A mill's shapes whose toolpaths the user switched off: that is said, before shapes that carry none, since
// switching them on again is what makes the job.
TEST(ExportContent, ToolpathsSwitchedOffAreSaidBeforeShapesWithoutOne)
{
    using Nothing = LC_ExportContent::Nothing;
    const struct {
        const char* what;
        std::size_t toolpathsOff, withoutToolpath, onHiddenLayers;
        Nothing nothing;
    } cases[] = {
        {"every toolpath off", 2, 0, 0, Nothing::ToolpathsOff},
        {"some off, the rest without one", 1, 3, 0, Nothing::ToolpathsOff},
        {"off, on hidden layers too", 1, 0, 2, Nothing::HiddenLayers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LC_ExportContent content;
        content.shapes = c.toolpathsOff + c.withoutToolpath;
        content.toolpathsOff = c.toolpathsOff;
        content.withoutToolpath = c.withoutToolpath;
        content.onHiddenLayers = c.onHiddenLayers;
        EXPECT_EQ(content.nothing(), c.nothing);
    }
    LC_ExportContent off;
    off.toolpathsOff = 1;
    LC_ExportContent without;
    without.withoutToolpath = 1;
    EXPECT_NE(off.nothingReason(), without.nothingReason());
}

TEST(ExportContent, ShapesOnLayersSwitchedOffAreCountedOnceEach)
{
    RS_Graphic drawing;
    drawing.newDoc();
    auto* off = new RS_Layer("off");
    off->freeze(true);
    drawing.addLayer(off);
    const auto line = [&drawing](RS_EntityContainer* parent, RS_Layer* layer) {
        auto* made = new RS_Line(parent, RS_Vector(0, 0), RS_Vector(10, 5));
        made->setLayer(layer);
        parent->addEntity(made);
        return made;
    };
    line(&drawing, off);                     // counted
    line(&drawing, drawing.findLayer("0"));  // shown: no export leaves it out for its layer
    line(&drawing, off)->setUndoState(true); // deleted: no part of the drawing
    line(&drawing, off)->setVisible(false);  // hidden by itself, not by its layer
    auto* group = new RS_Group(&drawing, true);
    line(group, nullptr);
    group->setLayer(off);
    drawing.addEntity(group); // counted: its pieces go with it
    auto* empty = new RS_Group(&drawing, true);
    empty->setLayer(off);
    drawing.addEntity(empty); // nothing a user could miss
    EXPECT_EQ(LC_ExportContent::shapesOnLayersOff(drawing), 2u);

    off->freeze(false);
    EXPECT_EQ(LC_ExportContent::shapesOnLayersOff(drawing), 0u);
}
