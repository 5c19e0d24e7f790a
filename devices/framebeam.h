// The frame's low beam: the same share of full power on every machine, never above the scale the machine takes. The
// rules judge a frame by it and the controllers switch it on with it.
#pragma once

#include <algorithm>
#include <cmath>

struct FrameBeam {
    // 120 of 1000.
    static constexpr int kPerMille = 120;

    // The beam's S value on the scale; 0 on none.
    static int sOn(int scale)
    {
        if (scale <= 0)
            return 0;
        return std::clamp(static_cast<int>(std::lround(scale * (kPerMille / 1000.0))), 0, scale);
    }
};
