// UDP framing: checksummed pieces, resent while the controller asks for it, at most three sends.
#include "udp.h"

#include "stdafx.h"
#include "udpcom.h"

#include <algorithm>
#include <cstdint>
#include <vector>

UDP::UDP(std::unique_ptr<Comm> inner) : m_inner(inner ? std::move(inner) : std::make_unique<UDPCom>()) {}

UDP::~UDP() = default;

int UDP::open(const char* name) { return m_inner->open(name); }

std::size_t UDP::read(void* buffer, std::size_t count) { return m_inner->read(buffer, count); }

int UDP::close() { return m_inner->close(); }

void UDP::discardPending()
{
    if (auto* socket = dynamic_cast<UDPCom*>(m_inner.get())) {
        socket->discardPending();
    }
}

std::size_t UDP::write(void* data, std::size_t count)
{
    if (count == 0 || !data) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(data);
    for (std::size_t done = 0; done < count;) {
        const std::size_t piece = std::min(kMaxPiece, count - done);
        if (checkWrite(bytes + done, piece) == 0) {
            return 0;
        }
        done += piece;
    }
    return count;
}

std::size_t UDP::checkWrite(void* piece, std::size_t n)
{
    const auto* bytes = static_cast<const unsigned char*>(piece);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum = static_cast<std::uint16_t>(sum + bytes[i]);
    }
    std::vector<unsigned char> datagram(n + kChecksumBytes);
    datagram[0] = static_cast<unsigned char>(sum >> 8);
    datagram[1] = static_cast<unsigned char>(sum & 0xFF);
    std::copy(bytes, bytes + n, datagram.begin() + kChecksumBytes);

    // Whatever waits before the piece leaves (a reply that came after its read gave up) would be taken for
    // this piece's acknowledgement and put every later exchange out of step.
    discardPending();
    for (int send = 0; send < kMaxSends; ++send) {
        const std::size_t written = m_inner->write(datagram.data(), datagram.size());
        if (written < kChecksumBytes) {
            return 0;
        }
        unsigned char reply = 0;
        const std::size_t received = m_inner->read(&reply, 1);
        const int ack = classifyAck(received, reply);
        if (ack == kAckDelivered) {
            return written - kChecksumBytes;
        }
        if (ack != kAckResend) {
            return 0;
        }
    }
    return 0;
}
