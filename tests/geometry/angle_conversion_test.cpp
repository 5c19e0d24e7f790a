// The program's one conversion between degrees and radians: the values files and jobs have always been written
// from, to the last bit, and no second spelling anywhere in the sources.
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>

#include "rs_constants.h"
#include "rs_math.h"
#include "source_files.h"

// x * Pi / 180 rounds twice and differs in the last bit from these for 38°, 290°, 0.1 rad, 1.1 rad and others: a
// conversion in that order would change the files written from them (the DXF import's and export's angles).
TEST(AngleConversion, GivesTheValuesFilesWereWrittenFromToTheLastBit)
{
    struct Case {
        double degrees;
        double radians;
    };
    // The values of x * Pi / 180 and x * 180 / Pi are given where they differ.
    const Case toRadians[] = {
        {0.0, 0.0},
        {3.0, 0.05235987755982989},  // 0.05235987755982988
        {12.0, 0.20943951023931956}, // 0.20943951023931953
        {38.0, 0.6632251157578453},  // 0.6632251157578452
        {90.0, RS_Const::HalfPi},
        {180.0, RS_Const::Pi},
        {290.0, 5.061454830783556}, // 5.061454830783555
        {360.0, RS_Const::TwoPi},
        {-38.0, -0.6632251157578453}, // -0.6632251157578452
    };
    for (const Case& c : toRadians)
        EXPECT_EQ(RS_Math::deg2rad(c.degrees), c.radians) << c.degrees;
    const Case toDegrees[] = {
        {5.729577951308233, 0.1},   // 5.729577951308232
        {11.459155902616466, 0.2},  // 11.459155902616464
        {63.02535746439056, 1.1},   // 63.02535746439057
        {90.0, RS_Const::HalfPi},   // the same
        {126.05071492878112, 2.2},  // 126.05071492878113
        {180.0, RS_Const::Pi},      // the same
        {-63.02535746439056, -1.1}, // -63.02535746439057
    };
    for (const Case& c : toDegrees)
        EXPECT_EQ(RS_Math::rad2deg(c.radians), c.degrees) << c.radians;
}

TEST(AngleConversion, NoSourceSpellsAConversionOfItsOwn)
{
    const QRegularExpression ownSpelling(QStringLiteral(R"(\b(HalfTurnDegrees|DegToRad|RadToDeg|qDegreesToRadians|)"
                                                        R"(qRadiansToDegrees)\b|\b(M_PI|Pi)\s*/\s*180\b|)"
                                                        R"(\b180(\.0*)?\s*/\s*(RS_Const::)?(M_PI|Pi)\b|)"
                                                        R"(/\s*180(\.0*)?\s*\*\s*(RS_Const::)?(M_PI|Pi)\b|)"
                                                        R"(57\.29577|0\.0174532)"));
    const QString own = QStringLiteral("geometry/rs_math.h");
    const QString self = QStringLiteral("tests/geometry/angle_conversion_test.cpp");
    QStringList folders = subsystemFolders();
    folders << QStringLiteral("tests") << QStringLiteral("bench") << QStringLiteral("fuzz");
    int read = 0;
    for (const SourceFile& file : sourceFilesOf(folders)) {
        ++read;
        if (file.path == own || file.path == self)
            continue;
        const QRegularExpressionMatch found = ownSpelling.match(file.text);
        EXPECT_FALSE(found.hasMatch()) << file.path.toStdString() << " line "
                                       << file.text.left(found.capturedStart()).count(QLatin1Char('\n')) + 1 << ": "
                                       << found.captured().toStdString();
    }
    EXPECT_GT(read, 1000);
}
