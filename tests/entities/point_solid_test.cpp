// Points, construction lines and solids: markers, nearest points, distances, arrow heads and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../geometry/test_canvas_doubles.h"
#include "lc_quadratic.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_constructionline.h"
#include "rs_entitycontainer.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_point.h"
#include "rs_solid.h"

TEST(Point, PaintsItsMarkerAndAnswersWithItsPosition)
{
    struct Case {
        int type;
        const char* call;
    };
    StubGraphicView view;
    for (const Case& c : {Case{0, "generalPoint"}, Case{1, "controlPoint"}, Case{2, "latestPoint"}, Case{7, ""}}) {
        RS_Point p(nullptr, RS_PointData(RS_Vector(3, 4), static_cast<RS_PointType>(c.type)));
        RecordingPainter painter;
        double offset = 0;
        p.draw(&painter, &view, offset);
        if (*c.call == '\0') {
            EXPECT_TRUE(painter.calls.empty());
        } else {
            ASSERT_EQ(painter.calls.size(), 1u);
            EXPECT_EQ(painter.calls[0].name, c.call);
            EXPECT_EQ(painter.calls[0].points[0], view.toGui(RS_Vector(3, 4)));
        }
        p.draw(&painter, nullptr, offset);
    }

    RS_Point p(nullptr, RS_PointData(RS_Vector(3, 4)));
    double d = 0;
    EXPECT_EQ(p.getNearestEndpoint(RS_Vector(0, 0), &d), RS_Vector(3, 4));
    EXPECT_DOUBLE_EQ(d, 5.0);
    RS_Entity* hit = nullptr;
    EXPECT_EQ(p.getNearestPointOnEntity(RS_Vector(0, 0), true, &d, &hit), RS_Vector(3, 4));
    EXPECT_EQ(hit, &p);
    EXPECT_DOUBLE_EQ(p.getDistanceToPoint(RS_Vector(0, 0), &hit), 5.0);
    EXPECT_FALSE(p.getNearestDist(1.0, RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, RS_Entity::NoDistance);
    EXPECT_EQ(p.getRadius(), 0.0);
    EXPECT_EQ(p.getRefPoints().size(), 1u);
    EXPECT_EQ(p.getMin(), RS_Vector(3, 4));
    EXPECT_EQ(p.getMax(), RS_Vector(3, 4));

    // On a circle of radius −5 about the origin, the radius taken absolute.
    EXPECT_TRUE(p.isTangent(RS_CircleData(RS_Vector(0, 0), -5)));
    EXPECT_FALSE(p.isTangent(RS_CircleData(RS_Vector(0, 0), 4)));

    p.rotate(RS_Vector(0, 0), RS_Const::HalfPi);
    EXPECT_NEAR(p.getPos().x, -4, 1e-12);
    EXPECT_NEAR(p.getMax().y, 3, 1e-12);
    p.moveStartpoint(RS_Vector(1, 1));
    EXPECT_EQ(p.getMin(), RS_Vector(1, 1));
    p.setPos(RS_Vector(9, 9));
    EXPECT_EQ(p.getMin(), RS_Vector(1, 1)); // stored only
    std::unique_ptr<RS_Entity> copy(p.clone());
    EXPECT_NE(copy->getId(), p.getId());
    EXPECT_EQ(copy->getStartpoint(), RS_Vector(9, 9));
}

TEST(ConstructionLine, InfiniteLineQueries)
{
    RS_ConstructionLine l(nullptr, RS_ConstructionLineData(RS_Vector(0, 0), RS_Vector(1, 1)));
    double d = 0;
    for (bool onEntity : {true, false}) {
        const RS_Vector p = l.getNearestPointOnEntity(RS_Vector(1, 0), onEntity, &d);
        EXPECT_NEAR(p.x, 0.5, 1e-12);
        EXPECT_NEAR(p.y, 0.5, 1e-12);
    }
    // Far beyond the two points: still the foot on the infinite line.
    const RS_Vector far = l.getNearestPointOnEntity(RS_Vector(10, 8));
    EXPECT_NEAR(far.x, 9, 1e-12);
    EXPECT_NEAR(l.getDistanceToPoint(RS_Vector(2, 0)), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(l.getDirection1(), RS_Const::Pi / 4, 1e-12);
    EXPECT_NEAR(l.getDirection2(), 5 * RS_Const::Pi / 4, 1e-12);
    EXPECT_EQ(l.getNearestEndpoint(RS_Vector(0.5, 0.5), &d), RS_Vector(0, 0)); // a tie gives point1
    EXPECT_FALSE(l.getMiddlePoint().valid);
    EXPECT_FALSE(l.getNearestMiddle(RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, RS_Entity::NoDistance);
    // The same conic as a line through the two points.
    RS_Line same(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_EQ(l.getQuadratic().getCoefficients(), same.getQuadratic().getCoefficients());

    RS_ConstructionLine point(nullptr, RS_ConstructionLineData(RS_Vector(2, 2), RS_Vector(2, 2)));
    EXPECT_FALSE(point.getNearestPointOnEntity(RS_Vector(0, 0), true, &d).valid);
    EXPECT_EQ(d, RS_Entity::NoDistance);
    EXPECT_EQ(point.getDistanceToPoint(RS_Vector(0, 0)), RS_Entity::NoDistance);

    // Moves change the points and leave the borders.
    l.move(RS_Vector(5, 0));
    EXPECT_EQ(l.getPoint1(), RS_Vector(5, 0));
    EXPECT_EQ(l.getMax(), RS_Vector(1, 1));
}

TEST(ConstructionLine, VirtualIntersectionSnappingUsesIt)
{
    // The container casts a ray through the mouse position and meets the nearest entity.
    RS_Information::registerServices();
    RS_EntityContainer c(nullptr, true);
    c.addEntity(new RS_Line(&c, RS_Vector(0, 5), RS_Vector(10, 5)));
    const RS_Vector hit = c.getNearestVirtualIntersection(RS_Vector(3, 4), RS_Const::HalfPi);
    EXPECT_NEAR(hit.x, 3, 1e-9);
    EXPECT_NEAR(hit.y, 5, 1e-9);
}

TEST(Solid, ArrowHeadNearestPointsAndTransforms)
{
    RS_Solid arrow(nullptr, RS_SolidData());
    arrow.shapeArrow(RS_Vector(0, 0), 0.0, 1.0);
    EXPECT_TRUE(arrow.isTriangle());
    EXPECT_EQ(arrow.getCorner(0), RS_Vector(0, 0));
    EXPECT_NEAR(arrow.getCorner(1).x, -1.0, 1e-12);
    // The back corners lie the arrow size behind the tip, tan 0.165 (0.16651) to either side.
    EXPECT_NEAR(arrow.getCorner(1).y, -std::tan(0.165), 1e-12);
    EXPECT_NEAR(arrow.getCorner(2).x, -1.0, 1e-12);
    EXPECT_NEAR(arrow.getCorner(2).y, std::tan(0.165), 1e-12);
    EXPECT_FALSE(arrow.getCorner(3).valid);
    EXPECT_FALSE(arrow.getCorner(4).valid);
    EXPECT_NEAR(arrow.getMin().x, -1.0, 1e-12);

    RS_Solid tri(nullptr, RS_SolidData(RS_Vector(0, 0), RS_Vector(4, 0), RS_Vector(0, 4)));
    tri.calculateBorders();
    double d = -1;
    RS_Entity* hit = nullptr;
    EXPECT_EQ(tri.getNearestPointOnEntity(RS_Vector(1, 1), true, &d, &hit), RS_Vector(1, 1));
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(hit, &tri);
    // Beyond a corner: the foot lies outside the box, so the corner itself.
    EXPECT_EQ(tri.getNearestPointOnEntity(RS_Vector(6, -1), true, &d), RS_Vector(4, 0));
    EXPECT_NEAR(d, std::sqrt(5.0), 1e-12);
    const RS_Vector edge = tri.getNearestPointOnEntity(RS_Vector(2, -1), true, &d);
    EXPECT_EQ(edge, RS_Vector(2, 0));
    EXPECT_DOUBLE_EQ(d, 1.0);
    // The feet are taken on the edges' whole lines: below the left corner the foot on the left edge's line
    // wins and, lying outside the box, gives way to the nearest corner.
    EXPECT_EQ(tri.getNearestPointOnEntity(RS_Vector(2, -3), true, &d), RS_Vector(0, 0));
    EXPECT_EQ(tri.getNearestPointOnEntity(RS_Vector(2, -3), false, &d), RS_Vector(0, -3));

    RS_Solid quad(nullptr, RS_SolidData(RS_Vector(0, 0), RS_Vector(4, 0), RS_Vector(4, 4), RS_Vector(0, 4)));
    quad.calculateBorders();
    EXPECT_EQ(quad.getNearestPointOnEntity(RS_Vector(1, 3), true, &d), RS_Vector(1, 3));
    EXPECT_EQ(quad.getNearestEndpoint(RS_Vector(5, 5), &d), RS_Vector(4, 4));
    quad.move(RS_Vector(1, 1));
    EXPECT_EQ(quad.getMax(), RS_Vector(5, 5));
    quad.scale(RS_Vector(1, 1), RS_Vector(2, 2));
    EXPECT_EQ(quad.getMax(), RS_Vector(9, 9));
    EXPECT_FALSE(quad.isInCrossWindow(RS_Vector(0, 0), RS_Vector(10, 10)));

    RS_Solid empty(nullptr, RS_SolidData());
    EXPECT_FALSE(empty.getNearestEndpoint(RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, RS_Entity::NoDistance);
    RS_Solid::setDistPtr(nullptr, 1.0);
}
