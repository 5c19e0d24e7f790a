// The marker previews of the camera alignment wizard: fitting the photo, placing, undoing and redoing markers,
// zooming and panning; the painted view and the OpenGL view give the same markers for the same clicks, and the
// OpenGL view draws the photo, the crosses and the outline on Mesa under Xvfb.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "fluscale.h"
#include "test_output_folder.h"

#include "cameramarker2dpreview.h"
#include "cameramarker3dpreview.h"

namespace {


// A 1920 × 1080 photo: grey with a dark block in its centre.
QString cmPhoto(const QString& folder)
{
    // The dark block covers x 900 to 1019 and y 500 to 579, so its middle is the photo's centre
    // (960, 540), the point that several tests below click or look up.
    QImage photo(1920, 1080, QImage::Format_RGB888);
    photo.fill(QColor(180, 190, 200));
    for (int y = 500; y < 580; ++y) {
        for (int x = 900; x < 1020; ++x) {
            photo.setPixelColor(x, y, QColor(20, 20, 20));
        }
    }
    const QString path = folder + QStringLiteral("/photo.png");
    EXPECT_TRUE(photo.save(path));
    return path;
}

void cmMouse(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton button)
{
    // A move carries no causing button, only the held ones; a release carries its button but none
    // held. A view that pans while the right button is down depends on this difference.
    QMouseEvent event(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void cmClick(QWidget& w, QPointF pos)
{
    cmMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    cmMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}

void cmWheel(QWidget& w, QPointF pos, int delta)
{
    // The delta goes in as the angle, in eighths of a degree, so 120 is one notch of a common
    // wheel. The pixel delta stays empty.
    QWheelEvent event(pos, w.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

void cmDrag(QWidget& w, QPointF from, QPointF to)
{
    // The only move goes to the halfway point, and the release comes at the end point. A view has
    // to count the release position too, or it would pan just half the way.
    cmMouse(w, QEvent::MouseButtonPress, from, Qt::RightButton);
    cmMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::RightButton);
    cmMouse(w, QEvent::MouseButtonRelease, to, Qt::RightButton);
}

void cmExpectNear(QPointF actual, QPointF expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// The same input to any marker view, and the markers it gives.
template <class View> QList<QPointF> cmPlaceFour(View& view)
{
    // The first click is the middle of a 640 × 400 view. All four lie on the photo both when it is
    // fitted and after the zoom and pan of the OpenGL test.
    const QPointF clicks[] = {{320, 200}, {100, 50}, {600, 60}, {590, 370}};
    for (const QPointF& c : clicks) {
        cmClick(view, c);
    }
    return view.getMarkerPoints();
}

// Counts the pixels of the marker colour (255, 0, 245) in a picture.
int cmMarkerPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Thresholds instead of an exact match, so that slightly blended pixels at the edges
            // of a line count as well. The whole && chain is the condition of the ?:.
            count += c.red() > 200 && c.green() < 60 && c.blue() > 190 ? 1 : 0;
        }
    }
    return count;
}

TEST(CameraMarker2D, PhotoIsFittedAndAClickIsAPhotoPixel)
{
    const QString folder = testOutputFolder();
    CameraMarker2DPreview view;
    FluScale::setFixedSize(&view, 640, 400);
    view.setOriginImage(cmPhoto(folder));
    // The width limits the fit: 640 / 1920 = 0.333 is less than 400 / 1080 = 0.370. The shown
    // height is then 360, and the 40 spare pixels are split into 20 above and 20 below.
    EXPECT_NEAR(view.view().fitScale, 1.0 / 3.0, 1e-7);
    EXPECT_EQ(view.getShownImageSize(), QSize(640, 360));
    EXPECT_EQ(view.view().imageOffset, QPointF(0, 20));
    cmClick(view, QPointF(320, 200));
    ASSERT_EQ(view.getMarkerPoints().size(), 1);
    // Undoing offset and scale gives (320 - 0) × 3 = 960 and (200 - 20) × 3 = 540.
    cmExpectNear(view.getMarkerPoints()[0], QPointF(960, 540), 1e-3);

    // A missing photo changes nothing.
    view.setOriginImage(folder + QStringLiteral("/missing.png"));
    view.setOriginImage(QString());
    EXPECT_EQ(view.getShownImageSize(), QSize(640, 360));
    EXPECT_EQ(view.getMarkerPoints().size(), 1);
}

TEST(CameraMarker2D, FourMarkersThenUndoRedoAndANewClickClearsRedo)
{
    CameraMarker2DPreview view;
    FluScale::setFixedSize(&view, 640, 400);
    view.setOriginImage(cmPhoto(testOutputFolder()));
    // The spies are connected after the photo is loaded, so they count only the signals of
    // placing, undoing and redoing.
    QSignalSpy undoSpy(&view, &CameraMarker2DPreview::undoEnable);
    QSignalSpy redoSpy(&view, &CameraMarker2DPreview::redoEnable);
    const QList<QPointF> four = cmPlaceFour(view);
    ASSERT_EQ(four.size(), 4);
    cmClick(view, QPointF(10, 10)); // a fifth click is ignored
    EXPECT_EQ(view.getMarkerPoints(), four);
    // One signal for each marker placed and none for the ignored fifth click.
    EXPECT_EQ(undoSpy.size(), 4);

    view.undoMarker();
    view.undoMarker();
    EXPECT_EQ(view.getMarkerPoints(), four.mid(0, 2));
    EXPECT_EQ(redoSpy.last().at(0).toBool(), true);
    view.redoMarker();
    EXPECT_EQ(view.getMarkerPoints(), four.mid(0, 3));
    // At this point there are three markers and one undone marker waiting. The click fills the
    // fourth place and drops the waiting one, so the redo below has nothing to bring back.
    cmClick(view, QPointF(200, 300));
    EXPECT_EQ(view.getMarkerPoints().size(), 4);
    EXPECT_TRUE(view.view().redoList.isEmpty());
    EXPECT_EQ(redoSpy.last().at(0).toBool(), false);
    view.redoMarker(); // nothing to redo
    EXPECT_EQ(view.getMarkerPoints().size(), 4);
    // One undo more than there are markers: the fifth finds an empty list and changes nothing.
    for (int k = 0; k < 5; ++k) {
        view.undoMarker();
    }
    EXPECT_TRUE(view.getMarkerPoints().isEmpty());
    EXPECT_EQ(undoSpy.last().at(0).toBool(), false);
}

TEST(CameraMarker2D, WheelKeepsThePointUnderTheMouseAndRollsBack)
{
    CameraMarker2DPreview view;
    FluScale::setFixedSize(&view, 640, 400);
    view.setOriginImage(cmPhoto(testOutputFolder()));
    const QPointF mouse(200, 150);
    const MarkerCanvas before = view.view();
    // The reverse of widgetPosition(): (200 - 0) × 3 = 600 and (150 - 20) × 3 = 390. This photo
    // point has to stay under the mouse through the zoom.
    const QPointF photoPoint = (mouse - before.imageOffset) / before.scale();
    cmWheel(view, mouse, 120);
    EXPECT_NEAR(view.view().zoom, 1.137, 1e-12);
    cmExpectNear(view.view().widgetPosition(photoPoint), mouse, 1e-9);
    // One notch multiplies the size by 1.137 and the result is cut to whole pixels: 727.68 gives
    // 727 and 409.32 gives 409.
    EXPECT_EQ(view.getShownImageSize(), QSize(727, 409));
    cmWheel(view, mouse, 120);
    cmWheel(view, mouse, -120);
    // Two notches in and two out at the same mouse position have to end at the starting zoom and
    // offset, within rounding.
    cmWheel(view, mouse, -120);
    EXPECT_NEAR(view.view().zoom, 1.0, 1e-12);
    cmExpectNear(view.view().imageOffset, before.imageOffset, 1e-9);
    EXPECT_EQ(view.getShownImageSize(), QSize(640, 360));
}

TEST(CameraMarker2D, MarkerPannedOutOfViewStaysButIsNotDrawn)
{
    CameraMarker2DPreview view;
    FluScale::setFixedSize(&view, 640, 400);
    view.setOriginImage(cmPhoto(testOutputFolder()));
    cmClick(view, QPointF(320, 200));
    EXPECT_GT(cmMarkerPixels(view.grab().toImage()), 40);
    cmDrag(view, QPointF(400, 200), QPointF(40, 200));
    // The whole drag of -360 counts. The marker shown at (320, 200) moves to (-40, 200), left of
    // the widget, so no pixel of its colour remains.
    cmExpectNear(view.view().imageOffset, QPointF(-360, 20), 1e-9);
    EXPECT_EQ(cmMarkerPixels(view.grab().toImage()), 0);
    ASSERT_EQ(view.getMarkerPoints().size(), 1);
    // A click after the pan lands on the photo pixel under it.
    cmClick(view, QPointF(100, 200));
    // The new offset enters the conversion: (100 + 360) × 3 = 1380 and (200 - 20) × 3 = 540.
    cmExpectNear(view.getMarkerPoints()[1], QPointF(1380, 540), 1e-3);
}

TEST(CameraMarker3D, SameClicksGiveTheSameMarkersAndItDrawsThem)
{
    const QString photo = cmPhoto(testOutputFolder());
    CameraMarker2DPreview painted;
    FluScale::setFixedSize(&painted, 640, 400);
    painted.setOriginImage(photo);

    CameraMarker3DPreview view;
    FluScale::setFixedSize(&view, 640, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    (void)view.grabFramebuffer();
    // Asked only after the view was shown and drawn once, since the OpenGL context has to exist
    // before its version can be judged.
    ASSERT_TRUE(view.canDraw()) << "the context lacks OpenGL 4.0 core";
    view.setOriginImage(photo);
    QSignalSpy redoSpy(&view, &CameraMarker3DPreview::redoEnable);

    // Both views get the same zoom and pan before the clicks, so equal markers prove that the
    // offset and zoom are handled alike and not just the first fit.
    cmWheel(view, QPointF(300, 180), 120);
    cmWheel(painted, QPointF(300, 180), 120);
    cmDrag(view, QPointF(300, 200), QPointF(320, 210));
    cmDrag(painted, QPointF(300, 200), QPointF(320, 210));
    const QList<QPointF> markers = cmPlaceFour(view);
    EXPECT_EQ(markers, cmPlaceFour(painted));
    EXPECT_EQ(view.crossItemCount(), 4);
    EXPECT_TRUE(view.hasOutlineItem());

    const QImage frame = view.grabFramebuffer();
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/camera_marker_3d.png"));
    // The photo's grey and its dark block, the crosses and the outline in the marker colour.
    EXPECT_EQ(frame.pixelColor(5, 200), QColor(180, 190, 200));
    // After the zoom and the pan of (20, 10), the block's centre is at about (342.7, 212.7).
    // Widget positions are used directly as frame pixels, which holds at a device pixel ratio of
    // 1.
    const QPointF block = view.view().widgetPosition(QPointF(960, 540));
    EXPECT_LT(frame.pixelColor(block.toPoint()).red(), 40);
    EXPECT_GT(cmMarkerPixels(frame), 4 * 40);
    // Halfway between two markers, away from the crosses at either end, so marker colour found
    // here belongs to the outline. The 5 × 5 search allows for rounding.
    const QPointF middleOfSide = (view.view().widgetPosition(markers[0]) + view.view().widgetPosition(markers[1])) / 2;
    int onSide = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = frame.pixelColor(middleOfSide.toPoint() + QPoint(dx, dy));
            onSide += c.red() > 200 && c.green() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(onSide, 0) << "no outline between the first two markers";

    view.undoMarker();
    EXPECT_EQ(view.crossItemCount(), 3);
    // The outline needs all four markers: it goes with the fourth and comes back with the redo.
    EXPECT_FALSE(view.hasOutlineItem());
    EXPECT_EQ(redoSpy.last().at(0).toBool(), true);
    view.redoMarker();
    EXPECT_EQ(view.crossItemCount(), 4);
    EXPECT_TRUE(view.hasOutlineItem());
    EXPECT_EQ(view.getMarkerPoints(), markers);
}

} // namespace
