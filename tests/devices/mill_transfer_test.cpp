// The mill's block upload and firmware flash without a link: the packets as bytes, the sender's answers to
// acknowledgements, refusals, stray bytes, silence and missing files, read from what it wrote and reported, and
// the mill controller's own part around a transfer.
#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "drumlincontroller.h"
#include "machinepasstestdoor.h"
#include "millblocksender.h"
#include "recordinghost.h"

namespace {
constexpr int kTransferWaitMs = 10000;
const QByteArray kAck(1, DrumlinController::kAck);
const QByteArray kNak(1, DrumlinController::kNak);
// A receiver's acknowledgement with its request for the next packet behind it.
const QByteArray kAckAsk("\x06"
                         "C",
                         2);

QByteArray fileBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

QString writeFileIn(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A sender the test plays the mill against by hand: what it writes collects in written, its ends in transfers.
class MillTransferTest : public ::testing::Test {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes) { return writeFileIn(dir.path(), name, bytes); }

    void start(MillBlockSender::Kind kind, const QString& path)
    {
        sender = std::make_unique<MillBlockSender>(kind);
        sender->setAckTimeout(ackTimeoutMs);
        sender->setRequestWait(requestWaitMs);
        QString reason;
        ASSERT_TRUE(sender->open(path, reason)) << reason.toStdString();
        running = true;
        apply(sender->begin());
    }
    // As the transfer thread does, the next packet is made ready while the answer is awaited.
    void feed(const QByteArray& chunk)
    {
        sender->prepareNext();
        apply(sender->take(chunk));
    }
    void silence() { apply(sender->timedOut()); }
    void apply(const MillBlockSender::Step& step)
    {
        written += step.bytes;
        lastWait = step.waitMs;
        if (step.ended) {
            running = false;
            transfers.append({step.ok, step.message});
        }
    }

    // Acknowledges every packet until the transfer ends; the packets as written, one per acknowledgement.
    QList<QByteArray> acknowledgeAll(const QByteArray& ack)
    {
        QList<QByteArray> packets;
        while (running) {
            packets.append(written);
            written.clear();
            // Nothing is reported before the last packet is acknowledged.
            EXPECT_TRUE(transfers.isEmpty());
            feed(ack);
        }
        return packets;
    }

    QTemporaryDir dir;
    std::unique_ptr<MillBlockSender> sender;
    int ackTimeoutMs = DrumlinController::kAckTimeoutMs;
    int requestWaitMs = DrumlinController::kRequestWaitMs;
    bool running = false;
    QByteArray written;
    int lastWait = -1;
    QList<std::pair<bool, QString>> transfers;
};

// The mill controller around a transfer, without a port.
class MillControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.attach(mill);
        host.controller = &mill;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        return writeFileIn(host.getCacheDir(), name, bytes);
    }

    RecordingHost host;
    DrumlinController mill;
};

// A mill of its own whose link is open, without a port: what it writes collects in its host.
struct OpenMill {
    OpenMill()
    {
        host.attach(mill);
        host.controller = &mill;
        mill.onCmdOpenClicked(false);
    }
    RecordingHost host;
    DrumlinController mill;
};
} // namespace

TEST(MillPackets, CrcAndSumMatchTheirDefinitions)
{
    struct Case {
        QByteArray bytes;
        quint16 crc;
    };
    const Case cases[] = {{"123456789", 0x31C3},
                          {"", 0x0000},
                          {"A", 0x58E5},
                          {QByteArray(128, '\0'), 0x0000},
                          {QByteArray(1024, DrumlinController::kFiller), 0xFC96},
                          {QByteArray(1024, '\xFF'), 0xC084}};
    for (const Case& c : cases)
        EXPECT_EQ(DrumlinController::crc16Grblhal(c.bytes), c.crc) << c.bytes.size();
    EXPECT_EQ(DrumlinController::checksum(""), 0);
    EXPECT_EQ(DrumlinController::checksum(QByteArray(3, '\x90')), 0xB0); // 0x1B0 wraps
}

TEST(MillPackets, UploadBlocksCarryNumberComplementPayloadAndCrc)
{
    const QByteArray header = DrumlinController::fileHeaderPacket(QStringLiteral("temp.nc"), 0);
    ASSERT_EQ(header.size(), 133);
    EXPECT_EQ(header.left(3), QByteArray("\x01\x00\xFF", 3));
    EXPECT_EQ(header.mid(3, 10),
              QByteArray("temp.nc\0"
                         "0\0",
                         10));
    EXPECT_EQ(header.mid(13, 118), QByteArray(118, '\0'));
    const quint16 crc = DrumlinController::crc16Grblhal(header.mid(3, 128));
    EXPECT_EQ(static_cast<quint8>(header.at(131)), crc >> 8);
    EXPECT_EQ(static_cast<quint8>(header.at(132)), crc & 0xFF);

    struct Case {
        long block;
        int number;
    };
    for (const Case c : {Case{1, 1}, Case{255, 255}, Case{256, 0}, Case{257, 1}}) {
        const QByteArray block = DrumlinController::fileDataPacket(c.block, QByteArray("G0X1\n"));
        ASSERT_EQ(block.size(), 1029);
        EXPECT_EQ(block.at(0), DrumlinController::kStx);
        EXPECT_EQ(static_cast<quint8>(block.at(1)), c.number) << c.block;
        EXPECT_EQ(static_cast<quint8>(block.at(2)), 255 - c.number) << c.block;
    }
    const QByteArray block = DrumlinController::fileDataPacket(1, QByteArray("G0X1\n"));
    EXPECT_EQ(block.mid(3, 5), QByteArray("G0X1\n"));
    EXPECT_EQ(block.mid(8, 1019), QByteArray(1019, DrumlinController::kFiller));
    EXPECT_EQ(DrumlinController::fileEotPacket(), QByteArray(1, '\x04'));
    EXPECT_EQ(DrumlinController::fileFinalPacket(), QByteArray("\x01\x00\xFF", 3) + QByteArray(130, '\0'));
}

TEST(MillPackets, FlashPacketsCarryIndexLengthLowByteFirstAndTheSum)
{
    EXPECT_EQ(DrumlinController::flashStartPacket(), QByteArray("Q\x05\x0A", 3));
    const QByteArray data = fileBytes(452);
    const QByteArray packet = DrumlinController::flashDataPacket(0x10002, data, true);
    ASSERT_EQ(packet.size(), 6 + 452);
    EXPECT_EQ(packet.left(5), QByteArray("S\x02\x00\xC4\x01", 5));
    EXPECT_EQ(packet.mid(5, 452), data);
    EXPECT_EQ(static_cast<quint8>(packet.back()), DrumlinController::checksum(data));
    EXPECT_EQ(DrumlinController::flashDataPacket(1, fileBytes(1024), false).left(5),
              QByteArray("R\x01\x00\x00\x04", 5));
}

TEST_F(MillTransferTest, UploadsGoBlockByBlockAndEndOnlyOnTheLastAcknowledgement)
{
    struct Case {
        int size;
        int dataBlocks;
    };
    for (const Case c : {Case{0, 0}, Case{2048, 2}, Case{2049, 3}, Case{300 * 1024 + 5, 301}}) {
        const QByteArray content = fileBytes(c.size);
        written.clear();
        transfers.clear();
        start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), content));
        ASSERT_TRUE(running) << c.size;
        const int packets = c.dataBlocks + 3;
        ASSERT_EQ(sender->packetCount(), packets);

        const QList<QByteArray> sent = acknowledgeAll(kAckAsk);
        ASSERT_EQ(sent.size(), packets) << c.size;
        ASSERT_EQ(transfers.size(), 1);
        EXPECT_TRUE(transfers.first().first);
        EXPECT_EQ(sender->nextPacketIndex(), packets);
        // The stored name, whatever the caller called it, and the size in digits.
        EXPECT_EQ(sent.first().mid(3, 8 + QByteArray::number(c.size).size() + 1),
                  QByteArray("temp.nc\0", 8) + QByteArray::number(c.size) + QByteArray(1, '\0'));
        QByteArray received;
        for (int i = 1; i <= c.dataBlocks; ++i) {
            EXPECT_EQ(static_cast<quint8>(sent.at(i).at(1)), i & 0xFF);
            received += sent.at(i).mid(3, 1024);
        }
        EXPECT_EQ(received.left(c.size), content);
        EXPECT_EQ(received.mid(c.size), QByteArray(c.dataBlocks * 1024 - c.size, DrumlinController::kFiller));
        EXPECT_EQ(sent.at(packets - 2), DrumlinController::fileEotPacket());
        EXPECT_EQ(sent.last(), DrumlinController::fileFinalPacket());
    }
}

TEST_F(MillTransferTest, OnlyTheFirstByteOfAChunkCountsAndRefusalsResendTheSamePacket)
{
    start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), fileBytes(3000)));
    const QByteArray header = written;
    written.clear();
    // A refusal of block 0 sends block 0 again.
    feed(kNak);
    EXPECT_EQ(written, header);
    written.clear();
    feed(QByteArray("\x06"
                    "C",
                    2));
    ASSERT_EQ(sender->nextPacketIndex(), 2);
    const QByteArray block1 = written;
    written.clear();
    // Asked again while the first data block is in flight, the receiver dropped it (it came before the receiver
    // cleared its input): it goes again.
    feed(QByteArray(1, 'C'));
    EXPECT_EQ(written, block1);
    written.clear();
    feed(kAck);
    ASSERT_EQ(sender->nextPacketIndex(), 3);
    const QByteArray block2 = written;
    written.clear();
    // A request or any other byte first, while a later data block is in flight: nothing, and the wait for the
    // answer goes on.
    for (const QByteArray& ignored : {QByteArray("C\x06", 2), QByteArray("\x18\x18", 2), QByteArray()}) {
        feed(ignored);
        EXPECT_TRUE(written.isEmpty()) << ignored.toHex().constData();
        EXPECT_EQ(lastWait, -1);
        EXPECT_EQ(sender->nextPacketIndex(), 3);
    }
    feed(kNak);
    EXPECT_EQ(written, block2);
    // The refused end of transmission goes again, and the final block follows its acknowledgement.
    written.clear();
    feed(kAck);
    feed(kAck);
    EXPECT_EQ(written.right(1), DrumlinController::fileEotPacket());
    written.clear();
    feed(kNak);
    EXPECT_EQ(written, DrumlinController::fileEotPacket());
    written.clear();
    // The final block waits until the receiver asks for it.
    feed(kAck);
    EXPECT_TRUE(written.isEmpty());
    feed(QByteArray(1, 'C'));
    EXPECT_EQ(written, DrumlinController::fileFinalPacket());
    // A receiver that asks for block 0 again did not get the final block: it goes again.
    written.clear();
    feed(QByteArray(1, 'C'));
    EXPECT_EQ(written, DrumlinController::fileFinalPacket());
    feed(kAck);
    EXPECT_FALSE(running);
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_TRUE(transfers.first().first);
}

TEST_F(MillTransferTest, StrayBytesWithNothingInFlightMoveNothing)
{
    // Waiting for the receiver's request after block 0: only the request sends the next block.
    start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), fileBytes(10)));
    feed(kAck);
    written.clear();
    for (const QByteArray& stray : {kNak, kAck, QByteArray("\xA2\x10", 2)}) {
        feed(stray);
        EXPECT_EQ(sender->nextPacketIndex(), 1);
        EXPECT_TRUE(written.isEmpty());
    }
    // After the end nothing moves at all, silence included.
    feed(QByteArray(1, DrumlinController::kWantCrc));
    acknowledgeAll(kAckAsk);
    ASSERT_EQ(transfers.size(), 1);
    const int last = sender->nextPacketIndex();
    written.clear();
    for (const QByteArray& stray : {kNak, kAck, QByteArray(1, 'C')}) {
        feed(stray);
        EXPECT_EQ(sender->nextPacketIndex(), last);
        EXPECT_TRUE(written.isEmpty());
    }
    silence();
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(transfers.size(), 1);
}

TEST_F(MillTransferTest, RepeatedRefusalsAndSilenceEndTheTransferWithTheReason)
{
    start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), fileBytes(10)));
    for (int i = 0; i < DrumlinController::kMaxResends; ++i)
        feed(kNak);
    EXPECT_TRUE(running);
    feed(kNak);
    EXPECT_FALSE(running);
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_FALSE(transfers.first().first);
    EXPECT_TRUE(transfers.first().second.contains(QStringLiteral("refused"))) << transfers.first().second.toStdString();

    // Every packet waits the silence it was given; running out of it ends the transfer as failed.
    ackTimeoutMs = 20;
    start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), fileBytes(10)));
    EXPECT_EQ(lastWait, 20);
    feed(kAckAsk);
    EXPECT_EQ(lastWait, 20);
    silence();
    ASSERT_EQ(transfers.size(), 2);
    EXPECT_FALSE(transfers.last().first);
    EXPECT_TRUE(transfers.last().second.contains(QStringLiteral("did not answer")))
        << transfers.last().second.toStdString();

    // The end counts only once the mill acknowledges it: an end of transmission or a final block left without its
    // acknowledgement ends the transfer as failed, saying that the end was not confirmed.
    for (const int answeredBeforeSilence : {2, 3}) {
        start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), fileBytes(10)));
        const QList<QByteArray> answers{kAckAsk, kAck, kAckAsk};
        for (int i = 0; i < answeredBeforeSilence; ++i)
            feed(answers.at(i));
        EXPECT_EQ(written.right(answeredBeforeSilence == 2 ? 1 : 133),
                  answeredBeforeSilence == 2 ? DrumlinController::fileEotPacket()
                                             : DrumlinController::fileFinalPacket());
        EXPECT_EQ(lastWait, 20);
        const int before = static_cast<int>(transfers.size());
        silence();
        ASSERT_EQ(transfers.size(), before + 1);
        EXPECT_FALSE(transfers.last().first) << answeredBeforeSilence;
        EXPECT_TRUE(transfers.last().second.contains(QStringLiteral("did not confirm the end")))
            << transfers.last().second.toStdString();
    }
}

// What each answer does while each kind of packet awaits it: the file's name block, the first data block, a
// later data block, the end of transmission and the final block.
TEST_F(MillTransferTest, EachAnswerAfterEachPacketSendsOnResendsOrIsIgnored)
{
    enum Outcome {
        Next,   // the next packet goes
        Ask,    // acknowledged; the next packet waits for the receiver's request
        Again,  // the same packet goes again
        Ignore, // nothing goes and the wait goes on
        Done    // the transfer has ended, stored
    };
    // Three data blocks: the packets are the name block (0), data (1 to 3), the end (4) and the final block (5).
    const int inFlight[] = {0, 1, 2, 4, 5};
    struct Case {
        QByteArray chunk;
        Outcome after[5]; // for each packet in flight above
    };
    const Case cases[] = {
        {kAck, {Ask, Next, Next, Ask, Done}},
        {kAckAsk, {Next, Next, Next, Next, Done}},
        // A request first is no acknowledgement, whatever follows it.
        {QByteArray("C\x06", 2), {Ignore, Ignore, Ignore, Ignore, Ignore}},
        {QByteArray("C\x06"
                    "C",
                    3),
         {Ignore, Ignore, Ignore, Ignore, Ignore}},
        // A request alone while the name block, the first data block or the final block is in flight: the
        // receiver did not get it.
        {QByteArray("C"), {Again, Again, Ignore, Ignore, Again}},
        {QByteArray("CC"), {Again, Again, Ignore, Ignore, Again}},
        {kNak, {Again, Again, Again, Again, Again}},
        {QByteArray("\x15\x06", 2), {Again, Again, Again, Again, Again}},
        {QByteArray("\x18\x18", 2), {Ignore, Ignore, Ignore, Ignore, Ignore}},
        {QByteArray("\x04"), {Ignore, Ignore, Ignore, Ignore, Ignore}},
    };
    const QString path = writeFile(QStringLiteral("job.nc"), fileBytes(3000));
    for (const Case& c : cases) {
        for (int k = 0; k < 5; ++k) {
            const int packet = inFlight[k];
            SCOPED_TRACE(c.chunk.toHex(' ').toStdString() + " after packet " + std::to_string(packet));
            transfers.clear();
            start(MillBlockSender::Kind::Upload, path);
            for (int i = 0; i < packet; ++i)
                feed(kAckAsk);
            ASSERT_EQ(sender->nextPacketIndex(), packet + 1);
            const QByteArray sent = written.right(packet == 4 ? 1 : packet == 0 || packet == 5 ? 133 : 1029);
            written.clear();
            feed(c.chunk);
            switch (c.after[k]) {
            case Next:
                EXPECT_EQ(sender->nextPacketIndex(), packet + 2);
                EXPECT_FALSE(written.isEmpty());
                EXPECT_NE(written, sent);
                EXPECT_EQ(lastWait, ackTimeoutMs);
                break;
            case Ask:
                EXPECT_EQ(sender->nextPacketIndex(), packet + 1);
                EXPECT_TRUE(written.isEmpty());
                EXPECT_EQ(lastWait, requestWaitMs);
                feed(QByteArray("C"));
                EXPECT_EQ(sender->nextPacketIndex(), packet + 2);
                break;
            case Again:
                EXPECT_EQ(written, sent);
                EXPECT_EQ(sender->nextPacketIndex(), packet + 1);
                break;
            case Ignore:
                EXPECT_TRUE(written.isEmpty());
                EXPECT_EQ(lastWait, -1);
                EXPECT_EQ(sender->nextPacketIndex(), packet + 1);
                EXPECT_TRUE(running);
                // The packet still awaits its answer: an acknowledgement moves on as it would have.
                feed(kAckAsk);
                EXPECT_TRUE(packet == 5 ? !running : sender->nextPacketIndex() == packet + 2);
                break;
            case Done:
                EXPECT_FALSE(running);
                ASSERT_EQ(transfers.size(), 1);
                EXPECT_TRUE(transfers.first().first);
                EXPECT_EQ(transfers.first().second, QStringLiteral("The file was stored on the mill."));
                break;
            }
        }
    }
}

TEST_F(MillControllerTest, AMissingFileEndsTheTransferModeAndTheStatusPollComesBack)
{
    // A connected mill whose poll runs.
    mill.onCmdOpenClicked(false);
    host.rawMode = true;
    mill.onCmdSendFileClicked(host.getCacheDir() + QStringLiteral("/gone.nc"), QString(), testPass());
    EXPECT_FALSE(mill.isTransferring());
    EXPECT_FALSE(host.rawMode);
    ASSERT_EQ(host.transfers.size(), 1);
    EXPECT_FALSE(host.transfers.first().first);
    EXPECT_TRUE(host.transfers.first().second.contains(QStringLiteral("gone.nc")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.written.contains('?'); }, kTransferWaitMs));

    // An empty path sends the cache folder's job once the firmware says it stores files; without a port to lend, it
    // ends at once with the reason.
    host.written.clear();
    host.rawMode = true;
    writeFile(QStringLiteral("temp.nc"), fileBytes(5));
    mill.onCmdSendFileClicked(QString(), QString(), testPass());
    EXPECT_EQ(mill.packetCount(), 4);
    EXPECT_EQ(mill.transferPhase(), DrumlinController::TransferPhase::AskingFirmware);
    for (const char* reply : {"[VER:1.1f.20230502:]", "[NEWOPT:ENUMS,SD,YM]", "ok"})
        mill.handleMessage(QLatin1String(reply));
    EXPECT_FALSE(mill.isTransferring());
    EXPECT_FALSE(host.rawMode);
    ASSERT_EQ(host.transfers.size(), 2);
    EXPECT_FALSE(host.transfers.last().first);
    EXPECT_TRUE(host.transfers.last().second.contains(QStringLiteral("port")))
        << host.transfers.last().second.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.written.contains('?'); }, kTransferWaitMs));
}

TEST_F(MillControllerTest, TheFirstLineAfterATransferLosesItsProtocolBytes)
{
    mill.onCmdOpenClicked(false);
    mill.onCmdSendFileClicked(host.getCacheDir() + QStringLiteral("/gone.nc"), QString(), testPass());
    ASSERT_EQ(host.transfers.size(), 1);
    mill.onCmdSendMessageClicked(QStringLiteral("G0X1"), testPass());
    mill.onCmdSendMessageClicked(QStringLiteral("G0X2"), testPass());
    ASSERT_EQ(mill.parts().writer.sent().size(), 2);
    // "\x06ok" completes a line as "ok"; the next line keeps its 'C' and completes nothing.
    mill.handleMessage(QStringLiteral("\x06ok"));
    EXPECT_EQ(mill.parts().writer.sent().size(), 1);
    mill.handleMessage(QStringLiteral("Cnothing"));
    EXPECT_EQ(mill.parts().writer.sent().size(), 1);
}

TEST_F(MillTransferTest, FlashSendsTheStartPacketThenDataAndFollowsTheBootLoadersAnswers)
{
    const QByteArray firmware = fileBytes(2500);
    start(MillBlockSender::Kind::Flash, writeFile(QStringLiteral("fw.bin"), firmware));
    ASSERT_EQ(sender->packetCount(), 4);
    EXPECT_EQ(written, DrumlinController::flashStartPacket());
    written.clear();
    feed(QByteArray("\xA1\x55", 2));
    const QByteArray first = written;
    EXPECT_EQ(first.left(5), QByteArray("R\x00\x00\x00\x04", 5));
    written.clear();
    // 0xA2 ending 0x10 refuses; 0xA2 ending otherwise accepts.
    feed(QByteArray("\xA2\x10", 2));
    EXPECT_EQ(written, first);
    written.clear();
    feed(QByteArray("\xA2\x11", 2));
    EXPECT_EQ(written.left(5), QByteArray("R\x01\x00\x00\x04", 5));
    written.clear();
    feed(QByteArray("\x06", 1)); // not the boot loader's
    EXPECT_TRUE(written.isEmpty());
    feed(QByteArray("\xA1", 1));
    EXPECT_EQ(written.left(5), QByteArray("S\x02\x00\xC4\x01", 5));
    EXPECT_EQ(written.mid(5, 452), firmware.mid(2048));
    EXPECT_TRUE(transfers.isEmpty());
    feed(QByteArray("\xA1", 1));
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_TRUE(transfers.first().first);

    struct Case {
        int size;
        QByteArray lastKinds; // the first byte of every packet
    };
    for (const Case& c : {Case{2048, "QRR"}, Case{0, "Q"}}) {
        written.clear();
        transfers.clear();
        start(MillBlockSender::Kind::Flash, writeFile(QStringLiteral("fw.bin"), fileBytes(c.size)));
        QByteArray kinds;
        for (const QByteArray& packet : acknowledgeAll(QByteArray(1, DrumlinController::kFlashAck)))
            kinds.append(packet.at(0));
        EXPECT_EQ(kinds, c.lastKinds) << c.size;
    }
}

// The mill's own bracketed words go only to a firmware that says it takes them (its build info names options of its
// own); a plain GRBL is sent GRBL's words for the same, and a bracketed word it would refuse is not sent at all.
TEST_F(MillControllerTest, MillCommandsAreBracketedOnlyForItsOwnFirmwareAndBootGoesOutAsItIs)
{
    const struct Case {
        const char* name;
        QStringList buildInfo; // the answer to "$I"
        QByteArray written;
    } cases[] = {
        {"the mill's own firmware",
         {QStringLiteral("[VER:1.1f.20230502:]"), QStringLiteral("[NEWOPT:ENUMS,RT+,HOME,SD,YM]"),
          QStringLiteral("ok")},
         "[SET_OFFSET]\r[LASER_MODE:1]\r[LASER_MODE:0]\r"},
        {"plain GRBL",
         {QStringLiteral("[VER:1.1h.20190830:]"), QStringLiteral("[OPT:V,15,128]"), QStringLiteral("ok")},
         "G10L20P1Z0\r$#\r"},
        {"a firmware without build info", {QStringLiteral("error:3")}, "G10L20P1Z0\r$#\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrumlinController fresh;
        RecordingHost heard;
        heard.attach(fresh);
        fresh.onCmdOpenClicked(false);
        fresh.onCmdFirmwareClicked(Controller::FirmwareStep::Boot, QString());
        EXPECT_EQ(heard.written, QByteArray("[BOOT]\n"));
        fresh.onCmdSendMessageClicked(QStringLiteral("$I"), testPass());
        for (const QString& line : c.buildInfo)
            fresh.handleMessage(line);
        heard.written.clear();
        fresh.onCmdZeroClicked('Z', std::nullopt, testPass());
        for (const QString& line : {QStringLiteral("ok"), QStringLiteral("ok")})
            fresh.handleMessage(line);
        fresh.onCmdActiveLaserClicked(true, testPass());
        fresh.onCmdActiveLaserClicked(false, testPass());
        EXPECT_EQ(heard.written, c.written);
        EXPECT_FALSE(heard.written.contains("G92"));
        // A zero at a machine position, and one of X and Y, are GRBL's own on every firmware.
        heard.written.clear();
        fresh.onCmdZeroClicked('Z', 2.5, testPass());
        fresh.onCmdZeroClicked(0, std::nullopt, testPass());
        EXPECT_TRUE(heard.written.contains("G92Z-2.500000\r")) << heard.written.constData();
        EXPECT_TRUE(heard.written.contains("G92X0Y0\r")) << heard.written.constData();
    }
}

// The laser switch speaks what the mill's firmware takes: its own command while the mill has not said that it keeps
// GRBL's laser mode, that setting ($32) once its settings say so; a refusal is told in words, never as the bare
// error of the firmware.
TEST_F(MillControllerTest, TheLaserSwitchSpeaksWhatTheMillTakesAndARefusalIsToldInWords)
{
    mill.onCmdOpenClicked(false);
    // The mill's own firmware, which names options of its own.
    mill.onCmdSendMessageClicked(QStringLiteral("$I"), testPass());
    for (const char* reply : {"[VER:1.1f.20230502:]", "[NEWOPT:ENUMS,RT+,HOME,SD,YM]", "ok"})
        mill.handleMessage(QLatin1String(reply));
    host.problems.clear();
    mill.onCmdActiveLaserClicked(true, testPass());
    mill.handleMessage(QStringLiteral("error:1"));
    EXPECT_TRUE(host.deviceErrors.empty());
    EXPECT_EQ(host.problems,
              QStringList{QStringLiteral("The machine did not switch between laser and spindle use: it "
                                         "does not take \"[LASER_MODE:1]\" (error:1).")});

    host.written.clear();
    mill.onCmdOpenClicked(true);
    for (const char* reply : {"<Idle|MPos:0.000,0.000,0.000|FS:0,0>", "Grbl 1.1h ['$' for help]", "$30=13000", "$32=0",
                              "ok", "[VER:1.1f.20230502:]", "[NEWOPT:ENUMS,RT+,HOME,SD,YM]", "ok",
                              "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", "ok", "[G54:0.000,0.000,0.000]", "ok"})
        mill.handleMessage(QLatin1String(reply));
    mill.onCmdActiveLaserClicked(true, testPass());
    EXPECT_EQ(host.writtenLines().mid(host.writtenLines().indexOf(QStringLiteral("$#")) + 1),
              QStringList{QStringLiteral("$32=1")});
}

// A stop leaves the mill as its firmware does: held first and reset once it reports standing still, read again once
// it is back from the reset, never unlocked by the program.
TEST_F(MillControllerTest, AStopReadsTheMillAgainOnceItIsBackFromTheResetAndUnlocksNothing)
{
    mill.onCmdOpenClicked(false);
    mill.onCmdProduceStopClicked();
    EXPECT_TRUE(host.written.startsWith('!')) << host.written.toHex().constData();
    EXPECT_FALSE(host.written.contains(DrumlinController::kCan));
    mill.handleMessage(QStringLiteral("<Idle|MPos:0.000,0.000,0.000|FS:0,0>"));
    EXPECT_TRUE(host.written.contains(DrumlinController::kCan));
    mill.handleMessage(QStringLiteral("Grbl 1.1h ['$' for help]"));
    EXPECT_EQ(host.writtenLines(), QStringList{QStringLiteral("$$")});
}

TEST_F(MillTransferTest, AReceiverThatNeverAsksGetsTheNextPacketAfterAWhile)
{
    requestWaitMs = 20;
    start(MillBlockSender::Kind::Upload, writeFile(QStringLiteral("job.nc"), fileBytes(10)));
    written.clear();
    feed(kAck);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(lastWait, 20);
    silence();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.at(0), DrumlinController::kStx);
    EXPECT_EQ(sender->nextPacketIndex(), 2);
}

// A failed upload, and one the user stops, end with the receiver's abort, so that it drops the file and reads commands
// again; one that ended, and a flash (its boot loader has none), write nothing more.
TEST_F(MillTransferTest, AFailedOrCancelledUploadEndsWithTheReceiversAbort)
{
    const QByteArray abort = DrumlinController::fileCancelPacket();
    ASSERT_EQ(abort, QByteArray(2, '\x18'));
    ackTimeoutMs = 20;
    const QString job = writeFile(QStringLiteral("job.nc"), fileBytes(3000));
    const struct {
        const char* name;
        std::function<void()> end;
        bool told;
    } ends[] = {
        {"silence", [this] { silence(); }, true},
        {"refused too often",
         [this] {
             for (int i = 0; i <= DrumlinController::kMaxResends; ++i)
                 feed(QByteArray(1, DrumlinController::kNak));
         },
         true},
        {"cancelled", [this] { apply(sender->cancel()); }, false},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        transfers.clear();
        start(MillBlockSender::Kind::Upload, job);
        feed(kAckAsk);
        written.clear();
        e.end();
        EXPECT_FALSE(running);
        ASSERT_EQ(transfers.size(), 1);
        EXPECT_FALSE(transfers.first().first);
        EXPECT_EQ(transfers.first().second.isEmpty(), !e.told) << transfers.first().second.toStdString();
        EXPECT_TRUE(written.endsWith(abort)) << written.toHex().constData();
        written.clear();
        apply(sender->cancel());
        EXPECT_TRUE(written.isEmpty());
        EXPECT_EQ(transfers.size(), 1);
    }

    transfers.clear();
    start(MillBlockSender::Kind::Upload, job);
    acknowledgeAll(kAckAsk);
    written.clear();
    apply(sender->cancel());
    EXPECT_TRUE(written.isEmpty()) << "stored already";

    start(MillBlockSender::Kind::Flash, writeFile(QStringLiteral("fw.bin"), fileBytes(2500)));
    written.clear();
    silence();
    EXPECT_FALSE(running);
    EXPECT_TRUE(written.isEmpty()) << written.toHex().constData();
}

// The blocks go only to a firmware whose build info ("$I") names the upload option: asked once, before any block,
// and answered by the firmware's own words. A plain firmware, one whose options name none, and one that refuses the
// query are refused in words with nothing but the question on the port.
TEST_F(MillControllerTest, OnlyAFirmwareThatSaysItStoresFilesIsSentTheFile)
{
    const struct {
        const char* name;
        QStringList answer;
        bool stores;
        const char* told;
    } firmwares[] = {
        {"plain GRBL",
         {"[VER:1.1h.20190830:]", "[OPT:V,15,128]", "ok"},
         false,
         "The machine's firmware (1.1h.20190830) does not store files: the file was not sent to it."},
        {"options without the upload",
         {"[VER:1.1f.20230502:]", "[OPT:VNMSL,35,1024,3,0]", "[NEWOPT:ENUMS,RT+,HOME,SD]", "ok"},
         false,
         "The machine's firmware (1.1f.20230502) does not store files"},
        {"an option that only begins so", {"[VER:1.1f:]", "[NEWOPT:ENUMS,YMODEMX]", "ok"}, false, "does not store"},
        {"no build info", {"error:3"}, false, "The machine's firmware does not store files"},
        {"storing",
         {"[VER:1.1f.20230502:]", "[OPT:VNMSL,35,1024,3,0]", "[NEWOPT:ENUMS,RT+,HOME,SD,YM]", "ok"},
         true,
         "The port to the mill is not open"},
    };
    const QString job = writeFile(QStringLiteral("job.nc"), fileBytes(3000));
    for (const auto& f : firmwares) {
        SCOPED_TRACE(f.name);
        OpenMill open;
        DrumlinController& fresh = open.mill;
        RecordingHost& recorder = open.host;
        fresh.onCmdSendFileClicked(job, QString(), testPass());
        EXPECT_EQ(fresh.transferPhase(), DrumlinController::TransferPhase::AskingFirmware);
        EXPECT_EQ(recorder.writtenLines(), QStringList{QStringLiteral("$I")});
        EXPECT_TRUE(recorder.transfers.isEmpty());
        for (const QString& line : f.answer)
            fresh.handleMessage(line);
        EXPECT_EQ(fresh.fileStorage(),
                  f.stores ? DrumlinController::FileStorage::Takes : DrumlinController::FileStorage::TakesNone);
        EXPECT_FALSE(fresh.isTransferring());
        ASSERT_EQ(recorder.transfers.size(), 1);
        EXPECT_FALSE(recorder.transfers.first().first);
        EXPECT_TRUE(recorder.transfers.first().second.contains(QLatin1String(f.told)))
            << recorder.transfers.first().second.toStdString();
        // Nothing but the question: no block, no byte of the file.
        EXPECT_FALSE(recorder.written.contains(DrumlinController::kSoh));
        EXPECT_FALSE(recorder.written.contains('\xFF'));

        // What it said holds for the connection: the next upload is not asked about again.
        fresh.onCmdSendFileClicked(job, QString(), testPass());
        EXPECT_EQ(recorder.writtenLines(), QStringList{QStringLiteral("$I")});
        EXPECT_EQ(recorder.transfers.size(), 2);
        EXPECT_EQ(recorder.transfers.last(), recorder.transfers.first());
    }
}

TEST_F(MillControllerTest, AFirmwareThatDoesNotSayOrAUserWhoCancelsEndsTheUploadBeforeAnyBlock)
{
    mill.onCmdOpenClicked(false);
    const QString job = writeFile(QStringLiteral("job.nc"), fileBytes(3000));
    mill.setBuildInfoWait(50);
    mill.onCmdSendFileClicked(job, QString(), testPass());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !host.transfers.isEmpty(); }, kTransferWaitMs))
        << "the unanswered query's bound did not end the upload";
    EXPECT_FALSE(host.transfers.first().first);
    EXPECT_TRUE(host.transfers.first().second.contains(QStringLiteral("did not say within")))
        << host.transfers.first().second.toStdString();
    EXPECT_EQ(mill.fileStorage(), DrumlinController::FileStorage::Unknown);
    // Its late answer is known from then on, and starts nothing.
    for (const char* reply : {"[VER:1.1f:]", "[NEWOPT:SD,YM]", "ok"})
        mill.handleMessage(QLatin1String(reply));
    EXPECT_EQ(mill.fileStorage(), DrumlinController::FileStorage::Takes);
    EXPECT_FALSE(mill.isTransferring());
    EXPECT_FALSE(host.lent);

    // Cancelled while the firmware is asked: ended at once, told by nothing.
    OpenMill cancelled;
    DrumlinController& asked = cancelled.mill;
    RecordingHost& recorder = cancelled.host;
    asked.onCmdSendFileClicked(job, QString(), testPass());
    ASSERT_TRUE(asked.isTransferring());
    asked.onCmdSendFileCancelClicked();
    EXPECT_FALSE(asked.isTransferring());
    ASSERT_EQ(recorder.transfers.size(), 1);
    EXPECT_EQ(recorder.transfers.first(), (std::pair<bool, QString>(false, QString())));
    for (const char* reply : {"[VER:1.1f:]", "[NEWOPT:SD,YM]", "ok"})
        asked.handleMessage(QLatin1String(reply));
    EXPECT_FALSE(asked.isTransferring());
    EXPECT_FALSE(recorder.written.contains(DrumlinController::kSoh));

    // The user's own "$I" in the console tells as much.
    OpenMill typed;
    DrumlinController& told = typed.mill;
    RecordingHost& console = typed.host;
    told.onCmdSendMessageClicked(QStringLiteral("$I"), testPass());
    for (const char* reply : {"[VER:1.1h.20190830:]", "[OPT:V,15,128]", "ok"})
        told.handleMessage(QLatin1String(reply));
    EXPECT_EQ(told.fileStorage(), DrumlinController::FileStorage::TakesNone);
    told.onCmdSendFileClicked(job, QString(), testPass());
    EXPECT_EQ(console.writtenLines(), QStringList{QStringLiteral("$I")});
    ASSERT_EQ(console.transfers.size(), 1);
    EXPECT_TRUE(console.transfers.first().second.contains(QStringLiteral("does not store files")));
}
