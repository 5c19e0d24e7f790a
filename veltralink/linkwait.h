// A link device's own io_context: one asynchronous read bounded by the read time-out, and closing the device.
#pragma once

#include <chrono>
#include <memory>

#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>

#include "comm.h"

// One asynchronous read on a device (a serial port or a socket) run on its own io: start(done) begins it and
// done(ec, n) ends it. It runs until done or timeoutMs pass; a read still pending then is cancelled and its
// handler drained, so that a lost reply does not cost the link: the device stays open for the next transfer.
template <typename Device, typename Start>
LinkTransfer linkRead(boost::asio::io_context& io, Device* device, void* buffer, std::size_t count, int timeoutMs,
                      Start start)
{
    if (!device) {
        return linkFailure(std::errc::not_connected);
    }
    if (!buffer || count == 0) {
        return linkFailure(std::errc::invalid_argument);
    }
    io.restart();
    bool pending = true;
    LinkTransfer result = linkFailure(std::errc::timed_out);
    start([&pending, &result](const boost::system::error_code& ec, std::size_t n) {
        pending = false;
        // A read cancelled at the time-out timed out.
        result = ec == boost::asio::error::operation_aborted ? linkFailure(std::errc::timed_out)
                                                             : LinkTransfer{ec ? 0 : n, ec};
    });
    const auto deadline = LinkClock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending && LinkClock::now() < deadline) {
        io.run_one_until(deadline);
    }
    if (pending) {
        boost::system::error_code ignored;
        device->cancel(ignored);
        io.restart();
        while (pending && io.run_one() > 0) {}
    }
    return result;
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
