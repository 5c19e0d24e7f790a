// Wire numbers, port functions and parameter frames; every exported call takes the link lock once.
#include "stdafx.h"

#include "comport.h"
#include "veltralink.h"
#include "wirecodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int m_bQutiProcess = 0;
bool quitFromAbort = false;
// A reply read gave up: whatever arrives later belongs to it and must not answer the next request.
bool replyAbandoned = false;

constexpr std::size_t kDiscardBytes = 100;

// Rebuilds the parameter number from its two septets: 02 23 gives (2 << 7) | 23h = 123h. Bytes
// with the top bit set are no septets and fail, and the parameter is masked because the request
// carried only its 14 low bits.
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
    std::size_t received = readPort(reply, length).bytes;
    if (m_ComMgr.linkMode() != CComPort::kModeNetwork) {
        // A first read that brings nothing skips the loop, so a silent line costs one read, not
        // two. With 4 of 9 bytes in, the next read asks for the other 5 at reply + 4; an empty
        // read ends the wait.
        while (received > 0 && received < length) {
            const std::size_t more = readPort(reply + received, length - received).bytes;
            if (more == 0) {
                break;
            }
            received += more;
        }
    }
    if (received != length) {
        // Set for a partial reply as well as for none, since the missing bytes may still arrive;
        // the next WritePort or InfinityWritePort with bytes to send discards them first.
        replyAbandoned = true;
        return false;
    }
    uncodeBytes(reply, length);
    return true;
}

// The reply of kind and length to a request for parameter; the bytes after its header into value.
int readParamReply(unsigned char kind, std::size_t length, unsigned short parameter, unsigned char* value)
{
    if (!value) {
        return 1;
    }
    unsigned char reply[std::max(kParamReplyBytes, kParamReplyLongBytes)];
    if (!readReply(reply, length) || !headerMatches(reply, kind, parameter)) {
        return 1;
    }
    // A 9-byte reply yields 5 value bytes and a 14-byte one yields 10, so value needs that much
    // room. A failed read leaves it untouched, because length and header are checked first.
    std::copy(reply + kParamHeaderBytes, reply + length, value);
    return 0;
}

int readShortReply(unsigned short parameter, unsigned char* value)
{
    return readParamReply(kParamReply, kParamReplyBytes, parameter, value);
}

int readLongReply(unsigned short parameter, unsigned char* value)
{
    return readParamReply(kParamReplyLong, kParamReplyLongBytes, parameter, value);
}

// Before the next frame leaves, drop what came after a reply read gave up.
void dropLateInput()
{
    if (replyAbandoned) {
        m_ComMgr.discardPending();
        replyAbandoned = false;
    }
}

int writeParamSeptets(unsigned short parameter, const unsigned char* value)
{
    if (!value) {
        return 1;
    }
    RecordBytes frame = paramRequest(kParamWrite, parameter);
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < 5; ++i) {
            frame.byte(value[i]);
        }
    }
    return sendFrame(frame);
}

// Requests the parameter with the kind of request; the result is the reply's, the request's own is not looked at.
int requestAndReadShortReply(unsigned char kind, unsigned short parameter, unsigned char* value)
{
    sendFrame(paramRequest(kind, parameter));
    return readShortReply(parameter, value);
}

} // namespace

int classifyAck(std::size_t received, unsigned char coded)
{
    // Tested before decoding: with nothing received, coded is only the caller's initial byte, and
    // decoding it would classify something the controller did not send.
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
    // Claims the flag only while it is clear. If the caller has already set it, quitFromAbort
    // stays false and clearAbortQuit leaves the caller's quit in force.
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

// The least significant group comes first, the reverse of the order HexToLongData reads: 300
// becomes 2C 02 00 00 00. Widening to 64 bits extends the sign, so -1 fills all five groups with
// 7F.
void DecToHexData(long value, unsigned char* out)
{
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    for (int group = 0; group < 5; ++group) {
        out[group] = static_cast<unsigned char>((bits >> (7 * group)) & 0x7F);
    }
}

// Only four bits of in[0] are used, since 4 + 4 × 7 makes the 32 bits of the result. 00 00 00 02
// 2C gives 300, and 0F 7F 7F 7F 7F gives -1.
void HexToLongData(long& value, unsigned char* in)
{
    const std::uint32_t bits = (static_cast<std::uint32_t>(in[0] & 0x0F) << 28)
        | (static_cast<std::uint32_t>(in[1] & 0x7F) << 21) | (static_cast<std::uint32_t>(in[2] & 0x7F) << 14)
        | (static_cast<std::uint32_t>(in[3] & 0x7F) << 7) | (in[4] & 0x7F);
    value = static_cast<std::int32_t>(bits);
}

// The weights are 128 × 128, 128 and 1, and the inputs are not masked to seven bits. 03 7F 7F sums
// to 65535, which becomes -1 as a signed 16-bit number.
void HexToShortData(short& value, unsigned char* in)
{
    const long sum = static_cast<long>(in[0]) * 16384 + static_cast<long>(in[1]) * 128 + in[2];
    value = static_cast<short>(static_cast<std::uint16_t>(sum & 0xFFFF));
}

// 50 percent scales to 8191.5 and is cut to 8191, which travels as 3F 7F. The range test is a
// negated less-than so that NaN, for which less-than is false, also takes the return of 0.
std::int64_t powerValue(double percent)
{
    const double scaled = percent * 0.01 * kPowerFullScale;
    // Beyond the 14 bits that travel, any value is as good as another; outside int64 the cast is undefined.
    if (!(std::fabs(scaled) < 9.0e18)) {
        return 0;
    }
    return static_cast<std::int64_t>(scaled);
}

LinkTransfer writePort(void* data, std::size_t count) { return m_ComMgr.write(data, count); }

LinkTransfer readPort(void* buffer, std::size_t count) { return m_ComMgr.read(buffer, count); }

int WritePort(void* data, std::size_t count)
{
    if (count == 0) {
        return 0;
    }
    dropLateInput();
    const LinkTransfer sent = writePort(data, count);
    return !sent.error && sent.bytes == count ? 0 : 1;
}

int ReadPort(void* buffer, std::size_t count) { return readPort(buffer, count).bytes > 0 ? 0 : 1; }

// Sends the rest after a short write, where WritePort reports failure. An error or a write of zero
// bytes ends the loop, so a link that accepts nothing cannot keep it running.
int InfinityWritePort(void* data, std::size_t count)
{
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    if (count > 0) {
        dropLateInput();
    }
    while (done < count) {
        const LinkTransfer sent = writePort(bytes + done, count - done);
        if (sent.error || sent.bytes == 0) {
            return 1;
        }
        done += std::min(sent.bytes, count - done);
    }
    return 0;
}

RecordBytes paramRequest(unsigned char kind, unsigned short parameter)
{
    RecordBytes frame;
    frame.byte(kParamFrame).byte(kind).septets2(parameter);
    return frame;
}

// The value follows the four header bytes twice, 14 bytes in all: parameter 123h with 300 gives DA
// 01 02 23, then 00 00 00 02 2C two times.
RecordBytes paramWrite(unsigned short parameter, std::int64_t value)
{
    RecordBytes frame = paramRequest(kParamWrite, parameter);
    frame.septets5(value).septets5(value);
    return frame;
}

std::optional<unsigned char> laserCode(int laser, unsigned char laser1Code, unsigned char laser2Code)
{
    if (laser == 1) {
        return laser1Code;
    }
    if (laser == 2) {
        return laser2Code;
    }
    return std::nullopt;
}

std::optional<RecordBytes> powerFrame(unsigned short laser, double percent, unsigned char laser1Code,
                                      unsigned char laser2Code)
{
    const std::optional<unsigned char> code = laserCode(laser, laser1Code, laser2Code);
    if (!code) {
        return std::nullopt;
    }
    RecordBytes frame;
    frame.byte(kPowerFrame).byte(*code).septets2(powerValue(percent));
    return frame;
}

int sendFrame(const RecordBytes& plain)
{
    // Scrambling works in place, so it is done on a copy; the caller's frame stays plain and can
    // be sent again.
    RecordBytes coded = plain;
    codeBytes(coded.data(), coded.size());
    return WritePort(coded.data(), coded.size());
}

int readParamSeptets(unsigned short parameter, unsigned char* septets)
{
    if (!septets || sendFrame(paramRequest(kParamRead, parameter)) != 0) {
        return 1;
    }
    return readShortReply(parameter, septets);
}

int readParamNumber(unsigned short parameter, long& value)
{
    unsigned char septets[5];
    if (readParamSeptets(parameter, septets) != 0) {
        return 1;
    }
    HexToLongData(value, septets);
    return 0;
}

void drainNetworkInput()
{
    if (m_ComMgr.linkMode() != CComPort::kModeNetwork) {
        return;
    }
    unsigned char discard[kDiscardBytes];
    while (readPort(discard, sizeof discard).bytes > 0) {}
}

int ReadParam(unsigned short parameter, long& value)
{
    // Exports lock here and call unlocked helpers such as readParamNumber, not one another.
    // LinkLock would nest, but takenByThisThread would then count two for one call.
    const LinkLock lock;
    return readParamNumber(parameter, value);
}

int ReadParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    return readParamSeptets(parameter, value);
}

int ReadParam_New(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    if (!value || sendFrame(paramRequest(kParamReadLong, parameter)) != 0) {
        return 1;
    }
    return readLongReply(parameter, value);
}

int WriteParam(unsigned short parameter, long value)
{
    const LinkLock lock;
    return sendFrame(paramWrite(parameter, value));
}

int WriteParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    return writeParamSeptets(parameter, value);
}

int ReadString(unsigned short parameter, char* out, std::size_t size)
{
    const LinkLock lock;
    if (!out || size == 0 || sendFrame(paramRequest(kParamRead, parameter)) != 0) {
        return 1;
    }
    unsigned char reply[kStringReplyBytes] = {};
    const std::size_t received = readPort(reply, sizeof reply).bytes;
    if (received < kParamHeaderBytes) {
        replyAbandoned = true;
        return 1;
    }
    uncodeBytes(reply, received);
    if (!headerMatches(reply, kParamReply, parameter)) {
        return 1;
    }
    // The text ends at its first zero byte; it fits only with room for its terminating zero.
    const char* text = reinterpret_cast<const char*>(reply + kParamHeaderBytes);
    // The search stops at the bytes received, so a text without a zero byte ends where the reply
    // does: 10 bytes received allow 6 characters, and out then needs a size of 7.
    const std::size_t length = strnlen(text, std::min(received - kParamHeaderBytes, kStringTextBytes));
    if (length + 1 > size) {
        return 1;
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
    return 0;
}

// Sends no request and checks no header, so the reply's header bytes stay in the buffer. count is
// set to 0 when nothing arrives but is left alone when the buffer is refused, and no terminating
// zero is added to a reply that fills the room.
int ReadString(unsigned char* buffer, std::size_t size, unsigned long& count)
{
    const LinkLock lock;
    if (!buffer || size == 0) {
        return 1;
    }
    const std::size_t room = std::min(kStringReplyBytes, size);
    std::fill(buffer, buffer + room, 0);
    const std::size_t received = readPort(buffer, room).bytes;
    count = static_cast<unsigned long>(received);
    if (received == 0) {
        return 1;
    }
    uncodeBytes(buffer, received);
    return 0;
}

extern "C" {

int VT_WritePort(unsigned char* data, unsigned long count)
{
    const LinkLock lock;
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
    const LinkLock lock;
    if (!buffer || count == 0) {
        return 1;
    }
    return ReadPort(buffer, count);
}

int VT_EmptyUDPBuf()
{
    const LinkLock lock;
    drainNetworkInput();
    return 0;
}

int VT_SetQuitProcess(int quit)
{
    const LinkLock lock;
    m_bQutiProcess = quit;
    // The value now belongs to the caller, even over a quit that an aborted job set, so
    // clearAbortQuit will not reset it.
    quitFromAbort = false;
    return 0;
}

int VT_GetQuitProcess(int& quit)
{
    const LinkLock lock;
    quit = m_bQutiProcess;
    return 0;
}

int VT_SetInfinity(int on)
{
    const LinkLock lock;
    m_ComMgr.setInfinityWrite(on);
    return 0;
}

// The buffer holds scrambled bytes afterwards even if the write fails, so a caller that resends
// must fill it with plain bytes again. A length of zero succeeds and sends nothing.
int VT_SendCommand(unsigned char* frame, long length)
{
    const LinkLock lock;
    if (length < 0 || (!frame && length > 0)) {
        return 1;
    }
    // The caller's bytes are scrambled in place.
    codeBytes(frame, static_cast<std::size_t>(length));
    return WritePort(frame, static_cast<std::size_t>(length));
}

int VT_ReadCommand(unsigned short parameter, unsigned char* value)
{
    // Only reads: the request must already have gone out, for instance through VT_SendCommand.
    const LinkLock lock;
    return readShortReply(parameter, value);
}

int VT_ReadCommand_New(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    return readLongReply(parameter, value);
}

int VT_Check()
{
    const LinkLock lock;
    unsigned char reply = 0;
    const std::size_t received = readPort(&reply, 1).bytes;
    return classifyAck(received, reply);
}

int VT_ReadParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    return requestAndReadShortReply(kParamRead, parameter, value);
}

int VT_ReadParam2(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    return requestAndReadShortReply(kParamRead2, parameter, value);
}

int VT_WriteParam(unsigned short parameter, unsigned char* value)
{
    const LinkLock lock;
    return writeParamSeptets(parameter, value);
}

int VT_CheckUSBNums(unsigned short* count)
{
    const LinkLock lock;
    if (!count) {
        return 1;
    }
    return m_ComMgr.GetUSBDeviceNum(*count);
}

int VT_GetUSBSerialNumber(int index, char* out, int size)
{
    const LinkLock lock;
    // A negative size must stop here, because the cast below would turn it into a huge
    // std::size_t.
    if (!out || size <= 0) {
        return 1;
    }
    return m_ComMgr.GetUSBSerialNumber(static_cast<unsigned short>(index), out, static_cast<std::size_t>(size));
}

} // extern "C"
