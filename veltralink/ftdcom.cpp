// USB transport on an FTDI chip: open by device index, tuned driver settings, reads polled up to the time-out.
#include "ftdcom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Holds at most one open device in m_handle; null means closed, and each transfer checks it before
// calling the driver. Opening closes the old device, then resets and tunes the new one; from then
// on writes and reads go through the FT_ calls, whose failures come back as ftdi errors.
// Destruction closes the link. The two static listing functions need no open device.
FTDCom::~FTDCom() { close(); }

int FTDCom::open(const char* name)
{
    close();
    if (!name || !*name) {
        return 1;
    }
    FT_HANDLE handle = nullptr;
    if (FT_Open(std::atoi(name) & 0xFFFF, &handle) != FT_OK) {
        return 1;
    }
    // m_handle is set only after the reset succeeds, so a failed open leaves the object closed.
    if (FT_ResetDevice(handle) != FT_OK) {
        FT_Close(handle);
        return 1;
    }
    m_handle = handle;
    // The controller works with whatever these give; their results are not looked at.
    FT_SetDataCharacteristics(m_handle, kWordLength, kStopBits, kParity);
    FT_SetUSBParameters(m_handle, kInTransferSize, kOutTransferSize);
    FT_SetTimeouts(m_handle, kDriverReadTimeoutMs, kDriverWriteTimeoutMs);
    FT_Purge(m_handle, FT_PURGE_RX | FT_PURGE_TX);
    FT_ClrRts(m_handle);
    FT_ClrDtr(m_handle);
    return 0;
}

LinkTransfer FTDCom::write(void* data, std::size_t count)
{
    if (!m_handle) {
        return linkFailure(std::errc::not_connected);
    }
    if (!data || count == 0 || count > UINT32_MAX) {
        return linkFailure(std::errc::invalid_argument);
    }
    FT_DWORD written = 0;
    const FT_STATUS status = FT_Write(m_handle, data, static_cast<FT_DWORD>(count), &written);
    if (status != FT_OK) {
        return {0, ftdiError(status)};
    }
    // written may be below count without an error; the caller has to compare them.
    return {written, {}};
}

LinkTransfer FTDCom::read(void* buffer, std::size_t count)
{
    if (!m_handle) {
        return linkFailure(std::errc::not_connected);
    }
    if (!buffer || count == 0 || count > UINT32_MAX) {
        return linkFailure(std::errc::invalid_argument);
    }
    const auto start = clock_now();
    for (;;) {
        // The clock is looked at only between driver reads, each of which may itself wait
        // kDriverReadTimeoutMs, so a read can overrun its limit by about one such wait.
        if (clock_duration(start, clock_now()) >= m_readTimeoutMs) {
            return linkFailure(std::errc::timed_out);
        }
        FT_DWORD received = 0;
        const FT_STATUS status = FT_Read(m_handle, buffer, static_cast<FT_DWORD>(count), &received);
        if (status != FT_OK) {
            return {0, ftdiError(status)};
        }
        if (received != 0) {
            return {received, {}};
        }
    }
}

void FTDCom::discardPending()
{
    if (m_handle) {
        // Only the receive side is purged; bytes on their way out are left alone.
        FT_Purge(m_handle, FT_PURGE_RX);
    }
}

int FTDCom::close()
{
    if (m_handle) {
        FT_Close(m_handle);
        m_handle = nullptr;
    }
    return 0;
}

int FTDCom::GetUSBDeviceNum(unsigned short& count)
{
    // 128 bytes hold the 32 four-byte location words a listing may fill.
    unsigned char locations[kListBufferBytes] = {};
    FT_DWORD devices = 0;
    if (FT_ListDevices(locations, &devices, kListAllFlags) == FT_OK && devices != 0) {
        count = static_cast<unsigned short>(devices);
        return 0;
    }
    count = 0;
    return 1;
}

int FTDCom::GetUSBSerialNumber(unsigned short index, char* out, std::size_t size)
{
    unsigned char locations[kListBufferBytes] = {};
    FT_DWORD devices = 0;
    if (FT_ListDevices(locations, &devices, kListAllFlags) != FT_OK || index >= devices) {
        return 1;
    }
    char serial[kFtSerialBytes] = {};
    void* byIndex = reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
    if (FT_ListDevices(byIndex, serial, kListSerialFlags) != FT_OK) {
        return 1;
    }
    // At most 63 characters count, which leaves room for the terminator; an 8-character serial
    // needs a size of 9 or more.
    const std::size_t length = strnlen(serial, sizeof serial - 1);
    if (!out || length + 1 > size) {
        return 1;
    }
    std::memcpy(out, serial, length);
    out[length] = '\0';
    return 0;
}
