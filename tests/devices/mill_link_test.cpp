// The mill's transfers over a socat pseudo-terminal pair: a job uploaded to a real block receiver (rb of lrzsz)
// and then run as GRBL lines, a firmware flashed into a scripted boot loader that refuses a packet once, and the
// transfer's own thread against a scripted receiver: its progress, its silence, its cancel and the port given
// back.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include "drumlincontroller.h"
#include "blockreceiverpeer.h"
#include "bounded_run.h"
#include "grblpeer.h"
#include "machinepasstestdoor.h"
#include "porttransfer.h"
#include "ptypair.h"
#include "recordinghost.h"

namespace {
constexpr int kLinkWaitMs = 60000;

// The mill's boot loader: takes the start packet and the data packets, checks each one's sum, answers 0xA1,
// or 0xA2 0x10 to ask for a packet again, and keeps the firmware it was given.
class BootLoaderPeer : public QObject {
public:
    explicit BootLoaderPeer(const QString& ptyPath)
    {
        port.setPortName(ptyPath);
        port.setBaudRate(115200);
        if (port.open(QIODevice::ReadWrite))
            connect(&port, &QSerialPort::readyRead, this, [this] { take(); });
    }
    bool isOpen() const { return port.isOpen(); }

    // Packet indexes refused once each, as a garbled packet would be.
    QList<int> refuseOnce;
    bool started = false;
    bool ended = false;
    bool badSum = false;
    QByteArray firmware;
    QList<int> indexes; // every data packet's index as it arrived, resends included

private:
    void answer(const char* bytes, int size)
    {
        port.write(bytes, size);
        port.flush();
    }
    void take()
    {
        input += port.readAll();
        for (;;) {
            if (input.startsWith(DrumlinController::flashStartPacket())) {
                input.remove(0, 3);
                started = true;
                answer("\xA1", 1);
                continue;
            }
            if (input.size() < 5)
                return;
            const auto byteAt = [this](int i) { return static_cast<quint8>(input.at(i)); };
            const int length = byteAt(3) | byteAt(4) << 8;
            if (input.size() < 6 + length)
                return;
            const int index = byteAt(1) | byteAt(2) << 8;
            const QByteArray data = input.mid(5, length);
            badSum = badSum || byteAt(5 + length) != DrumlinController::checksum(data);
            ended = input.at(0) == DrumlinController::kFlashLast;
            input.remove(0, 6 + length);
            indexes.append(index);
            if (refuseOnce.removeOne(index)) {
                answer("\xA2\x10", 2);
                continue;
            }
            firmware += data;
            answer("\xA2\x11", 2);
        }
    }

    QSerialPort port;
    QByteArray input;
};

// A mill controller on the program's end of a pair, its link open, reporting to a host that reads the port as the
// main window does.
struct MillOnLink {
    // Without a reset the link is used as the machine stands (a receiver that speaks no G-code); with one it is
    // opened as the program opens a mill.
    explicit MillOnLink(const QString& programEnd, bool reset = false)
    {
        host.attach(mill);
        linked = host.linkTo(programEnd, &mill);
        mill.onCmdOpenClicked(reset);
    }
    RecordingHost host;
    DrumlinController mill;
    bool linked = false;
};

// A mill linked to one end of a pair, a receiver on the other, and a job file.
struct LinkedMill {
    explicit LinkedMill(int jobBytes) : peer(pty.machineEnd())
    {
        host.attach(mill);
        linked = pty.isReady() && peer.isOpen() && host.linkTo(pty.programEnd(), &mill);
        mill.onCmdOpenClicked(false);
        job = host.getCacheDir() + QStringLiteral("/job.nc");
        QFile file(job);
        linked = linked && file.open(QIODevice::WriteOnly);
        file.write(QByteArray(jobBytes, 'G'));
    }

    PtyPair pty;
    BlockReceiverPeer peer;
    RecordingHost host;
    DrumlinController mill;
    QString job;
    bool linked = false;
};

QByteArray gcodeJob(int lines)
{
    QByteArray job;
    for (int i = 0; i < lines; ++i)
        job += QStringLiteral("G1X%1Y%2F1000\n").arg(i % 97).arg(i % 13).toLatin1();
    return job;
}
} // namespace

TEST(MillLink, AJobUploadedToARealReceiverArrivesIntactAndThenRuns)
{
    if (QStandardPaths::findExecutable(QStringLiteral("rb")).isEmpty())
        GTEST_SKIP() << "rb (lrzsz) is not installed";
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    MillOnLink link(pty.programEnd());
    ASSERT_TRUE(link.linked);
    RecordingHost& host = link.host;
    DrumlinController& mill = link.mill;

    // Three and a bit blocks, so that the last one is padded.
    const QByteArray job = gcodeJob(270);
    ASSERT_GT(job.size(), 3 * 1024);
    const QString path = host.getCacheDir() + QStringLiteral("/job.nc");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(job);
    }
    QTemporaryDir received;
    // rb flushes its terminal as it exits, right after writing its last acknowledgement; a serial line has sent it
    // by then, but a pseudo-terminal drops it when it was not read yet. So rb talks through pipes, relayed to and
    // from the mill's end of the pair as they come. The relay is the firmware's command side until it has answered
    // the build info, as a firmware that stores files does; rb is the receiver behind it.
    QSerialPort machineEnd(pty.machineEnd());
    ASSERT_TRUE(machineEnd.open(QIODevice::ReadWrite));
    QProcess rb;
    rb.setWorkingDirectory(received.path());
    QByteArray commands;
    QByteArray heldFromRb;
    bool receiving = false;
    const auto toMill = [&](const QByteArray& bytes) {
        machineEnd.write(bytes);
        machineEnd.flush();
    };
    QObject::connect(&machineEnd, &QSerialPort::readyRead, [&] {
        if (receiving) {
            rb.write(machineEnd.readAll());
            return;
        }
        commands += machineEnd.readAll();
        if (!commands.contains("$I\r"))
            return;
        receiving = true;
        // rb's requests so far came before the file: the mill would take a late one for a lost block 0.
        heldFromRb.clear();
        toMill("[VER:1.1f.20230502:]\r\n[NEWOPT:ENUMS,SD,YM]\r\nok\r\n");
    });
    QObject::connect(&rb, &QProcess::readyReadStandardOutput, [&] {
        if (receiving)
            toMill(rb.readAllStandardOutput());
        else
            heldFromRb += rb.readAllStandardOutput();
    });
    rb.start(QStringLiteral("rb"), {QStringLiteral("--ymodem")});
    ASSERT_TRUE(rb.waitForStarted(kLinkWaitMs)) << "rb did not start: " << rb.errorString().toStdString();
    // The receiver asks for block 0 first; the transfer drops what came before it, as the main window does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heldFromRb.isEmpty(); }, kLinkWaitMs))
        << "rb asked for nothing within " << kLinkWaitMs << " ms: " << rb.readAllStandardError().constData();
    mill.onCmdSendFileClicked(path, QStringLiteral("20261213-job.nc"), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.transfers.isEmpty(); }, kLinkWaitMs))
        << "the transfer to rb did not end within " << kLinkWaitMs << " ms: " << rb.readAllStandardError().constData();
    EXPECT_TRUE(host.transfers.first().first) << host.transfers.first().second.toStdString();
    EXPECT_EQ(host.transfers.first().second, QStringLiteral("The file was stored on the mill."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rb.state() == QProcess::NotRunning; }, kLinkWaitMs))
        << "rb did not end within " << kLinkWaitMs
        << " ms after the transfer: " << rb.readAllStandardError().constData();
    EXPECT_EQ(rb.exitCode(), 0) << rb.readAllStandardError().constData();
    machineEnd.close();
    const QString stored = received.filePath(QStringLiteral("temp.nc"));
    ASSERT_TRUE(QFile::exists(stored));
    const BoundedRun same = runBounded(QStringLiteral("cmp"), {path, stored}, 30000);
    EXPECT_TRUE(same.succeeded()) << same.report();
    EXPECT_FALSE(host.rawMode);

    // Back in line mode: the mill answers as a GRBL machine and runs the job it was given.
    GrblPeer peer(pty.machineEnd());
    ASSERT_TRUE(peer.isOpen());
    mill.onCmdOpenClicked(true);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mill.machineSettingsRead().known && peer.raw.contains('\x18'); }, kLinkWaitMs))
        << "waiting for the link to read the machine again";
    mill.onCmdProduceStartClicked(path, testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("G1X")).size() == 270; }, kLinkWaitMs));
    EXPECT_EQ(peer.lines.filter(QStringLiteral("G1X")).join(QLatin1Char('\n')) + QLatin1Char('\n'),
              QString::fromLatin1(job));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.getProduceState().finished == 1; }, kLinkWaitMs));
}

TEST(MillLink, FirmwareReachesTheBootLoaderWhole)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    BootLoaderPeer loader(pty.machineEnd());
    ASSERT_TRUE(loader.isOpen());
    loader.refuseOnce = {1, 2};
    RecordingHost host;
    DrumlinController mill;
    host.attach(mill);
    ASSERT_TRUE(host.linkTo(pty.programEnd(), &mill));

    QByteArray firmware(2500, '\0');
    for (int i = 0; i < firmware.size(); ++i)
        firmware[i] = static_cast<char>(i * 31 + 7);
    const QString path = host.getCacheDir() + QStringLiteral("/firmware.bin");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(firmware);
    }
    host.startRaw();
    mill.onCmdFirmwareClicked(Controller::FirmwareStep::Flash, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.transfers.isEmpty(); }, kLinkWaitMs));
    EXPECT_TRUE(host.transfers.first().first) << host.transfers.first().second.toStdString();
    EXPECT_TRUE(loader.started);
    EXPECT_TRUE(loader.ended);
    EXPECT_FALSE(loader.badSum);
    EXPECT_EQ(loader.indexes, (QList<int>{0, 1, 1, 2, 2}));
    EXPECT_EQ(loader.firmware, firmware);
    EXPECT_EQ(host.sendFileCounts.last(), (std::pair<qint64, qint64>(4, 4)));
}

TEST(MillLink, ProgressComesAtMostEveryTenthOfASecondAndEndsWithTheLastPacket)
{
    LinkedMill link(200 * 1024);
    ASSERT_TRUE(link.linked);
    QElapsedTimer clock;
    clock.start();
    link.mill.onCmdSendFileClicked(link.job, QString(), testPass());
    ASSERT_TRUE(link.mill.isTransferring());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.host.transfers.isEmpty(); }, kLinkWaitMs));
    const qint64 elapsedMs = clock.elapsed();
    EXPECT_TRUE(link.host.transfers.first().first) << link.host.transfers.first().second.toStdString();
    EXPECT_EQ(link.peer.packets, 203);
    const auto& counts = link.host.sendFileCounts;
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last(), (std::pair<qint64, qint64>(203, 203)));
    EXPECT_EQ(link.mill.nextPacketIndex(), 203);
    // One report when the transfer starts and one at its end, and at most one per interval between them.
    EXPECT_LE(counts.size(), elapsedMs / PortTransfer::kProgressIntervalMs + 2) << elapsedMs << " ms";
    for (int i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts.at(i - 1).second, counts.at(i).second);
}

TEST(MillLink, WhileATransferRunsThePortIsItsAloneAndAfterASilenceItIsTheHostsAgain)
{
    LinkedMill link(3000);
    ASSERT_TRUE(link.linked);
    link.peer.silent = true;
    // A line in the middle of the transfer is the transfer's to read, not the host's.
    link.peer.afterFirstPacket = "during\r\n";
    link.mill.setAckTimeout(1000);
    link.mill.onCmdSendFileClicked(link.job, QString(), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.host.transfers.isEmpty(); }, kLinkWaitMs));
    EXPECT_FALSE(link.host.transfers.first().first);
    EXPECT_TRUE(link.host.transfers.first().second.contains(QStringLiteral("did not answer")))
        << link.host.transfers.first().second.toStdString();
    EXPECT_EQ(link.peer.packets, 1);
    EXPECT_TRUE(link.host.rawReceived.isEmpty()) << link.host.rawReceived.constData();
    EXPECT_FALSE(link.host.received.contains(QStringLiteral("during")));
    EXPECT_FALSE(link.host.rawMode);
    EXPECT_FALSE(link.host.lent);

    // The host reads its port again, and the status poll comes back.
    const qsizetype seen = link.peer.raw.size();
    link.peer.say("after\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.host.received.contains(QStringLiteral("after")); }, kLinkWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.peer.raw.mid(seen).contains('?'); }, kLinkWaitMs));
}

TEST(MillLink, ClosingTheLinkStopsARunningTransferAtOnce)
{
    LinkedMill link(3000);
    ASSERT_TRUE(link.linked);
    link.peer.silent = true;
    link.mill.onCmdSendFileClicked(link.job, QString(), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.peer.packets == 1; }, kLinkWaitMs));
    // A second transfer is refused while the first runs.
    link.mill.onCmdFirmwareClicked(Controller::FirmwareStep::Flash, link.job);
    EXPECT_EQ(link.host.problems.size(), 1);

    link.mill.onCmdCloseClicked();
    EXPECT_FALSE(link.mill.isTransferring());
    ASSERT_EQ(link.host.transfers.size(), 1);
    EXPECT_FALSE(link.host.transfers.first().first);
    EXPECT_TRUE(link.host.transfers.first().second.contains(QStringLiteral("closed")))
        << link.host.transfers.first().second.toStdString();
    EXPECT_FALSE(link.host.lent);
    // Nothing the stopped thread had queued reports it a second time.
    link.peer.say("after\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.host.received.contains(QStringLiteral("after")); }, kLinkWaitMs));
    EXPECT_EQ(link.host.transfers.size(), 1);
    EXPECT_EQ(link.peer.packets, 1);
}

TEST(MillLink, ALentPortReadsNothingUntilItIsGivenBack)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    QSerialPort machine(pty.machineEnd());
    ASSERT_TRUE(machine.open(QIODevice::ReadWrite));
    QSerialPort port(pty.programEnd());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    int readyReads = 0;
    QObject::connect(&port, &QSerialPort::readyRead, [&] { ++readyReads; });
    const auto say = [&](const char* bytes) {
        machine.write(bytes);
        machine.flush();
    };

    // What the port read before it was lent is dropped.
    say("old");
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bytesAvailable() == 3; }, kLinkWaitMs));
    const int lent = PortTransfer::lendPort(port);
    ASSERT_GE(lent, 0);
    EXPECT_EQ(port.bytesAvailable(), 0);

    // Once the bytes wait on the lent descriptor, the port's own event handling gets its chance to take them.
    say("mine");
    pollfd ready{lent, POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, kLinkWaitMs), 1);
    readyReads = 0;
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_EQ(readyReads, 0);
    char buffer[8];
    ASSERT_EQ(::read(lent, buffer, sizeof buffer), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("mine"));
    ::close(lent);

    PortTransfer::returnPort(port);
    say("back");
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bytesAvailable() == 4; }, kLinkWaitMs));
    EXPECT_EQ(port.readAll(), QByteArray("back"));
    EXPECT_GT(readyReads, 0);
}

// The mill on a plain GRBL firmware: asked first, it says it stores nothing; no block reaches its G-code
// parser, the user is told why, and the next console line is read alone and taken.
TEST(MillLink, APlainFirmwareIsSentNoBlockAndReadsTheNextLineAlone)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());
    ASSERT_TRUE(peer.isOpen());
    MillOnLink link(pty.programEnd(), true);
    ASSERT_TRUE(link.linked);
    RecordingHost& host = link.host;
    DrumlinController& mill = link.mill;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mill.linkPhase() == Controller::LinkPhase::Ready && mill.parts().writer.sent().isEmpty(); },
        kLinkWaitMs))
        << "the link did not read the machine";
    peer.lines.clear();
    const QString path = host.getCacheDir() + QStringLiteral("/job.nc");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gcodeJob(20));
    }
    mill.onCmdSendFileClicked(path, QString(), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.transfers.isEmpty(); }, kLinkWaitMs))
        << "the upload to a plain firmware did not end";
    EXPECT_FALSE(host.transfers.first().first);
    EXPECT_EQ(host.transfers.first().second,
              QStringLiteral("The machine's firmware (1.1h.20190830) does not store files: the file was not sent to "
                             "it. Start the program from the CNC page instead."));
    // The link read the firmware's build info as it opened: the upload asks nothing more.
    EXPECT_TRUE(peer.lines.isEmpty()) << peer.lines.join(u'|').toStdString();
    EXPECT_FALSE(peer.raw.contains(DrumlinController::kSoh));
    EXPECT_FALSE(peer.raw.contains('\xFF'));
    EXPECT_FALSE(host.lent);

    mill.onCmdSendMessageClicked(QStringLiteral("G0 X10 Y-10"), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.parts().writer.sent().isEmpty(); }, kLinkWaitMs))
        << "the console line was not answered";
    EXPECT_EQ(peer.lines.last(), QStringLiteral("G0 X10 Y-10"));
    ASSERT_FALSE(host.responses.isEmpty());
    EXPECT_EQ(host.responses.last().second, QStringLiteral("ok"));
    EXPECT_TRUE(host.deviceErrors.empty());
}

// An upload stopped halfway, by the user or by the mill's silence, leaves the firmware reading commands: the receiver
// is told to drop the file at a packet's start, and the next line is read alone and answered.
TEST(MillLink, AnUploadStoppedHalfwayLeavesTheFirmwareReadingLinesAlone)
{
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "the mill fell silent");
        LinkedMill link(5000);
        ASSERT_TRUE(link.linked);
        // The name block and two data blocks are taken; the third data block waits for an answer that never comes.
        link.peer.answeredPackets = 3;
        link.mill.setAckTimeout(cancelled ? DrumlinController::kAckTimeoutMs : 300);
        link.mill.onCmdSendFileClicked(link.job, QString(), testPass());
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.peer.packets == 4; }, kLinkWaitMs))
            << "waiting for the third data block";
        ASSERT_TRUE(link.peer.isReceiving());
        if (cancelled) {
            link.mill.onCmdSendFileCancelClicked();
            // At once: the port is the host's again, and the user is not told of his own cancel.
            EXPECT_FALSE(link.mill.isTransferring());
            EXPECT_FALSE(link.host.lent);
            ASSERT_EQ(link.host.transfers.size(), 1);
            EXPECT_EQ(link.host.transfers.first(), (std::pair<bool, QString>(false, QString())));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !link.host.transfers.isEmpty(); }, kLinkWaitMs))
                << "the silence did not end the transfer";
            EXPECT_FALSE(link.host.transfers.first().first);
            EXPECT_TRUE(link.host.transfers.first().second.contains(QStringLiteral("did not answer")))
                << link.host.transfers.first().second.toStdString();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.peer.aborts == 1; }, kLinkWaitMs))
            << "the receiver was not told to drop the file: " << link.peer.raw.right(8).toHex().constData();
        EXPECT_FALSE(link.peer.isReceiving());
        EXPECT_EQ(link.peer.resets, 0);
        EXPECT_EQ(link.peer.packets, 4);

        link.mill.onCmdSendMessageClicked(QStringLiteral("G0 X10 Y-10"), testPass());
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.mill.parts().writer.sent().isEmpty(); }, kLinkWaitMs))
            << "the console line was not answered";
        EXPECT_EQ(link.peer.lines, (QStringList{QStringLiteral("$I"), QStringLiteral("G0 X10 Y-10")}));
        ASSERT_FALSE(link.host.responses.isEmpty());
        EXPECT_EQ(link.host.responses.last().second, QStringLiteral("ok"));
        link.mill.onCmdCloseClicked();
    }
}
