// libftdi1 behind the driver interface: device listing, open, line set-up, bulk reads and writes.
#include "libftdidriver.h"

#include <ftdi.h>
#include <libusb.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// One libftdi context per open device; the handle handed out is this context.
ftdi_context* contextOf(FT_HANDLE handle) { return static_cast<ftdi_context*>(handle); }

// Owns one device list, and its lookup context unless one is lent, for the duration of a call.
class DeviceList {
public:
    // Without a lent context it makes one for the lookup and frees it at the end; a lent one stays
    // the caller's to free.
    explicit DeviceList(ftdi_context* lent = nullptr) : m_context(lent ? lent : ftdi_new()), m_ownsContext(!lent)
    {
        if (m_context) {
            // Vendor and product 0 search the chip maker's standard product ids.
            m_count = ftdi_usb_find_all(m_context, &m_list, 0, 0);
        }
    }
    // The list goes before the context, because its devices belong to the USB session that freeing
    // the context ends.
    ~DeviceList()
    {
        if (m_list) {
            ftdi_list_free(&m_list);
        }
        if (m_context && m_ownsContext) {
            ftdi_free(m_context);
        }
    }
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;

    // An empty list is still ok; only a missing context or a failed search is not.
    bool ok() const { return m_context && m_count >= 0; }
    int count() const { return m_count < 0 ? 0 : m_count; }
    ftdi_context* context() const { return m_context; }
    // Walks the list from the head, and gives null for a negative index or one past the end. The
    // device is borrowed from the list, so use it, or open it, before the list is destroyed.
    libusb_device* at(int index) const
    {
        int i = 0;
        for (ftdi_device_list* node = m_list; node; node = node->next, ++i) {
            if (i == index) {
                return node->dev;
            }
        }
        return nullptr;
    }

private:
    ftdi_context* m_context = nullptr;
    bool m_ownsContext = true;
    ftdi_device_list* m_list = nullptr;
    // Stays -1 when no context could be made, so ok() is false without a search.
    int m_count = -1;
};

// Zero and positive results are success; the particular negative libftdi code is not kept.
FT_STATUS statusOf(int libftdiResult) { return libftdiResult < 0 ? FT_IO_ERROR : FT_OK; }

} // namespace

FT_STATUS LibFtdiDriver::ListDevices(void* arg1, void* arg2, FT_DWORD flags)
{
    // Every call searches the bus again, so an index from an earlier listing fits only while the
    // same devices are attached.
    const DeviceList devices;
    if (!devices.ok()) {
        return FT_IO_ERROR;
    }
    if (flags & FT_LIST_ALL) {
        if (!arg2) {
            return FT_INVALID_PARAMETER;
        }
        *static_cast<FT_DWORD*>(arg2) = static_cast<FT_DWORD>(devices.count());
        if (arg1 && (flags & FT_OPEN_BY_LOCATION)) {
            auto* locations = static_cast<FT_DWORD*>(arg1);
            // The count stored above is not capped, but the words are: 40 devices report 40 and
            // fill 32 words.
            for (int i = 0; i < devices.count() && static_cast<std::size_t>(i) < kFtListCapacity; ++i) {
                libusb_device* dev = devices.at(i);
                // Bus 2, port 3 gives 0x23.
                locations[i] = (static_cast<FT_DWORD>(libusb_get_bus_number(dev)) << 4) | libusb_get_port_number(dev);
            }
        }
        return FT_OK;
    }
    if (flags & FT_LIST_BY_INDEX) {
        // The index is the pointer's own value; arg1 is not dereferenced here.
        const auto index = static_cast<int>(reinterpret_cast<std::uintptr_t>(arg1));
        if (!arg2 || !(flags & FT_OPEN_BY_SERIAL_NUMBER)) {
            return FT_INVALID_PARAMETER;
        }
        libusb_device* dev = devices.at(index);
        if (!dev) {
            return FT_DEVICE_NOT_FOUND;
        }
        char serial[kFtSerialBytes] = {};
        // The null, zero-length pairs skip the manufacturer and description; only the serial is
        // wanted.
        if (ftdi_usb_get_strings(devices.context(), dev, nullptr, 0, nullptr, 0, serial,
                                 static_cast<int>(sizeof serial))
            < 0) {
            return FT_IO_ERROR;
        }
        serial[sizeof serial - 1] = '\0';
        // Copies the text and its terminator only, but arg2 must have room for kFtSerialBytes, as
        // the serial may fill them.
        std::memcpy(arg2, serial, std::strlen(serial) + 1);
        return FT_OK;
    }
    return FT_INVALID_PARAMETER;
}

FT_STATUS LibFtdiDriver::Open(int deviceNumber, FT_HANDLE* handle)
{
    if (!handle) {
        return FT_INVALID_PARAMETER;
    }
    ftdi_context* context = ftdi_new();
    if (!context) {
        return FT_IO_ERROR;
    }
    // The device is looked up in the context that opens it: a device listed by another context would
    // outlive that context's USB session once the list is gone.
    FT_STATUS status = FT_OK;
    {
        // This scope releases the list before the context can be freed below. An opened device
        // stays usable after that, since libusb keeps its own reference for an open handle.
        const DeviceList devices(context);
        libusb_device* dev = devices.ok() ? devices.at(deviceNumber) : nullptr;
        if (!dev) {
            status = FT_DEVICE_NOT_FOUND;
        } else if (ftdi_usb_open_dev(context, dev) < 0) {
            status = FT_DEVICE_NOT_OPENED;
        }
    }
    if (status != FT_OK) {
        // A failed open frees its context here and leaves *handle untouched, so the caller has
        // nothing to close.
        ftdi_free(context);
        return status;
    }
    *handle = context;
    return FT_OK;
}

FT_STATUS LibFtdiDriver::ResetDevice(FT_HANDLE handle)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    return statusOf(ftdi_usb_reset(contextOf(handle)));
}

FT_STATUS LibFtdiDriver::SetDataCharacteristics(FT_HANDLE handle, unsigned char wordLength, unsigned char stopBits,
                                                unsigned char parity)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    const ftdi_bits_type bits = wordLength == 7 ? BITS_7 : BITS_8;
    // The argument is a code, not a number of bits: 0 is one stop bit, 1 is one and a half, 2 is
    // two; other values fall back to one.
    const ftdi_stopbits_type stop = stopBits == 2 ? STOP_BIT_2 : (stopBits == 1 ? STOP_BIT_15 : STOP_BIT_1);
    // SPACE is the highest libftdi parity value, so the cast stays within the enum; anything above
    // it means no parity.
    const ftdi_parity_type par = parity <= SPACE ? static_cast<ftdi_parity_type>(parity) : NONE;
    return statusOf(ftdi_set_line_property(contextOf(handle), bits, stop, par));
}

FT_STATUS LibFtdiDriver::SetUSBParameters(FT_HANDLE handle, FT_DWORD inSize, FT_DWORD outSize)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    // These chunk sizes set how much libftdi moves in one USB transfer. When the first call fails,
    // the write size keeps its old value.
    if (ftdi_read_data_set_chunksize(contextOf(handle), inSize) < 0) {
        return FT_IO_ERROR;
    }
    return statusOf(ftdi_write_data_set_chunksize(contextOf(handle), outSize));
}

FT_STATUS LibFtdiDriver::SetTimeouts(FT_HANDLE handle, FT_DWORD readMs, FT_DWORD writeMs)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    // Only fields of the context change, with no USB traffic. Read below also takes
    // usb_read_timeout as the limit for its whole loop.
    contextOf(handle)->usb_read_timeout = static_cast<int>(readMs);
    contextOf(handle)->usb_write_timeout = static_cast<int>(writeMs);
    return FT_OK;
}

FT_STATUS LibFtdiDriver::Purge(FT_HANDLE handle, FT_DWORD mask)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    const bool rx = mask & FT_PURGE_RX;
    const bool tx = mask & FT_PURGE_TX;
    // Both directions go in one libftdi call. A mask with neither bit falls through to the end and
    // succeeds without doing anything.
    if (rx && tx) {
        return statusOf(ftdi_tcioflush(contextOf(handle)));
    }
    if (rx) {
        return statusOf(ftdi_tciflush(contextOf(handle)));
    }
    if (tx) {
        return statusOf(ftdi_tcoflush(contextOf(handle)));
    }
    return FT_OK;
}

FT_STATUS LibFtdiDriver::ClrRts(FT_HANDLE handle)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    return statusOf(ftdi_setrts(contextOf(handle), 0));
}

FT_STATUS LibFtdiDriver::ClrDtr(FT_HANDLE handle)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    return statusOf(ftdi_setdtr(contextOf(handle), 0));
}

FT_STATUS LibFtdiDriver::Write(FT_HANDLE handle, void* data, FT_DWORD count, FT_DWORD* written)
{
    if (!handle || !written || count > INT_MAX) {
        // libftdi takes the length as an int, so a larger count would turn negative in the cast.
        return FT_INVALID_PARAMETER;
    }
    const int sent =
        ftdi_write_data(contextOf(handle), static_cast<const unsigned char*>(data), static_cast<int>(count));
    if (sent < 0) {
        *written = 0;
        return FT_IO_ERROR;
    }
    *written = static_cast<FT_DWORD>(sent);
    return FT_OK;
}

FT_STATUS LibFtdiDriver::Read(FT_HANDLE handle, void* buffer, FT_DWORD count, FT_DWORD* received)
{
    if (!handle || !received || count > INT_MAX) {
        return FT_INVALID_PARAMETER;
    }
    // Like the vendor driver, a read waits for the whole count up to the read time-out: a reply that
    // straddles two USB packets still arrives in one read.
    ftdi_context* context = contextOf(handle);
    auto* bytes = static_cast<unsigned char*>(buffer);
    // The deadline is checked after each pass, so even a time-out of 0 makes one attempt when
    // count is not 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(context->usb_read_timeout);
    FT_DWORD total = 0;
    while (total < count) {
        // Each pass asks only for what is still missing and appends it: with count 64 and 62 bytes
        // in hand, it asks for 2 and stores them at offset 62. A result of 0 means nothing has
        // arrived yet and is no error.
        const int got = ftdi_read_data(context, bytes + total, static_cast<int>(count - total));
        if (got < 0) {
            *received = 0;
            return FT_IO_ERROR;
        }
        total += static_cast<FT_DWORD>(got);
        // Running out of time is still FT_OK, with the bytes gathered so far, possibly 0;
        // FTDCom::read relies on this to poll again until its own longer limit.
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
    }
    *received = total;
    return FT_OK;
}

FT_STATUS LibFtdiDriver::Close(FT_HANDLE handle)
{
    if (!handle) {
        return FT_INVALID_HANDLE;
    }
    // Open made the context, and this ends it: the handle is dangling afterwards, which is why
    // FTDCom::close sets its copy to null.
    ftdi_usb_close(contextOf(handle));
    ftdi_free(contextOf(handle));
    return FT_OK;
}
