// Waiting on a link's own io_context for one asynchronous transfer, bounded by the read time-out.
#pragma once

#include <chrono>
#include <memory>

#include <boost/asio/error.hpp>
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

// A finished asynchronous read as the link reports it: one cancelled at the time-out timed out.
inline LinkTransfer readTransfer(const boost::system::error_code& ec, std::size_t bytes)
{
    if (ec == boost::asio::error::operation_aborted) {
        return linkFailure(std::errc::timed_out);
    }
    return {ec ? 0 : bytes, ec};
}

// Cancels what is pending on an open device or socket, closes and drops it, and stops its io_context.
template <typename Device> void closeLinkDevice(std::unique_ptr<Device>& device, boost::asio::io_context& io)
{
    if (device) {
        boost::system::error_code ignored;
        device->cancel(ignored);
        device->close(ignored);
        device.reset();
    }
    io.stop();
}
