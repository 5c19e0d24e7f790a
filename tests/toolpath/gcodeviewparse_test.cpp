// View segments of a parsed program: pieces, chords of arcs, extremes, shortest piece, the index of pieces per
// parsed point, and the pieces' own geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QFile>

#include "gcode_file_load.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "rs_constants.h"

namespace {

const float kViewNaN = std::numeric_limits<float>::quiet_NaN();

// As the CNC page loads a file: a fresh parser from (NaN, NaN, 0), then pieces with 0.1 mm arc chords.
struct Viewed {
    GCodeParser parser;
    GCodeViewParse view;
    explicit Viewed(std::initializer_list<const char*> lines, double precision = 0.0, bool degrees = true)
    {
        parser.setTraverseSpeed(2000);
        parser.reset(QVector3D(kViewNaN, kViewNaN, 0));
        for (const char* line : lines) {
            parser.addCommand(QString(line));
        }
        view.getLinesFromParser(&parser, precision, degrees);
    }
    const LineSegment& piece(int k) { return *view.getLines().at(k); }
};

} // namespace

TEST(GCodeViewParse, EmptyProgram)
{
    Viewed v({});
    EXPECT_TRUE(v.view.getLines().isEmpty());
    EXPECT_TRUE(std::isnan(v.view.getMinimumExtremes().x()));
    EXPECT_TRUE(std::isnan(v.view.getMaximumExtremes().z()));
    EXPECT_TRUE(std::isnan(v.view.getMinLength()));
    EXPECT_FALSE(v.view.getResolution().isValid());
    EXPECT_EQ(v.view.getLinesIndexes().size(), 1);
}

TEST(GCodeViewParse, StraightPiecesExtremesAndIndex)
{
    Viewed v({"G0 X0 Y0", "G1 X10 F600 S200"});
    ASSERT_EQ(v.view.getLines().size(), 2);
    const LineSegment& first = v.piece(0);
    EXPECT_TRUE(std::isnan(first.getStart().x()) && std::isnan(first.getStart().y()));
    EXPECT_EQ(first.getStart().z(), 0.0f);
    EXPECT_EQ(first.getEnd(), QVector3D(0, 0, 0));
    EXPECT_TRUE(first.isFastTraverse());
    EXPECT_EQ(first.getSpeed(), 2000.0);
    const LineSegment& second = v.piece(1);
    EXPECT_EQ(second.getStart(), QVector3D(0, 0, 0));
    EXPECT_EQ(second.getEnd(), QVector3D(10, 0, 0));
    EXPECT_EQ(second.getSpeed(), 600.0);
    EXPECT_EQ(second.getSpindleSpeed(), 200.0);
    EXPECT_FALSE(second.isFastTraverse());
    EXPECT_EQ(first.getLineNumber(), 0);
    EXPECT_EQ(second.getLineNumber(), 1);

    EXPECT_EQ(v.view.getMinimumExtremes(), QVector3D(0, 0, 0));
    EXPECT_EQ(v.view.getMaximumExtremes(), QVector3D(10, 0, 0));
    EXPECT_EQ(v.view.getMinLength(), 10.0);
    EXPECT_EQ(v.view.getLinesIndexes().toList(), (QList<QList<int>>{{0}, {1}, {}}));
    EXPECT_EQ(v.view.getResolution(), QSize(2, 1));

    // A line that moves nothing makes a piece of length 0 that leaves the minimum alone.
    Viewed m({"G0 X0 Y0", "G1 X10", "G1 X10.5", "M5"});
    ASSERT_EQ(m.view.getLines().size(), 4);
    EXPECT_EQ(m.piece(3).getStart(), m.piece(3).getEnd());
    EXPECT_EQ(m.view.getMinLength(), 0.5);
    EXPECT_EQ(m.view.getResolution(), QSize(22, 1));
}

TEST(GCodeViewParse, InchesBecomeMillimetres)
{
    Viewed v({"G20", "G1 X1 Y0.5"});
    ASSERT_EQ(v.view.getLines().size(), 1);
    EXPECT_FLOAT_EQ(v.piece(0).getEnd().x(), 25.4f);
    EXPECT_FLOAT_EQ(v.piece(0).getEnd().y(), 12.7f);
    EXPECT_FALSE(v.piece(0).isMetric());
    const PointSegment* p = v.parser.getPointSegmentList().at(1);
    EXPECT_TRUE(p->isMetric());
    EXPECT_FLOAT_EQ(p->point()->x(), 25.4f);
}

TEST(GCodeViewParse, ArcsBecomeChords)
{
    struct Case {
        double precision;
        bool degrees;
        int pieces;
    };
    const Case cases[] = {
        {0.0, true, 158}, // the CNC page: 0.1 mm chords, ceil(5 pi / 0.1)
        {10.0, true, 18}, // 10 degrees each
        {1.0, false, 16}, // 1 mm chords
    };
    for (const Case& c : cases) {
        Viewed v({"G0 X0 Y0 Z0", "G2 X10 Y0 I5 J0 F300"}, c.precision, c.degrees);
        const QList<LineSegment*>& lines = v.view.getLines();
        ASSERT_EQ(lines.size(), 1 + c.pieces) << c.precision;
        QList<int> expectedIndexes;
        for (int k = 1; k < lines.size(); ++k) {
            const LineSegment& s = *lines[k];
            EXPECT_TRUE(s.isArc());
            EXPECT_TRUE(s.isClockwise());
            EXPECT_EQ(s.getLineNumber(), 1);
            EXPECT_EQ(s.getSpeed(), 300.0);
            EXPECT_EQ(s.getStart(), lines[k - 1]->getEnd()); // one unbroken chain
            expectedIndexes.append(k);
        }
        EXPECT_EQ(lines.last()->getEnd(), QVector3D(10, 0, 0));
        EXPECT_EQ(v.view.getLinesIndexes().at(1), expectedIndexes);
        // Over the top, within the circle's box; chords do not set the shortest piece.
        EXPECT_NEAR(v.view.getMaximumExtremes().y(), 5.0, 1e-3);
        EXPECT_NEAR(v.view.getMinimumExtremes().y(), 0.0, 1e-6);
        EXPECT_TRUE(std::isnan(v.view.getMinLength()));
    }
    // An arc without a centre (or with an R too short for its chord) draws nothing; the pieces after it still
    // carry the line value of their table row.
    Viewed broken({"G0 X0 Y0", "G2 X10 Y0", "G2 X20 Y0 R4.99", "G1 X30"});
    ASSERT_EQ(broken.view.getLines().size(), 2);
    EXPECT_EQ(broken.piece(1).getLineNumber(), 3);
    EXPECT_EQ(broken.view.getLinesIndexes().at(3), QList<int>{1});
    EXPECT_TRUE(broken.view.getLinesIndexes().at(1).isEmpty());
}

TEST(GCodeViewParse, AppendsUntilReset)
{
    Viewed v({"G0 X0 Y0", "G1 X10"});
    v.view.getLinesFromParser(&v.parser, 0.0, true);
    ASSERT_EQ(v.view.getLines().size(), 4);
    EXPECT_EQ(v.view.getLinesIndexes().toList(), (QList<QList<int>>{{0, 2}, {1, 3}, {}}));
    EXPECT_EQ(v.piece(3).getLineNumber(), 1);
    v.view.reset();
    EXPECT_TRUE(v.view.getLines().isEmpty());
    EXPECT_TRUE(v.view.getLinesIndexes().isEmpty());
    EXPECT_TRUE(std::isnan(v.view.getMinLength()));
    EXPECT_TRUE(std::isnan(v.view.getMaximumExtremes().x()));

    // A parser reset after it made points goes on counting past its list: the index grows to fit.
    v.parser.reset({0, 0, 0});
    v.parser.addCommand(QString("G1 X3"));
    v.view.getLinesFromParser(&v.parser, 0.0, true);
    ASSERT_EQ(v.view.getLines().size(), 1);
    EXPECT_EQ(v.piece(0).getLineNumber(), 2);
    EXPECT_EQ(v.view.getLinesIndexes().size(), 3);
    EXPECT_EQ(v.view.getLinesIndexes().at(2), QList<int>{0});
    EXPECT_TRUE(v.view.getLinesIndexes().at(3).isEmpty());
    EXPECT_TRUE(v.view.getLinesIndexes().at(-1).isEmpty());

    // Lines read by a parser of its own.
    GCodeViewParse own;
    own.toObjRedux({"G0 X1 Y1 Z0", "G1 X4 Y5"}, 0.0, true);
    ASSERT_EQ(own.getLineSegmentList().size(), 2);
    EXPECT_EQ(own.getMinLength(), 5.0);
}

TEST(GCodeViewParse, PieceGeometryAndCopies)
{
    LineSegment s(QVector3D(0, 0, 0), QVector3D(10, 0, 0), 4);
    EXPECT_TRUE(s.contains({5, 0, 0}));
    EXPECT_TRUE(s.contains({0, 0, 0}));
    EXPECT_TRUE(s.contains({10, 0, 0}));
    EXPECT_FALSE(s.contains({5, 1, 0}));
    EXPECT_FALSE(s.contains({11, 0, 0}));
    EXPECT_EQ(s.getPoints(), (QList<double>{0, 0, 0, 10, 0, 0}));
    EXPECT_EQ(s.getPointArray(), (QList<QVector3D>{{0, 0, 0}, {10, 0, 0}}));

    s.setSpeed(100);
    s.setSpindleSpeed(50);
    s.setDwell(1);
    s.setIsArc(true);
    s.setIsClockwise(true);
    s.setPlane(PointSegment::ZX);
    s.setIsHighlight(true);
    s.setDrawn(true);
    s.setVertexIndex(12);
    const LineSegment copy(&s);
    EXPECT_EQ(copy.getSpeed(), 100.0);
    EXPECT_TRUE(copy.isArc());
    EXPECT_TRUE(copy.isHighlight());
    EXPECT_TRUE(copy.drawn());
    EXPECT_EQ(copy.vertexIndex(), 12);
    EXPECT_EQ(copy.getLineNumber(), 4);
    EXPECT_EQ(copy.getSpindleSpeed(), 0.0);
    EXPECT_EQ(copy.getDwell(), 0.0);
    EXPECT_FALSE(copy.isClockwise());
    EXPECT_EQ(copy.plane(), PointSegment::XY);

    // A grid too fine to count has no size.
    GCodeViewParse fine;
    fine.testExtremes(0, 0, 0);
    fine.testExtremes(1e6, 1e6, 0);
    fine.testLength({0, 0, 0}, {1e-5f, 0, 0});
    EXPECT_FALSE(fine.getResolution().isValid());
}

TEST(GCodeViewParse, TableRowsFindTheirPieces)
{
    // Loaded as the job pages load a file: one table row per non-empty line, holding the newest point's line
    // number; lines that make no point repeat the row before ("X-3-1 Y2", which the machine refuses, among them).
    QFile file(TK_TEST_DATA_DIR "/gcode/modes.nc");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    GCodeParser parser;
    parser.setTraverseSpeed(2000);
    parser.reset(QVector3D(kViewNaN, kViewNaN, 0));
    const std::vector<int> rows = loadGCodeRows(file.readAll(), parser);
    const std::vector<int> expected = {-1, -1, -1, 0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15, 15};
    EXPECT_EQ(rows, expected);

    GCodeViewParse view;
    view.getLinesFromParser(&parser, 0.0, true);
    const QList<LineSegment*>& lines = view.getLines();
    for (const int row : rows) {
        for (const int piece : view.getLinesIndexes().at(row)) {
            EXPECT_EQ(lines[piece]->getLineNumber(), row);
        }
    }
    // Inches became millimetres: G20 X1 Y1, then X2 at 20 inches a minute.
    const LineSegment& inches = *lines[view.getLinesIndexes().at(8).first()];
    EXPECT_FLOAT_EQ(inches.getEnd().x(), 50.8f);
    EXPECT_FALSE(inches.isMetric());
    EXPECT_NEAR(inches.getSpeed(), 508.0, 1e-9);
    // F counts in its line's units, which the line's own G21 makes millimetres.
    EXPECT_NEAR(lines[view.getLinesIndexes().at(9).first()]->getSpeed(), 100.0, 1e-9);
    // The dwell of G4 sits on the move before it.
    EXPECT_EQ(lines[view.getLinesIndexes().at(3).first()]->getDwell(), 0.5);
    // Absolute and relative arc centres draw the same half circles; the trailing M30 repeats the arc without a
    // centre and draws nothing.
    EXPECT_GT(view.getLinesIndexes().at(13).size(), 100);
    EXPECT_EQ(view.getLinesIndexes().at(14).size(), view.getLinesIndexes().at(13).size());
    EXPECT_TRUE(view.getLinesIndexes().at(15).isEmpty());
    for (const int piece : view.getLinesIndexes().at(14)) {
        EXPECT_NEAR((lines[piece]->getEnd().toVector2D() - QVector2D(5, 0)).length(), 5.0, 1e-4);
    }
}

TEST(GCodeViewParse, ArcsInOtherPlanes)
{
    QFile file(TK_TEST_DATA_DIR "/gcode/planes.nc");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    GCodeParser parser;
    parser.reset(QVector3D(kViewNaN, kViewNaN, 0));
    loadGCodeRows(file.readAll(), parser);
    GCodeViewParse view;
    view.getLinesFromParser(&parser, 0.0, true);
    // Each arc stays in its plane and on its circle: (0, 0, 5) and (5, 0, 10) in Z-X, (10, 5, 5) and (10, 5, 0)
    // in Y-Z.
    struct Arc {
        int line;
        PointSegment::Planes plane;
        QVector3D centre;
        float radius;
    };
    const Arc arcs[] = {{1, PointSegment::ZX, {0, 0, 5}, 5},
                        {2, PointSegment::ZX, {5, 0, 10}, 5},
                        {3, PointSegment::YZ, {10, 5, 5}, std::sqrt(50.0f)},
                        {4, PointSegment::YZ, {10, 5, 0}, 5}};
    for (const Arc& a : arcs) {
        const QList<int> pieces = view.getLinesIndexes().at(a.line);
        ASSERT_GT(pieces.size(), 10) << a.line;
        for (const int k : pieces) {
            const LineSegment& s = *view.getLines()[k];
            EXPECT_EQ(s.plane(), a.plane);
            EXPECT_NEAR((s.getEnd() - a.centre).length(), a.radius, 1e-3) << a.line;
            if (a.plane == PointSegment::ZX) {
                EXPECT_NEAR(s.getEnd().y(), 0.0, 1e-4);
            } else {
                EXPECT_NEAR(s.getEnd().x(), 10.0, 1e-4);
            }
        }
    }
}

TEST(GCodeViewParse, ArcsOfAProgramWithoutZWordsFromAFreshParser)
{
    // Loaded by a parser as it comes, with no start given: arcs of a program that never names Z still draw, in
    // 0.1 mm chords on their circles at Z 0, each ending where its line ends.
    GCodeParser parser;
    loadGCodeRows(QByteArray("G21 G90\n"
                             "G0 X0 Y0\n"
                             "G2 X10 Y0 I5 J0\n"
                             "G3 X20 Y0 I5 J0 ; comment\n"
                             "G2 X20 Y10 R5\n"
                             "G91 G3 X-10 Y0 I-5 J0\n"
                             "G90 G2 X10 Y10 I0 J5\n"),
                  parser);
    GCodeViewParse view;
    view.getLinesFromParser(&parser, 0.0, true);
    struct Arc {
        int line;
        QVector2D centre;
        QVector2D end;
        float radius;
        double sweep;
    };
    const Arc arcs[] = {{1, {5, 0}, {10, 0}, 5, RS_Const::Pi},
                        {2, {15, 0}, {20, 0}, 5, RS_Const::Pi},
                        {3, {20, 5}, {20, 10}, 5, RS_Const::Pi},
                        {4, {15, 10}, {10, 10}, 5, RS_Const::Pi},
                        {5, {10, 15}, {10, 10}, 5, RS_Const::TwoPi}};
    for (const Arc& a : arcs) {
        const QList<int> pieces = view.getLinesIndexes().at(a.line);
        EXPECT_EQ(pieces.size(), std::ceil(a.radius * a.sweep / GCodeViewParse::MinArcLength)) << a.line;
        for (const int k : pieces) {
            const LineSegment& s = *view.getLines()[k];
            EXPECT_TRUE(s.isArc());
            EXPECT_EQ(s.getEnd().z(), 0.0f) << a.line;
            EXPECT_NEAR((s.getEnd().toVector2D() - a.centre).length(), a.radius, 1e-4) << a.line;
        }
        ASSERT_FALSE(pieces.isEmpty()) << a.line;
        EXPECT_NEAR((view.getLines()[pieces.last()]->getEnd().toVector2D() - a.end).length(), 0.0, 1e-4) << a.line;
    }
}
