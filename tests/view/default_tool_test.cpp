// The selection tool on a real view, driven by synthetic mouse events: clicks, windows, drags, handles,
// the rotate handle, reference points, hover and what it reports to the main window.
#include <cmath>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "canvas_tool_support.h"
#include "lc_highlight.h"
#include "rs_actiondefault.h"
#include "rs_circle.h"
#include "rs_line.h"
#include "rs_overlaybox.h"
#include "rs_polyline.h"
#include "rs_preview.h"
#include "rs_math.h"

namespace {

// Drives the default action with presses, moves and releases given in drawing units, then checks
// the selection, the geometry and what was reported to the main window. Each test starts from the
// two lines, the circle and the square that SetUp adds. An edit puts a copy in place of the shape
// and keeps the original as undone, so tests look up the result by kind among the visible
// entities, and an undo makes the original the visible one again. One millimetre is two pixels on
// this view, which ties the coordinates to the tool's pixel distances.
class DefaultTool : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        // The order of these additions matters, because the tests compare selections with lists in
        // drawing order: lineA, circle, lineB, square.
        lineA = add(new RS_Line(&graphic, RS_Vector(10, 10), RS_Vector(40, 10)));
        circle = add(new RS_Circle(&graphic, RS_CircleData(RS_Vector(100, 60), 10)));
        lineB = add(new RS_Line(&graphic, RS_Vector(20, 100), RS_Vector(50, 120)));
        square = add(new RS_Polyline(&graphic));
        for (const RS_Vector& v : {RS_Vector(150, 20), RS_Vector(190, 20), RS_Vector(190, 60), RS_Vector(150, 60)}) {
            square->addVertex(v);
        }
        // Closing adds the fourth side, from (150, 60) back to (150, 20); the vertices alone give
        // three.
        square->setClosed(true);
        graphic.calculateBorders();
        // The cast is unchecked; the first test verifies the pointer and the action's type.
        tool = static_cast<RS_ActionDefault*>(view->getDefaultAction());
    }

    // A click on empty canvas: drops the selection.
    void clickEmpty() { click(RS_Vector(130, 140)); }
    // Selects exactly e, as a click on it does.
    void selectOnly(RS_Entity* e, const RS_Vector& on)
    {
        // Without Shift the click replaces whatever was selected. A failed ASSERT returns from
        // this helper only, and the calling test runs on.
        click(on);
        ASSERT_EQ(selected(), std::vector<RS_Entity*>{e});
    }
    // The one visible top-level entity of the given kind.
    template <class E> E* visibleOf(RS2::EntityType type)
    {
        // Originals replaced by an edit are still in the drawing but no longer visible, so they
        // are skipped. A second visible match is recorded as a failure, and no match gives null.
        // The type passed in must belong to E, since the cast relies on it.
        E* found = nullptr;
        for (RS_Entity* e : graphic) {
            if (e->isVisible() && e->rtti() == type) {
                EXPECT_EQ(found, nullptr);
                found = static_cast<E*>(e);
            }
        }
        return found;
    }
    // The square's box after an edit (the square itself is replaced by an edited copy).
    std::pair<RS_Vector, RS_Vector> squareBox()
    {
        auto* s = visibleOf<RS_Polyline>(RS2::EntityPolyline);
        return {s->getMin(), s->getMax()};
    }

    // These point to the originals and are not updated by an edit. They stay usable afterwards
    // because an edited shape is kept for undo.
    RS_Line* lineA = nullptr;
    RS_Circle* circle = nullptr;
    RS_Line* lineB = nullptr;
    RS_Polyline* square = nullptr;
    RS_ActionDefault* tool = nullptr;
};

// Both corners of a box, within a hundredth of a millimetre.
void expectBox(const std::pair<RS_Vector, RS_Vector>& box, const RS_Vector& min, const RS_Vector& max,
               const char* label)
{
    EXPECT_NEAR(box.first.x, min.x, 1e-2) << label;
    EXPECT_NEAR(box.first.y, min.y, 1e-2) << label;
    EXPECT_NEAR(box.second.x, max.x, 1e-2) << label;
    EXPECT_NEAR(box.second.y, max.y, 1e-2) << label;
}

} // namespace

TEST_F(DefaultTool, ClickSelectsOneAndShiftClickToggles)
{
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->rtti(), RS2::ActionDefault);

    click(RS_Vector(25, 10));
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{lineA});
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{lineA});
    ASSERT_FALSE(reports.params.empty());
    const ReportingMainWindow::Params p = reports.params.back();
    // The report describes the selection's box: lineA runs from (10, 10) to (40, 10), hence width
    // 30 and height 0.
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 10);
    EXPECT_DOUBLE_EQ(p.w, 30);
    EXPECT_DOUBLE_EQ(p.h, 0);
    EXPECT_DOUBLE_EQ(p.count, 1);
    EXPECT_DOUBLE_EQ(p.isUngroup, 0);
    EXPECT_DOUBLE_EQ(p.isImage, 0);
    EXPECT_EQ(reports.paramsWidget.back(), true);
    // The frame with its rotate handle is in the preview overlay.
    RS_EntityContainer* overlay = view->getOverlayContainer(RS2::ActionPreview);
    ASSERT_EQ(overlay->count(), 1u);
    ASSERT_EQ(overlay->first()->rtti(), RS2::EntityPreview);
    // The frame is the last entity in the preview, after anything else the preview holds.
    EXPECT_EQ(static_cast<RS_Preview*>(overlay->first())->last()->rtti(), RS2::EntitySelectedOverlayBox);

    // A plain click elsewhere: that one alone.
    click(RS_Vector(35, 110));
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{lineB});

    // Shift adds, and a second Shift-click takes away again.
    click(RS_Vector(110, 60), RS2::ShiftModifier);
    // The circle comes first although it was clicked second: the result follows drawing order, not
    // click order. The click at (110, 60) is on its outline, 10 right of the centre.
    EXPECT_EQ(selected(), (std::vector<RS_Entity*>{circle, lineB}));
    EXPECT_DOUBLE_EQ(reports.params.back().count, 2);
    click(RS_Vector(110, 60), RS2::ShiftModifier);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{lineB});
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{lineB});
}

TEST_F(DefaultTool, PressOnEmptyCanvasDropsTheSelectionUnlessShiftIsHeld)
{
    selectOnly(lineA, RS_Vector(25, 10));
    click(RS_Vector(120, 140), RS2::ShiftModifier);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{lineA});

    // The selection is already gone at the press, before any release; the release then only brings
    // the tool back to Neutral.
    press(RS_Vector(120, 140));
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(reports.paramsWidget.back(), false);
    release(RS_Vector(120, 140));
    EXPECT_EQ(tool->getStatus(), RS_ActionDefault::Neutral);
}

TEST_F(DefaultTool, WindowToTheRightSelectsWhatItEnclosesToTheLeftWhatItTouches)
{
    // The second and third cases cover the same area in opposite directions. Their edge at x = 100
    // cuts the circle through its centre, so enclosing leaves it out and touching takes it in. In
    // the fourth, the box reaches the circle's left side at (90, 60) but not its whole outline.
    const struct {
        const char* name;
        RS_Vector from;
        RS_Vector to;
        std::vector<RS_Entity*> expected;
    } cases[] = {
        {"right, around the lines", RS_Vector(5, 5), RS_Vector(60, 130), {lineA, lineB}},
        {"right, half over the circle", RS_Vector(5, 5), RS_Vector(100, 130), {lineA, lineB}},
        {"left, half over the circle", RS_Vector(100, 130), RS_Vector(5, 5), {lineA, circle, lineB}},
        {"left, touching the circle only", RS_Vector(95, 65), RS_Vector(60, 30), {circle}},
        {"right, over nothing", RS_Vector(60, 130), RS_Vector(80, 140), {}},
    };
    for (const auto& c : cases) {
        clickEmpty(); // drops what the last case selected
        drag(c.from, c.to);
        EXPECT_EQ(selected(), c.expected) << c.name;
        EXPECT_EQ(listed(), c.expected) << c.name;
    }
}

TEST_F(DefaultTool, ARubberBandFollowsOnlyOnceThePressMovedMoreThanTenPixels)
{
    press(RS_Vector(120, 140));
    move(RS_Vector(122.5, 140)); // 5 pixels
    EXPECT_EQ(tool->getStatus(), RS_ActionDefault::Pressed);
    move(RS_Vector(125.5, 140)); // 11 pixels
    EXPECT_EQ(tool->getStatus(), RS_ActionDefault::SelectingWindow);
    move(RS_Vector(140, 150));
    RS_Preview* preview = tool->getPreview();
    ASSERT_EQ(preview->count(), 1u);
    ASSERT_EQ(preview->first()->rtti(), RS2::EntityOverlayBox);
    const auto* band = static_cast<RS_OverlayBox*>(preview->first());
    // The band starts where the button went down, not where the pointer crossed the threshold.
    EXPECT_EQ(band->getCorner1(), RS_Vector(120, 140));
    EXPECT_EQ(band->getCorner2(), RS_Vector(140, 150));
    EXPECT_TRUE(tool->isPreviewShown());

    // Shift toggles what the window encloses.
    release(RS_Vector(140, 150));
    selectOnly(lineA, RS_Vector(25, 10));
    // The window encloses the whole of lineA, which is already selected, so toggling it leaves
    // nothing.
    drag(RS_Vector(5, 5), RS_Vector(60, 20), RS2::ShiftModifier);
    EXPECT_TRUE(selected().empty());
}

TEST_F(DefaultTool, ADragShorterThanTenPixelsMovesNothingALongerOneMovesOnceInOneUndoStep)
{
    // The circle is picked by its outline but then dragged by its centre, which works because a
    // press inside the frame of a selection takes hold of it.
    selectOnly(circle, RS_Vector(110, 60));
    const int cyclesBefore = graphic.countUndoCycles();

    drag(RS_Vector(100, 60), RS_Vector(104, 60)); // 8 pixels
    EXPECT_EQ(visibleOf<RS_Circle>(RS2::EntityCircle), circle);
    EXPECT_EQ(circle->getCenter(), RS_Vector(100, 60));
    EXPECT_EQ(graphic.countUndoCycles(), cyclesBefore);

    drag(RS_Vector(100, 60), RS_Vector(120, 70));
    auto* moved = visibleOf<RS_Circle>(RS2::EntityCircle);
    // A move must not alter the original: a new circle takes its place, selected in its turn, and
    // the old one is marked undone. Both changes belong to a single undo cycle, so one undo is
    // enough to restore the drawing.
    ASSERT_NE(moved, circle);
    EXPECT_EQ(moved->getCenter(), RS_Vector(120, 70));
    EXPECT_TRUE(moved->isSelected());
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{moved});
    EXPECT_TRUE(circle->isUndone());
    EXPECT_EQ(graphic.countUndoCycles(), cyclesBefore + 1);
    // The drag reported the moved copy's box.
    EXPECT_DOUBLE_EQ(reports.params.back().x, 110);
    EXPECT_DOUBLE_EQ(reports.params.back().y, 60);

    ASSERT_TRUE(graphic.undo());
    EXPECT_EQ(visibleOf<RS_Circle>(RS2::EntityCircle), circle);
    EXPECT_EQ(circle->getCenter(), RS_Vector(100, 60));
}

TEST_F(DefaultTool, PressingAnUnselectedEntityDragsItAtOnce)
{
    // Nothing is selected beforehand; the press on the middle of lineB both picks it and starts
    // the drag. The offset is (10, 20), so (20, 100) goes to (30, 120) and (50, 120) to (60, 140).
    drag(RS_Vector(35, 110), RS_Vector(45, 130));
    auto lines = std::vector<RS_Line*>{};
    for (RS_Entity* e : graphic) {
        // Two lines are visible here, so visibleOf would report a failure; lineA is left out by
        // its pointer instead.
        if (e->isVisible() && e->rtti() == RS2::EntityLine && e != lineA) {
            lines.push_back(static_cast<RS_Line*>(e));
        }
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->getStartpoint(), RS_Vector(30, 120));
    EXPECT_EQ(lines[0]->getEndpoint(), RS_Vector(60, 140));
}

TEST_F(DefaultTool, AMoveLandsOnTheSnappedPointThePreviewShowed)
{
    // Only end points are switched on in this mode, so the catch at the end of lineB can come from
    // nothing else.
    RS_SnapMode endpoints;
    endpoints.snapEndpoint = true;
    view->setDefaultSnapMode(endpoints);
    selectOnly(circle, RS_Vector(110, 60));

    // The pointer stops one millimetre off the end of lineB; the end point catches it.
    const RS_Vector nearEnd(21, 101);
    // Taking the circle by its centre makes the centre follow the pointer directly. With the snap
    // it must land on (20, 100), while without it the centre would be at (21, 101).
    press(RS_Vector(100, 60));
    move(RS_Vector(60, 80));
    move(nearEnd);
    const RS_Preview* preview = tool->getPreview();
    ASSERT_GE(preview->count(), 1u);
    ASSERT_EQ(preview->first()->rtti(), RS2::EntityCircle);
    const RS_Vector shown = static_cast<const RS_Circle*>(preview->first())->getCenter();
    EXPECT_EQ(shown, RS_Vector(20, 100));
    release(nearEnd);

    // Compared with the point read from the preview, so the release has to use the same snapped
    // position as the last move.
    EXPECT_EQ(visibleOf<RS_Circle>(RS2::EntityCircle)->getCenter(), shown);
}

TEST_F(DefaultTool, TheRotateHandleTurnsTheSelectionInFifteenDegreeStepsWithShift)
{
    const struct {
        // The pointer goes to the same 37 degrees in both cases. Shift brings that down to 30, two
        // steps of fifteen, while the free turn keeps 37.
        RS2::Modifiers modifiers;
        double degrees;
    } cases[] = {{RS2::ShiftModifier, 30.0}, {RS2::NoModifier, 37.0}};
    for (const auto& c : cases) {
        RS_Polyline* source = visibleOf<RS_Polyline>(RS2::EntityPolyline);
        // This point is on the right edge, away from the corners and from the middle at (190, 40),
        // where the frame has its handles.
        selectOnly(source, RS_Vector(190, 30));
        // 34 pixels (17 mm) above the middle of the top edge.
        const RS_Vector handle(170, 77);
        press(handle);
        EXPECT_EQ(tool->getStatus(), RS_ActionDefault::Rotating);
        EXPECT_EQ(tool->getRotationCenter(), RS_Vector(170, 40));
        // 37 degrees counter-clockwise of the handle, seen from the centre.
        const double a = RS_Math::deg2rad(90.0 + 37.0);
        const RS_Vector to = RS_Vector(170, 40) + RS_Vector(std::cos(a), std::sin(a)) * 37.0;
        move(to, c.modifiers);
        EXPECT_NEAR(RS_Math::rad2deg(tool->getRotationAngle()), c.degrees, 0.6);
        release(to, c.modifiers);

        auto* turned = visibleOf<RS_Polyline>(RS2::EntityPolyline);
        ASSERT_NE(turned, source);
        // The first side of the copy starts at the first vertex, originally (150, 20). The
        // expected corner is turned by the angle the tool really used, not by the nominal one,
        // which allows the tight tolerance.
        const RS_Vector corner = static_cast<RS_Line*>(turned->entityAt(0))->getStartpoint();
        RS_Vector expected(150, 20);
        expected.rotate(RS_Vector(170, 40), tool->getRotationAngle());
        EXPECT_NEAR(corner.x, expected.x, 1e-9);
        EXPECT_NEAR(corner.y, expected.y, 1e-9);
        // Undo brings the unturned square back, so the second case starts from the same shape and
        // the same handle position.
        ASSERT_TRUE(graphic.undo());
        EXPECT_EQ(visibleOf<RS_Polyline>(RS2::EntityPolyline), source);
        clickEmpty();
    }
}

TEST_F(DefaultTool, HandlesScaleFromTheOppositeSideOrAboutTheCentre)
{
    // The square is 40 by 40 from (150, 20). For the first case the ratios are 70/40 = 1.75 and
    // 48/40 = 1.2, so both sides become 70. For the right edge with the aspect kept, the factor is
    // still measured from the opposite edge, 80/40 = 2, but applied about the centre (170, 40),
    // which gives 130 to 210 and 0 to 80.
    const struct {
        const char* name;
        bool keepAspect;
        RS_Vector grab;
        RS_Vector to;
        RS_Vector min;
        RS_Vector max;
    } cases[] = {
        // The top-right corner with the aspect kept: both axes by the larger ratio about the bottom-left.
        {"top-right, aspect kept", true, RS_Vector(190, 60), RS_Vector(220, 68), RS_Vector(150, 20),
         RS_Vector(220, 90)},
        {"top-right, free", false, RS_Vector(190, 60), RS_Vector(220, 68), RS_Vector(150, 20), RS_Vector(220, 68)},
        {"bottom-left, free", false, RS_Vector(150, 20), RS_Vector(130, 30), RS_Vector(130, 30), RS_Vector(190, 60)},
        {"top-left, free", false, RS_Vector(150, 60), RS_Vector(140, 70), RS_Vector(140, 20), RS_Vector(190, 70)},
        {"bottom-right, free", false, RS_Vector(190, 20), RS_Vector(210, 0), RS_Vector(150, 0), RS_Vector(210, 60)},
        // Middle of an edge: free, one axis from the opposite edge; kept, both about the centre.
        {"right edge, free", false, RS_Vector(190, 40), RS_Vector(230, 45), RS_Vector(150, 20), RS_Vector(230, 60)},
        {"right edge, aspect kept", true, RS_Vector(190, 40), RS_Vector(230, 45), RS_Vector(130, 0),
         RS_Vector(210, 80)},
        {"left edge, free", false, RS_Vector(150, 40), RS_Vector(130, 40), RS_Vector(130, 20), RS_Vector(190, 60)},
        {"top edge, free", false, RS_Vector(170, 60), RS_Vector(170, 80), RS_Vector(150, 20), RS_Vector(190, 80)},
        {"bottom edge, free", false, RS_Vector(170, 20), RS_Vector(170, 10), RS_Vector(150, 10), RS_Vector(190, 60)},
    };
    for (const auto& c : cases) {
        RS_Polyline* source = visibleOf<RS_Polyline>(RS2::EntityPolyline);
        selectOnly(source, RS_Vector(190, 30));
        // The setting stays on the tool from one case to the next, so each case sets it, whether
        // on or off.
        tool->toggleAspectRatio(c.keepAspect);
        press(c.grab);
        // A stop halfway shows that scaling is measured from the press and does not build up. For
        // the free right edge the factor is 1.5 here and 2 at the end; multiplied together they
        // would give 3.
        move((c.grab + c.to) / 2.0);
        move(c.to);
        // The preview reported the scaled copy's box before anything changed.
        EXPECT_NEAR(reports.params.back().x, c.min.x, 1e-9) << c.name;
        EXPECT_NEAR(reports.params.back().w, c.max.x - c.min.x, 1e-9) << c.name;
        release(c.to);
        expectBox(squareBox(), c.min, c.max, c.name);
        // Each case expects the square at its first size, so the scaling is taken back before the
        // next one.
        ASSERT_TRUE(graphic.undo()) << c.name;
        clickEmpty();
    }
}

TEST_F(DefaultTool, AFlatSelectionKeepsItsFlatSideWhenScaled)
{
    auto* upright = add(new RS_Line(&graphic, RS_Vector(250, 10), RS_Vector(250, 40)));
    const struct {
        const char* name;
        RS_Line* line;
        RS_Vector grab;
        RS_Vector to;
        RS_Vector start;
        RS_Vector end;
    } cases[] = {
        {"horizontal line by its right end", lineA, RS_Vector(40, 10), RS_Vector(70, 15), RS_Vector(10, 10),
         RS_Vector(70, 10)},
        {"vertical line by its top end", upright, RS_Vector(250, 40), RS_Vector(255, 70), RS_Vector(250, 10),
         RS_Vector(250, 70)},
    };
    for (bool keepAspect : {false, true}) {
        for (const auto& c : cases) {
            // The middle of the line is clear of its ends, where the handles of a flat frame sit.
            const RS_Vector onLine = (c.line->getStartpoint() + c.line->getEndpoint()) / 2.0;
            selectOnly(c.line, onLine);
            tool->toggleAspectRatio(keepAspect);
            press(c.grab);
            // With no height or no width, several handles fall on the same point; the top-right
            // one has to answer.
            EXPECT_EQ(tool->getStatus(), RS_ActionDefault::ScalingTopRight) << c.name;
            move(c.to);
            // One side of the box is zero, so a plain ratio on that axis would divide by zero. The
            // other axis gives 60/30 = 2 for both lines.
            EXPECT_TRUE(std::isfinite(tool->getScaleFactor().x) && std::isfinite(tool->getScaleFactor().y)) << c.name;
            release(c.to);
            // The scaled copy is what is selected after the release, so it is read from the
            // selection; c.line still points to the original.
            RS_Line* scaled = static_cast<RS_Line*>(selected().at(0));
            EXPECT_EQ(scaled->getStartpoint(), c.start) << c.name << (keepAspect ? ", aspect kept" : ", free");
            EXPECT_EQ(scaled->getEndpoint(), c.end) << c.name << (keepAspect ? ", aspect kept" : ", free");
            // Both lines are used again in the second pass with the aspect kept, so the original
            // must be the visible one again.
            ASSERT_TRUE(graphic.undo());
            clickEmpty();
        }
    }
}

TEST_F(DefaultTool, HoveringOverTheFrameShowsWhatAPressWouldDo)
{
    selectOnly(square, RS_Vector(190, 30));
    // The four corners share two diagonal cursors, opposite corners having the same one. At (190,
    // 25) the pointer is on the right edge but on no handle, so a press would move the selection.
    const struct {
        RS_Vector at;
        RS2::CursorType cursor;
    } cases[] = {
        {RS_Vector(190, 40), RS2::SizeHorCursor},   {RS_Vector(150, 40), RS2::SizeHorCursor},
        {RS_Vector(170, 60), RS2::SizeVerCursor},   {RS_Vector(170, 20), RS2::SizeVerCursor},
        {RS_Vector(190, 60), RS2::SizeBDiagCursor}, {RS_Vector(150, 20), RS2::SizeBDiagCursor},
        {RS_Vector(150, 60), RS2::SizeFDiagCursor}, {RS_Vector(190, 20), RS2::SizeFDiagCursor},
        {RS_Vector(170, 40), RS2::SizeAllCursor},   {RS_Vector(190, 25), RS2::SizeAllCursor}, // edge, off middle
        {RS_Vector(170, 77), RS2::RotateCursor},    {RS_Vector(100, 140), RS2::ArrowCursor},
    };
    for (const auto& c : cases) {
        // No button is held, so this is hovering and not a drag, and the selection stays as it is
        // for the next position.
        move(c.at, RS2::NoModifier, RS2::NoButton);
        EXPECT_EQ(view->getCursorShape(), c.cursor) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(DefaultTool, HoverHighlightsTheEntityUnderThePointer)
{
    move(RS_Vector(25, 10), RS2::NoModifier, RS2::NoButton);
    // The container is the tool's own and is kept between hovers; only its contents change, so the
    // pointer is used again after the next move.
    LC_Highlight* highlight = tool->getHighlight();
    ASSERT_EQ(highlight->count(), 1u);
    EXPECT_TRUE(highlight->first()->isHighlighted());
    EXPECT_FALSE(highlight->first()->isSelected());
    EXPECT_EQ(view->getOverlayContainer(RS2::OverlayHighlight)->first(), highlight);

    move(RS_Vector(120, 140), RS2::NoModifier, RS2::NoButton);
    EXPECT_EQ(highlight->count(), 0u);
    // Leaving the entity has to empty the highlight and also take it out of the overlay.
    EXPECT_TRUE(view->getOverlayContainer(RS2::OverlayHighlight)->isEmpty());
}

TEST_F(DefaultTool, ARightPressOpensTheContextMenuAndChangesNothingElse)
{
    selectOnly(circle, RS_Vector(110, 60));
    // The press is inside the selected circle's frame, where the left button would take hold of
    // it. The right one must leave the tool Neutral with the selection untouched.
    press(RS_Vector(100, 60), RS2::NoModifier, RS2::RightButton);
    EXPECT_EQ(reports.contextMenu, std::vector<bool>{true});
    EXPECT_EQ(tool->getStatus(), RS_ActionDefault::Neutral);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{circle});
}

TEST_F(DefaultTool, WithOneEditableEntityItsReferencePointsDragAndTheFrameDoesNot)
{
    selectOnly(lineB, RS_Vector(35, 110));
    tool->toggleMovingRef(true);
    EXPECT_TRUE(lineB->isEditable());

    // The frame's corner handle does not answer; the end point 1.4 mm (2.8 pixels) away does.
    press(RS_Vector(51, 121));
    EXPECT_EQ(tool->getStatus(), RS_ActionDefault::MovingRef);
    EXPECT_EQ(tool->getPressPoint(), RS_Vector(50, 120));
    move(RS_Vector(60, 130));
    release(RS_Vector(60, 130));

    // The reshaped copy takes over as the editable entity. Only the end that was dragged moves;
    // the start stays at (20, 100), and lineB itself is left undone.
    auto* reshaped = static_cast<RS_Line*>(tool->getEditableEntities()->first());
    ASSERT_NE(reshaped, lineB);
    EXPECT_EQ(reshaped->getStartpoint(), RS_Vector(20, 100));
    EXPECT_EQ(reshaped->getEndpoint(), RS_Vector(60, 130));
    EXPECT_TRUE(lineB->isUndone());

    // Off again: the reshaped line is selected and framed as usual.
    tool->toggleMovingRef(false);
    EXPECT_FALSE(reshaped->isEditable());
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{reshaped});
}

TEST_F(DefaultTool, ScreenshotsOfTheFrameTheBandAndTheDrags)
{
    view->setPageRect(RS_RectF{0, 0, 200, 150});
    view->enterEvent();
    // The image is 400 by 300 for a page of 200 by 150, the two pixels to a millimetre used for
    // the positions below.
    QImage canvas(400, 300, QImage::Format_ARGB32);
    const auto shot = [&](const char* step) {
        QPainter painter(&canvas);
        view->onDraw(&painter);
        // The painter has to finish with the image before it is saved.
        painter.end();
        EXPECT_TRUE(canvas.save(viewOutputPath(QStringLiteral("DefaultTool_%1.png").arg(QLatin1String(step)))));
    };

    // A selected square with its frame, the mouse over the circle, which is highlighted.
    selectOnly(square, RS_Vector(190, 30));
    move(RS_Vector(110, 60), RS2::NoModifier, RS2::NoButton);
    shot("1_frame_and_hover");
    // The frame's top edge, between two handles, is drawn in a blue of the selection.
    const RS_Vector edge = pixel(RS_Vector(175, 60));
    const QColor frame(canvas.pixel(int(edge.x), int(edge.y)));
    EXPECT_GT(frame.blue(), frame.red() + 100);

    // A window dragged to the left, still held; the hover mark went with the press.
    press(RS_Vector(130, 140));
    EXPECT_FALSE(tool->isHighlightShown());
    // The window runs to the left and goes round the circle; the pictures are taken while the
    // button is still down, since the release would remove the band.
    move(RS_Vector(100, 120));
    move(RS_Vector(60, 50));
    shot("2_window");
    release(RS_Vector(60, 50));

    // The square dragged and turned, before the release.
    selectOnly(square, RS_Vector(190, 30));
    // The square is held by its centre and carried by (-50, 40), which puts it at the place given
    // below for the rotate handle.
    press(RS_Vector(170, 40));
    move(RS_Vector(150, 50));
    move(RS_Vector(120, 80));
    shot("3_moving");
    release(RS_Vector(120, 80));
    // Moved to (100, 60)-(140, 100): the rotate handle is 17 mm above the middle of the top edge.
    press(RS_Vector(120, 117));
    ASSERT_EQ(tool->getStatus(), RS_ActionDefault::Rotating);
    // Seen from the centre (120, 80), the pointer is about 53 degrees counter-clockwise of the
    // handle; Shift turns that into a multiple of fifteen.
    move(RS_Vector(80, 110), RS2::ShiftModifier);
    shot("4_rotating");
    release(RS_Vector(80, 110), RS2::ShiftModifier);
    shot("5_rotated");
}

TEST_F(DefaultTool, APressTakesTheSelectionFromTheDrawingAsItIsNow)
{
    selectOnly(circle, RS_Vector(110, 60));
    // The drawing is replaced behind the tool's back (as an import does) and something else is selected.
    graphic.clear();
    // The selected flag is set on the entity directly, without a click, so the tool is not told of
    // it. The shape pointers from SetUp must not be used after the clear.
    auto* fresh = add(new RS_Circle(&graphic, RS_CircleData(RS_Vector(60, 100), 10)));
    fresh->setSelected(true);

    // The press is at the centre, 10 from the outline, so it can only take hold of the circle if
    // the tool reads the current selection at that moment. Otherwise the drag would not carry the
    // centre by (20, 10) to (80, 110).
    drag(RS_Vector(60, 100), RS_Vector(80, 110));
    auto* moved = visibleOf<RS_Circle>(RS2::EntityCircle);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->getCenter(), RS_Vector(80, 110));
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{moved});
}
