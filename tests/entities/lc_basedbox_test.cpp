// Finger-joint box generator: part layout, edge steps, labels, exact edges without fingers, and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "generator_test_support.h"
#include "lc_basedbox.h"
#include "rs_polybezier.h"
#include "rs_text.h"
#include "text_fakes.h"

namespace generatortest {

namespace {

using BasedBoxRun = GeneratorRun<LC_BasedBox>;

// Tests index this list and the one from basedBoxLabels with the same i, so entry i of each must
// belong to the same part.
std::vector<RS_Polybezier*> basedBoxParts(BasedBoxRun& run) { return run.all<RS_Polybezier>(RS2::EntityPolybezier); }
std::vector<RS_Text*> basedBoxLabels(BasedBoxRun& run) { return run.all<RS_Text>(RS2::EntityText); }

// The label language and font the application gives the generator while the object lives.
struct BasedBoxFacade : TestApplicationServices {
    BasedBoxFacade(bool chinese, const std::string& font) : chinese(chinese), font(font) {}
    bool getUseChinese() const override { return chinese; }
    std::string getDefaultFontPath() const override { return font; }
    bool chinese;
    std::string font;
};

// Compares a run of edge steps starting at index from. The size assertion guards the indexing
// below, but as a gtest ASSERT it leaves only this helper: the calling test carries on with its
// next line.
void expectBoxSteps(const std::vector<RS_Vector>& steps, std::size_t from, const std::vector<RS_Vector>& expected)
{
    ASSERT_GE(steps.size(), from + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(steps[from + i].x, expected[i].x, 1e-9) << "step " << from + i;
        EXPECT_NEAR(steps[from + i].y, expected[i].y, 1e-9) << "step " << from + i;
    }
}

} // namespace

TEST(BasedBox, DefaultBoxLayoutAndEdges)
{
    // The facade has to exist before createBox runs and outlive it, so each test declares it ahead
    // of the run.
    BasedBoxFacade facade(false, "");
    CreationRedrawSpy spy;
    BasedBoxRun run;
    const LC_GeneratorResult result = run.gen.createBox();
    ASSERT_TRUE(result.created) << result.reason;
    EXPECT_TRUE(result.reason.empty());
    // Each part followed by its label.
    ASSERT_EQ(run.container.count(), 12u);
    // Even positions hold outlines and odd ones labels, so part i sits at 2i and its label at 2i +
    // 1. The count asserted above keeps entityAt within range.
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(run.container.entityAt(i)->rtti(), i % 2 == 0 ? RS2::EntityPolybezier : RS2::EntityText);
    // Comparing the whole vector checks number and kind together: twelve entities are added, yet
    // the view is asked to redraw once.
    EXPECT_EQ(run.view.flags, std::vector<RS2::RedrawMethod>{RS2::RedrawDrawing});
    EXPECT_EQ(spy.creationRedraws, 1);

    struct Expected {
        const char* label;
        RS_Vector start;
        RS_Vector min;
    };
    // Parts stand in two rows of three. The start is the corner of the part's body, while min also
    // takes in fingers standing out 3.2, hence 5.2 against 2 for F. F spans 2 to 52.4 (44 of body
    // plus 3.2 on both sides), and a gap of 2 puts L at 54.4; L is 50 wide, so U's box begins at
    // 104.4 + 2 = 106.4.
    const Expected expected[] = {
        {"F", {5.2, 54}, {2, 54}}, {"L", {54.4, 54}, {54.4, 54}}, {"U", {109.6, 57.2}, {106.4, 54}},
        {"B", {5.2, 2}, {2, 2}},   {"R", {54.4, 2}, {54.4, 2}},   {"D", {109.6, 5.2}, {106.4, 2}},
    };
    const std::vector<RS_Polybezier*> parts = basedBoxParts(run);
    const std::vector<RS_Text*> labels = basedBoxLabels(run);
    ASSERT_EQ(parts.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(labels[i]->getText(), expected[i].label);
        EXPECT_TRUE(parts[i]->isClosed());
        EXPECT_NEAR(parts[i]->getStartpoint().x, expected[i].start.x, 1e-9);
        EXPECT_NEAR(parts[i]->getStartpoint().y, expected[i].start.y, 1e-9);
        EXPECT_NEAR(parts[i]->getMin().x, expected[i].min.x, 1e-9);
        EXPECT_NEAR(parts[i]->getMin().y, expected[i].min.y, 1e-9);
        // Every outline returns to its start.
        const std::vector<RS_Vector> pts = pathPoints(*parts[i]);
        EXPECT_NEAR(pts.back().distanceTo(pts.front()), 0.0, 1e-9);
    }

    // Front: one slot 12.3 wide in the bottom edge with end runs 15.85; one finger 12.5 wide standing out 3.2
    // on the right edge with runs 18.75.
    const std::vector<RS_Vector> front = pathSteps(*parts[0]);
    // Steps are moves from point to point, counterclockwise from the lower left, five to an edge
    // here. The body is 50 − 2·3 = 44 wide and the slot 12.5 − 2·0.1 = 12.3, so each end run is
    // (44 − 12.3) / 2 = 15.85. Plus y points into the part on this edge.
    expectBoxSteps(front, 0, {{15.85, 0}, {0, 3}, {12.3, 0}, {0, -3}, {15.85, 0}});
    // The right edge is walked upwards, so plus x stands out of the part. The runs add up to the
    // full height: 18.75 + 12.5 + 18.75 = 50.
    expectBoxSteps(front, 5, {{0, 18.75}, {3.2, 0}, {0, 12.5}, {-3.2, 0}, {0, 18.75}});
    // The top edge is walked from right to left, so every sign is the reverse of the bottom edge's
    // and the slot still cuts inwards.
    expectBoxSteps(front, 10, {{-15.85, 0}, {0, -3}, {-12.3, 0}, {0, 3}, {-15.85, 0}});
    // Left: the slotted edge runs the whole width (end runs 3 + 15.85); notches 12.3 wide, runs 18.85.
    const std::vector<RS_Vector> left = pathSteps(*parts[1]);
    expectBoxSteps(left, 0, {{18.85, 0}, {0, 3}, {12.3, 0}, {0, -3}, {18.85, 0}});
    // Minus x cuts into the part here: the left part's right edge has a notch where the front's
    // has a finger, 12.3 wide against 12.5 and 3 deep against 3.2.
    expectBoxSteps(left, 5, {{0, 18.85}, {-3, 0}, {0, 12.3}, {3, 0}, {0, 18.85}});
    // Top: fingers with margins, no kerf: runs (50 − 12.5 − 6) / 2.
    const std::vector<RS_Vector> top = pathSteps(*parts[2]);
    // On a bottom edge minus y points outwards, so this is a finger, and 15.75 + 12.5 + 15.75
    // gives the body width of 44.
    expectBoxSteps(top, 0, {{15.75, 0}, {0, -3.2}, {12.5, 0}, {0, 3.2}, {15.75, 0}});
}

TEST(BasedBox, ChineseModeChangesOnlyTheLabels)
{
    std::vector<std::vector<RS_Vector>> outlines[2];
    std::vector<std::string> texts[2];
    // The loop value serves as the language flag and as the index into both arrays. The facade is
    // scoped to one pass, so the first is gone before the second is built.
    for (int chinese = 0; chinese < 2; ++chinese) {
        BasedBoxFacade facade(chinese == 1, "");
        BasedBoxRun run;
        ASSERT_TRUE(run.gen.createBox().created);
        for (RS_Polybezier* p : basedBoxParts(run))
            outlines[chinese].push_back(pathPoints(*p));
        for (RS_Text* t : basedBoxLabels(run))
            texts[chinese].push_back(t->getText());
    }
    EXPECT_EQ(texts[0], (std::vector<std::string>{"F", "L", "U", "B", "R", "D"}));
    EXPECT_EQ(texts[1], (std::vector<std::string>{"前", "左", "上", "后", "右", "下"}));
    // Sizes are asserted at both levels before the points are compared, so a differing outline
    // fails here instead of being read past its end.
    ASSERT_EQ(outlines[0].size(), outlines[1].size());
    for (std::size_t i = 0; i < outlines[0].size(); ++i) {
        ASSERT_EQ(outlines[0][i].size(), outlines[1][i].size());
        for (std::size_t j = 0; j < outlines[0][i].size(); ++j)
            EXPECT_EQ(outlines[0][i][j], outlines[1][i][j]);
    }
}

TEST(BasedBox, LabelsSitInTheMiddleOfTheirParts)
{
    if (!textfakes::haveDejaVu())
        GTEST_SKIP() << "DejaVu Sans (Debian fonts-dejavu-core) is not installed";
    BasedBoxFacade facade(false, textfakes::DejaVuSans);
    BasedBoxRun run;
    ASSERT_TRUE(run.gen.createBox().created);
    const std::vector<RS_Polybezier*> parts = basedBoxParts(run);
    const std::vector<RS_Text*> labels = basedBoxLabels(run);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A label without glyphs has no extent worth measuring, so its centre would say nothing
        // about placement.
        ASSERT_GT(labels[i]->count(), 0u);
        // The middle is that of the bounding box, fingers included. For the default front this is
        // x = (2 + 52.4) / 2 = 27.2.
        const RS_Vector partCentre = (parts[i]->getMin() + parts[i]->getMax()) * 0.5;
        const RS_Vector labelCentre = (labels[i]->getMin() + labels[i]->getMax()) * 0.5;
        EXPECT_NEAR(labelCentre.x, partCentre.x, 1e-9);
        EXPECT_NEAR(labelCentre.y, partCentre.y, 1e-9);
        EXPECT_GT(labels[i]->getSize().y, 5.0);
    }
}

TEST(BasedBox, EdgesWithoutFingersKeepTheirLength)
{
    BasedBoxFacade facade(false, "");
    BasedBoxRun run;
    // Sides shorter than three grooves: no finger, slot or notch anywhere.
    run.gen.setLength(30);
    // With the default groove of 12.5 the limit is 3 · 12.5 = 37.5, and 30, 20 and 25 all lie
    // below it.
    run.gen.setWidth(20);
    run.gen.setHeight(25);
    ASSERT_TRUE(run.gen.createBox().created);
    const std::vector<RS_Polybezier*> parts = basedBoxParts(run);
    ASSERT_EQ(parts.size(), 6u);
    // front L − 2t by H, left W by H, top L − 2t by W − 2t: plain rectangles.
    const RS_Vector sizes[] = {{24, 25}, {20, 25}, {24, 14}, {24, 25}, {20, 25}, {24, 14}};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::vector<RS_Vector> steps = pathSteps(*parts[i]);
        // Exactly four steps also rules out straight edges split into several collinear pieces or
        // padded with zero-length moves.
        ASSERT_EQ(steps.size(), 4u) << i;
        expectBoxSteps(steps, 0, {{sizes[i].x, 0}, {0, sizes[i].y}, {-sizes[i].x, 0}, {0, -sizes[i].y}});
    }

    // Mixed: fingers along the length only.
    run.gen.setLength(80);
    // The same generator is used again, so width 20 and height 25 still hold and only the length
    // now exceeds 37.5. Fingered and plain edges then meet in one outline, where a wrong edge
    // length would leave it open.
    ASSERT_TRUE(run.gen.createBox().created);
    for (RS_Polybezier* p : basedBoxParts(run)) {
        const std::vector<RS_Vector> pts = pathPoints(*p);
        EXPECT_NEAR(pts.back().distanceTo(pts.front()), 0.0, 1e-9);
    }
}

TEST(BasedBox, RefusedParametersLeaveNothing)
{
    // The numbers sit on or just past a limit where there is one: an offset of 6.25 leaves a slot
    // of 12.5 − 2·6.25 = 0, and a height of 6 is exactly twice the thickness of 3. NaN and
    // infinity need entries of their own, because a plain "not above zero" test would let both
    // through.
    expectRefusals<LC_BasedBox>(
        {
            {"groove 0", [](LC_BasedBox& b) { b.setGroove(0); }},
            {"negative groove", [](LC_BasedBox& b) { b.setGroove(-2); }},
            {"thickness 0", [](LC_BasedBox& b) { b.setThickness(0); }},
            {"length 0", [](LC_BasedBox& b) { b.setLength(0); }},
            {"negative height", [](LC_BasedBox& b) { b.setHeight(-50); }},
            {"not a number", [](LC_BasedBox& b) { b.setWidth(std::nan("")); }},
            {"infinite", [](LC_BasedBox& b) { b.setLength(INFINITY); }},
            {"kerf eats the slot", [](LC_BasedBox& b) { b.setLaserOffset(6.25); }},
            {"negative kerf", [](LC_BasedBox& b) { b.setLaserOffset(-0.1); }},
            {"side not above twice the thickness", [](LC_BasedBox& b) { b.setHeight(6); }},
            {"fingers too many", [](LC_BasedBox& b) { b.setGroove(1e-4); }},
            {"slots leave no spacing",
             [](LC_BasedBox& b) {
                 // Two settings are needed to reach this rule: 50 − 2·20 = 10 still passes the
                 // check against twice the thickness.
                 b.setGroove(2);
                 b.setThickness(20);
             }},
        },
        [](LC_BasedBox& b) { return b.createBox(); });
}

TEST(BasedBox, EveryOutlineIsClosedAndSimple)
{
    struct Case {
        const char* name;
        double length, width, height, groove, thickness, offset;
    };
    // The set covers unequal sides, fingers as narrow as the material is thick, an offset of
    // exactly 0, which is accepted, and a box with no fingers at all.
    const Case cases[] = {
        {"default", 50, 50, 50, 12.5, 3, 0.1},    {"long", 300, 120, 80, 10, 4, 0.15},
        {"fine_fingers", 100, 60, 40, 3, 3, 0},   {"thin", 40, 40, 40, 5, 1, 0.05},
        {"no_fingers", 30, 20, 25, 12.5, 3, 0.1},
    };
    std::string lines;
    for (const Case& c : cases) {
        BasedBoxFacade facade(false, "");
        BasedBoxRun run;
        run.gen.setLength(c.length);
        run.gen.setWidth(c.width);
        run.gen.setHeight(c.height);
        run.gen.setGroove(c.groove);
        run.gen.setThickness(c.thickness);
        run.gen.setLaserOffset(c.offset);
        ASSERT_TRUE(run.gen.createBox().created) << c.name;
        const std::vector<RS_Polybezier*> parts = basedBoxParts(run);
        // The case name is the base of the names its answers are reported under, so it must be
        // unique among the cases.
        const std::string base = c.name;
        // Closed simple outlines, lying apart in the layout.
        lines += partsLines(base, parts);
    }
    bool skip = false;
    const std::map<std::string, std::string> answers = shapelyCheck(lines, &skip);
    // The skip comes after the loop, so every box has still been built and asserted when shapely
    // is absent.
    if (skip)
        GTEST_SKIP() << "Debian's python3-shapely is not installed";
    EXPECT_EQ(answers.count("script"), 0u) << answers.begin()->second;
    // Each of the 5 boxes gives 6 outlines and 6·5 / 2 = 15 pairs of parts, 105 answers at least.
    // Without this bound an empty or cut-off reply would pass the loop below.
    EXPECT_GE(answers.size(), 5u * 6u + 5u * 15u);
    for (const auto& [name, answer] : answers)
        EXPECT_EQ(answer, "ok") << name;
}

TEST(BasedBox, PreviewShowsSixPartsWithLabels)
{
    if (!textfakes::haveDejaVu())
        GTEST_SKIP() << "DejaVu Sans (Debian fonts-dejavu-core) is not installed";
    BasedBoxFacade facade(false, textfakes::DejaVuSans);
    BasedBoxRun run;
    ASSERT_TRUE(run.gen.createBox().created);
    // This is a coarse check that something was drawn; positions and steps are pinned down by the
    // default box test.
    EXPECT_GT(savePreview(run.container, "basedbox_default.png", 820, 560, 5.0), 5000);
}

} // namespace generatortest
