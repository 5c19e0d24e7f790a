// Orbit, pan and dolly of the relief preview's camera.
#include "cameracontrol.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "camera.h"

namespace {
// A w of 0 treats v as a direction and 1 as a point; only a point would be moved by a translation
// in the matrix.
glm::vec3 turned(const glm::mat4& rotation, const glm::vec3& v, float w)
{
    return glm::vec3(rotation * glm::vec4(v, w));
}
} // namespace

// Stores the starting point, so that the first move of a drag is measured from the press and the
// view does not jump.
void CameraControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    lastX = static_cast<float>(at.x());
    lastY = static_cast<float>(at.y());
}

void CameraControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const float x = static_cast<float>(at.x());
    const float y = static_cast<float>(at.y());
    const float dx = x - lastX;
    const float dy = y - lastY;
    if (target) {
        // The left button is tested first, so holding both buttons orbits and does not pan.
        if (event->buttons() & Qt::LeftButton) {
            pitch(-dy * sensitivity);
            // With the default sensitivity of 0.2, a drag of 10 pixels to the right turns the
            // camera by -2 degrees.
            yaw(-dx * sensitivity);
        } else if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) {
            // The eye moves against the horizontal drag, so the scene follows the pointer: 100
            // pixels to the right shift the eye 0.5 to the left. Widget y grows downwards, hence
            // the opposite sign here.
            target->setPosition(target->position() + (MoveSpeed * dy) * target->up());
            target->setPosition(target->position() - (MoveSpeed * dx) * target->right());
        }
    }
    // Updated even without a camera or a button, so a later drag starts from the current position.
    lastX = x;
    lastY = y;
}

void CameraControl::wheelEvent(QWheelEvent* event)
{
    if (!target)
        return;
    const float step = event->angleDelta().y() >= 1 ? 1.0f : -1.0f;
    // Only the sign of the wheel's delta counts, not its size; with the defaults one step is 0.2 *
    // 1.1375 = 0.2275.
    target->scale(scaleSpeed * WheelStep * step);
}

void CameraControl::pitch(float degrees)
{
    if (!target)
        return;
    // The right vector is the axis of this turn and so stays as it is; only up and the position
    // are written back.
    const glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::normalize(target->right()));
    target->setUp(turned(rotation, target->up(), 0.0f));
    target->setPosition(turned(rotation, target->position(), 1.0f));
}

void CameraControl::yaw(float degrees)
{
    if (!target)
        return;
    // Turning about the fixed world axis and not the camera's own up keeps a level right vector
    // level.
    const glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    target->setUp(turned(rotation, target->up(), 0.0f));
    target->setRight(turned(rotation, target->right(), 0.0f));
    target->setPosition(turned(rotation, target->position(), 1.0f));
}
