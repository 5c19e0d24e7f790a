// The installed USB driver and the call forwarders the USB transport uses.
#include "ftdidriver.h"

#include "libftdidriver.h"

#include <string>

namespace {

// Routes the FT_ calls to one process-wide driver object and turns its status codes into
// std::error_code values. Each forwarder looks the driver up anew, so a replacement takes effect
// from the next call; if none is installed, the lookup makes the libftdi one first. The forwarders
// add no checks, and neither lookup nor replacement takes a lock, so callers have to keep them
// from overlapping.
class FtdiCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "ftdi"; }
    std::string message(int status) const override
    {
        switch (static_cast<FT_STATUS>(status)) {
        case FT_INVALID_HANDLE:
            return "invalid device handle";
        case FT_DEVICE_NOT_FOUND:
            return "device not found";
        case FT_DEVICE_NOT_OPENED:
            return "device not opened";
        case FT_IO_ERROR:
            return "USB input/output error";
        case FT_INVALID_PARAMETER:
            return "invalid parameter";
        default:
            // Codes without a text of their own show their number: 5 gives "driver status 5".
            return "driver status " + std::to_string(status);
        }
    }
};

std::unique_ptr<FtdiDriver>& installedDriver()
{
    // Built on first use, so it is ready even for constructors of globals in other files; a global
    // whose constructor calls this is destroyed before the driver.
    static std::unique_ptr<FtdiDriver> driver;
    return driver;
}

} // namespace

std::error_code ftdiError(FT_STATUS status)
{
    // error_code keeps a pointer to its category and compares categories by address, so there must
    // be one object that lives on after the call.
    static const FtdiCategory category;
    return {static_cast<int>(status), category};
}

// Assigning destroys the previous driver at once, so handles it gave out must no longer be in use.
void FtdiDriver::install(std::unique_ptr<FtdiDriver> driver) { installedDriver() = std::move(driver); }

FtdiDriver& FtdiDriver::current()
{
    auto& driver = installedDriver();
    if (!driver) {
        driver = std::make_unique<LibFtdiDriver>();
    }
    return *driver;
}

FT_STATUS FT_ListDevices(void* arg1, void* arg2, FT_DWORD flags)
{
    return FtdiDriver::current().ListDevices(arg1, arg2, flags);
}

FT_STATUS FT_Open(int deviceNumber, FT_HANDLE* handle) { return FtdiDriver::current().Open(deviceNumber, handle); }

FT_STATUS FT_ResetDevice(FT_HANDLE handle) { return FtdiDriver::current().ResetDevice(handle); }

FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, unsigned char wordLength, unsigned char stopBits,
                                    unsigned char parity)
{
    return FtdiDriver::current().SetDataCharacteristics(handle, wordLength, stopBits, parity);
}

FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, FT_DWORD inSize, FT_DWORD outSize)
{
    return FtdiDriver::current().SetUSBParameters(handle, inSize, outSize);
}

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, FT_DWORD readMs, FT_DWORD writeMs)
{
    return FtdiDriver::current().SetTimeouts(handle, readMs, writeMs);
}

FT_STATUS FT_Purge(FT_HANDLE handle, FT_DWORD mask) { return FtdiDriver::current().Purge(handle, mask); }

FT_STATUS FT_ClrRts(FT_HANDLE handle) { return FtdiDriver::current().ClrRts(handle); }

FT_STATUS FT_ClrDtr(FT_HANDLE handle) { return FtdiDriver::current().ClrDtr(handle); }

FT_STATUS FT_Write(FT_HANDLE handle, void* data, FT_DWORD count, FT_DWORD* written)
{
    return FtdiDriver::current().Write(handle, data, count, written);
}

FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, FT_DWORD count, FT_DWORD* received)
{
    return FtdiDriver::current().Read(handle, buffer, count, received);
}

FT_STATUS FT_Close(FT_HANDLE handle) { return FtdiDriver::current().Close(handle); }
