// The USB link through the recording FTDI driver: open sequence, enumeration, manual frames and status reads.
#include "vtpeer.h"

#include "comport.h"
#include "stdafx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

// Each test starts with a link that is already open on the fake driver, and with the open sequence
// cleared from the call record. A test queues replies in `fake.state`, calls the library, then
// compares the result and the bytes written. Tests that check opening itself use plain TEST and
// install their own fake, because SetUp here would open the link before they could set a failure.
class FtdiLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // link that did not open.
        ASSERT_EQ(VT_Open(0, 0, nullptr), 0);
        fake.state->takeCalls();
    }

    // The one frame the last call wrote, unscrambled.
    Bytes lastFrame()
    {
        // Taking the writes also empties the record, so call this once after each library call.
        // Two calls in between would leave two writes and fail the count below.
        auto writes = fake.state->takeWrites();
        EXPECT_EQ(writes.size(), 1u);
        // EXPECT_EQ does not stop the function, so the empty case needs its own answer: back() on
        // an empty vector is undefined.
        return writes.empty() ? Bytes{} : unscrambled(writes.back());
    }

    // Being a member, the fake is built before SetUp runs, so VT_Open already meets it. Each test
    // gets a new one, with nothing left over from the test before.
    FakeFtdiInstall fake;
};

TEST(FtdiOpen, OpensDeviceZeroWithTheControllersDriverSettingsInOrder)
{
    // The port argument does not choose the device on USB: 0, 1 and 2 must all give "Open 0" and
    // the same settings. Each pass builds its own fake, so the records do not mix.
    for (int port : {0, 1, 2}) {
        FakeFtdiInstall fake;
        ASSERT_EQ(VT_Open(0, port, nullptr), 0) << port;
        // The order is part of what is checked, since whole vectors are compared. In FTDI's terms
        // the settings are 8 data bits, one stop bit, no parity, a 100 ms read and a 1000 ms write
        // time-out, and a purge of both directions.
        const std::vector<std::string> expected{"Open 0",
                                                "ResetDevice",
                                                "SetDataCharacteristics 8 0 0",
                                                "SetUSBParameters 1024 1204",
                                                "SetTimeouts 100 1000",
                                                "Purge 3",
                                                "ClrRts",
                                                "ClrDtr"};
        EXPECT_EQ(fake.state->takeCalls(), expected) << port;
        EXPECT_EQ(m_ComMgr.portName(), "0");
        EXPECT_EQ(m_ComMgr.portNumber(), 0);
    }
}

TEST(FtdiOpen, FailedOpenOrResetIsReportedAndLeavesTheLinkClosed)
{
    FakeFtdiInstall fake;
    fake.state->failReset = true;
    EXPECT_EQ(VT_Open(0, 0, nullptr), 1);
    // The device did open before the reset failed, so the handle must be closed again, and none of
    // the later settings may be sent.
    EXPECT_EQ(fake.state->takeCalls(), (std::vector<std::string>{"Open 0", "ResetDevice", "Close"}));
    EXPECT_EQ(VT_StopProcess(), 1);
    EXPECT_TRUE(fake.state->takeWrites().empty());

    // Reset works again here, so the next failure can come from the open alone.
    fake.state->failReset = false;
    fake.state->failOpen = true;
    EXPECT_EQ(VT_Open(0, 0, nullptr), 1);
    EXPECT_EQ(VT_Open(2, 0, nullptr), 1); // mode above 1
}

TEST(FtdiOpen, ReopeningClosesThePreviousDeviceFirst)
{
    FakeFtdiInstall fake;
    ASSERT_EQ(VT_Open(0, 0, nullptr), 0);
    // Drops the first open's calls. Otherwise calls[0] below would be its "Open 0" and not the
    // "Close" under test.
    fake.state->takeCalls();
    ASSERT_EQ(VT_Open(0, 1, nullptr), 0);
    const auto calls = fake.state->takeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Close");
    EXPECT_EQ(calls[1], "Open 0");
}

TEST(FtdiEnumeration, CountsDevicesAndCopiesSerialNumbersWithinTheCallersBuffer)
{
    FakeFtdiInstall fake;
    fake.state->serials = {"VT42A1", "VT42B2"};
    unsigned short count = 0;
    EXPECT_EQ(VT_CheckUSBNums(&count), 0);
    EXPECT_EQ(count, 2);
    // The flag is FTDI's list-all combined with open-by-location.
    EXPECT_EQ(fake.state->takeCalls(), (std::vector<std::string>{"ListDevices 536870916"})); // 0x20000004

    char serial[16] = "untouched";
    EXPECT_EQ(VT_GetUSBSerialNumber(1, serial, sizeof serial), 0);
    EXPECT_STREQ(serial, "VT42B2");
    // This flag is list-by-index combined with open-by-serial-number.
    EXPECT_EQ(fake.state->takeCalls().back(), "ListDevices 1073741825"); // 0x40000001

    // The last call left "VT42B2" in the buffer. Fresh text lets the next checks show that a
    // refused call writes nothing.
    std::strcpy(serial, "untouched");
    EXPECT_EQ(VT_GetUSBSerialNumber(2, serial, sizeof serial), 1); // index equal to the count
    EXPECT_STREQ(serial, "untouched");
    EXPECT_EQ(VT_GetUSBSerialNumber(0, serial, 6), 1); // "VT42A1" needs 7 bytes
    EXPECT_STREQ(serial, "untouched");
    EXPECT_EQ(VT_GetUSBSerialNumber(0, serial, 7), 0);
    EXPECT_STREQ(serial, "VT42A1");

    // With no device the call reports failure but still writes the count: it held 2 and must
    // become 0.
    fake.state->serials.clear();
    EXPECT_EQ(VT_CheckUSBNums(&count), 1);
    EXPECT_EQ(count, 0);
}

TEST(PortManager, WithoutATransportOpensNothingAndMovesNoBytes)
{
    // 7 is used as a type that has no transport, which leaves the manager with nothing to open,
    // read or write. Calls must then fail or report zero bytes, while close still returns 0.
    m_ComMgr.setCommType(static_cast<CComPort::Comm_Type>(7));
    EXPECT_FALSE(m_ComMgr.hasTransport());
    unsigned char byte = 0x55;
    EXPECT_EQ(m_ComMgr.open("0"), 1);
    EXPECT_EQ(m_ComMgr.write(&byte, 1).bytes, 0u);
    EXPECT_EQ(m_ComMgr.read(&byte, 1).bytes, 0u);
    EXPECT_EQ(m_ComMgr.close(), 0);
    EXPECT_EQ(VT_StopProcess(), 1);
}

TEST(PortManager, SaysWhyNothingMoved)
{
    FakeFtdiInstall fake;
    unsigned char byte = 0x55;
    m_ComMgr.setCommType(static_cast<CComPort::Comm_Type>(7));
    EXPECT_EQ(m_ComMgr.write(&byte, 1).error, std::errc::not_connected);
    EXPECT_EQ(m_ComMgr.read(&byte, 1).error, std::errc::not_connected);
    m_ComMgr.setCommType(CComPort::FtdiUsb); // made, not opened
    EXPECT_EQ(m_ComMgr.write(&byte, 1).error, std::errc::not_connected);
    // The link must be open before the null buffer is tried. On a closed link the answer would be
    // not_connected, as in the checks above.
    ASSERT_EQ(m_ComMgr.open("0"), 0);
    EXPECT_EQ(m_ComMgr.write(nullptr, 1).error, std::errc::invalid_argument);
}

TEST_F(FtdiLink, TheDriversErrorEndsAReadAtOnceAndReachesTheResult)
{
    // No reply is queued; the driver itself reports the error. The call must fail at once and
    // leave `position` at 3.0.
    fake.state->readStatus = FT_IO_ERROR;
    double position = 3.0;
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1);
    EXPECT_EQ(position, 3.0);
    EXPECT_EQ(fake.state->readCalls, 1); // asked once, not polled until the time-out
    EXPECT_EQ(VT_Check(), 1);

    unsigned char buffer[4] = {};
    // VT_GetAxisPos returns just 1 for failure, so the manager is read directly to see the error:
    // the driver's own status value, in the "ftdi" category.
    const LinkTransfer read = m_ComMgr.read(buffer, sizeof buffer);
    EXPECT_EQ(read.bytes, 0u);
    EXPECT_STREQ(read.error.category().name(), "ftdi");
    EXPECT_EQ(read.error.value(), static_cast<int>(FT_IO_ERROR));

    // Zero makes the very next write fail; -1, set further down, lets writes through again.
    fake.state->writesBeforeFailure = 0;
    const LinkTransfer written = m_ComMgr.write(buffer, sizeof buffer);
    EXPECT_EQ(written.bytes, 0u);
    EXPECT_STREQ(written.error.category().name(), "ftdi");
    EXPECT_EQ(written.error.value(), static_cast<int>(FT_IO_ERROR));
    EXPECT_EQ(VT_StopProcess(), 1);

    // The link stays open: once the driver recovers, the next read is answered.
    fake.state->writesBeforeFailure = -1;
    fake.state->readStatus = FT_OK;
    // Replies carry thousandths, so -1500 reads back as -1.5. The position address rises by 0x10
    // per axis: 0x221 for axis 1, 0x231 for axis 2, 0x241 for axis 3.
    fake.state->reply(paramReply(0x221, -1500));
    ASSERT_EQ(VT_GetAxisPos(1, &position), 0);
    EXPECT_DOUBLE_EQ(position, -1.5);
}

TEST_F(FtdiLink, ManualFramesMatchTheirBytes)
{
    struct Case {
        const char* name;
        std::function<int()> call;
        Bytes frame;
    };
    // Numbers travel as groups of seven bits, high group first. Speed 200 is sent as 200000 = 0x0C
    // * 16384 + 0x1A * 128 + 0x40. A move of 10 is 10000 = 0x4E * 128 + 0x10, and -0.001 is -1 in
    // two's complement, five bytes of 0x7F. Power 100 is the full 14 bits, 7F 7F. Key codes are a
    // base plus the key: 0x10 + 16 = 0x20 for down, 0x30 + 8 = 0x38 for up.
    const std::vector<Case> cases{
        {"stop", VT_StopProcess, {0xD8, 0x01}},
        {"pause", VT_PauseProcess, {0xD8, 0x02}},
        {"resume", VT_RestoreProcess, {0xD8, 0x03}},
        {"home xy", VT_HomeXY, {0xD8, 0x2A}},
        {"home z", VT_HomeZ, {0xD8, 0x2C}},
        {"home u", VT_HomeU, {0xD8, 0x2D}},
        {"focus", VT_FocusZ, {0xD8, 0x2E}},
        {"key down 16", [] { return VT_KeyDown(16); }, {0xD8, 0x20}},
        {"key down 24", [] { return VT_KeyDown(24); }, {0xD8, 0x28}},
        {"key up 8", [] { return VT_KeyUp(8); }, {0xD8, 0x38}},
        {"key up 0", [] { return VT_KeyUp(0); }, {0xD8, 0x30}},
        {"speed 200", [] { return VT_SetEngVel(200); }, {0xC9, 0x02, 0x00, 0x00, 0x0C, 0x1A, 0x40}},
        {"min power 100", [] { return VT_SetMinPower(1, 100); }, {0xC6, 0x01, 0x7F, 0x7F}},
        {"max power laser 2", [] { return VT_SetMaxPower(2, 100); }, {0xC6, 0x22, 0x7F, 0x7F}},
        {"axis 5 move",
         [] { return VT_AxisMove(5, 0, 10, 20); },
         {0xD9, 0x10, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x10, 0x00, 0x00, 0x01, 0x1C, 0x20}},
        {"axis 1 relative",
         [] { return VT_AxisMove(1, 2, -0.001, 0); },
         {0xD9, 0x00, 0x02, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
    };
    for (const auto& c : cases) {
        // EXPECT lets the remaining cases run after a mismatch, and the case name says which one
        // failed.
        EXPECT_EQ(c.call(), 0) << c.name;
        EXPECT_EQ(hex(lastFrame()), hex(c.frame)) << c.name;
    }
}

TEST_F(FtdiLink, OutOfRangeArgumentsWriteNothing)
{
    // Key down takes 16 to 24 and key up 0 to 8, and both refuse with 2, where the power and axis
    // calls refuse with 1.
    EXPECT_EQ(VT_KeyDown(15), 2);
    EXPECT_EQ(VT_KeyDown(25), 2);
    EXPECT_EQ(VT_KeyDown(-1), 2);
    EXPECT_EQ(VT_KeyUp(9), 2);
    EXPECT_EQ(VT_KeyUp(-1), 2);
    EXPECT_EQ(VT_SetMinPower(3, 50), 1);
    EXPECT_EQ(VT_SetMaxPower(0, 50), 1);
    EXPECT_EQ(VT_AxisMove(6, 0, 0, 0), 1);
    EXPECT_EQ(VT_AxisMove(0, 0, 0, 0), 1);
    EXPECT_EQ(VT_AxisMove(1, 4, 0, 0), 1);
    double position = 7.0;
    EXPECT_EQ(VT_GetAxisPos(0, &position), 1);
    // Axis 5 is refused here although VT_AxisMove accepts it.
    EXPECT_EQ(VT_GetAxisPos(5, &position), 1);
    EXPECT_EQ(position, 7.0);
    EXPECT_EQ(VT_WritePort(nullptr, 0), 0);
    // One check at the end covers all the calls above, as nothing has taken the writes since
    // SetUp.
    EXPECT_TRUE(fake.state->takeWrites().empty());
}

TEST_F(FtdiLink, PairedPowersStopAtTheFirstFailure)
{
    // With 0 as first argument one frame goes out; with 1, below, two do. The second of those is
    // the laser 2 frame, here at 100.
    EXPECT_EQ(VT_ExSetMinPower(0, 50, 60), 0);
    EXPECT_EQ(fake.state->takeWrites().size(), 1u);
    EXPECT_EQ(VT_ExSetMaxPower(1, 50, 100), 0);
    auto writes = fake.state->takeWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(hex(unscrambled(writes[1])), "C6 22 7F 7F");
}

TEST_F(FtdiLink, RotaryRatioScalesAxisTwoOnly)
{
    ASSERT_EQ(VT_SetRotateRatio(1, 2.0), 0);
    EXPECT_EQ(VT_AxisMove(2, 0, 1, 0), 0);
    // 2000 = 0x0F * 128 + 0x50, twice the 1000 = 0x07 * 128 + 0x68 that axis 1 sends for the same
    // distance.
    EXPECT_EQ(hex(lastFrame()), "D9 01 00 00 00 00 0F 50"); // 2000 µm
    EXPECT_EQ(VT_AxisMove(1, 0, 1, 0), 0);
    EXPECT_EQ(hex(lastFrame()), "D9 00 00 00 00 00 07 68"); // 1000 µm
    EXPECT_EQ(VT_SetRotateRatio(1, -1.0), 1);
    // SetUp does not set a ratio, so the test itself ends by putting it back to 1.0.
    ASSERT_EQ(VT_SetRotateRatio(0, 1.0), 0);
}

TEST_F(FtdiLink, StatusWordFillsTheEightFlagsFromTheirBits)
{
    const std::int64_t word = (1 << 0) | (1 << 2) | (1 << 10) | (1 << 27) | (1 << 25);
    fake.state->reply(paramReply(0x200, word));
    structMachineStatus status{};
    ASSERT_EQ(VT_GetMachineStauts(&status), 0);
    // The address is split at seven bits too: 0x200 is 4 * 128 + 0, sent as 04 00.
    EXPECT_EQ(hex(lastFrame()), "DA 00 04 00");
    const int flags[8] = {status.moving,   status.status1,  status.status2,  status.status9,
                          status.status10, status.status27, status.status26, status.status25};
    // In the order of `flags`, bits 0, 2, 10, 27 and 25 are set in the word, while 1, 9 and 26 are
    // clear.
    const int expected[8] = {1, 0, 1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(flags[i], expected[i]) << "flag " << i;
    }

    fake.state->reply(paramReply(0x200, 1));
    int moving = 0;
    EXPECT_EQ(VT_IsMove(&moving), 0);
    EXPECT_EQ(moving, 1);
}

TEST_F(FtdiLink, AxisPositionAndProgressReplies)
{
    fake.state->reply(paramReply(0x231, -1500));
    double position = 0;
    ASSERT_EQ(VT_GetAxisPos(2, &position), 0);
    EXPECT_DOUBLE_EQ(position, -1.5);
    EXPECT_EQ(hex(lastFrame()), "DA 00 04 31");

    fake.state->reply(paramReply(0x20D, 456));
    double progress = 0;
    ASSERT_EQ(VT_ReadProgress(&progress), 0);
    // Progress comes in tenths, so 456 means 45.6.
    EXPECT_DOUBLE_EQ(progress, 45.6);
}

TEST_F(FtdiLink, AReplyThatArrivesInPiecesIsReadWhole)
{
    // The line hands the reply over in two reads, as a USB adapter at 9600 baud often does.
    const Bytes reply = paramReply(0x221, -1500);
    // Each queued entry is handed over by a separate read, so the library must keep the first four
    // bytes and go on reading.
    fake.state->reply(Bytes(reply.begin(), reply.begin() + 4));
    fake.state->reply(Bytes(reply.begin() + 4, reply.end()));
    double position = 0;
    ASSERT_EQ(VT_GetAxisPos(1, &position), 0);
    EXPECT_DOUBLE_EQ(position, -1.5);

    const Bytes status = paramReply(0x200, 1);
    // The extreme case: one byte per read.
    for (std::size_t i = 0; i < status.size(); ++i) {
        fake.state->reply({status[i]});
    }
    int moving = 0;
    ASSERT_EQ(VT_IsMove(&moving), 0);
    EXPECT_EQ(moving, 1);
}

TEST_F(FtdiLink, BadRepliesFailAndLeaveTheCallersValues)
{
    double position = 3.0;
    fake.state->reply(paramReply(0x241, 1000)); // answers axis 3, asked axis 1
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1);
    Bytes badHeader = paramReply(0x221, 1000);
    // The rest of this reply is right, address included, so only the damaged second byte can cause
    // the refusal.
    badHeader[1] = 0x00;
    fake.state->reply(badHeader);
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1);
    Bytes shortReply = paramReply(0x221, 1000);
    shortReply.resize(6);
    fake.state->reply(shortReply);
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1);
    EXPECT_EQ(position, 3.0);

    // Nines cannot come from a flag, so a 9 left in place shows the struct was not filled. The
    // reply answers 0x201, not the 0x200 that was asked.
    structMachineStatus status{9, 9, 9, 9, 9, 9, 9, 9};
    fake.state->reply(paramReply(0x201, 0));
    EXPECT_EQ(VT_GetMachineStauts(&status), 1);
    EXPECT_EQ(status.moving, 9);
}

TEST_F(FtdiLink, ParameterFramesRoundTrip)
{
    unsigned char septets[5] = {0x00, 0x00, 0x00, 0x01, 0x48};
    ASSERT_EQ(VT_WriteParam(0x123, septets), 0);
    // The address 0x123 goes out as 02 23, and the five value bytes are sent twice. 01 48 is 128 +
    // 72 = 200.
    EXPECT_EQ(hex(lastFrame()), "DA 01 02 23 00 00 00 01 48 00 00 00 01 48");
    ASSERT_EQ(WriteParam(800, 42L), 0);
    EXPECT_EQ(hex(lastFrame()), "DA 01 06 20 00 00 00 00 2A 00 00 00 00 2A");

    fake.state->reply(paramReply(0x123, 200));
    unsigned char value[5] = {};
    ASSERT_EQ(VT_ReadParam2(0x123, value), 0);
    EXPECT_EQ(hex(lastFrame()), "DA 02 02 23");
    EXPECT_EQ(hex(Bytes(value, value + 5)), "00 00 00 01 48");

    // Four header bytes, then ten of value. The request's second byte is 06 while the reply's is
    // 10, so the two are not compared as equal.
    Bytes longReply{0xDA, 0x10, 0x02, 0x23, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    fake.state->reply(longReply);
    unsigned char longValue[10] = {};
    ASSERT_EQ(ReadParam_New(0x123, longValue), 0);
    EXPECT_EQ(hex(lastFrame()), "DA 06 02 23");
    EXPECT_EQ(hex(Bytes(longValue, longValue + 10)), "01 02 03 04 05 06 07 08 09 0A");

    long number = 0;
    fake.state->reply(paramReply(0x123, -7));
    // This overload decodes the groups into a number, and the sign must survive: -7, not a large
    // positive value.
    ASSERT_EQ(ReadParam(0x123, number), 0);
    EXPECT_EQ(number, -7);
}

TEST_F(FtdiLink, ReadStringCopiesOnlyWhatTheCallersBufferHolds)
{
    Bytes reply{0xDA, 0x01, 0x00, 0x05};
    for (char c : std::string("Veltra-9")) {
        reply.push_back(static_cast<unsigned char>(c));
    }
    fake.state->reply(reply);
    char text[16];
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(ReadString(5, text, sizeof text), 0);
    EXPECT_STREQ(text, "Veltra-9");

    fake.state->reply(reply);
    char small[4] = {'a', 'b', 'c', '\0'};
    EXPECT_EQ(ReadString(5, small, sizeof small), 1);
    EXPECT_STREQ(small, "abc");

    // The text and its terminating zero must both fit; zero padding after the text needs no room.
    fake.state->reply(reply);
    // "Veltra-9" has eight characters, so eight bytes lack room for the terminating zero, and nine
    // are just enough.
    char exact[8];
    std::memset(exact, 'x', sizeof exact);
    EXPECT_EQ(ReadString(5, exact, sizeof exact), 1);
    EXPECT_EQ(std::string(exact, sizeof exact), std::string(8, 'x'));
    Bytes padded = reply;
    padded.resize(100, 0x00);
    fake.state->reply(padded);
    char fits[9];
    ASSERT_EQ(ReadString(5, fits, sizeof fits), 0);
    EXPECT_STREQ(fits, "Veltra-9");

    fake.state->reply({0x01, 0x02, 0x03});
    unsigned char raw[2] = {0xEE, 0xEE};
    unsigned long count = 0;
    // The unsigned char buffer picks the raw overload, which returns the bytes as they came and
    // gives their number in `count`.
    ASSERT_EQ(ReadString(raw, sizeof raw, count), 0); // reads no more than the two bytes it may hold
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(hex(Bytes(raw, raw + 2)), "01 02");
}

TEST_F(FtdiLink, AcknowledgementBytes)
{
    fake.state->reply({0xCC});
    EXPECT_EQ(VT_Check(), 0);
    fake.state->reply({0xCD});
    EXPECT_EQ(VT_Check(), 2);
    fake.state->reply({0x00});
    EXPECT_EQ(VT_Check(), 1);
}

TEST_F(FtdiLink, SendCommandScramblesEveryByteInPlaceAndTheScramblerInverts)
{
    Bytes all(256);
    for (int b = 0; b < 256; ++b) {
        all[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    }
    Bytes frame = all;
    ASSERT_EQ(VT_SendCommand(frame.data(), static_cast<long>(frame.size())), 0);
    const auto writes = fake.state->takeWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], frame); // the caller's bytes were scrambled in place
    // Marks every output value. All 256 marked means no two bytes scramble to the same one,
    // without which unscrambling could not work.
    std::vector<bool> seen(256, false);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(frame[static_cast<std::size_t>(b)], CodeByte(static_cast<unsigned char>(b)));
        EXPECT_EQ(UncodeByte(frame[static_cast<std::size_t>(b)]), b);
        seen[frame[static_cast<std::size_t>(b)]] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
    // A scrambler that changed nothing would pass every check above; this one rules it out.
    EXPECT_NE(frame, all);
}

TEST_F(FtdiLink, EmptyUdpBufferReturnsAtOnceOffTheNetwork)
{
    fake.state->reply({0x01});
    EXPECT_EQ(VT_EmptyUDPBuf(), 0);
    EXPECT_FALSE(fake.state->replies.empty()); // nothing was read
}

TEST_F(FtdiLink, ReadTimeOutLeavesTheUsbLinkOpen)
{
    double position = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
    // Clears the timed-out request and its calls, so that what follows belongs to the stop frame
    // alone.
    fake.state->takeWrites();
    fake.state->takeCalls();
    EXPECT_EQ(VT_StopProcess(), 0);
    EXPECT_EQ(hex(lastFrame()), "D8 01");
    // A reply that comes after all is dropped before the next frame leaves, once.
    EXPECT_EQ(fake.state->takeCalls(), std::vector<std::string>{"Purge 1"});
    EXPECT_EQ(VT_StopProcess(), 0);
    EXPECT_TRUE(fake.state->takeCalls().empty());
}

TEST_F(FtdiLink, AManualFrameWaitsUntilAStatusReadHasItsReply)
{
    // The fake holds the reply back, so the status call stays between its request and its answer
    // while the stop is issued from this thread.
    fake.state->holdReplies = true;
    fake.state->reply(paramReply(0x221, 1500));
    double position = 0;
    // launch::async is needed: a deferred call would not start before get(), and no held read
    // would ever come. `position` is declared first so that it outlives the future, whose
    // destructor waits for the call.
    auto poll = std::async(std::launch::async, [&] { return VT_GetAxisPos(1, &position); });
    ASSERT_TRUE(fake.state->awaitHeldRead()); // the request is out, its reply not yet read
    fake.state->announceRival();
    EXPECT_EQ(VT_StopProcess(), 0);
    EXPECT_EQ(poll.get(), 0);
    EXPECT_DOUBLE_EQ(position, 1.5);
    EXPECT_FALSE(fake.state->interleaved);
    const auto writes = fake.state->takeWrites();
    ASSERT_EQ(writes.size(), 2u);
    // The stop frame is second: it left after the status request and, with `interleaved` false,
    // not before the reply was read.
    EXPECT_EQ(hex(unscrambled(writes[1])), "D8 01");
}

// A stress run: catches an unserialised call only when the threads happen to meet.
TEST_F(FtdiLink, StressCallsFromSeveralThreadsNeverSplitARequestFromItsReply)
{
    std::atomic<bool> done{false};
    std::thread poller([&] {
        for (int i = 0; i < 2000; ++i) {
            fake.state->reply(paramReply(0x221, i));
            double position = 0;
            // EXPECT, not ASSERT: an early return from the lambda would skip `done = true`, and
            // the loop below would never end.
            EXPECT_EQ(VT_GetAxisPos(1, &position), 0);
            EXPECT_DOUBLE_EQ(position, i * 0.001);
        }
        done = true;
    });
    // Jogging from a second thread must wait for each status read to finish.
    while (!done) {
        VT_KeyDown(16);
        VT_KeyUp(0);
    }
    // The thread must be joined before the test ends, since destroying a joinable std::thread
    // terminates the program.
    poller.join();
    EXPECT_FALSE(fake.state->interleaved);
}

TEST_F(FtdiLink, VersionTextIsCopiedUpToTheGivenLength)
{
    char full[32] = {};
    ASSERT_EQ(VT_GetDllVersion(full, 20), 0);
    // The buffer starts as zeros, so strlen finds an end even though the call adds none itself.
    EXPECT_EQ(std::strlen(full), 16u);
    EXPECT_EQ(std::string(full, 2), "V-");
    EXPECT_EQ(full[6], '.');
    EXPECT_EQ(full[11], '.');

    char part[12];
    std::memset(part, '#', sizeof part);
    ASSERT_EQ(VT_GetDllVersion(part, 8), 0);
    EXPECT_EQ(std::string(part, 8), std::string(full, 8));
    EXPECT_EQ(part[8], '#'); // no terminating zero added
    EXPECT_EQ(VT_GetDllVersion(nullptr, 8), 1);
}

} // namespace
