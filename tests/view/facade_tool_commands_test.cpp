// The facade's tool commands on a real tab: what each hands its tool and what the drawing, the engrave layers,
// the machine settings and the files show afterwards; exports asked for from a worker thread; without a current
// tab none of them makes a tool.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "lc_filefilters.h"
#include "rs_actiondefault.h"
#include "rs_actionlibraryinsert.h"
#include "rs_circle.h"
#include "rs_line.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "lc_devicetestdoor.h"

namespace {

// The text command takes its font as a file path, so the text case depends on this file being on
// the machine that runs the tests.
const std::string ToolCommandsFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string toolCommandsText(const std::string& path)
{
    // Binary mode keeps the bytes as they were written, which the comparison of two jobs relies
    // on. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file in the output folder named after the running test.
std::string toolCommandsFile(const std::string& name)
{
    // The prefix keeps tests that use the same file name apart in the shared folder. GoogleTest
    // knows a current test only while one runs, so this must not be called from static
    // initialisation. The suite's name is not part of the prefix.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return viewOutputPath(QString("%1_%2").arg(info->name(), QString::fromStdString(name))).toStdString();
}

// A dark square on white, for the picture and trace commands.
std::string toolCommandsPicture()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Pixels 10 to 29 both ways give a square of 20 × 20 with a white margin of 10 on every side.
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x) {
            image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    const std::string path = toolCommandsFile("square.png");
    // EXPECT and not ASSERT: GoogleTest's ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

// The base fixture supplies the facade, its tab with view and drawing, and the cut and fill
// layers, known below by the ids 2 and 4. This class adds a page of 200 × 150, the job shapes and
// a short way to the running tool.
class FacadeToolCommands : public FacadeToolTest {
protected:
    void SetUp() override
    {
        // Has to come first: the view used next is made by the base set-up.
        FacadeToolTest::SetUp();
        view->setPageRect(RS_RectF{0.0, 0.0, 200.0, 150.0});
    }
    // Asks the handler anew on each call, because a command may end a tool and a kept pointer
    // would then be stale.
    RS_ActionInterface* current() const { return handler().getCurrentAction(); }
    // A line on the cut layer and a circle on the fill layer: a job of a few seconds.
    void addJobShapes()
    {
        // Ends at x = 60, and the circle reaches 100 + 20 = 120. The G-code test searches for
        // these two coordinates, so moving a shape means changing that search too.
        add(new RS_Line(graphic, RS_Vector(10, 10), RS_Vector(60, 10)));
        add(new RS_Circle(graphic, RS_CircleData(RS_Vector(100, 50), 20)), fill);
        // Brings the drawing's extent up to date with both shapes: x from 10 to 120, y from 10 to
        // 70.
        graphic->calculateBorders();
    }
};

} // namespace

TEST(FacadeToolCommandsWithoutATab, MakeNoToolAndChangeNothingButTheMachineSettings)
{
    // There is no fixture behind this test, so it saves the shared machine settings itself and
    // restores them in its last statement. An ASSERT that left the body early would skip that;
    // hence the checks here are EXPECTs.
    const LC_Device::Settings deviceBefore = LC_Device::snapshot();
    QC_ApplicationWindow app;
    app.slotFileNew(nullptr);
    QG_GraphicView* view = app.getCurrentWindowGraphicView();
    RS_Graphic* drawing = app.getCurrentWindowDocument();
    // Carries the id 2 that most layer commands below name, so they would find their layer if the
    // tab were current.
    auto* layer = new RS_EngraveConfig(2);
    drawing->getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    line->setEngraveConfig(layer);
    drawing->addEntity(line);
    // Selected, so that only the missing tab keeps the selection's tools from being made.
    line->setSelected(true);
    // A copy by value, since the layer object itself is what a command would change.
    const RS_EngraveConfig layerBefore = *layer;
    // An index past the windows: no current tab, though a window exists.
    app.setCurrentWindowIndex(5);

    // A picture that really exists, so that a missing file cannot be the reason why the insert
    // commands do nothing.
    const std::string picture = toolCommandsPicture();
    const std::string exported = toolCommandsFile("no_tab.out");
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"undo", [&] { app.slotEditUndo(); }},
        {"redo", [&] { app.slotEditRedo(); }},
        {"line", [&] { app.slotDrawLine(); }},
        {"rectangle", [&] { app.slotDrawLineRectangle(); }},
        {"bezier", [&] { app.slotDrawBezier(); }},
        {"ellipse", [&] { app.slotDrawEllipse(); }},
        {"triangle", [&] { app.slotDrawLineTriangle(); }},
        {"text", [&] { app.slotDrawText(ToolCommandsFont, "Kep", 10, 0); }},
        {"image", [&] { app.slotDrawImage(picture, picture, 20, 20); }},
        {"clip-art", [&] { app.slotDrawClipart(picture); }},
        {"trace", [&] { app.slotDrawPotrace(picture, 0, 0, 0, 128, 2, 1.0, false); }},
        {"library", [&] { app.slotLibraryInsert(picture); }},
        {"aspect", [&] { app.slotModifyAspectRatio(false); }},
        {"activate", [&] { app.slotLayerActivate(4); }},
        {"name", [&] { app.slotLayerModifyName(2, "renamed"); }},
        {"mode", [&] { app.slotLayerModifyMode(2, RS2::EngraveFill); }},
        {"image mode", [&] { app.slotLayerModifyImageMode(2, RS2::DitherStucki); }},
        {"speed", [&] { app.slotLayerModifySpeed(2, 80.5); }},
        {"power", [&] { app.slotLayerModifyPower(2, 12); }},
        {"index", [&] { app.slotLayerModifyIndex(2, 3); }},
        {"use z", [&] { app.slotLayerModifyUseZOffset(2, true); }},
        {"z", [&] { app.slotLayerModifyZOffset(2, 2.5); }},
        {"negative", [&] { app.slotLayerModifyNegativeImage(2, true); }},
        {"view", [&] { app.slotLayerToggleView(2); }},
        {"output", [&] { app.slotLayerToggleOutput(2); }},
        {"head move", [&] { app.slotDeviceMove(); }},
        {"contour", [&] { app.slotPathContour("c", LC_MillCut{}, 0, 0, 1, 0, false, 0, 0, 0); }},
        {"pocket", [&] { app.slotPathPocket("p", LC_MillCut{}, 0, 0, 1, 0, 0); }},
        {"copy", [&] { app.slotEditCopy(); }},
        {"paste", [&] { app.slotEditPaste(); }},
        {"group", [&] { app.slotEditGroup(true); }},
        {"delete", [&] { app.slotModifyDeleteQuick(); }},
        {"move", [&] { app.slotModifyMove(5, 5); }},
        {"scale", [&] { app.slotModifyScale(20, 20); }},
        {"rotate", [&] { app.slotModifyRotate(90); }},
        {"mirror", [&] { app.slotModifyMirror(true); }},
        {"align", [&] { app.slotModifyAlign(4); }},
        {"space", [&] { app.slotModifySpace(1); }},
        {"boolean", [&] { app.slotModifyBoolean(1); }},
        {"vertex", [&] { app.slotModifyRefPoint(); }},
        {"layer delete", [&] { app.slotLayerDelete(2); }},
        {"dialog steps",
         [&] {
             // A dialog sends its command with a step number. The three commands run through the
             // steps 0 to 3, twelve calls in all, and none may start a tool.
             for (int step = 0; step <= 3; ++step) {
                 app.slotModifyOffset(1, 0, false, step);
                 app.slotModifyArray(2, 2, 1, 1, step);
                 app.slotModifyArrayCircular(0, 0, 90, 4, 0, 0, step);
             }
         }},
        {"dxf", [&] { EXPECT_FALSE(app.slotFileExportDXF(exported).saved); }},
        {"svg", [&] { EXPECT_FALSE(app.slotFileExportSVG(exported).saved); }},
        {"project", [&] { EXPECT_FALSE(app.slotFileExportKEP(exported).saved); }},
        {"gcode", [&] { EXPECT_EQ(app.slotFileExportGCode(exported), 0); }},
        {"vendor job", [&] { EXPECT_EQ(app.slotFileExportVeltra(exported), 0); }},
    };
    for (const auto& [name, run] : commands) {
        // Names the row in a failure message; otherwise a failed check in the loop would not tell
        // which command caused it.
        SCOPED_TRACE(name);
        run();
        // Checked after each command, as a later one could end a tool that an earlier one had
        // wrongly started. The view belongs to the window that still exists but is not current.
        EXPECT_EQ(view->getCurrentAction(), view->getDefaultAction());
    }
    // One entity rules out the placing commands, paste and delete; the unchanged start point rules
    // out move, scale and the like.
    EXPECT_EQ(drawing->count(), 1u);
    EXPECT_EQ(line->getStartpoint(), RS_Vector(0, 0));
    EXPECT_EQ(drawing->getToolpathList()->count(), 0u);
    EXPECT_EQ(layer->name, layerBefore.name);
    EXPECT_EQ(layer->speed, layerBefore.speed);
    EXPECT_EQ(layer->visible, layerBefore.visible);
    // The five exports share this path, so a single look covers them.
    EXPECT_FALSE(std::filesystem::exists(exported));
    // The row "aspect" asked for false; the select tool of the window that is not current must not
    // have heard of it.
    EXPECT_TRUE(static_cast<RS_ActionDefault*>(view->getDefaultAction())->isAspectRatioKept());

    // The machine's origins and process type need no drawing: they go straight to the machine settings.
    app.slotDeviceModifyCutOrigin(RS2::CutOriginUser);
    app.slotDeviceModifyJobOrigin(RS2::JobOriginCenter);
    app.slotDeviceModifyProcessType(RS2::ProcessCNC);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
    EXPECT_EQ(LC_Device::getJobOrigin(), RS2::JobOriginCenter);
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    // The three settings were written without a tool being started in the window left aside.
    EXPECT_EQ(view->getCurrentAction(), view->getDefaultAction());
    LC_DeviceTestDoor::restore(deviceBefore);
}

TEST_F(FacadeToolCommands, LayerCommandsChangeOneSettingEachAsThePanelGivesIt)
{
    // A third layer besides cut and fill: the dithering and the negative switch are tried on a
    // layer in image mode.
    auto* imageLayer = new RS_EngraveConfig(3);
    imageLayer->mode = RS2::EngraveImage;
    graphic->getEngraveLayerList()->add(imageLayer);
    // The rows run in order and build on one another. A row that expects no change checks the
    // value an earlier row left, such as 199 or 55, and "shown again" needs "hidden" before it.
    // Insert or move rows with that in mind.
    struct Case {
        const char* what;
        std::function<void()> command;
        std::function<bool()> holds;
    };
    // Speeds come in per second and are kept per minute as whole numbers: 80.5 · 60 = 4830, and
    // 3.33 · 60 = 199.8 is cut to 199. NaN, infinity and 1e300 have no int value, and converting
    // them would be undefined in C++, so the old value has to stay. For the unknown id 40, a speed
    // of 1.0 would show up as 60 if it landed on the fill layer.
    const std::vector<Case> cases = {
        {"speed in mm/s stored in mm/min", [&] { app->slotLayerModifySpeed(2, 80.5); },
         [&] { return cut->speed == 4830 && app->getLayerSpeed(2) == 4830.0; }},
        {"speed truncated toward zero", [&] { app->slotLayerModifySpeed(2, 3.33); }, [&] { return cut->speed == 199; }},
        {"speed that is not a number changes nothing",
         [&] { app->slotLayerModifySpeed(2, std::numeric_limits<double>::quiet_NaN()); },
         [&] { return cut->speed == 199; }},
        {"speed past any int changes nothing", [&] { app->slotLayerModifySpeed(2, 1e300); },
         [&] { return cut->speed == 199; }},
        {"power truncated", [&] { app->slotLayerModifyPower(2, 55.9); },
         [&] { return cut->maxPower == 55 && app->getLayerPower(2) == 55.0; }},
        {"power that is not a number changes nothing",
         [&] { app->slotLayerModifyPower(2, std::numeric_limits<double>::infinity()); },
         [&] { return cut->maxPower == 55; }},
        {"name", [&] { app->slotLayerModifyName(2, "外框"); }, [&] { return app->getLayerName(2) == "外框"; }},
        {"mode", [&] { app->slotLayerModifyMode(2, RS2::EngraveFill); },
         [&] { return app->getLayerMode(2) == RS2::EngraveFill; }},
        {"dithering of the image layer", [&] { app->slotLayerModifyImageMode(3, RS2::DitherStucki); },
         [&] { return imageLayer->imageMode == RS2::DitherStucki; }},
        {"use Z offset", [&] { app->slotLayerModifyUseZOffset(2, true); }, [&] { return app->getLayerUseZOffset(2); }},
        {"Z offset", [&] { app->slotLayerModifyZOffset(2, 1.25); }, [&] { return app->getLayerZOffset(2) == 1.25; }},
        {"negative picture", [&] { app->slotLayerModifyNegativeImage(3, true); }, [&] { return imageLayer->negative; }},
        {"hidden", [&] { app->slotLayerToggleView(4); }, [&] { return !app->getLayerView(4); }},
        {"shown again", [&] { app->slotLayerToggleView(4); }, [&] { return app->getLayerView(4); }},
        {"not output", [&] { app->slotLayerToggleOutput(4); }, [&] { return !app->getLayerOutput(4); }},
        {"moved first", [&] { app->slotLayerModifyIndex(4, 0); },
         [&] { return graphic->getEngraveLayerList()->first() == fill; }},
        {"an unknown id changes nothing", [&] { app->slotLayerModifySpeed(40, 1.0); },
         [&] { return cut->speed == 199 && fill->speed != 60; }},
        {"activation", [&] { app->slotLayerActivate(4); }, [&] { return app->getCurrentLayerId() == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.command();
        EXPECT_TRUE(c.holds());
        // A layer command runs to its end at once; nothing may be left waiting for the pointer.
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
}

TEST_F(FacadeToolCommands, ExportsWriteTheWholeDrawingWhateverIsSelected)
{
    // The drawing formats written and read back below go through registered filters, so this comes
    // before the first export.
    LC_FileFilters::registerAll();
    addJobShapes();
    // Starts with nothing selected and checks the same after the job: an export that selects
    // shapes for its own use must not leave them selected.
    ASSERT_EQ(graphic->countSelected(true), 0u);

    const std::string gcodePath = toolCommandsFile("job.gcode");
    LC_ExportResult gcode;
    const std::int64_t estimate = app->slotFileExportGCode(gcodePath, &gcode);
    EXPECT_TRUE(gcode.saved) << gcode.error;
    EXPECT_GT(estimate, 0);
    // The estimate is given twice, as the return value and in the result, and the two must agree.
    EXPECT_EQ(estimate, gcode.estimatedTime);
    EXPECT_TRUE(onlyDefaultToolLeft());
    // Both shapes are in the job: the line's far end and the circle's rightmost point.
    const std::string job = toolCommandsText(gcodePath);
    // Looks for the coordinates as text. The line alone would give X60 but no X120, so the two
    // finds together prove that shapes from both layers went into the job.
    EXPECT_NE(job.find("X60"), std::string::npos);
    EXPECT_NE(job.find("X120"), std::string::npos);
    EXPECT_EQ(graphic->countSelected(true), 0u);

    // The three exports have the same form once the file name is their argument, so they share the
    // checks. The extension differs per row, which also keeps the files apart.
    for (const auto& [name, run] : std::vector<std::pair<std::string, std::function<LC_ExportResult(std::string)>>>{
             {"drawing.dxf", [&](const std::string& p) { return app->slotFileExportDXF(p); }},
             {"drawing.svg", [&](const std::string& p) { return app->slotFileExportSVG(p); }},
             {"drawing.kep", [&](const std::string& p) { return app->slotFileExportKEP(p); }}}) {
        SCOPED_TRACE(name);
        const std::string path = toolCommandsFile(name);
        const LC_ExportResult result = run(path);
        EXPECT_TRUE(result.saved) << result.error;
        // file_size throws when the file does not exist, which GoogleTest reports as a failure of
        // this test.
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
    RS_Graphic reread;
    // Reading into a fresh drawing shows what the file really holds. ASSERT, because the count
    // means nothing when the open failed.
    ASSERT_TRUE(reread.open(toolCommandsFile("drawing.kep"), RS2::FormatKEP));
    EXPECT_EQ(reread.count(), 2u);

    // A job that cannot be written gives no estimate, and says why.
    LC_ExportResult failed;
    // The folder in this path does not exist, so the file cannot be created. The return value 0
    // alone gives no reason; the text in the result does.
    EXPECT_EQ(app->slotFileExportGCode(toolCommandsFile("missing/dir/job.gcode"), &failed), 0);
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(failed.error.empty());
    // An empty name counts as a failed export and not as a request for a default file.
    EXPECT_FALSE(app->slotFileExportDXF("").saved);
}

TEST_F(FacadeToolCommands, VendorJobAndPreviewPointsGiveTheJobsTime)
{
    addJobShapes();
    const std::string jobPath = toolCommandsFile("job.vt");
    LC_ExportResult job;
    const std::int64_t estimate = app->slotFileExportVeltra(jobPath, &job);
    EXPECT_TRUE(job.saved) << job.error;
    EXPECT_GT(estimate, 0);
    // As with the G-code, the returned time and the one in the result have to be the same.
    EXPECT_EQ(estimate, job.estimatedTime);
    EXPECT_GT(std::filesystem::file_size(jobPath), 0u);
    EXPECT_TRUE(onlyDefaultToolLeft());

    // The facade writes the vendor job as a file only (the controller gets a job from the device station alone, with
    // the machine rules' pass): without a file name, no time and a reason.
    LC_ExportResult unnamed;
    // 0 stands for "no job", which is why the successful export above is required to give more
    // than 0.
    EXPECT_EQ(app->slotFileExportVeltra(std::string(), &unnamed), 0);
    EXPECT_FALSE(unnamed.saved);
    EXPECT_FALSE(unnamed.error.empty());

    // Both arrays start with one point of three floats and the time with -1, so the checks can
    // tell appending from overwriting and see that the time was filled in.
    std::vector<float> positions{1.f, 2.f, 3.f};
    std::vector<float> colours{0.f, 0.f, 0.f};
    long time = -1;
    const std::int64_t previewTime = app->slotFileExportPosition(&positions, &colours, &time);
    EXPECT_GT(previewTime, 0);
    EXPECT_EQ(time, previewTime);
    // Stops here if nothing was added; the checks that follow would otherwise pass on the starting
    // values alone.
    ASSERT_GT(positions.size(), 3u);
    // A point has three coordinates and three colour parts, so the arrays grow in step and their
    // length stays a multiple of 3.
    EXPECT_EQ(positions.size(), colours.size());
    EXPECT_EQ(positions.size() % 3, 0u);
    EXPECT_EQ(positions[0], 1.f) << "the points are appended to what the array held";
    EXPECT_TRUE(onlyDefaultToolLeft());

    // Without a tab: 0, and the time and arrays are left alone.
    QC_ApplicationWindow noTab;
    // This facade never got a tab. The colour array is passed as null here, and the call returns 0
    // without needing it.
    std::vector<float> untouched;
    long unchanged = 42;
    EXPECT_EQ(noTab.slotFileExportPosition(&untouched, nullptr, &unchanged), 0);
    EXPECT_EQ(unchanged, 42);
    EXPECT_TRUE(untouched.empty());
    EXPECT_EQ(noTab.slotFileExportVeltra(toolCommandsFile("no_tab.vt")), 0);
}

TEST_F(FacadeToolCommands, AnExportStartedOnAWorkerWaitsForTheGuiThread)
{
    addJobShapes();
    // Run on this thread first, as the reference for the worker's estimate and for the text of its
    // job.
    const std::int64_t onGuiThread = app->slotFileExportGCode(toolCommandsFile("gui.gcode"));
    ASSERT_GT(onGuiThread, 0);

    // The flag is the one variable both threads use at the same time, hence atomic. The estimate
    // and the result are plain and may be read only after the join.
    std::atomic<bool> done{false};
    LC_ExportResult fromWorker;
    std::int64_t estimate = 0;
    // The lambda refers to locals of this test, so the thread has to be joined before they go out
    // of scope.
    std::thread worker([&] {
        estimate = app->slotFileExportGCode(toolCommandsFile("worker.gcode"), &fromWorker);
        done = true;
    });
    // The export runs here, inside the event loop, while the worker waits for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop must keep turning the event queue: the worker's export is carried out in there.
    // Joining straight away would make each thread wait for the other. The deadline bounds how
    // long the loop waits for the flag.
    while (!done && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
    }
    worker.join();
    ASSERT_TRUE(done);
    EXPECT_TRUE(fromWorker.saved) << fromWorker.error;
    EXPECT_EQ(estimate, onGuiThread);
    // The same drawing gives the same bytes on either way, so the thread that asks has no
    // influence on the job.
    EXPECT_EQ(toolCommandsText(toolCommandsFile("worker.gcode")), toolCommandsText(toolCommandsFile("gui.gcode")));
}

TEST_F(FacadeToolCommands, InteractiveDrawCommandsWaitForThePointer)
{
    // A row pairs a command with the type its tool must report, which shows that the command
    // started the right tool and not just some tool.
    const std::vector<std::pair<std::function<void()>, RS2::ActionType>> cases = {
        {[&] { app->slotDrawLine(); }, RS2::ActionDrawLine},
        {[&] { app->slotDrawLineRectangle(); }, RS2::ActionDrawLineRectangle},
        {[&] { app->slotDrawBezier(); }, RS2::ActionDrawBezier},
        {[&] { app->slotDrawEllipse(); }, RS2::ActionDrawEllipse},
        {[&] { app->slotDeviceMove(); }, RS2::ActionDeviceMove},
    };
    for (const auto& [command, type] : cases) {
        SCOPED_TRACE(type);
        command();
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->rtti(), type);
        // Starting a tool adds nothing to the drawing; a shape comes with the pointer events.
        EXPECT_EQ(graphic->count(), 0u);
        // Ends the waiting tool, so the type read in the next round belongs to the next command.
        app->slotEditKillAllActions();
    }

    // A rectangle dragged on the canvas through the facade's events.
    app->slotDrawLineRectangle();
    // The mouse events take positions in the view, so the corners given in drawing units are
    // converted first.
    const RS_Vector from = pixel(RS_Vector(10, 10));
    const RS_Vector to = pixel(RS_Vector(50, 30));
    app->mousePressEvent(from.x, from.y, RS2::LeftButton, RS2::NoModifier);
    // A move halfway with the button held and then one to the far corner, as in a real drag. The
    // halfway size must not stay behind: a single visible shape is expected afterwards.
    app->mouseMoveEvent((from.x + to.x) / 2, (from.y + to.y) / 2, RS2::LeftButton, RS2::NoModifier);
    app->mouseMoveEvent(to.x, to.y, RS2::LeftButton, RS2::NoModifier);
    app->mouseReleaseEvent(to.x, to.y, RS2::LeftButton, RS2::NoModifier);
    ASSERT_EQ(visible().size(), 1u);
    // Checks the extent and not the order of the corners. The tolerance allows for rounding on the
    // way to view positions and back.
    EXPECT_NEAR(visible()[0]->getMin().x, 10, 1e-6);
    EXPECT_NEAR(visible()[0]->getMin().y, 10, 1e-6);
    EXPECT_NEAR(visible()[0]->getMax().x, 50, 1e-6);
    EXPECT_NEAR(visible()[0]->getMax().y, 30, 1e-6);
}

TEST_F(FacadeToolCommands, PlacingCommandsAddOneShapeEachAndUndoTakesItBack)
{
    const std::string picture = toolCommandsPicture();
    struct Case {
        const char* what;
        std::function<void()> command;
        RS2::EntityType type;
    };
    const std::vector<Case> cases = {
        {"triangle", [&] { app->slotDrawLineTriangle(); }, RS2::EntityContainer},
        {"text", [&] { app->slotDrawText(ToolCommandsFont, "Kep", 12.0, 1); }, RS2::EntityContainer},
        {"picture", [&] { app->slotDrawImage(picture, picture, 30.0, 30.0); }, RS2::EntityImage},
        {"trace", [&] { app->slotDrawPotrace(picture, 0.0f, 0.0f, 0.0f, 128, 2, 1.0, false); }, RS2::EntityContainer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken in each round because the shapes pile up: 0, 1, 2 and 3 before the four commands.
        const std::size_t before = visible().size();
        c.command();
        // These commands need no pointer: the shape is placed and the tool is gone when the call
        // returns.
        EXPECT_TRUE(onlyDefaultToolLeft());
        ASSERT_EQ(visible().size(), before + 1);
        if (c.type == RS2::EntityImage) {
            // A new shape goes to the end of the list, so the last visible one is the picture just
            // placed.
            RS_Entity* placed = visible().back();
            EXPECT_EQ(placed->rtti(), RS2::EntityImage);
            // Fitted into 30 × 30 mm.
            EXPECT_NEAR(placed->getMax().x - placed->getMin().x, 30.0, 1e-6);
        }
    }
    // Each placement is one undo step; undo first ends a running tool.
    app->slotDrawLine();
    app->slotEditUndo();
    EXPECT_TRUE(onlyDefaultToolLeft());
    // Four shapes were placed. The first undo ends the line tool and also takes back the trace,
    // leaving 3; the second takes back the picture, leaving 2; the redo returns it, giving 3
    // again.
    EXPECT_EQ(visible().size(), cases.size() - 1);
    app->slotEditUndo();
    EXPECT_EQ(visible().size(), cases.size() - 2);
    app->slotEditRedo();
    EXPECT_EQ(visible().size(), cases.size() - 1);
    EXPECT_TRUE(app->slotFileClose());

    // The library insert hands its file on and waits while nothing was placed.
    app->slotLibraryInsert("/nonexistent/library.kep");
    ASSERT_NE(current(), nullptr);
    ASSERT_EQ(current()->rtti(), RS2::ActionLibraryInsert);
    // The cast relies on the type asserted just before. The file does not exist, and the tool
    // keeps its name all the same.
    EXPECT_EQ(static_cast<RS_ActionLibraryInsert*>(current())->getData().file, "/nonexistent/library.kep");
}

// A picture or clip-art insert says what it placed. After an undo, the next undo step drops the undone shape from
// the drawing, so the drawing's entity count stays as it was although the insert placed its shape.
TEST_F(FacadeToolCommands, InsertsTellWhatTheyPlacedAlsoWhenAnUndoneShapeGoes)
{
    LC_FileFilters::registerAll();
    const std::string picture = toolCommandsPicture();
    const std::string clipart = toolCommandsFile("heart.svg");
    {
        // The stream lives in a block of its own, so the file is flushed and closed before an
        // insert reads it.
        std::ofstream out(clipart);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
            << R"(<path d="M50 90 L10 40 A20 20 0 0 1 50 20 A20 20 0 0 1 90 40 Z" fill="#C00000"/></svg>)";
    }
    // The insert is a function from file name to placed entity, so that the same steps can run
    // with a good file and with a missing one.
    struct Case {
        const char* what;
        std::function<RS_Entity*(const std::string&)> insert;
        std::string file;
        RS2::EntityType type;
    };
    const std::vector<Case> cases = {
        {"picture", [&](const std::string& f) { return app->slotDrawImage(f, f, 30.0, 30.0); }, picture,
         RS2::EntityImage},
        {"clip-art", [&](const std::string& f) { return app->slotDrawClipart(f); }, clipart, RS2::EntityClipart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Placed only to be undone. It leaves an undone shape in the drawing, which the second
        // insert will drop.
        RS_Entity* first = c.insert(c.file);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->rtti(), c.type);
        app->slotEditUndo();
        // Counts the undone shape too, since undo hides it without removing it. For the picture
        // the count is 1 here and 1 after the next insert: one shape goes, one comes. A caller
        // that compared counts would take that for a failed insert.
        const unsigned before = graphic->count();
        RS_Entity* placed = c.insert(c.file);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->rtti(), c.type);
        EXPECT_TRUE(placed->isVisible());
        EXPECT_EQ(graphic->count(), before);
        // The returned pointer must be a member of the drawing, not a temporary or the shape that
        // was dropped.
        EXPECT_NE(std::find(graphic->begin(), graphic->end(), placed), graphic->end());
        EXPECT_TRUE(onlyDefaultToolLeft());
        // A file that is not one places nothing and says so.
        EXPECT_EQ(c.insert(toolCommandsFile("missing.file")), nullptr);
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
}

TEST_F(FacadeToolCommands, MachineCommandsGoThroughTheToolsOfTheTab)
{
    view->setPageRect(RS_RectF{0.0, 0.0, 100.0, 50.0});
    // The settings are read back from the shared record after each call, so a command that touched
    // the wrong one is seen at once.
    app->slotDeviceModifyCutOrigin(RS2::CutOriginUser);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
    app->slotDeviceModifyJobOrigin(RS2::JobOriginCenter);
    EXPECT_EQ(LC_Device::getJobOrigin(), RS2::JobOriginCenter);
    app->slotDeviceModifyProcessType(RS2::ProcessCNC);
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    // The tool, not a bare setter, ran: it puts the origin mark on the machine's zero.
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(0, 0));
    EXPECT_TRUE(onlyDefaultToolLeft());

    // The aspect-ratio switch is the select tool's.
    auto* selectTool = static_cast<RS_ActionDefault*>(view->getDefaultAction());
    // Switches off first, as the tool starts with the ratio kept; asking for true straight away
    // would prove nothing.
    app->slotModifyAspectRatio(false);
    EXPECT_FALSE(selectTool->isAspectRatioKept());
    app->slotModifyAspectRatio(true);
    EXPECT_TRUE(selectTool->isAspectRatioKept());
}

TEST_F(FacadeToolCommands, PathCommandsMakeToolpathsWithTheGivenValues)
{
    // Selected, because the contour below takes its shapes from the selection.
    RS_Line* chosen = add(new RS_Line(graphic, RS_Vector(0, 0), RS_Vector(10, 0)));
    chosen->setSelected(true);
    int count = -1;
    app->slotPathGetCount(count);
    // Without a toolpath the argument is left as it was, so a caller has to give it a starting
    // value.
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(app->getToolpathNames().empty());
    // Cleared after the line was added, so that a modified drawing later on can be put down to the
    // toolpath command.
    graphic->setModified(false);

    // The values differ from one another, here and in the call that follows, so exchanged
    // arguments would end up in the wrong field and be noticed.
    const LC_MillCut flat6{6.0, 800.0, 150.0, 3, "Flat 6"};
    app->slotPathContour("Outline", flat6, RS2::FeaturesSelection, 0.5, 3.0, RS2::ContourInside, true, 4.0, 1.0, 6);
    EXPECT_TRUE(onlyDefaultToolLeft());
    RS_ToolpathConfig* contour = graphic->getToolpathList()->last();
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->name, "Outline");
    EXPECT_EQ(contour->tool, flat6);
    // A toolpath is work: the drawing is not closed or replaced without asking.
    EXPECT_TRUE(graphic->isModified());
    EXPECT_EQ(contour->featuresMode, RS2::FeaturesSelection);
    EXPECT_DOUBLE_EQ(contour->startDepth, 0.5);
    EXPECT_DOUBLE_EQ(contour->maxDepth, 3.0);
    EXPECT_EQ(contour->contourDirection, RS2::ContourInside);
    EXPECT_TRUE(contour->tabsEnabled);
    EXPECT_DOUBLE_EQ(contour->tabsWidth, 4.0);
    EXPECT_DOUBLE_EQ(contour->tabsHeight, 1.0);
    EXPECT_EQ(contour->tabsCount, 6);
    // The shape itself refers to its toolpath; this link decides which shapes a path cuts.
    EXPECT_EQ(chosen->getToolpathConfig(false), contour);
    app->slotPathGetCount(count);
    // Despite the name, the value handed back is the id of the newest toolpath and not a number of
    // paths.
    EXPECT_EQ(count, contour->getId());

    EXPECT_EQ(app->getToolpathNames(), std::vector<std::string>{"Outline"});
    // Reset again, since the contour has already marked the drawing; otherwise the pocket's own
    // effect would not show.
    graphic->setModified(false);

    const LC_MillCut ball2{2.0, 600.0, 90.0, 5, "Ball 2"};
    app->slotPathPocket("Clear", ball2, RS2::FeaturesByLayer, 0.2, 2.0, RS2::PocketOffsetFill, 30.0);
    RS_ToolpathConfig* pocket = graphic->getToolpathList()->last();
    // The last entry must be a new toolpath. Were it still the contour, the checks below would be
    // reading the wrong object.
    ASSERT_NE(pocket, contour);
    EXPECT_EQ(pocket->name, "Clear");
    EXPECT_EQ(pocket->tool, ball2);
    EXPECT_TRUE(graphic->isModified());
    EXPECT_EQ(pocket->featuresMode, RS2::FeaturesByLayer);
    EXPECT_DOUBLE_EQ(pocket->startDepth, 0.2);
    EXPECT_DOUBLE_EQ(pocket->maxDepth, 2.0);
    EXPECT_EQ(pocket->pocketDirection, RS2::PocketOffsetFill);
    EXPECT_DOUBLE_EQ(pocket->scanAngle, 30.0);
    app->slotPathGetCount(count);
    EXPECT_EQ(count, pocket->getId());
}

// After an open, the toolpaths whose kept tool this library lacks or holds otherwise, or that kept none, are named
// with what they cut with; one whose tool the library holds as it is, or that no shape carries, is not.
TEST_F(FacadeToolCommands, ToolsToCheckAreThoseTheLibraryDoesNotHoldAsKept)
{
    // The library holds two tools: the default one and this one with the id 6. The rows below
    // differ from it in one respect or carry an id that it does not have.
    const LC_MillCut libraryFlat{8.0, 800.0, 150.0, 6, "Flat 8"};
    // The tool library is shared by the process, so the test sets it before the rows are used and
    // puts back the default tool at its end.
    LC_MillTools::setTools({LC_MillCut{}, libraryFlat});
    // The first fields and the last are input; "named" and "missing" are the expected answer.
    // "missing" means that the library has no tool with the kept id, as with 33, while id 6 with
    // another width or feed counts as held otherwise. Only the last row sets "enabled", the others
    // take true.
    const struct {
        const char* name;
        LC_MillCut tool;
        bool guessed;
        bool carried;
        bool named;
        bool missing;
        bool enabled = true;
    } cases[] = {
        {"same", libraryFlat, false, true, false, false},
        {"default", LC_MillCut{}, false, true, false, false},
        {"other width", LC_MillCut{6.0, 800.0, 150.0, 6, "Flat 6"}, false, true, true, false},
        {"other feed", LC_MillCut{8.0, 500.0, 150.0, 6, "Flat 8"}, false, true, true, false},
        {"missing", LC_MillCut{2.0, 600.0, 90.0, 33, "Ball 2"}, false, true, true, true},
        {"guessed", LC_MillCut{}, true, true, true, false},
        {"carried by nothing", LC_MillCut{2.0, 600.0, 90.0, 33, "Ball 2"}, false, false, false, true},
        // Left out of the job: its tool is asked about once it is enabled again.
        {"disabled", LC_MillCut{2.0, 600.0, 90.0, 33, "Ball 2"}, false, true, false, true, false},
    };
    double y = 0.0;
    for (const auto& c : cases) {
        auto* config = new RS_ToolpathConfig();
        config->name = c.name;
        config->tool = c.tool;
        config->toolGuessed = c.guessed;
        config->enabled = c.enabled;
        graphic->getToolpathList()->add(config);
        // A row that is not carried gets its toolpath but no shape, which must be enough to leave
        // it out of the answer.
        if (c.carried)
            add(new RS_Line(graphic, RS_Vector(0, y), RS_Vector(10, y)))->setToolpathConfig(config);
        // Moves the next line up by 5, so that the shapes do not lie on one another.
        y += 5.0;
    }
    std::vector<std::string> named;
    for (const QC_ApplicationWindow::ToolToCheck& check : app->getToolsToCheck()) {
        named.push_back(check.toolpath);
        // Finds the row by the toolpath's name, so the names in the table have to be unique.
        const auto c =
            std::find_if(std::begin(cases), std::end(cases), [&](const auto& k) { return check.toolpath == k.name; });
        // ASSERT, because the iterator is dereferenced right after and the end of the table is no
        // row.
        ASSERT_NE(c, std::end(cases));
        EXPECT_TRUE(c->named) << c->name;
        EXPECT_EQ(check.kept, c->tool) << c->name;
        EXPECT_EQ(check.guessed, c->guessed) << c->name;
        EXPECT_EQ(check.missing, c->missing) << c->name;
    }
    // The loop above sees only what was reported. This comparison also finds a toolpath left out,
    // and fixes the order as the one in which they were added.
    EXPECT_EQ(named, (std::vector<std::string>{"other width", "other feed", "missing", "guessed"}));
    // Matched by the id alone: "other width" and "other feed" keep the id 6 and are listed
    // although their values differ from the library's tool.
    EXPECT_EQ(app->getToolpathsCutWith(6), (std::vector<std::string>{"same", "other width", "other feed"}));
    LC_MillTools::setTools({LC_MillCut{}});
}
