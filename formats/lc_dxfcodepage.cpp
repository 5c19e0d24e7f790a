// The code page of a DXF file of the versions before AC1021 ("$DWGCODEPAGE"): how its text is held in bytes.
#include "lc_dxfcodepage.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

#include <iconv.h>

namespace {

// iconv_open's answer for a conversion it cannot make.
void* const DxfNoConverter = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
// The UTF-8 side of both converters, and also the iconv name for files that declare UTF-8 as their
// code page.
const char* const DxfTextUtf8 = "UTF-8";
// The escape names a character of the basic plane by four hex digits.
constexpr char32_t DxfLastEscapable = 0xFFFF;
// A backslash, "U", "+" and four hex digits.
constexpr std::size_t DxfEscapeLength = 7;

// True for one to five decimal digits, the only tail a numbered code-page name may have, so no
// other characters can follow the prefix into the iconv name.
bool dxfDigits(std::string_view text)
{
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The iconv name of a DXF code-page name; empty for one not known. Only names built from this table reach
// iconv, whatever a file declares.
std::string dxfIconvName(std::string name)
{
    // Folds only ASCII letters, by hand, so the result does not depend on the program's locale.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const std::string_view n(name);
    // Swaps the DXF prefix for iconv's and keeps the number: "ANSI_1252" gives "CP1252",
    // "ISO8859-1" gives "ISO-8859-1". An empty result means no match, and the loop below goes on
    // to the next prefix.
    auto numbered = [&](std::string_view prefix, const char* iconvPrefix) -> std::string {
        if (n.substr(0, prefix.size()) == prefix && dxfDigits(n.substr(prefix.size()))) {
            return iconvPrefix + std::string(n.substr(prefix.size()));
        }
        return {};
    };
    for (const auto& [prefix, iconvPrefix] : {std::pair<std::string_view, const char*>{"ANSI_", "CP"},
                                              {"DOS", "CP"},
                                              {"ISO8859-", "ISO-8859-"},
                                              {"ISO8859_", "ISO-8859-"}}) {
        std::string known = numbered(prefix, iconvPrefix);
        if (!known.empty()) {
            return known;
        }
    }
    if (n == "UTF8" || n == "UTF-8") {
        return DxfTextUtf8;
    }
    if (n == "MACINTOSH" || n == "BIG5" || n == "GB2312" || n == "JOHAB") {
        return name;
    }
    if (n == "KSC5601") {
        return "EUC-KR";
    }
    return {};
}

// Returns -1 for a character that is no hex digit; unescape() relies on that to tell a real escape
// from plain text.
int dxfHexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// An empty name means an unknown code page. It is refused here because some iconv implementations
// take an empty name as the locale's own character set.
void* dxfOpenConverter(const std::string& to, const std::string& from)
{
    if (to.empty() || from.empty()) {
        return DxfNoConverter;
    }
    return iconv_open(to.c_str(), from.c_str());
}

} // namespace

LC_DxfCodePage::LC_DxfCodePage(const std::string& dxfName) : iconvName(dxfIconvName(dxfName)) {}

LC_DxfCodePage::~LC_DxfCodePage()
{
    for (void* handle : {toFile, fromFile}) {
        // Neither null (never opened) nor the failure value is a handle iconv_close may be given.
        // The class cannot be copied, so each open handle is closed once.
        if (handle != nullptr && handle != DxfNoConverter) {
            iconv_close(static_cast<iconv_t>(handle));
        }
    }
}

void* LC_DxfCodePage::encoder() const
{
    // A failed open is stored as well: its value is not null, so later calls return it without
    // trying again. The method is const but fills this cache, so threads must not share one object
    // without a lock.
    if (toFile == nullptr) {
        toFile = dxfOpenConverter(iconvName, DxfTextUtf8);
    }
    return toFile;
}

void* LC_DxfCodePage::decoder() const
{
    if (fromFile == nullptr) {
        fromFile = dxfOpenConverter(DxfTextUtf8, iconvName);
    }
    return fromFile;
}

std::string LC_DxfCodePage::encode(std::string_view utf8) const
{
    std::string out;
    out.reserve(utf8.size());
    appendEncoded(out, utf8);
    return out;
}

void LC_DxfCodePage::appendEncoded(std::string& out, std::string_view utf8) const
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // ASCII is copied as it is and never causes a converter to be opened.
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // The number of continuation bytes the lead byte announces. A stray continuation byte gets
        // 0 and so falls to the "?" branch below.
        const std::size_t extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : (c >= 0xC0 ? 1 : 0));
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3
        // A9 this starts with 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? c : (c & (0x3F >> extra));
        bool whole = extra > 0 && i + extra < utf8.size();
        for (std::size_t k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole) {
            out += '?';
            continue;
        }
        const std::string_view character = utf8.substr(i, extra + 1);
        i += extra;
        // The code page's own bytes when it holds the character.
        void* const converter = encoder();
        if (converter != DxfNoConverter) {
            std::array<char, 16> bytes{};
            char* in = const_cast<char*>(character.data());
            std::size_t inLeft = character.size();
            char* to = bytes.data();
            std::size_t toLeft = bytes.size();
            const std::size_t done = iconv(static_cast<iconv_t>(converter), &in, &inLeft, &to, &toLeft);
            // Back to the initial shift state, whatever happened.
            iconv(static_cast<iconv_t>(converter), nullptr, nullptr, nullptr, nullptr);
            // Only -1 is failure; other results count inexact conversions and are accepted. iconv
            // has moved the output pointer past the last byte written, so it marks the end of the
            // range to append.
            if (done != static_cast<std::size_t>(-1) && inLeft == 0) {
                out.append(bytes.data(), to);
                continue;
            }
        }
        if (code > DxfLastEscapable) {
            out += '?';
            continue;
        }
        std::array<char, 16> escape{};
        const int n = std::snprintf(escape.data(), escape.size(), "\\U+%04X", static_cast<unsigned>(code));
        out.append(escape.data(), static_cast<std::size_t>(n));
    }
}

std::string LC_DxfCodePage::decode(std::string_view bytes) const
{
    // Pure ASCII passes this test too, so it needs no converter.
    if (isUtf8(bytes)) {
        return unescape(bytes);
    }
    std::string text;
    text.reserve(bytes.size() * 2);
    void* const converter = decoder();
    if (converter == DxfNoConverter) {
        // Latin-1 keeps every byte.
        for (char c : bytes) {
            appendUtf8(text, static_cast<unsigned char>(c));
        }
        return unescape(text);
    }
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::array<char, 256> chunk{};
    while (inLeft > 0) {
        char* to = chunk.data();
        std::size_t toLeft = chunk.size();
        const std::size_t done = iconv(static_cast<iconv_t>(converter), &in, &inLeft, &to, &toLeft);
        // What was converted before an error is kept. When the chunk is merely full (E2BIG), the
        // input pointer has already advanced and the next pass carries on from there.
        text.append(chunk.data(), to);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the code page does not define, or a sequence cut short: read as Latin-1.
            appendUtf8(text, static_cast<unsigned char>(*in));
            // Stepping over exactly one byte guarantees progress, and the converter then restarts
            // at the following byte.
            ++in;
            --inLeft;
            iconv(static_cast<iconv_t>(converter), nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Escapes are resolved only after conversion: in code pages such as Big5 the second byte of a
    // character can equal a backslash.
    return unescape(text);
}

std::string LC_DxfCodePage::unescape(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + DxfEscapeLength <= utf8.size() && utf8[i + 1] == 'U' && utf8[i + 2] == '+') {
            char32_t code = 0;
            bool hex = true;
            for (std::size_t k = 3; hex && k < DxfEscapeLength; ++k) {
                const int digit = dxfHexDigit(utf8[i + k]);
                hex = digit >= 0;
                code = (code << 4) | static_cast<char32_t>(digit < 0 ? 0 : digit);
            }
            // Zero and the surrogate range are not turned into characters; such an escape stays in
            // the text as written.
            if (hex && code != 0 && (code < 0xD800 || code > 0xDFFF)) {
                appendUtf8(out, code);
                // The loop's own increment takes the seventh character.
                i += DxfEscapeLength - 1;
                continue;
            }
        }
        out += utf8[i];
    }
    return out;
}

bool LC_DxfCodePage::isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
            // C0 and C1 are left out because they could only begin an overlong form of an ASCII
            // character.
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
            // Lead bytes above F4 would name code points past U+10FFFF.
            extra = 3;
        } else {
            return false;
        }
        if (extra > 0 && i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Picks the shortest form for the code point. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 |
// 2, 0x80 | 0x2C, which is E2 82 AC.
void LC_DxfCodePage::appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
