// Holds back the work a test hands to a thread pool: while a gate lives, the pool runs one task at a time and that
// one waits at the gate, so whatever is started meanwhile stays queued until open() (or the gate's end). Lets a
// test look at what the program shows before a decode aside has finished, without racing it.
#pragma once

#include <future>
#include <memory>

#include <QThreadPool>

namespace tktest {

class PoolGate {
public:
    explicit PoolGate(QThreadPool& gated) : pool(&gated), savedThreads(gated.maxThreadCount())
    {
        // Work of earlier tests finishes first: only then is the one thread the gate's.
        pool->waitForDone();
        pool->setMaxThreadCount(1);
        // Shared with the task: the promise must outlive its own set_value.
        auto started = std::make_shared<std::promise<void>>();
        std::future<void> running = started->get_future();
        std::shared_future<void> release = gate.get_future().share();
        pool->start([started, release] {
            started->set_value();
            release.wait();
        });
        running.wait();
    }
    ~PoolGate()
    {
        open();
        pool->waitForDone();
        pool->setMaxThreadCount(savedThreads);
    }
    PoolGate(const PoolGate&) = delete;
    PoolGate& operator=(const PoolGate&) = delete;

    // Lets the queued work run.
    void open()
    {
        if (!opened) {
            opened = true;
            gate.set_value();
        }
    }

private:
    QThreadPool* pool;
    int savedThreads;
    std::promise<void> gate;
    bool opened = false;
};

} // namespace tktest
