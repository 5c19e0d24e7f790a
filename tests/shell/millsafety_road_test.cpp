// One mill as its user drives it through the real main window, against the scripted GRBL machine with S0 to S1000
// ($30): the machine's scale taken, a rectangle given a pocket in the CNC palette, milled after a stop left the tool
// in the material, then burnt with the mill's laser. Every S word stays inside the scale taken, no move in X or Y
// happens below the safe height while milling, and no Z move goes below the surface while burning.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "canvaswidget.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "dlgpocket.h"
#include "flutoolbutton.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "lc_stock.h"
#include "main_window_road.h"
#include "palettecnc.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace millsafety {
constexpr int kWaitMs = 20000;
constexpr int kMillPreset = 3;
constexpr int kLaserModeIndex = 1;
const char* const kSpindleScaleQuestion = "The machine's spindle speed scale differs";
// The machine's laser mode ($32) set for the work: off to mill, on to burn.
const char* const kLaserModeOffQuestion = "The machine's laser mode is on";
const char* const kLaserModeOnQuestion = "The machine's laser mode is off";

// One G-code line's words (letter → number); a G or M word keeps the last of its letter.
QMap<QChar, double> wordsOf(const QString& line)
{
    static const QRegularExpression word(QStringLiteral("([A-Z])(-?[0-9.]+)"));
    QMap<QChar, double> words;
    for (auto it = word.globalMatch(line.toUpper()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.insert(m.captured(1).at(0), m.captured(2).toDouble());
    }
    return words;
}

// The tool's Z as the job's words put it; X and Y moves are reported with the Z they happen at.
struct ToolHeight {
    double z;
    bool relative = false;
    bool zKnown = false;

    // Reads one line; true when it moves in X or Y.
    bool read(const QString& line)
    {
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('$')))
            return false;
        if (line.contains(QLatin1String("G90")))
            relative = false;
        if (line.contains(QLatin1String("G91")))
            relative = true;
        const QMap<QChar, double> w = wordsOf(line);
        if (w.contains(u'Z')) {
            // A relative Z from an unknown height tells nothing of where the tool is.
            if (!relative || zKnown)
                z = relative ? z + w.value(u'Z') : w.value(u'Z');
            zKnown = zKnown || !relative;
        }
        return w.contains(u'X') || w.contains(u'Y');
    }
};

class MillSafetyRoadTest : public LaserWindowTest {
protected:
    QStringList runJob(ScriptedMachine& machine, const AlertRecorder& alerts)
    {
        const int first = static_cast<int>(machine.peer.lines.size());
        window->onDeviceProduceStartClicked();
        // A mill job stops at its tool change until the user, the tool in place, carries on (asked on the first job
        // only: the tool is in from then on); the machine is told the tool's number, never the M6 it would refuse.
        if (LC_Device::getProcessType() == RS2::ProcessCNC) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return machine.peer.lines.mid(first).contains(defaultToolLine()); }, kWaitMs))
                << alerts.titles.join(u'|').toStdString();
            EXPECT_FALSE(machine.peer.lines.mid(first).contains(defaultToolLine() + QStringLiteral("M6")));
        }
        // The state of the job before stays until this one's lines go: its end is this job's once M2 went.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return machine.peer.lines.mid(first).contains(QStringLiteral("M2"))
                    && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
            },
            kWaitMs))
            << alerts.messages.join(u'|').toStdString() << " / "
            << machine.peer.lines.mid(first).join(u'|').toStdString();
        return machine.peer.lines.mid(first);
    }
};

TEST_F(MillSafetyRoadTest, OneMillMillsAndBurnsInsideTheScaleTakenAndNeverTravelsInTheMaterial)
{
    restartWindow(false);
    ScriptedMachine machine(GrblPeer::kStockSScale);
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    alerts.confirmTitles << QLatin1String(kSpindleScaleQuestion) << QLatin1String(kLaserModeOffQuestion)
                         << QLatin1String(kLaserModeOnQuestion) << defaultToolQuestion();
    clickNewProject(*window);
    window->addDeviceFromPresetList(kMillPreset);
    window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::getPowerValueMax() == GrblPeer::kStockSScale; }, kWaitMs))
        << alerts.titles.join(u'|').toStdString();
    ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);

    // A rectangle drawn with the drawing bar, pocketed 2 mm deep through the palette's pocket form.
    RS_Graphic* drawing = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawOneRectangle(*window, kWaitMs, drawing));
    PaletteCNC* palette = onPage<PaletteCNC>(*window);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->isVisible(); }, kWaitMs));
    // The palette's picture buttons: contour, then pocket.
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    DlgPocket* pocket = palette->getPocketDialog();
    ASSERT_NE(pocket, nullptr);
    ASSERT_TRUE(pocket->isVisible());
    typeIntoField(formField<ClampedSpinBox>(pocket, "MaxDepth"), QStringLiteral("2"));
    clickFormButton(pocket, QStringLiteral("Ok"));
    ASSERT_NE(drawing->entityAt(0)->getToolpathConfig(false), nullptr);

    // A stop left the tool 1.272 mm deep, away from where the next job starts.
    machine.peer.setPosition(130, -22, -1.272, 0);
    const double safe = LC_Stock::getSafeHeight();
    {
        SCOPED_TRACE("milled");
        const QStringList streamed = runJob(machine, alerts);
        ToolHeight tool{-1.272};
        int deepCuts = 0;
        int travels = 0;
        for (const QString& line : streamed) {
            const double zBefore = tool.z;
            const bool knownBefore = tool.zKnown;
            const bool planar = tool.read(line);
            const QMap<QChar, double> w = wordsOf(line);
            if (w.contains(u'S'))
                EXPECT_LE(w.value(u'S'), GrblPeer::kStockSScale) << line.toStdString();
            deepCuts += planar && tool.zKnown && tool.z < 0.0 ? 1 : 0;
            if (!planar || !line.startsWith(QLatin1String("G0")))
                continue;
            ++travels;
            EXPECT_TRUE(knownBefore) << "travels before the tool was raised: " << line.toStdString();
            EXPECT_GE(zBefore, safe - 1e-9) << line.toStdString();
        }
        EXPECT_GT(deepCuts, 0) << "the pocket was milled";
        EXPECT_GT(travels, 0);
    }
    {
        SCOPED_TRACE("burnt with the mill's laser");
        window->onDeviceModeIndexChanged(kLaserModeIndex);
        ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessLaser);
        const QStringList streamed = runJob(machine, alerts);
        int burnt = 0;
        for (const QString& line : streamed) {
            const QMap<QChar, double> w = wordsOf(line);
            if (w.contains(u'S')) {
                EXPECT_LE(w.value(u'S'), GrblPeer::kStockSScale) << line.toStdString();
                burnt += w.value(u'S') > 0 ? 1 : 0;
            }
            if (w.contains(u'Z'))
                EXPECT_GE(w.value(u'Z'), 0.0) << line.toStdString();
        }
        EXPECT_GT(burnt, 0) << streamed.join(u'|').toStdString();
    }
    window->disconnectUSBDevice();
    drawing->setModified(false);
}
} // namespace millsafety
