// UDP transport on Boost.Asio: datagrams to the controller, replies accepted only from it, reads bounded by the time-out.
#include "udpcom.h"
#include "linkwait.h"

#include <boost/asio/ip/address.hpp>

#include <functional>

namespace asio = boost::asio;
using asio::ip::udp;

// A virtual call in a destructor resolves to this class, so UDPCom::close runs while the socket
// and m_io still exist.
UDPCom::~UDPCom() { close(); }

int UDPCom::open(const char* address)
{
    // The old socket goes first because it holds the fixed local port the new one must bind; a
    // failed open therefore leaves the link closed.
    close();
    if (!address || !*address) {
        return 1;
    }
    boost::system::error_code ec;
    // Parses numeric addresses only: a host name gives an error, not a lookup.
    const auto peerAddress = asio::ip::make_address(address, ec);
    if (ec) {
        return 1;
    }
    // Bind the family of the controller's address, so that an IPv6 controller can be reached too.
    const udp protocol = peerAddress.is_v6() ? udp::v6() : udp::v4();
    // Kept local until open and bind have both succeeded, so m_socket never holds a half-prepared
    // socket.
    auto socket = std::make_unique<udp::socket>(m_io);
    socket->open(protocol, ec);
    if (!ec) {
        socket->bind(udp::endpoint(protocol, m_localPort), ec);
    }
    if (ec) {
        return 1;
    }
    m_socket = std::move(socket);
    m_peer = udp::endpoint(peerAddress, m_peerPort);
    return 0;
}

LinkTransfer UDPCom::write(void* data, std::size_t count)
{
    if (!m_socket) {
        return linkFailure(std::errc::not_connected);
    }
    if (!data || count == 0) {
        return linkFailure(std::errc::invalid_argument);
    }
    boost::system::error_code ec;
    const std::size_t sent = m_socket->send_to(asio::buffer(data, count), m_peer, 0, ec);
    return {ec ? 0 : sent, ec};
}

LinkTransfer UDPCom::read(void* buffer, std::size_t count)
{
    udp::endpoint sender;
    // Declared outside the lambdas so that the handler can start the next receive. It and sender
    // are captured by reference, so no handler may run after linkRead returns.
    std::function<void()> receive;
    return linkRead(m_io, m_socket.get(), buffer, count, m_readTimeoutMs, [&](auto done) {
        receive = [&, done]() {
            m_socket->async_receive_from(asio::buffer(buffer, count), sender,
                                         [&, done](const boost::system::error_code& ec, std::size_t n) {
                                             // An error goes straight to done, as sender means
                                             // nothing then. The comparison covers address and
                                             // port.
                                             if (!ec && sender != m_peer) {
                                                 receive(); // not our controller: ignore it
                                                 return;
                                             }
                                             done(ec, n);
                                         });
        };
        receive();
    });
}

void UDPCom::discardPending()
{
    if (!m_socket) {
        return;
    }
    boost::system::error_code ec;
    // Non-blocking mode makes receive_from report an error on an empty queue, which ends the loop
    // below; in blocking mode it would wait for another datagram.
    m_socket->non_blocking(true, ec);
    if (ec) {
        return;
    }
    unsigned char scrap[kDiscardBytes];
    udp::endpoint sender;
    while (!ec) {
        m_socket->receive_from(asio::buffer(scrap), sender, 0, ec);
    }
    m_socket->non_blocking(false, ec);
}

int UDPCom::close()
{
    closeLinkDevice(m_socket, m_io);
    return 0;
}
