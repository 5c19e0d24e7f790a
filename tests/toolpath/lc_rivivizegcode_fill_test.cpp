// Scan fill of whole fill layers: clipped rows, alternating direction, overscan, even-odd overlaps, no drift.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gcode_burn_machine.h"
#include "lc_devicetestdoor.h"
#include "gcode_layer_run.h"
#include "lc_device.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_circle.h"
#include "rs_clipart.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_polyline.h"

namespace {

constexpr int kFillId = 2;
constexpr int kCutId = 4;

class FillLayerTest : public ::testing::Test {
protected:
    FillLayerTest()
    {
        auto* layer = new RS_EngraveConfig(kFillId);
        layer->mode = RS2::EngraveFill;
        layer->name = "C01";
        layer->speed = 4800;
        layer->maxPower = 40;
        graphic.getEngraveLayerList()->add(layer);
        fill = layer;
    }

    // A closed polyline through the corners, on the fill layer.
    void addOutline(const std::vector<RS_Vector>& corners)
    {
        auto* polyline = new RS_Polyline(&graphic);
        for (const RS_Vector& c : corners) {
            polyline->addVertex(c);
        }
        polyline->setClosed(true, 0.0);
        polyline->setEngraveConfig(fill);
        graphic.addEntity(polyline);
    }

    void addRectangle(double x0, double y0, double x1, double y1)
    {
        addOutline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }

    // A clip-art on a cut layer holding the shapes, each filled by its own fill layer.
    void addOwnFills(const std::vector<RS_Entity*>& shapes)
    {
        auto* cut = new RS_EngraveConfig(kCutId);
        cut->name = "C02";
        graphic.getEngraveLayerList()->add(cut);
        auto* clipart = new RS_Clipart(&graphic, RS_ClipartData("", RS_Vector(0, 0)));
        for (RS_Entity* shape : shapes) {
            shape->setParent(clipart);
            clipart->addEntity(shape);
        }
        clipart->setEngraveConfig(cut);
        for (RS_Entity* shape : shapes) {
            shape->setEngraveConfig(fill);
        }
        clipart->calculateBorders();
        graphic.addEntity(clipart);
    }

    std::vector<std::string> generate() { return runLayerJob(graphic, device, machine); }

    std::vector<std::string> layerMoves() { return movesOfLayer(generate()); }

    // Burnt x intervals per row height.
    std::map<double, std::vector<std::pair<double, double>>> rows() const
    {
        std::map<double, std::vector<std::pair<double, double>>> out;
        for (const BurnMachine::Burn& b : machine.burns) {
            EXPECT_NEAR(b.y0, b.y1, 1e-9);
            out[b.y0].emplace_back(std::min(b.x0, b.x1), std::max(b.x0, b.x1));
        }
        for (auto& row : out) {
            std::sort(row.second.begin(), row.second.end());
        }
        return out;
    }

    // The distinct burnt x intervals per row: an own fill burns each of them out and back.
    std::map<double, std::vector<std::pair<double, double>>> distinctRows() const
    {
        auto out = rows();
        for (auto& row : out) {
            row.second.erase(std::unique(row.second.begin(), row.second.end()), row.second.end());
        }
        return out;
    }

    RS_Graphic graphic;
    RS_EngraveConfig* fill = nullptr;
    LC_Device::Settings device;
    BurnMachine machine;
};

} // namespace

TEST_F(FillLayerTest, SquareGivesItsRowsWithOverscanAndAlternatingDirection)
{
    addRectangle(0, 0, 10, 10);
    const std::vector<std::string> moves = layerMoves();
    ASSERT_GE(moves.size(), 8u);
    // The second row's step is 0.203125 - 0.102 written as 0.101: the rounding is carried, not repeated.
    const std::vector<std::string> expected = {
        "G1 X-2Y0.102F4800S0", "G1 X2S0",  "G1 X10S4800",  "G1 X2S0",
        "G1 Y0.101S0",         "G1 X-2S0", "G1 X-10S4800", "G1 X-2S0",
    };
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + 8), expected);
    // Rows 0.1 mm apart from 0.1 above the bottom to below the top edge: 99 of them, four lines each.
    EXPECT_EQ(moves.size(), 99u * 4u);
    const auto burnt = rows();
    ASSERT_EQ(burnt.size(), 99u);
    EXPECT_NEAR(burnt.begin()->first, 0.1015625, 0.0005);
    EXPECT_LT(burnt.rbegin()->first, 10.0);
    EXPECT_NEAR(burnt.rbegin()->first, 9.9, 0.01);
    // The header names the fill's overscan in its bounds.
    const std::vector<std::string> lines = generate();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "; Bounds: X-2 Y0 to X12 Y10"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "; Scan @ 80 mm/sec, 40% power"), lines.end());
}

TEST_F(FillLayerTest, BoxAtMostOneTenthTallWritesHeaderAndEndOnly)
{
    for (double bottom : {0.0, 5.0, 123.4}) {
        graphic.clear();
        addRectangle(0, bottom, 20, bottom + 0.1);
        EXPECT_TRUE(layerMoves().empty()) << bottom;
    }
    graphic.clear();
    addRectangle(0, 0, 20, 0.05);
    EXPECT_TRUE(layerMoves().empty());
    // Just taller than 0.1 mm: one row.
    graphic.clear();
    addRectangle(0, 0, 20, 0.11);
    EXPECT_EQ(layerMoves().size(), 4u);
}

TEST_F(FillLayerTest, PiecesOfOneRowShareOneLeadInAndOneRunOut)
{
    // Three shapes added out of order; every row crosses all of them.
    addRectangle(20, 0, 25, 1);
    addRectangle(0, 0, 5, 1);
    addRectangle(10, 0, 15, 1);
    const std::vector<std::string> moves = layerMoves();
    // Per row: lead-in, three times travel and cut, run-out. The header went to the first shape's corner.
    ASSERT_EQ(moves.size(), 9u * 8u);
    const std::vector<std::string> firstRow(moves.begin(), moves.begin() + 8);
    const std::vector<std::string> expectedFirst = {"G1 X-22Y0.102F4800S0", "G1 X2S0", "G1 X5S4800", "G1 X5S0",
                                                    "G1 X5S4800",           "G1 X5S0", "G1 X5S4800", "G1 X2S0"};
    EXPECT_EQ(firstRow, expectedFirst);
    // The second row runs right to left, the rightmost piece first, each piece from its right end.
    const std::vector<std::string> secondRow(moves.begin() + 8, moves.begin() + 16);
    const std::vector<std::string> expectedSecond = {"G1 Y0.101S0", "G1 X-2S0", "G1 X-5S4800", "G1 X-5S0",
                                                     "G1 X-5S4800", "G1 X-5S0", "G1 X-5S4800", "G1 X-2S0"};
    EXPECT_EQ(secondRow, expectedSecond);
    const auto burnt = rows();
    ASSERT_EQ(burnt.size(), 9u);
    for (const auto& row : burnt) {
        const std::vector<std::pair<double, double>> expected = {{0, 5}, {10, 15}, {20, 25}};
        EXPECT_EQ(row.second, expected) << row.first;
    }
    // The head never leaves the overscan margins.
    EXPECT_DOUBLE_EQ(machine.minX, -2.0);
    EXPECT_DOUBLE_EQ(machine.maxX, 27.0);
}

TEST_F(FillLayerTest, OverlapsAndHolesFollowTheEvenOddRuleOverTheWholeLayer)
{
    addRectangle(0, 0, 10, 10);
    addRectangle(5, 0, 15, 10); // overlaps the first on x 5..10
    addRectangle(20, 0, 30, 10);
    addRectangle(23, 3.05, 27, 7.05); // a hole in the third
    generate();
    const auto burnt = rows();
    ASSERT_FALSE(burnt.empty());
    for (const auto& row : burnt) {
        double covered = 0.0;
        for (const auto& piece : row.second) {
            covered += piece.second - piece.first;
            // Nothing inside the overlap is burnt, once or twice.
            EXPECT_FALSE(piece.first < 10.0 - 1e-9 && piece.second > 5.0 + 1e-9) << row.first;
        }
        const bool throughHole = row.first > 3.05 && row.first < 7.05;
        EXPECT_NEAR(covered, throughHole ? 5 + 5 + 6 : 5 + 5 + 10, 0.02) << row.first;
    }
}

TEST_F(FillLayerTest, HundredMillimetreFillEndsWhereItShould)
{
    addRectangle(0, 0, 100, 100);
    generate();
    const auto burnt = rows();
    ASSERT_EQ(burnt.size(), 999u);
    // Every row sits on the 1/128 mm grid of the clipper as the machine reads the words back.
    for (const auto& row : burnt) {
        EXPECT_NEAR(row.first * 128.0, std::round(row.first * 128.0), 0.128) << row.first;
        ASSERT_EQ(row.second.size(), 1u);
        EXPECT_NEAR(row.second[0].first, 0.0, 0.001);
        EXPECT_NEAR(row.second[0].second, 100.0, 0.001);
    }
    EXPECT_NEAR(burnt.rbegin()->first, 99.9, 0.01);
    // After the layer the head is back in absolute words within a word's rounding of the run-out.
    EXPECT_NEAR(machine.minX, -2.0, 0.001);
    EXPECT_NEAR(machine.maxX, 102.0, 0.001);
}

TEST_F(FillLayerTest, RowsFollowTheMachineTransformAndTheOriginMode)
{
    addRectangle(0, 0, 10, 1);
    // Mirrored in x: the rows land on the mirrored box.
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix(-1, 0, 0, 1, 50, 0));
    generate();
    auto burnt = rows();
    ASSERT_EQ(burnt.size(), 9u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u);
        EXPECT_NEAR(row.second[0].first, 40.0, 1e-9);
        EXPECT_NEAR(row.second[0].second, 50.0, 1e-9);
    }
    // Current-position mode: every word relative to where the job starts.
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix());
    device.cutOrigin = RS2::CutOriginCurrent;
    graphic.clear();
    addRectangle(5, 5, 15, 6);
    const std::vector<std::string> lines = generate();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "G1 X-2Y0.102F4800S0"), lines.end());
    burnt = rows();
    ASSERT_EQ(burnt.size(), 9u);
    EXPECT_NEAR(burnt.begin()->second[0].first, 0.0, 1e-9);
    EXPECT_NEAR(burnt.begin()->second[0].second, 10.0, 1e-9);
}

TEST_F(FillLayerTest, CircleAndAnOpenLineOnAFillLayer)
{
    auto* circle = new RS_Circle(&graphic, RS_CircleData(RS_Vector(0, 0), 5));
    circle->setEngraveConfig(fill);
    graphic.addEntity(circle);
    generate();
    const auto burnt = rows();
    ASSERT_EQ(burnt.size(), 99u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u);
        // Both ends on the flattened outline, between its chords and the true circle.
        for (double x : {row.second[0].first, row.second[0].second}) {
            EXPECT_GT(std::hypot(x, row.first), 4.9) << row.first;
            EXPECT_LT(std::hypot(x, row.first), 5.005) << row.first;
        }
    }
    // A two-point open polyline encloses no area: no pieces, no moves.
    graphic.clear();
    auto* open = new RS_Polyline(&graphic);
    open->addVertex(RS_Vector(0, 0));
    open->addVertex(RS_Vector(10, 10));
    open->setEngraveConfig(fill);
    graphic.addEntity(open);
    EXPECT_TRUE(layerMoves().empty());
}

TEST_F(FillLayerTest, AbsurdlyTallBoxEndsWithoutRows)
{
    // A broken drawing a million kilometres tall: its rows would not fit in memory. The layer must end, with
    // its header and end, and burn nothing; a tall but sane fill still gets its rows.
    addRectangle(0, -5e8, 10, 5e8);
    EXPECT_TRUE(layerMoves().empty());
    EXPECT_TRUE(machine.burns.empty());
    graphic.clear();
    addRectangle(0, 0, 1, 2000);
    generate();
    EXPECT_EQ(rows().size(), 19999u);
}

TEST_F(FillLayerTest, NestedHolesAndRowsOnHorizontalEdges)
{
    // A square with a hole holding an island with a hole of its own; rows pass exactly along the
    // horizontal edges at 2, 3, 4, 6, 7 and 8 (all on the clipper's grid).
    addRectangle(0, 0, 10, 10);
    addRectangle(2, 2, 8, 8);
    addRectangle(3, 3, 7, 7);
    addRectangle(4, 4, 6, 6);
    generate();
    const auto burnt = rows();
    EXPECT_EQ(burnt.size(), 99u);
    for (const auto& row : burnt) {
        double covered = 0.0;
        for (std::size_t k = 0; k < row.second.size(); ++k) {
            covered += row.second[k].second - row.second[k].first;
            if (k > 0) {
                EXPECT_GE(row.second[k].first, row.second[k - 1].second - 1e-9) << "burnt twice at " << row.first;
            }
        }
        const double y = row.first;
        auto inside = [y](double lo, double hi) { return y > lo + 1e-6 && y < hi - 1e-6; };
        if (std::fabs(y - std::round(y)) < 1e-6) {
            continue; // along an edge either side's width is fine, as long as nothing overlaps
        }
        const double expected = inside(4, 6) ? 10 - 6 + 4 - 2 : inside(3, 7) ? 10 - 6 + 4 : inside(2, 8) ? 4 : 10;
        EXPECT_NEAR(covered, expected, 1e-6) << y;
    }
}

namespace {

RS_Polyline* closedOutline(const std::vector<RS_Vector>& corners)
{
    auto* polyline = new RS_Polyline(nullptr);
    for (const RS_Vector& c : corners) {
        polyline->addVertex(c);
    }
    polyline->setClosed(true, 0.0);
    return polyline;
}

// Messages of one logging category while it lives.
class CategoryMessages {
public:
    explicit CategoryMessages(const char* category)
    {
        name = category;
        messages().clear();
        previous = qInstallMessageHandler(&CategoryMessages::keep);
    }
    ~CategoryMessages() { qInstallMessageHandler(previous); }
    static std::vector<std::string>& messages()
    {
        static std::vector<std::string> kept;
        return kept;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (context.category != nullptr && name == context.category) {
            messages().push_back(text.toStdString());
        }
    }
    static inline std::string name;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST_F(FillLayerTest, ShapeFilledByItsOwnLayerGetsTheRowsOfAFillLayer)
{
    // A square whose top lies on the clipper's grid (where rows by repeated addition creep up to the edge) and a
    // circle: filled as a fill layer, and filled by their own fill layer inside a clip-art on a cut layer.
    auto shapes = [] {
        return std::vector<RS_Entity*>{closedOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                                       new RS_Circle(nullptr, RS_CircleData(RS_Vector(30, 5), 4))};
    };
    for (RS_Entity* shape : shapes()) {
        shape->setParent(&graphic);
        shape->setEngraveConfig(fill);
        shape->calculateBorders();
        graphic.addEntity(shape);
    }
    generate();
    const auto layerRows = distinctRows();
    ASSERT_EQ(layerRows.size(), 99u);

    graphic.clear();
    addOwnFills(shapes());
    generate();
    const auto ownRows = distinctRows();
    ASSERT_EQ(ownRows.size(), layerRows.size());
    for (auto own = ownRows.begin(), layer = layerRows.begin(); own != ownRows.end(); ++own, ++layer) {
        EXPECT_NEAR(own->first, layer->first, 1e-9);
        ASSERT_EQ(own->second.size(), layer->second.size()) << own->first;
        // The ends agree within a word's rounding: the two fills reach them by other relative words.
        for (std::size_t k = 0; k < own->second.size(); ++k) {
            EXPECT_NEAR(own->second[k].first, layer->second[k].first, 0.0011) << own->first;
            EXPECT_NEAR(own->second[k].second, layer->second[k].second, 0.0011) << own->first;
        }
    }
}

TEST_F(FillLayerTest, AbsurdlyTallShapeFilledByItsOwnLayerWritesNoRows)
{
    // Its rows would not fit in memory: the job ends, says why in the toolpath log, and still cuts the rest.
    CategoryMessages log("tk.toolpath");
    RS_Polyline* huge = closedOutline({{0, -5e8}, {10, -5e8}, {10, 5e8}, {0, 5e8}});
    RS_Polyline* small = closedOutline({{20, 0}, {25, 0}, {25, 1}, {20, 1}});
    addOwnFills({huge, small});
    generate();
    const auto burnt = distinctRows();
    ASSERT_EQ(burnt.size(), 9u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u) << row.first;
        EXPECT_NEAR(row.second[0].first, 20.0, 1e-9);
        EXPECT_NEAR(row.second[0].second, 25.0, 1e-9);
    }
    ASSERT_EQ(CategoryMessages::messages().size(), 1u);
    EXPECT_NE(CategoryMessages::messages()[0].find("left out"), std::string::npos);
}
