// Link, status reads and manual control: short scrambled frames through the port manager.
#include "veltralink.h"

#include "comport.h"
#include "linkmachine.h"
#include "recordbytes.h"
#include "stdafx.h"
#include "vtfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Manual frame bytes.
constexpr unsigned char kManual = 0xD8;
constexpr unsigned char kStop = 0x01;
constexpr unsigned char kPause = 0x02;
constexpr unsigned char kResume = 0x03;
constexpr unsigned char kHomeXY = 0x2A;
constexpr unsigned char kHomeZ = 0x2C;
constexpr unsigned char kHomeU = 0x2D;
constexpr unsigned char kFocusZ = 0x2E;
constexpr int kKeyDownFirst = 16; // key codes 16..24 carry key index 0..8
// Added to the key code, not to the index: codes 16..24 go out as 0x20..0x28.
constexpr unsigned char kKeyDownOffset = 16;
// Added to the bare index: keys 0..8 go out as 0x30..0x38.
constexpr unsigned char kKeyUpBase = 0x30;
constexpr unsigned kKeyCount = 9;
constexpr int kKeyOutOfRange = 2;

constexpr unsigned char kSpeed = 0xC9;
constexpr unsigned char kManualSpeed = 0x02;
constexpr unsigned char kMinPowerLaser1 = 0x01;
constexpr unsigned char kMaxPowerLaser1 = 0x02;
constexpr unsigned char kMinPowerLaser2 = 0x21;
constexpr unsigned char kMaxPowerLaser2 = 0x22;
constexpr unsigned char kAxisMove = 0xD9;
constexpr unsigned char kAxisXY = 0x10;

// Controller parameters.
constexpr unsigned short kStatusWord = 0x200;
constexpr unsigned short kProgress = 0x20D;
constexpr unsigned short kAxisPosition1 = 0x221;
constexpr unsigned short kAxisPositionStep = 16;
// Bit positions in the order of the flags array in readMachineStatus; the two are paired by index
// and must change together.
constexpr int kStatusBits[8] = {0, 1, 2, 9, 10, 27, 26, 25};

constexpr const char* kAutoLinkName = "0"; // FTDI device index 0
constexpr std::size_t kVersionField = 20;

int sendManual(unsigned char code)
{
    RecordBytes frame;
    frame.byte(kManual).byte(code);
    return sendFrame(frame);
}

// Shared by the minimum and maximum setters, which differ only in the code pair they pass. When
// powerFrame yields no frame, nothing is sent and the result is 1.
int setPower(unsigned short laser, double percent, unsigned char laser1Code, unsigned char laser2Code)
{
    const std::optional<RecordBytes> frame = powerFrame(laser, percent, laser1Code, laser2Code);
    return frame ? sendFrame(*frame) : 1;
}

int setMinPower(unsigned short laser, double percent)
{
    return setPower(laser, percent, kMinPowerLaser1, kMinPowerLaser2);
}

int setMaxPower(unsigned short laser, double percent)
{
    return setPower(laser, percent, kMaxPowerLaser1, kMaxPowerLaser2);
}

int readMachineStatus(structMachineStatus& status)
{
    // The value arrives as five 7-bit groups, highest first. The first group would hold bits 28
    // and up, and the highest flag is bit 27, so it is left out below.
    unsigned char septets[5];
    if (readParamSeptets(kStatusWord, septets) != 0) {
        return 1;
    }
    // Groups 1 to 4 give bits 27..0. For example, 0x40 in septets[1] sets bit 27 (status27), and
    // 0x05 in septets[4] sets bits 0 and 2 (moving and status2).
    const std::uint32_t word = (static_cast<std::uint32_t>(septets[1]) << 21)
        | (static_cast<std::uint32_t>(septets[2]) << 14) | (static_cast<std::uint32_t>(septets[3]) << 7) | septets[4];
    int* flags[8] = {&status.moving,   &status.status1,  &status.status2,  &status.status9,
                     &status.status10, &status.status27, &status.status26, &status.status25};
    for (int i = 0; i < 8; ++i) {
        *flags[i] = static_cast<int>((word >> kStatusBits[i]) & 1u);
    }
    return 0;
}

// Compares the first three letters only, so name may point at the start of a longer date string.
// An unknown month gives 0.
int monthNumber(const char* name)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) {
        if (std::strncmp(name, kMonths[i], 3) == 0) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace

int LinkMachine(const char* name, bool remember)
{
    if (m_ComMgr.open(name) != 0) {
        return 1;
    }
    // The name is stored only after a successful open, so a failed attempt keeps the earlier name
    // for ReLinkMachine.
    if (remember) {
        m_ComMgr.setPortName(name);
    }
    return 0;
}

int AutoLinkMachine(bool remember) { return LinkMachine(kAutoLinkName, remember); }

int ReLinkMachine() { return m_ComMgr.open(m_ComMgr.portName().c_str()); }

// The result is the reverse of the other link functions: 1 means linked, 0 means failed. Input is
// drained only once the link is open.
int IN_LinkMachine()
{
    if (m_ComMgr.open(m_ComMgr.portName().c_str()) != 0) {
        return 0;
    }
    drainNetworkInput();
    return 1;
}

extern "C" {

int VT_Open(int mode, int port, const char* address)
{
    const LinkLock lock;
    // Closing comes before the mode check, so a rejected mode also leaves the link closed.
    m_ComMgr.close();
    // The cast turns a negative mode into a very large number, so one comparison rejects both ends
    // of the range.
    if (static_cast<unsigned>(mode) > CComPort::kModeNetwork) {
        return 1;
    }
    m_ComMgr.setLinkMode(static_cast<std::uint16_t>(mode));
    m_ComMgr.setPortNumber(static_cast<std::uint16_t>(port));
    int result = 1;
    // Ports 0 to 2 all select the FTDI device with index 0, and the stored port number is reset to
    // match. The cast keeps negative ports out of this branch.
    if (mode == CComPort::kModeUsbOrSerial && static_cast<unsigned>(port) <= 2) {
        m_ComMgr.setPortNumber(0);
        m_ComMgr.setCommType(CComPort::FtdiUsb);
        result = AutoLinkMachine(true);
    } else if (mode == CComPort::kModeNetwork) {
        m_ComMgr.setCommType(CComPort::FramedUdp);
        result = LinkMachine(address, true);
    } else {
        m_ComMgr.setCommType(CComPort::SerialPort);
        // Serial ports count from 3: port 3 gives the name "0", port 4 gives "1".
        const std::string name = std::to_string(static_cast<std::uint16_t>(port - 3));
        result = LinkMachine(name.c_str(), true);
    }
    return result == 0 ? 0 : 1;
}

int VT_Close()
{
    const LinkLock lock;
    return m_ComMgr.close();
}

// Creates no LinkLock object, as that would let go on return; the hold has to outlast this call
// until VT_ReleaseLink.
int VT_HoldLink()
{
    LinkLock::hold();
    return 0;
}

int VT_ReleaseLink()
{
    // A thread without a hold first waits here for its turn and then gets 1 from the failed
    // release.
    const LinkLock lock;
    return LinkLock::release() ? 0 : 1;
}

int VT_StopProcess()
{
    const LinkLock lock;
    return sendManual(kStop);
}

int VT_PauseProcess()
{
    const LinkLock lock;
    return sendManual(kPause);
}

int VT_RestoreProcess()
{
    const LinkLock lock;
    return sendManual(kResume);
}

int VT_HomeXY()
{
    const LinkLock lock;
    return sendManual(kHomeXY);
}

int VT_HomeZ()
{
    const LinkLock lock;
    return sendManual(kHomeZ);
}

int VT_HomeU()
{
    const LinkLock lock;
    return sendManual(kHomeU);
}

int VT_FocusZ()
{
    const LinkLock lock;
    return sendManual(kFocusZ);
}

int VT_KeyDown(int key)
{
    const LinkLock lock;
    // One unsigned comparison covers both ends: code 15 wraps to a huge value, and code 25 gives
    // 9; both are refused before anything is sent.
    if (static_cast<unsigned>(key - kKeyDownFirst) >= kKeyCount) {
        return kKeyOutOfRange;
    }
    return sendManual(static_cast<unsigned char>(key + kKeyDownOffset));
}

int VT_KeyUp(int key)
{
    const LinkLock lock;
    // Takes the key index 0..8, whereas VT_KeyDown takes the code 16..24. A negative index wraps
    // to a large value and is refused.
    if (static_cast<unsigned>(key) >= kKeyCount) {
        return kKeyOutOfRange;
    }
    return sendManual(static_cast<unsigned char>(kKeyUpBase + key));
}

int VT_SetEngVel(double speed)
{
    const LinkLock lock;
    RecordBytes frame;
    // The speed is sent in thousandths, cut rather than rounded: 12.3456 goes out as 12345.
    frame.byte(kSpeed).byte(kManualSpeed).septets5(truncMicro(speed));
    return sendFrame(frame);
}

int VT_SetMinPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return setMinPower(laser, percent);
}

int VT_SetMaxPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return setMaxPower(laser, percent);
}

int VT_ExSetMinPower(int both, double percent1, double percent2)
{
    const LinkLock lock;
    // Hands over the single-laser setter, so both lasers use the same codes and checks as
    // VT_SetMinPower.
    return forBothLasers(both, percent1, percent2, setMinPower);
}

int VT_ExSetMaxPower(int both, double percent1, double percent2)
{
    const LinkLock lock;
    return forBothLasers(both, percent1, percent2, setMaxPower);
}

int VT_AxisMove(int axis, int mode, double position, double position2)
{
    const LinkLock lock;
    // Must come before the table lookup, which needs an axis of 1 to 5.
    if (!axisMoveInRange(axis, mode)) {
        return 1;
    }
    // Indexed by axis - 1: axes 1 to 4 give codes 0 to 3, and axis 5 is the combined move, the one
    // form that carries a second position.
    static constexpr unsigned char kAxisCodes[5] = {0x00, 0x01, 0x02, 0x03, kAxisXY};
    // Axis 2 gets the same rotary scaling that stepTo applies to y in a job; the other axis
    // numbers are sent unscaled.
    const double factor = axis == 2 ? rotaryFactor() : 1.0;
    RecordBytes frame;
    frame.byte(kAxisMove).byte(kAxisCodes[axis - 1]).byte(static_cast<unsigned>(mode));
    frame.septets5(truncMicro(position * factor));
    if (axis == 5) {
        frame.septets5(truncMicro(position2));
    }
    return sendFrame(frame);
}

int VT_GetMachineStauts(structMachineStatus* status)
{
    const LinkLock lock;
    return status ? readMachineStatus(*status) : 1;
}

int VT_IsMove(int* moving)
{
    const LinkLock lock;
    structMachineStatus status{};
    // The pointer is tested first, so a null one costs no request; after a failed read *moving
    // keeps its old value.
    if (!moving || readMachineStatus(status) != 0) {
        return 1;
    }
    *moving = status.moving;
    return 0;
}

int VT_GetAxisPos(int axis, double* position)
{
    const LinkLock lock;
    if (axis < 1 || axis > 4 || !position) {
        return 1;
    }
    // The parameters lie 16 apart: axes 1 to 4 read 0x221, 0x231, 0x241 and 0x251.
    const auto parameter = static_cast<unsigned short>(kAxisPosition1 + kAxisPositionStep * (axis - 1));
    long micrometres = 0;
    if (readParamNumber(parameter, micrometres) != 0) {
        return 1;
    }
    *position = static_cast<double>(micrometres) * 0.001;
    return 0;
}

int VT_ReadProgress(double* progress)
{
    const LinkLock lock;
    long value = 0;
    // The controller counts in tenths, so a value of 505 is returned as 50.5. On failure *progress
    // is left as it was.
    if (!progress || readParamNumber(kProgress, value) != 0) {
        return 1;
    }
    *progress = static_cast<double>(value) * 0.1;
    return 0;
}

int VT_GetDllVersion(char* buffer, int length)
{
    const LinkLock lock;
    if (!buffer) {
        return 1;
    }
    static const char kBuildDate[] = __DATE__; // "Mmm dd yyyy"
    static const char kBuildTime[] = __TIME__; // "hh:mm:ss"
    const int month = monthNumber(kBuildDate);
    // Day and year start at offsets 4 and 7 of the date. atoi skips the blank before a one-digit
    // day and stops at the next non-digit, so no copying is needed.
    const int day = std::atoi(kBuildDate + 4);
    const int year = std::atoi(kBuildDate + 7);
    const int hour = std::atoi(kBuildTime);
    const int minute = std::atoi(kBuildTime + 3);
    // The text takes 16 characters plus its terminator; the rest of the 20 bytes stays zero.
    char field[kVersionField] = {};
    std::snprintf(field, sizeof field, "V-%04d.%02d%02d.%02d%02d", year, month, day, hour, minute);
    // At most 20 bytes are copied. A length below 17 leaves the result without a terminator, and a
    // length of 0 or less copies nothing yet still returns 0.
    if (length > 0) {
        std::memcpy(buffer, field, std::min<std::size_t>(static_cast<std::size_t>(length), kVersionField));
    }
    return 0;
}

} // extern "C"
