// The G-code 3D view: its camera matrices against GLM's, the fit, the animated presets, dragging and the wheel,
// repainting only on change, and a real job drawn in both themes on Mesa under Xvfb.
#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <limits>

#include "gcodedrawer.h"
#include "gcodescene.h"
#include "glgcodewidget.h"
#include "origindrawer.h"
#include "page_pictures.h"
#include "tooldrawer.h"

namespace {
// Sends a press and a single move straight to the widget, so the camera has already changed when
// this returns. The move carries the button only in its list of held buttons, as Qt does for real
// moves. No release follows; the next drag begins with its own press.
void viewDrag(QWidget& w, QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent press(QEvent::MouseButtonPress, from, w.mapToGlobal(from), button, button, modifiers);
    QApplication::sendEvent(&w, &press);
    QMouseEvent move(QEvent::MouseMove, to, w.mapToGlobal(to), Qt::NoButton, button, modifiers);
    QApplication::sendEvent(&w, &move);
}

// One call is one wheel event. The delta goes in as the angle, where 120 is one notch of a common
// mouse, and the pixel delta stays empty.
void viewWheel(QWidget& w, QPointF at, int delta)
{
    QWheelEvent event(at, w.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

// QMatrix4x4 is addressed as (row, column) and GLM as [column][row], so the indexes swap places
// here; copying them in the same order would give the transpose.
glm::mat4 toGlm(const QMatrix4x4& m)
{
    glm::mat4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            result[c][r] = m(r, c);
    return result;
}

// The tolerance is absolute and applies to each of the 16 elements, so a caller has to choose it
// for the largest values its matrix holds.
void expectMatrix(const QMatrix4x4& actual, const glm::mat4& expected, float tolerance)
{
    const glm::mat4 a = toGlm(actual);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], expected[c][r], tolerance) << "column " << c << " row " << r;
}

// The matrices as the view's state says they must be, built with GLM.
glm::mat4 expectedView(const GLGCodeWidget& view)
{
    // The eye sits on a sphere of radius r about the look-at point, in axes where y is up. With x
    // at 90 it is straight above; with x and y both 0 it is in front, on the +z side.
    const double x = glm::radians(view.xRotation());
    const double y = glm::radians(view.yRotation());
    const double r = view.distance();
    const glm::vec3 at(view.lookAt().x(), view.lookAt().y(), view.lookAt().z());
    const glm::vec3 eye = at + glm::vec3(r * std::cos(x) * std::sin(y), r * std::sin(x), r * std::cos(x) * std::cos(y));
    glm::vec3 up(0.0f, static_cast<float>(std::cos(x)), 0.0f);
    // At a pole the view direction is parallel to the y axis, and an upright vector would leave
    // the camera's roll undefined. The azimuth supplies a horizontal one instead: at 90 with y 0
    // it is (0, 0, -1), which puts program +Y up the screen. Below, the half turn in p reverses
    // it. The exact comparison works because the view stops at exactly 90 or -90.
    if (std::fabs(view.xRotation()) == 90.0) {
        const double p = view.xRotation() < 0 ? M_PI : 0.0;
        up = glm::vec3(-std::sin(y + p), std::cos(x), -std::cos(y + p));
    }
    // GLM multiplies on the right, so a point meets these steps from the last to the first: turned
    // into y-up axes, moved so that the look-at point is the origin, scaled, moved back, then seen
    // from the eye. Zoom therefore grows the scene about the look-at point and leaves the distance
    // alone.
    glm::mat4 m = glm::lookAtRH(eye, at, glm::normalize(up));
    m = glm::translate(m, at);
    m = glm::scale(m, glm::vec3(static_cast<float>(view.zoom())));
    m = glm::translate(m, -at);
    // Turns (x, y, z) into (x, z, -y): program Z becomes up and program Y points away from the
    // viewer.
    return glm::rotate(m, glm::radians(-90.0f), glm::vec3(1, 0, 0));
}

// The window on the near plane, 2 units from the eye, is one unit high and as wide as the aspect
// ratio. Panning slides this window and not the camera. At 800 x 600 without a pan it runs from
// -0.667 to 0.667 across and from -0.5 to 0.5 upwards.
glm::mat4 expectedProjection(const GLGCodeWidget& view)
{
    const double a = static_cast<double>(view.width()) / view.height();
    return glm::frustum(static_cast<float>((view.xPan() - 0.5) * a), static_cast<float>((view.xPan() + 0.5) * a),
                        static_cast<float>(view.yPan() - 0.5), static_cast<float>(view.yPan() + 0.5), 2.0f,
                        static_cast<float>(2.0 * view.distance()));
}

// Where a program point lands in the widget, in pixels (y down).
QPointF onScreen(const GLGCodeWidget& view, QVector3D point)
{
    // Dividing by w applies the perspective and gives -1 to 1 on both axes; the y axis is then
    // flipped for the widget. So (0, 0) lands at (400, 300) in an 800 x 600 view.
    const QVector4D clip = view.projectionMatrix() * view.viewMatrix() * QVector4D(point, 1.0f);
    return {(clip.x() / clip.w() + 1.0) / 2.0 * view.width(), (1.0 - clip.y() / clip.w()) / 2.0 * view.height()};
}

// Steps a turn by hand, without waiting for the timer. The slot is found by its name, so renaming
// it breaks this at run time and not when compiling. The limit of 1000 steps lets a turn that
// never ends fail a later check where it would otherwise hang the test.
void runAnimation(GLGCodeWidget& view)
{
    for (int step = 0; step < 1000 && view.isViewAnimating(); ++step)
        QMetaObject::invokeMethod(&view, "viewAnimation");
}
} // namespace

// The view is never shown here, so the fit and the projection must be right without a paint.
TEST(GLGCodeWidget, FitFramesTheExtent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        QVector3D low;
        QVector3D high;
        double distance;
        QVector3D lookAt;
    };
    // Half the window's height over the near distance is 0.25, and the fit leaves a margin of 1.3.
    // A depth of 50 needs 50 / 2 / 0.25 * 1.3 = 130; a width of 100 needs 260 over the aspect of
    // 4/3, which is 195. The larger one counts, and half the height is added: 195 + 5 = 200 in the
    // third case. The look-at points are in y-up axes, so a centre at program y 25 reads as -25 in
    // z.
    const Case cases[] = {
        {{0, 0, 0}, {100, 50, 0}, 195.0, {50, 0, -25}},       // max(130, 195)
        {{0, 0, 0}, {20, 100, 0}, 260.0, {10, 0, -50}},       // the depth decides
        {{0, 0, -10}, {100, 50, 0}, 200.0, {50, -5, -25}},    // half the height added
        {{5, 5, 0}, {5, 5, 0}, 200.0, {5, 0, -5}},            // a single point
        {{nan, nan, nan}, {nan, nan, nan}, 200.0, {0, 0, 0}}, // an empty program: NaN taken as 0
    };
    GLGCodeWidget view;
    view.resize(800, 600);
    for (const Case& c : cases) {
        ExtentDrawable extent(c.low, c.high);
        view.fitDrawable(&extent);
        EXPECT_NEAR(view.distance(), c.distance, 1e-9) << c.high.x();
        EXPECT_NEAR((view.lookAt() - c.lookAt).length(), 0.0, 1e-5) << c.high.x();
        EXPECT_FALSE(std::isnan(view.minimumExtremes().x()));
        EXPECT_EQ(view.zoom(), 1.0);
        expectMatrix(view.projectionMatrix(), expectedProjection(view), 1e-6f);
    }
    // Without a drawable the view returns to its defaults; the extent of the last case must not
    // linger.
    view.fitDrawable(nullptr);
    EXPECT_EQ(view.distance(), 200.0);
    EXPECT_EQ(view.lookAt(), QVector3D());
    EXPECT_EQ(view.sizes(), QVector3D());
}

TEST(GLGCodeWidget, AFitFollowsTheViewsSizeUntilTheUserMovesTheCamera)
{
    // Fitted while a tall, narrow view (its size before a layout gives it one), shown at 800 x 600.
    ExtentDrawable extent({0, 0, 0}, {100, 50, 0});
    // Each case gives the distance and zoom expected after the view has grown to its final size.
    // 195 means that the fit was made again for the new aspect, 780 that the narrow view's fit was
    // kept.
    const struct {
        const char* moved;
        std::function<void(GLGCodeWidget&)> move;
        double distance;
        double zoom;
    } cases[] = {
        {"nothing", [](GLGCodeWidget&) {}, 195.0, 1.0},
        {"a preset turn", [](GLGCodeWidget& view) { view.setTopView(); }, 195.0, 1.0},
        // 100 / 2 / 0.25 * 1.3 at an aspect of 1/3: the fit for the narrow view stays.
        {"the wheel",
         [](GLGCodeWidget& view) {
             viewWheel(view, {100, 300}, 120);
         },
         780.0, 1.1},
        {"a drag",
         [](GLGCodeWidget& view) {
             viewDrag(view, {100, 100}, {120, 110}, Qt::LeftButton);
         },
         780.0, 1.0},
    };
    for (const auto& c : cases) {
        GLGCodeWidget view;
        view.resize(200, 600);
        view.fitDrawable(&extent);
        EXPECT_NEAR(view.distance(), 780.0, 1e-9) << c.moved;
        // The move has to come between the fit and the resize, since the test is whether it stops
        // the resize from fitting again.
        c.move(view);
        view.resize(800, 600);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_NEAR(view.distance(), c.distance, 1e-9) << c.moved;
        EXPECT_NEAR(view.zoom(), c.zoom, 1e-9) << c.moved;
        // Only the refitted cases go on: the corners are checked against a fit made for this size.
        if (c.distance != 195.0)
            continue;
        expectMatrix(view.projectionMatrix(), expectedProjection(view), 1e-6f);
        // Straight from above, every corner of the extent is inside the view.
        runAnimation(view);
        // At distance 195 the view shows 65 units to each side of the centre and 48.75 up and
        // down. The corner (100, 50) is 50 and 25 away from the centre, so it lands near (708,
        // 146).
        for (const QVector3D corner :
             {QVector3D(0, 0, 0), QVector3D(100, 0, 0), QVector3D(0, 50, 0), QVector3D(100, 50, 0)}) {
            const QPointF at = onScreen(view, corner);
            EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(at)) << c.moved << " " << at.x() << ", " << at.y();
        }
    }
}

TEST(GLGCodeWidget, CameraMatricesMatchGlmInEveryPose)
{
    GLGCodeWidget view;
    view.resize(800, 600);
    ExtentDrawable extent({0, 0, 0}, {100, 50, 10});
    view.fitDrawable(&extent);
    // Checks the pose left by the fit, before any input has touched the camera.
    expectMatrix(view.viewMatrix(), expectedView(view), 1e-4f);

    struct Pose {
        QPoint drag;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int wheel;
    };
    // The poses build on each other, since one view takes them in order. The azimuth goes from 0
    // to 340 with the first drag, at half a degree a pixel; the third adds 50, and 390 becomes 30.
    const Pose poses[] = {
        {{40, 30}, Qt::LeftButton, {}, 0},     // azimuth and elevation
        {{0, 400}, Qt::LeftButton, {}, 0},     // far past the pole: kept at 90
        {{-100, -400}, Qt::LeftButton, {}, 0}, // to -90, the azimuth past 360
        {{-30, 0}, Qt::MiddleButton, {}, 0},   // the middle button turns too
        {{50, -20}, Qt::RightButton, {}, 0},   // panning
        {{20, 10}, Qt::MiddleButton, Qt::ShiftModifier, 0},
        {{0, 0}, Qt::NoButton, {}, 120}, // zoom in about the cursor
        {{0, 0}, Qt::NoButton, {}, -120},
    };
    for (const Pose& pose : poses) {
        if (pose.button != Qt::NoButton)
            viewDrag(view, {300, 300}, QPoint(300, 300) + pose.drag, pose.button, pose.modifiers);
        // The cursor is away from the centre, so a wheel step has to shift the picture as well as
        // scale it.
        if (pose.wheel != 0)
            viewWheel(view, {600, 150}, pose.wheel);
        // These ranges hold after drags. A preset may rest beyond 360, as the test of the presets
        // expects.
        EXPECT_GE(view.xRotation(), -90.0);
        EXPECT_LE(view.xRotation(), 90.0);
        EXPECT_GE(view.yRotation(), 0.0);
        EXPECT_LE(view.yRotation(), 360.0);
        // The view matrix gets the wider tolerance because its translation holds lengths of about
        // the distance, 200 here, where neighbouring floats are already some 1.5e-5 apart. The
        // projection's elements are only a few units in size.
        expectMatrix(view.viewMatrix(), expectedView(view), 1e-4f);
        expectMatrix(view.projectionMatrix(), expectedProjection(view), 1e-6f);
    }
}

TEST(GLGCodeWidget, DraggingTurnsAndClampsAtThePoles)
{
    struct Case {
        QPoint drag;
        double x;
        double y;
    };
    // A pixel turns the view by half a degree from the starting pose of 90 and 0. Dragging up by
    // 40 gives 70; dragging right by 20 gives -10, kept as 350. Down by 400 would be 290 and up by
    // 400 would be -110, so both stop at a pole.
    const Case cases[] = {
        {{0, -40}, 70.0, 0.0},  {{0, 400}, 90.0, 0.0},    {{0, -400}, -90.0, 0.0},
        {{20, 0}, 90.0, 350.0}, {{-600, 0}, 90.0, 300.0},
    };
    for (const Case& c : cases) {
        GLGCodeWidget view;
        view.resize(800, 600);
        QSignalSpy turned(&view, &GLGCodeWidget::rotationChanged);
        viewDrag(view, {400, 300}, QPoint(400, 300) + c.drag, Qt::LeftButton);
        EXPECT_EQ(view.xRotation(), c.x) << c.drag.x() << "," << c.drag.y();
        EXPECT_EQ(view.yRotation(), c.y) << c.drag.x() << "," << c.drag.y();
        // One move gives one signal, and the press gives none. This holds for the second case too,
        // where the angles end as they began.
        EXPECT_EQ(turned.size(), 1);
    }
}

TEST(GLGCodeWidget, ProgramZIsUpAndYIntoTheScreen)
{
    GLGCodeWidget view;
    view.resize(800, 600);
    ExtentDrawable extent({-10, -10, -10}, {10, 10, 10});
    view.fitDrawable(&extent);
    // From above (the default pose): +X to the right, +Y up the screen.
    const QPointF centre = onScreen(view, {0, 0, 0});
    // The fit puts the eye at 52 + 10 = 62, where 10 units cover about 194 pixels. The margin of
    // 20 therefore only has to tell the direction.
    EXPECT_GT(onScreen(view, {10, 0, 0}).x(), centre.x() + 20);
    EXPECT_LT(onScreen(view, {0, 10, 0}).y(), centre.y() - 20);
    // From the front: +Z up the screen, and +Y farther away than -Y.
    view.setFrontView();
    runAnimation(view);
    EXPECT_LT(onScreen(view, {0, 0, 10}).y(), onScreen(view, {0, 0, 0}).y() - 20);
    // The camera looks along its own -z axis, so the farther point has the smaller z. The matrix
    // is read at each call and follows the view's present pose.
    const auto depth = [&](QVector3D p) { return (view.viewMatrix() * QVector4D(p, 1)).z(); };
    EXPECT_LT(depth({0, 10, 0}), depth({0, -10, 0}));
}

TEST(GLGCodeWidget, PresetsTurnTheShortWayInAFifthOfASecondOfFrames)
{
    using Preset = void (GLGCodeWidget::*)();
    struct Case {
        Preset preset;
        int startY; // the azimuth the turn starts from
        double x;
        double y;
    };
    const Preset top = &GLGCodeWidget::setTopView;
    const Preset front = &GLGCodeWidget::setFrontView;
    const Preset left = &GLGCodeWidget::setLeftView;
    const Preset iso = &GLGCodeWidget::setIsometricView;
    // The azimuth is expected as the turn leaves it, not brought back below 360. From 300 the left
    // view ends at 450, a turn of 150 degrees, where going back to 90 would take 210.
    const Case cases[] = {
        {top, 100, 90, 0},  {top, 200, 90, 360}, {front, 100, 0, 0}, {front, 190, 0, 360},
        {left, 200, 0, 90}, {left, 300, 0, 450}, {iso, 180, 45, 45}, {iso, 181, 45, 405},
    };
    for (const Case& c : cases) {
        GLGCodeWidget view;
        view.resize(800, 600);
        // At half a degree a pixel, a drag of twice the angle to the left brings the azimuth from
        // 0 to startY. Starting at x 700 keeps even the longest one, 600 pixels for 300 degrees,
        // inside the widget. It is level, so the elevation stays at 90.
        viewDrag(view, {700, 300}, {700 - 2 * c.startY, 300}, Qt::LeftButton);
        ASSERT_EQ(view.yRotation(), c.startY);
        (view.*c.preset)();
        EXPECT_TRUE(view.isViewAnimating());
        EXPECT_TRUE(view.isRepaintTimerActive());
        runAnimation(view);
        EXPECT_EQ(view.xRotation(), c.x) << "from " << c.startY;
        EXPECT_EQ(view.yRotation(), c.y) << "from " << c.startY;
        EXPECT_FALSE(view.isRepaintTimerActive());
    }

    // At 60 frames a second the turn takes 13 ticks (0/12 .. 12/12), easing out; at 30, 7.
    for (const int fps : {60, 30}) {
        GLGCodeWidget view;
        view.setFps(fps);
        view.setFrontView();
        // The extra tick is the one at progress 0, which leaves the view where it was.
        const int ticks = static_cast<int>(fps * GLGCodeWidget::AnimationSeconds) + 1;
        for (int tick = 0; tick < ticks; ++tick) {
            // Checked before each tick, this catches a turn that ends early; the check after the
            // loop catches one that ends late. Together they fix the number of ticks exactly.
            ASSERT_TRUE(view.isViewAnimating()) << tick;
            QMetaObject::invokeMethod(&view, "viewAnimation");
            if (tick == 0)
                EXPECT_EQ(view.xRotation(), 90.0);
            // The elevation has come down from 90 to about 50 by then at 60 frames a second, and
            // to about 28 at 30.
            if (tick == 1) // eased out: at 1/12 of the turn's time (1/6 at 30) already far on
                EXPECT_NEAR(view.xRotation(),
                            90.0 - 90.0 * QEasingCurve(QEasingCurve::OutExpo).valueForProgress(1.0 / (fps * 0.2)),
                            1e-9);
        }
        EXPECT_FALSE(view.isViewAnimating());
        EXPECT_EQ(view.xRotation(), 0.0);
    }

    // A drag stops a running turn where it is.
    GLGCodeWidget view;
    view.setTopView();
    viewDrag(view, {100, 100}, {110, 100}, Qt::LeftButton);
    EXPECT_FALSE(view.isViewAnimating());
}

TEST(GLGCodeWidget, WheelZoomsWithinItsBoundsAboutTheCursor)
{
    // The zoom is not cut to the bound. 24 steps give 9.85, the 25th still goes through to 10.83,
    // and later ones are refused. Zooming out mirrors this, so clamping to a round value would
    // change both results.
    for (const int delta : {120, -120}) {
        GLGCodeWidget view;
        view.resize(800, 600);
        for (int step = 0; step < 40; ++step)
            viewWheel(view, {400, 300}, delta);
        // 25 steps pass the bound (1.1^25 = 10.8); every step after them keeps the zoom.
        EXPECT_NEAR(view.zoom(), delta > 0 ? std::pow(1.1, 25) : std::pow(1.1, -25), 1e-9) << delta;
    }

    // The point under the cursor stays under it.
    GLGCodeWidget view;
    view.resize(800, 600);
    ExtentDrawable extent({0, 0, 0}, {100, 50, 0});
    view.fitDrawable(&extent);
    // In clip coordinates this is (0.5, 0.5), away from the centre on both axes, so an error in
    // either direction shows.
    const QPointF cursor(600, 150);
    // The program point under the cursor at the look-at depth.
    const QVector4D clip(float(2 * cursor.x() / 800 - 1), float(1 - 2 * cursor.y() / 600), 0, 1);
    // The look-at point is kept in the view's y-up axes: in the program's it is (x, -z, y).
    const QVector3D centre(view.lookAt().x(), -view.lookAt().z(), view.lookAt().y());
    const QVector4D ndcCentre = view.projectionMatrix() * view.viewMatrix() * QVector4D(centre, 1);
    QVector4D probe = clip;
    // Zooming scales about the look-at point, so points at its depth keep that depth and a single
    // shift can hold them under the cursor. A probe at another depth would drift.
    probe.setZ(ndcCentre.z() / ndcCentre.w());
    QVector4D world = (view.projectionMatrix() * view.viewMatrix()).inverted() * probe;
    world /= world.w();
    // The program point was found once, before the first step, so any drift adds up over the
    // three.
    for (const int delta : {120, 120, -120}) {
        viewWheel(view, cursor, delta);
        const QPointF at = onScreen(view, world.toVector3D());
        EXPECT_NEAR(at.x(), cursor.x(), 1.0) << delta;
        EXPECT_NEAR(at.y(), cursor.y(), 1.0) << delta;
    }
}

TEST(GLGCodeWidget, FpsAndTheRepaintInterval)
{
    GLGCodeWidget view;
    EXPECT_EQ(view.fps(), 60);
    // 1000 / 60 is 16.67, cut down to whole milliseconds.
    EXPECT_EQ(view.repaintInterval(), 16);
    // A rate of 0 is refused and the old one stays, which also keeps the interval from dividing by
    // zero.
    view.setFps(0);
    EXPECT_EQ(view.fps(), 60);
    view.setFps(25);
    EXPECT_EQ(view.repaintInterval(), 40);
    // With vsync on, the interval is 0 whatever the rate; the 25 set before no longer counts.
    view.setVsync(true);
    EXPECT_EQ(view.repaintInterval(), 0);
    // Only a turn runs the timer.
    EXPECT_FALSE(view.isRepaintTimerActive());
    EXPECT_EQ(GLGCodeWidget::normalizeAngle(-30), 330.0);
    EXPECT_EQ(GLGCodeWidget::normalizeAngle(725), 5.0);
}

TEST(GLGCodeWidget, RepaintsOnChangeOnlyAndWhileEnabled)
{
    ParsedProgram program(sampleJob());
    GCodeDrawer drawer;
    drawer.setViewParser(&program.view);
    CountingView view;
    view.resize(400, 300);
    view.addDrawable(&drawer);
    view.setUpdatesEnabled(true);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The first paint must be over before the counting starts, or it would pass for the effect of
    // the first change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.painted > 0; }));
    // Idle: nothing drives a repaint.
    EXPECT_FALSE(view.isRepaintTimerActive());

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a job time", [&] { view.setSpendTime(62); }},
        {"a status", [&] { view.setParserStatus(QStringLiteral("Run")); }},
        {"a drag",
         [&] {
             viewDrag(view, {100, 100}, {120, 110}, Qt::LeftButton);
         }},
        {"the wheel",
         [&] {
             viewWheel(view, {200, 150}, 120);
         }},
        {"a fit", [&] { view.fitDrawable(&drawer); }},
        {"a drawable", [&] { drawer.update(); }},
        // Marked segments reach the screen at the drawer's next tick.
        {"machined segments",
         [&] {
             drawer.update(QList<int>{1, 2});
         }},
    };
    for (const Change& change : changes) {
        // The count is read before the change is made, since the change may already lead to a
        // paint while it runs.
        const int before = view.painted;
        change.make();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.painted > before; })) << change.what;
    }

    // Hidden by its owner: changes wait for the next enable.
    view.setUpdatesEnabled(false);
    // Lets repaints that are still queued run out, so that the count below stands still unless a
    // new change paints.
    QCoreApplication::processEvents();
    const int before = view.painted;
    view.setSpendTime(120);
    view.setColorBackground(Qt::gray);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.painted, before);
    // Nothing is changed after this, so the paint can only come from enabling the view again.
    view.setUpdatesEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.painted > before; }));
}

TEST(GLGCodeWidget, AJobInBothThemes)
{
    ParsedProgram program(sampleJob());
    forEachLook([&](bool dark, bool chinese) {
        GCodeDrawer drawer;
        drawer.setViewParser(&program.view);
        drawer.setColorNormal(dark ? QColor(220, 220, 220) : QColor(64, 64, 64));
        drawer.setColorDrawn(QColor(216, 216, 216));
        drawer.setColorZMovement(QColor(255, 0, 0));
        drawer.setColorStart(QColor(255, 0, 0));
        drawer.setColorEnd(QColor(0, 255, 0));
        drawer.setColorHighlight(QColor(57, 124, 255));
        OriginDrawer origin;
        ToolDrawer tool;
        tool.setToolAngle(90);
        tool.setColor(QColor(255, 153, 0));
        tool.setToolPosition({60, 40, -1});
        // Declared after the drawables, so it is destroyed before them and never holds a pointer
        // to one that is gone.
        GLGCodeWidget view;
        view.setColorBackground(dark ? QColor(0x2b, 0x2b, 0x2b) : Qt::white);
        view.setColorText(dark ? Qt::white : Qt::black);
        view.setAntialiasing(true);
        view.addDrawable(&origin);
        view.addDrawable(&drawer);
        view.addDrawable(&tool);
        view.resize(800, 600);
        // Only the program is fitted. The origin and the tool are drawn as well, but the extremes
        // checked below are the program's alone.
        view.fitDrawable(&drawer);
        view.setIsometricView();
        // The turn is finished before the view is shown, so the picture has the isometric pose and
        // not one on the way to it.
        runAnimation(view);
        view.setSpendTime(42);
        view.setEstimatedTime(185);
        view.setUpdatesEnabled(true);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QImage frame = view.grabFramebuffer();
        frame.save(picturePath(QStringLiteral("GLGCodeWidget_job"), dark, chinese));
        EXPECT_TRUE(view.unsupportedReason().isEmpty()) << view.unsupportedReason().toStdString();
        EXPECT_EQ(view.vertexCount(), origin.getVertexCount() + drawer.getVertexCount() + tool.getVertexCount());
        EXPECT_EQ(view.minimumExtremes(), QVector3D(0, 0, -1));
        EXPECT_EQ(view.maximumExtremes(), QVector3D(60, 50, 5));
        // The cutting moves show in their colour, the tool in its own (smoothed lines blend at their edges).
        const auto near = [](QRgb a, const QColor& b) {
            // Adds up the differences of the three channels: 13 off in each makes 39 and passes,
            // 14 makes 42 and fails. The white text of the dark theme is 105 away from the
            // toolpath's 220, so its full colour is not counted as toolpath.
            return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) < 40;
        };
        int toolpath = 0;
        int cutter = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb c = frame.pixel(x, y);
                toolpath += near(c, drawer.colorNormal());
                cutter += near(c, tool.color());
            }
        }
        EXPECT_GT(toolpath, 200);
        EXPECT_GT(cutter, 20);
        // A point at the middle of the top edge, which neither the job nor the text may cover,
        // shows that the background colour reached the screen.
        EXPECT_EQ(frame.pixelColor(frame.width() / 2, 2), view.colorBackground());
    });
}
