// The library lock: every export holds it for its whole call, so the GUI, the status poll and a job thread take
// turns on the one link. Exports never call exports, so each call takes it once and it need not be recursive.
#pragma once

#include "vtexport.h"

#include <cstdint>
#include <mutex>

class LinkLock {
public:
    LinkLock();
    ~LinkLock();
    LinkLock(const LinkLock&) = delete;
    LinkLock& operator=(const LinkLock&) = delete;

    // How many times the calling thread has taken the lock; tests check that each export takes it once.
    static VT_API std::uint64_t takenByThisThread();

private:
    std::lock_guard<std::mutex> m_guard;
};
