// A vendor laser controller emulated for tests, on 127.0.0.1 over UDP (the link's checksummed pieces, each
// acknowledged) or on a pseudo-terminal (the serial link's plain byte stream). It answers parameter reads (axis
// positions, the status word, the job's progress), keeps every frame it was sent, and runs a streamed job: once
// the job's end record arrives it is moving for a number of status reads the test sets, its progress rising,
// then finished; an axis move keeps it moving for a number of reads the test sets too (none unless set). Time passes
// only with status reads, so tests wait on what the emulation saw, never the clock.
#pragma once

#include "vtwire.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// What the controller does with the frames it receives, whatever link brought them.
class VtControllerModel {
public:
    // Parameters the emulation answers.
    static constexpr unsigned short kStatusWord = 0x200;
    static constexpr unsigned short kProgress = 0x20D;
    static constexpr unsigned short kAxisX = 0x221;
    static constexpr unsigned short kAxisStep = 16;
    // The byte that ends a streamed job, and the frames of the manual commands.
    static constexpr unsigned char kJobEnd = 0xD7;
    static constexpr unsigned char kManual = 0xD8;
    static constexpr unsigned char kStop = 0x01;
    static constexpr unsigned char kAxisMove = 0xD9;
    // Status word bits: moving, a completed job, finished.
    static constexpr std::int64_t kMoving = 1;
    static constexpr std::int64_t kCompleted = 2;
    static constexpr std::int64_t kFinished = 4;

    // Every piece's payload as sent (plain), in order; a job's records arrive in pieces of their own.
    std::vector<Bytes> frames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    // Position in micrometres.
    void setPosition(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position[0] = x;
        m_position[1] = y;
        m_position[2] = z;
    }
    // A silent controller takes the link's pieces but answers no request, as one whose firmware hangs.
    void setSilent(bool on) { m_silent = on; }
    void setJobReads(int reads)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobReads = reads;
    }
    // Status reads that find the head moving after each axis move (the last one counts).
    void setMoveReads(int reads)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_moveReads = reads;
    }
    // The head stops: the next status read finds it at rest.
    void endMoves()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_moveReadsLeft = 0;
    }
    int jobsEnded() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_jobsEnded;
    }
    int statusReads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statusReads;
    }
    bool running() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_readsLeft > 0;
    }

protected:
    // What the controller answers to one piece, plain; empty for nothing beyond the acknowledgement.
    Bytes take(const Bytes& payload)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(payload);
        if (payload.size() == 4 && payload[0] == 0xDA && payload[1] == 0x00) {
            const auto parameter = static_cast<unsigned short>((payload[2] << 7) | payload[3]);
            return paramReply(parameter, valueOf(parameter));
        }
        if (payload.size() == 2 && payload[0] == kManual && payload[1] == kStop) {
            m_readsLeft = 0;
            return {};
        }
        if (!payload.empty() && payload[0] == kAxisMove) {
            m_moveReadsLeft = m_moveReads;
            return {};
        }
        for (unsigned char b : payload) {
            if (b == kJobEnd) {
                ++m_jobsEnded;
                m_readsLeft = m_jobReads;
                m_jobLength = m_jobReads;
            }
        }
        return {};
    }

    std::int64_t valueOf(unsigned short parameter)
    {
        if (parameter == kStatusWord) {
            ++m_statusReads;
            if (m_readsLeft > 0) {
                --m_readsLeft;
                return kMoving;
            }
            const std::int64_t rest = m_jobsEnded > 0 ? kFinished | kCompleted : kFinished;
            if (m_moveReadsLeft > 0) {
                --m_moveReadsLeft;
                return rest | kMoving;
            }
            return rest;
        }
        if (parameter == kProgress) {
            return m_jobLength > 0 ? (m_jobLength - m_readsLeft) * 1000 / m_jobLength : 0;
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (parameter == kAxisX + kAxisStep * axis) {
                return m_position[axis];
            }
        }
        return 0;
    }

    std::atomic<bool> m_silent{false};
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_frames;
    std::int64_t m_position[3] = {0, 0, 0};
    int m_jobReads = 3;
    int m_moveReads = 0;
    int m_moveReadsLeft = 0;
    int m_readsLeft = 0;
    int m_jobLength = 0;
    int m_jobsEnded = 0;
    int m_statusReads = 0;
};

class VtUdpController : public VtControllerModel {
public:
    static constexpr unsigned short kControllerPort = 50200;
    static constexpr unsigned char kAck = 0xCC;

    VtUdpController()
        : m_socket(m_io, boost::asio::ip::udp::endpoint(boost::asio::ip::make_address("127.0.0.1"), kControllerPort))
    {
        m_thread = std::thread([this] { run(); });
    }
    ~VtUdpController()
    {
        m_stopping = true;
        m_thread.join();
    }
    VtUdpController(const VtUdpController&) = delete;
    VtUdpController& operator=(const VtUdpController&) = delete;

private:
    void run()
    {
        unsigned char buffer[4096];
        while (!m_stopping) {
            // Short waits, so that the emulation stops soon after it is asked to.
            pollfd ready{m_socket.native_handle(), POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) {
                continue;
            }
            boost::asio::ip::udp::endpoint from;
            boost::system::error_code ec;
            const std::size_t n = m_socket.receive_from(boost::asio::buffer(buffer), from, 0, ec);
            if (ec || n < 3) {
                continue;
            }
            const Bytes payload = unscrambled(Bytes(buffer + 2, buffer + n));
            send(from, {CodeByte(kAck)});
            if (m_silent) {
                continue;
            }
            const Bytes reply = take(payload);
            if (!reply.empty()) {
                send(from, scrambled(reply));
            }
        }
    }

    void send(const boost::asio::ip::udp::endpoint& to, const Bytes& coded)
    {
        boost::system::error_code ignored;
        m_socket.send_to(boost::asio::buffer(coded), to, 0, ignored);
    }

    boost::asio::io_context m_io;
    boost::asio::ip::udp::socket m_socket;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
};

// On the controller's end of a pseudo-terminal pair: requests are found in the plain byte stream.
class VtSerialController : public VtControllerModel {
public:
    explicit VtSerialController(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        if (m_fd >= 0) {
            m_thread = std::thread([this] { run(); });
        }
    }
    ~VtSerialController()
    {
        m_stopping = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    VtSerialController(const VtSerialController&) = delete;
    VtSerialController& operator=(const VtSerialController&) = delete;
    bool isOpen() const { return m_fd >= 0; }

private:
    void run()
    {
        Bytes input;
        while (!m_stopping) {
            pollfd fd{m_fd, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0) {
                continue;
            }
            unsigned char buffer[512];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                continue;
            }
            const Bytes plain = unscrambled(Bytes(buffer, buffer + n));
            input.insert(input.end(), plain.begin(), plain.end());
            // A request is DA 00 and the parameter's two groups; everything else is taken as it came.
            std::size_t at = 0;
            while (at < input.size()) {
                if (input[at] == 0xDA && input.size() - at < 4) {
                    break;
                }
                const bool request = input[at] == 0xDA && input[at + 1] == 0x00;
                const std::size_t length = request ? 4 : 1;
                if (m_silent) {
                    at += length;
                    continue;
                }
                const Bytes reply = take(Bytes(input.begin() + at, input.begin() + at + length));
                at += length;
                if (!reply.empty()) {
                    const Bytes coded = scrambled(reply);
                    if (::write(m_fd, coded.data(), coded.size()) < 0) {
                        break;
                    }
                }
            }
            input.erase(input.begin(), input.begin() + at);
        }
    }

    int m_fd;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
};
