// UDP transport: one socket on local port 40200 talking to the controller's port 50200.
#pragma once

#include "comm.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <cstdint>
#include <memory>

class UDPCom : public Comm {
public:
    static constexpr std::uint16_t kLocalPort = 40200;
    static constexpr std::uint16_t kPeerPort = 50200;
    static constexpr std::size_t kDiscardBytes = 2048;

    UDPCom() = default;
    ~UDPCom() override;

    int open(const char* address) override;
    LinkTransfer write(void* data, std::size_t count) override;
    // Only datagrams from the controller the link was opened with count; others are dropped.
    LinkTransfer read(void* buffer, std::size_t count) override;
    int close() override;
    void discardPending() override;

private:
    boost::asio::io_context m_io;
    std::unique_ptr<boost::asio::ip::udp::socket> m_socket;
    boost::asio::ip::udp::endpoint m_peer;
    std::uint16_t m_localPort = kLocalPort;
    std::uint16_t m_peerPort = kPeerPort;
};
