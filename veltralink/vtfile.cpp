// The job-record writer: buffered scrambled records into a job file or the link, moves, totals and the job end.
#include "vtfile.h"

#include "comport.h"
#include "stdafx.h"
#include "veltralink.h"
#include "wirecodec.h"

#include <cmath>
#include <cstdlib>

#include <sys/stat.h>

namespace {

constexpr unsigned char kMoveAbs = 0x88;
constexpr unsigned char kMoveRelXY = 0x89;
constexpr unsigned char kMoveRelX = 0x8A;
constexpr unsigned char kMoveRelY = 0x8B;
constexpr unsigned char kLineAbs = 0xA8;
constexpr unsigned char kLineRelXY = 0xA9;
constexpr unsigned char kLineRelX = 0xAA;
constexpr unsigned char kLineRelY = 0xAB;
constexpr unsigned char kEndByte = 0xD7;
constexpr unsigned char kSumRecord = 0xE5;
constexpr unsigned char kSumKind = 0x05;
constexpr unsigned short kLengthParameter = 800; // cut length in millimetres

} // namespace

std::int64_t truncMicro(double v)
{
    // Converting NaN or infinity to an integer is undefined in C++, so both become 0.
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<std::int64_t>(v * 1000.0);
}

std::int64_t roundMicro(double v)
{
    if (!std::isfinite(v)) {
        return 0;
    }
    // Adds half a unit away from zero, then the cast cuts: 1.2346 gives 1235 and -1.2346 gives
    // -1235. fma rounds once, so the product is not rounded before the half is added.
    return static_cast<std::int64_t>(std::fma(v, 1000.0, v < 0 ? -0.5 : 0.5));
}

double rotaryFactor() { return VTFile::instance().rotaryFactor(); }

// The one job shared by all VT_ calls. It takes no lock here; the exported functions below hold
// LinkLock around each use.
VTFile& VTFile::instance()
{
    static VTFile job;
    return job;
}

int VTFile::start(const char* path)
{
    m_bFirstMove = 1;
    m_nWCommand = 0;
    m_gl_dwUFileSum = 0;
    clearAbortQuit();
    // A file the previous job left open is closed here, for a file job and a streamed one alike.
    m_pSaveFile.reset();
    m_savePath.clear();
    int result = 0;
    if (path) {
        // Set even if the file cannot be opened: append then sees a file job without a file and
        // refuses records, instead of sending them to the link.
        m_bStrtSaveFile = 1;
        m_pSaveFile.reset(std::fopen(path, "wb"));
        if (m_pSaveFile) {
            m_savePath = path;
        } else {
            result = 1;
        }
    } else {
        m_bStrtSaveFile = 0;
    }
    m_FinalTotalXYLength = 0.0;
    m_SegTotalXYLength = 0.0;
    m_SegTotalNum = 1.0;
    m_HoldCurX = 0;
    m_HoldCurY = 0;
    return result;
}

// Writes out the buffered bytes and empties the buffer only on success. An empty buffer counts as
// written for a file job; a short fwrite counts as failure.
bool VTFile::flushBuffer()
{
    const auto count = static_cast<std::size_t>(m_nWCommand);
    bool written = false;
    if (m_bStrtSaveFile) {
        written = count == 0 || std::fwrite(m_ByteCommand.data(), 1, count, m_pSaveFile.get()) == count;
    } else {
        written = (m_ComMgr.infinityWrite() ? InfinityWritePort(m_ByteCommand.data(), count)
                                            : WritePort(m_ByteCommand.data(), count))
            == 0;
    }
    if (written) {
        m_nWCommand = 0;
    }
    return written;
}

void VTFile::dropFile()
{
    if (m_pSaveFile) {
        // The file is closed before it is examined and removed.
        m_pSaveFile.reset();
        // Only a regular file is ours to remove; a device or pipe named by the caller stays.
        struct stat info {};
        if (!m_savePath.empty() && ::stat(m_savePath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            std::remove(m_savePath.c_str());
        }
    }
    m_savePath.clear();
}

// Returns 1 so that a failing caller can pass it on directly as its own result.
int VTFile::abortJob()
{
    abortJobQuit();
    dropFile();
    return 1;
}

int VTFile::append(const RecordBytes& record, bool flush)
{
    if (quitFlag() || (m_bStrtSaveFile && !m_pSaveFile)) {
        return 1;
    }
    const std::size_t limit = m_bStrtSaveFile ? kFileBufferBytes : kStreamWriteBytes;
    // Flushing before the record is added keeps each record whole within one write and keeps the
    // buffer index within the limit.
    if (static_cast<std::size_t>(m_nWCommand) + record.size() > limit && !flushBuffer()) {
        return abortJob();
    }
    // The sum is taken over the plain bytes, while the buffer receives them after CodeByte;
    // swapping the two would change the sum.
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (m_bStrtSaveFile) {
            m_gl_dwUFileSum += record.data()[i]; // a streamed job carries no sum
        }
        m_ByteCommand[static_cast<std::size_t>(m_nWCommand++)] = CodeByte(record.data()[i]);
    }
    if (flush && !flushBuffer()) {
        return abortJob();
    }
    return 0;
}

int VTFile::totalXYLength()
{
    // Moves the open segment into the total and clears it, so a second call does not count the
    // same cuts twice.
    m_FinalTotalXYLength += m_SegTotalXYLength;
    m_SegTotalXYLength = 0.0;
    // Lengths are kept in micrometres and cut to whole millimetres for the record: 12345 becomes
    // 12.
    const auto millimetres = static_cast<std::int64_t>(m_FinalTotalXYLength * 0.001);
    return append(paramWrite(kLengthParameter, millimetres));
}

int VTFile::setFileSum(std::uint64_t sum)
{
    if (!m_bStrtSaveFile || !m_pSaveFile || quitFlag()) {
        return 1;
    }
    RecordBytes record;
    record.byte(kSumRecord).byte(kSumKind).septets5(static_cast<std::int64_t>(sum));
    // append adds this record's own bytes to the running sum, but the value written was passed by
    // copy and is already fixed.
    return append(record);
}

int VTFile::end()
{
    // Has to precede the sum, because in a file job the length record is counted in it. Its result
    // is not tested here; the checks below stop a job that has lost its file or been told to quit.
    totalXYLength();
    if (!m_bStrtSaveFile) {
        RecordBytes endRecord;
        endRecord.byte(kEndByte);
        return append(endRecord, true);
    }
    if (!m_pSaveFile) {
        return 1;
    }
    // If the records so far add up to 1000, the end byte 0xD7 (215) makes the stored sum 1215.
    m_gl_dwUFileSum += kEndByte; // the end byte still to come counts, the sum record does not
    setFileSum(m_gl_dwUFileSum);
    m_gl_dwUFileSum = 0;
    if (quitFlag()) {
        dropFile(); // an aborted job leaves no partial file behind
        return 1;
    }
    RecordBytes endRecord;
    endRecord.byte(kEndByte);
    if (append(endRecord, true) != 0) {
        return 1;
    }
    // Ownership is released first so the file is not closed twice. fclose is checked because
    // buffered data may fail to reach the disk only at this point.
    std::FILE* file = m_pSaveFile.release();
    if (std::fclose(file) != 0) {
        m_pSaveFile.reset();
        return abortJob();
    }
    // Forgets the path, so a later dropFile cannot remove the finished file.
    m_savePath.clear();
    return 0;
}

int VTFile::setRotateRatio(int enable, double ratio)
{
    // A negative ratio is refused and the earlier rotary settings stay in force.
    if (ratio < 0) {
        return 1;
    }
    m_bEnRotate = enable;
    m_RotateRatio = ratio;
    return 0;
}

void VTFile::closeArray()
{
    // Counts the segment once per copy: 2000 micrometres repeated 3 times add 6000. The next move
    // is then written as an absolute one.
    m_FinalTotalXYLength += m_SegTotalXYLength * m_SegTotalNum;
    m_SegTotalNum = 1.0;
    m_SegTotalXYLength = 0.0;
    m_bFirstMove = 1;
}

int VTFile::writeAbsolute(unsigned char code, std::int64_t x, std::int64_t y)
{
    RecordBytes record;
    record.byte(code).septets5(x).septets5(y);
    return append(record);
}

int VTFile::writeRelative(unsigned char both, unsigned char onlyX, unsigned char onlyY, std::int64_t dx,
                          std::int64_t dy)
{
    RecordBytes record;
    // Uses the shortest form: with dy = 0 only dx is written, under its own code. A move of zero
    // in both directions is still written, as the two-axis form with two zeros.
    if (dx != 0 && dy != 0) {
        record.byte(both).septets2(dx).septets2(dy);
    } else if (dx != 0) {
        record.byte(onlyX).septets2(dx);
    } else if (dy != 0) {
        record.byte(onlyY).septets2(dy);
    } else {
        record.byte(both).septets2(0).septets2(0);
    }
    return append(record);
}

VTFile::Step VTFile::stepTo(double x, double y)
{
    const std::int64_t nx = roundMicro(x);
    const std::int64_t ny = roundMicro(y * rotaryFactor());
    // Steps are differences of rounded positions, so rounding errors do not add up. Moving x to
    // 0.0004, 0.0008 and 0.0012 gives steps 0, 1 and 0, in total 1; rounding each 0.0004 step by
    // itself would give 0.
    const Step step{nx, ny, nx - m_HoldCurX, ny - m_HoldCurY};
    m_HoldCurX = nx;
    m_HoldCurY = ny;
    return step;
}

int VTFile::moveTo(double x, double y)
{
    const Step s = stepTo(x, y);
    // The first move is absolute whatever its size, giving the relative records after it a known
    // starting point.
    if (m_bFirstMove) {
        m_bFirstMove = 0;
        return writeAbsolute(kMoveAbs, s.x, s.y);
    }
    // Both steps must be below the limit; one that reaches it makes the whole record absolute.
    if (std::llabs(s.dx) < kRelativeLimit && std::llabs(s.dy) < kRelativeLimit) {
        return writeRelative(kMoveRelXY, kMoveRelX, kMoveRelY, s.dx, s.dy);
    }
    return writeAbsolute(kMoveAbs, s.x, s.y);
}

int VTFile::lineTo(double x, double y)
{
    // A line of 3000 by 4000 micrometres adds 7000 to the segment, not the direct distance of
    // 5000. m_bFirstMove is not consulted here, so a moveTo should come first.
    const Step s = stepTo(x, y);
    // Cut length is measured along the axes.
    m_SegTotalXYLength += static_cast<double>(std::llabs(s.dx) + std::llabs(s.dy));
    if (std::llabs(s.dx) >= kRelativeLimit || std::llabs(s.dy) >= kRelativeLimit) {
        return writeAbsolute(kLineAbs, s.x, s.y);
    }
    // A line of no length is skipped and reported as success, whereas moveTo writes such a step.
    if (s.dx == 0 && s.dy == 0) {
        return 0;
    }
    return writeRelative(kLineRelXY, kLineRelX, kLineRelY, s.dx, s.dy);
}

extern "C" {

int VT_StrtWFile(const char* path)
{
    const LinkLock lock;
    // A null path starts a job that is streamed to the link instead of saved.
    return VTFile::instance().start(path);
}

int VT_wSetFileEnd()
{
    const LinkLock lock;
    return VTFile::instance().end();
}

int VT_wTotalXYLength()
{
    const LinkLock lock;
    return VTFile::instance().totalXYLength();
}

int VT_wSetFileSum(unsigned long sum)
{
    const LinkLock lock;
    return VTFile::instance().setFileSum(sum);
}

int VT_GetTotalXYLength(double& length)
{
    const LinkLock lock;
    length = VTFile::instance().totalLength();
    return 0;
}

int VT_SetRotateRatio(int enable, double ratio)
{
    const LinkLock lock;
    return VTFile::instance().setRotateRatio(enable, ratio);
}

int VT_SetFirstMove()
{
    const LinkLock lock;
    VTFile::instance().setFirstMove();
    return 0;
}

int VT_wMoveTo(double x, double y)
{
    // The lock covers this one record; a thread that needs its whole job uninterrupted must keep
    // the link with VT_HoldLink.
    const LinkLock lock;
    return VTFile::instance().moveTo(x, y);
}

int VT_wLineTo(double x, double y)
{
    const LinkLock lock;
    return VTFile::instance().lineTo(x, y);
}

} // extern "C"
