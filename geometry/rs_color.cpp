// Colour values, their "#rrggbb" text forms and the perceptual distance between two colours.
#include "rs_color.h"

#include <cmath>

#include <QColor>

#include "rs.h"

namespace {

// Colours are packed into one 32-bit word, alpha in the top byte, then red, green and blue, while
// the by-layer and by-block marks live apart in the inherited flags. Constructors, setters and
// parsers write that word, mostly through colorPack or setChannel. Copy construction keeps alpha
// but assignment forces it opaque, so the factories set value directly on a local colour.
constexpr std::uint32_t kColorOpaque = 0xff000000u;
constexpr std::uint32_t kColorRgbMask = 0x00ffffffu;
constexpr double kColorDistanceScale = 7.64834; // maps black-to-white onto 100

// Keeps only the low eight bits of each channel, so a value out of range wraps instead of being
// clamped: 256 becomes 0 and -1 becomes 255.
std::uint32_t colorPack(int r, int g, int b, int a)
{
    return (static_cast<std::uint32_t>(a & 0xff) << 24) | (static_cast<std::uint32_t>(r & 0xff) << 16)
        | (static_cast<std::uint32_t>(g & 0xff) << 8) | static_cast<std::uint32_t>(b & 0xff);
}

// Value of one hexadecimal digit, or -1.
int colorHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RS_Color::RS_Color(int r, int g, int b) : value(colorPack(r, g, b, 255)) {}

RS_Color::RS_Color(int r, int g, int b, int a) : value(colorPack(r, g, b, a)) {}

RS_Color::RS_Color(GlobalColor c) : value(static_cast<std::uint32_t>(c)) {}

// The number is taken as flags, not as a colour, and value stays 0; fromRgb and fromRgba take
// packed colours.
RS_Color::RS_Color(unsigned int flags) : RS_Flags(flags) {}

RS_Color::RS_Color(std::string const& text) : RS_Color(fromString(text)) {}

RS_Color::RS_Color(RS_Color const& other) : RS_Flags(other), value(other.value) {}

// Text without a leading '#' and text with a bad digit both give value 0, which has zero alpha.
RS_Color RS_Color::fromString(std::string const& text)
{
    RS_Color result;
    if (text.empty() || text[0] != '#')
        return result;

    std::uint32_t parsed = 0xffffffffu;
    bool bad = false;
    auto pair = [&](std::size_t pos) {
        int hi = colorHexDigit(text[pos]);
        int lo = colorHexDigit(text[pos + 1]);
        if (hi < 0 || lo < 0) {
            bad = true;
            return 0;
        }
        return hi * 16 + lo;
    };
    auto single = [&](std::size_t pos) {
        int d = colorHexDigit(text[pos]);
        if (d < 0) {
            bad = true;
            return 0;
        }
        return d;
    };

    // The length counts the '#', so each case reads only characters that exist. Nine characters
    // put alpha first: "#80ff0000" is red with alpha 128.
    switch (text.size()) {
    case 9: {
        int a = pair(1), r = pair(3), g = pair(5), b = pair(7);
        parsed = colorPack(r, g, b, a);
        break;
    }
    case 7: {
        int r = pair(1), g = pair(3), b = pair(5);
        parsed = colorPack(r, g, b, 255);
        break;
    }
    case 4: {
        // Each digit is the channel value itself (0-15), not doubled.
        int r = single(1), g = single(2), b = single(3);
        parsed = colorPack(r, g, b, 255);
        break;
    }
    default:
        break; // unknown length: opaque white
    }
    result.value = bad ? 0u : parsed;
    return result;
}

RS_Color RS_Color::fromRgb(unsigned int rgb)
{
    RS_Color c;
    c.value = (rgb & kColorRgbMask) | kColorOpaque;
    return c;
}

// Unlike the constructors, which wrap, one channel outside 0 to 255 leaves the whole value 0.
RS_Color RS_Color::fromRgb(int r, int g, int b, int a)
{
    auto inRange = [](int v) { return v >= 0 && v <= 255; };
    RS_Color c;
    if (inRange(r) && inRange(g) && inRange(b) && inRange(a))
        c.value = colorPack(r, g, b, a);
    return c;
}

RS_Color RS_Color::fromRgba(unsigned int argb)
{
    RS_Color c;
    c.value = argb;
    return c;
}

void RS_Color::setChannel(int shift, int v)
{
    value = (value & ~(0xffu << shift)) | (static_cast<std::uint32_t>(v & 0xff) << shift);
}

void RS_Color::setAlpha(int a) { setChannel(24, a); }

void RS_Color::setRed(int r) { setChannel(16, r); }

void RS_Color::setGreen(int g) { setChannel(8, g); }

void RS_Color::setBlue(int b) { setChannel(0, b); }

void RS_Color::setRgb(int r, int g, int b, int a) { value = colorPack(r, g, b, a); }

// Alpha goes along with the flags: fromRgb makes the result opaque.
RS_Color RS_Color::stripFlags() const { return fromRgb(value); }

bool RS_Color::isByLayer() const { return getFlag(RS2::FlagByLayer); }

bool RS_Color::isByBlock() const { return getFlag(RS2::FlagByBlock); }

// QColor built from a QRgb ignores its alpha, so the result is opaque.
QColor RS_Color::toColor() const { return QColor(static_cast<QRgb>(value)); }

int RS_Color::toIntColor() const
{
    if (isByLayer())
        return -1;
    if (isByBlock())
        return -2;
    return static_cast<int>(value & kColorRgbMask);
}

void RS_Color::fromIntColor(int code)
{
    if (code == -2) {
        setFlags(RS2::FlagByBlock);
    } else if (code == -1) {
        setFlags(RS2::FlagByLayer);
    } else {
        // The opaque constant serves as the alpha mask here: the old alpha stays and only the RGB
        // bits are replaced.
        value = (value & kColorOpaque) | (static_cast<std::uint32_t>(code) & kColorRgbMask);
    }
}

int RS_Color::colorDistance(RS_Color const& other) const
{
    const int rMean = (red() + other.red()) >> 1;
    const double dR = other.red() - red();
    const double dG = other.green() - green();
    const double dB = other.blue() - blue();
    // The mean red shifts weight between red and blue, while green always counts fourfold. Black
    // against white has a mean of 127, so d is the root of 65025 * (639/256 + 4 + 640/256), about
    // 764.83, which the scale turns into 100.
    const double d = std::sqrt(dR * dR * (rMean + 512) / 256.0 + 4.0 * dG * dG + dB * dB * (767 - rMean) / 256.0);
    return static_cast<int>(std::lround(d / kColorDistanceScale));
}

RS_Color& RS_Color::operator=(RS_Color const& other)
{
    RS_Flags::operator=(other);
    value = (other.value & kColorRgbMask) | kColorOpaque;
    return *this;
}

// Value 0 therefore equals an opaque black with the same flags.
bool RS_Color::operator==(RS_Color const& other) const
{
    return (value & kColorRgbMask) == (other.value & kColorRgbMask) && getFlags() == other.getFlags();
}
