// The relief preview's eye.
#include "camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "rs_math.h"

namespace {
// The lens works in single precision.
constexpr float kRadiansPerDegree = static_cast<float>(RS_Math::deg2rad(1.0));
} // namespace

Camera::Camera(float fov, float aspectRatio, float nearDistance, float farDistance)
    : fieldOfView(fov), aspect(aspectRatio), nearPlane(nearDistance), farPlane(farDistance)
{}

// With the default vectors, cross((0,1,0), (1,0,0)) is (0,0,-1), so the eye at z = 5 looks towards
// the origin.
glm::vec3 Camera::direction() const { return glm::cross(upVector, rightVector); }

glm::mat4 Camera::getViewMatrix() const { return glm::lookAtRH(eye, eye + direction(), upVector); }

glm::mat4 Camera::getProjectionMatrix() const
{
    return glm::perspectiveRH_NO(fieldOfView * kRadiansPerDegree, aspect, nearPlane, farPlane);
}

// The direction is not normalised, so distance is a true length only while up and right are
// perpendicular unit vectors.
void Camera::scale(float distance) { eye += direction() * distance; }
