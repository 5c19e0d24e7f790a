// The library lock: every function the library exports takes it exactly once, and the table below names them all.
#include "vtpeer.h"

#include "library_symbols.h"
#include "linklock.h"
#include "stdafx.h"
#include "test_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each row serves twice: call is run to count lock takes, and name, cut down by exportName, is
// matched against the library's symbol list. One macro argument fills both, so the text shown in a
// failure cannot drift from the call made.
struct ExportCall {
    std::string name; // the call as written; the export's name is what stands before "("
    std::function<void()> call;
};

// Variadic because a call's own commas would otherwise split it into several macro arguments.
// `#__VA_ARGS__` turns VT_wMoveTo(1, 1) into the text "VT_wMoveTo(1, 1)", and the lambda runs the
// same tokens later. It captures by reference, so the variables a row names must outlive the row.
// The cast to void drops the result: only the lock count matters here, not whether the call
// succeeded.
#define EXPORT_CALL(...)                                                                                               \
    ExportCall                                                                                                         \
    {                                                                                                                  \
#__VA_ARGS__, [&] { (void)__VA_ARGS__; }                                                                       \
    }

// Both the symbol names and the table rows pass through here, so the two lists are spelled alike:
// "ReadParam(0x200, value)" becomes "ReadParam". Text without a "(" comes back whole, since find
// then gives npos and substr takes everything.
std::string exportName(const std::string& text) { return text.substr(0, text.find('(')); }

// The functions the shared library exports, by name (an overload once per signature). Class members are left out:
// the port manager's operations are what the exports use under the lock, the rest are test hooks. So are the
// septet conversions, which work on the caller's bytes alone.
std::vector<std::string> exportedFunctions()
{
    // Overloads are kept as repeated entries, one for each symbol, and the comparison in the test
    // relies on that count. Don't make the list unique.
    std::vector<std::string> names;
    for (const LibrarySymbol& symbol : librarySymbols()) {
        const std::string name = exportName(symbol.name);
        const bool stateless = name == "DecToHexData" || name == "HexToLongData" || name == "HexToShortData";
        // The "::" test runs on the name already cut at "(", so a function that merely has a
        // parameter such as std::string is not mistaken for a class member.
        if (symbol.kind == "T" && name.find("::") == std::string::npos && !stateless) {
            names.push_back(name);
        }
    }
    // std::set_difference needs both of its ranges sorted by the same order.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs each row and checks that the calling thread's lock count rose by one: 0 would mean a call
// that ran without the lock, 2 a call that took it again inside itself. It then compares the names
// called with the names exported, in both directions, so a new export fails the test until it gets
// a row.
TEST(LinkLock, EveryExportTakesTheLinkLockExactlyOnce)
{
    FakeFtdiInstall fake; // the link stays closed: every call returns without waiting on a transport
    const fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "jobs";
    fs::create_directories(dir);
    const std::string job = (dir / "EveryExportTakesTheLinkLockExactlyOnce.vt").string();

    // Output arguments and buffers for the rows. The lambdas hold references to them, so they are
    // declared before the table and must stay in scope until the loop has run.
    double number = 0;
    int flag = 0;
    long value = 0;
    unsigned short count = 0;
    unsigned long received = 0;
    unsigned char bytes[128] = {};
    char text[128] = {};
    structMachineStatus status{};
    // Rows run from top to bottom, and the order matters. VT_Close directly follows VT_Open,
    // VT_ReleaseLink balances VT_HoldLink so that no hold is left behind, and VT_StrtWFile comes
    // before the records that VT_wSetFileEnd finishes. An overloaded name needs one row per
    // signature; the argument type picks the overload, as with 1L and bytes for WriteParam.
    const std::vector<ExportCall> exports{
        // Link and port.
        EXPORT_CALL(VT_Open(2, 0, nullptr)),
        EXPORT_CALL(VT_Close()),
        EXPORT_CALL(VT_CheckUSBNums(&count)),
        EXPORT_CALL(VT_GetUSBSerialNumber(0, text, sizeof text)),
        EXPORT_CALL(VT_WritePort(bytes, 2)),
        EXPORT_CALL(VT_ReadPort(bytes, 2)),
        EXPORT_CALL(VT_EmptyUDPBuf()),
        EXPORT_CALL(VT_SetQuitProcess(0)),
        EXPORT_CALL(VT_GetQuitProcess(flag)),
        EXPORT_CALL(VT_SetInfinity(0)),
        EXPORT_CALL(VT_HoldLink()),
        EXPORT_CALL(VT_ReleaseLink()),
        // Parameter frames.
        EXPORT_CALL(VT_SendCommand(bytes, 2)),
        EXPORT_CALL(VT_ReadCommand(0x200, bytes)),
        EXPORT_CALL(VT_ReadCommand_New(0x200, bytes)),
        EXPORT_CALL(VT_Check()),
        EXPORT_CALL(VT_ReadParam(0x200, bytes)),
        EXPORT_CALL(VT_ReadParam2(0x200, bytes)),
        EXPORT_CALL(VT_WriteParam(0x200, bytes)),
        EXPORT_CALL(ReadParam(0x200, value)),
        EXPORT_CALL(ReadParam(0x200, bytes)),
        EXPORT_CALL(ReadParam_New(0x200, bytes)),
        EXPORT_CALL(WriteParam(0x200, 1L)),
        EXPORT_CALL(WriteParam(0x200, bytes)),
        EXPORT_CALL(ReadString(5, text, sizeof text)),
        EXPORT_CALL(ReadString(bytes, sizeof bytes, received)),
        // Manual control and status.
        EXPORT_CALL(VT_StopProcess()),
        EXPORT_CALL(VT_PauseProcess()),
        EXPORT_CALL(VT_RestoreProcess()),
        EXPORT_CALL(VT_HomeXY()),
        EXPORT_CALL(VT_HomeZ()),
        EXPORT_CALL(VT_HomeU()),
        EXPORT_CALL(VT_FocusZ()),
        EXPORT_CALL(VT_KeyDown(16)),
        EXPORT_CALL(VT_KeyUp(0)),
        EXPORT_CALL(VT_SetEngVel(10)),
        EXPORT_CALL(VT_SetMinPower(1, 10)),
        EXPORT_CALL(VT_SetMaxPower(1, 10)),
        EXPORT_CALL(VT_ExSetMinPower(1, 10, 10)),
        EXPORT_CALL(VT_ExSetMaxPower(1, 10, 10)),
        EXPORT_CALL(VT_AxisMove(5, 0, 1, 1)),
        EXPORT_CALL(VT_GetMachineStauts(&status)),
        EXPORT_CALL(VT_IsMove(&flag)),
        EXPORT_CALL(VT_GetAxisPos(1, &number)),
        EXPORT_CALL(VT_ReadProgress(&number)),
        EXPORT_CALL(VT_GetDllVersion(text, 20)),
        // Job: start, then every record, then the end.
        EXPORT_CALL(VT_StrtWFile(job.c_str())),
        EXPORT_CALL(VT_wTotalXYLength()),
        EXPORT_CALL(VT_wSetFileSum(1)),
        EXPORT_CALL(VT_GetTotalXYLength(number)),
        EXPORT_CALL(VT_SetRotateRatio(0, 1.0)),
        EXPORT_CALL(VT_SetFirstMove()),
        EXPORT_CALL(VT_wMoveTo(1, 1)),
        EXPORT_CALL(VT_wLineTo(2, 2)),
        EXPORT_CALL(VT_wSetRefPointMode(0)),
        EXPORT_CALL(VT_wSetAbsProcess()),
        EXPORT_CALL(VT_wStrtProcess()),
        EXPORT_CALL(VT_wSetFeedRepeat(1, 1)),
        EXPORT_CALL(VT_wSetProcessTopLeft(0, 0)),
        EXPORT_CALL(VT_wSetProcessBottomRight(1, 1)),
        EXPORT_CALL(VT_wSetProcessRepeat(1, 1, 0, 0)),
        EXPORT_CALL(VT_wArrayDir(0, 0)),
        EXPORT_CALL(VT_wSetDbHead()),
        EXPORT_CALL(VT_wSetBlockEnd()),
        EXPORT_CALL(VT_wSetUFileID(1)),
        EXPORT_CALL(VT_wPListVel(0, 10)),
        EXPORT_CALL(VT_wPListMinP(0, 1, 10)),
        EXPORT_CALL(VT_wPListMaxP(0, 1, 10)),
        EXPORT_CALL(VT_wPListColor(0, 0)),
        EXPORT_CALL(VT_wPListMaxLayer(1)),
        EXPORT_CALL(VT_wPListWorkMode(0, 0)),
        EXPORT_CALL(VT_wSetPListMinPoint(0, 0, 0)),
        EXPORT_CALL(VT_wSetPListMaxPoint(0, 1, 1)),
        EXPORT_CALL(VT_wPListLaserOnOff(0, 1)),
        EXPORT_CALL(VT_wPListFreq(0, 1, 20)),
        EXPORT_CALL(VT_wSetWorkMode(0)),
        EXPORT_CALL(VT_wSetLayerNum(0)),
        EXPORT_CALL(VT_wSetLayerDevice(0)),
        EXPORT_CALL(VT_wSetLayerBlower(0)),
        EXPORT_CALL(VT_wSetLayerColor(1, 2, 3)),
        EXPORT_CALL(VT_wEnLaserTube(1, 0)),
        EXPORT_CALL(VT_wEnExIO(0, 0, 0, 0)),
        EXPORT_CALL(VT_wXSignMap(0, 0, 0)),
        EXPORT_CALL(VT_wSetEngVel(10)),
        EXPORT_CALL(VT_wSetForceEngVel(10)),
        EXPORT_CALL(VT_wSetAxisVel(10)),
        EXPORT_CALL(VT_wSetAxisMoveSpeed(1, 10)),
        EXPORT_CALL(VT_wSetMinPower(1, 10)),
        EXPORT_CALL(VT_wSetMaxPower(1, 10)),
        EXPORT_CALL(VT_wSetThroughPower(1, 10)),
        EXPORT_CALL(VT_wSetImdPower(1, 10)),
        EXPORT_CALL(VT_wSetEndPower(1, 10)),
        EXPORT_CALL(VT_wLaserOn(1)),
        EXPORT_CALL(VT_wLaserOff(1)),
        EXPORT_CALL(VT_wLaserOn2(1)),
        EXPORT_CALL(VT_wLaserOff2(1)),
        EXPORT_CALL(VT_wSetLaserInterval(1)),
        EXPORT_CALL(VT_wAddDelay(1)),
        EXPORT_CALL(VT_ExwSetMinPower(1, 10, 10)),
        EXPORT_CALL(VT_ExwSetMaxPower(1, 10, 10)),
        EXPORT_CALL(VT_ExwSetImdPower(1, 10, 10)),
        EXPORT_CALL(VT_ExwSetEndPower(1, 10, 10)),
        EXPORT_CALL(VT_wAxisMove(1, 0, 1, 0)),
        EXPORT_CALL(VT_wArrayStrt(1)),
        EXPORT_CALL(VT_wArrayRepeat(2, 2, 1, 1)),
        EXPORT_CALL(VT_wArrayAdd(1, 1)),
        EXPORT_CALL(VT_wArrayMirror(0, 0, 0, 0)),
        EXPORT_CALL(VT_wArrayMinPoint(0, 0)),
        EXPORT_CALL(VT_wArrayMaxPoint(1, 1)),
        EXPORT_CALL(VT_wArrayEnd()),
        EXPORT_CALL(VT_wSetFileEnd()),
    };
    std::vector<std::string> listed;
    for (const ExportCall& e : exports) {
        // The count is cumulative for the thread, so only the difference across one call says
        // anything about that call.
        const std::uint64_t before = LinkLock::takenByThisThread();
        e.call();
        // EXPECT rather than ASSERT: a failing row is reported by its text and the loop goes on,
        // so listed still ends up complete for the name check below.
        EXPECT_EQ(LinkLock::takenByThisThread() - before, 1u) << e.name;
        listed.push_back(exportName(e.name));
    }
    std::sort(listed.begin(), listed.end());
    const std::vector<std::string> exported = exportedFunctions();
    std::vector<std::string> withoutRow;
    // With repeated names the difference goes by count. If the library exports two ReadParam
    // overloads and the table has one row, 2 - 1 = 1 "ReadParam" is left over and reported.
    std::set_difference(exported.begin(), exported.end(), listed.begin(), listed.end(), std::back_inserter(withoutRow));
    std::vector<std::string> notExported;
    // The reverse direction catches a row whose function is no longer exported, and also a second
    // row for a signature that is already listed.
    std::set_difference(listed.begin(), listed.end(), exported.begin(), exported.end(),
                        std::back_inserter(notExported));
    EXPECT_TRUE(withoutRow.empty()) << "exported without a row above: " << ::testing::PrintToString(withoutRow);
    EXPECT_TRUE(notExported.empty()) << "a row above names no export: " << ::testing::PrintToString(notExported);
}

using tktest::eventually;

// Holds the link on the main thread, parks a second thread on the lock, then shows that the holder
// can write a whole job while the other thread gets in only after the last release.
TEST(LinkLock, AHeldLinkKeepsOtherThreadsCallsWaitingUntilItsRelease)
{
    FakeFtdiInstall fake;
    const fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "jobs";
    fs::create_directories(dir);
    const std::string job = (dir / "AHeldLinkKeepsOtherThreadsCallsWaitingUntilItsRelease.vt").string();

    ASSERT_EQ(VT_HoldLink(), 0);
    ASSERT_EQ(VT_HoldLink(), 0); // holds nest
    // Atomic because the poller writes it while the main thread may be reading it.
    std::atomic<bool> polled{false};
    std::thread poller([&polled] {
        int moving = 0;
        VT_IsMove(&moving);
        polled = true;
    });
    // Seeing one waiting thread proves that the poller is blocked on the lock. Without this step
    // the later check that polled is false could pass merely because the thread had not started
    // yet.
    ASSERT_TRUE(eventually([] { return LinkLock::waitingThreads() == 1; }));

    // The holder's own calls go through while the poll waits.
    EXPECT_EQ(VT_StrtWFile(job.c_str()), 0);
    // Each call takes the lock anew, which gives the poller 2000 chances to slip in between two of
    // the holder's calls if the hold did not keep it out.
    for (int k = 0; k < 2000; ++k) {
        EXPECT_EQ(VT_wLineTo(k * 0.01, 0), 0);
    }
    EXPECT_EQ(VT_wSetFileEnd(), 0);
    EXPECT_EQ(VT_ReleaseLink(), 0);
    EXPECT_FALSE(polled) << "a call got in while the link was held twice and released once";
    EXPECT_EQ(LinkLock::waitingThreads(), 1);

    // The second release ends the outermost hold. Only now can VT_IsMove return, so the join
    // finishes and the waiting count falls back to 0.
    EXPECT_EQ(VT_ReleaseLink(), 0);
    poller.join();
    EXPECT_TRUE(polled);
    EXPECT_EQ(LinkLock::waitingThreads(), 0);
}

// VT_ReleaseLink gives 0 when the calling thread had a hold to release and 1 when it had none, so
// the return value tells whose hold it was.
TEST(LinkLock, OnlyTheHoldingThreadCanReleaseAHold)
{
    EXPECT_EQ(VT_ReleaseLink(), 1); // nothing held
    ASSERT_EQ(VT_HoldLink(), 0);
    // Starts at -1, which is neither result, so a value that was never written cannot pass for an
    // answer. It needs no atomic: it is read only after the join.
    int fromOther = -1;
    std::thread other([&fromOther] { fromOther = VT_ReleaseLink(); });
    // The other thread's release is a call like any other: it waits for the hold, then finds none of its own.
    ASSERT_TRUE(eventually([] { return LinkLock::waitingThreads() == 1; }));
    EXPECT_EQ(VT_ReleaseLink(), 0);
    other.join();
    EXPECT_EQ(fromOther, 1);
    // The main thread's single hold went with its own release, and the other thread's refused
    // release left nothing behind to release.
    EXPECT_EQ(VT_ReleaseLink(), 1);
}

} // namespace
