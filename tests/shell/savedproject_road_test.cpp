// A saved project stays unmodified until the user edits it: after a shape drawn, a layer value typed and the project
// saved through the real main window, what the window does on its own or what only looks at the drawing (painting,
// zooming, fitting, a mode switch, another tab, a picture decoded late) leaves it saved, and closing asks nothing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "alertrecorder.h"
#include "canvaswidget.h"
#include "devicewindowtest.h"
#include "engravelayeritem.h"
#include "file_dialog_answer.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "main_window_road.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"

namespace {
constexpr int kSavedRoadWaitMs = 30000;
// The preset list's mill, which works in both modes.
constexpr int kSavedMillPresetRow = 3;

QC_ApplicationWindow* savedFacade() { return QC_ApplicationWindow::getAppWindow(); }


class SavedProjectRoadTest : public DeviceWindowTest {
protected:
    // A new project with a rectangle drawn and its layer's speed typed in the palette, then saved with the main
    // bar's save button.
    void drawTypeAndSave()
    {
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->addDeviceFromPresetList(kSavedMillPresetRow);
        window->selectDeviceFromDeviceList(static_cast<int>(window->getDeviceList().size()) - 1);
        clickNewProject(*window);
        canvas = onPage<CanvasWidget>(*window);
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return canvas->isInitialised(); }, kSavedRoadWaitMs));
        pickBasicShape(*window, QStringLiteral("Rectangle"));
        const QPoint centre = canvas->rect().center();
        dragOnCanvas(canvas, centre - QPoint(120, 80), centre + QPoint(60, 40));
        drawing = savedFacade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->count(), 1u);
        const RS_EngraveConfig* layer = drawing->entityAt(0)->getEngraveConfig(true);
        ASSERT_NE(layer, nullptr);

        canvas->repaint();
        QCoreApplication::processEvents();
        EngraveLayerItem* row = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (row = laserPaletteRow(*window, layer->id)) != nullptr; }, kSavedRoadWaitMs));
        FluLineEdit* speed = row->findChildren<FluLineEdit*>().value(0);
        ASSERT_NE(speed, nullptr);
        speed->setFocus();
        speed->selectAll();
        QTest::keyClicks(speed, QStringLiteral("33"));
        QTest::keyClick(speed, Qt::Key_Return);
        ASSERT_EQ(drawing->getEngraveLayerList()->getLayerParam(layer->id)->speed, 33 * 60);
        ASSERT_TRUE(drawing->isModified());

        project = scratch.filePath(QStringLiteral("saved.kep"));
        answerNextFileDialog(project);
        QTest::mouseClick(onPage<MainToolBar>(*window)->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
        waitForExportWritten(kSavedRoadWaitMs);
        ASSERT_TRUE(QFile::exists(project));
        ASSERT_FALSE(drawing->isModified());
    }

    QTemporaryDir scratch;
    QString project;
    CanvasWidget* canvas = nullptr;
    RS_Graphic* drawing = nullptr;
};
} // namespace

TEST_F(SavedProjectRoadTest, WhatOnlyShowsTheDrawingLeavesASavedProjectSaved)
{
    drawTypeAndSave();
    ASSERT_FALSE(HasFatalFailure());
    MainProjectTab* tab = window->getCurrentMainProjectTab();
    ASSERT_NE(tab, nullptr);

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"the canvas repainted", [&] { canvas->repaint(); }},
        {"the window resized, the canvas fitted again",
         [&] {
             window->resize(1300, 900);
             QCoreApplication::processEvents();
             canvas->repaint();
         }},
        {"the wheel zoomed",
         [&] {
             const QPoint at = canvas->rect().center();
             QWheelEvent wheel(QPointF(at), canvas->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(canvas, &wheel);
             canvas->repaint();
         }},
        {"the work mode switched and back",
         [&] {
             pickMode(tab, 1);
             QCoreApplication::processEvents();
             pickMode(tab, 0);
             QCoreApplication::processEvents();
         }},
        {"another tab opened and this one shown again",
         [&] {
             clickNewProject(*window);
             window->onProjectTabCurrentChanged(1);
             QCoreApplication::processEvents();
             canvas->repaint();
         }},
        {"the focus left the palette", [&] { canvas->setFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        QCoreApplication::processEvents();
        EXPECT_FALSE(drawing->isModified());
    }

    // Closing asks about no project: the first is saved, the second was never touched.
    AlertRecorder alerts;
    window->onCloseButtonClicked();
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.titles.join(u'|').toStdString();
    EXPECT_FALSE(window->isVisible());
}
