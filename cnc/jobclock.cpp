// The elapsed time of a job.
#include "jobclock.h"

#include <QDateTime>
#include <algorithm>
#include <utility>

JobClock::JobClock() : now([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void JobClock::setNow(Now clock) { now = std::move(clock); }

void JobClock::start()
{
    started = now();
    stopped = started;
    running = true;
}

void JobClock::stop()
{
    if (!running)
        return;
    stopped = now();
    running = false;
}

qint64 JobClock::elapsedSeconds() const
{
    const qint64 end = running ? now() : stopped;
    // A clock set back shows no negative time.
    return std::max<qint64>(0, end - started) / 1000;
}
