// Wire numbers, port functions and parameter frames; every exported call takes the library lock.
#include "stdafx.h"

#include "comport.h"
#include "recordbytes.h"
#include "veltralink.h"
#include "wirecodec.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

int m_bQutiProcess = 0;
bool quitFromAbort = false;
// A reply read gave up: whatever arrives later belongs to it and must not answer the next request.
bool replyAbandoned = false;

constexpr std::size_t kDiscardBytes = 100;

RecordBytes paramRequest(unsigned char kind, unsigned short parameter)
{
    RecordBytes frame;
    frame.byte(kParamFrame).byte(kind).septets2(parameter);
    return frame;
}

bool headerMatches(const unsigned char* reply, unsigned char kind, unsigned short parameter)
{
    const unsigned replied = (static_cast<unsigned>(reply[2]) << 7) | reply[3];
    return reply[0] == kParamFrame && reply[1] == kind && (reply[2] & 0x80) == 0 && (reply[3] & 0x80) == 0
        && replied == (parameter & 0x3FFFu);
}

// A reply of exactly its length, unscrambled; short replies fail. A USB or serial line may hand a reply
// over in pieces (a 9-byte reply takes 10 ms at 9600 baud), so reading goes on while pieces come; a
// datagram is whole or wrong.
bool readReply(unsigned char* reply, std::size_t length)
{
    std::fill(reply, reply + length, 0);
    std::size_t received = readPort(reply, length);
    if (m_ComMgr.linkMode() != CComPort::kModeNetwork) {
        while (received > 0 && received < length) {
            const std::size_t more = readPort(reply + received, length - received);
            if (more == 0) {
                break;
            }
            received += more;
        }
    }
    if (received != length) {
        replyAbandoned = true;
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        reply[i] = UncodeByte(reply[i]);
    }
    return true;
}

int readParamReply(unsigned short parameter, unsigned char* value)
{
    if (!value) {
        return 1;
    }
    unsigned char reply[kParamReplyBytes];
    if (!readReply(reply, sizeof reply) || !headerMatches(reply, kParamReply, parameter)) {
        return 1;
    }
    std::copy(reply + 4, reply + kParamReplyBytes, value);
    return 0;
}

int readParamReplyLong(unsigned short parameter, unsigned char* value)
{
    if (!value) {
        return 1;
    }
    unsigned char reply[kParamReplyLongBytes];
    if (!readReply(reply, sizeof reply) || !headerMatches(reply, kParamReplyLong, parameter)) {
        return 1;
    }
    std::copy(reply + 4, reply + kParamReplyLongBytes, value);
    return 0;
}

} // namespace

std::recursive_mutex& linkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

int classifyAck(std::size_t received, unsigned char coded)
{
    if (received == 0) {
        return kAckFailed;
    }
    const unsigned char plain = UncodeByte(coded);
    if (plain == kAckByte) {
        return kAckDelivered;
    }
    return plain == kResendByte ? kAckResend : kAckFailed;
}

int quitFlag() { return m_bQutiProcess; }

void abortJobQuit()
{
    if (!m_bQutiProcess) {
        m_bQutiProcess = 1;
        quitFromAbort = true;
    }
}

void clearAbortQuit()
{
    if (quitFromAbort) {
        m_bQutiProcess = 0;
        quitFromAbort = false;
    }
}

void DecToHexData(long value, unsigned char* out)
{
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    for (int group = 0; group < 5; ++group) {
        out[group] = static_cast<unsigned char>((bits >> (7 * group)) & 0x7F);
    }
}

void HexToLongData(long& value, unsigned char* in)
{
    const std::uint32_t bits = (static_cast<std::uint32_t>(in[0] & 0x0F) << 28)
        | (static_cast<std::uint32_t>(in[1] & 0x7F) << 21) | (static_cast<std::uint32_t>(in[2] & 0x7F) << 14)
        | (static_cast<std::uint32_t>(in[3] & 0x7F) << 7) | (in[4] & 0x7F);
    value = static_cast<std::int32_t>(bits);
}

void HexToShortData(short& value, unsigned char* in)
{
    const long sum = static_cast<long>(in[0]) * 16384 + static_cast<long>(in[1]) * 128 + in[2];
    value = static_cast<short>(static_cast<std::uint16_t>(sum & 0xFFFF));
}

// Before the next frame leaves, drop what came after a reply read gave up.
static void dropLateInput()
{
    if (replyAbandoned) {
        m_ComMgr.discardPending();
        replyAbandoned = false;
    }
}

std::size_t writePort(void* data, std::size_t count) { return m_ComMgr.write(data, count); }

std::size_t readPort(void* buffer, std::size_t count) { return m_ComMgr.read(buffer, count); }

int WritePort(void* data, std::size_t count)
{
    if (count == 0) {
        return 0;
    }
    dropLateInput();
    return writePort(data, count) == count ? 0 : 1;
}

int ReadPort(void* buffer, std::size_t count) { return readPort(buffer, count) > 0 ? 0 : 1; }

int InfinityWritePort(void* data, std::size_t count)
{
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    if (count > 0) {
        dropLateInput();
    }
    while (done < count) {
        const std::size_t written = writePort(bytes + done, count - done);
        if (written == 0) {
            return 1;
        }
        done += written;
    }
    return 0;
}

int writeFrame(const unsigned char* plain, std::size_t count)
{
    std::vector<unsigned char> coded(plain, plain + count);
    for (auto& b : coded) {
        b = CodeByte(b);
    }
    return WritePort(coded.data(), coded.size());
}

int ReadParam(unsigned short parameter, long& value)
{
    const LinkLock lock(linkMutex());
    const RecordBytes request = paramRequest(kParamRead, parameter);
    if (writeFrame(request.data(), request.size()) != 0) {
        return 1;
    }
    unsigned char septets[5];
    if (readParamReply(parameter, septets) != 0) {
        return 1;
    }
    HexToLongData(value, septets);
    return 0;
}

int ReadParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    if (!value) {
        return 1;
    }
    const RecordBytes request = paramRequest(kParamRead, parameter);
    if (writeFrame(request.data(), request.size()) != 0) {
        return 1;
    }
    return readParamReply(parameter, value);
}

int ReadParam_New(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    if (!value) {
        return 1;
    }
    const RecordBytes request = paramRequest(kParamReadLong, parameter);
    if (writeFrame(request.data(), request.size()) != 0) {
        return 1;
    }
    return readParamReplyLong(parameter, value);
}

int WriteParam(unsigned short parameter, long value)
{
    const LinkLock lock(linkMutex());
    RecordBytes frame = paramRequest(kParamWrite, parameter);
    frame.septets5(value).septets5(value);
    return writeFrame(frame.data(), frame.size());
}

int WriteParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    if (!value) {
        return 1;
    }
    RecordBytes frame = paramRequest(kParamWrite, parameter);
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < 5; ++i) {
            frame.byte(value[i]);
        }
    }
    return writeFrame(frame.data(), frame.size());
}

int ReadString(unsigned short parameter, char* out, std::size_t size)
{
    const LinkLock lock(linkMutex());
    if (!out || size == 0) {
        return 1;
    }
    const RecordBytes request = paramRequest(kParamRead, parameter);
    if (writeFrame(request.data(), request.size()) != 0) {
        return 1;
    }
    unsigned char reply[kStringReplyBytes] = {};
    const std::size_t received = readPort(reply, sizeof reply);
    if (received < 4) {
        replyAbandoned = true;
        return 1;
    }
    for (std::size_t i = 0; i < received; ++i) {
        reply[i] = UncodeByte(reply[i]);
    }
    if (!headerMatches(reply, kParamReply, parameter)) {
        return 1;
    }
    // The text ends at its first zero byte; it fits only with room for its terminating zero.
    const char* text = reinterpret_cast<const char*>(reply + 4);
    const std::size_t length = strnlen(text, std::min(received - 4, kStringTextBytes));
    if (length + 1 > size) {
        return 1;
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
    return 0;
}

int ReadString(unsigned char* buffer, std::size_t size, unsigned long& count)
{
    const LinkLock lock(linkMutex());
    if (!buffer || size == 0) {
        return 1;
    }
    const std::size_t room = std::min(kStringReplyBytes, size);
    std::fill(buffer, buffer + room, 0);
    const std::size_t received = readPort(buffer, room);
    count = static_cast<unsigned long>(received);
    if (received == 0) {
        return 1;
    }
    for (std::size_t i = 0; i < received; ++i) {
        buffer[i] = UncodeByte(buffer[i]);
    }
    return 0;
}

std::clock_t MyDelay(long ticks)
{
    const std::clock_t start = std::clock();
    std::clock_t now = start;
    while (now - start < ticks) {
        now = std::clock();
    }
    return now;
}

void DebugMessagex(const std::string& text) { std::cout << text << '\n' << std::flush; }

extern "C" {

int VT_WritePort(unsigned char* data, unsigned long count)
{
    const LinkLock lock(linkMutex());
    if (count == 0) {
        return 0;
    }
    if (!data) {
        return 1;
    }
    return m_ComMgr.infinityWrite() ? InfinityWritePort(data, count) : WritePort(data, count);
}

int VT_ReadPort(void* buffer, unsigned long count)
{
    const LinkLock lock(linkMutex());
    if (!buffer || count == 0) {
        return 1;
    }
    return ReadPort(buffer, count);
}

int VT_EmptyUDPBuf()
{
    const LinkLock lock(linkMutex());
    if (m_ComMgr.linkMode() != CComPort::kModeNetwork) {
        return 0;
    }
    unsigned char discard[kDiscardBytes];
    while (readPort(discard, sizeof discard) > 0) {}
    return 0;
}

int VT_SetQuitProcess(int quit)
{
    const LinkLock lock(linkMutex());
    m_bQutiProcess = quit;
    quitFromAbort = false;
    return 0;
}

int VT_GetQuitProcess(int& quit)
{
    const LinkLock lock(linkMutex());
    quit = m_bQutiProcess;
    return 0;
}

int VT_SetInfinity(int on)
{
    const LinkLock lock(linkMutex());
    m_ComMgr.setInfinityWrite(on);
    return 0;
}

int VT_SendCommand(unsigned char* frame, long length)
{
    const LinkLock lock(linkMutex());
    if (length < 0 || (!frame && length > 0)) {
        return 1;
    }
    for (long i = 0; i < length; ++i) {
        frame[i] = CodeByte(frame[i]);
    }
    return WritePort(frame, static_cast<std::size_t>(length));
}

int VT_ReadCommand(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    return readParamReply(parameter, value);
}

int VT_ReadCommand_New(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    return readParamReplyLong(parameter, value);
}

int VT_Check()
{
    const LinkLock lock(linkMutex());
    unsigned char reply = 0;
    const std::size_t received = readPort(&reply, 1);
    return classifyAck(received, reply);
}

int VT_ReadParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    const RecordBytes request = paramRequest(kParamRead, parameter);
    writeFrame(request.data(), request.size()); // only the reply tells
    return readParamReply(parameter, value);
}

int VT_ReadParam2(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock(linkMutex());
    const RecordBytes request = paramRequest(kParamRead2, parameter);
    writeFrame(request.data(), request.size());
    return readParamReply(parameter, value);
}

int VT_WriteParam(unsigned short parameter, unsigned char* value) { return WriteParam(parameter, value); }

int VT_CheckUSBNums(unsigned short* count)
{
    const LinkLock lock(linkMutex());
    if (!count) {
        return 1;
    }
    return m_ComMgr.GetUSBDeviceNum(*count);
}

int VT_GetUSBSerialNumber(int index, char* out, int size)
{
    const LinkLock lock(linkMutex());
    if (!out || size <= 0) {
        return 1;
    }
    return m_ComMgr.GetUSBSerialNumber(static_cast<unsigned short>(index), out, static_cast<std::size_t>(size));
}

} // extern "C"
