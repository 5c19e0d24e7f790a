// How long a job has run, on a clock that can be replaced: a job page reads it on its tick.
#pragma once

#include <QtGlobal>
#include <functional>

class JobClock {
public:
    // Milliseconds since any fixed moment.
    using Now = std::function<qint64()>;

    JobClock();
    // Tests advance a clock of their own.
    void setNow(Now clock);

    // From zero again.
    void start();
    // The time stays what it was at the stop.
    void stop();
    bool isRunning() const { return running; }
    // Whole seconds from the start to now, or to the stop; zero before the first start.
    qint64 elapsedSeconds() const;

private:
    Now now;
    qint64 started = 0;
    qint64 stopped = 0;
    bool running = false;
};
