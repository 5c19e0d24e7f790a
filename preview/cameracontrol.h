// Mouse and wheel input turned into orbiting, panning and dollying of one camera about the world origin.
#pragma once

#include <glm/vec3.hpp>

class Camera;
class QMouseEvent;
class QWheelEvent;

class CameraControl {
public:
    CameraControl() = default;

    // Not owned; input without a camera does nothing.
    void setCamera(Camera* camera) { target = camera; }
    Camera* camera() const { return target; }
    // Degrees of turn per pixel of drag.
    void setSensitivity(float degreesPerPixel) { sensitivity = degreesPerPixel; }
    float getSensitivity() const { return sensitivity; }
    // Dolly distance per wheel step, before the wheel's factor.
    void setScaleSpeed(float speed) { scaleSpeed = speed; }
    float getScaleSpeed() const { return scaleSpeed; }

    void mousePressEvent(QMouseEvent* event);
    // Left button: orbit; right or middle button: pan.
    void mouseMoveEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event) {}
    void wheelEvent(QWheelEvent* event);
    void update() {}

    // Turns the eye and its up vector about the camera's right axis through the origin.
    void pitch(float degrees);
    // Turns the eye, up and right about the world's y axis through the origin.
    void yaw(float degrees);

    // Pan distance per pixel of drag.
    static constexpr float MoveSpeed = 0.005f;
    // A wheel step dollies by the scale speed times this.
    static constexpr float WheelStep = 1.1375f;

private:
    Camera* target = nullptr;
    float lastX = 0.0f;
    float lastY = 0.0f;
    float sensitivity = 0.2f;
    float scaleSpeed = 0.2f;
};
