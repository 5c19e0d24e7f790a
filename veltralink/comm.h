// Abstract byte transport to the controller, what one transfer did, and the monotonic clock of read deadlines.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <system_error>

using LinkClock = std::chrono::steady_clock;

LinkClock::time_point clock_now();
// Whole milliseconds from start to end.
double clock_duration(LinkClock::time_point start, LinkClock::time_point end);

// The bytes one write or read moved, and the error that stopped it: the transport's own, or timed_out (a read
// that got nothing in time), not_connected (nothing open) or invalid_argument. A write succeeded when every byte
// went; a read when bytes is not 0.
struct LinkTransfer {
    std::size_t bytes = 0;
    std::error_code error;
};

inline LinkTransfer linkFailure(std::errc why) { return {0, std::make_error_code(why)}; }

class Comm {
public:
    static constexpr std::uint16_t kReadTimeoutMs = 5000;

    Comm() = default;
    Comm(const Comm&) = delete;
    Comm& operator=(const Comm&) = delete;
    virtual ~Comm() = default;

    // 0 opened, non-zero failed; every open closes the previous device first.
    virtual int open(const char* name) = 0;
    virtual LinkTransfer write(void* data, std::size_t count) = 0;
    // At most count bytes: whatever arrived first, within the read time-out.
    virtual LinkTransfer read(void* buffer, std::size_t count) = 0;
    virtual int close() = 0;
    // Drops input already received and not yet read, without waiting for more.
    virtual void discardPending() = 0;

protected:
    std::uint16_t m_readTimeoutMs = kReadTimeoutMs;
};
