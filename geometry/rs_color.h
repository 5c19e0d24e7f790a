// A 32-bit ARGB colour that may instead stand for "take the colour from the layer" or "from the block".
#pragma once

#include <cstdint>
#include <string>

#include "rs_flags.h"

class QColor;

class RS_Color : public RS_Flags {
public:
    // Named colours; each enumerator is its own ARGB value.
    enum GlobalColor : std::uint32_t {
        Black = 0xff000000u,
        White = 0xffffffffu,
        Red = 0xffff0000u,
        Green = 0xff00ff00u,
        Blue = 0xff0000ffu,
    };

    RS_Color() = default;
    RS_Color(int r, int g, int b);
    RS_Color(int r, int g, int b, int a);
    RS_Color(GlobalColor c);
    explicit RS_Color(unsigned int flags);
    explicit RS_Color(std::string const& text);
    // Copying keeps the alpha channel; assigning does not (see operator=).
    RS_Color(RS_Color const& other);
    ~RS_Color() override = default;

    static RS_Color fromString(std::string const& text);
    static RS_Color fromRgb(unsigned int rgb);
    static RS_Color fromRgb(int r, int g, int b, int a);
    static RS_Color fromRgba(unsigned int argb);

    int alpha() const { return static_cast<int>((value >> 24) & 0xffu); }
    int red() const { return static_cast<int>((value >> 16) & 0xffu); }
    int green() const { return static_cast<int>((value >> 8) & 0xffu); }
    int blue() const { return static_cast<int>(value & 0xffu); }
    void setAlpha(int a);
    void setRed(int r);
    void setGreen(int g);
    void setBlue(int b);
    void setRgb(int r, int g, int b, int a);
    // The raw ARGB value.
    std::uint32_t rgba() const { return value; }

    RS_Color stripFlags() const;
    bool isByLayer() const;
    bool isByBlock() const;

    QColor toColor() const;
    // -1 by-layer, -2 by-block, else the RGB value without alpha.
    int toIntColor() const;
    void fromIntColor(int code);
    // Perceptual distance: 0 for equal colours, 100 for black against white.
    int colorDistance(RS_Color const& other) const;

    // Copies RGB and flags; the result is always opaque.
    RS_Color& operator=(RS_Color const& other);
    // Compares RGB and flags; alpha is ignored.
    bool operator==(RS_Color const& other) const;
    bool operator!=(RS_Color const& other) const { return !(*this == other); }

private:
    void setChannel(int shift, int v);

    std::uint32_t value = 0;
};
