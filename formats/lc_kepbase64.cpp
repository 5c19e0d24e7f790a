// Base64 as the project format embeds pictures: written without padding, read in steps.
#include "lc_kepbase64.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

const char* const KepBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 decoding in steps, each taking on where the last stopped: the bytes of a picture can be hashed piece by
// piece as they are decoded. Line breaks, spaces and stray characters carry no bits; "=" counts as six zero bits.
class KepBase64Stream {
public:
    // Room the bytes of length characters may need.
    static std::size_t room(std::size_t length) { return length / 4 * 3 + 3; }

    // Decodes the characters into out, which has room(length) bytes; answers how many it wrote.
    std::size_t decode(const char* data, std::size_t length, unsigned char* out)
    {
        static const std::array<signed char, 256> values = [] {
            std::array<signed char, 256> table{};
            table.fill(-1);
            for (int i = 0; i < 64; ++i) {
                table[static_cast<unsigned char>(KepBase64Alphabet[i])] = static_cast<signed char>(i);
            }
            table[static_cast<unsigned char>('=')] = 0;
            return table;
        }();
        // Kept in locals: the stores into out could otherwise alias the state and force it through memory.
        std::uint32_t bits = state;
        int count = pending;
        std::size_t written = 0;
        std::size_t i = 0;
        while (i < length) {
            if (count == 0 && i + 4 <= length) {
                // Four characters of the alphabet in a row on a byte boundary make three whole bytes.
                const auto* quad = reinterpret_cast<const unsigned char*>(data + i);
                const int a = values[quad[0]];
                const int b = values[quad[1]];
                const int c = values[quad[2]];
                const int d = values[quad[3]];
                if ((a | b | c | d) >= 0) {
                    const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12)
                        | (std::uint32_t(c) << 6) | std::uint32_t(d);
                    out[written++] = static_cast<unsigned char>(v >> 16);
                    out[written++] = static_cast<unsigned char>(v >> 8);
                    out[written++] = static_cast<unsigned char>(v);
                    i += 4;
                    continue;
                }
            }
            const signed char v = values[static_cast<unsigned char>(data[i++])];
            if (v < 0) {
                continue;
            }
            bits = ((bits << 6) | static_cast<std::uint32_t>(v)) & 0xffffff;
            count += 6;
            if (count >= 8) {
                count -= 8;
                out[written++] = static_cast<unsigned char>((bits >> count) & 0xff);
            }
        }
        state = bits;
        pending = count;
        return written;
    }

private:
    // The last bits read and how many of them are not yet in a byte.
    std::uint32_t state = 0;
    int pending = 0;
};

} // namespace

std::string LC_KepBase64::encode(const unsigned char* data, int length)
{
    std::string out;
    if (data == nullptr || length <= 0) {
        return out;
    }
    const auto n = static_cast<std::size_t>(length);
    out.reserve((n + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += KepBase64Alphabet[(v >> 18) & 0x3f];
        out += KepBase64Alphabet[(v >> 12) & 0x3f];
        out += KepBase64Alphabet[(v >> 6) & 0x3f];
        out += KepBase64Alphabet[v & 0x3f];
    }
    // The last short group is filled with zero bits; no "=" follows.
    if (n - i == 1) {
        const std::uint32_t v = std::uint32_t(data[i]) << 16;
        out += KepBase64Alphabet[(v >> 18) & 0x3f];
        out += KepBase64Alphabet[(v >> 12) & 0x3f];
    } else if (n - i == 2) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8);
        out += KepBase64Alphabet[(v >> 18) & 0x3f];
        out += KepBase64Alphabet[(v >> 12) & 0x3f];
        out += KepBase64Alphabet[(v >> 6) & 0x3f];
    }
    return out;
}

std::string LC_KepBase64::decode(const char* data, int length, int& outLength)
{
    std::string out;
    outLength = 0;
    if (data == nullptr || length <= 0) {
        return out;
    }
    out.resize(KepBase64Stream::room(static_cast<std::size_t>(length)));
    KepBase64Stream stream;
    const std::size_t written =
        stream.decode(data, static_cast<std::size_t>(length), reinterpret_cast<unsigned char*>(&out[0]));
    out.resize(written);
    outLength = static_cast<int>(written);
    return out;
}

QByteArray LC_KepBase64::md5Hex(std::string_view text)
{
    constexpr std::size_t StepCharacters = 64 * 1024;
    std::vector<unsigned char> piece(KepBase64Stream::room(StepCharacters));
    KepBase64Stream stream;
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (std::size_t at = 0; at < text.size(); at += StepCharacters) {
        const std::size_t n = std::min(StepCharacters, text.size() - at);
        const std::size_t written = stream.decode(text.data() + at, n, piece.data());
        md5.addData(QByteArrayView(reinterpret_cast<const char*>(piece.data()), static_cast<qsizetype>(written)));
    }
    return md5.result().toHex();
}

QByteArray LC_KepBase64::bytes(std::string_view text)
{
    QByteArray bytes(static_cast<qsizetype>(KepBase64Stream::room(text.size())), Qt::Uninitialized);
    KepBase64Stream stream;
    const std::size_t written = stream.decode(text.data(), text.size(), reinterpret_cast<unsigned char*>(bytes.data()));
    bytes.truncate(static_cast<qsizetype>(written));
    return bytes;
}
