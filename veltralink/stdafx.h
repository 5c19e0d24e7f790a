// Wire numbers, port functions, parameter frames and the library-wide lock and quit flag.
#pragma once

#include "vtexport.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

// One lock serialises every exported call: the GUI, the status poll and a job thread share one link.
std::recursive_mutex& linkMutex();
using LinkLock = std::lock_guard<std::recursive_mutex>;

// Frame bytes.
constexpr unsigned char kParamFrame = 0xDA;
constexpr unsigned char kParamRead = 0x00;
constexpr unsigned char kParamWrite = 0x01;
constexpr unsigned char kParamRead2 = 0x02;
constexpr unsigned char kParamReadLong = 0x06;
constexpr unsigned char kParamReply = 0x01;
constexpr unsigned char kParamReplyLong = 0x10;
constexpr std::size_t kParamReplyBytes = 9;
constexpr std::size_t kParamReplyLongBytes = 14;
constexpr std::size_t kStringReplyBytes = 100;
constexpr std::size_t kStringTextBytes = kStringReplyBytes - 4;

// Power percentages travel as parts of this full scale (100 % is 7F 7F).
constexpr double kPowerFullScale = 16383.0;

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

int WritePort(void* data, std::size_t count);
int ReadPort(void* buffer, std::size_t count);
int InfinityWritePort(void* data, std::size_t count);
std::size_t writePort(void* data, std::size_t count);
std::size_t readPort(void* buffer, std::size_t count);

// Scrambles the plain bytes into a copy and writes them once.
int writeFrame(const unsigned char* plain, std::size_t count);

VT_API int ReadParam(unsigned short parameter, long& value);
VT_API int ReadParam(unsigned short parameter, unsigned char* value);
VT_API int ReadParam_New(unsigned short parameter, unsigned char* value);
VT_API int WriteParam(unsigned short parameter, long value);
VT_API int WriteParam(unsigned short parameter, unsigned char* value);
// Reads a text parameter into out (size bytes) with its terminating zero; a text that does not fit fails.
VT_API int ReadString(unsigned short parameter, char* out, std::size_t size);
// Reads one reply of up to min(100, size) bytes, unscrambled, into buffer; count receives its length.
VT_API int ReadString(unsigned char* buffer, std::size_t size, unsigned long& count);

std::clock_t MyDelay(long ticks);
void DebugMessagex(const std::string& text);
