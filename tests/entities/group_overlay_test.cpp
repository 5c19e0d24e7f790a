// Groups (ownership, clones, transforms as one) and the overlay and selection boxes of the canvas.
#include <cmath>
#include <memory>

#include <QImage>

#include <gtest/gtest.h>

#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_engraveconfig.h"
#include "rs_group.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_overlaybox.h"
#include "rs_selectedoverlaybox.h"
#include "text_fakes.h"

namespace {

// Fails on an invalid vector even when its coordinates match. The default tolerance leaves room
// for the rounding of a turn by HalfPi.
void expectNear(const RS_Vector& v, double x, double y, double tol = 1e-9)
{
    EXPECT_TRUE(v.valid);
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

} // namespace

TEST(RS_Group, CloneOwnsItsOwnCopiesAndKeepsUuid)
{
    auto group = std::make_unique<RS_Group>(nullptr, true);
    // The owning group deletes its children, so the raw pointers stay good only as long as the
    // group lives.
    auto* a = new RS_Line(group.get(), RS_Vector(0, 0), RS_Vector(10, 0));
    auto* b = new RS_Line(group.get(), RS_Vector(10, 0), RS_Vector(10, 5));
    group->addEntity(a);
    group->addEntity(b);
    group->setSelected(true);

    std::unique_ptr<RS_Entity> copy(group->clone());
    ASSERT_EQ(copy->rtti(), RS2::EntityGroup);
    auto* cg = static_cast<RS_Group*>(copy.get());
    EXPECT_TRUE(cg->isOwner());
    // The uuid goes along with the copy, while the id is new for the group and for its children.
    EXPECT_EQ(cg->getUuid(), group->getUuid());
    EXPECT_NE(cg->getId(), group->getId());
    EXPECT_TRUE(cg->isSelected());
    ASSERT_EQ(cg->count(), 2u);
    EXPECT_NE(cg->entityAt(0), a);
    EXPECT_NE(cg->entityAt(1), b);
    EXPECT_NE(cg->entityAt(0)->getId(), a->getId());
    // A child still pointing at the source group would be left with a dangling parent once that
    // group is deleted.
    EXPECT_EQ(cg->entityAt(0)->getParent(), cg);

    // Deletes the clone together with its lines. Had it shared the source's lines, the reads below
    // would touch freed memory.
    copy.reset();
    // The source's lines survive the clone's deletion.
    EXPECT_EQ(group->count(), 2u);
    expectNear(static_cast<RS_Line*>(group->entityAt(1))->getEndpoint(), 10, 5);
}

TEST(RS_Group, NonOwningGroupLeavesItsEntitiesInPlace)
{
    RS_Group holder(nullptr, true);
    auto* line = new RS_Line(&holder, RS_Vector(0, 0), RS_Vector(1, 1));
    holder.addEntity(line);
    {
        // With false the group only refers to the line. Leaving this scope must not delete it, or
        // holder would keep a dangling pointer and delete it a second time.
        RS_Group scratch(nullptr, false);
        scratch.addEntity(line);
        EXPECT_EQ(scratch.count(), 1u);
        EXPECT_TRUE(scratch.isUngroup());
    }
    ASSERT_EQ(holder.count(), 1u);
    expectNear(static_cast<RS_Line*>(holder.entityAt(0))->getEndpoint(), 1, 1);
}

TEST(RS_Group, MovesRotatesAndScalesAsOne)
{
    // The configs are declared before the group, so they outlive the children that point at them.
    RS_EngraveConfig layer2(2);
    RS_EngraveConfig layer4(4);
    RS_Group group(nullptr, true);
    auto* line = new RS_Line(&group, RS_Vector(0, 0), RS_Vector(10, 0));
    auto* circle = new RS_Circle(&group, RS_CircleData(RS_Vector(0, 5), 2));
    line->setEngraveConfig(&layer2);
    circle->setEngraveConfig(&layer4);
    group.addEntity(line);
    group.addEntity(circle);

    group.move(RS_Vector(1, 2));
    expectNear(line->getStartpoint(), 1, 2);
    expectNear(circle->getCenter(), 1, 7);
    // A quarter turn about (1, 2): the line's end (11, 2) lies 10 to the right and goes 10 up, to
    // (1, 12). The circle's centre (1, 7) lies 5 above and goes 5 left, to (-4, 2).
    group.rotate(RS_Vector(1, 2), RS_Const::HalfPi);
    expectNear(line->getEndpoint(), 1, 12);
    expectNear(circle->getCenter(), -4, 2);
    // Doubles the distances from (1, 2): the end goes from 10 to 20 above it, the centre from 5 to
    // 10 left of it, and the radius from 2 to 4.
    group.scale(RS_Vector(1, 2), RS_Vector(2, 2));
    expectNear(line->getEndpoint(), 1, 22);
    expectNear(circle->getCenter(), -9, 2);
    EXPECT_NEAR(circle->getRadius(), 4.0, 1e-12);
    // The circle sets the lower corner, -9 - 4 = -13 and 2 - 4 = -2; the line sets the upper one,
    // (1, 22).
    expectNear(group.getMin(), -13, -2);
    expectNear(group.getMax(), 1, 22);
    // Each child keeps its own engrave layer.
    EXPECT_EQ(line->getEngraveConfig(false), &layer2);
    EXPECT_EQ(circle->getEngraveConfig(false), &layer4);
}

TEST(RS_SelectedOverlayBox, CornersFromTwoPointsAndRotationKeepsHandle)
{
    // The first two points are opposite corners, from which the other two are derived; the third
    // is the rotate handle, kept as given.
    RS_SelectedOverlayBoxData d(RS_Vector(0, 0), RS_Vector(10, 5), RS_Vector(5, 8));
    expectNear(d.topLeft, 0, 5);
    expectNear(d.topRight, 10, 5);
    expectNear(d.bottomRight, 10, 0);
    expectNear(d.bottomLeft, 0, 0);
    expectNear(d.rotateCtrl, 5, 8);

    RS_SelectedOverlayBox box(nullptr, d);
    // The quarter turn takes (x, y) to (-y, x), so the top right (10, 5) lands on (-5, 10). The
    // handle stays at (5, 8).
    box.rotate(RS_Vector(0, 0), RS_Const::HalfPi);
    expectNear(box.getTopRight(), -5, 10);
    expectNear(box.getTopLeft(), -5, 0);
    expectNear(box.getBottomRight(), 0, 10);
    expectNear(box.getRotateCtrl(), 5, 8);
    // The overload taking a vector, here built from the opposite angle, undoes the turn.
    box.rotate(RS_Vector(0, 0), RS_Vector(-RS_Const::HalfPi));
    expectNear(box.getTopRight(), 10, 5);
}

TEST(OverlayBoxes, NeutralQueriesAndTransformsThatChangeNothing)
{
    RS_OverlayBox rubber(nullptr, RS_OverlayBoxData(RS_Vector(1, 2), RS_Vector(3, 4)));
    RS_SelectedOverlayBox frame(nullptr, RS_SelectedOverlayBoxData(RS_Vector(0, 0), RS_Vector(10, 5), RS_Vector(5, 8)));
    EXPECT_EQ(rubber.rtti(), RS2::EntityOverlayBox);
    EXPECT_EQ(frame.rtti(), RS2::EntitySelectedOverlayBox);

    for (RS_Entity* e : std::initializer_list<RS_Entity*>{&rubber, &frame}) {
        // An arbitrary start value: still finding it after the queries shows that none of them
        // wrote a distance.
        double dist = 42.0;
        RS_Entity* hit = e;
        for (const RS_Vector& v :
             {e->getNearestEndpoint(RS_Vector(1, 1), &dist), e->getNearestPointOnEntity(RS_Vector(1, 1), true, &dist),
              e->getNearestCenter(RS_Vector(1, 1), &dist), e->getNearestMiddle(RS_Vector(1, 1), &dist),
              e->getNearestDist(1.0, RS_Vector(1, 1), &dist)}) {
            EXPECT_FALSE(v.valid);
            EXPECT_EQ(v.x, 0.0);
            EXPECT_EQ(v.y, 0.0);
        }
        EXPECT_EQ(dist, 42.0);
        EXPECT_EQ(e->getDistanceToPoint(RS_Vector(3, 4), &hit), -1.0);
        EXPECT_EQ(hit, e);
        e->move(RS_Vector(5, 5));
        e->scale(RS_Vector(0, 0), RS_Vector(3, 3));
        e->mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    }
    // Only the rubber box is turned here, because rotate does move the corners of the selection
    // frame.
    rubber.rotate(RS_Vector(0, 0), 1.0);
    expectNear(rubber.getCorner1(), 1, 2);
    expectNear(rubber.getCorner2(), 3, 4);
    expectNear(frame.getTopLeft(), 0, 5);
    expectNear(frame.getBottomRight(), 10, 0);
    expectNear(frame.getRotateCtrl(), 5, 8);

    std::unique_ptr<RS_Entity> copy(frame.clone());
    EXPECT_NE(copy->getId(), frame.getId());
    expectNear(static_cast<RS_SelectedOverlayBox*>(copy.get())->getTopRight(), 10, 5);
}

TEST(OverlayBoxes, PaintInScreenCoordinates)
{
    textfakes::FixedView view(200, 120);
    view.setFactor(10.0);
    view.setOffset(20, 20);
    QImage img = textfakes::blankImage(200, 120);
    textfakes::RecordingPainter painter(&img);
    double offset = 0.0;

    // With factor 10, offset 20 and height 120, a point lands on (20 + 10x, 100 - 10y), so (14, 8)
    // becomes (160, 20). The first corner is the larger one on both axes: the corners arrive in
    // the order given, not sorted.
    RS_OverlayBox rubber(nullptr, RS_OverlayBoxData(RS_Vector(14, 8), RS_Vector(11, 2)));
    rubber.draw(&painter, &view, offset);
    ASSERT_EQ(painter.overlayBoxes.size(), 1u);
    expectNear(painter.overlayBoxes[0][0], 160, 20);
    expectNear(painter.overlayBoxes[0][1], 130, 80);

    RS_SelectedOverlayBox frame(
        nullptr, RS_SelectedOverlayBoxData(RS_Vector(0, 0), RS_Vector(10, 5), RS_Vector(5, 5 + view.toGraphDY(34))));
    // The handle was placed toGraphDY(34) = 3.4 units above the top edge, which is 34 pixels at
    // this factor: 50 - 34 = 16.
    frame.draw(&painter, &view, offset);
    ASSERT_EQ(painter.selectedBoxes.size(), 1u);
    const auto& pts = painter.selectedBoxes[0];
    expectNear(pts[0], 20, 50);   // top left
    expectNear(pts[1], 120, 50);  // top right
    expectNear(pts[2], 120, 100); // bottom right
    expectNear(pts[3], 20, 100);  // bottom left
    expectNear(pts[4], 70, 16);   // rotate handle 34 px above the top edge
    EXPECT_EQ(offset, 0.0);

    QPainterPath path;
    // Neither box adds to a draw path, so output built from these paths does not contain them.
    frame.createDrawPath(path, &view, offset);
    rubber.createDrawPath(path, &view, offset);
    EXPECT_TRUE(path.isEmpty());
    img.save(QString::fromStdString(textfakes::outputPath("overlay_boxes.png")));
}
