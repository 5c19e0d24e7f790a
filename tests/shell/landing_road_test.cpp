// Where what the user brings in lands: an SVG opened with File ▸ Open, a picture inserted and a clip-art drawing
// placed each land in the middle of the chosen machine's work area, read in the machine's own coordinates, for every
// preset and for a laser of the user's own with its origin in each corner; the mill connected to the scripted GRBL
// machine in its CNC mode too (its Y runs below zero); with no machine, in the middle of the canvas.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "main_window_road.h"
#include "alertrecorder.h"
#include "laserwindowtest.h"
#include "machinemodel.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_graphic.h"
#include "../devices/scriptedmachine.h"

namespace landing {
constexpr int kLandingWaitMs = 20000;

class LandingRoadTest : public LaserWindowTest {
protected:
    // The files a road brings in: a picture of 20 × 10 mm and a drawing of an outline of 18 × 8 mm.
    void writeFiles()
    {
        QFile art(files.filePath(QStringLiteral("plate.svg")));
        ASSERT_TRUE(art.open(QIODevice::WriteOnly));
        art.write("<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='10mm' viewBox='0 0 20 10'>"
                  "<rect x='1' y='1' width='18' height='8' fill='none' stroke='#000'/></svg>");
        art.close();
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // 254 dots per inch: 10 dots a millimetre.
        picture.setDotsPerMeterX(10000);
        picture.setDotsPerMeterY(10000);
        ASSERT_TRUE(picture.save(files.filePath(QStringLiteral("plate.png"))));
    }
    static QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }
    // The last entity's box in the machine's coordinates, through the facade's device matrix.
    static QRectF lastInMachine()
    {
        RS_Graphic* drawing = facade()->getCurrentWindowDocument();
        if (!drawing || drawing->count() == 0)
            return {};
        RS_Entity* last = drawing->entityAt(static_cast<int>(drawing->count()) - 1);
        last->calculateBorders();
        const RS_Matrix toMachine = facade()->getDeviceMatrix();
        const RS_Vector a = toMachine.map(last->getMin());
        const RS_Vector b = toMachine.map(last->getMax());
        return QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)), QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
    }
    // The middle of what the canvas shows, in the drawing's coordinates.
    static QPointF middleOfTheCanvas()
    {
        const QG_GraphicView* view = facade()->getCurrentWindowGraphicView();
        const RS_Vector m = view->toGraph(view->getWidth() / 2, view->getHeight() / 2);
        return {m.x, m.y};
    }

    QTemporaryDir files;
};
} // namespace landing

using namespace landing;

TEST_F(LandingRoadTest, WhatIsBroughtInLandsInTheMiddleOfTheMachinesWorkArea)
{
    writeFiles();
    struct Machine {
        const char* name;
        std::function<void()> choose;
        // The work area in the machine's coordinates; empty without a machine.
        QRectF area;
    };
    const auto preset = [this](int index) {
        return [this, index] {
            window->addDeviceFromPresetList(index);
            window->selectDeviceFromDeviceList(0);
        };
    };
    const auto ownLaser = [this](LaserDef::LaserOrigin origin) {
        return [this, origin] {
            window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Own laser"),
                                          400, 300, origin);
            window->selectDeviceFromDeviceList(0);
        };
    };
    // The presets in the preset dialog's order.
    const QList<const MachineModel*> presets = MachineModel::presetModels();
    ASSERT_EQ(presets.size(), 4);
    ASSERT_STREQ(presets.at(3)->preset.displayName, "Drumlin T2/T2S");
    const Machine machines[] = {
        {"no machine", [] {}, QRectF()},
        {"KivoMax", preset(0), QRectF(0, 0, 1000, 585)},
        {"Quenby", preset(1), QRectF(0, 0, 500, 300)},
        {"KivoT3", preset(2), QRectF(0, 0, 580, 375)},
        // The mill's zero is at the rear left: Y runs from -200 at the front up to 0.
        {"Drumlin, chosen", preset(3), QRectF(0, -200, 280, 200)},
        {"own laser, front left", ownLaser(LaserDef::FRONT_LEFT), QRectF(0, 0, 400, 300)},
        {"own laser, front right", ownLaser(LaserDef::FRONT_RIGHT), QRectF(0, 0, 400, 300)},
        {"own laser, rear left", ownLaser(LaserDef::REAR_LEFT), QRectF(0, 0, 400, 300)},
        {"own laser, rear right", ownLaser(LaserDef::REAR_RIGHT), QRectF(0, 0, 400, 300)},
    };
    struct Road {
        const char* name;
        std::function<void()> bringIn;
        QSizeF size;
    };
    const Road roads[] = {
        {"File ▸ Open of an SVG",
         [this] {
             answerNextFileDialog(files.filePath(QStringLiteral("plate.svg")));
             pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
         },
         QSizeF(18, 8)},
        {"a picture inserted",
         [this] {
             answerNextFileDialog(files.filePath(QStringLiteral("plate.png")));
             window->onDrawImage(QString());
         },
         QSizeF(20, 10)},
        {"a clip-art drawing placed", [this] { window->placeClipart(files.filePath(QStringLiteral("plate.svg"))); },
         QSizeF(18, 8)},
    };
    AlertRecorder alerts;
    for (const Machine& machine : machines) {
        SCOPED_TRACE(machine.name);
        // The machine is chosen first, as the settings file at start has it, and a project made for it.
        restartWindow(false);
        machine.choose();
        clickNewProject(*window);
        ASSERT_NE(window->getCurrentMainProjectTab(), nullptr);
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            const unsigned before = facade()->getCurrentWindowDocument()->count();
            road.bringIn();
            QCoreApplication::processEvents();
            ASSERT_EQ(facade()->getCurrentWindowDocument()->count(), before + 1)
                << alerts.messages.join(u'|').toStdString();
            const QRectF landed = lastInMachine();
            EXPECT_NEAR(landed.width(), road.size.width(), 0.5);
            EXPECT_NEAR(landed.height(), road.size.height(), 0.5);
            const QPointF middle = machine.area.isEmpty() ? middleOfTheCanvas() : machine.area.center();
            EXPECT_NEAR(landed.center().x(), middle.x(), 0.5);
            EXPECT_NEAR(landed.center().y(), middle.y(), 0.5);
            if (!machine.area.isEmpty())
                EXPECT_TRUE(machine.area.contains(landed));
        }
    }
}

// The user's road: the mill connected to the machine works in its CNC mode, where an opened SVG landed far outside
// its bed.
TEST_F(LandingRoadTest, OnTheConnectedMillAnOpenedSvgLandsOnItsBed)
{
    writeFiles();
    restartWindow(false);
    ScriptedMachine machine(13000);
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    window->addDeviceFromPresetList(3);
    clickNewProject(*window);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries > 0; }, kLandingWaitMs));
    ASSERT_FALSE(window->getDeviceSwitchLaser());
    answerNextFileDialog(files.filePath(QStringLiteral("plate.svg")));
    pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
    QCoreApplication::processEvents();
    const QRectF landed = lastInMachine();
    EXPECT_NEAR(landed.center().x(), 140.0, 0.5);
    EXPECT_NEAR(landed.center().y(), -100.0, 0.5);
    EXPECT_TRUE(QRectF(0, -200, 280, 200).contains(landed));
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/landing_mill_cnc.png")));
    window->disconnectUSBDevice();
}
