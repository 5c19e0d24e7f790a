// Job files and streamed jobs: record bytes, absolute and relative moves, totals, byte sum, end and aborts.
#include "vtpeer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Creating a directory that already exists is no failure, so each test may ask for it without
// regard to order.
fs::path outputDir()
{
    fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "jobs";
    fs::create_directories(dir);
    return dir;
}

// Gives an empty result when the file cannot be opened, so callers check the size before they use
// offsets from the end.
Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds the first count bytes in 64 bits, without wrapping at 255; count must not exceed the size.
std::uint64_t byteSum(const Bytes& bytes, std::size_t count)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += bytes[i];
    }
    return sum;
}

// Runs the records as one job file and returns the plain bytes between the start and the length record.
class JobFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One file per test name, so tests of this fixture do not overwrite each other's jobs.
        path = outputDir() / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".vt");
        // The quit flag and the rotary ratio live in the library and outlast a test. A flag left
        // set would refuse every record, and a left-over ratio would scale Y.
        VT_SetQuitProcess(0);
        VT_SetRotateRatio(0, 1.0);
    }
    // Runs after a failed ASSERT as well, so the settings do not leak into tests that use another
    // fixture.
    void TearDown() override
    {
        VT_SetQuitProcess(0);
        VT_SetRotateRatio(0, 1.0);
    }

    // Each call is a complete job at the same path, so a table test can call it once per case and
    // sees only that case's records. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    Bytes recordsOf(const std::function<void()>& records)
    {
        EXPECT_EQ(VT_StrtWFile(path.c_str()), 0);
        records();
        // Matters most to tests that expect no records: a missing or short file also comes back as
        // empty bytes, and this check tells the two apart.
        EXPECT_EQ(VT_wSetFileEnd(), 0);
        const Bytes plain = unscrambled(readFile(path));
        // Strip the length record (14), sum record (7) and end byte.
        return plain.size() >= 22 ? Bytes(plain.begin(), plain.end() - 22) : Bytes{};
    }

    fs::path path;
};

// The size is one absolute move (11 bytes), the length record (14), the sum record (7) and the end
// byte. Both lengths are 0 because a move does not cut.
TEST_F(JobFile, OneMoveMakesTheThirtyThreeByteFileWithItsByteSum)
{
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    ASSERT_EQ(VT_wMoveTo(1, 0), 0);
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    const Bytes coded = readFile(path);
    const Bytes plain = unscrambled(coded);
    EXPECT_EQ(hex(plain),
              "88 00 00 00 07 68 00 00 00 00 00 "
              "DA 01 06 20 00 00 00 00 00 00 00 00 00 00 "
              "E5 05 00 00 00 05 4F D7");
    ASSERT_EQ(plain.size(), 33u);
    // The 25 bytes are the move and the length record. The move adds 247, the length record 257
    // and the end byte 215, together 719, which in septets is 05 4F (5 × 128 + 79).
    EXPECT_EQ(byteSum(plain, 25) + 0xD7, 719u);
    EXPECT_NE(coded, plain); // the file holds scrambled bytes
}

TEST_F(JobFile, SumCoversEveryPlainByteBeforeTheSumRecordPlusTheEndByte)
{
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    ASSERT_EQ(VT_wMoveTo(20, 30), 0);
    ASSERT_EQ(VT_wStrtProcess(), 0);
    ASSERT_EQ(VT_wLineTo(25, 30), 0);
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    const Bytes plain = unscrambled(readFile(path));
    ASSERT_GE(plain.size(), 22u);
    // Counted from the end: seven bytes of sum record and the end byte.
    const std::size_t sumAt = plain.size() - 8;
    EXPECT_EQ(plain[sumAt], 0xE5);
    EXPECT_EQ(plain[sumAt + 1], 0x05);
    std::uint64_t stated = 0;
    for (int i = 0; i < 5; ++i) {
        // Joins the five septets, highest first; each carries seven bits.
        stated = (stated << 7) | plain[sumAt + 2 + static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(stated, byteSum(plain, sumAt) + 0xD7);
    EXPECT_EQ(plain.back(), 0xD7);
    // 5 mm of cutting: the length record carries whole millimetres.
    EXPECT_EQ(hex(Bytes(plain.end() - 22, plain.end() - 8)), "DA 01 06 20 00 00 00 00 05 00 00 00 00 05");
}

TEST_F(JobFile, MovesAreRelativeBelow8192MicrometresAndAbsoluteFromThere)
{
    struct Case {
        const char* name;
        double x, y;
        const char* record;
    };
    // Two septets hold -8192 to 8191. So 8191 still fits as 3F 7F, while 8192 needs the absolute
    // form with five septets per axis. -1 is 7F 7F, and -1000 is 16384 - 1000 = 15384, or 78 18.
    // 89 carries both steps, 8A only X, 8B only Y; a move to the same place still writes 89 with
    // two zero steps.
    const Case cases[] = {
        {"8.191 mm in X", 8.191, 0, "8A 3F 7F"},
        {"8.192 mm in X", 8.192, 0, "88 00 00 00 40 00 00 00 00 00 00"},
        {"-0.001 mm in X", -0.001, 0, "8A 7F 7F"},
        {"both axes", 1, -1, "89 07 68 78 18"},
        {"only Y", 0, 2, "8B 0F 50"},
        {"no move", 0, 0, "89 00 00 00 00"},
        {"8.192 mm in Y", 0, 8.192, "88 00 00 00 00 00 00 00 00 40 00"},
    };
    for (const auto& c : cases) {
        const Bytes records = recordsOf([&] {
            // The first move of a job is absolute whatever its length. It takes that turn here, so
            // the second move shows the choice made by distance, and its record starts at byte 11.
            VT_wMoveTo(0, 0);
            VT_wMoveTo(c.x, c.y);
        });
        ASSERT_GE(records.size(), 11u) << c.name;
        EXPECT_EQ(hex(Bytes(records.begin() + 11, records.end())), c.record) << c.name;
    }
}

TEST_F(JobFile, PositionsRoundHalfAwayFromZero)
{
    // Half a micrometre goes to 1 in X and to -1 in Y, which in five septets is 7F five times; 0.4
    // in the next check drops to 0.
    EXPECT_EQ(hex(recordsOf([] { VT_wMoveTo(0.0005, -0.0005); })), "88 00 00 00 00 01 7F 7F 7F 7F 7F");
    EXPECT_EQ(hex(recordsOf([] { VT_wMoveTo(0.0004, 0); })), "88 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(JobFile, FirstMoveAfterStartArrayStartAndArrayEndIsAbsolute)
{
    // Each step is 1 µm, far below the limit for relative moves, so an 88 record here can only
    // come from the first-move rule.
    const Bytes records = recordsOf([] {
        VT_wMoveTo(0.001, 0); // first after start
        VT_wMoveTo(0.002, 0); // relative
        VT_wArrayStrt(0);
        VT_wMoveTo(0.003, 0); // absolute again
        VT_wArrayEnd();
        VT_wMoveTo(0.004, 0); // absolute again
        // Asks for the same absolute form by hand, without an array record in between.
        VT_SetFirstMove();
        VT_wMoveTo(0.005, 0);
    });
    EXPECT_EQ(hex(records),
              "88 00 00 00 00 01 00 00 00 00 00 "
              "8A 00 01 "
              "EA 00 "
              "88 00 00 00 00 03 00 00 00 00 00 "
              "EB "
              "88 00 00 00 00 04 00 00 00 00 00 "
              "88 00 00 00 00 05 00 00 00 00 00");
}

TEST_F(JobFile, LinesIgnoreTheFirstMoveFlagAndSkipZeroLengths)
{
    // The first line is relative to the origin, although a move in its place would be absolute.
    // The second goes nowhere and leaves no record. The last steps 9998 µm in X, beyond two
    // septets, and is therefore absolute: 10,000 is 4E 10.
    const Bytes records = recordsOf([] {
        VT_wLineTo(0.001, 0.001);
        VT_wLineTo(0.001, 0.001);
        VT_wLineTo(0.002, 0.001);
        VT_wLineTo(0.002, 0.003);
        VT_wLineTo(10, 0.003);
    });
    EXPECT_EQ(hex(records), "A9 00 01 00 01 AA 00 01 AB 00 02 A8 00 00 00 4E 10 00 00 00 00 03");
}

TEST_F(JobFile, RotaryRatioScalesY)
{
    // A ratio of 2 turns 10 mm in Y into 20,000 µm, in septets 01 1C 20.
    ASSERT_EQ(VT_SetRotateRatio(1, 2.0), 0);
    EXPECT_EQ(hex(recordsOf([] { VT_wMoveTo(0, 10); })), "88 00 00 00 00 00 00 00 01 1C 20"); // 20,000 µm
}

TEST_F(JobFile, CutLengthTotalsCountArrayCopies)
{
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    VT_wMoveTo(0, 0);
    VT_wLineTo(3, 0);
    VT_wLineTo(3, 4);
    // A value the call has to overwrite, so an untouched total cannot pass.
    double total = -1;
    VT_wTotalXYLength();
    VT_GetTotalXYLength(total);
    EXPECT_DOUBLE_EQ(total, 7000);

    // Starts over at the same path without ending the first job. The total below shows that the
    // 7000 µm counted so far are dropped.
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    VT_wArrayStrt(1);
    VT_wArrayRepeat(2, 3, 10, 10);
    VT_wMoveTo(0, 0);
    VT_wLineTo(3, 0);
    VT_wLineTo(3, 4);
    VT_wArrayEnd();
    VT_GetTotalXYLength(total);
    // 3 mm and 4 mm make 7000 µm per copy, and 2 × 3 copies make 42,000. The length record carries
    // this as 42 mm, 2A.
    EXPECT_DOUBLE_EQ(total, 42000);
    VT_wSetFileEnd();
    const Bytes plain = unscrambled(readFile(path));
    EXPECT_EQ(hex(Bytes(plain.end() - 22, plain.end() - 8)), "DA 01 06 20 00 00 00 00 2A 00 00 00 00 2A");
}

TEST_F(JobFile, CatalogueRecords)
{
    struct Case {
        const char* name;
        std::function<int()> call;
        const char* record;
    };
    // The cases also fix the rules for values out of range. Layer 200 is written as 7F; frequency
    // 5000 is held at 1,000,000 and 0 is raised to 1; laser off 40000 is held at 30,000,000.
    // Corner 1.9999 mm is truncated to 1999 (0F 4F), while a layer corner of 0.0005 is rounded up
    // to 1. Colour 1, 2, 3 puts the first part into the lowest byte: 0x030201.
    const std::vector<Case> cases{
        {"ref mode 0", [] { return VT_wSetRefPointMode(0); }, "D8 12"},
        {"ref mode 1", [] { return VT_wSetRefPointMode(1); }, "D8 11"},
        {"ref mode 2", [] { return VT_wSetRefPointMode(2); }, "D8 10"},
        {"abs process", VT_wSetAbsProcess, "E6 01"},
        {"start", VT_wStrtProcess, "D8 00"},
        {"feed repeat", [] { return VT_wSetFeedRepeat(3, 1.5); }, "E7 06 00 00 00 00 03 00 00 00 0B 5C"},
        {"top left", [] { return VT_wSetProcessTopLeft(1.9999, -1); }, "E7 03 00 00 00 0F 4F 7F 7F 7F 78 18"},
        {"bottom right", [] { return VT_wSetProcessBottomRight(0, 0.2); }, "E7 07 00 00 00 00 00 00 00 00 01 48"},
        {"process repeat", [] { return VT_wSetProcessRepeat(2, 300, 1, 0); },
         "E7 04 00 02 02 2C 00 00 00 07 68 00 00 00 00 00"},
        {"array dir", [] { return VT_wArrayDir(0, 1); }, "E7 05 01"},
        {"db head", VT_wSetDbHead, "CA 01 14"},
        {"block end", VT_wSetBlockEnd, "E7 00"},
        {"file id", [] { return VT_wSetUFileID(0x1234); }, "CA 30 12 34"},
        {"layer speed", [] { return VT_wPListVel(3, 200); }, "C9 04 03 00 00 0C 1A 40"},
        {"layer min power", [] { return VT_wPListMinP(3, 1, 100); }, "C6 31 03 7F 7F"},
        {"layer max power laser 2", [] { return VT_wPListMaxP(3, 2, 50); }, "C6 42 03 3F 7F"},
        {"layer colour", [] { return VT_wPListColor(1, -1); }, "CA 06 01 7F 7F 7F 7F 7F"},
        {"layer colour 200", [] { return VT_wPListColor(1, 200); }, "CA 06 01 00 00 00 01 48"},
        {"max layer", [] { return VT_wPListMaxLayer(4); }, "CA 22 04"},
        {"layer work mode", [] { return VT_wPListWorkMode(300, 2); }, "CA 41 7F 02"},
        {"layer min point", [] { return VT_wSetPListMinPoint(2, 0.0005, 1); },
         "E7 52 02 00 00 00 00 01 00 00 00 07 68"},
        {"layer max point", [] { return VT_wSetPListMaxPoint(2, 1, 0); }, "E7 53 02 00 00 00 07 68 00 00 00 00 00"},
        {"laser on off", [] { return VT_wPListLaserOnOff(5, 0x181); }, "C6 65 05 01"},
        {"frequency", [] { return VT_wPListFreq(200, 2, 20); }, "C6 60 01 7F 00 00 01 1C 20"},
        {"frequency clamps", [] { return VT_wPListFreq(1, 9, 5000); }, "C6 60 03 01 00 00 3D 04 40"},
        {"frequency floor", [] { return VT_wPListFreq(1, 0, 0); }, "C6 60 00 01 00 00 00 00 01"},
        {"work mode 7", [] { return VT_wSetWorkMode(7); }, "CA 01 00"},
        {"work mode 4", [] { return VT_wSetWorkMode(4); }, "CA 01 04"},
        {"layer 200", [] { return VT_wSetLayerNum(200); }, "CA 02 7F"},
        {"layer -1", [] { return VT_wSetLayerNum(-1); }, "CA 02 7F"},
        {"device 1", [] { return VT_wSetLayerDevice(1); }, "CA 01 11"},
        {"device 0", [] { return VT_wSetLayerDevice(0); }, "CA 01 10"},
        {"blower on", [] { return VT_wSetLayerBlower(5); }, "CA 01 13"},
        {"blower off", [] { return VT_wSetLayerBlower(0); }, "CA 01 12"},
        {"layer rgb", [] { return VT_wSetLayerColor(1, 2, 3); }, "CA 05 00 00 0C 04 01"},
        {"tubes", [] { return VT_wEnLaserTube(0, 7); }, "CA 03 02"},
        {"ex io", [] { return VT_wEnExIO(1, 0, 1, 1); }, "CA 10 0D"},
        {"sign map", [] { return VT_wXSignMap(0, 1, 1); }, "CA 04 06"},
        {"eng speed", [] { return VT_wSetEngVel(200); }, "C9 02 00 00 0C 1A 40"},
        {"forced speed", [] { return VT_wSetForceEngVel(1); }, "C9 05 00 00 00 07 68"},
        {"axis speed", [] { return VT_wSetAxisVel(1); }, "C9 03 00 00 00 07 68"},
        {"axis move speed", [] { return VT_wSetAxisMoveSpeed(3, 1); }, "C9 06 03 00 00 00 07 68"},
        {"min power", [] { return VT_wSetMinPower(2, 100); }, "C6 21 7F 7F"},
        {"max power", [] { return VT_wSetMaxPower(1, 0); }, "C6 02 00 00"},
        {"through power", [] { return VT_wSetThroughPower(2, 100); }, "C6 51 7F 7F"},
        {"immediate power", [] { return VT_wSetImdPower(1, 100); }, "C7 7F 7F"},
        {"end power", [] { return VT_wSetEndPower(2, 100); }, "C1 7F 7F"},
        {"laser on negative", [] { return VT_wLaserOn(-5); }, "C6 12 00 00 00 00 00"},
        {"laser off capped", [] { return VT_wLaserOff(40000); }, "C6 13 00 0E 27 07 00"},
        {"laser on 2", [] { return VT_wLaserOn2(1); }, "C6 15 00 00 00 07 68"},
        {"laser off 2", [] { return VT_wLaserOff2(1); }, "C6 16 00 00 00 07 68"},
        {"interval 50", [] { return VT_wSetLaserInterval(50); }, "C6 10 00 13 09 34 00"},
        {"interval tiny", [] { return VT_wSetLaserInterval(1e-9); }, "C6 10 00 00 00 00 01"},
        {"delay 200", [] { return VT_wAddDelay(200); }, "C6 11 00 00 00 01 48"},
        {"axis move 5", [] { return VT_wAxisMove(5, 1, 1, 2); }, "A0 0A 00 00 00 07 68 00 00 00 0F 50"},
        {"axis move 1", [] { return VT_wAxisMove(1, 2, 1, 0); }, "80 00 00 00 00 07 68"},
        {"axis move 4", [] { return VT_wAxisMove(4, 3, 0, 0); }, "A0 04 00 00 00 00 00"},
        {"array start", [] { return VT_wArrayStrt(0x105); }, "EA 05"},
        {"array repeat", [] { return VT_wArrayRepeat(0, 3, 5, 0); }, "E7 08 00 01 00 03 00 00 00 27 08 00 00 00 00 00"},
        {"array add", [] { return VT_wArrayAdd(1, 0); }, "E7 23 00 00 00 07 68 00 00 00 00 00"},
        {"array mirror", [] { return VT_wArrayMirror(1, 0, 0, 1); }, "E7 24 09"},
        {"array min", [] { return VT_wArrayMinPoint(0, 1); }, "E7 13 00 00 00 00 00 00 00 00 07 68"},
        {"array max", [] { return VT_wArrayMaxPoint(1, 0); }, "E7 17 00 00 00 07 68 00 00 00 00 00"},
        {"array end", VT_wArrayEnd, "EB"},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so a call that never ran is not taken for success.
        int result = -1;
        const Bytes records = recordsOf([&] { result = c.call(); });
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(hex(records), c.record) << c.name;
    }
}

// A refused argument does not abort the job: recordsOf still expects the start and the end to
// return 0.
TEST_F(JobFile, RejectedArgumentsAppendNothing)
{
    struct Case {
        const char* name;
        std::function<int()> call;
        int result;
    };
    // A laser or axis out of range returns 1, but an interval of 0 or less returns 0 and is
    // dropped silently. The result alone does not tell whether a record was written.
    const std::vector<Case> cases{
        {"layer power laser 3", [] { return VT_wPListMinP(3, 3, 50); }, 1},
        {"layer max laser 0", [] { return VT_wPListMaxP(3, 0, 50); }, 1},
        {"min power laser 3", [] { return VT_wSetMinPower(3, 50); }, 1},
        {"immediate laser 0", [] { return VT_wSetImdPower(0, 50); }, 1},
        {"axis move 6", [] { return VT_wAxisMove(6, 0, 1, 1); }, 1},
        {"axis move mode 4", [] { return VT_wAxisMove(1, 4, 1, 1); }, 1},
        {"interval 0", [] { return VT_wSetLaserInterval(0); }, 0},
        {"interval negative", [] { return VT_wSetLaserInterval(-3); }, 0},
    };
    for (const auto& c : cases) {
        int result = -1;
        const Bytes records = recordsOf([&] { result = c.call(); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_TRUE(records.empty()) << c.name << ": " << hex(records);
    }
}

TEST_F(JobFile, PairedPowerRecords)
{
    // With 1 as first argument both lasers get a record, the first laser's in front; with 0, as in
    // the next check, only the first laser's is written and the last value is left out.
    EXPECT_EQ(hex(recordsOf([] { VT_ExwSetMinPower(1, 100, 0); })), "C6 01 7F 7F C6 21 00 00");
    EXPECT_EQ(hex(recordsOf([] { VT_ExwSetMaxPower(0, 100, 0); })), "C6 02 7F 7F");
    EXPECT_EQ(hex(recordsOf([] { VT_ExwSetImdPower(1, 100, 100); })), "C7 7F 7F C0 7F 7F");
    EXPECT_EQ(hex(recordsOf([] { VT_ExwSetEndPower(1, 0, 100); })), "C8 00 00 C1 7F 7F");
}

TEST_F(JobFile, QuitFlagRefusesEveryRecordAndTheEndRemovesThePartialFile)
{
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    ASSERT_EQ(VT_wMoveTo(1, 1), 0);
    // Set in the middle of a job that already has a record, so the refusals below come from the
    // flag and not from a missing start.
    ASSERT_EQ(VT_SetQuitProcess(1), 0);
    int quit = 0;
    VT_GetQuitProcess(quit);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(VT_wMoveTo(2, 2), 1);
    EXPECT_EQ(VT_wLineTo(3, 3), 1);
    EXPECT_EQ(VT_wStrtProcess(), 1);
    EXPECT_EQ(VT_wArrayEnd(), 1);
    EXPECT_EQ(VT_wSetFileSum(5), 1);
    EXPECT_EQ(VT_wSetLayerNum(1), 1);
    // The end reports the abort and also removes the file, so no job without its closing records
    // stays on disk.
    EXPECT_EQ(VT_wSetFileEnd(), 1);
    EXPECT_FALSE(fs::exists(path));
    // A quit flag set by the caller stays set for the next job until the caller clears it.
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    EXPECT_EQ(VT_wStrtProcess(), 1);
    // Clearing the flag is enough: the job started above takes records again without a new start.
    VT_SetQuitProcess(0);
    EXPECT_EQ(VT_wStrtProcess(), 0);
}

TEST_F(JobFile, RecordsAfterTheEndOrWithoutAFileAreRefused)
{
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    // After the end there is no open job, so records and a second end are refused until the next
    // start.
    EXPECT_EQ(VT_wStrtProcess(), 1);
    EXPECT_EQ(VT_wSetFileEnd(), 1);

    // outputDir makes only its own directory, so this parent does not exist and the file cannot be
    // opened.
    const fs::path missing = outputDir() / "no-such-dir" / "job.vt";
    EXPECT_EQ(VT_StrtWFile(missing.c_str()), 1); // reported, not silent
    EXPECT_EQ(VT_wMoveTo(1, 1), 1);
    EXPECT_EQ(VT_wSetFileEnd(), 1);
}

TEST_F(JobFile, LargeJobsAreWrittenInWholeRecords)
{
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    Bytes expected;
    for (int i = 0; i < 2000; ++i) { // 22,000 bytes: the 10,000-byte buffer fills twice
        ASSERT_EQ(VT_wMoveTo(i % 2 ? 100 : 0, 0), 0);
        // Built by hand as absolute records: the first move is absolute anyway, and each later one
        // steps 100,000 µm, too far for two septets.
        expected.push_back(0x88);
        appendSeptets5(expected, i % 2 ? 100000 : 0);
        appendSeptets5(expected, 0);
    }
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    const Bytes plain = unscrambled(readFile(path));
    // An ASSERT, because the comparison below may only run when the file has at least as many
    // bytes as expected.
    ASSERT_EQ(plain.size(), expected.size() + 22);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), plain.begin()));
}

// Runs in a child: a size limit makes the job file's second buffer write fail.
[[noreturn]] void writeJobBeyondFileSizeLimit(const std::string& target)
{
    // By default this signal ends the process when the size limit is passed. Ignored, it lets the
    // write fail with an error that the library can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // A 10,000-byte buffer holds 909 whole records, or 9999 bytes. The first write stays below
    // 12,000 and the second would reach 19,998. The limit holds for the whole process, which is
    // why this runs in a child.
    rlimit limit{12000, 12000};
    setrlimit(RLIMIT_FSIZE, &limit);
    int failures = 0;
    VT_StrtWFile(target.c_str());
    for (int i = 0; i < 2000; ++i) {
        failures += VT_wMoveTo(i % 2 ? 100 : 0, 0);
    }
    int quit = 0;
    VT_GetQuitProcess(quit);
    // Looked up before the end call below, so it shows that the failed write itself removed the
    // file.
    const bool removed = !fs::exists(target);
    const bool ended = VT_wSetFileEnd() == 1;
    // Two buffers take 2 × 909 = 1818 moves; the next one triggers the failing write, so it and
    // the rest, 182 in all, are refused. _Exit leaves without running the cleanup copied from the
    // test program, and 3 stands for a check that did not hold.
    std::_Exit(failures == 2000 - 1818 && quit == 1 && removed && ended ? 0 : 3);
}

TEST_F(JobFile, AFailedFileWriteAbortsTheJobAndRemovesThePartialFile)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The job is written only in the child, so the size limit and the ignored signal do not touch
    // the tests that follow.
    EXPECT_EXIT(writeJobBeyondFileSizeLimit(path.string()), ::testing::ExitedWithCode(0), "");
}

// Streamed jobs go to the link through the recording driver.
class StreamJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake is a member and therefore already in place when the port is opened. As an
        // ASSERT in SetUp, a failed open keeps the test body from running.
        ASSERT_EQ(VT_Open(0, 0, nullptr), 0);
        VT_SetQuitProcess(0);
    }
    FakeFtdiInstall fake;
};

TEST_F(StreamJob, WritesAtMost999BytesOfWholeRecordsAndEndsWithTheEndByte)
{
    ASSERT_EQ(VT_StrtWFile(nullptr), 0);
    Bytes expected;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(VT_wMoveTo(i % 2 ? 100 : 0, 0), 0);
        expected.push_back(0x88);
        appendSeptets5(expected, i % 2 ? 100000 : 0);
        appendSeptets5(expected, 0);
    }
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    const auto writes = fake.state->takeWrites();
    Bytes all;
    for (const auto& w : writes) {
        EXPECT_LE(w.size(), 999u);
        // The last write also carries the 15 closing bytes, which leave a remainder of 4; the
        // others must divide evenly by the 11 bytes of a move. Here 3300 bytes of moves make three
        // writes of 990 and a last one of 330 + 15.
        EXPECT_EQ(w.size() % 11, writes.back() == w ? 15u % 11 : 0u); // whole move records
        all.insert(all.end(), w.begin(), w.end());
    }
    EXPECT_EQ(writes.front().size(), 990u); // 90 records; the 91st would pass 999
    const Bytes plain = unscrambled(all);
    ASSERT_EQ(plain.size(), expected.size() + 15); // length record and end byte, no sum
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), plain.begin()));
    EXPECT_EQ(hex(Bytes(plain.end() - 15, plain.end())), "DA 01 06 20 00 00 00 00 00 00 00 00 00 00 D7");
    EXPECT_EQ(VT_wSetFileSum(1), 1); // no sum in a stream
}

TEST_F(StreamJob, AFailedSendAbortsTheJobUntilTheNextStart)
{
    ASSERT_EQ(VT_StrtWFile(nullptr), 0);
    // The very first write to the driver fails; -1 further down lifts the limit again.
    fake.state->writesBeforeFailure = 0;
    int failures = 0;
    int firstFailure = -1;
    for (int i = 0; i < 200; ++i) {
        if (VT_wMoveTo(i % 2 ? 100 : 0, 0) != 0) {
            ++failures;
            if (firstFailure < 0) {
                firstFailure = i;
            }
        }
    }
    // Moves 0 to 89 fill the buffer with 990 bytes without a send. Number 90 does not fit, forces
    // the send and gets its failure; with the 109 after it that makes 110.
    EXPECT_EQ(firstFailure, 90);
    EXPECT_EQ(failures, 110); // every record after the first failure is refused
    int quit = 0;
    VT_GetQuitProcess(quit);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(VT_wSetFileEnd(), 1);

    fake.state->writesBeforeFailure = -1;
    ASSERT_EQ(VT_StrtWFile(nullptr), 0); // a new job starts clean
    VT_GetQuitProcess(quit);
    // The new start clears a flag that came from a failed send, whereas one set by the caller
    // stays, as the job file test shows.
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(VT_wStrtProcess(), 0);
    EXPECT_EQ(VT_wSetFileEnd(), 0);
    const auto writes = fake.state->takeWrites();
    // The two bytes of the start record and the 15 closing bytes go out together at the end, and
    // nothing of the failed job is among the writes.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(hex(unscrambled(writes[0])), "D8 00 DA 01 06 20 00 00 00 00 00 00 00 00 00 00 D7");
}

TEST_F(StreamJob, UnboundedWritesKeepGoingUntilEveryByteIsOut)
{
    ASSERT_EQ(VT_SetInfinity(1), 0);
    Bytes data(3000, 0x11);
    ASSERT_EQ(VT_WritePort(data.data(), data.size()), 0);
    // Taken whole by the driver, 3000 bytes are one write: the 999-byte limit belongs to streamed
    // records, not to this call.
    EXPECT_EQ(fake.state->takeWrites().size(), 1u);
    // A length of 0 succeeds without reaching the driver.
    EXPECT_EQ(VT_WritePort(data.data(), 0), 0);
    EXPECT_TRUE(fake.state->takeWrites().empty());

    // A driver that takes 1000 bytes a time: the unbounded write goes on, the plain one reports the short write.
    fake.state->maxWriteBytes = 1000;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Counting bytes repeat every 256, and 1000 is no multiple of that, so a piece sent twice
        // or left out would show in the joined data.
        data[i] = static_cast<unsigned char>(i);
    }
    ASSERT_EQ(VT_WritePort(data.data(), data.size()), 0);
    auto writes = fake.state->takeWrites();
    // Three writes of 1000 bytes; each must go on where the last one stopped for the joined bytes
    // to equal the data.
    ASSERT_EQ(writes.size(), 3u);
    Bytes joined;
    for (const auto& w : writes) {
        joined.insert(joined.end(), w.begin(), w.end());
    }
    EXPECT_EQ(joined, data);
    ASSERT_EQ(VT_SetInfinity(0), 0);
    // Without the setting there is one attempt: 1000 of 3000 bytes go out, the call returns 1 and
    // the rest is not sent.
    EXPECT_EQ(VT_WritePort(data.data(), data.size()), 1);
    EXPECT_EQ(fake.state->takeWrites().size(), 1u);
}

} // namespace
