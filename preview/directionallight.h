// A light from far away: one direction of travel for the whole relief.
#pragma once

#include "light.h"

class DirectionalLight : public Light {
public:
    // The direction the light travels, from the light towards the surface.
    const glm::vec3& direction() const { return travel; }
    void setDirection(const glm::vec3& direction) { travel = direction; }

private:
    glm::vec3 travel{-1.0f, -1.0f, -1.0f};
};
