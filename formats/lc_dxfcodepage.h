// The code page of a DXF file of the versions before AC1021 ("$DWGCODEPAGE"): how its text is held in bytes.
#pragma once

#include <string>
#include <string_view>

// Characters the code page holds are its bytes; every other character is the escape "\U+XXXX". The drawing's
// text is UTF-8. Conversions go through the C library's iconv, opened when text past ASCII first needs them.
class LC_DxfCodePage {
public:
    // A DXF code-page name ("ANSI_1252", "ISO8859-1", "DOS850", ...), in any case. A name not known here
    // reads as Latin-1, which keeps every byte, and writes ASCII, escaping the rest.
    explicit LC_DxfCodePage(const std::string& dxfName);
    ~LC_DxfCodePage();
    LC_DxfCodePage(const LC_DxfCodePage&) = delete;
    LC_DxfCodePage& operator=(const LC_DxfCodePage&) = delete;

    // UTF-8 text as the file holds it. A broken UTF-8 sequence, or a character past what the escape can
    // name, becomes "?".
    std::string encode(std::string_view utf8) const;
    void appendEncoded(std::string& out, std::string_view utf8) const;
    // The file's bytes as UTF-8, escapes resolved. Text that is valid UTF-8 already is taken as such: some
    // writers put UTF-8 into files of the older versions.
    std::string decode(std::string_view bytes) const;

    // "\U+XXXX" escapes in UTF-8 text as their characters (the files from AC1021 on are UTF-8 but may still
    // carry them).
    static std::string unescape(std::string_view utf8);
    static bool isUtf8(std::string_view text);
    static void appendUtf8(std::string& out, char32_t code);

private:
    // Converter handles, as iconv_t; null until first needed, (void*)-1 when the code page cannot be opened.
    void* encoder() const;
    void* decoder() const;

    std::string iconvName;
    mutable void* toFile = nullptr;
    mutable void* fromFile = nullptr;
};
