// Base64 as the project format embeds pictures: written without "=" padding; read in steps that skip what is no
// part of the alphabet, so that a picture's bytes can be hashed piece by piece as they are decoded.
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

class LC_KepBase64 {
public:
    LC_KepBase64() = delete;

    static std::string encode(const unsigned char* data, int length);
    // Decoding stops at the last whole byte and skips characters outside the alphabet.
    static std::string decode(const char* data, int length, int& outLength);
    // The MD5 digest (hexadecimal) of the bytes the text decodes to, decoded and hashed piece by piece: re-opening a
    // project finds its pictures in the cache by it without holding their bytes.
    static QByteArray md5Hex(std::string_view text);
    // The whole of the text decoded.
    static QByteArray bytes(std::string_view text);
};
