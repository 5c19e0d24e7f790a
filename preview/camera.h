// The relief preview's eye: a position with up and right vectors and a perspective lens, as view and projection
// matrices.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class Camera {
public:
    // Field of view in degrees (vertical); the aspect (width / height) must be positive.
    Camera(float fieldOfView, float aspect, float nearPlane, float farPlane);

    const glm::vec3& position() const { return eye; }
    void setPosition(const glm::vec3& position) { eye = position; }
    const glm::vec3& up() const { return upVector; }
    void setUp(const glm::vec3& up) { upVector = up; }
    const glm::vec3& right() const { return rightVector; }
    void setRight(const glm::vec3& right) { rightVector = right; }
    // Where the eye looks: cross(up, right).
    glm::vec3 direction() const;

    // Right-handed look-at from the position along the viewing direction.
    glm::mat4 getViewMatrix() const;
    // Right-handed perspective with a depth range of -1..1.
    glm::mat4 getProjectionMatrix() const;

    // Moves the eye along the viewing direction; negative distances move it back.
    void scale(float distance);

private:
    glm::vec3 eye{0.0f, 0.0f, 5.0f};
    glm::vec3 upVector{0.0f, 1.0f, 0.0f};
    glm::vec3 rightVector{1.0f, 0.0f, 0.0f};
    float fieldOfView;
    float aspect;
    float nearPlane;
    float farPlane;
};
