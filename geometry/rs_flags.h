// The 32-bit flag word carried by entities, undoables, colours, pens and polyline records.
#pragma once

#include <cstdint>

class RS_Flags {
public:
    explicit RS_Flags(unsigned f = 0) : flags(f) {}
    virtual ~RS_Flags() = default;
    RS_Flags(RS_Flags const&) = default;
    RS_Flags& operator=(RS_Flags const&) = default;

    unsigned getFlags() const { return flags; }
    void setFlags(unsigned f) { flags = f; }
    void resetFlags() { flags = 0; }
    void setFlag(unsigned f) { flags |= f; }
    void delFlag(unsigned f) { flags &= ~f; }
    void toggleFlag(unsigned f) { flags ^= f; }
    // True when any of the bits in f is set.
    bool getFlag(unsigned f) const { return (flags & f) != 0; }

private:
    std::uint32_t flags = 0;
};
