// The main window's status topics on the event bus and the getters their receivers read.
#include <QTimer>
#include <QVariantMap>

#include "devicestation.h"
#include "flueventbus.h"
#include "laserdevice.h"
#include "machineboxes.h"
#include "mainprojecttab.h"
#include "mainwindow.h"

namespace {
// Turns each status change into a named topic on the event bus. Some topics carry their values in
// the payload; the others go out empty, and the window's getters give the current state when
// asked. Two updates also bring the machine boxes into line before they post, and the line count
// is throttled through a clock and a pending flag. The getters give a neutral value while there is
// no device, station or project tab, so callers need no check of their own.
void postTopic(const char* topic, const QVariantMap& payload = {})
{
    FluEventBus::getInstance()->post(QString::fromLatin1(topic), payload);
}
} // namespace

void MainWindow::updateConnectStateInfo(LaserDef::ConnectType type)
{
    // The boxes the link raised go with it.
    if (type == LaserDef::DISCONNECTED)
        machineBoxes->linkClosed();
    // The enum travels as a plain int, the same form getDeviceConnectType() returns, so both can
    // be compared with the LaserDef values.
    postTopic("WindowConnect", {{QStringLiteral("ConnectState"), static_cast<int>(type)}});
}

void MainWindow::updateCoordInfo() { postTopic("DeviceCoordInfo"); }

void MainWindow::updateProduceStateInfo() { postTopic("ProduceStateInfo"); }

void MainWindow::updateMachineStateInfo()
{
    // The boxes follow the new state before the topic is posted.
    machineBoxes->followMachine();
    postTopic("MachineStateInfo");
}

void MainWindow::updateDeviceListInfo() { postTopic("DeviceListInfo"); }

void MainWindow::updateMachineSettingsInfo() { postTopic("MachineSettingsInfo"); }

void MainWindow::updateFileLineCountInfo()
{
    // A job reports every line it writes; the pages repaint their progress at most this often, and the last
    // count always arrives.
    if (!lineCountClock.isValid() || lineCountClock.elapsed() >= kLineCountPostIntervalMs) {
        // Starts the interval again from this post. The first call lands here too, as a clock
        // never started is not valid.
        lineCountClock.start();
        postTopic("FileLineCountInfo");
        return;
    }
    // One delayed post is enough for a burst: it carries no count, so whoever handles it reads the
    // count as it stands then.
    if (lineCountPostPending)
        return;
    lineCountPostPending = true;
    // Waits only for the rest of the interval: were it 100 ms with 30 gone, the post would come 70
    // ms from now. With the window as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(static_cast<int>(kLineCountPostIntervalMs - lineCountClock.elapsed()), this, [this] {
        // Cleared first, so that a later line can schedule the next delayed post.
        lineCountPostPending = false;
        lineCountClock.start();
        postTopic("FileLineCountInfo");
    });
}

// A share of 0 already counts as writing: 0.0 posts Writing true, -1 posts it false.
void MainWindow::updateJobWriteInfo(double share)
{
    // Share -1: no job is being written (any more).
    postTopic("JobWriteInfo", {{QStringLiteral("Writing"), share >= 0.0}, {QStringLiteral("Share"), share}});
}

void MainWindow::updateSpindleStateInfo(bool on) { postTopic("SpindleStateInfo", {{QStringLiteral("On"), on}}); }

void MainWindow::updateSpindleSpeedInfo(int speed)
{
    postTopic("SpindleSpeedInfo", {{QStringLiteral("Speed"), speed}});
}

void MainWindow::updateLaserModeInfo(bool on) { postTopic("LaserModeInfo", {{QStringLiteral("On"), on}}); }

void MainWindow::updateProbeCoordInfo(double x, double y, double z)
{
    postTopic("ProbeCoordInfo", {{QStringLiteral("X"), x}, {QStringLiteral("Y"), y}, {QStringLiteral("Z"), z}});
}

void MainWindow::updateMessageResponseInfo(const QString& request, const QString& response)
{
    postTopic("MessageResponseInfo", {{QStringLiteral("Request"), request}, {QStringLiteral("Response"), response}});
}

void MainWindow::updateOwnLineInfo(const QString& line, const QString& why)
{
    postTopic("MachineOwnLineInfo", {{QStringLiteral("Line"), line}, {QStringLiteral("Why"), why}});
}

void MainWindow::updateProduceEstimatedInfo(long estimated)
{
    // QVariant has no constructor for long, whose width also differs between platforms; qint64
    // settles both.
    postTopic("ProduceEstimatedInfo", {{QStringLiteral("Estimated"), static_cast<qint64>(estimated)}});
}

void MainWindow::updateSendFileCountInfo(qint64 maximum, qint64 value)
{
    postTopic("SendFileCountInfo", {{QStringLiteral("Maximum"), maximum}, {QStringLiteral("Value"), value}});
}

void MainWindow::updateSendFileEndInfo(bool stored)
{
    postTopic("SendFileEndInfo", {{QStringLiteral("Stored"), stored}});
}

void MainWindow::updateConsoleRefusalInfo(const QString& reason)
{
    postTopic("ConsoleRefusalInfo", {{QStringLiteral("Reason"), reason}});
}

void MainWindow::updateTableDataInfo(int index, const QString& response)
{
    postTopic("TableDataInfo", {{QStringLiteral("TableIndex"), index}, {QStringLiteral("Response"), response}});
}

// Asks the device itself, not the last posted topic, and gives only these two states.
int MainWindow::getDeviceConnectType() const { return isDeviceOpen() ? LaserDef::CONNECTED : LaserDef::DISCONNECTED; }

QList<double> MainWindow::getDeviceMachineCoord() const
{
    // Four zeros stand in without a device, so the list is not empty then.
    return getCurrentDevice() ? getCurrentDevice()->getMachineCoord() : QList<double>{0.0, 0.0, 0.0, 0.0};
}

QList<double> MainWindow::getDeviceStoredCoord() const
{
    return getCurrentDevice() ? getCurrentDevice()->getStoredCoord() : QList<double>{0.0, 0.0, 0.0, 0.0};
}

ProduceState MainWindow::getDeviceProduceState() const
{
    return getCurrentDevice() ? getCurrentDevice()->getProduceState() : ProduceState{};
}

int MainWindow::getDeviceMachineState() const
{
    return getCurrentDevice() ? getCurrentDevice()->getMachineState() : LaserDef::UNKNOWN;
}

bool MainWindow::isMachineLaserModeOn() const { return station && station->machineLaserModeOn(); }

QList<int> MainWindow::getDeviceFileLineCount() const
{
    // Three entries here, against four for the coordinates.
    return getCurrentDevice() ? getCurrentDevice()->getFileLineCount() : QList<int>{0, 0, 0};
}

QString MainWindow::getDeviceJobFile() const { return station ? station->designJobFile() : QString(); }

QString MainWindow::getDeviceThumbnailPath() const
{
    // The fallback is a static call, so it works with no device at hand.
    return getCurrentDevice() ? getCurrentDevice()->getThumbnailPath() : LaserDevice::unknownThumbnailPath();
}

QPointF MainWindow::getGraphicCoord() const
{
    const MainProjectTab* tab = getCurrentMainProjectTab();
    return tab ? tab->getGraphicCoord() : QPointF(0, 0);
}

void MainWindow::appVersion(int* major, int* minor, int* patch)
{
    *major = 0;
    *minor = 9;
    *patch = 8;
}

// Both parts leave out the window frame: mapToGlobal() places the client area's corner on the
// screen and size() measures that area.
QRect MainWindow::getWindowRect() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }
