// Multi-line text records and line placement; the dimension base's labels and variables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "rs_dimension.h"
#include "rs_constants.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_mtext.h"

namespace {

// Exercises multi-line texts and dimensions through their public calls, with hand-made strokes in
// place of font glyphs. Each text starts from a record anchored at (100, 50) with a box width of
// 80. The placement test keeps changing one text, so its later expectations build on the earlier
// moves. The dimension test uses a subclass with a fixed measurement, first without a drawing for
// the labels, then inside one whose unit and variables decide the factor.
RS_MTextData mtextData(const std::string& text, double height = 9.0, double factor = 1.0)
{
    return RS_MTextData(RS_Vector(100, 50), height, 80, RS_MTextData::VAlignTop, RS_MTextData::HAlignLeft,
                        RS_MTextData::LeftToRight, RS_MTextData::AtLeast, factor, text, "standard", 0.0);
}

// A line of glyphs at height 9: one stroke 12 wide on the baseline.
RS_EntityContainer* mtextGlyphLine()
{
    // Made as an owning container without a parent; the text it is handed to keeps this very
    // object, so callers can watch the strokes move through their own pointer.
    auto* line = new RS_EntityContainer(nullptr, true);
    line->addEntity(new RS_Line(line, RS_Vector(0, 0), RS_Vector(12, 0)));
    return line;
}

// A dimension kind that measures a fixed value.
class FixedDimension : public RS_Dimension {
public:
    using RS_Dimension::RS_Dimension;
    // Keeps the subclass in copies, so a clone still reports the fixed measurement.
    RS_Entity* clone() const override { return new FixedDimension(*this); }
    std::string formatMeasurement() override { return "12.5"; }
};

} // namespace

// A leading \A0;, \A1; or \A2; is taken off the text and sets bottom, middle or top alignment; any
// other digit leaves the text whole.
TEST(MText, AlignmentCodesAndNumbers)
{
    RS_MText t(nullptr, mtextData("\\A0;first\nsecond\nthird"));
    EXPECT_EQ(t.getText(), "first\nsecond\nthird");
    EXPECT_EQ(t.getVAlign(), RS_MTextData::VAlignBottom);
    EXPECT_EQ(t.getNumberOfLines(), 3);
    t.setText("\\A1;x");
    EXPECT_EQ(t.getVAlign(), RS_MTextData::VAlignMiddle);
    t.setText("\\A2;x");
    EXPECT_EQ(t.getVAlign(), RS_MTextData::VAlignTop);
    t.setText("\\A7;x"); // not an alignment code
    EXPECT_EQ(t.getText(), "\\A7;x");
    // Non-ASCII bytes around a single line break give two lines: the count follows breaks, not
    // bytes.
    t.setText("\xe4\xb8\xad\xe6\x96\x87\n\xe6\x96\x87");
    EXPECT_EQ(t.getNumberOfLines(), 2);

    // Every code must survive the split into a vertical and a horizontal alignment and the way
    // back.
    for (int n = 1; n <= 9; ++n) {
        t.setAlignment(n);
        EXPECT_EQ(t.getAlignment(), n);
    }
    t.setAlignment(5);
    EXPECT_EQ(t.getVAlign(), RS_MTextData::VAlignMiddle);
    EXPECT_EQ(t.getHAlign(), RS_MTextData::HAlignCenter);
}

TEST(MText, PlacesLinesAndTransforms)
{
    RS_MText t(nullptr, mtextData("one"));
    RS_EntityContainer* first = mtextGlyphLine();
    const double lowest = t.updateAddLine(first, 0);
    EXPECT_DOUBLE_EQ(lowest, 0.0);
    ASSERT_EQ(t.count(), 1u);
    EXPECT_EQ(first->entityAt(0)->getStartpoint(), RS_Vector(100, 50));
    EXPECT_EQ(first->entityAt(0)->getEndpoint(), RS_Vector(112, 50));
    EXPECT_DOUBLE_EQ(t.getUsedTextWidth(), 12.0);
    EXPECT_DOUBLE_EQ(t.getUsedTextHeight(), 15.0);
    RS_EntityContainer* third = mtextGlyphLine();
    EXPECT_DOUBLE_EQ(t.updateAddLine(third, 2), -30.0);
    EXPECT_EQ(third->entityAt(0)->getStartpoint(), RS_Vector(100, 20));

    // Right and bottom alignment of a two-line text at height 18: the block height is 15 + 9.
    RS_MText aligned(nullptr, mtextData("a\nb", 18.0));
    aligned.setHAlign(RS_MTextData::HAlignRight);
    aligned.setVAlign(RS_MTextData::VAlignBottom);
    RS_EntityContainer* line = mtextGlyphLine();
    aligned.updateAddLine(line, 0);
    // The scale is 18 / 9 = 2, so the stroke starts 12 * 2 = 24 left of the anchor and (15 + 9) *
    // 2 = 48 above it.
    EXPECT_EQ(line->entityAt(0)->getStartpoint(), RS_Vector(100 - 24, 50 + 48));

    // update() builds nothing and leaves the placed lines.
    t.update();
    EXPECT_EQ(t.count(), 2u);
    t.move(RS_Vector(1, 1));
    EXPECT_EQ(t.getInsertionPoint(), RS_Vector(101, 51));
    EXPECT_EQ(first->entityAt(0)->getStartpoint(), RS_Vector(101, 51));
    // Turning about the anchor leaves it at (101, 51), so the scaling below takes it to (202,
    // 153).
    t.rotate(RS_Vector(101, 51), RS_Const::HalfPi);
    EXPECT_NEAR(t.getAngle(), RS_Const::HalfPi, 1e-12);
    t.scale(RS_Vector(0, 0), RS_Vector(2, 3));
    // Height takes the y factor (9 * 3) and width the x factor (80 * 2), although the text now
    // stands at a quarter turn.
    EXPECT_DOUBLE_EQ(t.getHeight(), 27.0);
    EXPECT_DOUBLE_EQ(t.getWidth(), 160.0);
    double d = 0;
    EXPECT_EQ(t.getNearestEndpoint(RS_Vector(202, 157), &d), RS_Vector(202, 153));
    EXPECT_DOUBLE_EQ(d, 4.0);

    // Mirroring a readable text about a vertical axis swaps left and right.
    RS_MText m(nullptr, mtextData("m"));
    m.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    EXPECT_EQ(m.getHAlign(), RS_MTextData::HAlignRight);
    EXPECT_EQ(m.getVAlign(), RS_MTextData::VAlignTop);
    // About a horizontal axis the text turns upside down: top and bottom swap.
    RS_MText h(nullptr, mtextData("h"));
    h.mirror(RS_Vector(0, 0), RS_Vector(1, 0));
    EXPECT_EQ(h.getVAlign(), RS_MTextData::VAlignBottom);

    // The caller owns the clone, which carries the two placed lines but gets an id of its own.
    std::unique_ptr<RS_Entity> copy(t.clone());
    EXPECT_EQ(static_cast<RS_MText*>(copy.get())->count(), 2u);
    EXPECT_NE(copy->getId(), t.getId());
}

TEST(Dimension, LabelsAndTheGeneralFactor)
{
    struct Case {
        std::string label;
        std::string shown;
    };
    // An empty label shows the measurement, a single space hides it, and only the first <> is
    // replaced.
    for (const Case& c : {Case{"", "12.5"}, Case{" ", ""}, Case{"<> mm", "12.5 mm"}, Case{"<> to <>", "12.5 to <>"},
                          Case{"fixed", "fixed"}}) {
        FixedDimension dim(nullptr, RS_DimensionData());
        dim.setLabel(c.label);
        EXPECT_EQ(dim.getLabel(true), c.shown) << c.label;
        EXPECT_EQ(dim.getLabel(false), c.label);
    }
    const RS_DimensionData defaults;
    EXPECT_EQ(defaults.valign, RS_MTextData::VAlignBottom);
    EXPECT_FALSE(defaults.definitionPoint.valid);
    EXPECT_EQ(defaults.getFlags(), 0u);

    RS_Graphic g;
    g.setUnit(RS2::Inch);
    // The drawing is passed as parent so that the dimension can reach its unit and variables; g
    // keeps the object, so nothing is deleted here.
    auto* dim = new FixedDimension(&g, RS_DimensionData());
    g.addEntity(dim);
    EXPECT_NEAR(dim->getGeneralFactor(), 1.0 / 25.4, 1e-12);
    // The fallback 0 would show a missing variable, so this proves the factor is now stored in the
    // drawing.
    EXPECT_NEAR(g.getVariableDouble("$DIMLFAC", 0), 1.0 / 25.4, 1e-12);
    const int variables = g.countVariables();
    g.addVariable("$DIMLFAC", 2.0, 40);
    EXPECT_DOUBLE_EQ(dim->getGeneralFactor(), 2.0);
    // Adding an existing name replaces its value, so the count stays the same.
    EXPECT_EQ(g.countVariables(), variables);
    // $DIMASZ is not set here, so the default 2.5 is taken as millimetres and converted to inches,
    // about 0.098.
    EXPECT_DOUBLE_EQ(dim->getGraphicVariable("$DIMASZ", 2.5, 40), 2.5 / 25.4);
    EXPECT_FALSE(dim->isUngroup());
}
