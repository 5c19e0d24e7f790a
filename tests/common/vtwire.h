// The vendor controller's side of the wire for tests: scrambling, parameter replies, and the lock that lets UDP
// tests of parallel test processes take turns on the link's fixed ports.
#pragma once

#include "wirecodec.h"

#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Bytes = std::vector<unsigned char>;

inline Bytes scrambled(Bytes plain)
{
    for (auto& b : plain) {
        b = CodeByte(b);
    }
    return plain;
}

inline Bytes unscrambled(Bytes coded)
{
    for (auto& b : coded) {
        b = UncodeByte(b);
    }
    return coded;
}

inline void appendSeptets5(Bytes& out, std::int64_t value)
{
    for (int group = 4; group >= 0; --group) {
        out.push_back(static_cast<unsigned char>((static_cast<std::uint64_t>(value) >> (7 * group)) & 0x7F));
    }
}

// Five 7-bit groups, most significant first, as a signed 35-bit number.
inline std::int64_t readSeptets5(const unsigned char* groups)
{
    std::int64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        value = (value << 7) | (groups[i] & 0x7F);
    }
    if (value & (std::int64_t{1} << 34)) {
        value -= std::int64_t{1} << 35;
    }
    return value;
}

// The controller's 9-byte reply to a parameter read, plain.
inline Bytes paramReply(unsigned short parameter, std::int64_t value)
{
    Bytes reply{0xDA, 0x01, static_cast<unsigned char>((parameter >> 7) & 0x7F),
                static_cast<unsigned char>(parameter & 0x7F)};
    appendSeptets5(reply, value);
    return reply;
}

// The link's UDP ports are fixed: tests that use them hold this for their whole run.
class PortLock {
public:
    PortLock() : m_fd(::open("/tmp/veltralink-udp-tests.lock", O_CREAT | O_RDWR, 0666))
    {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_EX);
        }
    }
    ~PortLock()
    {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

private:
    int m_fd;
};
