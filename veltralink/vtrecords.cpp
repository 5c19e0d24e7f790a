// The job-record catalogue: every record export, its argument checks and its exact bytes.
#include "recordbytes.h"
#include "stdafx.h"
#include "veltralink.h"
#include "vtfile.h"

#include <algorithm>
#include <optional>

namespace {

// Turns each exported call into one job record: the export holds a LinkLock for its whole body,
// converts and limits the arguments, builds the bytes in a RecordBytes and hands them to the one
// VTFile, whose append result it returns. One or two code bytes lead a record; scaled values
// follow in five septets, counts and powers in two. The helpers in the unnamed namespace take no
// lock, so call them from an export that already holds it. The array exports also change VTFile:
// start raises the first-move flag, repeat stores the number of copies and end calls closeArray.
constexpr unsigned kLayerLimit = 127;
constexpr unsigned kWorkModeCount = 5;
constexpr double kLaserTimeLimit = 30000.0;
constexpr std::int64_t kLaserTimeCap = 30000000;
constexpr double kIntervalLimit = 40.0;
constexpr std::int64_t kIntervalCap = 40000000;
constexpr double kFrequencyMax = 1000000.0;

// The cast makes a negative layer a huge number, so one comparison covers both ends: -1 and 200
// both give 127.
unsigned layerByte(int layer) { return std::min(static_cast<unsigned>(layer), kLayerLimit); }

// The first argument lands in bit 0, the next in bit 1 and so on, and a nonzero value of either
// sign counts as set: {1, 0, 1} gives 5.
unsigned flagBits(std::initializer_list<int> flags)
{
    unsigned bits = 0;
    unsigned bit = 0;
    for (int flag : flags) {
        if (flag != 0) {
            bits |= 1u << bit;
        }
        ++bit;
    }
    return bits;
}

// Leaves flush at its default of false, so no record from here forces the job buffer out by
// itself.
int append(const RecordBytes& record) { return VTFile::instance().append(record); }

int record2(unsigned a, unsigned b)
{
    RecordBytes r;
    r.byte(a).byte(b);
    return append(r);
}

int record3(unsigned a, unsigned b, unsigned c)
{
    RecordBytes r;
    r.byte(a).byte(b).byte(c);
    return append(r);
}

// Code byte then one 5-septet value.
int recordValue(unsigned a, unsigned b, std::int64_t value)
{
    RecordBytes r;
    r.byte(a).byte(b).septets5(value);
    return append(r);
}

// Both values arrive as finished integers, so the caller decides on scaling and on truncating or
// rounding.
int recordPoint(unsigned a, unsigned b, std::int64_t x, std::int64_t y)
{
    RecordBytes r;
    r.byte(a).byte(b).septets5(x).septets5(y);
    return append(r);
}

// C6 and a two-byte power record chosen by laser 1 or 2.
int powerRecord(unsigned short laser, double percent, unsigned char code1, unsigned char code2)
{
    // A laser without a matching frame appends nothing; the 1 returned is the same value a failed
    // write reports.
    const std::optional<RecordBytes> record = powerFrame(laser, percent, code1, code2);
    return record ? append(*record) : 1;
}

// A one-byte power record chosen by laser 1 or 2.
int shortPowerRecord(unsigned short laser, double percent, unsigned char code1, unsigned char code2)
{
    const std::optional<unsigned char> code = laserCode(laser, code1, code2);
    if (!code) {
        return 1;
    }
    RecordBytes r;
    r.byte(*code).septets2(powerValue(percent));
    return append(r);
}

// Puts the layer between the laser's code and the power. The laser is resolved first, so a refused
// one leaves no half-built record behind.
int layerPowerRecord(int layer, int laser, double percent, unsigned char code1, unsigned char code2)
{
    const std::optional<unsigned char> code = laserCode(laser, code1, code2);
    if (!code) {
        return 1;
    }
    RecordBytes r;
    r.byte(kPowerFrame).byte(*code).byte(static_cast<unsigned>(layer)).septets2(powerValue(percent));
    return append(r);
}

// This and the next three helpers fix a code pair, laser 1's code first, and share one signature
// so that forBothLasers can take them as a callback.
int minPowerRecord(unsigned short laser, double percent) { return powerRecord(laser, percent, 0x01, 0x21); }

int maxPowerRecord(unsigned short laser, double percent) { return powerRecord(laser, percent, 0x02, 0x22); }

// The immediate and end powers use the one-byte form, without the frame byte that leads the
// minimum and maximum powers.
int imdPowerRecord(unsigned short laser, double percent) { return shortPowerRecord(laser, percent, 0xC7, 0xC0); }

int endPowerRecord(unsigned short laser, double percent) { return shortPowerRecord(laser, percent, 0xC8, 0xC1); }

std::int64_t laserTime(double time)
{
    // Compared before scaling, so a huge time never reaches the multiplication: 50000 gives
    // 30000000, 1.5 gives 1500 and -2 gives 0.
    if (time > kLaserTimeLimit) {
        return kLaserTimeCap;
    }
    return time < 0 ? 0 : truncMicro(time);
}

} // namespace

extern "C" {

int VT_wSetRefPointMode(int mode)
{
    const LinkLock lock;
    // Modes 2 and 1 have codes of their own; every other value, 0 and negatives included, falls to
    // 0x12.
    const unsigned code = mode == 2 ? 0x10 : (mode == 1 ? 0x11 : 0x12);
    return record2(0xD8, code);
}

int VT_wSetAbsProcess()
{
    const LinkLock lock;
    return record2(0xE6, 0x01);
}

int VT_wStrtProcess()
{
    const LinkLock lock;
    return record2(0xD8, 0x00);
}

int VT_wSetFeedRepeat(unsigned long count, double distance)
{
    const LinkLock lock;
    // The count travels in the place of x as a plain whole number, and only the distance is
    // scaled: 3 and 2.5 go out as 3 and 2500.
    return recordPoint(0xE7, 0x06, static_cast<std::int64_t>(count), truncMicro(distance));
}

int VT_wSetProcessTopLeft(double x, double y)
{
    const LinkLock lock;
    return recordPoint(0xE7, 0x03, truncMicro(x), truncMicro(y));
}

int VT_wSetProcessBottomRight(double x, double y)
{
    const LinkLock lock;
    return recordPoint(0xE7, 0x07, truncMicro(x), truncMicro(y));
}

int VT_wSetProcessRepeat(unsigned short columns, unsigned short rows, double dx, double dy)
{
    const LinkLock lock;
    RecordBytes r;
    // Counts take two septets each and are not scaled; the steps take five and lose what is below
    // a thousandth: 12.3456 becomes 12345.
    r.byte(0xE7).byte(0x04).septets2(columns).septets2(rows).septets5(truncMicro(dx)).septets5(truncMicro(dy));
    return append(r);
}

int VT_wArrayDir(int a, int b)
{
    const LinkLock lock;
    // The bits are inverted compared with the other flag records: a zero argument sets its bit, so
    // (0, 1) gives 1 and (0, 0) gives 3.
    return record3(0xE7, 0x05, flagBits({a == 0, b == 0}));
}

int VT_wSetDbHead()
{
    const LinkLock lock;
    // The code pair CA 01 is shared with the work mode, layer device and blower records. The third
    // byte tells them apart: 0 to 4 for work modes, 0x10 to 0x13 for device and blower, 0x14 here.
    return record3(0xCA, 0x01, 0x14);
}

int VT_wSetBlockEnd()
{
    const LinkLock lock;
    return record2(0xE7, 0x00);
}

int VT_wSetUFileID(unsigned short id)
{
    const LinkLock lock;
    RecordBytes r;
    // Two plain bytes, high one first, not septets: 0x1234 goes out as 0x12, 0x34.
    r.byte(0xCA).byte(0x30).byte(id >> 8).byte(id);
    return append(r);
}

int VT_wPListVel(int layer, double speed)
{
    const LinkLock lock;
    RecordBytes r;
    r.byte(0xC9).byte(0x04).byte(static_cast<unsigned>(layer)).septets5(truncMicro(speed));
    return append(r);
}

int VT_wPListMinP(int layer, int laser, double percent)
{
    const LinkLock lock;
    return layerPowerRecord(layer, laser, percent, 0x31, 0x41);
}

int VT_wPListMaxP(int layer, int laser, double percent)
{
    const LinkLock lock;
    return layerPowerRecord(layer, laser, percent, 0x32, 0x42);
}

int VT_wPListColor(int layer, long colour)
{
    const LinkLock lock;
    RecordBytes r;
    // The colour is written as the caller packed it, unscaled, while VT_wSetLayerColor packs its
    // value from three channels.
    r.byte(0xCA).byte(0x06).byte(static_cast<unsigned>(layer)).septets5(colour);
    return append(r);
}

int VT_wPListMaxLayer(int count)
{
    const LinkLock lock;
    return record3(0xCA, 0x22, static_cast<unsigned>(count));
}

int VT_wPListWorkMode(int layer, int mode)
{
    const LinkLock lock;
    RecordBytes r;
    r.byte(0xCA).byte(0x41).byte(layerByte(layer)).byte(static_cast<unsigned>(mode));
    return append(r);
}

int VT_wSetPListMinPoint(int layer, double x, double y)
{
    const LinkLock lock;
    RecordBytes r;
    r.byte(0xE7).byte(0x52).byte(static_cast<unsigned>(layer));
    // Bounds are rounded, not truncated, and Y takes the rotary factor as the moves do, so the box
    // matches the path. With a factor of 1.5, y = 10 is written as 15000; the factor is 1.0 while
    // the rotary axis is off.
    r.septets5(roundMicro(x)).septets5(roundMicro(y * rotaryFactor()));
    return append(r);
}

int VT_wSetPListMaxPoint(int layer, double x, double y)
{
    const LinkLock lock;
    RecordBytes r;
    r.byte(0xE7).byte(0x53).byte(static_cast<unsigned>(layer));
    // Must scale and round exactly as the minimum point does, or the two corners would no longer
    // describe the same box.
    r.septets5(roundMicro(x)).septets5(roundMicro(y * rotaryFactor()));
    return append(r);
}

int VT_wPListLaserOnOff(unsigned short layer, unsigned long on)
{
    const LinkLock lock;
    RecordBytes r;
    // Only the low seven bits of the switch value survive, so 0x81 is written as 1.
    r.byte(0xC6).byte(0x65).byte(layer).byte(static_cast<unsigned>(on & 0x7F));
    return append(r);
}

int VT_wPListFreq(unsigned short layer, unsigned short laser, double frequency)
{
    const LinkLock lock;
    // Lasers count from 1 but the byte from 0: 0 and 1 give 0, 2 gives 1, 3 gives 2, and higher
    // numbers give 3.
    const unsigned laserByte = laser == 0 ? 0u : (laser <= 3 ? laser - 1u : 3u);
    double scaled = frequency * 1000.0;
    // Written as a negated test so that NaN is caught together with zero, negatives and tiny
    // values; all become 1 before the cast to integer.
    if (!(scaled >= 1.0)) {
        scaled = 1.0;
    }
    // The cap applies after scaling, so it is reached at a frequency of 1000; 20 gives 20000.
    scaled = std::min(scaled, kFrequencyMax);
    RecordBytes r;
    r.byte(0xC6).byte(0x60).byte(laserByte).byte(std::min<unsigned>(layer, kLayerLimit));
    r.septets5(static_cast<std::int64_t>(scaled));
    return append(r);
}

int VT_wSetWorkMode(int mode)
{
    const LinkLock lock;
    // The unsigned comparison sends negative modes and those from 5 up to 0, so they cannot run
    // into the device and blower codes of the same record.
    return record3(0xCA, 0x01, static_cast<unsigned>(mode) >= kWorkModeCount ? 0u : static_cast<unsigned>(mode));
}

int VT_wSetLayerNum(int layer)
{
    const LinkLock lock;
    return record3(0xCA, 0x02, layerByte(layer));
}

int VT_wSetLayerDevice(int device)
{
    const LinkLock lock;
    return record3(0xCA, 0x01, device == 1 ? 0x11 : 0x10);
}

int VT_wSetLayerBlower(int on)
{
    const LinkLock lock;
    return record3(0xCA, 0x01, on != 0 ? 0x13 : 0x12);
}

int VT_wSetLayerColor(unsigned char red, unsigned char green, unsigned char blue)
{
    const LinkLock lock;
    // Red is the lowest byte and blue the highest: (255, 128, 0) gives 255 + 32768 = 33023.
    return recordValue(0xCA, 0x05, red + green * 256LL + blue * 65536LL);
}

int VT_wEnLaserTube(int tube1, int tube2)
{
    const LinkLock lock;
    return record3(0xCA, 0x03, flagBits({tube1, tube2}));
}

int VT_wEnExIO(int a, int b, int c, int d)
{
    const LinkLock lock;
    // The first argument is bit 0 and the last bit 3, so (0, 1, 0, 1) gives 10.
    return record3(0xCA, 0x10, flagBits({a, b, c, d}));
}

int VT_wXSignMap(int a, int b, int c)
{
    const LinkLock lock;
    return record3(0xCA, 0x04, flagBits({a, b, c}));
}

int VT_wSetEngVel(double speed)
{
    const LinkLock lock;
    return recordValue(0xC9, 0x02, truncMicro(speed));
}

int VT_wSetForceEngVel(double speed)
{
    const LinkLock lock;
    return recordValue(0xC9, 0x05, truncMicro(speed));
}

int VT_wSetAxisVel(double speed)
{
    const LinkLock lock;
    return recordValue(0xC9, 0x03, truncMicro(speed));
}

int VT_wSetAxisMoveSpeed(unsigned short axis, double speed)
{
    const LinkLock lock;
    RecordBytes r;
    r.byte(0xC9).byte(0x06).byte(axis).septets5(truncMicro(speed));
    return append(r);
}

int VT_wSetMinPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return minPowerRecord(laser, percent);
}

int VT_wSetMaxPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return maxPowerRecord(laser, percent);
}

int VT_wSetThroughPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return powerRecord(laser, percent, 0x50, 0x51);
}

int VT_wSetImdPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return imdPowerRecord(laser, percent);
}

int VT_wSetEndPower(unsigned short laser, double percent)
{
    const LinkLock lock;
    return endPowerRecord(laser, percent);
}

int VT_wLaserOn(double time)
{
    const LinkLock lock;
    return recordValue(0xC6, 0x12, laserTime(time));
}

int VT_wLaserOff(double time)
{
    const LinkLock lock;
    return recordValue(0xC6, 0x13, laserTime(time));
}

int VT_wLaserOn2(double time)
{
    const LinkLock lock;
    return recordValue(0xC6, 0x15, truncMicro(time));
}

int VT_wLaserOff2(double time)
{
    const LinkLock lock;
    return recordValue(0xC6, 0x16, truncMicro(time));
}

int VT_wSetLaserInterval(double interval)
{
    const LinkLock lock;
    // Zero, negative and NaN intervals write no record and still return 0, the success value.
    if (!(interval > 0)) {
        return 0;
    }
    // Scaled by a million, not a thousand: 0.5 gives 500000. A positive interval too small to
    // scale to 1 is raised to 1, and from 40 up the cap is used without multiplying.
    const std::int64_t value = interval < kIntervalLimit
        ? std::max<std::int64_t>(1, static_cast<std::int64_t>(interval * 1000000.0))
        : kIntervalCap;
    return recordValue(0xC6, 0x10, value);
}

int VT_wAddDelay(unsigned long delay)
{
    const LinkLock lock;
    return recordValue(0xC6, 0x11, static_cast<std::int64_t>(delay));
}

int VT_ExwSetMinPower(int both, double percent1, double percent2)
{
    const LinkLock lock;
    // Passes the inner helper, not VT_wSetMinPower, so the lock is not taken a second time inside
    // this call.
    return forBothLasers(both, percent1, percent2, minPowerRecord);
}

int VT_ExwSetMaxPower(int both, double percent1, double percent2)
{
    const LinkLock lock;
    return forBothLasers(both, percent1, percent2, maxPowerRecord);
}

int VT_ExwSetImdPower(int both, double percent1, double percent2)
{
    const LinkLock lock;
    return forBothLasers(both, percent1, percent2, imdPowerRecord);
}

int VT_ExwSetEndPower(int both, double percent1, double percent2)
{
    const LinkLock lock;
    return forBothLasers(both, percent1, percent2, endPowerRecord);
}

int VT_wAxisMove(int axis, int mode, double position, double position2)
{
    const LinkLock lock;
    // Has to come before the table lookup below, which is valid for axis 1 to 5 only.
    if (!axisMoveInRange(axis, mode)) {
        return 1;
    }
    // Indexed by axis - 1 and not in counting order: axis 4 has 0x04 and axis 5 has 0x02.
    static constexpr unsigned kAxisBits[5] = {0x00, 0x01, 0x03, 0x04, 0x02};
    // The mode is split over two bytes: 0 and 2 choose head 0x80, 0 and 1 set bit 0x08 in the
    // flags. Axis 4 with mode 1 gives 0xA0, 0x0C.
    const unsigned head = (mode == 0 || mode == 2) ? 0x80 : 0xA0;
    const unsigned flags = ((mode == 0 || mode == 1) ? 0x08 : 0x00) | kAxisBits[axis - 1];
    RecordBytes r;
    r.byte(head).byte(flags).septets5(roundMicro(position));
    // Only axis 5 carries a second position; for the other axes position2 is ignored and the
    // record is five septets shorter.
    if (axis == 5) {
        r.septets5(roundMicro(position2));
    }
    return append(r);
}

int VT_wArrayStrt(int count)
{
    const LinkLock lock;
    // Raised before the append, so the flag is set even when the record cannot be written.
    VTFile::instance().setFirstMove();
    RecordBytes r;
    r.byte(0xEA).byte(static_cast<unsigned>(count));
    return append(r);
}

int VT_wArrayRepeat(int columns, int rows, double dx, double dy)
{
    const LinkLock lock;
    // Zero counts as one here and for the rows, so the stored number of copies is never zero: 0 by
    // 3 gives 3.
    const unsigned c = static_cast<unsigned>(columns) <= 1 ? 1u : static_cast<unsigned>(columns);
    const unsigned r = static_cast<unsigned>(rows) <= 1 ? 1u : static_cast<unsigned>(rows);
    // Widened before multiplying, since 100000 by 100000 would not fit in 32 bits.
    VTFile::instance().setArrayCopies(static_cast<std::uint64_t>(c) * r);
    RecordBytes record;
    record.byte(0xE7).byte(0x08).septets2(c).septets2(r).septets5(truncMicro(dx)).septets5(truncMicro(dy));
    return append(record);
}

int VT_wArrayAdd(double x, double y)
{
    const LinkLock lock;
    return recordPoint(0xE7, 0x23, truncMicro(x), truncMicro(y));
}

int VT_wArrayMirror(int a, int b, int c, int d)
{
    const LinkLock lock;
    return record3(0xE7, 0x24, flagBits({a, b, c, d}));
}

int VT_wArrayMinPoint(double x, double y)
{
    const LinkLock lock;
    return recordPoint(0xE7, 0x13, truncMicro(x), truncMicro(y));
}

int VT_wArrayMaxPoint(double x, double y)
{
    const LinkLock lock;
    return recordPoint(0xE7, 0x17, truncMicro(x), truncMicro(y));
}

int VT_wArrayEnd()
{
    const LinkLock lock;
    // Comes before the end record, so VTFile has closed the array even when the append then
    // reports 1.
    VTFile::instance().closeArray();
    RecordBytes r;
    r.byte(0xEB);
    return append(r);
}

} // extern "C"
