// The library lock: every export holds it for its whole call, so the GUI, the status poll and a job thread take
// turns on the one link. A thread may also hold the link across many calls (a job from its start to its end), so
// that no other thread's call reaches the controller between its records.
#pragma once

#include "vtexport.h"

#include <cstdint>

class LinkLock {
public:
    // Waits while another thread is in an export or holds the link; the holding thread's own calls go through.
    LinkLock();
    ~LinkLock();
    LinkLock(const LinkLock&) = delete;
    LinkLock& operator=(const LinkLock&) = delete;

    // The calling thread holds the link until it releases it; holds nest.
    static void hold();
    // Ends one hold of the calling thread; false when it holds none.
    static bool release();

    // How many times the calling thread has taken the lock; tests check that each export takes it once.
    static VT_API std::uint64_t takenByThisThread();
    // Threads waiting for the link at this moment; tests see a call held back while a job holds the link.
    static VT_API int waitingThreads();
};
