// A main window made in a scratch data folder, and the pieces of a drawn job the laser job roads use.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <memory>

#include "devicewindowtest.h"
#include "flulocale.h"
#include "laserdef.h"
#include "mainwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

class LaserWindowTest : public DeviceWindowTest {
protected:
    // A fresh window as the program starts it, with the settings file the last one left, or one that holds no
    // device (and postpones the user notice, which would cover the tabs and what the grabs show).
    void restartWindow(bool keepSettings = true)
    {
        window.reset();
        if (!keepSettings)
            data.postponeUserNotice();
        window = std::make_unique<MainWindow>();
        window->switchLocale(FluLocaleType::en_US);
        window->resize(1400, 1000);
        window->show();
        QCoreApplication::processEvents();
    }
    // A fresh window that has never seen a mill, with a laser of the user's own chosen.
    void restartWithALaserChosen()
    {
        restartWindow(false);
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
        window->selectDeviceFromDeviceList(0);
    }

    // A line-cut layer (by default "C01", id 2) at speed mm/min, with one line per pair of corners on it.
    static void addCutLines(RS_Graphic* drawing, int speed,
                            std::initializer_list<std::pair<RS_Vector, RS_Vector>> lines, int id = 2,
                            const char* name = "C01")
    {
        auto* layer = new RS_EngraveConfig(id);
        layer->name = name;
        layer->mode = RS2::EngraveLine;
        layer->speed = speed;
        drawing->getEngraveLayerList()->add(layer);
        for (const auto& [from, to] : lines) {
            auto* line = new RS_Line(drawing, from, to);
            line->setEngraveConfig(layer);
            line->calculateBorders();
            drawing->addEntity(line);
        }
    }

    // Four cuts in a zigzag 110 mm long at 600 mm/min on "C01": a job of several moves, still running when the
    // machine carries them out one report at a time.
    static void addZigzagCuts(RS_Graphic* drawing)
    {
        addCutLines(drawing, 600,
                    {{RS_Vector(10, 10), RS_Vector(40, 30)},
                     {RS_Vector(40, 30), RS_Vector(60, 10)},
                     {RS_Vector(60, 10), RS_Vector(90, 30)},
                     {RS_Vector(90, 30), RS_Vector(120, 10)}});
    }

    // What an earlier job left in the cache; it must never be streamed.
    void writeStaleCacheJob() const
    {
        QFile stale(window->getCacheDir() + QStringLiteral("/temp.nc"));
        if (stale.open(QIODevice::WriteOnly))
            stale.write(kStaleLine);
    }
    static constexpr const char* kStaleLine = "G1X999Y999F100\n";
};
