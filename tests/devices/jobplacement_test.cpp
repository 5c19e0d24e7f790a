// One origin for every Start From: the frame a machine traces, the box the start is checked by and the job the
// preview draws lie where the written job burns on the machine's axes, read from the lines the machine gets, on
// lasers whose axes run either way and on a mill, with the head and the work zero away from the machine's zero.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSerialPortInfo>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "controller.h"
#include "grblcontroller.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "lc_grblcommand.h"
#include "lc_jobbox.h"
#include "lc_jobplacement.h"
#include "lc_rivivizegcode.h"
#include "lc_rivivizeposition.h"
#include "lc_rivivizeveltra.h"
#include "lc_stock.h"
#include "machinemodel.h"
#include "machinepasstestdoor.h"
#include "machinereader.h"
#include "machineroadmeasure.h"
#include "machinerules.h"
#include "recordinghost.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {
using From = LC_JobPlacement::From;
using machinelines::Extent;
using machinelines::MachineReader;
constexpr double kSlack = 1e-3; // three decimals in every word

// A box placed as the machine rules read it, on the machine's axes.
QRectF onMachine(const MachineRules::Box& box, QPointF head, QPointF workOffset)
{
    const QPointF origin = box.placement == From::FromHead ? head
        : box.placement == From::FromWorkZero              ? workOffset
                                                           : QPointF();
    return QRectF(box.low + origin, box.high + origin);
}

bool sameBox(const QRectF& a, const QRectF& b)
{
    return std::abs(a.left() - b.left()) < kSlack && std::abs(a.right() - b.right()) < kSlack
        && std::abs(a.top() - b.top()) < kSlack && std::abs(a.bottom() - b.bottom()) < kSlack;
}

std::string boxText(const QRectF& r)
{
    return QString::asprintf("X%.3f..%.3f Y%.3f..%.3f", r.left(), r.right(), r.top(), r.bottom()).toStdString();
}

// A 150 x 120 mm outline cut at 40 %, its lower left corner at (100, 100) on the drawing.
void drawOutline(RS_Graphic& graphic)
{
    graphic.newDoc();
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->mode = RS2::EngraveLine;
    layer->speed = 3000;
    layer->maxPower = 40;
    graphic.getEngraveLayerList()->add(layer);
    auto* outline = new RS_Polyline(&graphic);
    for (const RS_Vector& corner : {RS_Vector(100, 100), RS_Vector(250, 100), RS_Vector(250, 220), RS_Vector(100, 220)})
        outline->addVertex(corner);
    outline->setClosed(true);
    outline->setEngraveConfig(layer);
    // A mill cuts the contour round it (a laser burns the outline itself): a mill's job holds toolpaths alone.
    auto* contour = new RS_ToolpathConfig();
    contour->maxDepth = 1.0;
    graphic.getToolpathList()->add(contour);
    outline->setToolpathConfig(contour);
    graphic.addEntity(outline);
}

// A connected machine of the user's own that reports its head and work offset.
struct Machine {
    RecordingHost host;
    LaserDevice device;

    Machine(const char* type, LaserDef::ControlType control, LaserDef::LaserOrigin origin, QSizeF bed)
    {
        device.setDeviceType(QLatin1String(type));
        device.setControlType(control);
        device.setLaserOrigin(origin);
        device.settleAxes();
        device.setXAxisStroke(bed.width());
        device.setYAxisStroke(bed.height());
        device.initController(control, QSerialPortInfo(), &host, &host);
        host.controller = device.getController();
        device.relay(&Controller::onCmdOpenClicked, false);
    }
    void report(QPointF head, QPointF workOffset)
    {
        device.handleMessage(QStringLiteral("<Idle|MPos:%1,%2,0,0|WCO:%3,%4,0>")
                                 .arg(head.x())
                                 .arg(head.y())
                                 .arg(workOffset.x())
                                 .arg(workOffset.y()));
    }
    // The job settings the device station hands the writers for this machine.
    LC_Device::Settings jobSettings(RS2::CutOrigin cutOrigin, RS2::ProcessType process) const
    {
        LC_Device::Settings settings;
        const QTransform page = MachineModel::of(device).pageMatrix(device);
        settings.layPage(RS_Matrix(page.m11(), page.m12(), page.m21(), page.m22(), page.dx(), page.dy()),
                         RS_Vector(device.getXAxisStroke(), device.getYAxisStroke()));
        settings.cutOrigin = cutOrigin;
        settings.processType = process;
        settings.enableMachineCoordinates = MachineModel::of(device).isMill;
        settings.powerValueMax = 1000;
        return settings;
    }
    QString overrun(const MachineRules::Box& box) const { return MachineRules::workAreaOverrun(device, box); }
    // The lines the frame sends once the machine is at rest, every one answered.
    QStringList frameLines(const LC_JobPlacement& traced, QPointF low, QPointF high, QPointF head, QPointF offset)
    {
        host.written.clear();
        const RS_Vector start = traced.zero();
        device.relay(&Controller::onCmdFrameClicked, traced.from(), start.x, start.y, low.x(), low.y(), high.x(),
                     high.y(), testPass());
        report(head, offset);
        for (int guard = 0; guard < 50
             && !dynamic_cast<const GRBLController*>(device.getController())->parts().writer.sent().isEmpty();
             ++guard)
            device.handleMessage(QStringLiteral("ok"));
        return host.writtenLines();
    }
};
} // namespace

// For every Start From, on a laser as drawn, a laser whose zero is its rear right corner, and a mill: the frame's
// jogs go round the job's cuts, the frame is checked where it goes, the start is checked where the job's moves go
// (their box holds the cuts), and the preview, moved by where the machine stands, draws the cuts there. Frame and
// Start are refused alike: a job from the head past the bed's end is refused both ways, one from the work zero
// inside the bed (the head standing where a frame from it would not fit) goes both ways.
TEST(JobPlacement, FrameStartCheckAndPreviewLieWhereTheJobBurns)
{
    struct Bench {
        const char* name;
        const char* type;
        LaserDef::ControlType control;
        LaserDef::LaserOrigin origin;
        QSizeF bed;
        RS2::ProcessType process;
        QPointF head;
        QPointF workOffset;
        // How a job of 150 mm in X run from the head passes the bed's end; everything else stays inside.
        const char* fromHeadOverrun;
    };
    const Bench benches[] = {
        {"laser as drawn",
         "Own",
         LaserDef::GRBL,
         LaserDef::FRONT_LEFT,
         {400, 300},
         RS2::ProcessLaser,
         {260, 50},
         {20, 30},
         "by 10.00 mm past its X+ end"},
        // The drawing turned onto the machine's axes.
        {"laser from its rear right",
         "Own",
         LaserDef::GRBL,
         LaserDef::REAR_RIGHT,
         {400, 300},
         RS2::ProcessLaser,
         {260, 50},
         {20, 30},
         "by 10.00 mm past its X+ end"},
        {"mill with a laser",
         "Drumlin",
         LaserDef::DRUMLIN,
         LaserDef::REAR_LEFT,
         {280, 250},
         RS2::ProcessLaser,
         {150, -40},
         {10, -20},
         "by 20.00 mm past its X+ end"},
        // Milled from the work zero whatever the laser's Start From.
        {"mill milling",
         "Drumlin",
         LaserDef::DRUMLIN,
         LaserDef::REAR_LEFT,
         {280, 250},
         RS2::ProcessCNC,
         {150, -40},
         {10, -20},
         ""},
    };
    RS_Graphic graphic;
    drawOutline(graphic);
    for (const Bench& bench : benches) {
        Machine machine(bench.type, bench.control, bench.origin, bench.bed);
        machine.report(bench.head, bench.workOffset);
        for (const RS2::CutOrigin origin : {RS2::CutOriginAbsolute, RS2::CutOriginCurrent, RS2::CutOriginUser}) {
            for (const RS2::JobOrigin anchor :
                 {RS2::JobOriginBottomLeft, RS2::JobOriginCenter, RS2::JobOriginTopRight}) {
                SCOPED_TRACE(::testing::Message()
                             << bench.name << ", cut origin " << origin << ", job origin " << anchor);
                LC_Device::Settings job = machine.jobSettings(origin, bench.process);
                job.jobOrigin = anchor;

                // The job as the machine gets it, and where its cuts burn.
                LC_RivivIzeGCode writer(job, LC_Stock::Settings());
                writer.generate(&graphic);
                MachineReader burnt(bench.head, bench.workOffset);
                for (const LC_GrblCommand& line : writer.commands())
                    burnt.read(QString::fromStdString(line.toString()));
                ASSERT_TRUE(burnt.burns.box);
                const QRectF cuts = *burnt.burns.box;

                // The frame, as the main window asks for it: the box of what burns, where the drawing's job runs.
                RS_Vector low;
                RS_Vector high;
                ASSERT_TRUE(LC_JobBox::of(graphic, job, low, high));
                const LC_JobPlacement placed = LC_JobPlacement::ofDrawing(graphic, job);
                EXPECT_EQ(placed, writer.placement());
                const LC_JobPlacement traced = placed.framed();
                const MachineRules::Box frameBox =
                    MachineRoadMeasure::frameBox(traced, QPointF(low.x, low.y), QPointF(high.x, high.y));
                EXPECT_TRUE(sameBox(onMachine(frameBox, bench.head, bench.workOffset), cuts))
                    << "checked frame " << boxText(onMachine(frameBox, bench.head, bench.workOffset)) << ", cuts "
                    << boxText(cuts);
                MachineReader framed(bench.head, bench.workOffset);
                for (const QString& line : machine.frameLines(traced, QPointF(low.x, low.y), QPointF(high.x, high.y),
                                                              bench.head, bench.workOffset))
                    framed.read(line);
                ASSERT_TRUE(framed.jogs.box);
                EXPECT_TRUE(sameBox(*framed.jogs.box, cuts))
                    << "traced " << boxText(*framed.jogs.box) << ", cuts " << boxText(cuts);

                // The start's check: every point the job goes to, placed as the job is.
                RS_Vector movesLow;
                RS_Vector movesHigh;
                ASSERT_TRUE(writer.movesBox(movesLow, movesHigh));
                const MachineRules::Box startBox{writer.placement().from(), QPointF(movesLow.x, movesLow.y),
                                                 QPointF(movesHigh.x, movesHigh.y)};
                const QRectF checked = onMachine(startBox, bench.head, bench.workOffset);
                EXPECT_TRUE(checked.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(cuts))
                    << "checked start " << boxText(checked) << ", cuts " << boxText(cuts);
                const QString expected =
                    origin == RS2::CutOriginCurrent ? QLatin1String(bench.fromHeadOverrun) : QString();
                EXPECT_EQ(machine.overrun(frameBox), expected);
                EXPECT_EQ(machine.overrun(startBox), expected);

                // The preview: its burns, drawn where the drawing lies, moved by where the machine stands.
                LC_RivivIzePosition preview(job);
                preview.generate(&graphic);
                EXPECT_EQ(preview.placement(), placed);
                std::vector<float> xyz;
                std::vector<float> rgb;
                preview.savedPosition(&xyz, &rgb);
                const RS_Vector shift = preview.placement().drawingShift(
                    RS_Vector(bench.head.x(), bench.head.y()), RS_Vector(bench.workOffset.x(), bench.workOffset.y()));
                Extent drawn;
                for (std::size_t k = 0; k + 2 < rgb.size(); k += 3) {
                    if (rgb[k] == 1.0f && rgb[k + 1] == 0.0f) {
                        const RS_Vector at = job.pageMatrix().map(RS_Vector(xyz[k] + shift.x, xyz[k + 1] + shift.y));
                        drawn.add(QPointF(at.x, at.y));
                    }
                }
                ASSERT_TRUE(drawn.box);
                EXPECT_TRUE(sameBox(*drawn.box, cuts))
                    << "previewed " << boxText(*drawn.box) << ", cuts " << boxText(cuts);
            }
        }
    }
}

// The vendor controller's job and frame: its process box (what its start is checked by) lies where its frame goes,
// and its preview draws it there, from the machine's points or from the head. From its own user origin, which it
// never reports, the job is not placed by the program: its frame goes from the head, as the controller moves, and
// its preview stays where the drawing lies.
TEST(JobPlacement, TheVendorsJobFrameAndPreviewCountFromTheSameOrigin)
{
    RS_Graphic graphic;
    drawOutline(graphic);
    const QPointF head(260, 50);
    const RS_Vector headAt(head.x(), head.y());
    for (const RS2::CutOrigin origin : {RS2::CutOriginAbsolute, RS2::CutOriginCurrent, RS2::CutOriginUser}) {
        SCOPED_TRACE(origin);
        LC_Device::Settings job;
        job.layPage(RS_Matrix(), RS_Vector(600, 400));
        job.veltraJobs = true;
        job.cutOrigin = origin;

        LC_RivivIzeVeltra writer(job);
        RS_Vector low;
        RS_Vector high;
        ASSERT_TRUE(writer.processBox(graphic, low, high));
        const LC_JobPlacement placed = writer.placement();
        EXPECT_EQ(LC_JobPlacement::ofDrawing(graphic, job), placed);
        const MachineRules::Box processBox{placed.from(), QPointF(low.x, low.y), QPointF(high.x, high.y)};

        RS_Vector burnLow;
        RS_Vector burnHigh;
        ASSERT_TRUE(LC_JobBox::of(graphic, job, burnLow, burnHigh));
        const LC_JobPlacement traced = placed.framed();
        const MachineRules::Box frameBox =
            MachineRoadMeasure::frameBox(traced, QPointF(burnLow.x, burnLow.y), QPointF(burnHigh.x, burnHigh.y));

        LC_RivivIzePosition preview(job);
        preview.generate(&graphic);
        EXPECT_EQ(preview.placement(), placed);
        const RS_Vector shift = preview.placement().drawingShift(headAt, RS_Vector(0, 0));

        if (origin == RS2::CutOriginUser) {
            EXPECT_EQ(placed.from(), From::FromWorkZero);
            EXPECT_EQ(traced.from(), From::FromHead);
            EXPECT_EQ(onMachine(frameBox, head, QPointF()), QRectF(QPointF(260, 50), QPointF(410, 170)));
            EXPECT_EQ(shift, RS_Vector(0, 0));
            continue;
        }
        const QRectF framed = onMachine(frameBox, head, QPointF());
        EXPECT_TRUE(sameBox(onMachine(processBox, head, QPointF()), framed))
            << "process " << boxText(onMachine(processBox, head, QPointF())) << ", frame " << boxText(framed);
        const QRectF expected = origin == RS2::CutOriginCurrent ? QRectF(QPointF(260, 50), QPointF(410, 170))
                                                                : QRectF(QPointF(100, 100), QPointF(250, 220));
        EXPECT_TRUE(sameBox(framed, expected)) << boxText(framed);
        EXPECT_EQ(shift, RS_Vector(expected.left() - 100, expected.top() - 100));
    }
}
