// The canvas painter on real pixels: primitives and their pens, point marks, the selection frame and
// rubber band, the cursors with their hot spots and sizes, and the rotate icon.
#include <cmath>
#include <functional>
#include <limits>

#include <QImage>
#include <QPainterPath>

#include <gtest/gtest.h>

#include "lc_polygon.h"
#include "rs_painterskia.h"
#include "rs_system.h"
#include "view_test_support.h"
#include "rs_constants.h"

namespace {

// Paints on a transparent picture; the painter ends before the picture is read.
QImage painted(int w, int h, const std::function<void(RS_PainterSkia&)>& paint)
{
    // An alpha channel is needed because the helpers below tell painted pixels from untouched ones
    // by their alpha.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without this fill paintedBounds would count
    // leftover bits as paint.
    image.fill(Qt::transparent);
    {
        RS_PainterSkia painter(&image);
        paint(painter);
    }
    return image;
}

// Smallest rectangle holding every pixel that is not fully transparent; empty for a blank picture.
QRect paintedBounds(const QImage& image)
{
    // A default QRect is null, and uniting a null rectangle with another gives the other. The
    // first painted pixel therefore sets the bounds, and a blank picture leaves a rectangle whose
    // isEmpty() is true.
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                // Grows the bounds one pixel at a time: painted pixels at (2, 5) and (7, 9) give
                // QRect(2, 5, 6, 5), as the width and height count both end pixels.
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

bool isBlank(const QImage& image) { return paintedBounds(image).isEmpty(); }

// The first painted pixel of a column, from the top; invalid when the column is blank.
QColor topmostIn(const QImage& image, int x)
{
    // Scanning down from row 0 meets a shape from outside, so the colour returned is that of its
    // rim rather than of its filling.
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) != 0) {
            return QColor::fromRgba(image.pixel(x, y));
        }
    }
    return QColor();
}

// The colour keeps the pixel's alpha, but the tests compare through rgb(), which drops it. A check
// that needs full opacity has to look at qAlpha as well.
QColor opaque(const QImage& image, int x, int y) { return QColor::fromRgba(image.pixel(x, y)); }

// Closed sub-paths of an outline: each starts with a move.
int subPaths(const QPainterPath& path)
{
    // Lines and curves add elements of other types, so a path made by one addRect has five
    // elements, a move and four lines, yet counts as 1.
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        n += path.elementAt(i).isMoveTo() ? 1 : 0;
    }
    return n;
}

// Sets the display density for one test.
class PainterDensity : public ::testing::Test {
protected:
    // The density belongs to the RS_System singleton and outlives a test, so the value found here
    // is kept for TearDown.
    void SetUp() override { dpiBefore = RS_System::instance()->getLogicalDpi(); }
    // GoogleTest runs this after a failed ASSERT too, so a test that stops early does not pass its
    // density on to the next one.
    void TearDown() override { RS_System::instance()->setLogicalDpi(dpiBefore); }
    int dpiBefore = 160;
};

using ViewPainter = PainterDensity;

const double PainterNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST_F(ViewPainter, PathStylesAndTheirPens)
{
    struct Case {
        // A plain int so that the table can hold 3 beside the named styles; it is cast to
        // RS2::PaintStyle at the call.
        int style;
        bool inside;  // centre painted
        bool outline; // rim painted
        QColor colour;
    };
    const Case cases[] = {
        {RS2::Fill, true, true, QColor(255, 0, 0)},
        {RS2::Outline, false, true, QColor(255, 0, 0)},
        {RS2::FillAndOutline, true, true, QColor(255, 0, 0)},
        {3, true, true, QColor(0, 255, 0)}, // any other style: the painter's own pen and brush
    };
    for (const Case& c : cases) {
        const QImage image = painted(60, 40, [&](RS_PainterSkia& p) {
            // Two colours show which pen was used. Red goes in through setPaint and is expected
            // for the named styles; green is set on the QPainter base by qualified calls and is
            // expected for style 3.
            p.setPaint(QPen(QColor(255, 0, 0)));
            p.QPainter::setPen(QPen(QColor(0, 255, 0)));
            p.QPainter::setBrush(QBrush(QColor(0, 255, 0)));
            // 10 wide and 30 high on screen.
            QPainterPath ellipse;
            // Radii 5 and 15 around (30, 20) span x 25 to 35 and y 5 to 35. Pixel (30, 5) is thus
            // on the top rim, and (40, 20) lies outside, where an ellipse with swapped radii would
            // have painted.
            ellipse.addEllipse(QPointF(30, 20), 5, 15);
            p.drawPath(ellipse, static_cast<RS2::PaintStyle>(c.style));
        });
        EXPECT_EQ(qAlpha(image.pixel(30, 20)) != 0, c.inside) << c.style;
        EXPECT_TRUE(qAlpha(image.pixel(30, 5)) != 0) << c.style;
        EXPECT_EQ(qAlpha(image.pixel(40, 20)), 0) << c.style;
        const QRect box = paintedBounds(image);
        // The width may exceed 10 by two pixels, which leaves room for the pen and for rounding at
        // both sides.
        EXPECT_LE(box.width(), 12) << c.style;
        EXPECT_GE(box.height(), 30) << c.style;
        // Reads the rim from above at the centre column, so the colour is checked for the
        // outline-only style as well, whose centre is empty.
        EXPECT_EQ(topmostIn(image, 30).rgb(), c.colour.rgb()) << c.style;
    }
}

TEST_F(ViewPainter, LinesPathsAndRectanglesUseTheirOwnPens)
{
    const QImage image = painted(40, 40, [](RS_PainterSkia& p) {
        p.setPaint(QPen(QColor(0, 0, 255)));
        // The check on row 5 depends on the fraction being cut off: rounding 5.9 would put the
        // line on row 6.
        p.drawLine(RS_Vector(2.9, 5.9), RS_Vector(30.9, 5.9)); // whole pixels: row 5
        // Comes between setPaint and the blue path below, so the test also shows that the grey of
        // a control line does not replace the pen set at the start.
        p.drawControlLine(RS_Vector(2, 10), RS_Vector(30, 10));
        p.fillRect(2, 20, 10, 5, RS_Color(10, 200, 30));
        QPainterPath path;
        path.addRect(20, 20, 10, 10);
        p.drawPath(path, RS2::Outline);
    });
    EXPECT_EQ(opaque(image, 15, 5).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(opaque(image, 15, 10).rgb(), QColor(178, 178, 178).rgb());
    // The crop takes columns 0 to 14 and rows 18 to 27, which leaves out the two lines and the
    // path at x = 20. The filled rectangle at (2, 20) moves to (2, 2) in it.
    EXPECT_EQ(paintedBounds(image.copy(0, 18, 15, 10)), QRect(2, 2, 10, 5));
    EXPECT_EQ(opaque(image, 5, 22).rgb(), QColor(10, 200, 30).rgb());
    EXPECT_EQ(opaque(image, 20, 25).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(qAlpha(image.pixel(25, 25)), 0); // the outline style does not fill
}

TEST_F(ViewPainter, ToolpathPreviewPolylinesAreNotShown)
{
    LC_Polygon two;
    two.push_back(RS_Vector(1, 1));
    two.push_back(RS_Vector(15, 15));
    // The segment from (1, 1) to (15, 15) lies wholly inside the 20 by 20 picture, so a blank
    // result cannot come from clipping.
    EXPECT_TRUE(isBlank(painted(20, 20, [&](RS_PainterSkia& p) { p.drawPolyline(two, RS_Color(38, 0, 255)); })));
}

TEST_F(ViewPainter, AntialiasingOnceOnStaysOn)
{
    // Declared before the painter and so destroyed after it; a QPainter must end before its paint
    // device goes. No fill is needed, as no pixel is read.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    RS_PainterSkia p(&image);
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
    p.setAntiAlias(true);
    // Switching off has to leave the hint set, which the check on Antialiasing below relies on.
    p.setAntiAlias(false);
    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(p.testRenderHint(QPainter::TextAntialiasing));
}

TEST_F(ViewPainter, ImagesSitOnTheirBottomLeftCorner)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(QColor(200, 0, 0));
    // One odd pixel in a plain picture makes a flip visible, which the bounds alone would not
    // show.
    picture.setPixelColor(0, 0, QColor(0, 0, 200)); // top-left
    // Placed at (10, 30) at twice the size: 8 × 4 pixels above and right of the point.
    const QImage image = painted(
        40, 40, [&](RS_PainterSkia& p) { p.drawImg(picture, RS_Vector(10, 30), RS_Matrix(), RS_Vector(2, 2)); });
    // Screen y grows downwards, so four pixels above 30 are rows 26 to 29, and eight to the right
    // of 10 are columns 10 to 17.
    EXPECT_EQ(paintedBounds(image), QRect(10, 26, 8, 4));
    // The marker must still be top-left after placing. The limits of 150 against a full 200 leave
    // room for blending when the picture is enlarged.
    EXPECT_GT(opaque(image, 10, 26).blue(), 150);
    EXPECT_GT(opaque(image, 17, 29).red(), 150);
}

TEST_F(ViewPainter, RulerTextReadsAlongAndUpTheRulers)
{
    const QImage across = painted(100, 40, [](RS_PainterSkia& p) { p.drawRuleTextH(10, 30, "120"); });
    const QRect h = paintedBounds(across);
    // Stops here on a blank picture, whose bounds end at -1 and would meet the upper limit on the
    // bottom edge without any text.
    ASSERT_FALSE(h.isEmpty());
    EXPECT_GT(h.width(), h.height());
    // Digits have no descenders, so the ink ends at the baseline y = 30; one more pixel is allowed
    // for soft edges.
    EXPECT_LE(h.bottom(), 31);
    // The position is given in the turned frame of the text. A quarter turn counter-clockwise
    // takes (x, y) to (y, -x) on screen, so (-90, 30) starts at (30, 90).
    const QImage up = painted(40, 100, [](RS_PainterSkia& p) { p.drawRuleTextV(-90, 30, "120"); });
    const QRect v = paintedBounds(up);
    ASSERT_FALSE(v.isEmpty());
    EXPECT_GT(v.height(), v.width());
    EXPECT_LE(v.right(), 31); // the baseline runs up along x = 30
    EXPECT_LE(v.bottom(), 91);
}

TEST_F(ViewPainter, PointMarksAreEightPixelsAtAnyDensity)
{
    // The four marks have draw methods of different names, so the table wraps them in
    // std::function and one loop can check their size and colours.
    const struct {
        const char* what;
        std::function<void(RS_PainterSkia&, const RS_Vector&)> draw;
        QColor centre;
        QColor rim;
    } cases[] = {
        {"general", [](RS_PainterSkia& p, const RS_Vector& v) { p.drawGeneralPoint(v); }, Qt::white,
         QColor(0, 147, 136)},
        {"control", [](RS_PainterSkia& p, const RS_Vector& v) { p.drawControlPoint(v); }, Qt::white,
         QColor(0, 147, 136)},
        {"latest", [](RS_PainterSkia& p, const RS_Vector& v) { p.drawLatestPoint(v); }, QColor(0, 147, 136),
         QColor(0, 147, 136)},
        {"origin", [](RS_PainterSkia& p, const RS_Vector& v) { p.drawAbsoluteZero(v); }, QColor(124, 220, 124),
         QColor(71, 119, 71)},
    };
    // The expected width is the same at both densities: these marks, unlike the cursors, must not
    // grow with the display.
    for (int dpi : {160, 320}) {
        RS_System::instance()->setLogicalDpi(dpi);
        for (const auto& c : cases) {
            const QImage image = painted(30, 30, [&](RS_PainterSkia& p) { c.draw(p, RS_Vector(15, 15)); });
            const QRect box = paintedBounds(image);
            EXPECT_GE(box.width(), 8) << c.what << dpi;
            EXPECT_LE(box.width(), 9) << c.what << dpi;
            EXPECT_EQ(opaque(image, 15, 15).rgb(), c.centre.rgb()) << c.what << dpi;
            // Column 15 runs through the middle of the mark, so its first painted pixel belongs to
            // the rim. For the latest point rim and centre share one colour.
            EXPECT_EQ(topmostIn(image, 15).rgb(), c.rim.rgb()) << c.what << dpi;
        }
    }
    // NaN is tried in x here and in y for the next mark, so a check of one coordinate would not be
    // enough for both.
    EXPECT_TRUE(isBlank(painted(30, 30, [](RS_PainterSkia& p) { p.drawGeneralPoint(RS_Vector(PainterNaN, 3)); })));
    EXPECT_TRUE(isBlank(painted(30, 30, [](RS_PainterSkia& p) { p.drawLatestPoint(RS_Vector(3, PainterNaN)); })));
    // Blank although the point is valid: drawRelativeZero paints nothing on this painter.
    EXPECT_TRUE(isBlank(painted(30, 30, [](RS_PainterSkia& p) { p.drawRelativeZero(RS_Vector(15, 15)); })));
}

TEST_F(ViewPainter, CursorShapesFollowTheirDesign)
{
    const struct {
        // Sub-path counts catch a lost hole or detached part of a shape. Hot spots are in design
        // units, before the scaling that drawCursor applies.
        RS_PainterSkia::CursorShape shape;
        int subPaths;
        RS_Vector hotSpot;
    } cases[] = {
        {RS_PainterSkia::ShapeArrow, 1, RS_Vector(1.5, 0)},
        {RS_PainterSkia::ShapeSizeVer, 1, RS_Vector(5, 11)},
        {RS_PainterSkia::ShapeSizeHor, 1, RS_Vector(11.5, 5)},
        {RS_PainterSkia::ShapeSizeBDiag, 1, RS_Vector(8, 8)},
        {RS_PainterSkia::ShapeSizeFDiag, 1, RS_Vector(8, 8)},
        {RS_PainterSkia::ShapeSizeAll, 1, RS_Vector(11, 11)},
        {RS_PainterSkia::ShapeOpenHand, 2, RS_Vector(10.5, 11.5)},
        {RS_PainterSkia::ShapeClosedHand, 2, RS_Vector(10, 10.5)},
        {RS_PainterSkia::ShapeRotate, 1, RS_Vector(11, 4.5)},
        {RS_PainterSkia::ShapeLocation, 4, RS_Vector(10, 23)},
        {RS_PainterSkia::ShapeBezierPen, 2, RS_Vector(0, 22)},
    };
    for (const auto& c : cases) {
        const QPainterPath outline = RS_PainterSkia::cursorOutline(c.shape);
        EXPECT_EQ(subPaths(outline), c.subPaths) << c.shape;
        EXPECT_EQ(RS_PainterSkia::cursorHotSpot(c.shape), c.hotSpot) << c.shape;
        // Within the design box of about 22 by 23 units.
        const QRectF box = outline.boundingRect();
        EXPECT_GE(box.left(), -0.5) << c.shape;
        EXPECT_LE(box.right(), 23.5) << c.shape;
        EXPECT_GE(box.top(), -0.5) << c.shape;
        EXPECT_LE(box.bottom(), 23.5) << c.shape;
    }
}

TEST_F(ViewPainter, CursorsAreBlackWithAWhiteRimAroundTheirHotSpot)
{
    const struct {
        RS2::CursorType type;
        QPoint black; // a pixel inside the shape, relative to the hot spot at (40, 40)
    } cases[] = {
        {RS2::ArrowCursor, QPoint(2, 8)},     {RS2::SizeVerCursor, QPoint(0, 8)},
        {RS2::SizeHorCursor, QPoint(8, 0)},   {RS2::SizeBDiagCursor, QPoint(5, -5)},
        {RS2::SizeFDiagCursor, QPoint(5, 5)}, {RS2::SizeAllCursor, QPoint(0, -8)},
        {RS2::LocationCursor, QPoint(0, -2)}, {RS2::BezierPenCursor, QPoint(3, -3)},
        {RS2::RotateCursor, QPoint(0, -3)},   {RS2::CrossCursor, QPoint(2, 8)},
    };
    for (const auto& c : cases) {
        // With the hot spot in the middle, 40 pixels are free on each side, more than the roughly
        // 32 that the widest cursor needs, so nothing is cut off.
        const QImage image = painted(80, 80, [&](RS_PainterSkia& p) { p.drawCursor(RS_Vector(40, 40), c.type, 0); });
        const QColor inside = opaque(image, 40 + c.black.x(), 40 + c.black.y());
        EXPECT_EQ(inside.rgb(), QColor(Qt::black).rgb()) << c.type;
        // The rim: white pixels border the black ones.
        bool rim = false;
        // Both loops test !rim because the body assigns the result instead of combining it;
        // without the stop, the next pixel would overwrite a match.
        for (int y = 0; y < 80 && !rim; ++y) {
            for (int x = 0; x < 80 && !rim; ++x) {
                rim = opaque(image, x, y).rgb() == QColor(Qt::white).rgb() && qAlpha(image.pixel(x, y)) == 255;
            }
        }
        EXPECT_TRUE(rim) << c.type;
        // A hot spot may sit on the very edge of its shape, as at the arrow's tip, so the bounds
        // are widened by two pixels before the test.
        EXPECT_TRUE(paintedBounds(image).adjusted(-2, -2, 2, 2).contains(40, 40)) << c.type;
    }
    // Any type without a shape of its own is the arrow.
    const QImage arrow =
        painted(80, 80, [](RS_PainterSkia& p) { p.drawCursor(RS_Vector(40, 40), RS2::ArrowCursor, 0); });
    const QImage other = painted(
        80, 80, [](RS_PainterSkia& p) { p.drawCursor(RS_Vector(40, 40), static_cast<RS2::CursorType>(40), 0); });
    // QImage compares contents, so the fallback must match the arrow pixel for pixel.
    EXPECT_EQ(arrow, other);
}

TEST_F(ViewPainter, CursorsScaleWithTheDensity)
{
    QRect sizes[2];
    for (int i : {0, 1}) {
        // Going from 160 to 320 doubles the density, so the second picture should be twice as
        // large in both directions.
        RS_System::instance()->setLogicalDpi(i == 0 ? 160 : 320);
        const QImage image =
            painted(120, 120, [](RS_PainterSkia& p) { p.drawCursor(RS_Vector(60, 60), RS2::SizeHorCursor, 0); });
        sizes[i] = paintedBounds(image);
    }
    // Bounds are whole pixels, so the ratio is not exact: 64 over 31 instead of 32 gives 2.06. The
    // height is smaller, one pixel weighs more there, and its tolerance is wider.
    EXPECT_NEAR(static_cast<double>(sizes[1].width()) / sizes[0].width(), 2.0, 0.15);
    EXPECT_NEAR(static_cast<double>(sizes[1].height()) / sizes[0].height(), 2.0, 0.2);
    // 23 design units at 1.3 pixels each, with the rim.
    EXPECT_NEAR(sizes[0].width(), 23 * 1.3 + 2, 2.0) << sizes[0].width();
}

TEST_F(ViewPainter, RotateCursorTurnsCounterClockwiseWithTheAngle)
{
    const QImage upright =
        painted(80, 80, [](RS_PainterSkia& p) { p.drawCursor(RS_Vector(40, 40), RS2::RotateCursor, 0); });
    const QImage turned = painted(
        80, 80, [](RS_PainterSkia& p) { p.drawCursor(RS_Vector(40, 40), RS2::RotateCursor, RS_Const::Pi / 2); });
    const QRect a = paintedBounds(upright);
    const QRect b = paintedBounds(turned);
    // The arch is wider than high; a quarter turn must swap the two, whichever way it goes. The
    // pixel checks below settle the direction.
    EXPECT_GT(a.width(), a.height());
    EXPECT_GT(b.height(), b.width());
    // The arch's top, above the hot spot upright, lies left of it after a quarter turn counter-clockwise.
    EXPECT_EQ(opaque(upright, 40, 36).rgb(), QColor(Qt::black).rgb());
    // The probe (0, -4) from the hot spot becomes (-4, 0); a clockwise turn would have taken it to
    // (4, 0).
    EXPECT_EQ(opaque(turned, 36, 40).rgb(), QColor(Qt::black).rgb());
}

TEST_F(ViewPainter, SelectionFrameHandlesAndRotateIcon)
{
    // Corners run bottom-left, bottom-right, top-right, top-left on screen, where y grows
    // downwards, and the rotate handle lies above the top edge.
    const RS_Vector c1(20, 80), c2(80, 80), c3(80, 30), c4(20, 30), handle(50, 10);
    const QImage image =
        painted(100, 100, [&](RS_PainterSkia& p) { p.drawSelectedOverlayBox(c1, c2, c3, c4, handle); });
    // Pixel 35 on the bottom edge is clear of the corner handles at 20 and 80.
    EXPECT_EQ(opaque(image, 35, 80).rgb(), QColor(52, 140, 255).rgb()); // frame edge
    EXPECT_EQ(opaque(image, 20, 30).rgb(), QColor(Qt::white).rgb());    // corner handle inside
    EXPECT_EQ(qAlpha(image.pixel(50, 55)), 0);                          // nothing inside the frame
    // The rotate handle: white disc with the icon centred in it.
    bool iconBlue = false;
    // Searches a 15 by 15 square around (50, 10), since one icon pixel of the pure colour is
    // enough. Its blue differs from the frame's in green, 174 against 140, so the frame cannot
    // pass for it.
    for (int y = 3; y < 18; ++y) {
        for (int x = 43; x < 58; ++x) {
            iconBlue = iconBlue || opaque(image, x, y).rgb() == QColor(52, 174, 255).rgb();
        }
    }
    EXPECT_TRUE(iconBlue);

    // Any NaN: nothing at all, not even the frame.
    EXPECT_TRUE(isBlank(painted(
        100, 100, [&](RS_PainterSkia& p) { p.drawSelectedOverlayBox(c1, c2, c3, c4, RS_Vector(PainterNaN, 10)); })));
}

TEST_F(ViewPainter, RotateIconGrowsWithTheDensityFromTheSameCorner)
{
    RS_System::instance()->setLogicalDpi(320);
    const QImage image = painted(60, 60, [](RS_PainterSkia& p) { p.drawIconRotate(RS_Vector(10, 10)); });
    const QRect box = paintedBounds(image);
    EXPECT_GE(box.left(), 10);
    EXPECT_GE(box.top(), 10);
    // About 26 pixels are expected, 13 times 2, so an icon left at its density 1 size of 13 would
    // fail.
    EXPECT_GT(box.width(), 22); // about 13 design units at density 2
    EXPECT_LE(box.right(), 10 + 32);
}

TEST_F(ViewPainter, RubberBandIsGreenLeftwardsAndBlueRightwards)
{
    // The direction comes from the order of the two points: x runs from 40 back to 10 here and
    // from 10 to 40 in the second picture.
    const QImage left =
        painted(50, 50, [](RS_PainterSkia& p) { p.drawOverlayBox(RS_Vector(40, 10), RS_Vector(10, 40)); });
    EXPECT_EQ(opaque(left, 25, 10).rgb(), QColor(50, 255, 50).rgb());
    EXPECT_EQ(qAlpha(left.pixel(25, 25)), 0); // outline only
    const QImage right =
        painted(50, 50, [](RS_PainterSkia& p) { p.drawOverlayBox(RS_Vector(10, 10), RS_Vector(40, 40)); });
    EXPECT_EQ(opaque(right, 25, 40).rgb(), QColor(50, 50, 255).rgb());
}
