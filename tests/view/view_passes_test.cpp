// What each drawing pass of the canvas hands the painter: page, camera picture, grid and meta grid, the
// origin marker, overlays with their pens, rulers with machine-coordinate labels, and the cursor.
#include <algorithm>
#include <cmath>
#include <string>

#include <QFile>

#include <gtest/gtest.h>

#include "rs_engraveconfig.h"
#include "rs_line.h"
#include "test_recording_painter.h"
#include "view_test_support.h"
#include "lc_devicetestdoor.h"

namespace {

class ViewPasses : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        size(400, 300);
        LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    }

    // A camera picture of w × h pixels loaded into the view.
    void loadPicture(int w, int h)
    {
        const QString file = viewOutputPath(
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(file));
        view->setDeviceOverlayPath(file.toStdString());
        ASSERT_FALSE(view->getDeviceOverlayImage().isNull());
    }
};

bool passIsVertical(const RecordingPainter::Call& c) { return c.points[0].x == c.points[1].x; }

} // namespace

TEST_F(ViewPasses, WithoutAPageOnlyMetaLinesOnItsEdgesRemain)
{
    RecordingPainter painter;
    view->drawLayer1(&painter);
    EXPECT_EQ(painter.countOf("fillRect"), 0);
    EXPECT_EQ(painter.countOf("img"), 0);
    // The page is the point (0, 0): only the meta lines through it are inside.
    const auto lines = painter.callsOf("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0].x, view->toGuiX(0));
    EXPECT_EQ(lines[1].points[0].y, view->toGuiY(0));
}

TEST_F(ViewPasses, PageIsFilledWhiteAndTheGridStaysInsideIt)
{
    view->setPageRect(RS_RectF{20, 30, 100, 50});
    RecordingPainter painter;
    view->drawLayer1(&painter);
    const auto fills = painter.callsOf("fillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points[0], RS_Vector(20, 300 - 80));
    EXPECT_EQ(fills[0].points[1], RS_Vector(100, 50));
    EXPECT_EQ(fills[0].colour, QColor(Qt::white));

    // Spacing 10 at one pixel per unit: columns 20..120 and rows 30..80 inside the page, and the meta
    // column at x = 100; each line spans the page only.
    const auto lines = painter.callsOf("line");
    int vertical = 0;
    int horizontal = 0;
    for (const auto& c : lines) {
        EXPECT_EQ(c.colour, QColor(220, 221, 222));
        if (passIsVertical(c)) {
            ++vertical;
            EXPECT_GE(c.points[0].x, 20);
            EXPECT_LE(c.points[0].x, 120);
            EXPECT_EQ(c.points[0].y, 270); // bottom of the page on screen
            EXPECT_EQ(c.points[1].y, 220);
        } else {
            ++horizontal;
            EXPECT_EQ(c.points[0].x, 20);
            EXPECT_EQ(c.points[1].x, 120);
        }
    }
    EXPECT_EQ(vertical, 11 + 1); // grid columns and the meta column at 100
    EXPECT_EQ(horizontal, 6);    // grid rows 30..80; no meta row falls inside
}

TEST_F(ViewPasses, GridLinesRunEdgeToEdgeOnAPageLargerThanTheView)
{
    view->setPageRect(RS_RectF{-1000, -1000, 5000, 5000});
    RecordingPainter painter;
    view->drawGrid(&painter);
    const auto lines = painter.callsOf("line");
    ASSERT_FALSE(lines.empty());
    for (const auto& c : lines) {
        if (passIsVertical(c)) {
            EXPECT_EQ(c.points[0].y, 300);
            EXPECT_EQ(c.points[1].y, 0);
        } else {
            EXPECT_EQ(c.points[0].x, 0);
            EXPECT_EQ(c.points[1].x, 400);
        }
    }
    // Off: no grid at all.
    graphic.addVariable("$GRIDMODE", 0, 70);
    RecordingPainter off;
    view->drawGrid(&off);
    view->drawMetaGrid(&off);
    EXPECT_TRUE(off.calls.empty());
}

TEST_F(ViewPasses, TheCameraPictureSetsTheGridsTransparency)
{
    view->setPageRect(RS_RectF{0, 0, 200, 100});
    loadPicture(50, 20);
    const struct {
        int percent;
        bool pictureDrawn;
        int gridAlpha;
    } cases[] = {{100, true, 0}, {50, true, 127}, {0, false, 255}};
    for (const auto& c : cases) {
        view->setDeviceOverlayTransparent(c.percent);
        RecordingPainter painter;
        view->drawLayer1(&painter);
        const auto pictures = painter.callsOf("img");
        ASSERT_EQ(pictures.size(), c.pictureDrawn ? 1u : 0u) << c.percent;
        if (c.pictureDrawn) {
            // At the drawing origin, scaled to cover the page.
            EXPECT_EQ(pictures[0].points[0], view->toGui(RS_Vector(0, 0)));
            EXPECT_EQ(pictures[0].points[1], RS_Vector(200.0 / 50, 100.0 / 20));
        }
        const auto lines = painter.callsOf("line");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().colour.alpha(), c.gridAlpha) << c.percent;
    }
}

TEST_F(ViewPasses, OverlaysAreDrawnInOrderWithTheirPens)
{
    graphic.getEngraveLayerList()->add(new RS_EngraveConfig(4));
    auto* selected = new RS_Line(nullptr, RS_Vector(1, 1), RS_Vector(2, 1));
    selected->setSelected(true);
    auto* layered = new RS_Line(&graphic, RS_Vector(3, 1), RS_Vector(4, 1));
    layered->setEngraveConfig(graphic.getEngraveLayerList()->getLayerParam(4));
    auto* plain = new RS_Line(nullptr, RS_Vector(5, 1), RS_Vector(6, 1));
    // Filled out of order: the kinds decide the order.
    view->getOverlayContainer(RS2::Snapper)->addEntity(plain);
    view->getOverlayContainer(RS2::ActionPreview)->addEntity(layered);
    view->getOverlayContainer(RS2::OverlayHighlight)->addEntity(selected);

    RecordingPainter painter;
    view->drawOverlay(&painter);
    const auto lines = painter.callsOf("line");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].points[0], view->toGui(RS_Vector(1, 1)));
    EXPECT_EQ(lines[0].colour, QColor(0, 209, 255));
    EXPECT_EQ(lines[1].colour, QColor(255, 128, 0));
    EXPECT_EQ(lines[2].colour, QColor(0, 0, 0));
}

// The mark sits on the machine's zero and points into the work area: the side of zero each axis's work area lies
// on is read from the page matrix (the mill's Y runs below its rear zero), never set apart from it.
TEST_F(ViewPasses, OriginMarkerIsPlacedByTheDeviceAndOnlyWhenSeen)
{
    view->setOffset(100, 100);
    const RS_Vector page(40, 30);
    struct Case {
        const char* name;
        RS_Matrix matrix;
        RS_Vector zero; // drawing point of the machine's zero
        RS_Vector shift;
    };
    const Case cases[] = {
        {"as drawn", RS_Matrix(), RS_Vector(0, 0), RS_Vector(0, -1)},
        {"turned", RS_Matrix(-1, 0, 0, -1, 40, 30), RS_Vector(40, 30), RS_Vector(-1, 0)},
        {"Y below a rear zero", RS_Matrix(1, 0, 0, 1, 0, -30), RS_Vector(0, 30), RS_Vector(0, 0)},
        {"X left of a right zero", RS_Matrix(1, 0, 0, 1, -40, 0), RS_Vector(40, 0), RS_Vector(-8, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LC_DeviceTestDoor::layPage(c.matrix, page);
        RecordingPainter painter;
        view->drawAbsoluteZero(&painter);
        const auto marks = painter.callsOf("absoluteZero");
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].points[0], view->toGui(c.zero) + c.shift);
    }
    // Far off screen: not drawn.
    LC_DeviceTestDoor::layPage(RS_Matrix(), page);
    view->setOffset(-200, 100);
    RecordingPainter painter;
    view->drawAbsoluteZero(&painter);
    EXPECT_EQ(painter.countOf("absoluteZero"), 0);
}

TEST_F(ViewPasses, RelativeZeroIsMarkedOnlyWhenValidAndSeen)
{
    const struct {
        RS_Vector zero;
        int marks;
    } cases[] = {{RS_Vector(10, 10), 1}, {RS_Vector(false), 0}, {RS_Vector(-50, 10), 0}, {RS_Vector(402, 10), 1}};
    for (const auto& c : cases) {
        view->setRelativeZero(c.zero);
        RecordingPainter painter;
        view->drawRelativeZero(&painter);
        EXPECT_EQ(painter.countOf("relativeZero"), c.marks) << c.zero.x;
    }
}

TEST_F(ViewPasses, RulersTickTheGridAndLabelMachineCoordinates)
{
    view->setOffset(5, 5);
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 300);
    RecordingPainter painter;
    view->drawRule(&painter);
    const auto fills = painter.callsOf("fillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].points[1], RS_Vector(400, 20));
    EXPECT_EQ(fills[1].points[1], RS_Vector(20, 300));
    EXPECT_EQ(fills[0].colour, QColor(255, 255, 255));

    const RS_Grid& grid = *view->getGrid();
    int xTicks = 0;
    int yTicks = 0;
    for (const auto& c : painter.callsOf("ruleLine")) {
        EXPECT_EQ(c.colour, QColor(0xD2, 0xD2, 0xD2));
        const bool tick = c.points[1].x == 16 || c.points[1].y == 16;
        if (!tick) {
            continue;
        }
        if (passIsVertical(c)) {
            ++xTicks;
            EXPECT_GE(c.points[0].x, 20); // none hidden under the left ruler
        } else {
            ++yTicks;
        }
    }
    const auto visibleColumns = std::count_if(grid.getPointX().begin(), grid.getPointX().end(),
                                              [this](double x) { return view->toGuiX(x) >= 20; });
    EXPECT_EQ(xTicks, visibleColumns);
    EXPECT_LT(xTicks, static_cast<long>(grid.getPointX().size()));
    EXPECT_EQ(yTicks, static_cast<long>(grid.getPointY().size()));

    // Labels through the device matrix: x as it is, y mirrored about 300; in the text colour, with their
    // baseline three quarters across the ruler.
    const auto xLabels = painter.callsOf("ruleTextH");
    const auto yLabels = painter.callsOf("ruleTextV");
    ASSERT_FALSE(xLabels.empty());
    ASSERT_FALSE(yLabels.empty());
    for (const auto& label : xLabels) {
        const double x = view->toGraphX(static_cast<int>(label.points[0].x) - 10);
        EXPECT_NEAR(std::stod(label.text), x, 1.0);
        EXPECT_EQ(label.points[0].y, 15);
        EXPECT_EQ(label.colour, QColor(153, 153, 153));
    }
    for (const auto& label : yLabels) {
        const double y = view->toGraphY(static_cast<int>(10 - label.points[0].x));
        EXPECT_NEAR(std::stod(label.text), 300 - y, 1.0) << label.text;
        EXPECT_EQ(label.points[0].y, 15);
    }
}

TEST_F(ViewPasses, RulerLabelsStayInsideTheRulerAtAnyDensity)
{
    const struct {
        int dpi;
        int ruler;
        int baseline;
    } cases[] = {{160, 20, 15}, {320, 40, 30}, {240, 30, 22}};
    for (const auto& c : cases) {
        RS_System::instance()->setLogicalDpi(c.dpi);
        RecordingPainter painter;
        view->drawRule(&painter);
        EXPECT_EQ(painter.callsOf("fillRect")[0].points[1], RS_Vector(400, c.ruler)) << c.dpi;
        const auto labels = painter.callsOf("ruleTextH");
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0].points[0].y, c.baseline) << c.dpi;
    }
}

// In inches the grid falls on tenths of an inch and the rulers count inches; back in millimetres they count
// millimetres again (the grid follows the unit, not only the zoom).
TEST_F(ViewPasses, InInchesTheGridAndTheRulersCountInches)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    // Four pixels a millimetre: a tenth of an inch is the first step at least 10 pixels wide.
    view->setFactor(4.0);
    view->setOffset(40, 40);
    const struct {
        bool mm;
        double cell;
        QStringList xLabels;
    } cases[] = {{false, 2.54, {"0", "1", "2", "3", "4"}}, {true, 10.0, {"0", "100"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mm ? "mm" : "inch");
        facade->setCanvasUnitMm(c.mm);
        RecordingPainter painter;
        view->drawRule(&painter);
        EXPECT_NEAR(view->getGrid()->getCellVector().x, c.cell, 1e-9);
        QStringList xLabels;
        for (const auto& label : painter.callsOf("ruleTextH"))
            xLabels << QString::fromStdString(label.text);
        EXPECT_EQ(xLabels, c.xLabels);
        // Each label stands right of its meta line, which lies where its value in the unit puts it.
        for (const auto& label : painter.callsOf("ruleTextH")) {
            const double mm = std::stod(label.text) * (c.mm ? 1.0 : 25.4);
            EXPECT_NEAR(label.points[0].x - 10, view->toGuiX(mm), 1.0) << label.text;
        }
        QStringList yLabels;
        for (const auto& label : painter.callsOf("ruleTextV"))
            yLabels << QString::fromStdString(label.text);
        EXPECT_FALSE(yLabels.isEmpty());
        EXPECT_FALSE(yLabels.contains(QStringLiteral("-0")));
    }
    facade->setCanvasUnitMm(true);
}

// The position fields show a box's corner through the device matrix, counting from the machine's zero: the rulers'
// labels and the grid lines count from that zero too, so that a grid line falls on a whole number of the unit in the
// fields, on a bed turned about (the machine's zero at its far corner) and on a mill whose Y runs below its rear zero.
TEST_F(ViewPasses, TheRulersAndTheGridCountFromTheZeroOfThePositionFields)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    const struct {
        const char* name;
        RS_Matrix matrix;
        RS_Vector page;
    } beds[] = {
        {"turned, 580 by 375", RS_Matrix(-1, 0, 0, -1, 580, 375), RS_Vector(580, 375)},
        {"Y below a rear zero", RS_Matrix(1, 0, 0, 1, 0, -203), RS_Vector(287, 203)},
    };
    for (const auto& bed : beds) {
        LC_DeviceTestDoor::layPage(bed.matrix, bed.page);
        view->setPageRect(RS_RectF{0, 0, bed.page.x, bed.page.y});
        view->initView(800, 520);
        for (const bool mm : {true, false}) {
            SCOPED_TRACE(std::string(bed.name) + (mm ? " mm" : " inch"));
            facade->setCanvasUnitMm(mm);
            const double unit = mm ? 1.0 : 25.4;
            RecordingPainter painter;
            view->drawRule(&painter);
            const RS_Grid& grid = *view->getGrid();
            const double cell = grid.getCellVector().x / unit;
            // What a field shows for a drawing point: the point through the device matrix, in the unit.
            const auto field = [&](const RS_Vector& p) { return LC_Device::getMatrix().map(p) * (1.0 / unit); };
            const auto whole = [](double v, double step) { return std::fabs(v / step - std::round(v / step)) < 1e-6; };
            ASSERT_FALSE(grid.getPointX().empty());
            for (double x : grid.getPointX()) {
                EXPECT_TRUE(whole(field(RS_Vector(x, 0)).x, cell)) << field(RS_Vector(x, 0)).x;
            }
            for (double y : grid.getPointY()) {
                EXPECT_TRUE(whole(field(RS_Vector(0, y)).y, cell)) << field(RS_Vector(0, y)).y;
            }
            // Each label names its line as the fields would, a whole number of ten cells; the zero is among them.
            const auto xLabels = painter.callsOf("ruleTextH");
            ASSERT_FALSE(xLabels.empty());
            bool zero = false;
            for (const auto& label : xLabels) {
                const double value = std::stod(label.text);
                EXPECT_TRUE(whole(value, 10 * cell)) << label.text;
                const double x = view->toGraphX(static_cast<int>(label.points[0].x) - 10);
                EXPECT_NEAR(field(RS_Vector(x, 0)).x, value, 1.0 / view->getFactor().x / unit + 1e-9) << label.text;
                zero = zero || label.text == "0";
            }
            EXPECT_TRUE(zero);
            for (const auto& label : painter.callsOf("ruleTextV")) {
                EXPECT_TRUE(whole(std::stod(label.text), 10 * cell)) << label.text;
            }
        }
    }
    facade->setCanvasUnitMm(true);
}

TEST_F(ViewPasses, CursorLayerDrawsTheCursorAtTheMouse)
{
    view->setMousePosition(33, 44);
    view->setCursorShape(RS2::RotateCursor);
    RecordingPainter painter;
    view->drawLayer4(&painter);
    const auto cursors = painter.callsOf("cursor");
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_EQ(cursors[0].points[0], RS_Vector(33, 44));
}

TEST_F(ViewPasses, OverlayLayerDrawsMarkerThenOverlaysThenRulers)
{
    view->getOverlayContainer(RS2::ActionPreview)
        ->addEntity(new RS_Line(nullptr, RS_Vector(50, 50), RS_Vector(60, 60)));
    RecordingPainter painter;
    view->drawLayer3(&painter);
    std::vector<std::string> order;
    for (const auto& c : painter.calls) {
        if (order.empty() || order.back() != c.name) {
            order.push_back(c.name);
        }
    }
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "absoluteZero");
    EXPECT_EQ(order[1], "line");
    EXPECT_EQ(order[2], "fillRect");
}
