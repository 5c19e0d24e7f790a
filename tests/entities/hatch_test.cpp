// Hatch entity: solid and pattern hatches, the limits of the pattern tiling, clipping and painting.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <QPainterPath>

#include "../geometry/test_canvas_doubles.h"
#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "lc_screenoutline.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_hatch.h"
#include "rs_line.h"
#include "rs_matrix.h"
#include "rs_pattern.h"
#include "rs_patternlist.h"

namespace {

// A closed square loop from (lo, lo) to (hi, hi), as plain container of lines.
RS_EntityContainer* hatchSquareLoop(RS_EntityContainer* hatch, double lo, double hi)
{
    auto* loop = new RS_EntityContainer(hatch, true);
    const RS_Vector c[4] = {RS_Vector(lo, lo), RS_Vector(hi, lo), RS_Vector(hi, hi), RS_Vector(lo, hi)};
    for (int i = 0; i < 4; ++i) {
        loop->addEntity(new RS_Line(loop, c[i], c[(i + 1) % 4]));
    }
    return loop;
}

// Registers "grid": one horizontal and one vertical stroke of length 1 from the origin.
void hatchRegisterGrid()
{
    auto grid = std::make_unique<RS_Pattern>("Grid");
    grid->addEntity(new RS_Line(grid.get(), RS_Vector(0, 0), RS_Vector(1, 0)));
    grid->addEntity(new RS_Line(grid.get(), RS_Vector(0, 0), RS_Vector(0, 1)));
    RS_PatternList::instance()->add(std::move(grid));
}

RS_EntityContainer* hatchPatternOf(RS_Hatch& h)
{
    for (RS_Entity* e : h) {
        if (e->getFlag(RS2::FlagTemporary)) {
            return static_cast<RS_EntityContainer*>(e);
        }
    }
    return nullptr;
}

class HatchPathPainter : public RecordingPainter {
public:
    void drawPath(const QPainterPath& p, RS2::PaintStyle, QColor) override
    {
        path = p;
        ++paths;
    }
    QPainterPath path;
    int paths = 0;
};

} // namespace

TEST(Hatch, SolidHatchKeepsItsLoopsAndIsNoContainer)
{
    RS_Hatch h(nullptr, RS_HatchData(true, 1.0, 0.0, "SOLID"));
    EXPECT_EQ(h.getUpdateError(), RS_Hatch::NotUpdated);
    h.addEntity(hatchSquareLoop(&h, 0, 10));
    h.addEntity(hatchSquareLoop(&h, 2, 4));
    h.update();
    EXPECT_EQ(h.getUpdateError(), RS_Hatch::NoError);
    EXPECT_FALSE(h.isContainer());
    EXPECT_EQ(h.countLoops(), 2);
    EXPECT_EQ(h.getMax(), RS_Vector(10, 10));
    // The loops show only while the borders are measured.
    EXPECT_FALSE(h.entityAt(0)->isVisible());
    EXPECT_TRUE(h.validate());
    EXPECT_EQ(h.getTotalArea(), 0.0);

    RS_Entity* hit = nullptr;
    EXPECT_EQ(h.getDistanceToPoint(RS_Vector(5, 5), &hit, RS2::ResolveNone, 0.5), 0.5);
    EXPECT_EQ(hit, &h);
    // Outside, as far as its outline, so that a click on its edge picks it.
    EXPECT_DOUBLE_EQ(h.getDistanceToPoint(RS_Vector(20, 5), &hit), 10.0);
    EXPECT_EQ(hit, &h);
    EXPECT_EQ(h.getNearestPointOnEntity(RS_Vector(20, 5)), RS_Vector(10, 5));

    // transform does nothing; mirroring turns the angle by twice the axis angle.
    h.transform(RS_Matrix(2, 0, 0, 2, 5, 5));
    EXPECT_EQ(h.getMax(), RS_Vector(10, 10));
    h.mirror(RS_Vector(0, 0), RS_Vector(10, 0));
    EXPECT_NEAR(h.getAngle(), 0.0, 1e-12);
    h.mirror(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_NEAR(h.getAngle(), RS_Const::HalfPi, 1e-12);
}

TEST(Hatch, UnknownPatternAndTheTilingLimits)
{
    RS_Hatch unknown(nullptr, RS_HatchData(false, 1.0, 0.0, "no such pattern"));
    unknown.addEntity(hatchSquareLoop(&unknown, 0, 10));
    unknown.update();
    EXPECT_EQ(unknown.getUpdateError(), RS_Hatch::UnknownPattern);
    EXPECT_EQ(hatchPatternOf(unknown), nullptr);
    EXPECT_EQ(unknown.countLoops(), 1);

    hatchRegisterGrid();
    // 1000 × 1000 over 1 × 1: a million copies are refused, every time it is asked.
    RS_Hatch huge(nullptr, RS_HatchData(false, 1.0, 0.0, "grid"));
    huge.addEntity(hatchSquareLoop(&huge, 0, 1000));
    huge.update();
    EXPECT_EQ(huge.getUpdateError(), RS_Hatch::TooManyCopies);
    EXPECT_EQ(hatchPatternOf(huge), nullptr);
    huge.update();
    EXPECT_EQ(huge.getUpdateError(), RS_Hatch::TooManyCopies);

    // A pattern scaled below the smallest size.
    RS_Hatch tiny(nullptr, RS_HatchData(false, 1e-7, 0.0, "grid"));
    tiny.addEntity(hatchSquareLoop(&tiny, 0, 10));
    tiny.update();
    EXPECT_EQ(tiny.getUpdateError(), RS_Hatch::SizeOutOfRange);

    // A loop with a gap does not close.
    RS_Hatch open(nullptr, RS_HatchData(false, 1.0, 0.0, "grid"));
    auto* loop = new RS_EntityContainer(&open, true);
    loop->addEntity(new RS_Line(loop, RS_Vector(0, 0), RS_Vector(10, 0)));
    loop->addEntity(new RS_Line(loop, RS_Vector(10, 0), RS_Vector(10, 10)));
    loop->addEntity(new RS_Line(loop, RS_Vector(9, 10), RS_Vector(0, 0)));
    open.addEntity(loop);
    open.update();
    EXPECT_EQ(open.getUpdateError(), RS_Hatch::LoopNotClosed);
}

TEST(Hatch, PatternIsClippedToTheLoops)
{
    hatchRegisterGrid();
    RS_Hatch h(nullptr, RS_HatchData(false, 1.0, 0.0, "grid"));
    h.addEntity(hatchSquareLoop(&h, 0.5, 9.5));
    h.update();
    ASSERT_EQ(h.getUpdateError(), RS_Hatch::NoError);
    EXPECT_TRUE(h.isContainer());
    RS_EntityContainer* pattern = hatchPatternOf(h);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(h.countLoops(), 1);
    // Rows and columns at 1 … 9, each cut to the 9 units inside the square.
    EXPECT_EQ(pattern->count(), 180u);
    double length = 0.0;
    for (RS_Entity* piece : *pattern) {
        length += piece->getLength();
        EXPECT_TRUE(piece->getMin().isInWindow(RS_Vector(0.5, 0.5), RS_Vector(9.5, 9.5)));
        EXPECT_TRUE(piece->getMax().isInWindow(RS_Vector(0.5, 0.5), RS_Vector(9.5, 9.5)));
    }
    EXPECT_NEAR(length, 162.0, 1e-9);

    // A copy rebuilds its own pattern; moving rebuilds it in the new place.
    std::unique_ptr<RS_Entity> copy(h.clone());
    auto* ch = static_cast<RS_Hatch*>(copy.get());
    ASSERT_NE(hatchPatternOf(*ch), nullptr);
    EXPECT_NE(hatchPatternOf(*ch), pattern);
    EXPECT_EQ(hatchPatternOf(*ch)->count(), 180u);
    h.move(RS_Vector(100, 0));
    ASSERT_NE(hatchPatternOf(h), nullptr);
    EXPECT_NEAR(hatchPatternOf(h)->getMin().x, 100.5, 1e-9);

    // Painting hands every child to the view, which shows the pieces but not the hidden loop.
    StubGraphicView view;
    RecordingPainter painter;
    double offset = 0.0;
    h.draw(&painter, &view, offset);
    EXPECT_EQ(painter.countOf("line"), 180);
}

TEST(Hatch, SolidPaintingIsOnePathOfPolygonsAndCircles)
{
    RS_Hatch h(nullptr, RS_HatchData(true, 1.0, 0.0, "SOLID"));
    h.addEntity(hatchSquareLoop(&h, 0, 100));
    auto* round = new RS_EntityContainer(&h, true);
    round->addEntity(new RS_Circle(round, RS_CircleData(RS_Vector(50, 50), 10)));
    h.addEntity(round);
    h.update();
    StubGraphicView view(400, 300);
    HatchPathPainter painter;
    double offset = 0.0;
    h.draw(&painter, &view, offset);
    ASSERT_EQ(painter.paths, 1);
    // One closed square polygon and one ellipse sub-path.
    int moves = 0;
    for (int i = 0; i < painter.path.elementCount(); ++i) {
        moves += painter.path.elementAt(i).isMoveTo() ? 1 : 0;
    }
    EXPECT_EQ(moves, 2);
    const QRectF box = painter.path.boundingRect();
    const RS_Vector a = view.toGui(RS_Vector(0, 0));
    const RS_Vector b = view.toGui(RS_Vector(100, 100));
    EXPECT_NEAR(box.width(), std::fabs(b.x - a.x), 1e-6);
    EXPECT_NEAR(box.height(), std::fabs(b.y - a.y), 1e-6);
}

// A hatch's curved edges are painted as the job flattens them (one flattening, one tolerance), not at the screen's
// own step: every point of the painted half disc is a point of the job's arc or its straight edge.
TEST(Hatch, CurvedEdgesArePaintedAsTheJobFlattensThem)
{
    for (const double zoom : {1.0, 8.0}) {
        RS_Hatch h(nullptr, RS_HatchData(true, 1.0, 0.0, "SOLID"));
        auto* loop = new RS_EntityContainer(&h, true);
        loop->addEntity(new RS_Line(loop, RS_Vector(-20, 0), RS_Vector(20, 0)));
        const RS_ArcData half(RS_Vector(0, 0), 20, 0, M_PI, false);
        loop->addEntity(new RS_Arc(loop, half));
        h.addEntity(loop);
        h.update();
        StubGraphicView view(400, 300);
        view.setFactor(zoom);
        HatchPathPainter painter;
        double offset = 0.0;
        h.draw(&painter, &view, offset);
        ASSERT_EQ(painter.paths, 1);
        // The hatch keeps loops of its own: the job's arc is made from the same data.
        const RS_Arc arc(nullptr, half);
        const LC_Polygon cut = LC_ScreenOutline::toScreen(LC_ClipperPaths::breakArc(&arc), view);
        ASSERT_GT(cut.size(), 8u);
        std::size_t painted = 0;
        for (int i = 0; i < painter.path.elementCount(); ++i) {
            const QPointF p = painter.path.elementAt(i);
            bool onCut = false;
            for (const RS_Vector& q : cut)
                onCut = onCut || (std::fabs(q.x - p.x()) < 1e-6 && std::fabs(q.y - p.y()) < 1e-6);
            painted += onCut ? 1 : 0;
        }
        // The arc's points, and no others of a finer or coarser step (the line adds none between its ends).
        EXPECT_GE(painted, cut.size()) << zoom;
        EXPECT_LE(static_cast<std::size_t>(painter.path.elementCount()), cut.size() + 2) << zoom;
    }
}
