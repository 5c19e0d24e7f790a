// A frame or job record being built: plain bytes with the wire's 7-bit number groups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class RecordBytes {
public:
    static constexpr std::size_t kCapacity = 32; // the longest record is 16 bytes

    RecordBytes& byte(unsigned value)
    {
        m_bytes[m_size++] = static_cast<unsigned char>(value & 0xFF);
        return *this;
    }
    // Five septets of the 35 low bits, most significant group first.
    RecordBytes& septets5(std::int64_t value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        for (int group = 4; group >= 0; --group) {
            byte(static_cast<unsigned>((bits >> (7 * group)) & 0x7F));
        }
        return *this;
    }
    // Two septets of the 14 low bits (14-bit two's complement for negative deltas).
    RecordBytes& septets2(std::int64_t value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        byte(static_cast<unsigned>((bits >> 7) & 0x7F));
        byte(static_cast<unsigned>(bits & 0x7F));
        return *this;
    }

    unsigned char* data() { return m_bytes.data(); }
    const unsigned char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_size; }

private:
    std::array<unsigned char, kCapacity> m_bytes{};
    std::size_t m_size = 0;
};
