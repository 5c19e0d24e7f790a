// A frame, a go-to and XY Zero (the move to the work origin) on the scripted GRBL machine: while the jobs are made for
// a mill, the head first rises to the stock's safe height, wherever a stopped job left it, and never moves in X or Y
// below it (not to the machine's Z0, which may be the stock's very top); a laser's frame and go-to move in X and Y
// alone, as before.
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "drumlincontroller.h"
#include "grblcontroller.h"
#include "grblpeer.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "job_settings_scope.h"
#include "lc_jobplacement.h"
#include "lc_stock.h"
#include "machinepasstestdoor.h"
#include "ptypair.h"
#include "recordinghost.h"

namespace {
constexpr int kTravelWaitMs = 10000;
// Not the stock's default, so that a height taken from anywhere else shows.
constexpr double kTravelSafeHeight = 7.5;
} // namespace

TEST(GrblTravelHeight, FrameAndGoToRiseToTheSafeHeightOnAMillAndMoveInXAndYAloneOnALaser)
{
    struct Case {
        const char* name;
        std::function<void(GRBLController&)> run;
        int planarLines; // the lines that move in X and Y
    };
    const Case commands[] = {
        {"frame at work corners",
         [](GRBLController& g) {
             g.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 10, 20, 110, 70, testPass());
         },
         5},
        {"frame at machine corners",
         [](GRBLController& g) {
             g.onCmdFrameClicked(LC_JobPlacement::From::Machine, 0, 0, 10, 20, 110, 70, testPass());
         },
         5},
        {"frame from the head",
         [](GRBLController& g) {
             g.onCmdFrameClicked(LC_JobPlacement::From::FromHead, 10, 20, 10, 20, 110, 70, testPass());
         },
         6},
        {"go-to", [](GRBLController& g) { g.onCmdMovePositionClicked(40, 50, testPass()); }, 1},
        {"XY Zero", [](GRBLController& g) { g.onCmdMoveOriginClicked(0, testPass()); }, 1},
        {"X Zero", [](GRBLController& g) { g.onCmdMoveOriginClicked('X', testPass()); }, 1},
        {"Y Zero", [](GRBLController& g) { g.onCmdMoveOriginClicked('Y', testPass()); }, 1},
    };
    const std::array<double, 4> stoppedAt{130.0, -22.0, -1.272, 0.0};

    JobSettingsScope scope;
    LC_Stock::setSafeHeight(kTravelSafeHeight);
    for (const RS2::ProcessType process : {RS2::ProcessCNC, RS2::ProcessLaser}) {
        LC_Device::setProcessType(process);
        const bool mill = process == RS2::ProcessCNC;
        for (const bool drumlin : {false, true}) {
            for (const Case& k : commands) {
                // A laser's move to the origin rises to the machine's Z0, as it always did.
                if (!mill && QString::fromLatin1(k.name).endsWith(QLatin1String(" Zero")))
                    continue;
                SCOPED_TRACE(::testing::Message() << (mill ? "CNC mode, " : "laser mode, ")
                                                  << (drumlin ? "mill controller, " : "GRBL controller, ") << k.name);
                PtyPair pty;
                ASSERT_TRUE(pty.isReady());
                GrblPeer peer(pty.machineEnd(), GrblPeer::PowerUp::LongAgo);
                ASSERT_TRUE(peer.isOpen());
                peer.setPosition(stoppedAt[0], stoppedAt[1], stoppedAt[2], stoppedAt[3]);
                RecordingHost host;
                std::unique_ptr<GRBLController> controller =
                    drumlin ? std::make_unique<DrumlinController>() : std::make_unique<GRBLController>();
                host.attach(*controller);
                ASSERT_TRUE(host.linkTo(pty.programEnd(), controller.get()));
                controller->onCmdOpenClicked(false);

                k.run(*controller);
                // Done once the moves came and every line written is answered.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        return peer.targets.size() >= k.planarLines && controller->parts().writer.sent().isEmpty()
                            && controller->parts().writer.pending().isEmpty();
                    },
                    kTravelWaitMs))
                    << peer.lines.join(u'|').toStdString();
                EXPECT_EQ(peer.targets.size(), k.planarLines + (mill ? 1 : 0)) << peer.lines.join(u'|').toStdString();

                std::array<double, 4> at = stoppedAt;
                for (int i = 0; i < peer.targets.size(); ++i) {
                    const std::array<double, 4>& to = peer.targets.at(i);
                    const bool planar = to[0] != at[0] || to[1] != at[1];
                    if (mill && planar) {
                        EXPECT_GE(at[2], kTravelSafeHeight) << peer.lines.value(i).toStdString();
                        EXPECT_EQ(to[2], at[2]) << peer.lines.value(i).toStdString();
                    }
                    // A laser's Z is its focus: its frame and go-to leave it where it is.
                    if (!mill) {
                        EXPECT_FALSE(peer.lines.value(i).contains(u'Z')) << peer.lines.value(i).toStdString();
                    }
                    at = to;
                }
                // The first move of a mill is the lift alone.
                if (mill) {
                    EXPECT_EQ(peer.targets.first(),
                              (std::array<double, 4>{stoppedAt[0], stoppedAt[1], kTravelSafeHeight, stoppedAt[3]}));
                }
            }
        }
    }
}
