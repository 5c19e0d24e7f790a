// Fuzz target: any bytes a serial port can deliver, cut into lines as the main window reads them and handed to
// the GRBL controller while it streams a job, polls and sends commands.
//
// A line starting with the byte 0x01 is no reply but a user action: its second byte chooses the command.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "controllerhost.h"
#include "lasercontroller.h"
#include "lc_jobplacement.h"
#include "machinepasstestdoor.h"

namespace {
// A user who always goes on, after a hold and a tool change (the controller has no port: what it writes goes nowhere).
class SilentHost : public ControllerHost {
public:
    void updateCoordInfo() override {}
    void updateMachineStateInfo() override {}
    void updateProduceStateInfo() override {}
    void updateFileLineCountInfo() override {}
    void updateProbeCoordInfo(double, double, double) override {}
    void updateMessageResponseInfo(const QString&, const QString&) override {}
    void updateTableDataInfo(int, const QString&) override {}
    void dialogDeviceError(const QString&, int) override {}
    void dialogJobHeld(Controller* controller, int number, const QString&, int) override
    {
        heldBy = controller;
        question = number;
    }
    void dialogMachineLocked(Controller*, const MachineLock&) override {}
    // The tool is changed and the user goes on, as after a hold.
    void dialogToolChange(Controller* controller, int number, int) override
    {
        heldBy = controller;
        question = number;
    }
    void reportProblem(const QString&) override {}
    QString getCacheDir() const override { return dir.path(); }

    QTemporaryDir dir;
    Controller* heldBy = nullptr;
    int question = 0;
};

constexpr char kActionMarker = 0x01;

QString jobFile(const QString& folder)
{
    const QString path = folder + QStringLiteral("/job.nc");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        for (int i = 0; i < 40; ++i)
            file.write(QByteArray("G1X") + QByteArray::number(i) + "Y1F1000\n");
        file.write("M30\nG1X1Y2F100\nT1M6\nG1X3F100\n");
    }
    return path;
}

// A laser controller whose poll the input ticks.
struct PolledLaser : LaserController {
    using GRBLController::onTimerStateQuery;
};

void act(PolledLaser& c, unsigned char choice, const QString& job)
{
    switch (choice % 12) {
    case 0:
        c.onCmdProduceStartClicked(job, testPass());
        break;
    case 1:
        c.onCmdProducePauseClicked(true);
        break;
    case 2:
        c.onCmdProducePauseClicked(false);
        break;
    case 3:
        c.onCmdProduceStopClicked();
        break;
    case 4:
        c.onCmdSendMessageClicked(QStringLiteral("$G"), testPass());
        break;
    case 5: {
        Controller::CommandSettings lowBeam;
        lowBeam.frameLowBeam = true;
        c.setCommandSettings(lowBeam);
        c.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 1, 2, 30, 40, testPass());
        break;
    }
    case 6:
        c.onCmdProbeClicked('Z', false, testPass());
        break;
    case 7:
        c.onCmdZeroClicked('X', 2.5, testPass());
        break;
    case 8:
        c.onTimerStateQuery();
        break;
    case 9:
        c.onCmdResetClicked();
        break;
    case 10:
        c.onCmdChangeToolClicked(2, testPass());
        break;
    default:
        c.onCmdStopClicked();
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentHost host;
    static const QString job = jobFile(host.dir.path());
    PolledLaser controller;
    controller.setHost(&host);
    controller.onCmdOpenClicked(false);
    controller.onCmdProduceStartClicked(job, testPass());

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const QByteArray& raw : bytes.split('\n')) {
        if (raw.size() >= 2 && raw.at(0) == kActionMarker) {
            act(controller, static_cast<unsigned char>(raw.at(1)), job);
            continue;
        }
        controller.handleMessage(QString::fromUtf8(raw.trimmed()));
        if (host.heldBy == &controller) {
            host.heldBy = nullptr;
            controller.answerJobQuestion(host.question, true);
        }
    }
    controller.onCmdCloseClicked();
    return 0;
}
