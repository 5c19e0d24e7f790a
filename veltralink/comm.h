// Abstract byte transport to the controller, and the monotonic clock its read deadlines use.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

using LinkClock = std::chrono::steady_clock;

LinkClock::time_point clock_now();
// Whole milliseconds from start to end.
double clock_duration(LinkClock::time_point start, LinkClock::time_point end);

class Comm {
public:
    static constexpr std::uint16_t kReadTimeoutMs = 5000;

    Comm() = default;
    Comm(const Comm&) = delete;
    Comm& operator=(const Comm&) = delete;
    virtual ~Comm() = default;

    // 0 opened, non-zero failed; every open closes the previous device first.
    virtual int open(const char* name) = 0;
    // Bytes accepted, 0 on failure.
    virtual std::size_t write(void* data, std::size_t count) = 0;
    // Bytes received (at most count), 0 when nothing arrived within the time-out.
    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    virtual int close() = 0;

protected:
    std::uint16_t m_readTimeoutMs = kReadTimeoutMs;
};
