// Serial-port transport on Boost.Asio: fixed line settings, pieced writes, reads bounded by the time-out.
#include "usbcom.h"
#include "linkwait.h"

#include <boost/asio/write.hpp>

#include <algorithm>
#include <mutex>

#include <termios.h>

namespace asio = boost::asio;

namespace {

// Guards the prefix, which is shared by all USBCom objects and may be set from another thread.
std::mutex prefixMutex;
std::string& prefixValue()
{
    static std::string prefix = USBCom::kDefaultDevicePrefix;
    return prefix;
}

} // namespace

// An empty prefix restores the default. A port already open is unaffected, as open builds its path
// when called.
void USBCom::setDevicePrefix(const std::string& prefix)
{
    const std::lock_guard<std::mutex> lock(prefixMutex);
    prefixValue() = prefix.empty() ? std::string(kDefaultDevicePrefix) : prefix;
}

// Returns a copy made under the lock, so the caller never reads the shared string unguarded.
std::string USBCom::devicePrefix()
{
    const std::lock_guard<std::mutex> lock(prefixMutex);
    return prefixValue();
}

USBCom::~USBCom() { close(); }

int USBCom::open(const char* name)
{
    close();
    if (!name || !*name) {
        return 1;
    }
    auto port = std::make_unique<asio::serial_port>(m_io);
    boost::system::error_code ec;
    // With the default prefix, name "0" opens /dev/ttyUSB0. A device that cannot be opened gives
    // -1, a missing name or a refused setting 1, so callers should test for non-zero.
    port->open(devicePrefix() + name, ec);
    if (ec) {
        return -1;
    }
    using Port = asio::serial_port_base;
    port->set_option(Port::baud_rate(kBaudRate), ec);
    // Each setting is tried only if the one before was accepted; otherwise a later success would
    // clear ec and hide the refusal.
    if (!ec) {
        port->set_option(Port::flow_control(Port::flow_control::none), ec);
    }
    if (!ec) {
        port->set_option(Port::parity(Port::parity::none), ec);
    }
    if (!ec) {
        port->set_option(Port::stop_bits(Port::stop_bits::two), ec);
    }
    if (!ec) {
        port->set_option(Port::character_size(kCharacterSize), ec);
    }
    if (ec) {
        boost::system::error_code ignored;
        port->close(ignored);
        return 1;
    }
    m_port = std::move(port);
    return 0;
}

LinkTransfer USBCom::write(void* data, std::size_t count)
{
    if (!data || count == 0) {
        return linkFailure(std::errc::invalid_argument);
    }
    if (!m_port) {
        return linkFailure(std::errc::not_connected);
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        // 150000 bytes go out as pieces of 65536, 65536 and 18928.
        const std::size_t piece = std::min(kWritePiece, count - done);
        boost::system::error_code ec;
        asio::write(*m_port, asio::buffer(bytes + done, piece), ec);
        if (ec) {
            // Reports 0 even when earlier pieces have gone out, so 0 with an error does not mean
            // that nothing was sent.
            return {0, ec};
        }
        done += piece;
    }
    return {count, {}};
}

LinkTransfer USBCom::read(void* buffer, std::size_t count)
{
    // async_read_some finishes with whatever has arrived, possibly fewer than count bytes; a
    // caller needing more must read again.
    return linkRead(m_io, m_port.get(), buffer, count, m_readTimeoutMs,
                    [&](auto done) { m_port->async_read_some(asio::buffer(buffer, count), done); });
}

void USBCom::discardPending()
{
    // TCIFLUSH drops input received but not yet read and leaves pending output alone.
    if (m_port) {
        ::tcflush(m_port->native_handle(), TCIFLUSH);
    }
}

int USBCom::close()
{
    closeLinkDevice(m_port, m_io);
    return 0;
}
