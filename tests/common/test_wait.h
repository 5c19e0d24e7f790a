// Waiting in a test for what another thread does, without sleeping: spins until a condition holds.
#pragma once

#include <chrono>
#include <thread>

namespace tktest {

// True once pred holds; false after a generous time, which only a broken run reaches.
template <class Pred> bool eventually(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

} // namespace tktest
