// A controller host and port for the tests: it records every status topic, alert and problem, keeps the bytes written
// to it as the controller's port, and, linked to a serial port, writes them there and hands the lines read back to
// the controller, as the device station does.
#pragma once

#include <QSerialPort>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "controller.h"
#include "controllerhost.h"
#include "controllerport.h"
#include "porttransfer.h"

class RecordingHost : public QObject, public ControllerHost, public ControllerPort {
public:
    struct Report {
        QString kind;
        int code = 0;
    };

    RecordingHost() = default;

    // The controller reports here and writes its bytes here.
    void attach(Controller& target)
    {
        target.setHost(this);
        target.setMachinePort(this);
    }

    // Writes go to this port from now on, and every line read from it goes to the controller.
    bool linkTo(const QString& ptyPath, Controller* target)
    {
        controller = target;
        port.setPortName(ptyPath);
        port.setBaudRate(115200);
        if (!port.open(QIODevice::ReadWrite))
            return false;
        QObject::connect(&port, &QSerialPort::readyRead, this, [this] {
            // During an upload or flash the bytes go to the controller as they come, as the main window does.
            if (rawMode) {
                const QByteArray bytes = port.readAll();
                rawReceived += bytes;
                if (controller)
                    controller->handleByteArray(bytes);
                return;
            }
            while (port.canReadLine()) {
                const QString line = QString::fromUtf8(port.readLine().trimmed());
                received.append(line);
                if (controller)
                    controller->handleMessage(line);
            }
        });
        return true;
    }
    void unlink() { port.close(); }
    // The station's send-file or flash mode: what came before it is dropped, raw bytes go on from now.
    void startRaw()
    {
        if (port.isOpen())
            port.clear(QSerialPort::Input);
        rawMode = true;
    }

    void write(const QByteArray& bytes) override
    {
        written += bytes;
        writes.append(bytes);
        if (port.isOpen()) {
            port.write(bytes);
            port.flush();
        }
    }
    void updateCoordInfo() override
    {
        ++coordPosts;
        if (controller)
            coords.push_back(controller->getMachineCoord());
    }
    void updateMachineStateInfo() override { ++machineStatePosts; }
    void updateProduceStateInfo() override
    {
        // A job that has started on the machine is counted apart from the other records (its end, a refusal).
        if (controller) {
            const ProduceState state = controller->getProduceState();
            if (state.moving != 0 && state.finished != 1) {
                ++jobStartPosts;
                return;
            }
            produceStates.push_back(state);
        }
        ++producePosts;
    }
    void updateFileLineCountInfo() override { ++lineCountPosts; }
    void updateProbeCoordInfo(double x, double y, double z) override { probes.push_back({x, y, z}); }
    void updateMessageResponseInfo(const QString& request, const QString& response) override
    {
        responses.append({request, response});
    }
    void updateTableDataInfo(int index, const QString& response) override { tableData.append({index, response}); }
    void dialogDeviceError(const QString& kind, int code) override { deviceErrors.push_back({kind, code}); }
    void dialogJobHeld(Controller*, int question, const QString& kind, int code) override
    {
        heldReports.push_back({kind, code});
        questions.push_back(question);
    }
    void dialogMachineLocked(Controller*, const MachineLock& lock) override
    {
        lockReports.push_back({lock.alarm, lock.homes});
        lockEndedJob.push_back(lock.endedJob);
        locks.push_back(lock);
    }
    void dialogToolChange(Controller*, int question, int tool) override
    {
        toolChanges.push_back(tool);
        questions.push_back(question);
    }
    void questionPassed(Controller*, int question) override { passedQuestions.push_back(question); }
    void reportProblem(const QString& text) override { problems.append(text); }
    void jobEnded(LaserDef::JobEnding ending, const QList<RefusedJobLine>& refusedLines) override
    {
        endings.push_back({ending, static_cast<int>(refusedLines.size())});
        refusedJobLines.push_back(refusedLines);
    }
    QString getCacheDir() const override { return cacheDir.path(); }
    void noteOwnLine(const QString& line, const QString& why) override { ownLines.append({line, why}); }
    void updateSendFileCountInfo(qint64 maximum, qint64 value) override { sendFileCounts.append({maximum, value}); }
    // As the station lends its port: the transfer reads it alone until it is taken back.
    int lend() override
    {
        if (lent)
            return -1;
        const int descriptor = PortTransfer::lendPort(port);
        lent = descriptor >= 0;
        return descriptor;
    }
    void takeBack() override
    {
        if (lent)
            PortTransfer::returnPort(port);
        lent = false;
    }
    void transferEnded(TransferKind, bool ok, const QString& message) override
    {
        rawMode = false;
        transfers.append({ok, message});
    }
    void updateConnectStateInfo(bool connected) override { connectStates.append(connected); }
    void showToast(bool ok, const QString& text) override { toasts.append({ok, text}); }

    static bool isRealtime(char byte)
    {
        return byte == '?' || byte == '!' || byte == '~' || byte == char(0x18) || byte == char(0x85);
    }
    // Lines written so far, split at their carriage returns, without the realtime bytes between them.
    QStringList writtenLines() const
    {
        QByteArray text;
        for (const char byte : written) {
            if (!isRealtime(byte))
                text += byte;
        }
        QStringList out = QString::fromLatin1(text).split(u'\r');
        out.removeAll(QString());
        return out;
    }
    // The realtime bytes written so far, in order.
    QByteArray writtenRealtime() const
    {
        QByteArray bytes;
        for (const char byte : written) {
            if (isRealtime(byte))
                bytes += byte;
        }
        return bytes;
    }

    Controller* controller = nullptr;
    QSerialPort port;
    QTemporaryDir cacheDir;
    QByteArray written;
    // Each write on its own, as the port got it.
    QList<QByteArray> writes;
    QStringList received;
    int coordPosts = 0;
    int machineStatePosts = 0;
    int producePosts = 0;
    int jobStartPosts = 0;
    int lineCountPosts = 0;
    // What the host reads when told, as the main window does.
    std::vector<QList<double>> coords;
    std::vector<ProduceState> produceStates;
    std::vector<std::vector<double>> probes;
    QList<std::pair<QString, QString>> responses;
    // Lines the controller sent on its own, with why.
    QList<std::pair<QString, QString>> ownLines;
    QList<std::pair<int, QString>> tableData;
    std::vector<Report> deviceErrors;
    std::vector<Report> heldReports;
    // The locks told: the alarm's number (0: none printed) and whether homing was offered.
    std::vector<std::pair<int, bool>> lockReports;
    // Whether each lock told ended a job.
    std::vector<bool> lockEndedJob;
    // Each lock told whole, with the ways out it left.
    std::vector<MachineLock> locks;
    // The tool changes asked for: the tool's number (-1: none named).
    std::vector<int> toolChanges;
    // The questions asked (held jobs and tool changes), by their numbers in the order asked, and those that passed.
    std::vector<int> questions;
    std::vector<int> passedQuestions;
    QStringList problems;
    // The jobs' ends told: how each ended, and how many of its lines the machine refused.
    std::vector<std::pair<LaserDef::JobEnding, int>> endings;
    // Each job's refused lines, as told at its end.
    std::vector<QList<RefusedJobLine>> refusedJobLines;
    bool rawMode = false;
    bool lent = false;
    QByteArray rawReceived;
    QList<std::pair<qint64, qint64>> sendFileCounts;
    QList<std::pair<bool, QString>> transfers;
    QList<bool> connectStates;
    QList<std::pair<bool, QString>> toasts;
};
