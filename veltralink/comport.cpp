// The port manager: chooses the transport and forwards every write and read of the library to it.
#include "comport.h"

#include "ftdcom.h"
#include "ftdidriver.h"
#include "udp.h"
#include "usbcom.h"

CComPort m_ComMgr;

CComPort::CComPort()
{
    // Made before the manager, so that it outlives it: the manager's destructor may still close a USB device.
    FtdiDriver::current();
}

CComPort::~CComPort()
{
    if (m_comm) {
        m_comm->close();
    }
}

void CComPort::setCommType(Comm_Type type)
{
    if (m_comm) {
        m_comm->close();
        m_comm.reset();
    }
    switch (type) {
    case FtdiUsb:
        m_comm = std::make_unique<FTDCom>();
        break;
    case SerialPort:
        m_comm = std::make_unique<USBCom>();
        break;
    case FramedUdp:
        m_comm = std::make_unique<UDP>();
        break;
    }
}

int CComPort::open(const char* name) { return m_comm ? m_comm->open(name) : 1; }

LinkTransfer CComPort::write(void* data, std::size_t count)
{
    return m_comm ? m_comm->write(data, count) : linkFailure(std::errc::not_connected);
}

LinkTransfer CComPort::read(void* buffer, std::size_t count)
{
    return m_comm ? m_comm->read(buffer, count) : linkFailure(std::errc::not_connected);
}

int CComPort::close() { return m_comm ? m_comm->close() : 0; }

void CComPort::discardPending()
{
    if (m_comm) {
        m_comm->discardPending();
    }
}

int CComPort::GetUSBDeviceNum(unsigned short& count) { return FTDCom::GetUSBDeviceNum(count); }

int CComPort::GetUSBSerialNumber(unsigned short index, char* out, std::size_t size)
{
    return FTDCom::GetUSBSerialNumber(index, out, size);
}
