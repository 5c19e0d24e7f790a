// Our small USB driver layer for FTDI controllers: the calls the USB transport makes, behind a replaceable driver.
#pragma once

#include "vtexport.h"

#include <cstdint>
#include <memory>
#include <system_error>

using FT_STATUS = std::uint32_t;
using FT_HANDLE = void*;
using FT_DWORD = std::uint32_t;

constexpr FT_STATUS FT_OK = 0;
constexpr FT_STATUS FT_INVALID_HANDLE = 1;
constexpr FT_STATUS FT_DEVICE_NOT_FOUND = 2;
constexpr FT_STATUS FT_DEVICE_NOT_OPENED = 3;
constexpr FT_STATUS FT_IO_ERROR = 4;
constexpr FT_STATUS FT_INVALID_PARAMETER = 6;

// ListDevices flag words.
constexpr FT_DWORD FT_LIST_ALL = 0x20000000;
constexpr FT_DWORD FT_LIST_BY_INDEX = 0x40000000;
constexpr FT_DWORD FT_OPEN_BY_SERIAL_NUMBER = 0x00000001;
constexpr FT_DWORD FT_OPEN_BY_LOCATION = 0x00000004;

// Purge mask bits.
constexpr FT_DWORD FT_PURGE_RX = 1;
constexpr FT_DWORD FT_PURGE_TX = 2;

// A failed driver call's status as an error of the "ftdi" category (FT_OK is no error).
std::error_code ftdiError(FT_STATUS status);

// Listing all devices fills arg1 with up to this many 32-bit location words.
constexpr std::size_t kFtListCapacity = 32;
// Listing one serial number needs this many bytes in arg2.
constexpr std::size_t kFtSerialBytes = 64;

// The driver interface; the default one speaks to real devices through libftdi1.
class VT_API FtdiDriver {
public:
    virtual ~FtdiDriver() = default;

    // FT_LIST_ALL | FT_OPEN_BY_LOCATION: arg1 location words, arg2 an FT_DWORD count.
    // FT_LIST_BY_INDEX | FT_OPEN_BY_SERIAL_NUMBER: arg1 the index (as a pointer value), arg2 the serial text.
    virtual FT_STATUS ListDevices(void* arg1, void* arg2, FT_DWORD flags) = 0;
    virtual FT_STATUS Open(int deviceNumber, FT_HANDLE* handle) = 0;
    virtual FT_STATUS ResetDevice(FT_HANDLE handle) = 0;
    virtual FT_STATUS SetDataCharacteristics(FT_HANDLE handle, unsigned char wordLength, unsigned char stopBits,
                                             unsigned char parity) = 0;
    virtual FT_STATUS SetUSBParameters(FT_HANDLE handle, FT_DWORD inSize, FT_DWORD outSize) = 0;
    virtual FT_STATUS SetTimeouts(FT_HANDLE handle, FT_DWORD readMs, FT_DWORD writeMs) = 0;
    virtual FT_STATUS Purge(FT_HANDLE handle, FT_DWORD mask) = 0;
    virtual FT_STATUS ClrRts(FT_HANDLE handle) = 0;
    virtual FT_STATUS ClrDtr(FT_HANDLE handle) = 0;
    virtual FT_STATUS Write(FT_HANDLE handle, void* data, FT_DWORD count, FT_DWORD* written) = 0;
    virtual FT_STATUS Read(FT_HANDLE handle, void* buffer, FT_DWORD count, FT_DWORD* received) = 0;
    virtual FT_STATUS Close(FT_HANDLE handle) = 0;

    // Replaces the process's driver (a null driver restores the libftdi1 one). Close the link first.
    static void install(std::unique_ptr<FtdiDriver> driver);
    static FtdiDriver& current();
};

// The calls of the USB transport, forwarded to the current driver.
FT_STATUS FT_ListDevices(void* arg1, void* arg2, FT_DWORD flags);
FT_STATUS FT_Open(int deviceNumber, FT_HANDLE* handle);
FT_STATUS FT_ResetDevice(FT_HANDLE handle);
FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, unsigned char wordLength, unsigned char stopBits,
                                    unsigned char parity);
FT_STATUS FT_SetUSBParameters(FT_HANDLE handle, FT_DWORD inSize, FT_DWORD outSize);
FT_STATUS FT_SetTimeouts(FT_HANDLE handle, FT_DWORD readMs, FT_DWORD writeMs);
FT_STATUS FT_Purge(FT_HANDLE handle, FT_DWORD mask);
FT_STATUS FT_ClrRts(FT_HANDLE handle);
FT_STATUS FT_ClrDtr(FT_HANDLE handle);
FT_STATUS FT_Write(FT_HANDLE handle, void* data, FT_DWORD count, FT_DWORD* written);
FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, FT_DWORD count, FT_DWORD* received);
FT_STATUS FT_Close(FT_HANDLE handle);
