// The library lock, the holds that keep the link for one thread across calls, and the test counters.
#include "linklock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct LinkState {
    std::mutex mutex;
    std::condition_variable free;
    std::thread::id owner;
    unsigned depth = 0; // the owner's calls in progress and holds
    unsigned holds = 0; // the owner's holds
    int waiting = 0;
};

LinkState& linkState()
{
    static LinkState state;
    return state;
}

thread_local std::uint64_t takenHere = 0;

void acquire()
{
    LinkState& s = linkState();
    std::unique_lock<std::mutex> guard(s.mutex);
    const std::thread::id me = std::this_thread::get_id();
    if (s.depth != 0 && s.owner != me) {
        ++s.waiting;
        s.free.wait(guard, [&s] { return s.depth == 0; });
        --s.waiting;
    }
    s.owner = me;
    ++s.depth;
    ++takenHere;
}

// Called with the state locked by the owner.
void leave(LinkState& s)
{
    if (--s.depth == 0) {
        s.owner = std::thread::id();
        s.free.notify_one();
    }
}

} // namespace

LinkLock::LinkLock() { acquire(); }

LinkLock::~LinkLock()
{
    LinkState& s = linkState();
    const std::lock_guard<std::mutex> guard(s.mutex);
    leave(s);
}

void LinkLock::hold()
{
    acquire();
    LinkState& s = linkState();
    const std::lock_guard<std::mutex> guard(s.mutex);
    ++s.holds;
}

bool LinkLock::release()
{
    LinkState& s = linkState();
    const std::lock_guard<std::mutex> guard(s.mutex);
    if (s.holds == 0 || s.owner != std::this_thread::get_id()) {
        return false;
    }
    --s.holds;
    leave(s);
    return true;
}

std::uint64_t LinkLock::takenByThisThread() { return takenHere; }

int LinkLock::waitingThreads()
{
    LinkState& s = linkState();
    const std::lock_guard<std::mutex> guard(s.mutex);
    return s.waiting;
}
