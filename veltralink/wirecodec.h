// The per-byte wire scrambler shared by the library and the controller (every byte sent, received or filed).
#pragma once

#include <cstddef>
#include <cstdint>

// The three values belong together: the controller firmware uses the same ones.
constexpr unsigned char g_dataEncryptionCode = 0x3C; // key byte
constexpr unsigned kScrambleBitA = 2;                // the two bit positions exchanged
constexpr unsigned kScrambleBitB = 5;
constexpr unsigned char kScrambleAddend = 0x47; // added modulo 256 after the key

constexpr unsigned char swapScrambleBits(unsigned char b)
{
    const unsigned a = (b >> kScrambleBitA) & 1u;
    const unsigned c = (b >> kScrambleBitB) & 1u;
    if (a == c) {
        return b;
    }
    return static_cast<unsigned char>(b ^ ((1u << kScrambleBitA) | (1u << kScrambleBitB)));
}

constexpr unsigned char CodeByte(unsigned char plain)
{
    return static_cast<unsigned char>((swapScrambleBits(plain) ^ g_dataEncryptionCode) + kScrambleAddend);
}

constexpr unsigned char UncodeByte(unsigned char coded)
{
    return swapScrambleBits(
        static_cast<unsigned char>(static_cast<unsigned char>(coded - kScrambleAddend) ^ g_dataEncryptionCode));
}

// Scrambles, or unscrambles, count bytes in place.
inline void codeBytes(unsigned char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = CodeByte(bytes[i]);
    }
}

inline void uncodeBytes(unsigned char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = UncodeByte(bytes[i]);
    }
}
