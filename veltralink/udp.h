// Framing over UDP: pieces of at most 1400 bytes, each with a 16-bit sum and an acknowledgement.
#pragma once

#include "comm.h"

#include <memory>

class UDP : public Comm {
public:
    static constexpr std::size_t kMaxPiece = 1400;
    static constexpr std::size_t kChecksumBytes = 2;
    static constexpr int kMaxSends = 3;

    // Frames the given transport (owned); without one it frames a new UDP socket transport.
    explicit UDP(std::unique_ptr<Comm> inner = nullptr);
    ~UDP() override;

    int open(const char* name) override;
    // All or nothing: a piece the controller does not take fails the write (protocol_error when it refused it).
    LinkTransfer write(void* data, std::size_t count) override;
    LinkTransfer read(void* buffer, std::size_t count) override;
    int close() override;
    void discardPending() override;

    // Sends one piece until the controller acknowledges it; payload bytes delivered, 0 on failure.
    LinkTransfer checkWrite(void* piece, std::size_t n);

private:
    std::unique_ptr<Comm> m_inner;
};
