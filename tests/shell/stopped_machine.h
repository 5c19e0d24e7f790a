// What the scripted machine shows of a Stop the window gave (the user agreed to stop the work to close it): held, then
// reset once it stood still.
#pragma once

#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"

// One reset more than resetsBefore, sent after the hold; the machine then stands idle (no alarm of a reset in
// motion) with the laser off.
inline void expectHeldThenReset(const GrblPeer& peer, qsizetype resetsBefore, int timeoutMs)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) == resetsBefore + 1; }, timeoutMs))
        << "waiting for the reset";
    EXPECT_GT(peer.realtime.lastIndexOf(char(0x18)), peer.realtime.lastIndexOf('!'));
    // The hold of this stop: written after the reset before it, and before its own.
    const qsizetype reset = peer.realtime.lastIndexOf(char(0x18));
    const qsizetype resetBefore = reset > 0 ? peer.realtime.lastIndexOf(char(0x18), reset - 1) : -1;
    EXPECT_GT(reset > 0 ? peer.realtime.lastIndexOf('!', reset - 1) : -1, resetBefore) << "no hold before the reset";
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.getState() == QStringLiteral("Idle"); }, timeoutMs))
        << "waiting for the machine to stand idle: " << peer.getState().toStdString();
    EXPECT_FALSE(peer.beamOn());
}
