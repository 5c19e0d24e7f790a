// Monotonic clock readings for transport read deadlines.
#include "comm.h"

LinkClock::time_point clock_now() { return LinkClock::now(); }

double clock_duration(LinkClock::time_point start, LinkClock::time_point end)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
    return static_cast<double>(ns / 1000000);
}
