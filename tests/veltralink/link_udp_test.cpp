// The framed UDP link against a scripted controller on 127.0.0.1:50200, and a stranger on another port.
#include "vtpeer.h"

#include "comport.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <future>
#include <optional>

namespace {

namespace asio = boost::asio;
using asio::ip::udp;

// The library sends to this port, so the controller's socket has to be bound to exactly this one.
constexpr unsigned short kControllerPort = 50200;
// The library's own end, where both the controller and the stranger address their datagrams.
constexpr unsigned short kLibraryPort = 40200;

// A socket on 127.0.0.1 with blocking receives bounded by a time.
class Peer {
public:
    // Port 0 lets the system choose a free port, which is how the tests make a stranger whose
    // address differs from the controller's only in the port.
    explicit Peer(unsigned short port) : m_socket(m_io, udp::endpoint(asio::ip::make_address("127.0.0.1"), port))
    {
        timeval tv{2, 0};
        setsockopt(m_socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    std::optional<Bytes> receive()
    {
        // Larger than the biggest datagram expected, 1402 bytes; UDP would cut off whatever did
        // not fit.
        unsigned char buffer[4096];
        udp::endpoint from;
        boost::system::error_code ec;
        const std::size_t n = m_socket.receive_from(asio::buffer(buffer), from, 0, ec);
        if (ec) {
            return std::nullopt;
        }
        return Bytes(buffer, buffer + n);
    }
    void sendToLibrary(const Bytes& coded)
    {
        m_socket.send_to(asio::buffer(coded), udp::endpoint(asio::ip::make_address("127.0.0.1"), kLibraryPort));
    }
    // An acknowledgement is a single scrambled byte. In these tests 0xCC accepts the piece, 0xCD
    // asks for it again and 0x00 refuses it.
    void ack(unsigned char plain) { sendToLibrary({CodeByte(plain)}); }

private:
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context m_io;
    udp::socket m_socket;
};

// The first two bytes are the checksum. The datagram must hold at least those two, or the range
// would start past its end.
Bytes payloadOf(const Bytes& datagram) { return Bytes(datagram.begin() + 2, datagram.end()); }

// High byte first: 01 D2 reads as 0x01D2 = 466.
unsigned checksumOf(const Bytes& datagram) { return (static_cast<unsigned>(datagram[0]) << 8) | datagram[1]; }

// The mask keeps the low 16 bits, which matters for full pieces: 1400 bytes of up to 255 can add
// up to 357000, well over 65535.
unsigned sumOf(const Bytes& bytes)
{
    unsigned sum = 0;
    for (unsigned char b : bytes) {
        sum += b;
    }
    return sum & 0xFFFF;
}

// Each test gets a fresh fixture. The controller's socket is bound when the fixture is
// constructed, before SetUp opens the link, so nothing the library sends can miss it.
class UdpLink : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(VT_Open(1, 0, "127.0.0.1"), 0); }
    void TearDown() override { VT_Close(); }

    // The controller takes the next datagram and acknowledges it.
    std::future<std::optional<Bytes>> acknowledgeNext()
    {
        // Runs on another thread because the library call under test blocks until its datagram is
        // acknowledged. Start it before that call and collect the future afterwards; the lambda
        // uses the fixture's controller.
        return std::async(std::launch::async, [this] {
            auto datagram = controller.receive();
            controller.ack(0xCC);
            return datagram;
        });
    }

    // A stop sent now goes to the controller.
    void expectStopReachesTheController()
    {
        auto next = acknowledgeNext();
        ASSERT_EQ(VT_StopProcess(), 0);
        const auto stop = next.get();
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(hex(unscrambled(payloadOf(*stop))), "D8 01");
    }

    // Declared ahead of the controller so that it is built before the fixed port is bound and
    // destroyed only after that socket has closed.
    PortLock lock;
    Peer controller{kControllerPort};
};

// A plain TEST, since the fixture would open a working link first. The final stop shows that the
// refused opens left no link behind.
TEST(UdpOpen, NeedsAnAddress)
{
    PortLock lock;
    EXPECT_EQ(VT_Open(1, 0, nullptr), 1);
    EXPECT_EQ(VT_Open(1, 0, ""), 1);
    EXPECT_EQ(VT_Open(1, 0, "not-an-address"), 1);
    EXPECT_EQ(VT_StopProcess(), 1);
}

TEST_F(UdpLink, LongWritesLeaveAsChecksummedPiecesOfAtMost1400Bytes)
{
    Bytes data(3000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The pattern repeats every 256 bytes, and 1400 is not a multiple of that, so the pieces
        // begin at different points and a swapped or repeated piece spoils the joined result.
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    auto script = std::async(std::launch::async, [&] {
        std::vector<Bytes> got;
        // Every piece needs its own acknowledgement before the next one leaves. The 3000 bytes
        // make pieces of 1400, 1400 and 200, each with two checksum bytes in front.
        for (int i = 0; i < 3; ++i) {
            auto datagram = controller.receive();
            if (!datagram) {
                break;
            }
            got.push_back(*datagram);
            controller.ack(0xCC);
        }
        return got;
    });
    // The write gets a copy, so data keeps the original bytes for the comparison whatever happens
    // to the buffer.
    Bytes sent = data;
    ASSERT_EQ(VT_WritePort(sent.data(), sent.size()), 0);
    const auto datagrams = script.get();
    ASSERT_EQ(datagrams.size(), 3u);
    EXPECT_EQ(datagrams[0].size(), 1402u);
    EXPECT_EQ(datagrams[1].size(), 1402u);
    EXPECT_EQ(datagrams[2].size(), 202u);
    Bytes joined;
    for (const auto& d : datagrams) {
        EXPECT_EQ(checksumOf(d), sumOf(payloadOf(d)));
        const Bytes payload = payloadOf(d);
        joined.insert(joined.end(), payload.begin(), payload.end());
    }
    EXPECT_EQ(joined, data); // bytes go as given: the caller scrambles
}

TEST_F(UdpLink, APieceIsResentWhileTheControllerAsksAtMostThreeTimes)
{
    struct Case {
        std::vector<unsigned char> acks;
        int result;
    };
    // Two requests for a resend and then an acceptance succeed on the third sending. A third
    // request for a resend fails the call, and a refusal ends it without using up the remaining
    // tries.
    for (const Case& c : {Case{{0xCD, 0xCD, 0xCC}, 0}, Case{{0xCD, 0xCD, 0xCD}, 1}, Case{{0xCD, 0x00}, 1}}) {
        auto script = std::async(std::launch::async, [&] {
            std::vector<Bytes> got;
            for (unsigned char ack : c.acks) {
                auto datagram = controller.receive();
                if (!datagram) {
                    break;
                }
                got.push_back(*datagram);
                controller.ack(ack);
            }
            return got;
        });
        EXPECT_EQ(VT_HomeXY(), c.result);
        const auto datagrams = script.get();
        ASSERT_EQ(datagrams.size(), c.acks.size());
        for (const auto& d : datagrams) {
            EXPECT_EQ(hex(unscrambled(payloadOf(d))), "D8 2A");
            EXPECT_EQ(d, datagrams.front()); // the same datagram each time
        }
    }
}

// Calls the port manager directly, because the exported functions reduce every failure to 1 and
// hide the error code. An outright refusal and exhausted resends must both report zero bytes and
// protocol_error.
TEST_F(UdpLink, APieceTheControllerRefusesFailsTheWriteWithAProtocolError)
{
    for (const std::vector<unsigned char>& acks : {std::vector<unsigned char>{0x00}, {0xCD, 0xCD, 0xCD}}) {
        auto script = std::async(std::launch::async, [&] {
            for (unsigned char ack : acks) {
                if (!controller.receive()) {
                    break;
                }
                controller.ack(ack);
            }
        });
        // write sends bytes as given, so the frame is scrambled here first.
        Bytes frame = scrambled({0xD8, 0x01});
        const LinkTransfer sent = m_ComMgr.write(frame.data(), frame.size());
        script.get();
        EXPECT_EQ(sent.bytes, 0u);
        EXPECT_EQ(sent.error, std::errc::protocol_error) << sent.error.message();
    }
}

TEST_F(UdpLink, RepliesFromAnyOtherSenderAreIgnored)
{
    Peer stranger{0};
    auto script = std::async(std::launch::async, [&] {
        auto request = controller.receive();
        controller.ack(0xCC);
        // A stranger answers first, with a position and with an acknowledgement; neither may count.
        stranger.sendToLibrary(scrambled(paramReply(0x221, 999000)));
        // Gives the stranger's datagram time to arrive first. If it counted, the position would
        // read 999 instead of -1.5.
        usleep(50000);
        controller.sendToLibrary(scrambled(paramReply(0x221, -1500)));
        return request;
    });
    double position = 0;
    ASSERT_EQ(VT_GetAxisPos(1, &position), 0);
    const auto request = script.get();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(hex(unscrambled(payloadOf(*request))), "DA 00 04 21");
    EXPECT_DOUBLE_EQ(position, -1.5);

    // Later sends still go to the controller, not to the stranger.
    expectStopReachesTheController();
}

TEST_F(UdpLink, AStrangersAcknowledgementDoesNotDeliverAPiece)
{
    Peer stranger{0};
    auto script = std::async(std::launch::async, [&] {
        auto datagram = controller.receive();
        // The same byte that would deliver the piece if the controller had sent it; only the
        // sender differs.
        stranger.ack(0xCC);
        return datagram;
    });
    EXPECT_EQ(VT_PauseProcess(), 1); // only the controller's acknowledgement counts; none came
    ASSERT_TRUE(script.get().has_value());
}

// Delivery and reply are separate steps: the acknowledged request counts as sent, yet the call
// still fails when no reply follows.
TEST_F(UdpLink, LostReplyTimesOutButTheStopStillGetsThrough)
{
    auto script = std::async(std::launch::async, [&] {
        auto request = controller.receive();
        controller.ack(0xCC); // the request arrives; its reply is lost
        return request;
    });
    structMachineStatus status{};
    EXPECT_EQ(VT_GetMachineStauts(&status), 1);
    ASSERT_TRUE(script.get().has_value());

    expectStopReachesTheController();
}

TEST_F(UdpLink, AReplyThatCameTooLateIsNotTakenForTheNextAcknowledgement)
{
    auto script = acknowledgeNext();
    structMachineStatus status{};
    EXPECT_EQ(VT_GetMachineStauts(&status), 1); // no reply within the time-out
    ASSERT_TRUE(script.get().has_value());
    // This datagram waits in the library's socket when the stop goes out and looks for its
    // acknowledgement. Read as one, it would make the stop fail although the controller accepts
    // it.
    controller.sendToLibrary(scrambled(paramReply(0x200, 1))); // the reply, after the caller gave up

    // Plays two exchanges in a fixed order, the stop with its acknowledgement and then the
    // position request with acknowledgement and reply. The second shows that nothing left over
    // from the first is taken for a later answer.
    auto next = std::async(std::launch::async, [&] {
        auto stop = controller.receive();
        controller.ack(0xCC);
        auto request = controller.receive();
        controller.ack(0xCC);
        controller.sendToLibrary(scrambled(paramReply(0x221, -1500)));
        return stop;
    });
    EXPECT_EQ(VT_StopProcess(), 0);
    double position = 0;
    EXPECT_EQ(VT_GetAxisPos(1, &position), 0); // and the link stays in step
    const auto stop = next.get();
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(hex(unscrambled(payloadOf(*stop))), "D8 01");
    EXPECT_DOUBLE_EQ(position, -1.5);
}

TEST_F(UdpLink, EmptyingTheBufferDropsStaleDatagramsAndKeepsTheLink)
{
    controller.sendToLibrary(scrambled(paramReply(0x221, 5)));
    controller.sendToLibrary(scrambled(paramReply(0x221, 6)));
    // Both datagrams must have arrived before the buffer is emptied, or they would land afterwards
    // and still be in the way.
    usleep(50000);
    EXPECT_EQ(VT_EmptyUDPBuf(), 0);
    auto script = std::async(std::launch::async, [&] {
        controller.receive();
        controller.ack(0xCC);
        controller.sendToLibrary(scrambled(paramReply(0x221, 7000)));
    });
    double position = 0;
    ASSERT_EQ(VT_GetAxisPos(1, &position), 0);
    script.get();
    // 7000 thousandths from the fresh reply; the stale ones would have given 0.005 or 0.006.
    EXPECT_DOUBLE_EQ(position, 7.0);
}

} // namespace
