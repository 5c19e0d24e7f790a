// The G-code parser: points of every motion with their modes, feeds and arcs, reset and the motion counter, each line
// read as the machine reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gcodeparser.h"

namespace {

const float kNaNf = std::numeric_limits<float>::quiet_NaN();

// A parser at the origin, fed the lines.
struct Parsed {
    GCodeParser parser;
    explicit Parsed(std::initializer_list<const char*> lines, QVector3D start = QVector3D(0, 0, 0))
    {
        parser.reset(start);
        for (const char* line : lines) {
            parser.addCommand(QString(line));
        }
    }
    const PointSegment& at(int k) { return *parser.getPointSegmentList().at(k); }
    int size() { return static_cast<int>(parser.getPointSegmentList().size()); }
};

bool samePoint(const QVector3D& a, const QVector3D& b)
{
    auto same = [](float x, float y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.z(), b.z());
}

} // namespace

TEST(GCodeParser, FreshParserAndFirstMoves)
{
    GCodeParser parser;
    ASSERT_EQ(parser.getPointSegmentList().size(), 1);
    const PointSegment* start = parser.getPointSegmentList().first();
    EXPECT_TRUE(samePoint(*start->point(), {kNaNf, kNaNf, 0}));
    EXPECT_EQ(start->getLineNumber(), -1);
    EXPECT_EQ(parser.getCommandNumber(), -1);

    // The first move: x known, y not yet; no Z move, no feed read yet.
    const PointSegment* p = parser.addCommand(QString("G1 X10"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(samePoint(*p->point(), {10, kNaNf, 0}));
    EXPECT_EQ(p->getLineNumber(), 0);
    EXPECT_FALSE(p->isZMovement());
    EXPECT_EQ(p->getSpeed(), 0.0);
    EXPECT_EQ(parser.getCommandNumber(), 0);

    // Lines that make no point.
    EXPECT_EQ(parser.addCommand(QString("(only a comment)")), nullptr);
    EXPECT_EQ(parser.addCommand(QString("")), nullptr);
    EXPECT_EQ(parser.addCommand(QString("G21 G90")), nullptr);
}

TEST(GCodeParser, ResetKeepsModesAndCounter)
{
    GCodeParser parser;
    parser.setTraverseSpeed(2000);
    parser.reset(QVector3D(kNaNf, kNaNf, 0));
    const PointSegment* p = parser.addCommand(QString("G0 Z5"));
    EXPECT_TRUE(samePoint(*p->point(), {kNaNf, kNaNf, 5}));
    EXPECT_TRUE(p->isFastTraverse());
    EXPECT_EQ(p->getSpeed(), 2000.0);
    EXPECT_FALSE(p->isZMovement()); // x is not known yet

    parser.addCommand(QString("G20 G91 G18"));
    parser.addCommand(QString("G1 X1 F10"));
    parser.reset(QVector3D(1, 2, 3));
    ASSERT_EQ(parser.getPointSegmentList().size(), 1);
    EXPECT_EQ(*parser.getCurrentPoint(), QVector3D(1, 2, 3));
    // Inches, relative, G1, the plane and the feed carry on from the millimetres the parser was reset at; the
    // counter goes on. The point keeps its line's inches.
    p = parser.addCommand(QString("X1"));
    EXPECT_FALSE(p->isMetric());
    EXPECT_FALSE(p->isAbsolute());
    EXPECT_EQ(p->getLineNumber(), 2);
    EXPECT_NEAR(p->getSpeed(), 254.0, 1e-9);
    EXPECT_EQ(*parser.getCurrentPoint(), QVector3D(26.4f, 2, 3));
    PointSegment inMillimetres(p);
    inMillimetres.convertToMetric();
    EXPECT_NEAR(inMillimetres.point()->x(), 26.4, 1e-5);
    EXPECT_NEAR(inMillimetres.point()->y(), 2.0, 1e-5);
    EXPECT_NEAR(inMillimetres.point()->z(), 3.0, 1e-5);
    p = parser.addCommand(QString("G2 X1 Z1 I0 K1"));
    EXPECT_EQ(p->plane(), PointSegment::ZX);
}

TEST(GCodeParser, MotionsModesAndWords)
{
    // Z movement: only z changes.
    {
        Parsed p({"G0 X1 Y1", "G0 Z-1", "G0 X1 Y1 Z-1"});
        EXPECT_TRUE(p.at(2).isZMovement());
        EXPECT_FALSE(p.at(3).isZMovement());
    }
    // Relative moves.
    {
        Parsed p({"G91", "G1 X1", "G1 X1"});
        ASSERT_EQ(p.size(), 3);
        EXPECT_EQ(*p.at(2).point(), QVector3D(2, 0, 0));
        EXPECT_FALSE(p.at(1).isAbsolute());
        EXPECT_FALSE(p.at(2).isAbsolute());
    }
    // Inches: every word counts in its line's units, wherever the line's G20 or G21 stands; a feed given in
    // millimetres stays so after a later G20, as the firmware keeps it.
    {
        const struct {
            const char* name;
            std::initializer_list<const char*> lines;
            double speed; // mm/min of the last move
            float x;      // the last point, in its line's units
            bool metric;  // of the last point
        } cases[] = {
            {"F after G20", {"G20", "G1 X1 F10"}, 254.0, 1.0f, false},
            {"G20 after F on the same line", {"G1 X1 F10 G20"}, 254.0, 1.0f, false},
            {"G20 before F on the same line", {"G20 G1 X1 F10"}, 254.0, 1.0f, false},
            {"F in millimetres, then G20", {"G21 G1 X1 F250.", "G20", "G1 X2"}, 250.0, 2.0f, false},
            {"F in inches, then G21", {"G20 G1 X1 F10", "G21 G1 X2"}, 254.0, 2.0f, true},
            {"G21 and F on a line after G20", {"G20", "G21 G1 X2 F100"}, 100.0, 2.0f, true},
            // Given as the line leaves inverse time, F is taken as it stands, whatever the units.
            {"F in inches leaving inverse time", {"G93 G1 X1 F2", "G20 G94 G1 X2 F100"}, 100.0, 2.0f, false},
            {"F in inches after leaving inverse time", {"G93 G1 X1 F2", "G94", "G20 G1 X2 F100"}, 2540.0, 2.0f, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Parsed p(c.lines);
            const PointSegment& last = p.at(p.size() - 1);
            EXPECT_NEAR(last.getSpeed(), c.speed, 1e-9);
            EXPECT_FLOAT_EQ(last.point()->x(), c.x);
            EXPECT_EQ(last.isMetric(), c.metric);
        }
    }
    // Relative moves add up in millimetres across a change of units: 1 mm, an inch, 1 mm.
    {
        Parsed p({"G21 G91 G1 X1 F100", "G20 X1", "G21 X1"});
        EXPECT_FLOAT_EQ(p.at(2).point()->x(), 26.4f / 25.4f);
        EXPECT_FLOAT_EQ(p.at(3).point()->x(), 27.4f);
    }
    // The modal motion repeats on lines without a G word, even lines that move nothing.
    {
        Parsed p({"G1 X10 S300", "X20", "M5"});
        ASSERT_EQ(p.size(), 4);
        EXPECT_EQ(*p.at(2).point(), QVector3D(20, 0, 0));
        EXPECT_EQ(*p.at(3).point(), QVector3D(20, 0, 0));
        EXPECT_EQ(p.at(3).getLineNumber(), 2);
        EXPECT_EQ(p.at(3).getSpindleSpeed(), 300.0);
    }
    // A line is read whole: of two motion codes the last is its motion, one point; the line's other codes count
    // wherever they stand.
    {
        GCodeParser parser;
        parser.reset({0, 0, 0});
        const PointSegment* last = parser.addCommand(QString("G0 G1 X5 F100"));
        ASSERT_EQ(parser.getPointSegmentList().size(), 2);
        EXPECT_EQ(last, parser.getPointSegmentList().at(1));
        EXPECT_EQ(*last->point(), QVector3D(5, 0, 0));
        EXPECT_FALSE(last->isFastTraverse());
        const PointSegment* inches = parser.addCommand(QString("G1 X6 G20"));
        ASSERT_NE(inches, nullptr);
        EXPECT_FALSE(inches->isMetric());
        EXPECT_EQ(parser.getCurrentPoint()->x(), 6.0f * 25.4f);
    }
    // A feed move the firmware refuses for want of a feed rate moves nothing: an F0, inverse time (G93) without F,
    // and leaving inverse time without a new F.
    {
        const struct {
            const char* name;
            std::initializer_list<const char*> lines;
            int points; // besides the start
        } cases[] = {
            {"F0", {"G1 X1 F0"}, 0},
            {"inverse time without F", {"G93 G1 X1 F2", "G1 X2"}, 1},
            {"back from inverse time without F", {"G93 G1 X1 F2", "G94 G1 X2"}, 1},
            {"back from inverse time with F", {"G93 G1 X1 F2", "G94 G1 X2 F100"}, 2},
            {"a rapid needs none", {"G1 X1 F0", "G0 X2"}, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Parsed p(c.lines);
            EXPECT_EQ(p.size(), c.points + 1);
        }
        // In inverse time a move takes a minute over its F: 10 mm at F2 is 20 mm/min.
        Parsed p({"G93 G1 X10 F2"});
        EXPECT_NEAR(p.at(1).getSpeed(), 20.0, 1e-9);
    }
    // Probe moves feed and become the modal motion.
    {
        Parsed p({"F100", "G38.2 Z-10", "Z-12"});
        ASSERT_EQ(p.size(), 3);
        EXPECT_FALSE(p.at(1).isFastTraverse());
        EXPECT_EQ(p.at(1).getSpeed(), 100.0);
        EXPECT_EQ(*p.at(2).point(), QVector3D(0, 0, -12));
    }
    // Dwell: on the point before; G4 makes no point; the motion before it repeats.
    {
        Parsed p({"P0.5", "G1 X1", "G4 P1.5", "X2"});
        ASSERT_EQ(p.size(), 3);
        EXPECT_EQ(p.at(0).getDwell(), 0.5); // before any motion: the start point
        EXPECT_EQ(p.at(1).getDwell(), 1.5);
        EXPECT_EQ(*p.at(2).point(), QVector3D(2, 0, 0));
    }
    // A bare G is refused by the machine, and moves nothing; unknown codes and words are skipped.
    {
        Parsed p({"X5 G", "G0 X5", "G54 M8 T2 A7 X6"});
        ASSERT_EQ(p.size(), 3);
        EXPECT_TRUE(p.at(1).isFastTraverse());
        EXPECT_EQ(*p.at(1).point(), QVector3D(5, 0, 0));
        EXPECT_EQ(*p.at(2).point(), QVector3D(6, 0, 0));
    }
}

// The preview reads a line as the machine reads it (MachineLine): blanks anywhere and "/" dropped, ASCII letters of
// either case, comments as the firmware ends them, and a line the machine would refuse (a character above 0x7E, a
// letter without a number, a number that does not read) moves nothing; "ſ" is never taken for "S".
TEST(GCodeParser, ReadsALineAsTheMachineReadsIt)
{
    const float none = kNaNf;
    const struct {
        const char* line;
        QVector3D target; // NaN: no point
    } cases[] = {
        {"g1 x1 y.5", {1, 0.5f, 0}},
        {"G1 X 1 0 Y2", {10, 2, 0}},
        {"G1 X1 (move) Y2", {1, 2, 0}},
        {"G1 X1(a)2", {12, 0, 0}},
        {"G1 X1 ; Y2 (a) Z3", {1, 0, 0}},
        {"G1 X1 (open Y2", {1, 0, 0}},
        {"/G1 X3", {3, 0, 0}},
        {"G1 X+5 Z-.5", {5, 0, -0.5f}},
        {"G1 X1 Å¿"
         "100",
         {none, none, none}},
        {"G1 X1Ã©Y2", {none, none, none}},
        {"G1 XÂ "
         "5",
         {none, none, none}},
        {"X5 G", {none, none, none}},
        {"G1 X1.2.3", {none, none, none}},
        {"G1 Y- Z1", {none, none, none}},
        {"G38.3 Z-2", {0, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        GCodeParser parser;
        parser.reset({0, 0, 0});
        const PointSegment* p = parser.addCommand(QString::fromUtf8(c.line));
        if (std::isnan(c.target.x())) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(parser.getPointSegmentList().size(), 1);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p->point(), c.target);
    }
}

// A code is its whole number, as the firmware compares them: G38.2 is a probe, which moves and stays the motion in
// force; G38 is no motion.
TEST(GCodeParser, AProbesCodeIsReadWhole)
{
    const struct {
        const char* name;
        std::initializer_list<const char*> lines;
        std::vector<QVector3D> points;
    } cases[] = {
        {"G38.2 probes, and Z alone probes again", {"G38.2 Z-10 F100", "Z-12"}, {{0, 0, -10}, {0, 0, -12}}},
        {"G38.5 probes", {"G38.5 Z-3 F100"}, {{0, 0, -3}}},
        {"G38 moves nothing", {"G38 Z-10 F100"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed p(c.lines);
        ASSERT_EQ(p.size(), static_cast<int>(c.points.size()) + 1);
        for (std::size_t k = 0; k < c.points.size(); ++k)
            EXPECT_EQ(*p.at(static_cast<int>(k) + 1).point(), c.points[k]);
    }
}

// The modes are the machine's: the program's end (M2, M30) puts back G1, the XY plane and absolute distances, and
// after G80 axis words alone move nothing.
TEST(GCodeParser, TheProgramsEndAndMotionCancelSetTheModesAsTheMachineDoes)
{
    {
        Parsed p({"G91 G18 G0 X1", "M30", "X5", "G2 X7 I1"});
        ASSERT_EQ(p.size(), 5);
        EXPECT_EQ(*p.at(3).point(), QVector3D(5, 0, 0));
        EXPECT_FALSE(p.at(3).isFastTraverse());
        EXPECT_TRUE(p.at(3).isAbsolute());
        EXPECT_EQ(p.at(4).plane(), PointSegment::XY);
    }
    {
        Parsed p({"G1 X1", "G80", "X5"});
        ASSERT_EQ(p.size(), 2);
        EXPECT_EQ(*p.at(1).point(), QVector3D(1, 0, 0));
    }
    // A line's own work system or units go with the motion in force; G92's axis words are its own.
    {
        Parsed p({"G0 X1", "G54 X2", "G92 X0", "G20 X1"});
        ASSERT_EQ(p.size(), 4);
        EXPECT_EQ(*p.at(2).point(), QVector3D(2, 0, 0));
        EXPECT_EQ(*p.at(3).point(), QVector3D(1, 0, 0));
        EXPECT_FALSE(p.at(3).isMetric());
    }
}

TEST(GCodeParser, Arcs)
{
    {
        Parsed p({"G17 G2 X10 Y0 I5 J0 F600"});
        const PointSegment& a = p.at(1);
        EXPECT_TRUE(a.isArc());
        EXPECT_EQ(*a.center(), QVector3D(5, 0, 0));
        EXPECT_EQ(a.getRadius(), 5.0);
        EXPECT_TRUE(a.isClockwise());
        EXPECT_EQ(a.plane(), PointSegment::XY);
        EXPECT_EQ(a.getSpeed(), 600.0);
        EXPECT_FALSE(a.isFastTraverse());
        EXPECT_EQ(a.centerPoints(), (QList<double>{5, 0, 0}));
    }
    {
        Parsed p({"G18 G3 X0 Z10 I0 K5"});
        const PointSegment& a = p.at(1);
        EXPECT_EQ(a.plane(), PointSegment::ZX);
        EXPECT_EQ(*a.center(), QVector3D(0, 0, 5));
        EXPECT_NEAR(a.getRadius(), 5.0, 1e-6);
        EXPECT_FALSE(a.isClockwise());
    }
    {
        Parsed p({"G19 G2 Y10 Z0 J5 K0"});
        EXPECT_EQ(*p.at(1).center(), QVector3D(0, 5, 0));
        EXPECT_NEAR(p.at(1).getRadius(), 5.0, 1e-6);
    }
    {
        Parsed p({"G2 X10 Y0 R-5"});
        EXPECT_EQ(p.at(1).getRadius(), -5.0);
        EXPECT_NEAR(p.at(1).center()->x(), 5.0, 1e-5);
        EXPECT_NEAR(p.at(1).center()->y(), 0.0, 1e-5);
    }
    // Absolute arc centres.
    {
        Parsed p({"G0 X10 Y10", "G90.1 G2 X20 Y10 I15 J10", "G91.1 G3 X10 Y10 I-5 J0"});
        EXPECT_EQ(*p.at(2).center(), QVector3D(15, 10, 0));
        EXPECT_EQ(*p.at(3).center(), QVector3D(15, 10, 0));
    }
    // Neither offsets nor R: no centre, no radius.
    {
        Parsed p({"G2 X10 Y0"});
        EXPECT_TRUE(std::isnan(p.at(1).center()->x()));
        EXPECT_TRUE(std::isnan(p.at(1).getRadius()));
    }
}

TEST(GCodeParser, PointSegmentCopiesAndUnits)
{
    PointSegment arc(QVector3D(1, 2, 3), 7, QVector3D(0, 2, 3), 1.0, true);
    arc.setSpindleSpeed(500);
    arc.setDwell(2);
    arc.setSpeed(100);
    arc.setPlane(PointSegment::YZ);
    arc.setIsMetric(false);
    const PointSegment copy(&arc);
    EXPECT_EQ(*copy.point(), QVector3D(1, 2, 3));
    EXPECT_EQ(copy.getLineNumber(), 7);
    EXPECT_EQ(copy.getSpeed(), 100.0);
    EXPECT_EQ(copy.getSpindleSpeed(), 0.0);
    EXPECT_EQ(copy.getDwell(), 0.0);
    EXPECT_TRUE(copy.isArc());
    EXPECT_TRUE(copy.isClockwise());
    EXPECT_EQ(copy.plane(), PointSegment::YZ);
    EXPECT_FALSE(copy.isMetric());
    EXPECT_NE(copy.point(), arc.point());

    // Inches become millimetres once: point, centre and radius.
    arc.convertToMetric();
    arc.convertToMetric();
    EXPECT_TRUE(arc.isMetric());
    EXPECT_EQ(*arc.point(), QVector3D(25.4f, 50.8f, 76.2f));
    EXPECT_EQ(*arc.center(), QVector3D(0, 50.8f, 76.2f));
    EXPECT_NEAR(arc.getRadius(), 25.4, 1e-12);

    // Radius and direction count only with a centre.
    PointSegment bare;
    EXPECT_EQ(bare.point(), nullptr);
    EXPECT_TRUE(bare.points().isEmpty());
    bare.setRadius(3);
    bare.setIsClockwise(true);
    EXPECT_EQ(bare.getRadius(), 0.0);
    EXPECT_FALSE(bare.isClockwise());
    EXPECT_FALSE(bare.isArc());
    EXPECT_TRUE(bare.centerPoints().isEmpty());
    bare.setArcCenter(QVector3D(1, 1, 1));
    EXPECT_TRUE(bare.isArc());
    EXPECT_EQ(bare.getRadius(), 3.0);
    EXPECT_TRUE(bare.isClockwise());
}

TEST(GCodeParser, LongRelativeJobsDoNotDrift)
{
    // A raster row of 0.1 mm steps: single-precision sums would drift by hundredths of a millimetre.
    GCodeParser parser;
    parser.reset({0, 0, 0});
    parser.addCommand(QString("G91 G1 F3000"));
    for (int k = 0; k < 20000; ++k) {
        parser.addCommand(QString(k % 2 ? "X0.1 S100" : "X0.1 S0"));
    }
    EXPECT_EQ(parser.getCurrentPoint()->x(), 2000.0f);
    EXPECT_EQ(parser.getPointSegmentList().at(10001)->point()->x(), 1000.0f); // after the G1 line's own point
    for (int k = 0; k < 20000; ++k) {
        parser.addCommand(QString("X-0.1"));
    }
    EXPECT_NEAR(parser.getCurrentPoint()->x(), 0.0f, 1e-9);

    // A current point set from outside is where the next relative move starts.
    *parser.getCurrentPoint() = QVector3D(5, 5, 5);
    EXPECT_EQ(*parser.addCommand(QString("X1"))->point(), QVector3D(6, 5, 5));
}
