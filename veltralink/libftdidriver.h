// The USB driver on libftdi1: real FTDI devices behind the driver interface.
#pragma once

#include "ftdidriver.h"

// Overrides the calls of FtdiDriver, so code that holds the base class can work a device without
// knowing which library is behind it. Open fills in a handle, the setup, purge, line and transfer
// calls take that handle, and Close ends its use. The class itself adds no data members.
class LibFtdiDriver : public FtdiDriver {
public:
    FT_STATUS ListDevices(void* arg1, void* arg2, FT_DWORD flags) override;
    FT_STATUS Open(int deviceNumber, FT_HANDLE* handle) override;
    FT_STATUS ResetDevice(FT_HANDLE handle) override;
    FT_STATUS SetDataCharacteristics(FT_HANDLE handle, unsigned char wordLength, unsigned char stopBits,
                                     unsigned char parity) override;
    FT_STATUS SetUSBParameters(FT_HANDLE handle, FT_DWORD inSize, FT_DWORD outSize) override;
    FT_STATUS SetTimeouts(FT_HANDLE handle, FT_DWORD readMs, FT_DWORD writeMs) override;
    FT_STATUS Purge(FT_HANDLE handle, FT_DWORD mask) override;
    FT_STATUS ClrRts(FT_HANDLE handle) override;
    FT_STATUS ClrDtr(FT_HANDLE handle) override;
    FT_STATUS Write(FT_HANDLE handle, void* data, FT_DWORD count, FT_DWORD* written) override;
    FT_STATUS Read(FT_HANDLE handle, void* buffer, FT_DWORD count, FT_DWORD* received) override;
    FT_STATUS Close(FT_HANDLE handle) override;
};
