// The array, circular-array and offset tools through the facade's handler: any number of previews from the
// selection, then either apply (one undo step) or abort (nothing changed).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_constants.h"
#include "rs_actionmodifyarray.h"
#include "rs_actionmodifyarraycircular.h"
#include "rs_actionmodifyoffset.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_preview.h"

namespace {

// Runs the array, circular-array and offset tools on a small selection and compares the resulting
// geometry with positions worked out by hand. A tool is started through the handler, given preview
// values any number of times and read through its preview container. It then ends either by abort,
// or by setting target values and calling trigger, which puts the result into the drawing. The
// selection has to exist before the preview calls, since the copies and outlines are made from it.
// Visible entities, the selection and the undo count show what a tool left behind.
class ArrayTools : public FacadeToolTest {
protected:
    RS_Line* selectedLine(const RS_Vector& a, const RS_Vector& b)
    {
        RS_Line* e = add(new RS_Line(graphic, a, b));
        e->setSelected(true);
        return e;
    }
    // The preview's entities of that type, leaving out the selection frame.
    static std::vector<RS_Entity*> shown(const RS_PreviewActionInterface& tool, RS2::EntityType type)
    {
        std::vector<RS_Entity*> out;
        // Keeps the preview's own order, which the callers rely on when they compare copies by
        // index or take the last outline.
        for (RS_Entity* e : *tool.getPreview()) {
            if (e->rtti() == type) {
                out.push_back(e);
            }
        }
        return out;
    }
    static void expectNear(const RS_Vector& got, const RS_Vector& want)
    {
        // The wanted point is added to the message because a failure is reported at this line, not
        // at the caller's.
        EXPECT_NEAR(got.x, want.x, 1e-6) << "want (" << want.x << ", " << want.y << ")";
        EXPECT_NEAR(got.y, want.y, 1e-6) << "want (" << want.x << ", " << want.y << ")";
    }
    int undoSteps() const { return graphic->countUndoCycles(); }
};

} // namespace

TEST_F(ArrayTools, TheArrayPreviewPlacesCopiesBoxSizePlusGapApart)
{
    // A 10 x 5 selection.
    selectedLine(RS_Vector(0, 0), RS_Vector(10, 5));
    auto* tool = start<RS_ActionModifyArray>(RS2::ActionModifyArray);
    ASSERT_NE(tool, nullptr);
    struct Case {
        int rows, columns;
        double rowGap, columnGap;
        std::vector<RS_Vector> starts; // column by column
    };
    // Copies are one box plus one gap apart: with gaps 1 and 2 the 10 x 5 box repeats every 5 + 1
    // = 6 in y and every 10 + 2 = 12 in x, so the last of 2 x 2 starts at (12, 6). The row gap
    // acts on y, the column gap on x. A count of zero rows gives no copies at all.
    const Case cases[] = {
        {1, 1, 0, 0, {{0, 0}}},
        {2, 3, 0, 0, {{0, 0}, {0, 5}, {10, 0}, {10, 5}, {20, 0}, {20, 5}}},
        {2, 2, 1, 2, {{0, 0}, {0, 6}, {12, 0}, {12, 6}}},
        {0, 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        tool->setPreviewArray(c.rows, c.columns, c.rowGap, c.columnGap);
        // Holds for the 0 x 3 case too: the preview counts as shown even when it has no copies.
        EXPECT_TRUE(tool->isPreviewShown());
        const std::vector<RS_Entity*> copies = shown(*tool, RS2::EntityLine);
        // The exact count also proves that each preview replaces the one before instead of adding
        // to it. It must be an ASSERT, as the loop indexes starts by copy.
        ASSERT_EQ(copies.size(), c.starts.size());
        for (std::size_t i = 0; i < copies.size(); ++i) {
            expectNear(static_cast<RS_Line*>(copies[i])->getStartpoint(), c.starts[i]);
        }
    }
    // Previews change nothing.
    EXPECT_EQ(visible().size(), 1u);
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(ArrayTools, ApplyingTheArrayReplacesTheSelectionInOneStepAndAbortChangesNothing)
{
    RS_Line* source = selectedLine(RS_Vector(0, 0), RS_Vector(10, 5));
    auto* tool = start<RS_ActionModifyArray>(RS2::ActionModifyArray);
    ASSERT_NE(tool, nullptr);
    tool->setPreviewArray(2, 3, 0, 0);
    tool->abort();
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{source});
    EXPECT_EQ(undoSteps(), 0);

    tool = start<RS_ActionModifyArray>(RS2::ActionModifyArray);
    ASSERT_NE(tool, nullptr);
    tool->setPreviewArray(2, 3, 0, 0);
    // The target's gaps differ from the preview's on purpose. The last copy then starts at (2 *
    // (10 + 1), 1 * (5 + 1)) = (22, 6); applying the preview values would put it at (20, 5).
    tool->setTargetArray(2, 3, 1, 1);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    // The source is hidden rather than destroyed, so the undo below can bring back the very same
    // entity.
    EXPECT_FALSE(source->isVisible());
    const std::vector<RS_Entity*> made = selected();
    ASSERT_EQ(made.size(), 6u);
    expectNear(static_cast<RS_Line*>(made.back())->getStartpoint(), RS_Vector(22, 6));
    EXPECT_EQ(RS_PreviewActionInterface::selectedEntities().count(), 6u);
    EXPECT_EQ(undoSteps(), 1);
    handler().slotEditUndo();
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{source});
}

TEST_F(ArrayTools, TheCircularPreviewTurnsOneCopyPerStepWhileBelowTheCount)
{
    selectedLine(RS_Vector(10, 0), RS_Vector(20, 0));
    auto* tool = start<RS_ActionModifyArrayCircular>(RS2::ActionModifyArrayCircular);
    ASSERT_NE(tool, nullptr);
    struct Case {
        double start, step, count;
        std::vector<RS_Vector> ends;
    };
    // Copy k is turned by start + k * step for every k below count, and count may be fractional:
    // 2.5 admits k = 0, 1 and 2, hence three copies at 0°, 90° and 180°. The end point is compared
    // because, at radius 20 from the centre, it shows the angle directly.
    const Case cases[] = {
        {0, 90, 4, {{20, 0}, {0, 20}, {-20, 0}, {0, -20}}},
        {0, 90, 2.5, {{20, 0}, {0, 20}, {-20, 0}}},
        {90, 45, 1, {{0, 20}}},
        {0, 90, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " count " << c.count);
        tool->setPreviewArrayCircular(c.start, 123.0, c.step, c.count, RS_Vector(0, 0));
        const std::vector<RS_Entity*> copies = shown(*tool, RS2::EntityLine);
        ASSERT_EQ(copies.size(), c.ends.size());
        for (std::size_t i = 0; i < copies.size(); ++i) {
            expectNear(static_cast<RS_Line*>(copies[i])->getEndpoint(), c.ends[i]);
        }
    }

    tool->setTargetArrayCircular(0, 123.0, 120, 3, RS_Vector(0, 0));
    // The second argument is only stored; the previews above got the same 123 and their positions
    // don't depend on it.
    EXPECT_DOUBLE_EQ(tool->getData().spare, 123.0);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_FALSE(tool == handler().getCurrentAction());
    const std::vector<RS_Entity*> made = selected();
    ASSERT_EQ(made.size(), 3u);
    // The second of three copies, turned by 120°: about (-10, 17.32).
    const double c = std::cos(RS_Const::TwoPi / 3.0) * 20.0;
    const double s = std::sin(RS_Const::TwoPi / 3.0) * 20.0;
    expectNear(static_cast<RS_Line*>(made[1])->getEndpoint(), RS_Vector(c, s));
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(ArrayTools, TheOffsetPreviewGrowsOrShrinksTheOutlineWithTheChosenJoins)
{
    selectedSquare(RS_Vector(0, 0), 10);
    auto* tool = start<RS_ActionModifyOffset>(RS2::ActionModifyOffset);
    ASSERT_NE(tool, nullptr);
    struct Case {
        double distance;
        int join;
        bool keep;
        unsigned outlines; // closed polylines in the preview, the kept square included
        double cornerGap;  // how far the outline passes from the grown square's corner
        double tolerance;
    };
    // Grown by 1 the square's corner becomes (11, 11): a miter reaches it, a bevel cuts straight across
    // ((11, 10) to (10, 11)) and a round join passes at √2 − 1, flattened into chords a little inside.
    const double bevel = std::sqrt(0.5);
    const double round = std::sqrt(2.0) - 1.0;
    // The sides move out by 1 whatever the join, so only the gap at the corner tells the joins
    // apart: 0 for join 0, about 0.71 for join 1 and about 0.41 for joins 2 and 5. The round cases
    // need the wider tolerance because chords lie inside the true arc, which makes the gap
    // slightly larger.
    const Case cases[] = {
        {1, 0, false, 1, 0.0, 0.01},   {1, 1, false, 1, bevel, 0.01}, {1, 2, false, 1, round, 0.08},
        {1, 5, false, 1, round, 0.08}, {1, 0, true, 2, 0.0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "join " << c.join << (c.keep ? " keeping" : ""));
        tool->setPreviewOffset(c.distance, c.join, c.keep);
        const std::vector<RS_Entity*> outlines = shown(*tool, RS2::EntityPolyline);
        ASSERT_EQ(outlines.size(), c.outlines);
        // When the square is kept it comes first in the preview, so the last outline is the grown
        // one in both cases.
        RS_Entity* grown = outlines.back();
        EXPECT_NEAR(grown->getMin().x, -1.0, 0.01);
        EXPECT_NEAR(grown->getMax().y, 11.0, 0.01);
        EXPECT_NEAR(grown->getDistanceToPoint(RS_Vector(11, 11)), c.cornerGap, c.tolerance);
    }

    // Shrinking: the inner square.
    tool->setPreviewOffset(-2, 0, false);
    // A negative distance moves each side inwards: 2 off every side of the 10 x 10 square leaves
    // (2, 2) to (8, 8).
    const std::vector<RS_Entity*> inner = shown(*tool, RS2::EntityPolyline);
    ASSERT_EQ(inner.size(), 1u);
    expectNear(inner.front()->getMin(), RS_Vector(2, 2));
    expectNear(inner.front()->getMax(), RS_Vector(8, 8));

    // Applied keeping the square: the outline alone is selected.
    tool->setTargetOffset(1, 0, true);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_NEAR(selected().front()->getMin().x, -1.0, 0.01);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(ArrayTools, WithNothingSelectedThePreviewsAndResultsAreEmpty)
{
    // Added but not selected, so the tools have something in the drawing that they must leave
    // alone.
    add(new RS_Line(graphic, RS_Vector(0, 0), RS_Vector(10, 5)));
    auto* array = start<RS_ActionModifyArray>(RS2::ActionModifyArray);
    ASSERT_NE(array, nullptr);
    array->setPreviewArray(2, 2, 0, 0);
    EXPECT_TRUE(array->getPreview()->isEmpty());
    array->setTargetArray(2, 2, 0, 0);
    array->trigger();
    auto* offset = start<RS_ActionModifyOffset>(RS2::ActionModifyOffset);
    ASSERT_NE(offset, nullptr);
    offset->setPreviewOffset(1, 0, true);
    EXPECT_TRUE(offset->getPreview()->isEmpty());
    offset->abort();
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(visible().size(), 1u);
}

TEST_F(ArrayTools, ScreenshotsOfTheArrayAndOffsetPreviews)
{
    // The 2 x 3 array of 20-unit squares, 30 apart, reaches from (22, 22) to (102, 72) and so fits
    // on this page.
    view->setPageRect(RS_RectF{0, 0, 200, 150});
    selectedSquare(RS_Vector(22, 22), 20);
    auto* array = start<RS_ActionModifyArray>(RS2::ActionModifyArray);
    ASSERT_NE(array, nullptr);
    array->setPreviewArray(2, 3, 10, 10);
    const QImage canvas = grabCanvas("ArrayTools_array_preview");
    // The second column starts at x 52: its first copy's lower edge is drawn.
    EXPECT_TRUE(drawnAt(canvas, RS_Vector(57, 22), RS_Vector(57, 19)));
    // Aborting leaves the square selected, which the offset tool started next needs as its source.
    array->abort();

    auto* offset = start<RS_ActionModifyOffset>(RS2::ActionModifyOffset);
    ASSERT_NE(offset, nullptr);
    offset->setPreviewOffset(5, 2, true);
    const QImage grown = grabCanvas("ArrayTools_offset_preview");
    // The grown outline's left side, 5 mm out from the square.
    EXPECT_TRUE(drawnAt(grown, RS_Vector(17, 33), RS_Vector(19, 33)));
    offset->abort();
}
