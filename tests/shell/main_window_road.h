// What a person does with the real main window in the road tests: a new project from the app bar, a work mode picked
// in a tab's selector, a shape picked from the drawing bar, a drag on the canvas, a dialog's button, an item of the main menu's File menu, and the
// current project page's widgets.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "appdirs.h"
#include "bounded_run.h"
#include "canvaswidget.h"
#include "drawingtoolbar.h"
#include "engravelayeritem.h"
#include "palettecnc.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "toolpathtreeviewmodel.h"
#include "fluappbar.h"
#include "flucombobox.h"
#include "flumodecombobox.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "flumodepopup.h"
#include "flumodepopupitem.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluwindowbutton.h"
#include "jobcontrolview.h"
#include "lc_device.h"
#include "lc_millcut.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "mainwindow.h"

// The current project page's first child of that type; null on the home page.
template <typename T> T* onPage(MainWindow& window)
{
    MainProjectTab* tab = window.getCurrentMainProjectTab();
    return tab ? tab->findChild<T*>() : nullptr;
}

// The line a mill job's tool change reaches the machine as, for the tool every library starts with: its number
// alone, without the M6 the firmware refuses.
inline QString defaultToolLine() { return QStringLiteral("T%1").arg(LC_MillCut().number); }
// The question the job asks at that tool change.
inline QString defaultToolQuestion() { return QStringLiteral("Put in tool %1").arg(LC_MillCut().number); }

// The project tab's mode selector, on its main bar.
// The laser palette's row showing the engrave layer on the current project tab; null while there is none.
inline EngraveLayerItem* laserPaletteRow(MainWindow& window, int layerId)
{
    auto* list =
        onPage<PropertiesPanel>(window)->getPaletteLaser()->findChild<QListWidget*>(QStringLiteral("ListWidget"));
    for (int i = 0; list && i < list->count(); ++i) {
        auto* row = qobject_cast<EngraveLayerItem*>(list->itemWidget(list->item(i)));
        if (row && row->getLayerId() == layerId)
            return row;
    }
    return nullptr;
}

// Waits until the facade's one export runner has written its file (a save or a job), then lets its result arrive.
inline void waitForExportWritten(int timeoutMs)
{
    QTRY_VERIFY_WITH_TIMEOUT(!QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(), timeoutMs);
    QCoreApplication::processEvents();
}

inline FluModeComboBox* modeSelectorOf(MainProjectTab* tab)
{
    return tab->findChild<MainToolBar*>()->findChild<FluModeComboBox*>();
}

// The user's pick of a work mode: the tab's selector opened and the row of that entry clicked.
inline void pickMode(MainProjectTab* tab, int index)
{
    FluModeComboBox* combo = modeSelectorOf(tab);
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(4, 4));
    auto* popup = combo->findChild<FluModePopup*>();
    ASSERT_NE(popup, nullptr);
    for (FluModePopupItem* row : popup->findChildren<FluModePopupItem*>()) {
        if (row->getIndex() == index && row->isVisible()) {
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
            return;
        }
    }
    ADD_FAILURE() << "no row " << index;
}

// A press and a release where a pointer clicks, delivered to the widget itself (a popup row takes its click so).
inline void pointerClick(QWidget* widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The user's pick in a list: opened with the pointer, the row of that entry clicked.
inline void pickEntry(FluComboBox* combo, int index)
{
    pointerClick(combo);
    auto* popup = combo->findChild<FluPopup*>();
    ASSERT_NE(popup, nullptr);
    auto* list = popup->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    // A list shown again makes its rows anew and lays them out later: the row clicked is the one it shows, once
    // it is where it shows.
    FluPopupItem* entry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QListWidgetItem* item = list->item(index);
            entry = item ? qobject_cast<FluPopupItem*>(list->itemWidget(item)) : nullptr;
            // Laid out: the list finds the entry's item where the entry shows.
            return popup->isVisible() && entry && entry->isVisible() && entry->parentWidget() == list->viewport()
                && list->itemAt(entry->geometry().center()) == item;
        },
        5000))
        << "waiting for entry " << index;
    pointerClick(entry);
}

// The laser job body's starting form ("Current Position", "User Origin", "Absolute Position").
inline FluComboBox* startingForm(JobControlView* view)
{
    for (FluComboBox* combo : view->findChildren<FluComboBox*>()) {
        if (combo->getItemTexts().contains(QStringLiteral("Absolute Position")))
            return combo;
    }
    return nullptr;
}

// The app bar's add button makes a new project tab.
inline void clickNewProject(MainWindow& window)
{
    const auto buttons = window.getAppBar()->findChildren<FluWindowButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(buttons.isEmpty());
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The window shown large enough for the whole page; the current project's canvas once it is ready, null when it does
// not get ready within the bound.
inline CanvasWidget* shownCanvas(MainWindow& window, int timeoutMs)
{
    window.resize(1400, 1000);
    window.show();
    auto* canvas = onPage<CanvasWidget>(window);
    if (canvas == nullptr || !QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, timeoutMs)) {
        ADD_FAILURE() << "the canvas was not ready within " << timeoutMs << " ms";
        return nullptr;
    }
    return canvas;
}

// A new project tab in CNC work on the mill, its canvas ready; its CNC palette, shown, is returned (null where the
// canvas or the palette did not come within the bound). The first window chooses the mill among the presets as the
// device manager does; a next one starts with it from the settings file.
inline PaletteCNC* newMillProject(MainWindow& window, int timeoutMs)
{
    constexpr int millPreset = 3; // its first mode is CNC
    window.resize(1400, 1000);
    window.show();
    clickNewProject(window);
    if (window.getDeviceList().isEmpty()) {
        window.addDeviceFromPresetList(millPreset);
        window.selectDeviceFromDeviceList(0);
    }
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    if (shownCanvas(window, timeoutMs) == nullptr)
        return nullptr;
    PaletteCNC* palette = onPage<PaletteCNC>(window);
    if (palette == nullptr) {
        ADD_FAILURE() << "the page has no CNC palette";
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitFor([palette] { return palette->isVisible(); }, timeoutMs))
        << "the CNC palette was not shown within " << timeoutMs << " ms";
    return palette;
}

// The titles in the CNC palette's toolpath list, top to bottom.
inline QStringList toolpathRowsOf(PaletteCNC* palette)
{
    QStringList titles;
    ToolpathTreeViewModel* model = palette->getToolpathModel();
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->data(model->index(row, 0)).toString();
    return titles;
}

// A left-button drag on the canvas, as a person draws a shape.
inline void dragOnCanvas(CanvasWidget* canvas, QPoint from, QPoint to)
{
    QTest::mouseMove(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
}

// The drawing bar's Basic button opens its shape list; the shape is picked from it, which starts its tool.
inline void pickBasicShape(MainWindow& window, const QString& shape)
{
    FluToolButton* basic = onPage<DrawingToolBar>(window)->findChildren<FluToolButton*>().at(2);
    QTest::mousePress(basic, Qt::LeftButton);
    QTest::mouseRelease(basic, Qt::LeftButton);
    // The list opens, perhaps late on a busy machine.
    QMenu* shapes = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&shapes] { return (shapes = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
    QAction* wanted = nullptr;
    for (QAction* action : shapes->actions())
        if (action->text() == shape)
            wanted = action;
    ASSERT_NE(wanted, nullptr) << shape.toStdString();
    wanted->trigger();
    shapes->close();
}

// Draws one rectangle with the drawing bar on the current project's empty canvas; drawing is the project's drawing.
inline void drawOneRectangle(MainWindow& window, int timeoutMs, RS_Graphic*& drawing)
{
    auto* canvas = onPage<CanvasWidget>(window);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, timeoutMs));
    pickBasicShape(window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(420, 380));
    drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->count(), 1u);
}

// Clicks the dialog's enabled button of that text, as a person does.
inline void pressButton(QWidget& dialog, const QString& text)
{
    for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
        if (button->text() == text && button->isEnabled()) {
            emit button->clicked();
            return;
        }
    }
    ADD_FAILURE() << "no enabled button " << text.toStdString();
}

// Opens the main menu with the main bar's menu button and picks File > item through the menus.
inline void pickFileMenuItem(MainToolBar* bar, const QString& item)
{
    FluToolButton* menuButton = bar->findChildren<FluToolButton*>().first();
    QTest::mousePress(menuButton, Qt::LeftButton);
    QTest::mouseRelease(menuButton, Qt::LeftButton);
    QMenu* mainMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(mainMenu, nullptr) << "the menu button opened no menu";
    QAction* file = mainMenu->actions().value(0);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->menu(), nullptr);
    // A menu takes a click only once it is the open popup laid out round its items; a busy machine may show it
    // before its size is set, and a click then lands beside the item and closes it.
    const auto readyToClick = [](QMenu* menu, QAction* action) {
        return QTest::qWaitFor(
            [menu, action] {
                return menu->isVisible() && QApplication::activePopupWidget() == menu
                    && menu->rect().contains(menu->actionGeometry(action));
            },
            20000);
    };
    ASSERT_TRUE(readyToClick(mainMenu, file)) << "the menu was not laid out";
    QTest::mouseClick(mainMenu, Qt::LeftButton, {}, mainMenu->actionGeometry(file).center());
    QMenu* fileMenu = file->menu();
    QAction* wanted = nullptr;
    for (QAction* action : fileMenu->actions())
        if (action->text() == item)
            wanted = action;
    ASSERT_NE(wanted, nullptr) << item.toStdString();
    ASSERT_TRUE(readyToClick(fileMenu, wanted)) << "File opened no menu";
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(wanted).center());
}

// Runs this test program again on an X server of its own, with childVariable set, for that one test; passes when
// the child's run of it passed.
inline void runRoadUnderXvfb(const char* childVariable, const QString& testName, int timeoutMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const BoundedRun child =
        runBounded(QStringLiteral(TK_SOURCE_DIR "/tests/tools/xvfb_run_free.sh"),
                   {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1100x24"),
                    QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + testName},
                   timeoutMs, env);
    EXPECT_TRUE(child.succeeded()) << child.report();
    EXPECT_TRUE(child.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << child.report();
}

// The whole window in both themes and both languages, for a person to look at: <name>_<light|dark>_<en|zh>.png in
// the test output folder. Ends in the light theme and English.
inline void pictureWindowLooks(MainWindow& window, const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool chinese : {false, true}) {
        window.switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        for (const bool dark : {false, true}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            QCoreApplication::processEvents();
            const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/%1_%2_%3.png")
                                     .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                          chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
        }
    }
    window.switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    QCoreApplication::processEvents();
}

// Makes the scratch folder look like an installed program for the main window: the program's folder "bin" beside
// "Resources/data" with the build's catalogues.
inline void installScratchProgram(const QString& scratch)
{
    QDir(scratch).mkpath(QStringLiteral("bin"));
    QDir(scratch).mkpath(QStringLiteral("Resources/data/files/i18n"));
    for (const char* name : {"Tavrinkep_zh_CN.qm", "Tavrinkep_en_US.qm"})
        QFile::copy(QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n/") + QLatin1String(name),
                    scratch + QStringLiteral("/Resources/data/files/i18n/") + QLatin1String(name));
    AppDirs::setProgramDir(scratch + QStringLiteral("/bin"));
}
