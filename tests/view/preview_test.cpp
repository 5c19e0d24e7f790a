// Previews and highlights: what the preview copies, how it draws each engrave layer, the shared selection
// list, and how a tool's preview enters and leaves the view's overlays.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_tool_support.h"
#include "lc_highlight.h"
#include "rs_circle.h"
#include "rs_group.h"
#include "rs_hatch.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_preview.h"
#include "rs_selectedoverlaybox.h"
#include "test_recording_painter.h"

namespace {

// Also records the style and colour of every path.
class PathRecordingPainter : public RecordingPainter {
public:
    // What one drawPath call asked for, kept by value so that a later change of pen does not alter
    // it.
    struct PathCall {
        RS2::PaintStyle style;
        QColor colour;
    };
    using RecordingPainter::drawPath;
    // This overload carries no colour, so the pen's colour at the moment of the call is recorded,
    // then the call goes on to the base recorder.
    void drawPath(const QPainterPath& path, RS2::PaintStyle style) override
    {
        paths.push_back({style, linePen.color()});
        RecordingPainter::drawPath(path, style);
    }
    void drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor colour) override
    {
        // Both overloads append to the same list, so its order is the order of drawing, which the
        // fill-before-outline check depends on.
        paths.push_back({style, colour});
        RecordingPainter::drawPath(path, style, colour);
    }
    std::vector<PathCall> paths;
};

// A tool that only shows previews.
class PreviewTool : public RS_PreviewActionInterface {
public:
    PreviewTool(RS_EntityContainer& c, QG_GraphicView& v) : RS_PreviewActionInterface("preview", c, v) {}
    using RS_PreviewActionInterface::addSelectionFrame;
};

class Preview : public CanvasToolTest {
protected:
    // Builds the four corners in turn, for (10, 10) and (40, 30) that is (10, 10), (40, 10), (40,
    // 30), (10, 30), and closes them. The parent is only passed to the constructor; the caller
    // still has to add the result to a container.
    RS_Polyline* rectangle(const RS_Vector& min, const RS_Vector& max, RS_EntityContainer* parent)
    {
        auto* r = new RS_Polyline(parent);
        for (const RS_Vector& v : {min, RS_Vector(max.x, min.y), max, RS_Vector(min.x, max.y)}) {
            r->addVertex(v);
        }
        r->setClosed(true);
        return r;
    }
};

} // namespace

TEST_F(Preview, CopiesTheSelectionAllOrWhatTheWindowHolds)
{
    // The five entities differ in one respect each that a copy method may filter on: place,
    // visibility or type.
    auto* inside = add(new RS_Line(&graphic, RS_Vector(10, 10), RS_Vector(20, 10)));
    auto* alsoInside = add(new RS_Line(&graphic, RS_Vector(15, 15), RS_Vector(25, 28)));
    auto* outside = add(new RS_Line(&graphic, RS_Vector(60, 60), RS_Vector(70, 70)));
    auto* hidden = add(new RS_Line(&graphic, RS_Vector(12, 12), RS_Vector(14, 12)));
    auto* hatch = add(new RS_Hatch(&graphic, RS_HatchData(true, 1.0, 0.0, "SOLID")));
    hidden->setVisible(false);

    RS_Preview preview(&graphic);
    EXPECT_EQ(preview.rtti(), RS2::EntityPreview);
    EXPECT_EQ(preview.getMaxEntities(), INT_MAX);
    // Nothing is selected yet, so nothing may be copied.
    preview.addSelectionFrom(graphic);
    EXPECT_TRUE(preview.isEmpty());

    inside->setSelected(true);
    outside->setSelected(true);
    preview.addSelectionFrom(graphic);
    // An ASSERT, because the entries are accessed by index below.
    ASSERT_EQ(preview.count(), 2u);
    for (RS_Entity* clone : preview) {
        // A clone drops the selected flag although its source has it, and belongs to the preview
        // instead of the drawing.
        EXPECT_FALSE(clone->getFlag(RS2::FlagSelected));
        EXPECT_EQ(clone->getParent(), &preview);
    }
    // Clones keep the order of the drawing: the line starting at (60, 60) was added after the one
    // at (10, 10), so it comes second.
    EXPECT_EQ(static_cast<RS_Line*>(preview.entityAt(1))->getStartpoint(), RS_Vector(60, 60));

    preview.clear();
    preview.addAllFrom(graphic);
    // Equal counts mean that the hidden line and the hatch are copied here as well, unlike with
    // the window below.
    EXPECT_EQ(preview.count(), graphic.count());
    for (RS_Entity* clone : preview) {
        EXPECT_FALSE(clone->getFlag(RS2::FlagSelected));
    }

    // The window (-1, -1)-(30, 30) holds two lines, the hidden one and the empty hatch at the origin: the
    // visible lines are taken, keeping their selection.
    preview.clear();
    preview.addStretchablesFrom(graphic, RS_Vector(-1, -1), RS_Vector(30, 30));
    ASSERT_EQ(preview.count(), 2u);
    EXPECT_EQ(static_cast<RS_Line*>(preview.entityAt(0))->getEndpoint(), inside->getEndpoint());
    // The first line was selected further up and the second was not, so the two checks show that
    // the flag is carried over here instead of being cleared.
    EXPECT_TRUE(preview.entityAt(0)->isSelected());
    EXPECT_EQ(static_cast<RS_Line*>(preview.entityAt(1))->getEndpoint(), alsoInside->getEndpoint());
    EXPECT_FALSE(preview.entityAt(1)->isSelected());
    // Confirms that the hatch does lie in the window, so its absence from the preview is due to
    // the filter and not to its place.
    EXPECT_TRUE(hatch->isInWindow(RS_Vector(-1, -1), RS_Vector(30, 30)));

    // A null entity is ignored and the count stays at two.
    preview.addCloneOf(nullptr);
    EXPECT_EQ(preview.count(), 2u);
}

TEST_F(Preview, AFillLayerIsFilledInItsColourThenOutlinedACutLayerOnlyOutlined)
{
    RS_Preview preview(&graphic);
    RS_Polyline* filled = rectangle(RS_Vector(10, 10), RS_Vector(40, 30), &preview);
    // The rectangle goes on the fill layer and the circle on the cut layer, so one drawing covers
    // both ways of painting.
    filled->setEngraveConfig(fill);
    preview.addEntity(filled);
    auto* circle = new RS_Circle(&preview, RS_CircleData(RS_Vector(80, 40), 10));
    circle->setEngraveConfig(cut);
    preview.addEntity(circle);

    PathRecordingPainter painter;
    double offset = 0.0;
    preview.draw(&painter, view.get(), offset);

    // Two paths for the rectangle and one for the circle. The fill must come first, or it would
    // paint over its own outline.
    ASSERT_EQ(painter.paths.size(), 3u);
    EXPECT_EQ(painter.paths[0].style, RS2::Fill);
    EXPECT_EQ(painter.paths[0].colour, QColor::fromRgba(RS_EngraveLayerList::getLayerColor(fill->id)));
    EXPECT_EQ(painter.paths[1].style, RS2::Outline);
    EXPECT_EQ(painter.paths[1].colour, QColor::fromRgba(RS_EngraveLayerList::getLayerColor(fill->id)));
    // The circle: its outline alone, in its own layer's colour.
    EXPECT_EQ(painter.paths[2].style, RS2::Outline);
    EXPECT_EQ(painter.paths[2].colour, QColor::fromRgba(RS_EngraveLayerList::getLayerColor(cut->id)));
    // Nothing draws without a painter or a view.
    preview.draw(nullptr, view.get(), offset);
    // The same painter is used again, so a count still at three shows that the call without a view
    // recorded nothing.
    preview.draw(&painter, nullptr, offset);
    EXPECT_EQ(painter.paths.size(), 3u);
}

TEST_F(Preview, AGroupIsDrawnByTheLayersOfItsMembers)
{
    RS_Preview preview(&graphic);
    // The group itself gets no engrave layer here; the fill can therefore only come from the
    // rectangle inside it.
    auto* group = new RS_Group(&preview, true);
    RS_Polyline* filled = rectangle(RS_Vector(10, 10), RS_Vector(40, 30), group);
    filled->setEngraveConfig(fill);
    group->addEntity(filled);
    auto* line = new RS_Line(group, RS_Vector(0, 0), RS_Vector(50, 50));
    line->setEngraveConfig(cut);
    group->addEntity(line);
    preview.addEntity(group);

    PathRecordingPainter painter;
    double offset = 0.0;
    preview.draw(&painter, view.get(), offset);
    // The rectangle accounts for both paths. The line on the cut layer goes through a line call
    // instead and shows up in countOf("line").
    ASSERT_EQ(painter.paths.size(), 2u);
    EXPECT_EQ(painter.paths[0].style, RS2::Fill);
    EXPECT_EQ(painter.countOf("line"), 1);
}

TEST_F(Preview, SelectSingleLeavesOneSelectedAndFramesIt)
{
    std::vector<RS_Line*> lines;
    for (int i = 0; i < 3; ++i) {
        // The lines are stacked 20 apart: for i = 1 this gives (10, 30) to (40, 40), the very
        // corners expected of the frame below.
        lines.push_back(add(new RS_Line(&graphic, RS_Vector(10, 10 + 20 * i), RS_Vector(40, 20 + 20 * i))));
        lines.back()->setSelected(true);
    }
    PreviewTool tool(graphic, *view);
    // A null entity must leave the three selected lines as they are and add no frame.
    tool.selectSingle(nullptr);
    EXPECT_EQ(selected().size(), 3u);
    EXPECT_TRUE(tool.getPreview()->isEmpty());

    tool.selectSingle(lines[1]);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{lines[1]});
    // The shared list has to follow the selected flags, so both are checked against the same line.
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{lines[1]});
    ASSERT_EQ(tool.getPreview()->count(), 1u);
    const auto* frame = static_cast<RS_SelectedOverlayBox*>(tool.getPreview()->first());
    ASSERT_EQ(frame->rtti(), RS2::EntitySelectedOverlayBox);
    EXPECT_EQ(frame->getBottomLeft(), RS_Vector(10, 30));
    // With the top edge at y = 40 from x = 10 to 40, the rotate handle belongs at x = (10 + 40) /
    // 2 = 25 and y = 40 + 34 / 2 = 57.
    EXPECT_EQ(frame->getTopRight(), RS_Vector(40, 40));
    // 34 pixels at two pixels per millimetre above the middle of the top edge.
    EXPECT_EQ(frame->getRotateCtrl(), RS_Vector(25, 57));

    tool.selectSingleAndDraw(lines[2]);
    EXPECT_TRUE(tool.isPreviewShown());
    // The overlay holds the tool's own preview container, not a copy of it.
    EXPECT_EQ(view->getOverlayContainer(RS2::ActionPreview)->first(), tool.getPreview());
}

TEST_F(Preview, RefreshingAnEmptySelectionLeavesThePreviewAlone)
{
    auto* line = add(new RS_Line(&graphic, RS_Vector(10, 10), RS_Vector(40, 10)));
    PreviewTool tool(graphic, *view);
    // Puts one frame in the preview beforehand, so that a refresh which cleared it would show as a
    // count of zero.
    tool.addSelectionFrame(RS_Vector(0, 0), RS_Vector(1, 1));
    tool.updateSelectedEntities();
    EXPECT_EQ(tool.getPreview()->count(), 1u);
    EXPECT_TRUE(listed().empty());

    line->setSelected(true);
    tool.updateSelectedEntities();
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{line});
    // The refresh adds its frame to the one already there; it does not empty the preview first.
    EXPECT_EQ(tool.getPreview()->count(), 2u);
    EXPECT_EQ(RS_PreviewActionInterface::selectedEntities().getMin(), RS_Vector(10, 10));

    line->setEditable(true);
    tool.updateEditableEntities();
    ASSERT_EQ(tool.getEditableEntities()->count(), 1u);
    // The line belongs to the drawing. A list that owned its entries would delete the line a
    // second time.
    EXPECT_FALSE(tool.getEditableEntities()->isOwner());
}

TEST_F(Preview, ThePreviewAndHighlightEnterAndLeaveTheOverlays)
{
    // Both overlay containers are fetched outside the block, so they can still be examined after
    // the tool has ended.
    RS_EntityContainer* previews = view->getOverlayContainer(RS2::ActionPreview);
    RS_EntityContainer* highlights = view->getOverlayContainer(RS2::OverlayHighlight);
    {
        PreviewTool tool(graphic, *view);
        tool.getPreview()->addEntity(new RS_Line(tool.getPreview(), RS_Vector(0, 0), RS_Vector(5, 5)));
        auto* hover = new RS_Line(nullptr, RS_Vector(0, 0), RS_Vector(9, 9));
        tool.highlightHover(hover);
        tool.drawPreviewAndHighlights();
        EXPECT_EQ(previews->count(), 1u);
        EXPECT_EQ(previews->first(), tool.getPreview());
        EXPECT_EQ(highlights->first(), tool.getHighlight());
        EXPECT_NE(view->getRedrawFlags() & RS2::RedrawOverlay, 0);

        // A tool deleted late leaves a later tool's preview on screen.
        {
            // Its preview takes the overlay over and leaves it again, after which the first tool
            // draws. The block then ends and destroys this tool while the other's preview is
            // showing.
            PreviewTool late(graphic, *view);
            late.drawPreview();
            late.deletePreview();
            EXPECT_TRUE(previews->isEmpty());
            tool.drawPreview();
        }
        EXPECT_EQ(previews->first(), tool.getPreview());

        tool.deletePreviewAndHighlights();
        EXPECT_TRUE(previews->isEmpty());
        EXPECT_TRUE(highlights->isEmpty());
        EXPECT_TRUE(tool.getPreview()->isEmpty());
        EXPECT_TRUE(tool.getHighlight()->isEmpty());

        // Fills and shows the preview once more, so that the tool's destructor meets one that is
        // still in the overlay.
        tool.getPreview()->addEntity(new RS_Line(tool.getPreview(), RS_Vector(0, 0), RS_Vector(5, 5)));
        tool.drawPreview();
    }
    // The tool's end takes its preview out of the overlay; its clones go with it.
    EXPECT_TRUE(previews->isEmpty());
}

TEST_F(Preview, ATearDownViewKeepsItsOverlaysFromTheTools)
{
    auto tool = std::make_unique<PreviewTool>(graphic, *view);
    tool->drawPreview();
    // Has to come before the tool is destroyed. In the other order the tool would take its preview
    // out of the overlay as in the test above.
    view->cleanUp();
    tool.reset();
    // Left alone: the view deletes its overlays itself.
    EXPECT_EQ(view->getOverlayContainer(RS2::ActionPreview)->count(), 1u);
    // Empties the overlay by hand, since the tool left its entry there.
    view->getOverlayContainer(RS2::ActionPreview)->clear();
}

TEST_F(Preview, UpdatingTheRelativeOriginUsesThePreviewsBoxOrThePage)
{
    // These settings are static, so the tool reads them without being handed them. With the job
    // origin at the centre, the relative zero is the middle of the box in use.
    LC_Device::setProcessType(RS2::ProcessLaser);
    LC_Device::setCutOrigin(RS2::CutOriginCurrent);
    LC_Device::setJobOrigin(RS2::JobOriginCenter);
    // The middle of this page is (50, 30), the value expected whenever the page is used.
    view->setPageRect(RS_RectF{0, 0, 100, 60});
    PreviewTool tool(graphic, *view);
    tool.updateRelativeOrigin(true); // empty preview: the page
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(50, 30));
    tool.getPreview()->addEntity(new RS_Line(tool.getPreview(), RS_Vector(10, 10), RS_Vector(30, 20)));
    tool.updateRelativeOrigin(true);
    // The line's box runs from (10, 10) to (30, 20), so its middle is (20, 15).
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(20, 15));
    // Passing false chooses the page even though the preview now has content.
    tool.updateRelativeOrigin(false);
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(50, 30));
}
