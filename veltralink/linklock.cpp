// The library lock and the per-thread count of its takings.
#include "linklock.h"

namespace {

std::mutex& linkMutex()
{
    static std::mutex mutex;
    return mutex;
}

thread_local std::uint64_t takenHere = 0;

} // namespace

LinkLock::LinkLock() : m_guard(linkMutex()) { ++takenHere; }

LinkLock::~LinkLock() = default;

std::uint64_t LinkLock::takenByThisThread() { return takenHere; }
