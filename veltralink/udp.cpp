// UDP framing: checksummed pieces, resent while the controller asks for it, at most three sends.
#include "udp.h"

#include "stdafx.h"
#include "udpcom.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Wraps another Comm, a UDPCom when none is given, and adds acknowledged delivery to its writes;
// opening, reading, closing and discarding pass straight through. A write is cut into pieces, and
// checkWrite sends each with its checksum and waits for a one-byte answer before the next piece
// leaves. The first piece that fails ends the write.
UDP::UDP(std::unique_ptr<Comm> inner) : m_inner(inner ? std::move(inner) : std::make_unique<UDPCom>()) {}

UDP::~UDP() = default;

int UDP::open(const char* name) { return m_inner->open(name); }

LinkTransfer UDP::read(void* buffer, std::size_t count) { return m_inner->read(buffer, count); }

int UDP::close() { return m_inner->close(); }

void UDP::discardPending() { m_inner->discardPending(); }

LinkTransfer UDP::write(void* data, std::size_t count)
{
    if (count == 0 || !data) {
        return linkFailure(std::errc::invalid_argument);
    }
    auto* bytes = static_cast<unsigned char*>(data);
    for (std::size_t done = 0; done < count;) {
        const std::size_t piece = std::min(kMaxPiece, count - done);
        const LinkTransfer sent = checkWrite(bytes + done, piece);
        if (sent.bytes == 0) {
            // Reports zero bytes for the whole write, even if earlier pieces were acknowledged.
            return {0, sent.error};
        }
        done += piece;
    }
    return {count, {}};
}

LinkTransfer UDP::checkWrite(void* piece, std::size_t n)
{
    const auto* bytes = static_cast<const unsigned char*>(piece);
    // The sum of the plain piece bytes, modulo 65536, goes in front with its high byte first: a
    // piece FF FF sums to 1FEh and is preceded by 01 FE.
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
        const LinkTransfer written = m_inner->write(datagram.data(), datagram.size());
        if (written.bytes < kChecksumBytes) {
            return written.error ? LinkTransfer{0, written.error} : linkFailure(std::errc::io_error);
        }
        unsigned char reply = 0;
        const LinkTransfer received = m_inner->read(&reply, 1);
        const int ack = classifyAck(received.bytes, reply);
        if (ack == kAckDelivered) {
            return {written.bytes - kChecksumBytes, {}};
        }
        // Only a resend request repeats the datagram; silence or an unknown byte ends the attempts
        // at once.
        if (ack != kAckResend) {
            return received.error ? LinkTransfer{0, received.error} : linkFailure(std::errc::protocol_error);
        }
    }
    return linkFailure(std::errc::protocol_error);
}
