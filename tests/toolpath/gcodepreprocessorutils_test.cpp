// G-code text helpers and arc geometry: comments, words, codes, coordinates, decimals, feed override, arc centres,
// angles, sweeps and the points along an arc; NaN-aware minimum and maximum.
#include <gtest/gtest.h>

#include <QColor>
#include <QLoggingCategory>

#include <cmath>
#include <iterator>
#include <limits>

#include "gcodepreprocessorutils.h"
#include "rs_constants.h"
#include "util.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Utils = GCodePreprocessorUtils;

QList<QString> wordsOf(std::initializer_list<const char*> words)
{
    QList<QString> out;
    for (const char* w : words) {
        out.append(QString::fromLatin1(w));
    }
    return out;
}

// Debug texts of the G-code helpers, caught while a test runs.
QStringList gCodeDebugTexts;
void catchGCodeDebug(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (QByteArray(context.category) == "tk.toolpath") {
        gCodeDebugTexts.append(text);
    }
}

} // namespace

TEST(GCodeText, RemoveAndParseComments)
{
    struct Case {
        const char* line;
        const char* removed;
        const char* comment;
    };
    const Case cases[] = {
        {"G1 X1 (move) Y2", "G1 X1  Y2", "(move)"},
        {"G1 X1 ; move", "G1 X1", "; move"},
        {"(note)", "", "(note)"},
        {"G1 X1 (open", "G1 X1 (open", ""},
        {"(a (b) c)", "(a", "(b)"},
        {"G1 X1", "G1 X1", ""},
        {"  G0 X2  ", "G0 X2", ""},
        {"G1 (a) X1 (b) ; c", "G1  X1", "(a)"},
        {"G1 X1 ;", "G1 X1", ""}, // a lone ";" is no comment to read, but is removed
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::removeComment(c.line), QString(c.removed)) << c.line;
        EXPECT_EQ(Utils::parseComment(c.line), QString(c.comment)) << c.line;
    }
    EXPECT_EQ(Utils::removeAllWhitespace(" G1\tX1 Y 2\n"), QString("G1X1Y2"));
}

TEST(GCodeText, SplitIntoWords)
{
    struct Case {
        const char* line;
        QList<QString> words;
    };
    const Case cases[] = {
        {"G0X-1.5Y.5", wordsOf({"G0", "X-1.5", "Y.5"})},
        {"N10 G1 X1", wordsOf({"N10", "G1", "X1"})},
        {"X1-2", wordsOf({"X1", "2"})},
        {"G1 X 10", wordsOf({"G1", "X10"})},
        {"G X5", wordsOf({"GX5"})},
        {"g01 x1", wordsOf({"g01", "x1"})},
        {"G38.2 Z-10 F100", wordsOf({"G38.2", "Z-10", "F100"})},
        {"*%#=$H", wordsOf({"H"})},
        {"X5 G", wordsOf({"X5", "G"})},
        {"", {}},
        {"G1 X1\xC3\xA9Y2", wordsOf({"G1", "X1", "Y2"})}, // a non-ASCII letter is dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::splitCommand(QString::fromUtf8(c.line)), c.words) << c.line;
    }
}

TEST(GCodeText, CodesAndCoordinates)
{
    EXPECT_EQ(Utils::parseCodes(wordsOf({"G1", "g01", "G38.2", "G", "X5", "Gx"}), 'G'),
              (QList<float>{1.0f, 1.0f, 38.2f, 0.0f, 0.0f}));
    EXPECT_EQ(Utils::parseCodes(wordsOf({"M3", "S1000", "m05"}), 'M'), (QList<float>{3.0f, 5.0f}));
    EXPECT_EQ(Utils::parseGCodes("G01 G38.2 g0 X1"), (QList<int>{1, 38, 0}));
    EXPECT_EQ(Utils::parseMCodes("M03 S1 m5 G99999999999"), (QList<int>{3, 5}));
    EXPECT_EQ(Utils::parseGCodes("G99999999999"), (QList<int>{0})); // too big for an int

    const QList<QString> words = wordsOf({"G1", "X5", "X7"});
    EXPECT_EQ(Utils::parseCoord(words, 'X'), 5.0);
    EXPECT_TRUE(std::isnan(Utils::parseCoord(words, 'Y')));
    EXPECT_EQ(Utils::parseCoord(wordsOf({"x2.5"}), 'X'), 2.5);
    EXPECT_EQ(Utils::parseCoord(wordsOf({"X1.2.3"}), 'X'), 0.0); // unreadable
    EXPECT_EQ(Utils::parseCoord(wordsOf({"X1e400"}), 'X'), 0.0); // beyond a double

    const QVector3D start(1, 2, 3);
    EXPECT_EQ(Utils::updatePointWithCommand(words, start, true), QVector3D(7, 2, 3));
    EXPECT_EQ(Utils::updatePointWithCommand(wordsOf({"X1", "Z-1"}), start, false), QVector3D(2, 2, 2));
    EXPECT_EQ(Utils::updatePointWithCommand(QString("G1 Y-2"), start, true), QVector3D(1, -2, 3));
    EXPECT_EQ(Utils::updatePointWithCommand(start, kNaN, 4, kNaN, true), QVector3D(1, 4, 3));
}

TEST(GCodeText, TruncateDecimalsAndOverrideSpeed)
{
    struct Case {
        int decimals;
        const char* line;
        const char* result;
    };
    const Case cases[] = {
        {3, "G1 X1.23456 Y2.5", "G1 X1.235 Y2.500"},
        {3, "G1 X10", "G1 X10"},
        {2, "G1 X-0.005 Y.5", "G1 X-0.01 Y0.50"}, // the sign stays where it was
        {1, "G1 X. Y1.", "G1 X. Y1.0"},           // a lone "." does not read
        {0, "G1 X2.7", "G1 X3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::truncateDecimals(c.decimals, c.line), QString(c.result)) << c.line;
    }

    double old = 0.0;
    EXPECT_EQ(Utils::overrideSpeed("G1 X1 F1000", 50.0, &old), QString("G1 X1 F500"));
    EXPECT_EQ(old, 1000.0);
    EXPECT_EQ(Utils::overrideSpeed("G1 X1 f200 F300", 150.0), QString("G1 X1 F300 F300"));
    EXPECT_EQ(Utils::overrideSpeed("G1 X1", 50.0, &old), QString("G1 X1"));
    EXPECT_EQ(Utils::overrideSpeed("G1 F.", 50.0), QString("G1 F0"));

    EXPECT_EQ(Utils::generateG1FromPoints({1, 2, 3}, {4, 6, kNaN}, true, 2), QString("G1X4.00Y6.00"));
    EXPECT_EQ(Utils::generateG1FromPoints({1, 2, 3}, {4, 6, 3}, false, 1), QString("G1X3.0Y4.0Z0.0"));
}

TEST(GCodeArcs, CentreFromRadius)
{
    struct Case {
        QVector3D start, end;
        double r;
        bool clockwise;
        QVector3D centre;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 5, true, {5, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, 5, false, {5, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, -5, true, {5, 0, 0}},
        // A quarter either side of the chord; negative R takes the longer way round the other centre.
        {{0, 0, 0}, {10, 10, 0}, 10, true, {10, 0, 0}},
        {{0, 0, 0}, {10, 10, 0}, 10, false, {0, 10, 0}},
        {{0, 0, 0}, {10, 10, 0}, -10, true, {0, 10, 0}},
        {{10, 10, 4}, {20, 10, 4}, 5, true, {15, 10, 0}},
    };
    for (const Case& c : cases) {
        for (bool absoluteIJK : {false, true}) {
            const QVector3D centre = Utils::convertRToCenter(c.start, c.end, c.r, absoluteIJK, c.clockwise);
            EXPECT_NEAR(centre.x(), c.centre.x(), 1e-4) << c.r << " absolute " << absoluteIJK;
            EXPECT_NEAR(centre.y(), c.centre.y(), 1e-4) << c.r << " absolute " << absoluteIJK;
            EXPECT_EQ(centre.z(), 0.0f);
        }
    }

    // R shorter than half the chord: a NaN centre and the two debug texts.
    QLoggingCategory::setFilterRules("tk.toolpath.debug=true");
    gCodeDebugTexts.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchGCodeDebug);
    const QVector3D bad = Utils::convertRToCenter({0, 0, 0}, {10, 0, 0}, 4, false, true);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(std::isnan(bad.x()) && std::isnan(bad.y()));
    EXPECT_EQ(gCodeDebugTexts,
              (QStringList{"GCodePreprocessorUtils::convertRToCenter", "Error computing arc radius."}));
}

TEST(GCodeArcs, CentreFromOffsets)
{
    const QVector3D start(1, 1, 1);
    const QVector3D end(11, 1, 1);
    EXPECT_EQ(Utils::updateCenterWithCommand(wordsOf({"G2", "I5", "J0"}), start, end, false, true), QVector3D(6, 1, 1));
    EXPECT_EQ(Utils::updateCenterWithCommand(wordsOf({"G2", "I5", "J0"}), start, end, true, true), QVector3D(5, 0, 1));
    // A later word wins; I/J/K win over R.
    EXPECT_EQ(Utils::updateCenterWithCommand(wordsOf({"i1", "I5", "R9"}), start, end, false, true), QVector3D(6, 1, 1));
    const QVector3D fromR = Utils::updateCenterWithCommand(wordsOf({"R5"}), start, end, false, true);
    EXPECT_NEAR(fromR.x(), 6, 1e-5);
    EXPECT_NEAR(fromR.y(), 1, 1e-5);
    // Neither: no centre.
    EXPECT_TRUE(std::isnan(Utils::updateCenterWithCommand(wordsOf({"G2"}), start, end, false, true).x()));
}

TEST(GCodeArcs, AnglesAndSweeps)
{
    const QVector3D c(5, 5, 0);
    EXPECT_DOUBLE_EQ(Utils::getAngle(c, {5, 0, 0}), 3 * RS_Const::Pi / 2);
    EXPECT_DOUBLE_EQ(Utils::getAngle(c, {5, 9, 0}), RS_Const::Pi / 2);
    EXPECT_DOUBLE_EQ(Utils::getAngle(c, {1, 5, 0}), RS_Const::Pi);
    EXPECT_DOUBLE_EQ(Utils::getAngle(c, {9, 5, 0}), 0.0);
    EXPECT_DOUBLE_EQ(Utils::getAngle(c, c), 3 * RS_Const::Pi / 2);
    EXPECT_NEAR(Utils::getAngle(c, {4, 4, 0}), 5 * RS_Const::Pi / 4, 1e-12);
    EXPECT_NEAR(Utils::getAngle(c, {6, 4, 0}), 7 * RS_Const::Pi / 4, 1e-12);
    EXPECT_EQ(Utils::getAngle(c, {float(kNaN), 4, 0}), 0.0);

    EXPECT_DOUBLE_EQ(Utils::calculateSweep(RS_Const::Pi, 0, true), RS_Const::Pi);
    EXPECT_DOUBLE_EQ(Utils::calculateSweep(RS_Const::Pi, 0, false), RS_Const::Pi);
    EXPECT_DOUBLE_EQ(Utils::calculateSweep(1, 1, true), 2 * RS_Const::Pi);
    EXPECT_DOUBLE_EQ(Utils::calculateSweep(0, RS_Const::Pi / 2, false), RS_Const::Pi / 2);
    EXPECT_DOUBLE_EQ(Utils::calculateSweep(0, RS_Const::Pi / 2, true), 3 * RS_Const::Pi / 2);
    EXPECT_DOUBLE_EQ(Utils::calculateSweep(3 * RS_Const::Pi / 2, RS_Const::Pi / 2, false), RS_Const::Pi);
}

TEST(GCodeArcs, PointsAlongAnArc)
{
    const QVector3D centre(0, 0, 0);
    const QVector3D start(10, 0, 0);
    const QVector3D end(0, 10, 0);
    struct Case {
        bool clockwise;
        double precision;
        bool degrees;
        int points;
    };
    const Case cases[] = {
        {false, 0.1, false, 158}, // ceil(15.708 / 0.1)
        {false, 5, true, 18},     // (pi/2) / (5 degrees)
        {false, 0.0, false, 158}, // the minimum arc length of 0.1 serves as chord
        {false, 0.0, true, 158},  // degree mode needs a positive precision
        {false, 200, true, 1},    // one step covers it: the end alone
        {true, 0.1, false, 472},  // clockwise the long way round: 3 pi/2
    };
    for (const Case& c : cases) {
        const QList<QVector3D> pts = Utils::generatePointsAlongArcOstrum(PointSegment::XY, start, end, centre,
                                                                         c.clockwise, 10, 0.1, c.precision, c.degrees);
        ASSERT_EQ(pts.size(), c.points) << c.precision << (c.degrees ? " degrees" : "");
        EXPECT_EQ(pts.last(), end);
        for (const QVector3D& p : pts) {
            EXPECT_NEAR(p.toVector2D().length(), 10.0, 1e-4);
            // Counter-clockwise stays in the first quadrant, clockwise enters it only at the end.
            if (p != end) {
                EXPECT_EQ(!c.clockwise, p.x() > -1e-4 && p.y() > -1e-4) << p.x() << ", " << p.y();
            }
        }
    }
    // By count: 0 or 1 give the end alone; Z climbs evenly (a helix).
    for (int n : {0, 1}) {
        EXPECT_EQ(Utils::generatePointsAlongArcOstrum(PointSegment::XY, start, end, centre, false, 10, 0,
                                                      RS_Const::Pi / 2, n),
                  QList<QVector3D>{end});
    }
    const QList<QVector3D> helix = Utils::generatePointsAlongArcOstrum(PointSegment::XY, {10, 0, 0}, {10, 0, 8}, centre,
                                                                       false, 0, 0.0, 2 * RS_Const::Pi, 4);
    ASSERT_EQ(helix.size(), 4);
    EXPECT_NEAR(helix[0].y(), 10, 1e-4);
    EXPECT_NEAR(helix[0].z(), 2, 1e-6);
    EXPECT_NEAR(helix[1].x(), -10, 1e-4);
    EXPECT_NEAR(helix[2].z(), 6, 1e-6);
    EXPECT_EQ(helix[3], QVector3D(10, 0, 8));

    // A NaN centre gives nothing.
    EXPECT_TRUE(Utils::generatePointsAlongArcOstrum(PointSegment::XY, start, end, {float(kNaN), 0, 0}, false, 10, 0.1,
                                                    0.1, false)
                    .isEmpty());
}

TEST(GCodeArcs, OtherPlanesAndNegativeRadius)
{
    // A ZX half circle from the origin to Z10 about (0, 0, 5): every point in the plane y = 0, 5 from the centre.
    const QList<QVector3D> zx = Utils::generatePointsAlongArcOstrum(PointSegment::ZX, {0, 0, 0}, {0, 0, 10}, {0, 0, 5},
                                                                    false, 5, 0.1, 0.5, false);
    ASSERT_EQ(zx.size(), 32); // ceil(5 pi / 0.5)
    EXPECT_EQ(zx.last(), QVector3D(0, 0, 10));
    for (const QVector3D& p : zx) {
        EXPECT_NEAR(p.y(), 0.0, 1e-4);
        EXPECT_NEAR((p - QVector3D(0, 0, 5)).length(), 5.0, 1e-4);
    }
    const QList<QVector3D> yz = Utils::generatePointsAlongArcOstrum(PointSegment::YZ, {0, 0, 0}, {0, 10, 0}, {0, 5, 0},
                                                                    true, 5, 0.1, 0.5, false);
    ASSERT_FALSE(yz.isEmpty());
    EXPECT_EQ(yz.last(), QVector3D(0, 10, 0));
    for (const QVector3D& p : yz) {
        EXPECT_NEAR(p.x(), 0.0, 1e-4);
        EXPECT_NEAR((p - QVector3D(0, 5, 0)).length(), 5.0, 1e-4);
    }

    // A negative R (the longer arc) is still a circle of that size, not a straight line.
    const QList<QVector3D> negative = Utils::generatePointsAlongArcOstrum(PointSegment::XY, {0, 0, 0}, {10, 0, 0},
                                                                          {5, 0, 0}, true, -5, 0.1, 0.1, false);
    ASSERT_EQ(negative.size(), 158);
    for (const QVector3D& p : negative) {
        EXPECT_NEAR((p - QVector3D(5, 0, 0)).length(), 5.0, 1e-4);
    }
}

TEST(GCodeArcs, AbsurdArcsStayBounded)
{
    // A huge radius, a zero chord or an infinite one: never more than the limit, never undefined.
    const QList<QVector3D> huge = Utils::generatePointsAlongArcOstrum(PointSegment::XY, {0, 0, 0}, {2e9, 0, 0},
                                                                      {1e9, 0, 0}, true, 1e9, 0.1, 0.0, true);
    EXPECT_EQ(huge.size(), GCodePreprocessorUtils::MaxArcPoints);
    const QList<QVector3D> zeroChord = Utils::generatePointsAlongArcOstrum(PointSegment::XY, {0, 0, 0}, {10, 0, 0},
                                                                           {5, 0, 0}, true, 5, 0.0, 0.0, false);
    EXPECT_EQ(zeroChord.size(), GCodePreprocessorUtils::MaxArcPoints);
    const float inf = std::numeric_limits<float>::infinity();
    const QList<QVector3D> infinite = Utils::generatePointsAlongArcOstrum(PointSegment::XY, {0, 0, 0}, {inf, 0, 0},
                                                                          {1, 0, 0}, true, 0, 0.1, 0.1, false);
    EXPECT_LE(infinite.size(), GCodePreprocessorUtils::MaxArcPoints);
}

TEST(GCodeHelpers, NaNAwareMinMaxAndColours)
{
    EXPECT_EQ(Util::nMin(kNaN, 3), 3);
    EXPECT_EQ(Util::nMax(2, kNaN), 2);
    EXPECT_TRUE(std::isnan(Util::nMin(kNaN, kNaN)));
    EXPECT_EQ(Util::nMin(-1, 3), -1);
    EXPECT_EQ(Util::nMax(-1, 3), 3);
    EXPECT_EQ(Util::colorToVector(QColor(255, 0, 51)), QVector3D(1.0f, 0.0f, 0.2f));
}
