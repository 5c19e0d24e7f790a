// Waiting on a link's own io_context for one asynchronous transfer, bounded by the read time-out.
#pragma once

#include <chrono>

#include <boost/asio/io_context.hpp>

#include "comm.h"

// Runs io until pending clears or timeoutMs pass. A transfer still pending then is cancelled and its handler
// drained, so that a lost reply does not cost the link: the device stays open for the next transfer.
template <typename Cancel>
void linkAwait(boost::asio::io_context& io, const bool& pending, int timeoutMs, Cancel cancel)
{
    const auto deadline = LinkClock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending && LinkClock::now() < deadline) {
        io.run_one_until(deadline);
    }
    if (pending) {
        cancel();
        io.restart();
        while (pending && io.run_one() > 0) {}
    }
}
