// The road a user takes with a vendor laser controller, through the main window: connect by the controller's
// network address, start a drawn job, watch its progress and end arrive on the bus, disconnect.
#include <QTest>
#include <gtest/gtest.h>

#include "alertrecorder.h"
#include "devicewindowtest.h"
#include "job_records.h"
#include "fluevent.h"
#include "laserdevice.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "veltracontroller.h"
#include "veltralink.h"
#include "vtcontroller.h"

namespace {
constexpr int kVeltraRoadWaitMs = 30000;

// Keeps the posts of one bus topic.
class TopicLog : public QObject {
    Q_OBJECT
public:
    explicit TopicLog(const QString& topic) : event(topic, QStringLiteral("onTopic"), this) { event.registerAndInit(); }
    Q_INVOKABLE void onTopic(QVariantMap data) { received.append(data); }
    QList<QVariantMap> received;

private:
    FluEvent event;
};

using VeltraRoadTest = DeviceWindowTest;
} // namespace

TEST_F(VeltraRoadTest, ADrawnJobRunsOnTheControllerToItsEnd)
{
    PortLock lock;
    VtUdpController controller;
    controller.setJobReads(5);
    TopicLog connects(QStringLiteral("WindowConnect"));
    JobRecords jobs;
    TopicLog progress(QStringLiteral("FileLineCountInfo"));
    TopicLog estimates(QStringLiteral("ProduceEstimatedInfo"));

    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->mode = RS2::EngraveLine;
    drawing->getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(drawing, RS_Vector(10, 10), RS_Vector(40, 30));
    line->calculateBorders();
    line->setEngraveConfig(layer);
    drawing->addEntity(line);

    window->addDeviceToDeviceList(QStringLiteral("VELTRA"), QStringLiteral("Own"), QStringLiteral("Vendor laser"), 600,
                                  400, LaserDef::FRONT_LEFT);
    // Answers the offer to home, as the user would.
    AlertRecorder alerts;
    window->connectUSBDevice(0, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !connects.received.isEmpty(); }, kVeltraRoadWaitMs));
    EXPECT_EQ(connects.received.first().value(QStringLiteral("ConnectState")).toInt(), 1);
    ASSERT_TRUE(window->getCurrentDevice()->isOpen());

    window->onDeviceProduceStartClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.ends > 0; }, kVeltraRoadWaitMs));
    // The pages heard it start on the controller before it ended.
    EXPECT_GE(jobs.starts, 1);
    EXPECT_EQ(controller.jobsEnded(), 1);
    EXPECT_EQ(window->getDeviceProduceState().finished, 1);
    EXPECT_EQ(window->getDeviceProduceState().status, ProduceState::kJobCompleted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceFileLineCount().value(1) == 1000; }, kVeltraRoadWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.received.size() >= 2; }, kVeltraRoadWaitMs));
    EXPECT_EQ(window->getDeviceFileLineCount().value(0), 1000);
    EXPECT_EQ(estimates.received.size(), 1);
    // Its end is posted once.
    EXPECT_EQ(jobs.ends, 1);

    window->disconnectUSBDevice();
    EXPECT_EQ(connects.received.last().value(QStringLiteral("ConnectState")).toInt(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->getCurrentDevice()->isOpen(); }, kVeltraRoadWaitMs));
    VT_Close();
}

#include "veltra_road_test.moc"
