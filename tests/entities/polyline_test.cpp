// Polyline entity: vertices and bulges, closing rules, vertex edits, offsets, transforms and painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "arc_test_support.h"
#include "clipperd.h"
#include "curves_fakes.h"
#include "lc_clipperpaths.h"
#include "rs_arc.h"
#include "rs_constants.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_matrix.h"
#include "rs_polyline.h"
#include "rs_spline.h"
#include "rs_toolpathconfig.h"

namespace {
std::unique_ptr<RS_Polyline> rectangle(bool closed = true)
{
    auto p = std::make_unique<RS_Polyline>(nullptr);
    p->addVertex({0, 0});
    p->addVertex({10, 0});
    p->addVertex({10, 10});
    p->addVertex({0, 10});
    p->setClosed(closed);
    p->endPolyline();
    return p;
}
} // namespace

TEST(Polyline, EachSegmentUsesTheBulgeGivenWithItsFirstVertex)
{
    RS_Polyline p(nullptr);
    EXPECT_EQ(p.addVertex({0, 0}, 1), nullptr);
    EXPECT_EQ(p.count(), 0u);
    RS_Entity* seg = p.addVertex({2, 0}, 0);
    ASSERT_NE(seg, nullptr);
    ASSERT_EQ(seg->rtti(), RS2::EntityArc);
    auto* arc = static_cast<RS_Arc*>(seg);
    expectNear(arc->getCenter(), RS_Vector(1, 0));
    EXPECT_NEAR(arc->getRadius(), 1.0, 1e-12);
    EXPECT_FALSE(arc->isReversed());
    EXPECT_TRUE(arcfixture::passesThrough(*arc, RS_Vector(1, -1))); // to the right of the direction of travel
    expectNear(arc->getStartpoint(), RS_Vector(0, 0));
    expectNear(arc->getEndpoint(), RS_Vector(2, 0));
    EXPECT_EQ(arc->getParent(), &p);

    RS_Entity* straight = p.addVertex({4, 0}, -1);
    EXPECT_EQ(straight->rtti(), RS2::EntityLine);
    RS_Entity* mirrored = p.addVertex({6, 0}, 1e-11);
    ASSERT_EQ(mirrored->rtti(), RS2::EntityArc);
    EXPECT_TRUE(static_cast<RS_Arc*>(mirrored)->isReversed());
    EXPECT_TRUE(arcfixture::passesThrough(*static_cast<RS_Arc*>(mirrored), RS_Vector(5, 1)));
    EXPECT_EQ(p.addVertex({8, 0})->rtti(), RS2::EntityLine); // a bulge of 1e-11 is straight
    EXPECT_EQ(p.getStartpoint(), RS_Vector(0, 0));
    EXPECT_EQ(p.getEndpoint(), RS_Vector(8, 0));
    EXPECT_NEAR(p.getMin().y, -1.0, 1e-12);
    EXPECT_NEAR(p.getMax().y, 1.0, 1e-12);

    // Bulges of more than half a turn put the centre beyond the chord.
    RS_Polyline big(nullptr);
    big.addVertex({0, 0}, std::tan(3 * RS_Const::Pi / 8));
    auto* three = static_cast<RS_Arc*>(big.addVertex({2, 0}));
    EXPECT_NEAR(three->getAngleLength(), 1.5 * RS_Const::Pi, 1e-9);
    EXPECT_NEAR(three->getRadius(), std::sqrt(2.0), 1e-9);
    expectNear(three->getCenter(), RS_Vector(1, -1));
}

TEST(Polyline, ClosingRules)
{
    auto rect = rectangle();
    ASSERT_EQ(rect->count(), 4u);
    RS_Entity* closing = rect->getClosingEntity();
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(rect->last(), closing);
    EXPECT_EQ(closing->getStartpoint(), RS_Vector(0, 10));
    EXPECT_EQ(closing->getEndpoint(), RS_Vector(0, 0));
    EXPECT_EQ(rect->getEndpoint(), RS_Vector(0, 10)); // the last vertex, not the closing end

    // Adding to a closed polyline renews the closing segment.
    rect->addVertex({-5, 5});
    EXPECT_EQ(rect->count(), 5u);
    EXPECT_EQ(rect->last()->getStartpoint(), RS_Vector(-5, 5));

    // A last vertex equal to the first needs no closing segment.
    RS_Polyline round(nullptr);
    round.addVertex({0, 0});
    round.addVertex({10, 0});
    round.addVertex({10, 10});
    round.addVertex({0, 0});
    round.setClosed(true);
    round.endPolyline();
    EXPECT_EQ(round.count(), 3u);
    EXPECT_EQ(round.getClosingEntity(), nullptr);

    // A closing arc: the bulge given with the last vertex.
    RS_Polyline bulged(nullptr);
    bulged.addVertex({0, 0});
    bulged.addVertex({2, 0}, 1);
    bulged.setClosed(true, 0);
    ASSERT_EQ(bulged.count(), 2u);
    EXPECT_EQ(bulged.last()->rtti(), RS2::EntityArc);
    EXPECT_NEAR(bulged.getClosingBulge(), 1.0, 1e-12);
    // Opening again takes the closing segment away.
    bulged.setClosed(false, 0);
    EXPECT_EQ(bulged.count(), 1u);
    EXPECT_EQ(bulged.getClosingEntity(), nullptr);
    EXPECT_DOUBLE_EQ(bulged.getClosingBulge(), 0.0);
    EXPECT_EQ(bulged.getEndpoint(), RS_Vector(2, 0));
    EXPECT_DOUBLE_EQ(rect->getClosingBulge(), 0.0);
}

TEST(Polyline, AddEntityIsIgnoredAndVertexListsAppend)
{
    auto rect = rectangle(false);
    std::unique_ptr<RS_Line> stray(new RS_Line(RS_Vector(0, 0), RS_Vector(1, 1)));
    rect->addEntity(stray.get());
    EXPECT_EQ(rect->count(), 3u);

    RS_Polyline fromFile(nullptr, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    EXPECT_TRUE(fromFile.isClosed());
    fromFile.appendVertexs({});
    EXPECT_EQ(fromFile.count(), 0u);
    fromFile.appendVertexs({{RS_Vector(0, 0), 0.0}, {RS_Vector(4, 0), -1.0}, {RS_Vector(4, 4), 0.0}});
    ASSERT_EQ(fromFile.count(), 3u);
    EXPECT_EQ(fromFile.entityAt(1)->rtti(), RS2::EntityArc);
    expectNear(fromFile.getEndpoint(), RS_Vector(4, 4));
    EXPECT_EQ(fromFile.last(), fromFile.getClosingEntity());
    expectNear(fromFile.last()->getEndpoint(), RS_Vector(0, 0));

    // Prepending puts the segment first and moves the start.
    RS_Polyline chain(nullptr);
    chain.addVertex({0, 0});
    chain.addVertex({5, 0});
    chain.addVertex({-5, 0}, 0, true);
    EXPECT_EQ(chain.getStartpoint(), RS_Vector(-5, 0));
    EXPECT_EQ(chain.first()->getStartpoint(), RS_Vector(-5, 0));
    EXPECT_EQ(chain.first()->getEndpoint(), RS_Vector(0, 0));

    chain.removeLastVertex();
    EXPECT_EQ(chain.count(), 1u);
    EXPECT_EQ(chain.getEndpoint(), RS_Vector(0, 0));

    const RS_VectorSolutions refs = rectangle()->getRefPoints();
    ASSERT_EQ(refs.size(), 6u);
    EXPECT_EQ(refs[0], RS_Vector(0, 0));
    EXPECT_EQ(refs[4], RS_Vector(0, 0));
    EXPECT_EQ(refs[5], RS_Vector(0, 10));
}

TEST(Polyline, CloneOwnsItsSegmentsAndClosingEntity)
{
    auto rect = rectangle();
    rect->setSelected(true);
    std::unique_ptr<RS_Entity> copy(rect->clone());
    auto* c = static_cast<RS_Polyline*>(copy.get());
    EXPECT_NE(c->getId(), rect->getId());
    ASSERT_EQ(c->count(), 4u);
    EXPECT_NE(c->first(), rect->first());
    EXPECT_EQ(c->getClosingEntity(), c->last());
    c->addVertex({-5, 5});
    EXPECT_EQ(c->count(), 5u);
    EXPECT_EQ(rect->count(), 4u);
    EXPECT_TRUE(c->first()->isSelected());
}

TEST(Polyline, OffsetMovesEverySegmentAndJoinsTheCorners)
{
    auto rect = rectangle();
    const std::uint64_t oldId = rect->getId();
    ASSERT_TRUE(rect->offset(RS_Vector(5, -1), 1.0));
    ASSERT_EQ(rect->count(), 4u);
    const std::vector<RS_Vector> corners{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
    for (int i = 0; i < 4; ++i) {
        expectNear(rect->entityAt(i)->getStartpoint(), corners[static_cast<std::size_t>(i)], 1e-9);
        expectNear(rect->entityAt(i)->getEndpoint(), corners[static_cast<std::size_t>((i + 1) % 4)], 1e-9);
        EXPECT_EQ(rect->entityAt(i)->getParent(), rect.get());
    }
    EXPECT_EQ(rect->getClosingEntity(), rect->last());
    EXPECT_NE(rect->getId(), oldId);
    EXPECT_EQ(rect->getStartpoint(), RS_Vector(0, 0)); // the record keeps its points
    expectNear(rect->getMin(), RS_Vector(-1, -1));

    // A line running smoothly into a quarter arc: the arc keeps its centre and grows with the offset.
    RS_Polyline bend(nullptr);
    bend.addVertex({0, 0});
    bend.addVertex({10, 0}, std::tan(RS_Const::Pi / 8));
    bend.addVertex({15, 5});
    ASSERT_TRUE(bend.offset(RS_Vector(5, -1), 1.0));
    ASSERT_EQ(bend.count(), 2u);
    expectNear(bend.first()->getStartpoint(), RS_Vector(0, -1));
    ASSERT_EQ(bend.last()->rtti(), RS2::EntityArc);
    expectNear(bend.last()->getCenter(), RS_Vector(10, 5));
    EXPECT_NEAR(bend.last()->getRadius(), 6.0, 1e-9);
    expectNear(bend.last()->getStartpoint(), bend.first()->getEndpoint(), 1e-6);
    expectNear(bend.last()->getEndpoint(), RS_Vector(16, 5));

    RS_Polyline empty(nullptr);
    EXPECT_FALSE(empty.offset(RS_Vector(0, 0), 1));
}

TEST(Polyline, TransformsKeepTheChainJoined)
{
    RS_Polyline p(nullptr);
    p.addVertex({0, 0}, 1);
    p.addVertex({2, 0});
    p.addVertex({2, 2});
    p.move({1, 1});
    expectNear(p.getStartpoint(), RS_Vector(1, 1));
    expectNear(p.first()->getStartpoint(), RS_Vector(1, 1));
    p.rotate(RS_Vector(1, 1), RS_Const::HalfPi);
    expectNear(p.getEndpoint(), RS_Vector(-1, 3));
    expectNear(p.last()->getEndpoint(), RS_Vector(-1, 3));
    p.scale(RS_Vector(1, 1), RS_Vector(2, 2));
    expectNear(p.getEndpoint(), RS_Vector(-3, 5));
    p.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    expectNear(p.getEndpoint(), RS_Vector(3, 5));
    expectNear(p.first()->getEndpoint(), p.last()->getStartpoint());

    RS_Matrix m;
    m.rotate(0.3).scale(RS_Vector(2, 1)).move(RS_Vector(4, 0));
    p.transform(m);
    expectNear(p.first()->getEndpoint(), p.last()->getStartpoint());
    expectNear(p.last()->getEndpoint(), p.getEndpoint());
    expectNear(p.first()->getStartpoint(), p.getStartpoint());

    auto rect = rectangle();
    rect->moveRef(RS_Vector(0, 0), RS_Vector(-1, -1), 1e-3);
    expectNear(rect->getStartpoint(), RS_Vector(-1, -1));
    expectNear(rect->first()->getStartpoint(), RS_Vector(-1, -1));
    rect->stretch(RS_Vector(5, 5), RS_Vector(15, 15), RS_Vector(2, 0));
    expectNear(rect->entityAt(1)->getEndpoint(), RS_Vector(12, 10));
    expectNear(rect->entityAt(0)->getEndpoint(), RS_Vector(10, 0));
}

TEST(Polyline, DrawsTheBulgesItCutsAndPreviewsToolpaths)
{
    CurvesTestView view(100, 100);
    RS_Polyline p(nullptr);
    p.addVertex({10, 10}, 1);
    p.addVertex({90, 10});
    p.addVertex({90, 90});
    p.setClosed(true);
    p.endPolyline();

    CurvesTestPainter painter;
    double offset = 0;
    p.draw(&painter, &view, offset);
    ASSERT_EQ(painter.paths.size(), 1u);
    const QPainterPath& path = painter.paths[0].path;
    // The bulge is the half circle the job cuts, flattened as the job flattens it: down to (50, -30), not its chord.
    ASSERT_GT(path.elementCount(), 20);
    for (int i = 1; i < path.elementCount(); ++i) {
        EXPECT_EQ(path.elementAt(i).type, QPainterPath::LineToElement);
    }
    EXPECT_DOUBLE_EQ(path.elementAt(0).x, 10.0);
    EXPECT_DOUBLE_EQ(path.elementAt(0).y, 90.0);
    const QRectF box = path.boundingRect();
    EXPECT_NEAR(box.bottom(), 130.0, RS_Spline::ChordTolerance);
    EXPECT_DOUBLE_EQ(box.left(), 10.0);
    EXPECT_DOUBLE_EQ(box.top(), 10.0);
    const Clip::PathD cut = LC_ClipperPaths::breakPolyline(&p).front();
    for (std::size_t k = 0; k < cut.size(); ++k) {
        EXPECT_EQ(QPointF(path.elementAt(static_cast<int>(k))), QPointF(cut[k].x, 100.0 - cut[k].y)) << k;
    }
    QPainterPath shared;
    p.createDrawPath(shared, &view, offset);
    EXPECT_EQ(shared, path);

    RS_ToolpathConfig pocket;
    pocket.type = 1;
    p.setToolpathConfig(&pocket);
    p.draw(&painter, &view, offset);
    EXPECT_GT(painter.polylines.size(), 1u);
    EXPECT_EQ(painter.polylineColours.back(), RS_Color(38, 0, 255));
    p.setToolpathConfig(nullptr);
}

TEST(Polyline, PictureShowsTheArcsWhereTheyBulge)
{
    // A closed outline with a bulged side: the canvas shows the arc the job cuts, not its chord.
    RS_Polyline p(nullptr);
    p.addVertex({20, 20});
    p.addVertex({100, 20}, 1);
    p.addVertex({100, 80});
    p.addVertex({20, 80});
    p.setClosed(true);
    p.endPolyline();
    ASSERT_EQ(p.entityAt(1)->rtti(), RS2::EntityArc);

    QImage img(160, 100, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter qp(&img);
    CurvesTestPainter painter(&qp);
    painter.strokeWidth = 1.0;
    CurvesTestView view(160, 100);
    view.drawEntity(&painter, &p);
    qp.end();
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    img.save(QString(TK_TEST_OUTPUT_DIR) + "/polyline_bulges.png");

    // The arc's far side at x = 130 (a line along the pixels' edge, half in each) is painted; the chord at x = 100
    // is not.
    EXPECT_LT(std::min(qGray(img.pixel(129, 50)), qGray(img.pixel(130, 50))), 200);
    EXPECT_EQ(qGray(img.pixel(100, 50)), 255);
    EXPECT_LT(qGray(img.pixel(60, 80)), 128); // the bottom edge (drawing y = 20)
}

TEST(Polyline, BordersGrowWithEachVertexAsAFullRecountWouldGive)
{
    // Vertices appended and prepended, with bulges that push arcs outside the vertices' box.
    RS_Polyline p(nullptr);
    const struct {
        RS_Vector v;
        double bulge;
        bool prepend;
    } steps[] = {
        {{0, 0}, 1.0, false}, {{10, 0}, 0.0, false},  {{10, 10}, -0.5, false},
        {{-5, 3}, 1.0, true}, {{20, 20}, 0.0, false}, {{-8, -8}, 0.3, true},
    };
    for (const auto& s : steps) {
        p.addVertex(s.v, s.bulge, s.prepend);
        if (p.count() == 0)
            continue; // the first vertex only sets the start point
        const RS_Vector grownMin = p.getMin();
        const RS_Vector grownMax = p.getMax();
        p.calculateBorders();
        expectNear(grownMin, p.getMin(), 1e-12);
        expectNear(grownMax, p.getMax(), 1e-12);
    }
}

TEST(Polyline, SegmentsGivenAtOnceAreMadeWhenAskedAsVertexByVertex)
{
    // A closed chain with arcs of both turns: given at once its segments wait until something asks for them,
    // then come out as those of the same chain built vertex by vertex. What asks is every kind of access,
    // including a transform that moves the start before the segments exist.
    const std::vector<std::pair<RS_Vector, double>> vertices = {
        {RS_Vector(0, 0), 0.0}, {RS_Vector(10, 0), 0.5}, {RS_Vector(10, 10), -0.3}, {RS_Vector(3, 12), 0.0}};
    auto built = [&](bool atOnce) {
        auto p = std::make_unique<RS_Polyline>(nullptr, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
        if (atOnce) {
            p->appendVertexs(vertices);
        } else {
            for (const auto& [v, bulge] : vertices) {
                p->addVertex(v, bulge);
            }
            p->endPolyline();
        }
        return p;
    };
    auto expectSame = [](RS_Polyline& a, RS_Polyline& b, const char* what) {
        EXPECT_LT(a.getMin().distanceTo(b.getMin()), 1e-9) << what;
        EXPECT_LT(a.getMax().distanceTo(b.getMax()), 1e-9) << what;
        EXPECT_LT(a.getStartpoint().distanceTo(b.getStartpoint()), 1e-9) << what;
        EXPECT_LT(a.getEndpoint().distanceTo(b.getEndpoint()), 1e-9) << what;
        ASSERT_EQ(a.count(), b.count()) << what;
        for (unsigned i = 0; i < a.count(); ++i) {
            const RS_Entity* x = a.entityAt(static_cast<int>(i));
            const RS_Entity* y = b.entityAt(static_cast<int>(i));
            EXPECT_EQ(x->rtti(), y->rtti()) << what << " segment " << i;
            EXPECT_LT(x->getStartpoint().distanceTo(y->getStartpoint()), 1e-9) << what << " segment " << i;
            EXPECT_LT(x->getEndpoint().distanceTo(y->getEndpoint()), 1e-9) << what << " segment " << i;
            EXPECT_EQ(x->getParent(), &a) << what << " segment " << i;
        }
        ASSERT_NE(a.getClosingEntity(), nullptr) << what;
        EXPECT_EQ(a.getClosingEntity(), a.last()) << what;
    };

    // Counted, measured and copied while waiting; the copy makes its own. Vertex by vertex the end is the
    // vertex given, from a list the end its arc computes: alike to rounding.
    auto waiting = built(true);
    auto eager = built(false);
    EXPECT_EQ(waiting->count(), 4u);
    std::unique_ptr<RS_Entity> copy(waiting->clone());
    expectSame(*waiting, *eager, "read");
    expectSame(*static_cast<RS_Polyline*>(copy.get()), *eager, "copy");

    // A stretch that takes the start along, and a vertex added to the end.
    const RS_Vector corner1(-1, -1);
    const RS_Vector corner2(1, 1);
    const RS_Vector by(2, 3);
    auto stretched = built(true);
    stretched->stretch(corner1, corner2, by);
    eager = built(false);
    eager->stretch(corner1, corner2, by);
    expectSame(*stretched, *eager, "stretched");
    auto extended = built(true);
    extended->setNextBulge(0.2);
    extended->addVertex({-2, 6});
    eager = built(false);
    eager->setNextBulge(0.2);
    eager->addVertex({-2, 6});
    expectSame(*extended, *eager, "extended");
}
