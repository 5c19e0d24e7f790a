// The job-record writer: the one job of the process, its buffer, file or stream, position and totals.
#pragma once

#include "recordbytes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class VTFile {
public:
    static constexpr std::size_t kFileBufferBytes = 10000;
    static constexpr std::size_t kStreamWriteBytes = 999; // the controller's receive limit per write
    static constexpr std::int64_t kRelativeLimit = 8192;  // micrometres a relative move can carry

    // The one job of the process.
    static VTFile& instance();

    // Starts a job into the file at path, or streamed to the link when path is null; 1 when the file
    // cannot be created.
    int start(const char* path);
    // Appends one record of plain bytes; flush writes the buffer out afterwards.
    int append(const RecordBytes& record, bool flush = false);
    int end();
    int totalXYLength();
    int setFileSum(std::uint64_t sum);
    int moveTo(double x, double y);
    int lineTo(double x, double y);

    void setFirstMove() { m_bFirstMove = 1; }
    void setArrayCopies(std::uint64_t copies) { m_SegTotalNum = static_cast<double>(copies); }
    void closeArray();
    double totalLength() const { return m_FinalTotalXYLength; }
    int setRotateRatio(int enable, double ratio);
    // The factor on Y (and on axis 2 moves) while the rotary axis is enabled.
    double rotaryFactor() const { return m_bEnRotate ? m_RotateRatio : 1.0; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    VTFile() = default;
    // Writes the buffer to the job file or the link and empties it; false when that failed.
    bool flushBuffer();
    // The first write failure ends the job: quit flag, partial file removed; the records' 1 reports it.
    int abortJob();
    void dropFile();
    int writeAbsolute(unsigned char code, std::int64_t x, std::int64_t y);
    int writeRelative(unsigned char both, unsigned char onlyX, unsigned char onlyY, std::int64_t dx, std::int64_t dy);
    // The new held position in controller units and the step to it from the old one.
    struct Step {
        std::int64_t x;
        std::int64_t y;
        std::int64_t dx;
        std::int64_t dy;
    };
    // Holds (x, y), Y through the rotary factor, and answers the step taken.
    Step stepTo(double x, double y);

    std::array<unsigned char, kFileBufferBytes> m_ByteCommand{};
    std::int64_t m_nWCommand = 0;
    int m_bStrtSaveFile = 0;
    std::unique_ptr<std::FILE, FileCloser> m_pSaveFile;
    std::string m_savePath;
    std::uint64_t m_gl_dwUFileSum = 0;
    int m_bFirstMove = 1;
    std::int64_t m_HoldCurX = 0;
    std::int64_t m_HoldCurY = 0;
    double m_SegTotalXYLength = 0.0;
    double m_SegTotalNum = 1.0;
    double m_FinalTotalXYLength = 0.0;
    int m_bEnRotate = 0;
    double m_RotateRatio = 1.0;
};

// Record argument encodings.
std::int64_t truncMicro(double v); // v × 1000 truncated toward zero
std::int64_t roundMicro(double v); // v × 1000 rounded half away from zero in one fused step
double rotaryFactor();
