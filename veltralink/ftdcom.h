// USB transport to a controller on an FTDI chip, through our USB driver layer.
#pragma once

#include "comm.h"
#include "ftdidriver.h"

class FTDCom : public Comm {
public:
    // Driver settings the controller expects.
    static constexpr unsigned char kWordLength = 8;
    static constexpr unsigned char kStopBits = 0; // one stop bit
    static constexpr unsigned char kParity = 0;   // none
    static constexpr FT_DWORD kInTransferSize = 1024;
    static constexpr FT_DWORD kOutTransferSize = 1204; // the controller is tuned for 1204, not 1024
    static constexpr FT_DWORD kDriverReadTimeoutMs = 100;
    static constexpr FT_DWORD kDriverWriteTimeoutMs = 1000;
    static constexpr FT_DWORD kListAllFlags = FT_LIST_ALL | FT_OPEN_BY_LOCATION;
    static constexpr FT_DWORD kListSerialFlags = FT_LIST_BY_INDEX | FT_OPEN_BY_SERIAL_NUMBER;
    static constexpr std::size_t kListBufferBytes = 128;

    FTDCom() = default;
    ~FTDCom() override;

    int open(const char* name) override;
    LinkTransfer write(void* data, std::size_t count) override;
    // A failed driver read ends the read at once with the driver's error; a time-out leaves the link open.
    LinkTransfer read(void* buffer, std::size_t count) override;
    int close() override;
    void discardPending() override;

    // 0 and count set when devices are present, else 1 and count 0.
    static int GetUSBDeviceNum(unsigned short& count);
    // Copies the device's serial number with its terminating zero into out (size bytes); 1 when it
    // fails or does not fit, out then untouched.
    static int GetUSBSerialNumber(unsigned short index, char* out, std::size_t size);

private:
    FT_HANDLE m_handle = nullptr;
};
