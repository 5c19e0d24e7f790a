// The CNC toolpath road a mill user takes on the design page, through its real widgets and the facade: a stock set,
// a contour on a 40 mm circle and a pocket in a 30 mm square, the job exported, read back by our G-code reader and
// an outside one, and started from the job page, which streams it line by line to the scripted GRBL machine over a socat
// pseudo-terminal pair. And two rectangles drawn one inside the other, selected together and pocketed: the job
// exported from the File menu mills round the inner one.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "alertrecorder.h"
#include "../shell/devicewindowtest.h"
#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "../devices/scriptedmachine.h"
#include "../shell/main_window_road.h"
#include "../shell/mill_road_steps.h"
#include "bounded_run.h"
#include "canvaswidget.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnctoollibrary.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "dlgstocksetup.h"
#include "drawingtoolbar.h"
#include "file_dialog_answer.h"
#include "flutoolbutton.h"
#include "gcode_file_load.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "job_page_reading.h"
#include "grblcontroller.h"
#include "laserdevice.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "linesegment.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_jobwalk.h"
#include "machineline.h"
#include "lc_millcut.h"
#include "lc_stock.h"
#include "mainlaserworkflow.h"
#include "maintoolbar.h"
#include "mainprojecttab.h"
#include "palettecnc.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qg_graphicview.h"
#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "toolpathtreeviewmodel.h"

namespace {
// The whole job, two thousand lines answered one by one over the pseudo-terminal, may take a minute on a loaded
// machine before the page ends it.
constexpr int kJobEndWaitMs = 120000;

class CncRoadTest : public MillWindowTest {
protected:
    template <typename T> T* onPage() const
    {
        MainProjectTab* tab = window->getCurrentMainProjectTab();
        return tab ? tab->findChild<T*>() : nullptr;
    }
};

struct Reading {
    // Depths (Z of the cutting moves in the plane) by side of the job: x < 0 the circle, x > 0 the square.
    std::map<bool, std::set<double>> depths;
    // The x of every cutting move's end in the square's left half at its deepest pass.
    std::set<double> squareLeftX;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    // Feeds of the moves down into the material and of the cuts below its surface.
    std::set<double> plungeFeeds;
    std::set<double> depthFeeds;
};

double rounded(double v, double step) { return std::round(v / step) * step; }

Reading readWithOurs(const QString& path)
{
    GCodeParser parser;
    GCodeViewParse view;
    EXPECT_TRUE(readGCodeFile(path, parser, view)) << path.toStdString();
    Reading r;
    for (const LineSegment* s : view.getLines()) {
        const QVector3D a = s->getStart();
        const QVector3D b = s->getEnd();
        if (!s->isFastTraverse() && s->isZMovement() && b.z() < a.z() && b.z() < 0.0f)
            r.plungeFeeds.insert(rounded(s->getSpeed(), 0.001));
        if (s->isFastTraverse() || s->isZMovement() || (a.x() == b.x() && a.y() == b.y()))
            continue;
        if (b.z() < 0.0f)
            r.depthFeeds.insert(rounded(s->getSpeed(), 0.001));
        r.depths[b.x() > 0].insert(rounded(b.z(), 0.001));
        r.minX = std::min({r.minX, double(a.x()), double(b.x())});
        r.maxX = std::max({r.maxX, double(a.x()), double(b.x())});
        r.minY = std::min({r.minY, double(a.y()), double(b.y())});
        r.maxY = std::max({r.maxY, double(a.y()), double(b.y())});
        if (b.x() > 0 && b.x() < 35 && std::fabs(b.z() + 2.0) < 1e-3)
            r.squareLeftX.insert(rounded(b.x(), 0.01));
    }
    return r;
}
} // namespace

TEST_F(CncRoadTest, StockContourAndPocketExportedReadBackAndRunOnTheMachine)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;
    // A GRBL mill with a laser mode and a CNC mode, connected and switched to CNC; the work zero, set at the stock's
    // centre, is in the middle of the bed: the job is milled around it.
    ASSERT_TRUE(connectMillInCncMode(*window, machine, alerts));
    ASSERT_FALSE(onPage<PropertiesPanel>()->isLaserMode());
    PaletteCNC* palette = onPage<PaletteCNC>();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());

    // The shapes: a 40 mm circle left of the stock's centre and a 30 mm square right of it, on a cut layer.
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    const CircleAndSquare shapes = addCircleAndSquare(*drawing);
    RS_Circle* circle = shapes.circle;
    RS_Polyline* square = shapes.square;

    // Set Stock: 200 x 100 mm centred on the origin, 20 mm thick, 5 mm safe height.
    clickFormButton(palette, QStringLiteral("Set Stock"));
    DlgStockSetup* stockDialog = palette->getStockSetupDialog();
    ASSERT_NE(stockDialog, nullptr);
    ASSERT_TRUE(stockDialog->isVisible());
    for (const auto& [field, value] : {std::pair{"StockWidth", "200"}, std::pair{"StockHeight", "100"},
                                       std::pair{"StockThickness", "20"}, std::pair{"SafeHeight", "5"}})
        typeIntoField(formField<ClampedSpinBox>(stockDialog, field), QLatin1String(value));
    clickFormButton(stockDialog, QStringLiteral("Ok"));
    EXPECT_FALSE(stockDialog->isVisible());
    EXPECT_DOUBLE_EQ(LC_Stock::getWidth(), 200);
    EXPECT_DOUBLE_EQ(LC_Stock::getHeight(), 100);
    EXPECT_DOUBLE_EQ(LC_Stock::getThickness(), 20);
    EXPECT_DOUBLE_EQ(LC_Stock::getSafeHeight(), 5);
    // The device matrix is the identity: drawing millimetres are the machine's.
    const RS_Vector mapped = LC_Device::getMatrix().map(RS_Vector(3, 4));
    EXPECT_DOUBLE_EQ(mapped.x, 3);
    EXPECT_DOUBLE_EQ(mapped.y, 4);
    onPage<CanvasWidget>()->repaint();
    QCoreApplication::processEvents();

    // The circle picked on the canvas, a contour from 0 to 3 mm deep.
    clickDrawingPoint(*window, RS_Vector(-30, 0));
    ASSERT_TRUE(circle->isSelected());
    ASSERT_EQ(window->getSelectedEntityCount(), 1);
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    ASSERT_TRUE(contour->isVisible());
    EXPECT_EQ(contour->getName(), QStringLiteral("Contour Toolpath1"));
    typeIntoField(formField<ClampedSpinBox>(contour, "StartDepth"), QStringLiteral("0"));
    typeIntoField(formField<ClampedSpinBox>(contour, "MaxDepth"), QStringLiteral("3"));
    clickFormButton(contour, QStringLiteral("Ok"));
    ASSERT_NE(circle->getToolpathConfig(false), nullptr);
    EXPECT_EQ(circle->getToolpathConfig(false)->type, 0);
    EXPECT_DOUBLE_EQ(circle->getToolpathConfig(false)->maxDepth, 3.0);
    EXPECT_EQ(square->getToolpathConfig(false), nullptr);

    // Then the square alone, a pocket from 0.5 to 2 mm deep.
    clickDrawingPoint(*window, RS_Vector(0, 40));
    clickDrawingPoint(*window, RS_Vector(50, 0));
    ASSERT_TRUE(square->isSelected());
    ASSERT_FALSE(circle->isSelected());
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    DlgPocket* pocket = palette->getPocketDialog();
    ASSERT_NE(pocket, nullptr);
    typeIntoField(formField<ClampedSpinBox>(pocket, "StartDepth"), QStringLiteral("0.5"));
    typeIntoField(formField<ClampedSpinBox>(pocket, "MaxDepth"), QStringLiteral("2"));
    clickFormButton(pocket, QStringLiteral("Ok"));
    ASSERT_NE(square->getToolpathConfig(false), nullptr);
    EXPECT_EQ(square->getToolpathConfig(false)->type, 1);
    EXPECT_EQ(palette->getToolpathModel()->rowCount(), 2);

    // Exported as a CNC job.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    const QString job = QStringLiteral(TK_TEST_OUTPUT_DIR "/cncroad_job.nc");
    QFile::remove(job);
    answerNextFileDialog(job);
    window->onFileExportGCodeClicked();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); },
                                kRoadWaitMs));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFile::exists(job));

    // Our reader: the contour from 0 down to 3 mm in the job's depth steps, the pocket from 0.5 to 2 mm, its rings
    // 0.2 mm apart.
    const Reading ours = readWithOurs(job);
    EXPECT_EQ(ours.depths.at(false), (std::set<double>{-3.0, -2.54, -1.27}));
    EXPECT_EQ(ours.depths.at(true), (std::set<double>{-2.0, -1.77}));
    ASSERT_GE(ours.squareLeftX.size(), 30u);
    EXPECT_DOUBLE_EQ(*ours.squareLeftX.begin(), 21.59);
    double previous = *ours.squareLeftX.begin() - LC_JobWalk::PocketStep;
    for (double x : ours.squareLeftX) {
        EXPECT_NEAR(x - previous, LC_JobWalk::PocketStep, 0.011) << x;
        previous = x;
    }
    // With the 3.175 mm end mill the contour runs 1.5875 mm outside the circle and the pocket stays 1.5875 mm
    // inside the square.
    EXPECT_NEAR(ours.minX, -71.5875, 0.02);
    EXPECT_NEAR(ours.maxX, 48.4125, 0.01);
    // Plunges at the tool's plunge rate, cuts at its feed rate.
    EXPECT_EQ(ours.plungeFeeds, (std::set<double>{100.0}));
    EXPECT_EQ(ours.depthFeeds, (std::set<double>{500.0}));
    EXPECT_NEAR(ours.minY, -21.5875, 0.02);
    EXPECT_NEAR(ours.maxY, 21.5875, 0.02);

    // The outside reader reads every line and finds the same extent.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() || !QFile::exists(QStringLiteral(TK_SOURCE_DIR "/tests/tools/node_modules/gcode-toolpath")))
        ADD_FAILURE() << "Node.js or the npm package gcode-toolpath is missing (cd tests/tools && npm install)";
    else {
        const BoundedRun reader =
            runBounded(node, {QStringLiteral(TK_SOURCE_DIR "/tests/tools/gcode_extent.js"), job}, 60000);
        ASSERT_TRUE(reader.succeeded()) << "the outside G-code reader " << reader.report();
        const QJsonObject theirs = QJsonDocument::fromJson(reader.output.toUtf8()).object();
        ASSERT_FALSE(theirs.isEmpty()) << "the outside G-code reader printed no record: " << reader.report();
        EXPECT_EQ(theirs.value(QStringLiteral("unread")).toInt(), 0);
        const QJsonObject extent = theirs.value(QStringLiteral("extent")).toObject();
        EXPECT_NEAR(extent.value(QStringLiteral("minX")).toDouble(), ours.minX, 1e-3);
        EXPECT_NEAR(extent.value(QStringLiteral("maxX")).toDouble(), ours.maxX, 1e-3);
        EXPECT_NEAR(extent.value(QStringLiteral("minY")).toDouble(), ours.minY, 1e-3);
        EXPECT_NEAR(extent.value(QStringLiteral("maxY")).toDouble(), ours.maxY, 1e-3);
    }

    // Started from the job page's Start, as the user does: the page writes the drawing's job again and streams it.
    // Every line of the exported job reaches the machine in order and is taken, and the job runs to its end.
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The lines as the machine reads them: comments gone, no stream mark this plain firmware would refuse, and the
    // tool change without its M6, which the program carries out itself.
    QStringList jobLines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        QString read = MachineLine::of(QString::fromLatin1(line));
        if (read.isEmpty() || read.startsWith(u'['))
            continue;
        jobLines << read.remove(QRegularExpression(QStringLiteral("M0*6(?!\\d)"))).simplified();
    }
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    JobControlView* view = page->body();
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                                kRoadWaitMs));
    const int alertsBefore = alerts.titles.size();
    const int received = peer.lines.size();
    QTest::mouseClick(start, Qt::LeftButton);
    // Running once the machine has started the job, not before.
    EXPECT_EQ(view->jobState(), JobControlView::Starting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Running; }, kRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    // The job stops at its tool change: every line before it answered and the machine standing still, the user is
    // asked to fit the tool and goes on; the machine is told the tool's number, never the M6 it would refuse.
    const QString toolQuestion = QStringLiteral("Put in tool %1").arg(LC_MillCut().number);
    bool stoodStill = false;
    alerts.beforeAnswer = [&](const QString& title) {
        const auto* controller = dynamic_cast<const GRBLController*>(window->getCurrentDevice()->getController());
        if (title == toolQuestion)
            stoodStill = !peer.moving() && controller->parts().writer.sent().isEmpty();
    };
    alerts.confirmTitles << toolQuestion;
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.contains(toolQuestion); }, kRoadWaitMs))
        << peer.lines.mid(received).join(u'|').toStdString();
    EXPECT_TRUE(stoodStill);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return peer.lines.mid(received).contains(QStringLiteral("T%1").arg(LC_MillCut().number)); }, kRoadWaitMs))
        << peer.lines.mid(received).join(u'|').toStdString();
    EXPECT_TRUE(peer.lines.mid(received).filter(QRegularExpression(QStringLiteral("M0*6(?!\\d)"))).isEmpty());
    // The machine milled with laser mode off: it took $32=0 before the job's first line.
    const int laserModeOff = peer.lines.lastIndexOf(QStringLiteral("$32=0"));
    EXPECT_GE(laserModeOff, 0);
    EXPECT_LT(laserModeOff, peer.lines.indexOf(jobLines.first(), received));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Resume"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('!'); }, kRoadWaitMs));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Pause"));
    // The job ends when the machine is idle again after its last line: the page leaves its running look.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view->jobState() == JobControlView::Idle && start->isEnabled()
                && shownMachineState(view) == QStringLiteral("Idle");
        },
        kJobEndWaitMs))
        << alerts.messages.join(u'|').toStdString() << " "
        << peer.lines.mid(peer.lines.size() - 5).join(u'|').toStdString();
    EXPECT_EQ(window->getDeviceProduceState().status, ProduceState::kJobCompleted);
    EXPECT_NE(textStartingWith(view, QStringLiteral("Job finished in ")), nullptr);
    const QStringList sent = peer.lines.mid(received);
    int matched = 0;
    for (const QString& line : sent)
        if (matched < jobLines.size() && line == jobLines.at(matched))
            ++matched;
    EXPECT_EQ(matched, jobLines.size()) << "first line not sent: " << jobLines.value(matched).toStdString();
    EXPECT_FALSE(peer.overflowed);
    EXPECT_FALSE(peer.moving());
    EXPECT_TRUE(peer.lockedOut.isEmpty()) << peer.lockedOut.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles.size(), alertsBefore + 1) << alerts.messages.join(u'|').toStdString();
    window->disconnectUSBDevice();
}

TEST_F(CncRoadTest, NestedRectanglesPocketedTogetherAreMilledRoundTheInnerOne)
{
    // The user notice would lay its mask over the canvas the road draws on.
    window.reset();
    data.postponeUserNotice();
    window = std::make_unique<MainWindow>();
    // A mill with a laser mode and a CNC mode, switched to CNC; no machine is needed to export its job.
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench mill"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    const std::shared_ptr<LaserDevice> mill = window->getDeviceList().first();
    LaserDeviceSettings settings = mill->getDeviceSettings();
    LaserDeviceMode cncMode;
    cncMode.setName(QStringLiteral("CNC"));
    settings.setDeviceModes({LaserDeviceMode(), cncMode});
    mill->setDeviceSettings(settings);
    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    clickNewProject(*window);
    window->onDeviceModeIndexChanged(1);
    ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    auto* canvas = onPage<CanvasWidget>();
    ASSERT_NE(canvas, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(canvas->isInitialised(), 5000);

    // Two rectangles drawn with the drawing bar's Rectangle, one inside the other.
    const auto drawRectangle = [&](QPoint from, QPoint to) {
        pickBasicShape(*window, QStringLiteral("Rectangle"));
        dragOnCanvas(canvas, from, to);
        QTest::keyClick(canvas, Qt::Key_Escape);
    };
    const QPoint centre = canvas->rect().center();
    drawRectangle(centre - QPoint(60, 45), centre + QPoint(60, 45));
    drawRectangle(centre - QPoint(20, 15), centre + QPoint(20, 15));
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    std::vector<RS_Entity*> rectangles;
    for (RS_Entity* e : *drawing)
        if (e->isVisible())
            rectangles.push_back(e);
    ASSERT_EQ(rectangles.size(), 2u);
    drawing->calculateBorders();
    const RS_Vector outerMin = rectangles[0]->getMin();
    const RS_Vector outerMax = rectangles[0]->getMax();
    const RS_Vector innerMin = rectangles[1]->getMin();
    const RS_Vector innerMax = rectangles[1]->getMax();
    ASSERT_TRUE(outerMin.x < innerMin.x && outerMin.y < innerMin.y && innerMax.x < outerMax.x
                && innerMax.y < outerMax.y);

    // Both selected with a window dragged round them, then pocketed from the CNC palette.
    dragOnCanvas(canvas, centre - QPoint(100, 80), centre + QPoint(100, 80));
    ASSERT_TRUE(rectangles[0]->isSelected() && rectangles[1]->isSelected());
    PaletteCNC* palette = onPage<PaletteCNC>();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    DlgPocket* pocket = palette->getPocketDialog();
    ASSERT_NE(pocket, nullptr);
    typeIntoField(formField<ClampedSpinBox>(pocket, "StartDepth"), QStringLiteral("0"));
    typeIntoField(formField<ClampedSpinBox>(pocket, "MaxDepth"), QStringLiteral("1.5"));
    clickFormButton(pocket, QStringLiteral("Ok"));
    ASSERT_NE(rectangles[0]->getToolpathConfig(false), nullptr);
    EXPECT_EQ(rectangles[1]->getToolpathConfig(false), rectangles[0]->getToolpathConfig(false));

    // The job exported from the main menu's File > Export.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    const QString job = QStringLiteral(TK_TEST_OUTPUT_DIR "/cncroad_nested_pocket.nc");
    QFile::remove(job);
    answerNextFileDialog(job);
    pickFileMenuItem(onPage<MainToolBar>(), QStringLiteral("Export"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); },
                                kRoadWaitMs));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFile::exists(job));

    // Every cut below the surface lies in the band between the two, one cutter radius from each: the inner
    // rectangle stands, uncut and with no pocket of its own; the band is cleared from side to side.
    GCodeParser parser;
    GCodeViewParse view;
    ASSERT_TRUE(readGCodeFile(job, parser, view));
    const RS_Matrix& toMachine = LC_Device::getMatrix();
    const auto machineBox = [&toMachine](RS_Vector lo, RS_Vector hi) {
        lo = toMachine.map(lo);
        hi = toMachine.map(hi);
        return std::pair<RS_Vector, RS_Vector>(RS_Vector::minimum(lo, hi), RS_Vector::maximum(lo, hi));
    };
    const auto [outerLo, outerHi] = machineBox(outerMin, outerMax);
    const auto [innerLo, innerHi] = machineBox(innerMin, innerMax);
    const double radius = rectangles[0]->getToolpathConfig(false)->tool.radius();
    constexpr double kClose = 0.01;
    int cuts = 0;
    double nearestInner = 1e300;
    bool leftOfInner = false;
    bool rightOfInner = false;
    for (const LineSegment* s : view.getLines()) {
        const QVector3D b = s->getEnd();
        if (s->isFastTraverse() || s->isZMovement() || b.z() >= 0.0f)
            continue;
        ++cuts;
        const RS_Vector p(b.x(), b.y());
        ASSERT_TRUE(p.x >= outerLo.x + radius - kClose && p.x <= outerHi.x - radius + kClose
                    && p.y >= outerLo.y + radius - kClose && p.y <= outerHi.y - radius + kClose)
            << p.x << "," << p.y;
        const double dx = std::max({innerLo.x - p.x, 0.0, p.x - innerHi.x});
        const double dy = std::max({innerLo.y - p.y, 0.0, p.y - innerHi.y});
        const double fromInner = std::hypot(dx, dy);
        ASSERT_GE(fromInner, radius - kClose) << p.x << "," << p.y;
        nearestInner = std::min(nearestInner, fromInner);
        leftOfInner = leftOfInner || p.x < innerLo.x;
        rightOfInner = rightOfInner || p.x > innerHi.x;
    }
    EXPECT_GT(cuts, 100);
    EXPECT_NEAR(nearestInner, radius, 0.02);
    EXPECT_TRUE(leftOfInner && rightOfInner);
    drawing->setModified(false);
}
