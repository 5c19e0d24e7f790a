// Test helpers for the link library: the wire scrambler, reply builders and a recording FTDI driver.
#pragma once

#include "ftdidriver.h"
#include "veltralink.h"
#include "vtwire.h"
#include "wirecodec.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Stands in for the FTDI driver, so that tests can script what the link library reads and see what
// it wrote. FakeFtdiInstall puts a FakeFtdiDriver in place and shares one FakeFtdiState with it: a
// test sets failures and replies on the state, runs the library, then takes out the recorded calls
// and writes. Replies are given plain and scrambled as they are queued, while writes are kept just
// as they left the library. The state's mutex and condition variable also let two threads meet
// around a held reply, which shows whether a second call can write between a request and its
// answer.
inline std::string hex(const Bytes& bytes)
{
    std::string text;
    // Two hex digits, a space and the terminating zero fill the four bytes exactly.
    char piece[4];
    for (unsigned char b : bytes) {
        std::snprintf(piece, sizeof piece, "%02X ", b);
        text += piece;
    }
    // Drops the last space, so DA 00 gives "DA 00". The guard is needed because pop_back on an
    // empty string is undefined.
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

// What the recording driver saw and what it will answer.
struct FakeFtdiState {
    // Code that touches the fields directly has to take this lock itself while another thread may
    // be inside the library.
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<Bytes> writes; // as they left the library (scrambled)
    std::deque<Bytes> replies; // scrambled bytes handed to reads, one reply per read
    std::vector<std::string> serials{"VT42A1"};
    bool failOpen = false;
    bool failReset = false;
    // Counts down on each write that succeeds: from 2, two writes pass and the third fails. It
    // then stays at 0, so later writes fail as well.
    int writesBeforeFailure = -1; // -1 never fails
    FT_STATUS readStatus = FT_OK; // what every read answers; anything but FT_OK fails it
    int readCalls = 0;
    FT_DWORD maxWriteBytes = 0;        // a write takes at most this many bytes; 0 takes all
    bool requestAwaitingReply = false; // a parameter request was written and its reply not yet read
    bool interleaved = false;          // a write came between a request and its reply
    // Holding a reply: the read of a requested reply waits until a rival call is on its way, then gives that
    // call a moment to write in between; only a missing library lock lets it.
    bool holdReplies = false;
    // Stays true once set, so a thread that starts waiting after the read was held is not left
    // behind.
    bool readHeld = false;
    bool rivalStarting = false;
    std::condition_variable changed;

    // Waits until a read holds a requested reply.
    bool awaitHeldRead()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked under the lock before any waiting. The result is false when no
        // read was held within ten seconds.
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return readHeld; });
    }
    // To be called just before the rival's own library call. The flag stays set, so a read that is
    // held only afterwards goes straight past its first wait.
    void announceRival()
    {
        std::lock_guard<std::mutex> lock(mutex);
        rivalStarting = true;
        changed.notify_all();
    }

    // Empties the record in the same locked step, so the next take returns only what was written
    // since this one.
    std::vector<Bytes> takeWrites()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Bytes> out;
        out.swap(writes);
        return out;
    }
    // Writes and reads are not in this list: they show up in writes and readCalls.
    std::vector<std::string> takeCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    void reply(const Bytes& plain)
    {
        std::lock_guard<std::mutex> lock(mutex);
        replies.push_back(scrambled(plain));
    }
};

// Shares ownership of the state, so the records outlive the driver object once another driver is
// installed.
class FakeFtdiDriver : public FtdiDriver {
public:
    explicit FakeFtdiDriver(std::shared_ptr<FakeFtdiState> state) : m_state(std::move(state)) {}

    FT_STATUS ListDevices(void* arg1, void* arg2, FT_DWORD flags) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->calls.push_back("ListDevices " + std::to_string(flags));
        // With these flags the call is a count query answered through arg2. Other flags ask for
        // the serial of one device.
        if (flags == (FT_LIST_ALL | FT_OPEN_BY_LOCATION)) {
            *static_cast<FT_DWORD*>(arg2) = static_cast<FT_DWORD>(m_state->serials.size());
            return FT_OK;
        }
        // Here arg1 is the device index itself, carried in the pointer value. With the one default
        // serial, index 0 is found and index 1 answers FT_DEVICE_NOT_FOUND.
        const auto index = reinterpret_cast<std::uintptr_t>(arg1);
        if (index >= m_state->serials.size()) {
            return FT_DEVICE_NOT_FOUND;
        }
        const std::string& serial = m_state->serials[index];
        // Copies the terminating zero too, so the caller's buffer needs room for one byte more
        // than the serial.
        std::memcpy(arg2, serial.c_str(), serial.size() + 1);
        return FT_OK;
    }
    FT_STATUS Open(int deviceNumber, FT_HANDLE* handle) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->calls.push_back("Open " + std::to_string(deviceNumber));
        if (m_state->failOpen) {
            return FT_DEVICE_NOT_FOUND;
        }
        *handle = &m_device;
        return FT_OK;
    }
    FT_STATUS ResetDevice(FT_HANDLE) override { return record("ResetDevice", m_state->failReset); }
    FT_STATUS SetDataCharacteristics(FT_HANDLE, unsigned char bits, unsigned char stop, unsigned char parity) override
    {
        return record("SetDataCharacteristics " + std::to_string(bits) + " " + std::to_string(stop) + " "
                      + std::to_string(parity));
    }
    FT_STATUS SetUSBParameters(FT_HANDLE, FT_DWORD in, FT_DWORD out) override
    {
        return record("SetUSBParameters " + std::to_string(in) + " " + std::to_string(out));
    }
    FT_STATUS SetTimeouts(FT_HANDLE, FT_DWORD readMs, FT_DWORD writeMs) override
    {
        return record("SetTimeouts " + std::to_string(readMs) + " " + std::to_string(writeMs));
    }
    FT_STATUS Purge(FT_HANDLE, FT_DWORD mask) override { return record("Purge " + std::to_string(mask)); }
    FT_STATUS ClrRts(FT_HANDLE) override { return record("ClrRts"); }
    FT_STATUS ClrDtr(FT_HANDLE) override { return record("ClrDtr"); }
    FT_STATUS Write(FT_HANDLE, void* data, FT_DWORD count, FT_DWORD* written) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // A failing write leaves nothing in writes and reports zero bytes written.
        if (m_state->writesBeforeFailure == 0) {
            *written = 0;
            return FT_IO_ERROR;
        }
        if (m_state->writesBeforeFailure > 0) {
            --m_state->writesBeforeFailure;
        }
        // A short write still answers FT_OK; only the written count tells the caller that bytes
        // remain.
        if (m_state->maxWriteBytes != 0) {
            count = std::min(count, m_state->maxWriteBytes);
        }
        const auto* bytes = static_cast<const unsigned char*>(data);
        Bytes sent(bytes, bytes + count);
        // Looks at the flag as the previous write left it, so this has to come before the flag is
        // worked out anew for the present write.
        if (m_state->requestAwaitingReply) {
            m_state->interleaved = true;
        }
        // A request is four bytes that start with DA 00 once unscrambled. The count is the
        // shortened one and is tested first, so the two bytes looked at exist.
        m_state->requestAwaitingReply = count == 4 && UncodeByte(sent[0]) == 0xDA && UncodeByte(sent[1]) == 0x00;
        m_state->writes.push_back(std::move(sent));
        m_state->changed.notify_all();
        *written = count;
        return FT_OK;
    }
    FT_STATUS Read(FT_HANDLE, void* buffer, FT_DWORD count, FT_DWORD* received) override
    {
        {
            // The lock is confined to this block, so an idle read does not keep other threads out
            // while it sleeps.
            std::unique_lock<std::mutex> lock(m_state->mutex);
            ++m_state->readCalls;
            if (m_state->readStatus != FT_OK) {
                *received = 0;
                return m_state->readStatus;
            }
            // Both waits release the mutex, which is what lets a rival write get in. If the
            // library keeps the rival out, the second wait runs its 500 ms and interleaved stays
            // false. Clearing holdReplies makes this happen for one read only.
            if (m_state->holdReplies && m_state->requestAwaitingReply) {
                m_state->readHeld = true;
                m_state->changed.notify_all();
                m_state->changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_state->rivalStarting; });
                m_state->changed.wait_for(lock, std::chrono::milliseconds(500),
                                          [this] { return m_state->interleaved; });
                m_state->holdReplies = false;
            }
            m_state->requestAwaitingReply = false;
            if (!m_state->replies.empty()) {
                Bytes& next = m_state->replies.front();
                // A read takes from one reply only and leaves the rest at the front: an 8-byte
                // reply read 3 bytes at a time comes out as 3, 3 and 2.
                const std::size_t n = std::min<std::size_t>(count, next.size());
                std::memcpy(buffer, next.data(), n);
                next.erase(next.begin(), next.begin() + static_cast<long>(n));
                if (next.empty()) {
                    m_state->replies.pop_front();
                }
                *received = static_cast<FT_DWORD>(n);
                return FT_OK;
            }
        }
        // Nothing waiting: behave like the driver's 100 ms read time-out, shortened.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        *received = 0;
        return FT_OK;
    }
    FT_STATUS Close(FT_HANDLE) override { return record("Close"); }

private:
    // Logs the call before the status is chosen, so a call that fails is in the list as well.
    FT_STATUS record(const std::string& call, bool fail = false)
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->calls.push_back(call);
        return fail ? FT_IO_ERROR : FT_OK;
    }

    std::shared_ptr<FakeFtdiState> m_state;
    // Only its address matters: it serves as a handle that is not null.
    int m_device = 0;
};

// Installs a fresh recording driver; the link is closed and the driver restored afterwards.
class FakeFtdiInstall {
public:
    FakeFtdiInstall() : state(std::make_shared<FakeFtdiState>())
    {
        // Comes before the install, so a link left open is closed through the driver that was in
        // place until now.
        VT_Close();
        FtdiDriver::install(std::make_unique<FakeFtdiDriver>(state));
    }
    ~FakeFtdiInstall()
    {
        // Closes while the recording driver is still installed. The two settings then go back to
        // 0, so that a value set in one test does not reach the next.
        VT_Close();
        VT_SetQuitProcess(0);
        VT_SetInfinity(0);
        FtdiDriver::install(nullptr);
    }
    // A copy would run the destructor a second time and take the driver away from a test still
    // using it.
    FakeFtdiInstall(const FakeFtdiInstall&) = delete;
    FakeFtdiInstall& operator=(const FakeFtdiInstall&) = delete;

    std::shared_ptr<FakeFtdiState> state;
};
