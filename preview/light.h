// A light of the relief preview: its colour and how strong its highlights are.
#pragma once

#include <glm/vec3.hpp>

class Light {
public:
    const glm::vec3& color() const { return lightColor; }
    void setColor(const glm::vec3& color) { lightColor = color; }
    float specularIntensity() const { return specular; }
    void setSpecularIntensity(float intensity) { specular = intensity; }

private:
    glm::vec3 lightColor{1.0f, 1.0f, 1.0f};
    float specular = 1.0f;
};
