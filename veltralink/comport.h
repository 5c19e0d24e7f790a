// The port manager: the one link of the process, its mode, port, remembered name and current transport.
#pragma once

#include "comm.h"
#include "vtexport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Takes no lock of its own: the library's exports use it while they hold the link lock.
class VT_API CComPort {
public:
    enum Comm_Type { FtdiUsb = 0, SerialPort = 1, FramedUdp = 2 };
    // Link modes stored by VT_Open.
    static constexpr std::uint16_t kModeUsbOrSerial = 0;
    static constexpr std::uint16_t kModeNetwork = 1;

    CComPort();
    ~CComPort();
    CComPort(const CComPort&) = delete;
    CComPort& operator=(const CComPort&) = delete;

    // Replaces the transport by a new one of the type; any other value leaves none.
    void setCommType(Comm_Type type);
    bool hasTransport() const { return m_comm != nullptr; }

    int open(const char* name);
    LinkTransfer write(void* data, std::size_t count);
    LinkTransfer read(void* buffer, std::size_t count);
    int close();
    // Drops input already received and not yet read, on whatever transport is current.
    void discardPending();

    std::uint16_t linkMode() const { return m_linkMode; }
    void setLinkMode(std::uint16_t mode) { m_linkMode = mode; }
    std::uint16_t portNumber() const { return m_portNumber; }
    void setPortNumber(std::uint16_t port) { m_portNumber = port; }
    int infinityWrite() const { return m_infinityWrite; }
    void setInfinityWrite(int on) { m_infinityWrite = on; }
    const std::string& portName() const { return m_portName; }
    void setPortName(const std::string& name) { m_portName = name; }

    int GetUSBDeviceNum(unsigned short& count);
    int GetUSBSerialNumber(unsigned short index, char* out, std::size_t size);

private:
    std::uint16_t m_linkMode = kModeUsbOrSerial;
    std::uint16_t m_portNumber = 0;
    int m_infinityWrite = 0;
    std::string m_portName;
    std::unique_ptr<Comm> m_comm;
};

// The one port manager of the process.
extern VT_API CComPort m_ComMgr;
