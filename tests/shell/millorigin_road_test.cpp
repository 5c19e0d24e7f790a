// The mill's origin on every road to a job: the same drawing on the mill preset is exported with the same bounds,
// below the machine's rear-left zero, whether the mill was connected first, added again, chosen in the device
// manager, found in the settings file at start, switched back from its laser mode, or the project opened again;
// a stock placed on the CNC page keeps its own placement when the mill connects again.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "main_window_road.h"
#include "alertrecorder.h"
#include "dlgdevicemanage.h"
#include "dlgselectpresetdevice.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "lc_stock.h"
#include "modalanswer.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "../devices/scriptedmachine.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace millorigin {
constexpr int kMillPreset = 3;
constexpr int kExportWaitMs = 30000;
// A rectangle from (10, 15) to (265, 190) on the mill preset's 280 × 200 mm work area, whose zero is at the rear left:
// Y runs from -200 at the front up to 0.
const char* const kMillBounds = "; Bounds: X10 Y-185 to X265 Y-10";

class MillOriginRoadTest : public LaserWindowTest {
protected:
    void newDrawing()
    {
        window->onProjectTabAddClicked();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        addCutLines(drawing, 600, {});
        // A mill's job holds toolpaths alone: a rectangle over the same box, with a contour round it.
        auto* contour = new RS_ToolpathConfig();
        drawing->getToolpathList()->add(contour);
        auto* outline = new RS_Polyline(drawing);
        for (const RS_Vector& corner : {RS_Vector(10, 15), RS_Vector(265, 15), RS_Vector(265, 190), RS_Vector(10, 190)})
            outline->addVertex(corner);
        outline->setClosed(true);
        outline->setEngraveConfig(drawing->getEngraveLayerList()->getLayerParam(2));
        outline->setToolpathConfig(contour);
        drawing->addEntity(outline);
    }
    void connectLast(ScriptedMachine& machine)
    {
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
    }
    static bool writing() { return QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); }
    // The header's bounds line of the job that File ▸ Export writes for the current drawing.
    std::string exportedBounds(const QString& name)
    {
        const QString path = files.filePath(name + QStringLiteral(".nc"));
        answerNextFileDialog(path);
        window->onFileExportClicked();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !writing() && QFileInfo(path).size() > 0; }, kExportWaitMs));
        QFile job(path);
        if (!job.open(QIODevice::ReadOnly))
            return "(not written)";
        for (const QByteArray& line : job.readAll().split('\n')) {
            if (line.startsWith("; Bounds:"))
                return line.trimmed().toStdString();
        }
        return "(no bounds)";
    }

    QTemporaryDir files;
};
} // namespace millorigin

using namespace millorigin;

TEST_F(MillOriginRoadTest, EveryRoadGivesTheSameBoundsBelowTheMachinesZero)
{
    struct Road {
        const char* name;
        std::function<void(ScriptedMachine&)> take;
    };
    const Road roads[] = {
        {"first connection",
         [this](ScriptedMachine& machine) {
             window->addDeviceFromPresetList(kMillPreset);
             connectLast(machine);
         }},
        {"the preset added again",
         [this](ScriptedMachine& machine) {
             window->addDeviceFromPresetList(kMillPreset);
             connectLast(machine);
             window->disconnectUSBDevice();
             window->removeDeviceFromDeviceList(0);
             window->addDeviceFromPresetList(kMillPreset);
             connectLast(machine);
         }},
        {"chosen in the device manager",
         [this](ScriptedMachine&) {
             // Through the manager's own dialogs: the mill's row of the presets, then Ok on its new row.
             answerNextModal<DlgDeviceManage>([](DlgDeviceManage& manage) {
                 answerNextModal<DlgSelectPresetDevice>([](DlgSelectPresetDevice& presets) {
                     QListWidget* list = presets.getList();
                     ASSERT_EQ(list->count(), 4);
                     emit list->itemClicked(list->item(kMillPreset));
                     pressButton(presets, QStringLiteral("Ok"));
                 });
                 pressButton(manage, QStringLiteral("Select Preset Laser"));
                 ASSERT_EQ(manage.getSelectedRow(), 1);
                 pressButton(manage, QStringLiteral("Ok"));
             });
             DlgDeviceManage::runFor(window.get());
             ASSERT_EQ(window->getDeviceList().first()->getDisplayName(), QStringLiteral("Drumlin T2/T2S"));
         }},
        {"back from the laser mode",
         [this](ScriptedMachine& machine) {
             window->addDeviceFromPresetList(kMillPreset);
             connectLast(machine);
             window->onDeviceModeIndexChanged(1);
             window->onDeviceModeIndexChanged(0);
         }},
        {"the first start",
         [this](ScriptedMachine&) {
             window->addDeviceFromPresetList(kMillPreset);
             window->selectDeviceFromDeviceList(1);
             ASSERT_TRUE(window->saveSettings());
             restartWindow();
             newDrawing();
         }},
        {"the project opened again",
         [this](ScriptedMachine& machine) {
             window->addDeviceFromPresetList(kMillPreset);
             connectLast(machine);
             const QString project = files.filePath(QStringLiteral("plate.kep"));
             answerNextFileDialog(project);
             window->onFileSaveClicked();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !writing() && QFileInfo(project).size() > 0; }, kExportWaitMs));
             window->onProjectTabAddClicked();
             answerNextFileDialog(project);
             window->onFileOpenClicked();
             ASSERT_EQ(QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()->count(), 1u);
         }},
    };
    // The questions on connecting (home, the power scale) are answered whenever they open.
    AlertRecorder alerts;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road starts from a program that has never seen the mill, with a laser chosen.
        restartWithALaserChosen();
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        newDrawing();
        road.take(machine);
        EXPECT_EQ(exportedBounds(QString::fromLatin1(road.name)), kMillBounds);
        EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
        window->disconnectUSBDevice();
    }

    // What the user sees of the last road: the ruler counts Y below the mill's zero, in every look.
    const struct {
        FluLocaleType::LocaleMode locale;
        FluThemeType::ThemeMode theme;
        const char* name;
    } looks[] = {{FluLocaleType::en_US, FluThemeType::Light, "en_light"},
                 {FluLocaleType::en_US, FluThemeType::Dark, "en_dark"},
                 {FluLocaleType::zh_CN, FluThemeType::Light, "zh_light"},
                 {FluLocaleType::zh_CN, FluThemeType::Dark, "zh_dark"}};
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const auto& look : looks) {
        window->switchLocale(look.locale);
        FluTheme::getInstance()->setThemeMode(look.theme);
        QCoreApplication::processEvents();
        const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/millorigin_%1.png").arg(QLatin1String(look.name));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// The stock set-up places the work on the stock's own zero: connecting the mill again keeps that placement.
TEST_F(MillOriginRoadTest, TheStockPlacementOutlivesAReconnection)
{
    restartWindow(false);
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    newDrawing();
    window->addDeviceFromPresetList(kMillPreset);
    connectLast(machine);
    ASSERT_EQ(exportedBounds(QStringLiteral("before")), kMillBounds);

    // As the CNC palette's stock set-up places a stock with its front-left corner on the origin: the work area to the
    // window, the stock to the facade, which the station hears below the window.
    window->setDeviceRect(0, 0, 300, 220);
    const LC_Stock::Settings stock = LC_Stock::snapshot();
    QC_ApplicationWindow::getAppWindow()->slotStockSetup(300, 220, stock.thickness, stock.stockZeroZ,
                                                         RS2::StockZeroFrontLeft, stock.safeHeight);
    const char* const onTheStock = "; Bounds: X10 Y15 to X265 Y190";
    EXPECT_EQ(exportedBounds(QStringLiteral("stock")), onTheStock);
    window->disconnectUSBDevice();
    connectLast(machine);
    EXPECT_EQ(exportedBounds(QStringLiteral("again")), onTheStock);
    window->disconnectUSBDevice();
}
