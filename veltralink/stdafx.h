// Wire numbers, port functions, parameter frames and the quit flag; the library's own frame functions.
#pragma once

#include "comm.h"
#include "linklock.h"
#include "recordbytes.h"
#include "vtexport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

// Frame bytes.
constexpr unsigned char kParamFrame = 0xDA;
constexpr unsigned char kParamRead = 0x00;
constexpr unsigned char kParamWrite = 0x01;
constexpr unsigned char kParamRead2 = 0x02;
constexpr unsigned char kParamReadLong = 0x06;
constexpr unsigned char kParamReply = 0x01;
constexpr unsigned char kParamReplyLong = 0x10;
constexpr std::size_t kParamHeaderBytes = 4;
constexpr std::size_t kParamReplyBytes = 9;
constexpr std::size_t kParamReplyLongBytes = 14;
constexpr std::size_t kStringReplyBytes = 100;
constexpr std::size_t kStringTextBytes = kStringReplyBytes - kParamHeaderBytes;

// Power percentages travel as parts of this full scale (100 % is 7F 7F).
constexpr double kPowerFullScale = 16383.0;
constexpr unsigned char kPowerFrame = 0xC6;

// Acknowledgement bytes (plain) and what they mean.
constexpr unsigned char kAckByte = 0xCC;
constexpr unsigned char kResendByte = 0xCD;
constexpr int kAckDelivered = 0;
constexpr int kAckFailed = 1;
constexpr int kAckResend = 2;

// Classifies one received (scrambled) acknowledgement; received 0 means none arrived.
int classifyAck(std::size_t received, unsigned char coded);

// Quit flag: while set, job records are refused. A job that aborts itself sets it and clears it again
// at the next job start; a flag set by the caller stays until the caller clears it.
int quitFlag();
void abortJobQuit();
void clearAbortQuit();

// Five 7-bit groups of value: out[0] bits 0-6 ... out[4] bits 28-34.
VT_API void DecToHexData(long value, unsigned char* out);
// Five septets, most significant first, as a 32-bit two's-complement number.
VT_API void HexToLongData(long& value, unsigned char* in);
// Three septets, most significant first, truncated to 16 bits.
VT_API void HexToShortData(short& value, unsigned char* in);

// percent × 0.01 × the full scale, truncated toward zero; 0 for a percentage that is not a number.
std::int64_t powerValue(double percent);

// The port functions, under the link lock of the export that calls them.
int WritePort(void* data, std::size_t count);
int ReadPort(void* buffer, std::size_t count);
int InfinityWritePort(void* data, std::size_t count);
LinkTransfer writePort(void* data, std::size_t count);
LinkTransfer readPort(void* buffer, std::size_t count);

// Port helpers, inline: they stay out of the library's exports and its tests still reach them.
// Waits, busy, until the processor clock has run ticks past the call; returns the last reading. Zero or negative
// ticks return the first reading, and so does a clock the system cannot read, which would never advance.
inline std::clock_t MyDelay(long ticks)
{
    const std::clock_t start = std::clock();
    std::clock_t now = start;
    while (now != static_cast<std::clock_t>(-1) && now - start < ticks) {
        now = std::clock();
    }
    return now;
}

// Writes the text and a line feed to standard output and flushes it, so it shows before a crash or a hang.
inline void DebugMessagex(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The code of laser 1 or laser 2; nothing for any other laser.
std::optional<unsigned char> laserCode(int laser, unsigned char laser1Code, unsigned char laser2Code);

// Frames of plain bytes: a parameter request DA kind P_hi P_lo, a parameter write DA 01 P_hi P_lo V V, and
// a power setting C6 code W with the code of laser 1 or 2 (nothing for any other laser).
RecordBytes paramRequest(unsigned char kind, unsigned short parameter);
RecordBytes paramWrite(unsigned short parameter, std::int64_t value);
std::optional<RecordBytes> powerFrame(unsigned short laser, double percent, unsigned char laser1Code,
                                      unsigned char laser2Code);

// Every short frame of the library leaves here: a scrambled copy of the plain bytes, written once.
int sendFrame(const RecordBytes& plain);
// Parameter read DA 00 and its 9-byte reply: the five value septets, most significant first.
int readParamSeptets(unsigned short parameter, unsigned char* septets);
// The same, the value read as a 32-bit signed number.
int readParamNumber(unsigned short parameter, long& value);
// Reads and drops datagrams until none comes, on a network link only.
void drainNetworkInput();

// Axes 1 to 5 (5 is X and Y together) and modes 0 to 3 of an axis move, manual or in a job.
inline bool axisMoveInRange(int axis, int mode)
{
    return static_cast<unsigned>(axis - 1) <= 4 && static_cast<unsigned>(mode) <= 3;
}

// Laser 1 with percent1, then laser 2 with percent2 when both is set; stops at the first failure.
template <typename Single> int forBothLasers(int both, double percent1, double percent2, Single single)
{
    if (single(1, percent1) != 0) {
        return 1;
    }
    return both ? single(2, percent2) : 0;
}

VT_API int ReadParam(unsigned short parameter, long& value);
VT_API int ReadParam(unsigned short parameter, unsigned char* value);
VT_API int ReadParam_New(unsigned short parameter, unsigned char* value);
VT_API int WriteParam(unsigned short parameter, long value);
VT_API int WriteParam(unsigned short parameter, unsigned char* value);
// Reads a text parameter into out (size bytes) with its terminating zero; a text that does not fit fails.
VT_API int ReadString(unsigned short parameter, char* out, std::size_t size);
// Reads one reply of up to min(100, size) bytes, unscrambled, into buffer; count receives its length.
VT_API int ReadString(unsigned char* buffer, std::size_t size, unsigned long& count);
