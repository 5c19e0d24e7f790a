// The application facade: set-up, machine settings, document windows and the current-tab rule, the calls
// to the main window, the creation preview and the one process-wide instance.
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "qc_applicationwindow.h"
#include "qc_mdiwindow.h"
#include "qg_actionhandler.h"
#include "rs_entitycontainer.h"
#include "rs_actionzoompan.h"
#include "rs_filterkeprw.h"
#include "rs_line.h"
#include "rs_previewactioninterface.h"
#include "view_test_support.h"

namespace {

// Writes down every call the facade makes on the main window.
class FacadeCallLog : public TestMainWindowX {
public:
    // An override turns a call into one short text, so a test can check both the calls and their
    // order by comparing a single vector of strings.
    void setUndoEnable(bool e) override { log.push_back(std::string("undo ") + (e ? "on" : "off")); }
    void setRedoEnable(bool e) override { log.push_back(std::string("redo ") + (e ? "on" : "off")); }
    void setParamsWidgetShow(bool s) override { log.push_back(std::string("params ") + (s ? "shown" : "hidden")); }
    void setEntityParams(double x, double y, double w, double h, double count, double ungroup, double image) override
    {
        // The numbers are cut to whole ones to keep the text short: 10.9 would read as 10. The
        // tests therefore hand over whole numbers, and a difference behind the decimal point would
        // not show here.
        log.push_back("entity " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " + std::to_string(int(w))
                      + " " + std::to_string(int(h)) + " " + std::to_string(int(count)) + " "
                      + std::to_string(int(ungroup)) + " " + std::to_string(int(image)));
    }
    void setContextMenuShow(bool s) override { log.push_back(std::string("menu ") + (s ? "open" : "closed")); }
    void switchSelectTool() override { log.push_back("select tool"); }
    void requestRedraw() override { log.push_back("redraw"); }
    void requestCreationRedraw() override { log.push_back("creation redraw"); }
    void requestLayerInfos() override { log.push_back("layers"); }
    void requestDeviceMove(double x, double y) override
    {
        log.push_back("device move " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    // Grows in call order and is not cleared between steps, so a comparison covers everything
    // since the object was made.
    std::vector<std::string> log;
};

// A facade of its own per test, with the machine settings put back afterwards.
class Facade : public ::testing::Test {
protected:
    // The machine settings are shared by the whole process while the fixture is made anew for a
    // test. The copy is taken after the members, the facade included, have been constructed and
    // before the test body runs.
    void SetUp() override { deviceBefore = LC_Device::snapshot(); }
    // GoogleTest runs this even when an ASSERT leaves the test body early, so changed settings do
    // not leak into the next test.
    void TearDown() override { LC_DeviceTestDoor::restore(deviceBefore); }

    // A drawing a tab may show without owning it; it outlives the facade's windows.
    RS_Graphic borrowed;
    // Must stay declared after the borrowed drawing: members are destroyed in reverse order, so
    // the windows are gone before the drawing one of them may show.
    QC_ApplicationWindow app;
    // The fixture does not register it. A test that wants the calls passes it to setMainWindowX;
    // until then the log stays empty.
    FacadeCallLog mainWindow;

private:
    LC_Device::Settings deviceBefore;
};

} // namespace

TEST_F(Facade, AFreshFacadeHasNoTabAndItsDefaults)
{
    EXPECT_TRUE(app.getUseChinese());
    EXPECT_FLOAT_EQ(app.getPixelRatio(), 1.0f);
    EXPECT_TRUE(app.getCanvasUnitMm());
    // -1 means that no window is current; the lookups that follow answer null in that state, so
    // callers have to check them.
    EXPECT_EQ(app.getCurrentWindowIndex(), -1);
    EXPECT_EQ(app.getMDIWindow(), nullptr);
    EXPECT_EQ(app.getCurrentWindowGraphicView(), nullptr);
    EXPECT_EQ(app.getCurrentWindowDocument(), nullptr);
    EXPECT_EQ(app.getActionHandler()->getCurrentAction(), nullptr);
    // Tab operations without a tab change nothing.
    app.setPageRect(0, 0, 400, 300);
    app.initGraphicView(640, 480);
    // The unit is a value of the facade itself, so it changes even though there is no tab to
    // repaint.
    app.setCanvasUnitMm(false);
    EXPECT_FALSE(app.getCanvasUnitMm());
    // Without a view to run in, no tool is made, and the handler says so with null.
    EXPECT_EQ(app.getActionHandler()->setCurrentAction(RS2::ActionZoomPan), nullptr);
}

TEST_F(Facade, DirectoriesAndTextsAreKeptAsGiven)
{
    using Setter = void (QC_ApplicationWindow::*)(const std::string&);
    using Getter = std::string (QC_ApplicationWindow::*)() const;
    // A row ties a setter to its getter through member pointers, so a further text property needs
    // one more row. The font path holds characters outside ASCII, which would show a text that was
    // converted on the way.
    const struct {
        Setter set;
        Getter get;
        const char* value;
    } cases[] = {
        {&QC_ApplicationWindow::setDataDir, &QC_ApplicationWindow::getDataDir, "/data"},
        {&QC_ApplicationWindow::setFilesDir, &QC_ApplicationWindow::getFilesDir, "/data/files"},
        {&QC_ApplicationWindow::setCacheDir, &QC_ApplicationWindow::getCacheDir, "/data/cache"},
        {&QC_ApplicationWindow::setDatabasesDir, &QC_ApplicationWindow::getDatabasesDir, "/data/databases"},
        {&QC_ApplicationWindow::setSharedPrefsDir, &QC_ApplicationWindow::getSharedPrefsDir, "/data/prefs"},
        {&QC_ApplicationWindow::setAdditionalLibsDir, &QC_ApplicationWindow::getAdditionalLibsDir, "/data/libs"},
        {&QC_ApplicationWindow::setDefaultFontPath, &QC_ApplicationWindow::getDefaultFontPath, "/fonts/宋体.ttf"},
    };
    // The whole table is written before anything is read. If two properties shared one field, the
    // later value would stand in both and the second loop would find the mismatch.
    for (const auto& c : cases) {
        (app.*c.set)(c.value);
    }
    for (const auto& c : cases) {
        EXPECT_EQ((app.*c.get)(), c.value);
    }
    // Both values differ from the defaults 1.0 and true, and 1.5 has an exact float form.
    app.setPixelRatio(1.5f);
    app.setUseChinese(false);
    EXPECT_FLOAT_EQ(app.getPixelRatio(), 1.5f);
    EXPECT_FALSE(app.getUseChinese());
}

TEST_F(Facade, MachineSettingsGoToTheSharedDeviceRecord)
{
    // The numbers handed over from here on differ from one another, such as 70.5, 42 and 200 for
    // the rotary values, so a setter that wrote into a neighbouring field would be noticed.
    app.setDeviceEnableZAxis(false);
    // The machine's S scale and matrix are the device station's to write; the facade reads them.
    LC_DeviceTestDoor::setPowerValueMax(1000);
    app.setDeviceStartGCode("M3");
    app.setDeviceEndGCode("M5");
    app.setDeviceEnableFinish(true);
    app.setDeviceFinishPosition(12.5, -3);
    app.setDeviceEnablePWM(false);
    app.setDeviceEnableMachineCoordinates(true);
    app.setDeviceMirrorRotaryOutput(true);
    app.setDeviceRotaryAxis(2);
    app.setDeviceRotaryDiameter(70.5);
    app.setDeviceRotaryIsChuck(true);
    app.setDeviceRotaryMode(true);
    app.setDeviceRotaryObjDiameter(42.0);
    app.setDeviceRotarySteps(200.0);
    // A page laid below zero on both axes; then a matrix of its own, to read its terms back.
    LC_DeviceTestDoor::layPage(RS_Matrix(-1, 0, 0, -1, 0, 0), RS_Vector(100, 50));
    // Has to come after the page was laid, as its terms are the ones read back. The point (1, 1)
    // goes to (1 + 3 + 5, 2 + 4 + 6) = (9, 12); with b and c exchanged it would be (8, 13).
    LC_DeviceTestDoor::setMatrix(1, 2, 3, 4, 5, 6);

    // The record is read directly first and through the facade's getters afterwards. A setter and
    // a getter that were wrong in the same way would otherwise cancel each other out.
    const LC_Device::Settings s = LC_Device::snapshot();
    EXPECT_FALSE(s.enableZAxis);
    EXPECT_EQ(s.powerValueMax, 1000);
    EXPECT_EQ(s.startGCode, "M3");
    EXPECT_EQ(s.endGCode, "M5");
    EXPECT_TRUE(s.enableFinish);
    EXPECT_EQ(s.finishPosition, RS_Vector(12.5, -3));
    EXPECT_FALSE(s.enablePWM);
    EXPECT_TRUE(s.enableMachineCoordinates);
    EXPECT_TRUE(s.mirrorRotaryOutput);
    EXPECT_EQ(s.rotaryAxis, 2);
    EXPECT_DOUBLE_EQ(s.rotaryDiameter, 70.5);
    EXPECT_TRUE(s.rotaryIsChuck);
    EXPECT_TRUE(s.rotaryMode);
    EXPECT_DOUBLE_EQ(s.rotaryObjDiameter, 42.0);
    EXPECT_DOUBLE_EQ(s.rotarySteps, 200.0);
    EXPECT_FALSE(s.positiveX());
    EXPECT_FALSE(s.positiveY());
    // (a, b, c, d, e, f) maps (x, y) to (a·x + c·y + e, b·x + d·y + f).
    EXPECT_EQ(s.pageMatrix().map(RS_Vector(1, 1)), RS_Vector(9, 12));

    // The getters read the same record back.
    EXPECT_FALSE(app.getDeviceEnableZAxis());
    EXPECT_EQ(app.getDevicePowerValueMax(), 1000);
    EXPECT_EQ(app.getDeviceStartGCode(), "M3");
    EXPECT_EQ(app.getDeviceEndGCode(), "M5");
    EXPECT_TRUE(app.getDeviceEnableFinish());
    EXPECT_EQ(app.getDeviceFinishPosition(), RS_Vector(12.5, -3));
    EXPECT_FALSE(app.getDeviceEnablePWM());
    EXPECT_TRUE(app.getDeviceEnableMachineCoordinates());
    EXPECT_TRUE(app.getDeviceMirrorRotaryOutput());
    EXPECT_EQ(app.getDeviceRotaryAxis(), 2);
    EXPECT_DOUBLE_EQ(app.getDeviceRotaryDiameter(), 70.5);
    EXPECT_TRUE(app.getDeviceRotaryIsChuck());
    EXPECT_TRUE(app.getDeviceRotaryMode());
    EXPECT_DOUBLE_EQ(app.getDeviceRotaryObjDiameter(), 42.0);
    EXPECT_DOUBLE_EQ(app.getDeviceRotarySteps(), 200.0);
    // These two have no setter call above: they follow from the page laid below zero through the
    // test door.
    EXPECT_FALSE(app.getDeviceUsePositiveX());
    EXPECT_FALSE(app.getDeviceUsePositiveY());
}

TEST_F(Facade, NewTabsBecomeCurrentAndTheHandlerFollowsTheCurrentTab)
{
    // Chosen while no tab exists. The handler has to keep the snap mode and pass it to the first
    // view, which is checked once that view is there.
    app.getActionHandler()->slotSnapGrid();
    // With null the window shows a drawing of its own; with a pointer, as for the second tab, it
    // shows the caller's.
    app.slotFileNew(nullptr);
    EXPECT_EQ(app.getCurrentWindowIndex(), 0);
    QG_GraphicView* first = app.getCurrentWindowGraphicView();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getDefaultSnapMode().snapGrid);
    EXPECT_EQ(app.getCurrentWindowDocument(), app.getMDIWindow()->getGraphic());

    app.slotFileNew(&borrowed);
    EXPECT_EQ(app.getCurrentWindowIndex(), 1);
    EXPECT_EQ(app.getCurrentWindowDocument(), &borrowed);
    QG_GraphicView* second = app.getCurrentWindowGraphicView();
    EXPECT_EQ(app.getActionHandler()->getView(), second);

    // The user goes back to the first tab and starts a tool: it runs there.
    app.setCurrentWindowIndex(0);
    EXPECT_EQ(app.getActionHandler()->getView(), first);
    // The returned pointer identifies the tool, so comparing it with both views shows where it was
    // started, not merely that some tool is running.
    RS_ActionInterface* pan = app.getActionHandler()->setCurrentAction(RS2::ActionZoomPan);
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(first->getCurrentAction(), pan);
    EXPECT_NE(second->getCurrentAction(), pan);

    app.setPageRect(0, 0, 400, 300);
    // The page goes to the current tab alone: the second one, never current since the call, still
    // has width 0.
    EXPECT_DOUBLE_EQ(first->getPageRect().width, 400);
    EXPECT_DOUBLE_EQ(second->getPageRect().width, 0);

    // An index without a window: every tab operation is a no-op and the handler is unbound.
    app.setCurrentWindowIndex(5);
    EXPECT_EQ(app.getMDIWindow(), nullptr);
    EXPECT_EQ(app.getCurrentWindowGraphicView(), nullptr);
    EXPECT_EQ(app.getCurrentWindowDocument(), nullptr);
    EXPECT_EQ(app.getActionHandler()->getView(), nullptr);
    EXPECT_EQ(app.getActionHandler()->setCurrentAction(RS2::ActionZoomPan), nullptr);
    app.setPageRect(0, 0, 10, 10);
    // Still 400 and not 10: the facade did not fall back on the tab that was current before.
    EXPECT_DOUBLE_EQ(first->getPageRect().width, 400);
    // -1 is accepted as an explicit "no tab" and behaves like an index past the end.
    app.setCurrentWindowIndex(-1);
    EXPECT_EQ(app.getMDIWindow(), nullptr);
}

TEST_F(Facade, SwitchingOrAddingTabsForgetsTheSharedSelectionList)
{
    app.slotFileNew(nullptr);
    app.slotFileNew(nullptr);
    // The newest tab is current after two additions, so the first has to be chosen before its
    // drawing is fetched.
    app.setCurrentWindowIndex(0);
    RS_Graphic* drawing = app.getCurrentWindowDocument();
    auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    drawing->addEntity(line);
    line->setSelected(true);
    // One list serves the whole process. Holding the reference lets the test look at the same list
    // after each tab change.
    RS_EntityContainer& list = RS_PreviewActionInterface::selectedEntities();
    list.addEntity(line);

    app.setCurrentWindowIndex(1);
    EXPECT_TRUE(list.isEmpty());
    // Filled again, so that the next check proves the emptying by slotFileNew and does not pass on
    // what the switch did.
    list.addEntity(line);
    app.slotFileNew(nullptr);
    EXPECT_TRUE(list.isEmpty());
    // The entity's own flag, the truth, is untouched.
    EXPECT_TRUE(line->isSelected());
}

TEST_F(Facade, ThePositionReportedToTheMainWindowGoesThroughTheDeviceMatrix)
{
    app.setMainWindowX(&mainWindow);
    // Keeps x and turns y over at 300, so a mapped position differs from a plain one in y.
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 300);
    app.setAppWinEntityParams(10, 20, 30, 40, 2, 1, 0);
    app.slotFileNew(nullptr);
    app.setAppWinEntityParams(10, 20, 30, 40, 2, 1, 0);
    // The same report twice. Without a tab the position passes as given; with one, y becomes -1 ·
    // 20 + 300 = 280 while x stays 10. Width and height, 30 and 40, are not mapped.
    EXPECT_EQ(mainWindow.log, (std::vector<std::string>{"entity 10 20 30 40 2 1 0", "entity 10 280 30 40 2 1 0"}));
}

TEST_F(Facade, CallsReachTheMainWindowOnlyWhileOneIsRegistered)
{
    // The same calls run once without and once with a main window. Their order here is the order
    // of the expected texts below, so a new row needs its text at the same place.
    const std::vector<std::function<void()>> calls = {
        [&] { app.setAppWinUndoEnable(true); },       [&] { app.setAppWinRedoEnable(false); },
        [&] { app.setAppWinParamsWidgetShow(true); }, [&] { app.setAppWinContextMenuShow(false); },
        [&] { app.switchAppWinSelectTool(); },        [&] { app.requestAppWinRedraw(); },
        [&] { app.requestAppWinCreationRedraw(); },   [&] { app.requestAppWinLayerInfos(); },
        [&] { app.requestAppWinDeviceMove(15, 25); }, [&] { app.setAppWinEntityParams(1, 2, 3, 4, 5, 0, 1); },
    };
    for (const auto& call : calls) {
        call();
    }
    EXPECT_TRUE(mainWindow.log.empty());

    app.setMainWindowX(&mainWindow);
    for (const auto& call : calls) {
        call();
    }
    // No tab is open in this test, so the entity's position arrives unmapped as 1 2.
    EXPECT_EQ(mainWindow.log,
              (std::vector<std::string>{"undo on", "redo off", "params shown", "menu closed", "select tool", "redraw",
                                        "creation redraw", "layers", "device move 15 25", "entity 1 2 3 4 5 0 1"}));
}

TEST_F(Facade, TheCanvasUnitRepaintsTheCurrentTabWhole)
{
    app.slotFileNew(nullptr);
    app.initGraphicView(200, 100);
    QImage target(200, 100, QImage::Format_ARGB32);
    QPainter painter(&target);
    // Drawing clears the pending redraw flags. Without this step, flags left from the set-up could
    // pass for the effect of the unit change.
    app.getCurrentWindowGraphicView()->onDraw(&painter);
    EXPECT_EQ(app.getCurrentWindowGraphicView()->getRedrawFlags(), 0);

    app.setCanvasUnitMm(false);
    EXPECT_FALSE(app.getCanvasUnitMm());
    EXPECT_EQ(app.getCurrentWindowGraphicView()->getRedrawFlags(), RS2::RedrawAll);
}

TEST_F(Facade, TheCreationPreviewIsMadeOnceAndMadeAnewAfterItWasDestroyed)
{
    // Nothing to draw or fit before it exists.
    app.slotCreationDraw(nullptr);
    app.slotCreationZoomAuto();
    app.slotCreationDestroy();
    // Destroying before the first init does nothing either, and none of the three calls makes a
    // preview by the way.
    EXPECT_EQ(app.getCreationView(), nullptr);

    app.slotCreationInit(300, 200);
    RS_Graphic* drawing = app.getCreationGraphic();
    QG_GraphicView* view = app.getCreationView();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContainer(), drawing);
    EXPECT_EQ(view->getWidth(), 300);
    // A second init keeps the drawing and the view, as the pointers show, and takes over the new
    // size: the width goes from 300 to 320.
    app.slotCreationInit(320, 240);
    EXPECT_EQ(app.getCreationGraphic(), drawing);
    EXPECT_EQ(app.getCreationView(), view);
    EXPECT_EQ(view->getWidth(), 320);

    // The middle of this line is the middle of its extent. Once fitted and centred it crosses the
    // centre of the 320 × 240 picture, which is why pixel (160, 120) is looked at.
    drawing->addEntity(new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(100, 50)));
    app.slotCreationZoomAuto();
    QImage target(320, 240, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; filling it makes a painted pixel distinguishable from
    // an untouched one.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    app.slotCreationDraw(&painter);
    painter.end();
    EXPECT_NE(target.pixel(160, 120), qRgba(0, 0, 0, 0));

    app.slotCreationDestroy();
    EXPECT_EQ(app.getCreationGraphic(), nullptr);
    EXPECT_EQ(app.getCreationView(), nullptr);
    app.slotCreationDraw(&painter);
    app.slotCreationInit(100, 80);
    ASSERT_NE(app.getCreationView(), nullptr);
    EXPECT_EQ(app.getCreationView()->getContainer(), app.getCreationGraphic());
    // An empty drawing shows that the line went with the old preview. Comparing the old and new
    // pointers would prove nothing, since a freed address may be used again.
    EXPECT_EQ(app.getCreationGraphic()->count(), 0u);
}

TEST(FacadeInstance, OneFacadeServesTheDrawingCoreAndTheProjectReader)
{
    // This is the instance shared by the process, not one of the fixture's, so whatever the test
    // changes on it has to be put back: the cache folder and the main window.
    QC_ApplicationWindow* app = QC_ApplicationWindow::getAppWindow();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(QC_ApplicationWindow::getAppWindow(), app);
    EXPECT_EQ(RS_ApplicationServices::current(), app);

    const std::string before = app->getCacheDir();
    app->setCacheDir("/tmp/facade-cache");
    // The reader is given no folder here; it finds the one just set on the facade.
    EXPECT_EQ(RS_FilterKEPRW::cacheDir(), "/tmp/facade-cache");
    app->setCacheDir(before);

    // Making the facade gives the entity base its temporary lines: a crossing window catches a line that passes
    // through it with both ends outside.
    RS_EntityContainer shapes(nullptr, true);
    // Enters the window at (0, 5) and leaves it at (10, 5), while its ends lie at x = -10 and x =
    // 20.
    auto* through = new RS_Line(&shapes, RS_Vector(-10, 5), RS_Vector(20, 5));
    shapes.addEntity(through);
    shapes.selectWindow(RS_Vector(0, 0), RS_Vector(10, 10), true, true, false);
    EXPECT_TRUE(through->isSelected());

    // An undo cycle of a drawing reaches the registered main window.
    FacadeCallLog mainWindow;
    app->setMainWindowX(&mainWindow);
    RS_Graphic drawing;
    auto* line = new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(1, 1));
    drawing.addEntity(line);
    drawing.startUndoCycle();
    // One recorded change makes the cycle count: closing it leaves nothing to redo and one step to
    // undo, reported in that order.
    drawing.addUndoable(line);
    drawing.endUndoCycle();
    // The log is a local object, so the shared facade must let go of it before the test ends.
    app->setMainWindowX(nullptr);
    EXPECT_EQ(mainWindow.log, (std::vector<std::string>{"redo off", "undo on"}));
}
