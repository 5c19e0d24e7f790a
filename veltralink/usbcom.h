// Serial-port transport ("/dev/ttyUSB" plus a number) at the controller's 9600 baud, 8 data bits, 2 stop bits.
#pragma once

#include "comm.h"
#include "vtexport.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/serial_port.hpp>

#include <memory>
#include <string>

class USBCom : public Comm {
public:
    static constexpr unsigned kBaudRate = 9600;
    static constexpr unsigned kCharacterSize = 8;
    static constexpr std::size_t kWritePiece = 65536;
    static constexpr const char* kDefaultDevicePrefix = "/dev/ttyUSB";

    USBCom() = default;
    ~USBCom() override;

    int open(const char* name) override;
    LinkTransfer write(void* data, std::size_t count) override;
    LinkTransfer read(void* buffer, std::size_t count) override;
    int close() override;
    void discardPending() override;

    // Where serial devices live; tests point it at a pseudo-terminal pair.
    static VT_API void setDevicePrefix(const std::string& prefix);
    static VT_API std::string devicePrefix();

private:
    boost::asio::io_context m_io;
    std::unique_ptr<boost::asio::serial_port> m_port;
};
