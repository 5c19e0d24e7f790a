// Canvas mapping, zoom, pan, page fit, insert point, cursor and mouse state, and the job-origin marker.
#include <cmath>

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include "rs_circle.h"
#include "rs_line.h"
#include "view_test_support.h"
#include "lc_devicetestdoor.h"

namespace {

using ViewZoom = ViewTest;

// The fits leave the border (10) free on every side, and above it the room of the rotate handle of a shape along
// the page's top edge: its reach (34) and its radius (8).
constexpr int ZoomTopBorder = 10 + 34 + 8;

// The screen point of a drawing point, and back.
RS_Vector zoomScreenOf(const QG_GraphicView& v, const RS_Vector& p) { return v.toGui(p); }

} // namespace

TEST_F(ViewZoom, FreshViewPutsTheOriginAtTheBottomLeft)
{
    size(400, 300);
    EXPECT_EQ(view->toGui(RS_Vector(0, 0)), RS_Vector(0, 300));
    view->setOffset(20, 0);
    EXPECT_EQ(view->toGui(RS_Vector(0, 0)), RS_Vector(20, 300));

    // Construction: factor 1 and the x offset of the ruler's width.
    QG_GraphicView fresh(nullptr);
    EXPECT_EQ(fresh.getFactor(), RS_Vector(1, 1));
    EXPECT_EQ(fresh.getOffsetX(), 20);
    EXPECT_EQ(fresh.getOffsetY(), 0);
    EXPECT_DOUBLE_EQ(fresh.getRuleWidth(), 20.0);
    EXPECT_EQ(fresh.getWidth(), -1);
    EXPECT_EQ(fresh.getRedrawFlags(), RS2::RedrawAll);
    EXPECT_EQ(fresh.getBackground(), RS_Color(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(fresh.getForeground(), RS_Color(RS_Color::Black));
    EXPECT_EQ(fresh.getSelectedColor(), RS_Color(0, 209, 255));
    EXPECT_EQ(fresh.getRuleColor(), RS_Color(0xD2, 0xD2, 0xD2));
    EXPECT_EQ(fresh.getRuleTextColor(), RS_Color(153, 153, 153));
    EXPECT_EQ(fresh.getRuleBackgroundColor(), RS_Color(255, 255, 255));
    EXPECT_FALSE(fresh.getGrid()->isIsometric());
    EXPECT_EQ(fresh.getRelativeZero(), RS_Vector(0, 0));
    EXPECT_FALSE(fresh.getBaseInsertPoint().valid);
    EXPECT_FALSE(fresh.isMouseInside());
}

TEST_F(ViewZoom, TheViewBecomesItsDocumentsViewUntilItGoes)
{
    EXPECT_EQ(graphic.getGraphicView(), view.get());
    EXPECT_EQ(view->getGraphic(), &graphic);
    view.reset();
    EXPECT_EQ(graphic.getGraphicView(), nullptr);
}

TEST_F(ViewZoom, ZoomInKeepsTheCentrePointInPlace)
{
    size(400, 300);
    view->setFactor(2.0);
    view->setOffset(13, 27);
    for (const RS_Vector& screen : {RS_Vector(100, 80), RS_Vector(0, 0), RS_Vector(399, 299), RS_Vector(217, 151)}) {
        const RS_Vector centre = view->toGraph(screen);
        const RS_Vector before = zoomScreenOf(*view, centre);
        view->zoomIn(1.25, centre);
        const RS_Vector after = zoomScreenOf(*view, centre);
        EXPECT_NEAR(after.x, before.x, 1.0) << screen.x;
        EXPECT_NEAR(after.y, before.y, 1.0) << screen.y;
    }
    EXPECT_NEAR(view->getFactor().x, 2.0 * std::pow(1.25, 4), 0.05);
    EXPECT_DOUBLE_EQ(view->getFactor().x, view->getFactor().y);

    // Zooming out undoes it about the same point; a factor near zero changes nothing.
    const RS_Vector factor = view->getFactor();
    const int ox = view->getOffsetX();
    view->zoomOut(0.0, RS_Vector(10, 10));
    view->zoomIn(1e-7, RS_Vector(10, 10));
    EXPECT_EQ(view->getFactor(), factor);
    EXPECT_EQ(view->getOffsetX(), ox);
    view->zoomOut(2.0, RS_Vector(10, 10));
    EXPECT_NEAR(view->getFactor().x, factor.x / 2.0, 0.02);
}

TEST_F(ViewZoom, ZoomInWithoutCentreUsesTheMouse)
{
    size(400, 300);
    view->setMousePosition(300, 100);
    const RS_Vector under = view->getMousePosition();
    view->zoomIn(2.0, RS_Vector(false));
    const RS_Vector after = view->toGui(under);
    EXPECT_NEAR(after.x, 300, 1.0);
    EXPECT_NEAR(after.y, 100, 1.0);
}

TEST_F(ViewZoom, ZoomWindowFitsAndCentres)
{
    size(400, 300);
    // A degenerate window zooms to the fixed factors; with the aspect kept both take the smaller.
    view->zoomWindow(RS_Vector(5, 5), RS_Vector(5, 5), false);
    EXPECT_EQ(view->getFactor(), RS_Vector(480, 640));
    view->zoomWindow(RS_Vector(5, 5), RS_Vector(5, 5), true);
    EXPECT_EQ(view->getFactor(), RS_Vector(480, 480));

    // Corners in any order; the window's middle lands in the view's middle.
    view->zoomWindow(RS_Vector(100, 50), RS_Vector(-100, -50), true);
    EXPECT_EQ(view->getFactor(), RS_Vector(2, 2));
    EXPECT_EQ(view->toGui(RS_Vector(0, 0)), RS_Vector(200, 150));

    // Pixel positions beyond the int range: refused, nothing changes.
    view->zoomWindow(RS_Vector(1e9, 1e9), RS_Vector(1e9 + 1e-5, 1e9 + 1e-5), false);
    EXPECT_EQ(view->getFactor(), RS_Vector(2, 2));
}

TEST_F(ViewZoom, SingleAxisZoomsAndPan)
{
    size(400, 300);
    view->setOffset(100, 50);
    view->zoomInX(2.0);
    EXPECT_EQ(view->getFactor(), RS_Vector(2, 1));
    EXPECT_EQ(view->getOffsetX(), (100 - 200) * 2 + 200);
    view->zoomOutX(2.0);
    EXPECT_EQ(view->getFactor(), RS_Vector(1, 1));
    EXPECT_EQ(view->getOffsetX(), 0);
    view->zoomInY(3.0);
    EXPECT_EQ(view->getOffsetY(), (50 - 150) * 3 + 150);
    view->zoomOutY(0.0); // ignored
    EXPECT_DOUBLE_EQ(view->getFactor().y, 3.0);

    // Pan: right and down on screen.
    view->setOffset(0, 0);
    view->zoomPan(8, 5);
    EXPECT_EQ(view->getOffsetX(), 8);
    EXPECT_EQ(view->getOffsetY(), -5);
}

TEST_F(ViewZoom, ZoomAutoFitsTheDrawing)
{
    size(440, 340);
    const RS_Vector before = view->getFactor();
    view->zoomAuto(false, true, true); // empty drawing: nothing
    EXPECT_EQ(view->getFactor(), before);

    // A single horizontal line has no height: both axes take the width's factor.
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(10, 20), RS_Vector(110, 20)));
    view->zoomAuto(false, true, true);
    const double fx = (440.0 - (10 + 20) - 10) / 100.0;
    EXPECT_DOUBLE_EQ(view->getFactor().x, fx);
    EXPECT_DOUBLE_EQ(view->getFactor().y, fx);
    // Centred between the left border plus ruler and the right border.
    EXPECT_NEAR(view->toGuiX(60), 30 + (440 - 30 - 10) / 2.0, 1.0);

    // A box: the smaller factor with the aspect kept, each its own without.
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(10, 20), RS_Vector(10, 70)));
    view->zoomAuto(false, false, true);
    EXPECT_DOUBLE_EQ(view->getFactor().x, fx);
    EXPECT_DOUBLE_EQ(view->getFactor().y, (340.0 - (ZoomTopBorder + 20) - 10) / 50.0);
    view->zoomAuto(false, true, false);
    EXPECT_DOUBLE_EQ(view->getFactor().y, fx);
    // With the axis the origin is part of the extent.
    view->zoomAuto(true, true, true);
    EXPECT_DOUBLE_EQ(view->getFactor().x, (440.0 - 40) / 110.0);
}

TEST_F(ViewZoom, ZoomPageFitsAndCentresThePage)
{
    size(440, 340);
    const RS_Vector before = view->getFactor();
    view->zoomPage(true, true, true); // no page
    EXPECT_EQ(view->getFactor(), before);

    view->setPageRect(RS_RectF{0, 0, 200, 100});
    view->zoomPage(true, true, true);
    EXPECT_DOUBLE_EQ(view->getFactor().x, 2.0); // (440 − 30 − 10) / 200
    EXPECT_DOUBLE_EQ(view->getFactor().y, 2.0);
    // Centred right of the ruler and below it, the handle's room and the border: the page's 200 pixels of height
    // in the 340 − 20 − 52 − 10 left.
    const int below = 10 + (340 - (20 + ZoomTopBorder) - 10 - 200) / 2;
    EXPECT_EQ(view->toGui(RS_Vector(0, 0)), RS_Vector(30, 340 - below));
    EXPECT_EQ(view->toGui(RS_Vector(200, 100)), RS_Vector(430, 340 - below - 200));
}

TEST_F(ViewZoom, InitViewFitsThePageAndSetsTheInsertPoint)
{
    view->setPageRect(RS_RectF{0, 0, 200, 100});
    view->initView(440, 340);
    EXPECT_EQ(view->getWidth(), 440);
    EXPECT_DOUBLE_EQ(view->getFactor().x, 2.0);
    EXPECT_EQ(view->getBaseInsertPoint(), RS_Vector(0, 100));

    // Each visible object moves the next one 20 pixels right and down.
    view->setFactor(2.0);
    for (int i = 0; i < 3; ++i) {
        graphic.addEntity(new RS_Circle(&graphic, RS_CircleData(RS_Vector(i, 0), 1)));
    }
    EXPECT_EQ(view->getBaseInsertPoint(), RS_Vector(30, 70));
}

TEST_F(ViewZoom, ViewTransformKeepsThePointUnderTheCursor)
{
    size(400, 300);
    const RS_Vector under = view->toGraph(120, 80);
    view->setViewTransform(120, 80, 4.0f, 0, 0);
    EXPECT_EQ(view->getFactor(), RS_Vector(4, 4));
    const RS_Vector screen = view->toGui(under);
    EXPECT_NEAR(screen.x, 120, 1.0);
    EXPECT_NEAR(screen.y, 80, 1.0);
    view->setViewTranslation(7, 9);
    EXPECT_EQ(view->getOffsetX(), 7);
    EXPECT_EQ(view->getOffsetY(), 9);
}

TEST_F(ViewZoom, ChangesAskForTheLayersTheyTouch)
{
    size(400, 300);
    struct Case {
        const char* what;
        void (*change)(QG_GraphicView&);
        int layers; // −1: no repaint asked
    };
    const Case cases[] = {
        {"mouse moves", [](QG_GraphicView& v) { v.setMousePosition(10, 10); }, RS2::RedrawCursor},
        {"mouse stays", [](QG_GraphicView& v) { v.setMousePosition(10, 10); }, -1},
        {"cursor shape", [](QG_GraphicView& v) { v.setCursorShape(RS2::SizeAllCursor); }, RS2::RedrawCursor},
        {"same cursor shape", [](QG_GraphicView& v) { v.setCursorShape(RS2::SizeAllCursor); }, -1},
        {"cursor angle", [](QG_GraphicView& v) { v.setCursorAngle(0.5); }, RS2::RedrawCursor},
        {"tiny angle change", [](QG_GraphicView& v) { v.setCursorAngle(0.5 + 1e-9); }, -1},
        {"camera transparency", [](QG_GraphicView& v) { v.setDeviceOverlayTransparent(70); }, RS2::RedrawBackground},
        {"same transparency", [](QG_GraphicView& v) { v.setDeviceOverlayTransparent(70); }, -1},
        {"page",
         [](QG_GraphicView& v) {
             v.setPageRect(RS_RectF{0, 0, 10, 10});
         },
         RS2::RedrawBackground},
        {"marker moved", [](QG_GraphicView& v) { v.moveRelativeZero(RS_Vector(1, 1)); }, RS2::RedrawBackground},
        {"pan", [](QG_GraphicView& v) { v.zoomPan(1, 1); }, RS2::RedrawAll},
        {"entity gone", [](QG_GraphicView& v) { v.deleteEntity(nullptr); }, RS2::RedrawDrawing},
        {"layer edited", [](QG_GraphicView& v) { v.layerEdited(nullptr); }, RS2::RedrawDrawing},
        {"layer activated", [](QG_GraphicView& v) { v.layerActivated(nullptr); }, -1},
        {"mouse enters", [](QG_GraphicView& v) { v.enterEvent(); }, RS2::RedrawCursor},
    };
    for (const Case& c : cases) {
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        view->onDraw(&painter); // clears the flags
        painter.end();
        const int requestsBefore = mainWindow.redrawRequests;
        c.change(*view);
        if (c.layers < 0) {
            EXPECT_EQ(mainWindow.redrawRequests, requestsBefore) << c.what;
            EXPECT_EQ(view->getRedrawFlags(), 0) << c.what;
        } else {
            EXPECT_GT(mainWindow.redrawRequests, requestsBefore) << c.what;
            EXPECT_EQ(view->getRedrawFlags() & c.layers, c.layers) << c.what;
        }
    }
}

TEST_F(ViewZoom, BackgroundSetsAReadableForeground)
{
    const struct {
        RS_Color background;
        RS_Color foreground;
    } cases[] = {
        {RS_Color(0xEE, 0xEE, 0xEE), RS_Color(RS_Color::Black)},
        {RS_Color(0, 0, 0), RS_Color(RS_Color::White)},
        {RS_Color(10, 10, 12), RS_Color(RS_Color::White)},
        {RS_Color(120, 120, 120), RS_Color(RS_Color::Black)},
    };
    for (const auto& c : cases) {
        view->setBackground(c.background);
        EXPECT_EQ(view->getBackground(), c.background);
        EXPECT_EQ(view->getForeground(), c.foreground) << c.background.red();
    }
}

TEST_F(ViewZoom, CameraPictureTakesTheTransparencyAsItsAlpha)
{
    const QString file = viewOutputPath("ViewZoom_CameraPicture.png");
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    ASSERT_TRUE(picture.save(file));

    view->setDeviceOverlayTransparent(40);
    view->setDeviceOverlayPath(file.toStdString());
    const QImage& loaded = view->getDeviceOverlayImage();
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(loaded.pixel(3, 1)), 102); // 0.4 · 255 = 102
    EXPECT_EQ(qRed(loaded.pixel(0, 0)), 10);

    // A missing or unreadable file keeps the picture.
    view->setDeviceOverlayPath("/nonexistent/picture.png");
    const QString junk = viewOutputPath("ViewZoom_CameraPicture.txt");
    QFile text(junk);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    view->setDeviceOverlayPath(junk.toStdString());
    EXPECT_EQ(view->getDeviceOverlayImage().width(), 4);
}

TEST_F(ViewZoom, OverlayContainersAreMadeOnceAndOwned)
{
    RS_EntityContainer* preview = view->getOverlayContainer(RS2::ActionPreview);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(view->getOverlayContainer(RS2::ActionPreview), preview);
    EXPECT_NE(view->getOverlayContainer(RS2::Snapper), preview);
    EXPECT_TRUE(preview->isOwner());
    EXPECT_TRUE(preview->isEmpty());
}

TEST_F(ViewZoom, WheelZoomsAboutAPointBeyondTheMouse)
{
    size(400, 300);
    view->setFactor(2.0);
    // Seen from the view centre, the zoom centre is 1.2 times as far as the mouse.
    const struct {
        double mouseX;
        double delta;
        double centreX; // screen x that stays in place
        double factor;
    } cases[] = {
        {200, 120, 200, 2.0 * 1.1},
        {300, 120, 320, 2.0 * 1.1 * 1.1},
        {300, -120, 320, 2.0 * 1.1},
        {300, 0, 320, 2.0}, // no delta zooms out
    };
    for (const auto& c : cases) {
        const RS_Vector fixed = view->toGraph(static_cast<int>(c.centreX), 150);
        view->wheelEvent(c.mouseX, 150, c.delta);
        EXPECT_NEAR(view->getFactor().x, c.factor, 1e-6) << c.mouseX << " " << c.delta;
        EXPECT_NEAR(view->toGuiX(fixed.x), c.centreX, 1.0) << c.mouseX << " " << c.delta;
        // The zoom tool finishes at once and is gone.
        EXPECT_EQ(view->getEventHandler()->stackSize(), 0u);
    }
}

TEST_F(ViewZoom, JobOriginMarkerFollowsTheDeviceOrigins)
{
    size(440, 340);
    view->setPageRect(RS_RectF{0, 0, 200, 100});
    view->zoomPage(true, true, true);
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);

    struct Case {
        const char* what;
        RS2::ProcessType process;
        RS2::CutOrigin cut;
        RS2::JobOrigin job;
        RS_Vector expected;
    };
    const Case cases[] = {
        {"centre", RS2::ProcessLaser, RS2::CutOriginUser, RS2::JobOriginCenter, RS_Vector(100, 50)},
        {"bottom-left", RS2::ProcessLaser, RS2::CutOriginCurrent, RS2::JobOriginBottomLeft, RS_Vector(0, 0)},
        {"top-right", RS2::ProcessLaser, RS2::CutOriginUser, RS2::JobOriginTopRight, RS_Vector(200, 100)},
        {"absolute cut origin", RS2::ProcessLaser, RS2::CutOriginAbsolute, RS2::JobOriginCenter, RS_Vector(0, 0)},
        {"CNC", RS2::ProcessCNC, RS2::CutOriginUser, RS2::JobOriginCenter, RS_Vector(0, 0)},
    };
    for (const Case& c : cases) {
        LC_Device::setProcessType(c.process);
        LC_Device::setCutOrigin(c.cut);
        LC_Device::setJobOrigin(c.job);
        view->moveRelativeZero(RS_Vector(-7, -7));
        view->updateRelativeZero(RS_Vector(false), RS_Vector(false));
        EXPECT_NEAR(view->getRelativeZero().x, c.expected.x, 0.5) << c.what;
        EXPECT_NEAR(view->getRelativeZero().y, c.expected.y, 0.5) << c.what;
    }

    // The machine origin comes through the inverse of the device matrix.
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 300);
    LC_Device::setProcessType(RS2::ProcessCNC);
    view->updateRelativeZero(RS_Vector(false), RS_Vector(false));
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(0, 300));

    // A box from the caller replaces the page; a drawing with objects keeps the marker.
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    LC_Device::setProcessType(RS2::ProcessLaser);
    LC_Device::setCutOrigin(RS2::CutOriginUser);
    LC_Device::setJobOrigin(RS2::JobOriginCenter);
    view->updateRelativeZero(RS_Vector(10, 10), RS_Vector(30, 50));
    EXPECT_NEAR(view->getRelativeZero().x, 20, 0.5);
    EXPECT_NEAR(view->getRelativeZero().y, 30, 0.5);
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(0, 0), RS_Vector(1, 1)));
    view->updateRelativeZero(RS_Vector(false), RS_Vector(false));
    EXPECT_NEAR(view->getRelativeZero().x, 20, 0.5);
}
