// The work origin's axes: red X, green Y and blue Z arrows 10 units long, and a small square about the origin.
#pragma once

#include "shaderdrawable.h"

class OriginDrawer : public ShaderDrawable {
public:
    OriginDrawer() = default;

protected:
    bool updateData() override;
};
