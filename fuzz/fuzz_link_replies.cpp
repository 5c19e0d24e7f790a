// Fuzz target: any bytes as a controller's answers to the link library's status, position, parameter, text and
// acknowledgement reads, over a USB driver that plays them back.
//
// The input is a run of steps, each: one byte choosing the read (low four bits) and its argument (high four),
// one byte giving the most a driver read hands over at once (0: all that is asked), one length byte and that
// many plain reply bytes. The driver scrambles them as the controller would and answers the step's request with
// them; bytes a read leaves behind stay queued, as a late reply would. An empty queue fails the read, so no
// read waits for the time-out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "ftdidriver.h"
#include "stdafx.h"
#include "veltralink.h"
#include "wirecodec.h"

namespace {

struct Playback {
    std::deque<unsigned char> queued;  // scrambled, waiting to be read
    std::vector<unsigned char> answer; // scrambled, given when the next request is written
    std::size_t piece = 0;
};

Playback& playback()
{
    static Playback state;
    return state;
}

class PlaybackDriver : public FtdiDriver {
public:
    FT_STATUS ListDevices(void*, void*, FT_DWORD) override { return FT_DEVICE_NOT_FOUND; }
    FT_STATUS Open(int, FT_HANDLE* handle) override
    {
        *handle = &m_device;
        return FT_OK;
    }
    FT_STATUS ResetDevice(FT_HANDLE) override { return FT_OK; }
    FT_STATUS SetDataCharacteristics(FT_HANDLE, unsigned char, unsigned char, unsigned char) override { return FT_OK; }
    FT_STATUS SetUSBParameters(FT_HANDLE, FT_DWORD, FT_DWORD) override { return FT_OK; }
    FT_STATUS SetTimeouts(FT_HANDLE, FT_DWORD, FT_DWORD) override { return FT_OK; }
    FT_STATUS Purge(FT_HANDLE, FT_DWORD mask) override
    {
        if (mask & FT_PURGE_RX) {
            playback().queued.clear();
        }
        return FT_OK;
    }
    FT_STATUS ClrRts(FT_HANDLE) override { return FT_OK; }
    FT_STATUS ClrDtr(FT_HANDLE) override { return FT_OK; }
    FT_STATUS Write(FT_HANDLE, void*, FT_DWORD count, FT_DWORD* written) override
    {
        Playback& p = playback();
        p.queued.insert(p.queued.end(), p.answer.begin(), p.answer.end());
        p.answer.clear();
        *written = count;
        return FT_OK;
    }
    FT_STATUS Read(FT_HANDLE, void* buffer, FT_DWORD count, FT_DWORD* received) override
    {
        Playback& p = playback();
        *received = 0;
        if (p.queued.empty()) {
            return FT_IO_ERROR;
        }
        std::size_t n = std::min<std::size_t>(count, p.queued.size());
        if (p.piece != 0) {
            n = std::min(n, p.piece);
        }
        auto* out = static_cast<unsigned char*>(buffer);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = p.queued.front();
            p.queued.pop_front();
        }
        *received = static_cast<FT_DWORD>(n);
        return FT_OK;
    }
    FT_STATUS Close(FT_HANDLE) override { return FT_OK; }

private:
    int m_device = 0;
};

constexpr unsigned short kParameter = 0x123;

void require(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

bool isFlag(int value) { return value == 0 || value == 1; }

// One read of the library, with what its result promises about the caller's memory.
void readOnce(unsigned operation, unsigned argument)
{
    switch (operation) {
    case 0: {
        structMachineStatus status{7, 7, 7, 7, 7, 7, 7, 7};
        if (VT_GetMachineStauts(&status) == 0) {
            require(isFlag(status.moving) && isFlag(status.status1) && isFlag(status.status2) && isFlag(status.status9)
                    && isFlag(status.status10) && isFlag(status.status27) && isFlag(status.status26)
                    && isFlag(status.status25));
        } else {
            require(status.moving == 7 && status.status25 == 7);
        }
        break;
    }
    case 1: {
        int moving = 7;
        require(VT_IsMove(&moving) == 0 ? isFlag(moving) : moving == 7);
        break;
    }
    case 2: {
        double position = 0.5;
        if (VT_GetAxisPos(static_cast<int>(argument % 6), &position) != 0) {
            require(position == 0.5);
        }
        break;
    }
    case 3: {
        double progress = 0.5;
        if (VT_ReadProgress(&progress) != 0) {
            require(progress == 0.5);
        }
        break;
    }
    case 4: {
        long value = 0;
        ReadParam(kParameter, value);
        break;
    }
    case 5: {
        auto value = std::make_unique<unsigned char[]>(10); // exactly what a long reply carries
        ReadParam_New(kParameter, value.get());
        break;
    }
    case 6: {
        const std::size_t size = argument + 1;
        auto text = std::make_unique<char[]>(size);
        std::memset(text.get(), 'x', size);
        if (ReadString(5, text.get(), size) == 0) {
            require(std::strlen(text.get()) < size);
        } else {
            for (std::size_t i = 0; i < size; ++i) {
                require(text[i] == 'x');
            }
        }
        break;
    }
    case 7: {
        const std::size_t size = argument * 8 + 1;
        auto buffer = std::make_unique<unsigned char[]>(size);
        unsigned long count = 0;
        if (ReadString(buffer.get(), size, count) == 0) {
            require(count > 0 && count <= size && count <= 100);
        }
        break;
    }
    case 8:
        require(VT_Check() <= 2);
        break;
    case 9: {
        auto value = std::make_unique<unsigned char[]>(5);
        VT_ReadCommand(kParameter, value.get());
        break;
    }
    case 10: {
        auto value = std::make_unique<unsigned char[]>(10);
        VT_ReadCommand_New(kParameter, value.get());
        break;
    }
    case 11: {
        auto value = std::make_unique<unsigned char[]>(5);
        VT_ReadParam2(kParameter, value.get());
        break;
    }
    default: {
        const std::size_t size = argument + 1;
        auto buffer = std::make_unique<unsigned char[]>(size);
        VT_ReadPort(buffer.get(), size);
        break;
    }
    }
}

// The reads that send no request take the step's bytes as already waiting.
bool sendsNoRequest(unsigned operation) { return (operation >= 7 && operation <= 10) || operation >= 12; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FtdiDriver::install(std::make_unique<PlaybackDriver>());
    return VT_Open(0, 0, nullptr) == 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Playback& p = playback();
    p.queued.clear();
    p.answer.clear();
    std::size_t at = 0;
    while (at + 3 <= size) {
        const unsigned operation = data[at] & 0x0F;
        const unsigned argument = data[at] >> 4;
        p.piece = data[at + 1];
        const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
        at += 3;
        std::vector<unsigned char> reply(data + at, data + at + length);
        at += length;
        codeBytes(reply.data(), reply.size());
        if (sendsNoRequest(operation)) {
            p.queued.insert(p.queued.end(), reply.begin(), reply.end());
        } else {
            p.answer = std::move(reply);
        }
        readOnce(operation, argument);
        p.answer.clear();
    }
    return 0;
}
