// Device settings and modes as plain values: the defaults of a new machine and copies that never share a change.
#include <QGenericMatrix>
#include <gtest/gtest.h>

#include "laserdevicesettings.h"

// The object is const and no setter runs, so each check reads what default construction left. A
// changed default must be changed here and in DefaultsAndCopies below, which repeats many of these
// values.
TEST(LaserDeviceSettingsTest, ANewMachineHasTheDefaultsAndOneLaserMode)
{
    const LaserDeviceSettings s;
    EXPECT_TRUE(s.getUseCamera());
    EXPECT_TRUE(s.getUseTouch());
    EXPECT_TRUE(s.getCameraIsFisheye());
    // An identity matrix maps every point to itself, so neither matrix alters a point until
    // another one is set.
    EXPECT_TRUE(s.getCameraMatrix().isIdentity());
    EXPECT_TRUE(s.getInversePerspective().isIdentity());
    EXPECT_EQ(s.getDistortionMatrix(), QVector4D(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(s.getMapScale(), -1.0F);
    EXPECT_FALSE(s.getMirrorRotaryOutput());
    EXPECT_EQ(s.getRotaryAxis(), 3);
    EXPECT_DOUBLE_EQ(s.getRotaryDiameter(), 63.75);
    EXPECT_FALSE(s.getRotaryIsChuck());
    EXPECT_FALSE(s.getRotaryMode());
    EXPECT_DOUBLE_EQ(s.getRotaryObjDiameter(), 55.0);
    EXPECT_DOUBLE_EQ(s.getRotarySteps(), 360.0);
    EXPECT_EQ(s.getCutOrigin(), LaserDef::ABSOLUTE_POSITION);
    EXPECT_EQ(s.getAlignH(), 0);
    EXPECT_EQ(s.getAlignV(), 2);
    // The drawing numbers the job-origin anchor alignV * 3 + alignH + 1: bottom left.
    EXPECT_EQ(s.getAlignV() * 3 + s.getAlignH() + 1, 7);
    EXPECT_EQ(s.getCurrentMode(), 0);

    // An ASSERT, since first() on an empty list is undefined: the test has to stop here if there
    // is no mode.
    ASSERT_EQ(s.getDeviceModes().size(), 1);
    const LaserDeviceMode mode = s.getDeviceModes().first();
    EXPECT_EQ(mode.name(), QStringLiteral("Laser"));
    EXPECT_EQ(mode.sScale(), 12000);
    EXPECT_TRUE(mode.startGCode().isEmpty());
    EXPECT_TRUE(mode.endGCode().isEmpty());
    EXPECT_TRUE(mode.enableZ());
    EXPECT_FALSE(mode.enableUserFinish());
    EXPECT_EQ(mode.userFinishPosition(), qMakePair(0.0, 0.0));
    EXPECT_TRUE(mode.enablePWM());
    // Index 0 has to find the single mode; the null check comes first because the next line
    // dereferences the pointer.
    ASSERT_NE(s.currentDeviceMode(), nullptr);
    EXPECT_EQ(*s.currentDeviceMode(), mode);
}

TEST(LaserDeviceSettingsTest, CopiesNeverShareAChange)
{
    LaserDeviceSettings source;
    LaserDeviceMode cnc;
    cnc.setName(QStringLiteral("CNC"));
    cnc.setSScale(24000);
    // Index 0 keeps the default mode, named "Laser", and index 1 is the CNC one; the checks below
    // rely on this order.
    source.setDeviceModes({LaserDeviceMode(), cnc});

    LaserDeviceSettings copy = source;
    // The list is a local copy: its edits reach the settings only through setDeviceModes.
    QList<LaserDeviceMode> modes = copy.getDeviceModes();
    modes[1].setStartGCode(QStringLiteral("M3 S24000"));
    modes.append(LaserDeviceMode());
    copy.setDeviceModes(modes);
    copy.setRotaryDiameter(80.0);

    // Still 2 and not 3: the mode appended for the copy did not reach the source. This also guards
    // the index 1 read next.
    ASSERT_EQ(source.getDeviceModes().size(), 2);
    EXPECT_TRUE(source.getDeviceModes()[1].startGCode().isEmpty());
    EXPECT_DOUBLE_EQ(source.getRotaryDiameter(), 63.75);
    EXPECT_NE(copy, source);

    // A mode read out and changed changes nothing in the settings either.
    LaserDeviceMode readOut = source.getDeviceModes()[0];
    readOut.setName(QStringLiteral("Pen"));
    EXPECT_EQ(source.getDeviceModes()[0].name(), QStringLiteral("Laser"));

    // An empty list leaves no mode; the current index stays and then designates none.
    source.setCurrentMode(1);
    // Index 1 was valid while two modes stood; emptying the list does not reset it, so callers
    // must check currentDeviceMode for null.
    source.setDeviceModes({});
    EXPECT_TRUE(source.getDeviceModes().isEmpty());
    EXPECT_EQ(source.getCurrentMode(), 1);
    EXPECT_EQ(source.currentDeviceMode(), nullptr);
}

TEST(LaserDeviceSettingsTest, DefaultsAndCopies)
{
    const LaserDeviceSettings s;
    ASSERT_EQ(s.getDeviceModes().size(), 1);
    const LaserDeviceMode mode = s.getDeviceModes()[0];
    EXPECT_EQ(mode.name(), QStringLiteral("Laser"));
    EXPECT_EQ(mode.sScale(), 12000);
    EXPECT_TRUE(mode.enableZ());
    EXPECT_FALSE(mode.enableUserFinish());
    EXPECT_TRUE(mode.enablePWM());
    EXPECT_EQ(s.getCutOrigin(), LaserDef::ABSOLUTE_POSITION);
    EXPECT_EQ(s.getAlignH() + s.getAlignV() * 3 + 1, 7);
    EXPECT_EQ(s.getRotaryAxis(), 3);
    // Exact comparison works for these doubles: 63.75 is 255/4, and 55 and 360 are whole, so
    // binary holds them without rounding.
    EXPECT_EQ(s.getRotaryDiameter(), 63.75);
    EXPECT_EQ(s.getRotaryObjDiameter(), 55.0);
    EXPECT_EQ(s.getRotarySteps(), 360.0);
    EXPECT_EQ(s.getMapScale(), -1.0f);

    LaserDeviceSettings copy = s;
    copy.setDeviceModes({});
    EXPECT_EQ(s.getDeviceModes().size(), 1);
    EXPECT_EQ(copy.getCurrentMode(), 0);
    // Even the default index 0 designates nothing once the list is empty.
    EXPECT_EQ(copy.currentDeviceMode(), nullptr);
}
