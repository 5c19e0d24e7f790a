// The port manager: chooses the transport and forwards every write and read of the library to it.
#include "comport.h"

#include "ftdcom.h"
#include "ftdidriver.h"
#include "stdafx.h"
#include "udp.h"
#include "usbcom.h"

CComPort m_ComMgr;

CComPort::CComPort()
{
    // Made before the manager, so they outlive it: its destructor may still close a USB device.
    FtdiDriver::current();
    linkMutex();
}

CComPort::~CComPort()
{
    if (m_comm) {
        m_comm->close();
    }
}

void CComPort::setCommType(Comm_Type type)
{
    const LinkLock lock(linkMutex());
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

int CComPort::open(const char* name)
{
    const LinkLock lock(linkMutex());
    return m_comm ? m_comm->open(name) : 1;
}

std::size_t CComPort::write(void* data, std::size_t count)
{
    const LinkLock lock(linkMutex());
    return m_comm ? m_comm->write(data, count) : 0;
}

std::size_t CComPort::read(void* buffer, std::size_t count)
{
    const LinkLock lock(linkMutex());
    return m_comm ? m_comm->read(buffer, count) : 0;
}

int CComPort::close()
{
    const LinkLock lock(linkMutex());
    return m_comm ? m_comm->close() : 0;
}

void CComPort::discardPending()
{
    const LinkLock lock(linkMutex());
    if (auto* usb = dynamic_cast<FTDCom*>(m_comm.get())) {
        usb->discardPending();
    } else if (auto* serial = dynamic_cast<USBCom*>(m_comm.get())) {
        serial->discardPending();
    } else if (auto* framed = dynamic_cast<UDP*>(m_comm.get())) {
        framed->discardPending();
    }
}

int CComPort::GetUSBDeviceNum(unsigned short& count) { return FTDCom::GetUSBDeviceNum(count); }

int CComPort::GetUSBSerialNumber(unsigned short index, char* out, std::size_t size)
{
    return FTDCom::GetUSBSerialNumber(index, out, size);
}
