// Container builders: rubber-band shapes, inscribed ellipses, offset outlines and arrays of copies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "clipperd.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_entitycontainerbuilder.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace {

// Compares x and y on their own and ignores any other member. The EXPECT macros let a test go on
// after a mismatch, so one run reports each corner that is off.
void expectBuilderNear(const RS_Vector& a, const RS_Vector& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Lists the corners counter-clockwise and closes the shape, so the fourth side runs back to the
// first corner. The polyline comes back as a raw pointer; callers add it at once to the container
// they passed as parent.
RS_Polyline* builderClosedSquare(RS_EntityContainer* parent, double x, double y, double size)
{
    auto* p = new RS_Polyline(parent);
    p->appendVertexs({{RS_Vector(x, y), 0.0},
                      {RS_Vector(x + size, y), 0.0},
                      {RS_Vector(x + size, y + size), 0.0},
                      {RS_Vector(x, y + size), 0.0}});
    p->setClosed(true);
    p->endPolyline();
    return p;
}

// The vertices of an offset outline: the start of every segment.
Clip::PathD builderOutlineOf(const RS_Entity* e)
{
    // The cast is unchecked, so the entity must be a container of segments, such as a polyline.
    // Taking only start points suffices for a closed outline, because the last segment ends where
    // the first begins; an open one would lose its final point.
    Clip::PathD path;
    for (const RS_Entity* seg : *static_cast<const RS_EntityContainer*>(e))
        path.emplace_back(seg->getStartpoint().x, seg->getStartpoint().y);
    return path;
}

} // namespace

TEST(RsEntityContainerBuilder, RectangleAndTriangleSides)
{
    RS_EntityContainer box;
    RS_EntityContainerBuilder(box).addRectangle(RS_Vector(0, 0), RS_Vector(10, 5));
    const RS_Vector expected[] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    ASSERT_EQ(box.count(), 4u);
    int i = 0;
    for (const RS_Entity* e : box) {
        EXPECT_EQ(e->rtti(), RS2::EntityLine);
        EXPECT_EQ(e->getParent(), &box);
        expectBuilderNear(e->getStartpoint(), expected[i]);
        // The modulo closes the loop: side 3 must run from (0, 5) back to (0, 0).
        expectBuilderNear(e->getEndpoint(), expected[(i + 1) % 4]);
        ++i;
    }
    // No border update is called here, so adding the sides must itself have kept the container's
    // borders current.
    expectBuilderNear(box.getMax(), {10, 5});

    RS_EntityContainer tri;
    // The apex lies midway between the corners' x values, (0 + 8) / 2 = 4, at y = 10, and the base
    // lies on y = 0.
    RS_EntityContainerBuilder(tri).addIsoscelesTriangle(RS_Vector(0, 10), RS_Vector(8, 0));
    ASSERT_EQ(tri.count(), 3u);
    expectBuilderNear(tri.first()->getStartpoint(), {0, 0});
    expectBuilderNear(tri.first()->getEndpoint(), {4, 10});
    expectBuilderNear(tri.last()->getStartpoint(), {8, 0});
}

TEST(RsEntityContainerBuilder, EllipseInscribedInTheBox)
{
    struct Case {
        RS_Vector c1, c2, center, majorP;
        double ratio;
    };
    // The major vector is half the longer side and the ratio is shorter over longer: a 10 × 4 box
    // gives (5, 0) and 4 / 10 = 0.4. The square pins the tie, where the major axis goes along y,
    // and its swapped corners must still give a positive vector.
    const Case cases[] = {
        {{0, 0}, {10, 4}, {5, 2}, {5, 0}, 0.4},
        {{0, 0}, {4, 10}, {2, 5}, {0, 5}, 0.4},
        {{6, 6}, {0, 0}, {3, 3}, {0, 3}, 1.0},
    };
    for (const Case& c : cases) {
        RS_EntityContainer preview;
        RS_EntityContainerBuilder(preview).addEllipse(c.c1, c.c2);
        ASSERT_EQ(preview.count(), 1u);
        const auto* e = static_cast<const RS_Ellipse*>(preview.first());
        ASSERT_EQ(e->rtti(), RS2::EntityEllipse);
        expectBuilderNear(e->getCenter(), c.center);
        expectBuilderNear(e->getMajorP(), c.majorP);
        EXPECT_DOUBLE_EQ(e->getRatio(), c.ratio);
        // A whole ellipse is stored as the span from 0 to 2π, compared exactly, not as two equal
        // angles.
        EXPECT_EQ(e->getAngle1(), 0.0);
        EXPECT_EQ(e->getAngle2(), RS_Const::TwoPi);
        EXPECT_FALSE(e->isReversed());
    }
    RS_EntityContainer none;
    // Equal corners span no box, so no degenerate ellipse may be added.
    RS_EntityContainerBuilder(none).addEllipse(RS_Vector(1, 1), RS_Vector(1, 1));
    EXPECT_EQ(none.count(), 0u);
}

TEST(RsEntityContainerBuilder, OffsetOutlinesAroundClosedShapes)
{
    // With distance 1 the miter outline is 12 × 12 = 144. Bevel loses four triangles of 0.5,
    // leaving 142, and true rounding gives 140 + π. The bevel area also fits the round bounds, so
    // the minimum of 12 vertices is what tells the two apart. Join type 7 must behave like 2.
    struct Case {
        int joinType;
        std::size_t minVertices, maxVertices;
        double minArea, maxArea;
    };
    // A 10 × 10 square grown by 1: miter keeps 4 corners, bevel cuts them, round joins round them (chords of each
    // quarter circle within the arc tolerance, at most the area of the true rounding).
    const Case cases[] = {
        {0, 4, 4, 143.9, 144.1},
        {1, 8, 8, 141.9, 142.1},
        {2, 12, 200, 140.5, 140 + RS_Const::Pi + 0.05},
        {7, 12, 200, 140.5, 140 + RS_Const::Pi + 0.05},
    };
    for (const Case& c : cases) {
        RS_EntityContainer source;
        source.addEntity(builderClosedSquare(&source, 0, 0, 10));
        RS_EntityContainer out;
        RS_EntityContainerBuilder(out).addOffset(&source, 1.0, c.joinType, false);
        ASSERT_EQ(out.count(), 1u) << c.joinType;
        const RS_Entity* e = out.first();
        ASSERT_EQ(e->rtti(), RS2::EntityPolyline);
        EXPECT_TRUE(static_cast<const RS_Polyline*>(e)->isClosed());
        EXPECT_TRUE(e->isSelected());
        const Clip::PathD outline = builderOutlineOf(e);
        EXPECT_GE(outline.size(), c.minVertices) << c.joinType;
        EXPECT_LE(outline.size(), c.maxVertices) << c.joinType;
        // The sign of the area depends on the direction of the outline, which this test leaves
        // open.
        const double area = std::fabs(Clip::Area(outline));
        EXPECT_GT(area, c.minArea) << c.joinType;
        EXPECT_LT(area, c.maxArea) << c.joinType;
        // Each join type leaves the straight sides 1 outside the square, so the borders reach (-1,
        // -1) even where the corner itself is cut off.
        expectBuilderNear(e->getMin(), {-1, -1}, 0.001);
    }
}

TEST(RsEntityContainerBuilder, OffsetUnitesAndSkipsLines)
{
    RS_EntityContainer lines;
    lines.addEntity(new RS_Line(&lines, RS_Vector(0, 0), RS_Vector(5, 5)));
    RS_EntityContainer out;
    RS_EntityContainerBuilder(out).addOffset(&lines, 1.0, 0, false);
    EXPECT_EQ(out.count(), 0u);
    // The last argument decides what happens to a line, which encloses nothing: false drops it,
    // true puts a line into the target. The target is reused, so the counts 0, 1 and 1 add up over
    // the three calls.
    RS_EntityContainerBuilder(out).addOffset(&lines, 1.0, 0, true);
    ASSERT_EQ(out.count(), 1u);
    EXPECT_EQ(out.first()->rtti(), RS2::EntityLine);
    // The result must be an entity with its own identity, not the source line itself.
    EXPECT_NE(out.first()->getUuid(), lines.first()->getUuid());
    RS_EntityContainer empty;
    RS_EntityContainerBuilder(out).addOffset(&empty, 1.0, 0, true);
    EXPECT_EQ(out.count(), 1u);

    // Two overlapping squares grow into one outline.
    RS_EntityContainer squares;
    squares.addEntity(builderClosedSquare(&squares, 0, 0, 10));
    squares.addEntity(builderClosedSquare(&squares, 5, 5, 10));
    RS_EntityContainer united;
    RS_EntityContainerBuilder(united).addOffset(&squares, 0.5, 0, false);
    ASSERT_EQ(united.count(), 1u);
    // Each square grows to 11 × 11, and they share the region from 4.5 to 10.5 on both axes, 6 ×
    // 6. The union is 242 - 36 = 206; two separate outlines would fail the count above.
    EXPECT_NEAR(std::fabs(Clip::Area(builderOutlineOf(united.first()))), 11.0 * 11.0 * 2 - 6.0 * 6.0, 0.2);

    // A circle drawn with the circle tool offsets like any outline.
    RS_EntityContainer circles;
    circles.addEntity(new RS_Circle(&circles, RS_CircleData(RS_Vector(0, 0), 5)));
    RS_EntityContainer ring;
    RS_EntityContainerBuilder(ring).addOffset(&circles, 1.0, 2, false);
    ASSERT_EQ(ring.count(), 1u);
    for (const Clip::PointD& p : builderOutlineOf(ring.first()))
        EXPECT_NEAR(std::hypot(p.x, p.y), 6.0, 0.1);
}

TEST(RsEntityContainerBuilder, RectangularArrayRunsColumnByColumn)
{
    RS_EntityContainer source;
    source.addEntity(new RS_Line(&source, RS_Vector(0, 0), RS_Vector(4, 0)));
    source.addEntity(new RS_Line(&source, RS_Vector(0, 0), RS_Vector(0, 2)));
    RS_EntityContainer out;
    // This asks for 2 rows and 3 columns with gaps of 1.0 and 0.5. The gaps are added to the
    // source's 4 × 2 size, so columns step by 4.5 and rows by 3.0.
    RS_EntityContainerBuilder(out).addArray(&source, 2, 3, 1.0, 0.5);
    ASSERT_EQ(out.count(), 12u);
    int n = 0;
    for (const RS_Entity* e : out) {
        // Copies come source entity first, then row, then column. For n = 7 this gives column 1,
        // row 1 and the second line, shifted by (4.5, 3).
        const int column = n / 4;
        const int row = (n / 2) % 2;
        const RS_Vector offset(4.5 * column, 3.0 * row);
        expectBuilderNear(e->getStartpoint(), offset);
        expectBuilderNear(e->getEndpoint(), (n % 2 == 0 ? RS_Vector(4, 0) : RS_Vector(0, 2)) + offset);
        EXPECT_EQ(e->getParent(), &out);
        ++n;
    }
    RS_EntityContainer none;
    // A zero or negative count on either axis gives no copies.
    RS_EntityContainerBuilder(none).addArray(&source, 0, 3, 1.0, 1.0);
    RS_EntityContainerBuilder(none).addArray(&source, 2, -1, 1.0, 1.0);
    EXPECT_EQ(none.count(), 0u);
}

TEST(RsEntityContainerBuilder, CircularArrayCountsWhileBelowCount)
{
    RS_EntityContainer source;
    source.addEntity(new RS_Line(&source, RS_Vector(10, 0), RS_Vector(12, 0)));
    RS_EntityContainer out;
    // The count may be fractional: steps 0, 1 and 2 lie below 2.5, so there are three copies, at
    // 0, 90 and 180 degrees.
    RS_EntityContainerBuilder(out).addArrayCircular(&source, 0.0, 0.0, 90.0, 2.5, RS_Vector(0, 0));
    ASSERT_EQ(out.count(), 3u);
    const RS_Vector starts[] = {{10, 0}, {0, 10}, {-10, 0}};
    int k = 0;
    for (const RS_Entity* e : out)
        expectBuilderNear(e->getStartpoint(), starts[k++]);
    RS_EntityContainer none;
    RS_EntityContainerBuilder(none).addArrayCircular(&source, 0.0, 0.0, 90.0, 0.0, RS_Vector(0, 0));
    RS_EntityContainerBuilder(none).addArrayCircular(&source, 0.0, 0.0, 90.0, -3.0, RS_Vector(0, 0));
    EXPECT_EQ(none.count(), 0u);
    // A source may be its own target: only the children present at the start are copied.
    RS_EntityContainerBuilder(source).addArrayCircular(&source, 45.0, 0.0, 90.0, 2.0, RS_Vector(0, 0));
    // One original plus two copies. Had the second step also copied the first step's result, there
    // would be four.
    EXPECT_EQ(source.count(), 3u);
}
