// The relief preview's scene kit: the camera's matrices against GLM's, and orbit, pan and dolly from mouse and
// wheel input.
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "camera.h"
#include "cameracontrol.h"

namespace {
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

QMouseEvent sceneMouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                       Qt::NoModifier);
}

QWheelEvent sceneWheel(int delta)
{
    return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}
} // namespace

TEST(SceneCamera, FreshCameraLooksDownMinusZFromFiveUnits)
{
    const Camera camera(60.0f, 1.5f, 0.1f, 1000.0f);
    expectVec(camera.direction(), {0, 0, -1});
    const glm::vec4 origin = camera.getViewMatrix() * glm::vec4(0, 0, 0, 1);
    expectVec(glm::vec3(origin), {0, 0, -5});
    // The view and projection GLM gives for the same eye and lens.
    const glm::mat4 view = glm::lookAtRH(glm::vec3(0, 0, 5), glm::vec3(0, 0, 4), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspectiveRH_NO(glm::radians(60.0f), 1.5f, 0.1f, 1000.0f);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(camera.getViewMatrix()[c][r], view[c][r], 1e-6f) << c << "," << r;
            EXPECT_NEAR(camera.getProjectionMatrix()[c][r], projection[c][r], 1e-5f) << c << "," << r;
        }
    }
    // The lens written out: 1 / tan(30°) on y, the aspect on x, the depth range -1..1.
    const glm::mat4 lens = camera.getProjectionMatrix();
    const float f = 1.0f / std::tan(glm::radians(30.0f));
    EXPECT_NEAR(lens[1][1], f, 1e-5f);
    EXPECT_NEAR(lens[0][0], f / 1.5f, 1e-5f);
    EXPECT_NEAR(lens[2][3], -1.0f, 0.0f);
    EXPECT_NEAR(lens[2][2], -(1000.0f + 0.1f) / (1000.0f - 0.1f), 1e-6f);
    EXPECT_NEAR(lens[3][2], -2.0f * 1000.0f * 0.1f / (1000.0f - 0.1f), 1e-6f);
}

TEST(SceneCamera, ScaleMovesAlongTheViewAndWheelStepsDolly)
{
    Camera camera(60.0f, 1.0f, 0.1f, 1000.0f);
    camera.scale(1.0f);
    expectVec(camera.position(), {0, 0, 4});

    struct Case {
        int delta;
        float moved; // towards the scene
    };
    const Case cases[] = {{120, 0.2275f}, {-120, -0.2275f}, {1, 0.2275f}, {0, -0.2275f}};
    for (const Case& c : cases) {
        Camera fresh(60.0f, 1.0f, 0.1f, 1000.0f);
        CameraControl control;
        control.setCamera(&fresh);
        QWheelEvent event = sceneWheel(c.delta);
        control.wheelEvent(&event);
        EXPECT_NEAR(5.0f - fresh.position().z, c.moved, 1e-6f) << c.delta;
    }
}

TEST(SceneCamera, YawAndPitchOrbitTheOrigin)
{
    Camera camera(60.0f, 1.0f, 0.1f, 1000.0f);
    CameraControl control;
    control.setCamera(&camera);
    control.yaw(90.0f);
    expectVec(camera.position(), {5, 0, 0});
    expectVec(camera.right(), {0, 0, -1});
    expectVec(camera.up(), {0, 1, 0});
    // Still looking at the origin.
    expectVec(glm::vec3(camera.getViewMatrix() * glm::vec4(0, 0, 0, 1)), {0, 0, -5});

    // Pitch turns about the camera's right axis: up from the side, the eye rises.
    control.pitch(-90.0f);
    expectVec(camera.position(), {0, 5, 0});
    expectVec(camera.right(), {0, 0, -1});
    expectVec(glm::vec3(camera.getViewMatrix() * glm::vec4(0, 0, 0, 1)), {0, 0, -5});
}

TEST(SceneCamera, DragsOrbitWithTheLeftButtonAndPanWithTheOthers)
{
    struct Case {
        Qt::MouseButtons buttons;
        QPointF to;
        glm::vec3 position;
    };
    const float yawed = 5.0f * std::sin(glm::radians(-4.0f));
    const Case cases[] = {
        // 10 pixels right at 0.4 degrees a pixel: a yaw of -4 degrees.
        {Qt::LeftButton, {110, 100}, {yawed, 0, 5.0f * std::cos(glm::radians(-4.0f))}},
        // Panning: 0.005 a pixel along up (down the screen) and against right.
        {Qt::RightButton, {110, 120}, {-0.05f, 0.1f, 5}},
        {Qt::MiddleButton, {90, 100}, {0.05f, 0, 5}},
        {Qt::NoButton, {150, 150}, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        Camera camera(60.0f, 1.0f, 0.1f, 1000.0f);
        CameraControl control;
        control.setCamera(&camera);
        control.setSensitivity(0.4f);
        QMouseEvent press = sceneMouse(QEvent::MouseButtonPress, {100, 100}, c.buttons);
        control.mousePressEvent(&press);
        QMouseEvent move = sceneMouse(QEvent::MouseMove, c.to, c.buttons);
        control.mouseMoveEvent(&move);
        expectVec(camera.position(), c.position);
        // The next drag goes on from where this one ended.
        QMouseEvent still = sceneMouse(QEvent::MouseMove, c.to, c.buttons);
        control.mouseMoveEvent(&still);
        expectVec(camera.position(), c.position);
    }
}
