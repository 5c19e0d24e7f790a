// The mill's road from the drawing to the machine through the real main window: a second tool made in the tool
// library, a contour with the first tool and a pocket with the second, and the drawing's job started from the CNC
// page's Start with no program loaded. The scripted machine stands idle with the spindle off at each tool change,
// is told each tool's number and never the M6 it would refuse, and the job runs to its end.
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "alertrecorder.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnctoollibrary.h"
#include "controller.h"
#include "grblcontroller.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "dlgtooledit.h"
#include "dlgtoollibrary.h"
#include "flumaterialcombobox.h"
#include "flutoolbutton.h"
#include "laserdevice.h"
#include "lc_spindlestart.h"
#include "lc_stock.h"
#include "main_window_road.h"
#include "mill_road_steps.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "palettecnc.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_circle.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

namespace {
// Two toolpaths of a few hundred lines each, answered one by one over the pseudo-terminal, with two stops.
constexpr int kMillRoadEndWaitMs = 120000;

using MillRoadTest = MillWindowTest;

// The Z of the tool's tip after each line, as the firmware moves by them from the safe height the job starts at;
// the lines are the job's, as the machine got them.
std::vector<double> tipDepths(const QStringList& lines, double startZ)
{
    static const QRegularExpression zWord(QStringLiteral("Z\\s*([-+]?[0-9]*\\.?[0-9]+)"));
    std::vector<double> depths;
    bool relative = false;
    double z = startZ;
    for (const QString& line : lines) {
        relative = line.contains(QLatin1String("G91")) || (relative && !line.contains(QLatin1String("G90")));
        const QRegularExpressionMatch m = zWord.match(line);
        if (m.hasMatch() && !line.startsWith(u'$'))
            z = relative ? z + m.captured(1).toDouble() : m.captured(1).toDouble();
        depths.push_back(z);
    }
    return depths;
}
// The mill connected in CNC mode, the design page's CNC palette shown, and a circle left of the work zero and a square
// right of it drawn on a cut layer; null (with the step failed) where that did not come about.
PaletteCNC* drawOnConnectedMill(MainWindow& window, ScriptedMachine& machine, AlertRecorder& alerts,
                                CircleAndSquare& shapes)
{
    if (!connectMillInCncMode(window, machine, alerts))
        return nullptr;
    PaletteCNC* palette = onPage<PaletteCNC>(window);
    if (palette == nullptr || !QTest::qWaitFor([&] { return palette->isVisible(); }, kRoadWaitMs)) {
        ADD_FAILURE() << "the CNC palette was not shown";
        return nullptr;
    }
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    if (drawing == nullptr) {
        ADD_FAILURE() << "no drawing";
        return nullptr;
    }
    shapes = addCircleAndSquare(*drawing);
    onPage<CanvasWidget>(window)->repaint();
    QCoreApplication::processEvents();
    return palette;
}
} // namespace

TEST_F(MillRoadTest, ADrawingsJobOfTwoToolsRunsFromTheCncPagesStartWithoutAProgram)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;
    CircleAndSquare shapes;
    PaletteCNC* palette = drawOnConnectedMill(*window, machine, alerts, shapes);
    ASSERT_NE(palette, nullptr);
    RS_Circle* circle = shapes.circle;
    RS_Polyline* square = shapes.square;

    // The second tool, made in the tool library: a 6 mm end mill under the next number; Cancel closes the library.
    palette->onButtonToolLibraryClicked();
    DlgToolLibrary* library = palette->getToolLibraryDialog();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->isVisible());
    clickFormButton(library, QStringLiteral("Add Tool"));
    auto* toolForm = library->findChild<DlgToolEdit*>();
    ASSERT_NE(toolForm, nullptr);
    ASSERT_TRUE(toolForm->isVisible());
    typeIntoField(formField<ClampedSpinBox>(toolForm, "ToolDiameter"), QStringLiteral("6"));
    clickFormButton(toolForm, QStringLiteral("OK"));
    ASSERT_EQ(CncToolLibrary::getInstance()->count(), 2);
    const int firstTool = CncToolLibrary::getInstance()->tool(0).number;
    const int secondTool = CncToolLibrary::getInstance()->tool(1).number;
    ASSERT_NE(firstTool, secondTool);
    clickFormButton(library, QStringLiteral("Cancel"));
    EXPECT_FALSE(library->isVisible());

    // A contour of the circle with the first tool, a pocket of the square with the second.
    clickDrawingPoint(*window, RS_Vector(-30, 0));
    ASSERT_TRUE(circle->isSelected());
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    typeIntoField(formField<ClampedSpinBox>(contour, "StartDepth"), QStringLiteral("0"));
    typeIntoField(formField<ClampedSpinBox>(contour, "MaxDepth"), QStringLiteral("2"));
    clickFormButton(contour, QStringLiteral("Ok"));
    ASSERT_NE(circle->getToolpathConfig(false), nullptr);
    clickDrawingPoint(*window, RS_Vector(0, 40));
    clickDrawingPoint(*window, RS_Vector(50, 0));
    ASSERT_TRUE(square->isSelected());
    ASSERT_FALSE(circle->isSelected());
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    DlgPocket* pocket = palette->getPocketDialog();
    ASSERT_NE(pocket, nullptr);
    formField<FluMaterialComboBox>(pocket, "Tool")->setIndex(1);
    typeIntoField(formField<ClampedSpinBox>(pocket, "StartDepth"), QStringLiteral("0"));
    typeIntoField(formField<ClampedSpinBox>(pocket, "MaxDepth"), QStringLiteral("1"));
    clickFormButton(pocket, QStringLiteral("Ok"));
    ASSERT_NE(square->getToolpathConfig(false), nullptr);
    EXPECT_EQ(circle->getToolpathConfig(false)->tool, CncToolLibrary::getInstance()->tool(0).cut());
    EXPECT_EQ(square->getToolpathConfig(false)->tool, CncToolLibrary::getInstance()->tool(1).cut());

    // The CNC page from the workflow button, with no program loaded: its Start runs the drawing's job.
    window->onWorkflowButtonClicked();
    MainCNCWorkflow* page = window->getCNCPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_FALSE(page->programLoaded());
    MainCNCWorkflowPrivate* f = page->form();
    // Start waits while the page writes the drawing's job for its top view, on the worker Start writes on.
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->startButton->isEnabled(); }, kRoadWaitMs))
        << "Start was not offered once the page had written the drawing's job";

    // At each tool change the machine stands still with every line before it done and the spindle off.
    const QString firstQuestion = QStringLiteral("Put in tool %1").arg(firstTool);
    const QString secondQuestion = QStringLiteral("Put in tool %1").arg(secondTool);
    alerts.confirmTitles << firstQuestion << secondQuestion;
    QStringList stoodStill;
    alerts.beforeAnswer = [&](const QString& title) {
        const auto* controller = dynamic_cast<const GRBLController*>(window->getCurrentDevice()->getController());
        if ((title == firstQuestion || title == secondQuestion) && !peer.moving()
            && controller->parts().writer.sent().isEmpty() && !peer.beamOn())
            stoodStill << title;
    };
    const qsizetype received = peer.lines.size();
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Running; }, kRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->produceState() == MainCNCWorkflow::Idle
                && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
        },
        kMillRoadEndWaitMs))
        << alerts.titles.join(u'|').toStdString() << " / " << peer.lines.mid(received).join(u'|').toStdString();
    EXPECT_EQ(alerts.titles.filter(QStringLiteral("Put in tool")), (QStringList{firstQuestion, secondQuestion}));
    EXPECT_EQ(stoodStill, (QStringList{firstQuestion, secondQuestion}));
    EXPECT_FALSE(page->programLoaded());

    // The machine got each tool's number, never an M6, the first tool before any cut and the second between the
    // toolpaths; after the second, the spindle started again and given its time before the cutter went down.
    const QStringList job = peer.lines.mid(received);
    EXPECT_TRUE(job.filter(QRegularExpression(QStringLiteral("M0*6(?!\\d)"))).isEmpty())
        << job.join(u'|').toStdString();
    const qsizetype first = job.indexOf(QStringLiteral("T%1").arg(firstTool));
    const qsizetype second = job.indexOf(QStringLiteral("T%1").arg(secondTool));
    ASSERT_GE(first, 0) << job.join(u'|').toStdString();
    ASSERT_GT(second, first) << job.join(u'|').toStdString();
    const std::vector<double> depths = tipDepths(job, 0.0);
    const auto cutsBetween = [&](qsizetype from, qsizetype to) {
        int cuts = 0;
        for (qsizetype k = from; k < to; ++k)
            cuts += depths[static_cast<std::size_t>(k)] < -1e-6 ? 1 : 0;
        return cuts;
    };
    EXPECT_EQ(cutsBetween(0, first), 0);
    EXPECT_GT(cutsBetween(first, second), 0);
    EXPECT_GE(depths[static_cast<std::size_t>(second)], LC_Stock::getSafeHeight() - 1e-6);
    qsizetype nextCut = second;
    while (nextCut < job.size() && depths[static_cast<std::size_t>(nextCut)] >= -1e-6)
        ++nextCut;
    ASSERT_LT(nextCut, job.size());
    const QStringList beforeCut = job.mid(second, nextCut - second);
    EXPECT_FALSE(beforeCut.filter(QRegularExpression(QStringLiteral("^M3 S[1-9]"))).isEmpty())
        << beforeCut.join(u'|').toStdString();
    EXPECT_TRUE(beforeCut.contains(QStringLiteral("G4 P%1").arg(LC_SpindleStart::SpinUpSeconds)))
        << beforeCut.join(u'|').toStdString();
}

// The tool measured anew in the library after its contour was made: the contour still cuts with the tool it keeps,
// and Start says so before the job is written. Cancel sends the machine nothing and leaves Start as it was; Start
// runs the job with the kept tool.
TEST_F(MillRoadTest, AToolMeasuredAnewAfterItsToolpathWasMadeIsNamedBeforeTheJobStarts)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;
    CircleAndSquare shapes;
    PaletteCNC* palette = drawOnConnectedMill(*window, machine, alerts, shapes);
    ASSERT_NE(palette, nullptr);
    RS_Circle* circle = shapes.circle;
    clickDrawingPoint(*window, RS_Vector(-30, 0));
    ASSERT_TRUE(circle->isSelected());
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    typeIntoField(formField<ClampedSpinBox>(contour, "MaxDepth"), QStringLiteral("1"));
    clickFormButton(contour, QStringLiteral("Ok"));
    const RS_ToolpathConfig* made = circle->getToolpathConfig(false);
    ASSERT_NE(made, nullptr);
    const LC_MillCut kept = made->tool;

    // The library's tool measured anew: its diameter edited in the tool library.
    palette->onButtonToolLibraryClicked();
    DlgToolLibrary* library = palette->getToolLibraryDialog();
    ASSERT_NE(library, nullptr);
    library->chooseTool(0);
    clickFormButton(library, QStringLiteral("Edit"));
    auto* toolForm = library->findChild<DlgToolEdit*>();
    ASSERT_NE(toolForm, nullptr);
    typeIntoField(formField<ClampedSpinBox>(toolForm, "ToolDiameter"), QStringLiteral("3.1"));
    clickFormButton(toolForm, QStringLiteral("OK"));
    ASSERT_DOUBLE_EQ(CncToolLibrary::getInstance()->tool(0).diameter, 3.1);
    clickFormButton(library, QStringLiteral("Cancel"));

    window->onWorkflowButtonClicked();
    MainCNCWorkflow* page = window->getCNCPage();
    ASSERT_NE(page, nullptr);
    MainCNCWorkflowPrivate* f = page->form();
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->startButton->isEnabled(); }, kRoadWaitMs));
    const QString check = MainWindow::tr("Check the tools before cutting");

    // Cancel: nothing reaches the machine, and Start is offered again.
    const qsizetype before = peer.lines.size();
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.contains(check); }, kRoadWaitMs));
    const QString said = alerts.messages.value(alerts.titles.indexOf(check));
    EXPECT_TRUE(said.contains(QStringLiteral("\"%1\"").arg(QString::fromStdString(made->name)))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("#%1").arg(kept.number))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("(%1\u00A0mm").arg(kept.diameter))) << said.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kRoadWaitMs));
    EXPECT_TRUE(f->startButton->isEnabled());
    EXPECT_FALSE(QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning());
    EXPECT_TRUE(peer.lines.mid(before).filter(QRegularExpression(QStringLiteral("^[GMT]"))).isEmpty())
        << peer.lines.mid(before).join(u'|').toStdString();

    // Start: the job runs with the tool the contour keeps.
    alerts.confirmTitles << check << QStringLiteral("Put in tool %1").arg(kept.number);
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->produceState() == MainCNCWorkflow::Idle
                && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
        },
        kMillRoadEndWaitMs))
        << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles.count(check), 2);
    EXPECT_TRUE(peer.lines.mid(before).contains(QStringLiteral("T%1").arg(kept.number)));
}
