// Arc geometry of the previews: arc centres from a line's words, angles, sweeps and the points along an arc; NaN-aware
// minimum and maximum.
#include <gtest/gtest.h>

#include <QColor>
#include <QLoggingCategory>

#include <cmath>
#include <iterator>
#include <limits>

#include "gcodepreprocessorutils.h"
#include "machineline.h"
#include "rs_constants.h"
#include "util.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Utils = GCodePreprocessorUtils;

// A line's words as the machine reads them.
Utils::Words arcWordsOf(const char* line) { return MachineLine::wordsOf(QString::fromLatin1(line)).list; }

// Debug texts of the G-code helpers, caught while a test runs.
QStringList gCodeDebugTexts;
void catchGCodeDebug(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (QByteArray(context.category) == "tk.toolpath") {
        gCodeDebugTexts.append(text);
    }
}

} // namespace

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
    EXPECT_EQ(Utils::centreOf(arcWordsOf("G2 I5 J0"), start, end, false, true), QVector3D(6, 1, 1));
    EXPECT_EQ(Utils::centreOf(arcWordsOf("G2 I5 J0"), start, end, true, true), QVector3D(5, 0, 1));
    // A later word wins; I/J/K win over R.
    EXPECT_EQ(Utils::centreOf(arcWordsOf("i1 I5 R9"), start, end, false, true), QVector3D(6, 1, 1));
    const QVector3D fromR = Utils::centreOf(arcWordsOf("R5"), start, end, false, true);
    EXPECT_NEAR(fromR.x(), 6, 1e-5);
    EXPECT_NEAR(fromR.y(), 1, 1e-5);
    // Neither: no centre.
    EXPECT_TRUE(std::isnan(Utils::centreOf(arcWordsOf("G2"), start, end, false, true).x()));
    // An offset not given keeps the start's coordinate.
    EXPECT_EQ(Utils::updatePointWithCommand(start, kNaN, 4, kNaN, true), QVector3D(1, 4, 1));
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
