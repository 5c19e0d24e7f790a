// The thread pools the readers hand work to (freeing a parser, decoding a picture aside). Their threads start
// before fuzzing and stay for the whole run, and each input's work on them ends before the input is judged: a
// thread that starts or ends while the leak checker walks memory, or work of one input still running when it is
// judged, reads as a leak.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QImageReader>
#include <QThreadPool>

#include "rs_image.h"

// Waits until no task of the pool runs or waits to run; the threads stay (the pool's own wait ends them).
inline void fuzzSettlePool(QThreadPool& pool)
{
    while (pool.activeThreadCount() > 0) {
        std::this_thread::yield();
    }
}

inline void fuzzKeepPoolThreads(QThreadPool& pool)
{
    pool.setExpiryTimeout(-1);
    const int threads = pool.maxThreadCount();
    std::mutex mutex;
    std::condition_variable allRunning;
    int running = 0;
    // Each task holds its thread until every thread has one, so that the pool starts all of them.
    for (int i = 0; i < threads; ++i) {
        pool.start([&] {
            std::unique_lock<std::mutex> lock(mutex);
            ++running;
            allRunning.notify_all();
            allRunning.wait(lock, [&] { return running >= threads; });
        });
    }
    fuzzSettlePool(pool);
}

// Called once before fuzzing. Pictures are held to a size the sanitizers decode within an input's time; larger
// ones take the path the program takes above the reader's own limit.
inline void fuzzStartPools()
{
    QImageReader::setAllocationLimit(32);
    fuzzKeepPoolThreads(*QThreadPool::globalInstance());
    fuzzKeepPoolThreads(RS_Image::decodingPool());
}

// Called at the end of every input.
inline void fuzzSettlePools()
{
    fuzzSettlePool(*QThreadPool::globalInstance());
    fuzzSettlePool(RS_Image::decodingPool());
}
