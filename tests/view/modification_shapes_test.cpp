// Booleans and offsets of the selected shapes, with the areas checked against Shapely on the same outlines.
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "lc_clipperpaths.h"
#include "modification_test_support.h"
#include "test_shapely.h"
#include "rs_constants.h"

namespace {

// The closed polylines of a boolean's result group, or of the new top-level polylines.
std::vector<const RS_Entity*> shapesPolylines(const std::vector<RS_Entity*>& entities)
{
    std::vector<const RS_Entity*> out;
    for (const RS_Entity* e : entities) {
        if (e->rtti() == RS2::EntityGroup) {
            for (const RS_Entity* member : *static_cast<const RS_EntityContainer*>(e)) {
                out.push_back(member);
            }
        } else if (e->rtti() == RS2::EntityPolyline) {
            out.push_back(e);
        }
    }
    return out;
}

// Area enclosed (holes count negative, as the outlines wind) and the number of holes.
double shapesArea(const std::vector<const RS_Entity*>& polylines, int* holes = nullptr)
{
    double area = 0.0;
    int negative = 0;
    for (const RS_Entity* p : polylines) {
        EXPECT_TRUE(static_cast<const RS_Polyline*>(p)->isClosed());
        const double a = Clip::Area(modificationOutline(p));
        area += a;
        negative += a < 0 ? 1 : 0;
    }
    if (holes != nullptr) {
        *holes = negative;
    }
    return area;
}

} // namespace

TEST_F(ModificationTest, UnionOfOverlappingSquaresIsOneOutlineInAGroup)
{
    RS_Polyline* a = box(0, 0, 10, 10, config2);
    RS_Polyline* b = box(5, 5, 10, 10, config4);
    RS_BooleanData data;
    data.operation = 1;
    ASSERT_TRUE(modification().boolean(data));
    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->rtti(), RS2::EntityGroup);
    EXPECT_TRUE(all[0]->isSelected());
    const std::vector<const RS_Entity*> outlines = shapesPolylines(all);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(shapesArea(outlines), 175.0, 1e-6);
    EXPECT_EQ(outlines[0]->getEngraveConfig(true), config2);
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_EQ(shown(), (std::vector<RS_Entity*>{a, b}));
}

TEST_F(ModificationTest, BooleanResultsByOperationAndOrder)
{
    struct Case {
        const char* name;
        int operation;
        // Boxes in container order: x, y, w, h.
        std::vector<std::array<double, 4>> boxes;
        std::size_t outlines;
        int holes;
        double area;
    };
    const Case cases[] = {
        {"big minus small", 3, {{0, 0, 10, 10}, {2, 2, 4, 4}}, 2, 1, 84},
        {"small minus big", 3, {{2, 2, 4, 4}, {0, 0, 10, 10}}, 0, 0, 0},
        {"disjoint intersection", 2, {{0, 0, 4, 4}, {10, 0, 4, 4}}, 0, 0, 0},
        {"overlapping intersection", 2, {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1, 0, 25},
        {"exclusive or", 4, {{0, 0, 10, 10}, {5, 5, 10, 10}}, 2, 0, 150},
        {"union of three", 1, {{0, 0, 10, 10}, {5, 5, 10, 10}, {30, 0, 2, 2}}, 2, 0, 179},
    };
    for (const Case& c : cases) {
        graphic.newDoc();
        std::vector<RS_Entity*> sources;
        for (const auto& b : c.boxes) {
            sources.push_back(box(b[0], b[1], b[2], b[3]));
        }
        RS_BooleanData data;
        data.operation = c.operation;
        ASSERT_TRUE(modification().boolean(data)) << c.name;
        const std::vector<RS_Entity*> all = shown();
        // An empty result is still a selected group, and the shapes are gone.
        ASSERT_EQ(all.size(), 1u) << c.name;
        EXPECT_EQ(all[0]->rtti(), RS2::EntityGroup) << c.name;
        EXPECT_TRUE(all[0]->isSelected()) << c.name;
        const std::vector<const RS_Entity*> outlines = shapesPolylines(all);
        int holes = 0;
        EXPECT_EQ(outlines.size(), c.outlines) << c.name;
        EXPECT_NEAR(shapesArea(outlines, &holes), c.area, 1e-6) << c.name;
        EXPECT_EQ(holes, c.holes) << c.name;
        for (const RS_Entity* s : sources) {
            EXPECT_FALSE(s->isVisible()) << c.name;
        }
    }
}

TEST_F(ModificationTest, BooleansThatCannotRunChangeNothing)
{
    struct Case {
        const char* name;
        int shapes;
        int operation;
    };
    const Case cases[] = {
        {"one shape", 1, 1},
        {"intersection of three", 3, 2},
        {"difference of three", 3, 3},
        {"unknown code", 2, 9},
    };
    for (const Case& c : cases) {
        graphic.newDoc();
        std::vector<RS_Entity*> sources;
        for (int i = 0; i < c.shapes; ++i) {
            sources.push_back(box(i * 3.0, 0, 5, 5));
        }
        RS_BooleanData data;
        data.operation = c.operation;
        EXPECT_FALSE(modification().boolean(data)) << c.name;
        EXPECT_EQ(shown(), sources) << c.name;
        EXPECT_EQ(selection(), sources) << c.name;
        EXPECT_EQ(graphic.countUndoCycles(), 0) << c.name;
    }
}

TEST_F(ModificationTest, ALineTakesNoPartInABooleanButGoesWithIt)
{
    box(0, 0, 10, 10, config2);
    RS_Line* l = line({20, 0}, {30, 0});
    RS_BooleanData data;
    modification().boolean(data);
    const std::vector<const RS_Entity*> outlines = shapesPolylines(shown());
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(shapesArea(outlines), 100.0, 1e-6);
    EXPECT_FALSE(l->isVisible());
}

TEST_F(ModificationTest, OffsetGrowsOrShrinksTheOutlineByCornerStyle)
{
    struct Case {
        const char* name;
        double distance;
        int join;
        std::size_t outlines;
        std::size_t minVertices, maxVertices;
        double minArea, maxArea;
    };
    const Case cases[] = {
        {"miter", 1, 0, 1, 4, 4, 144 - 1e-6, 144 + 1e-6},
        {"bevel", 1, 1, 1, 8, 8, 142 - 1e-6, 142 + 1e-6},
        // Round corners are chords of radius-1 arcs, within the arc tolerance of the true outline.
        {"round", 1, 2, 1, 12, 200, 140.5, 140 + RS_Const::Pi + 0.05},
        {"inward", -2, 0, 1, 4, 4, 36 - 1e-6, 36 + 1e-6},
        {"gone", -6, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        graphic.newDoc();
        RS_Polyline* source = box(0, 0, 10, 10, config4);
        RS_OffsetData data;
        data.distance = c.distance;
        data.joinCode = c.join;
        ASSERT_TRUE(modification().offset(data));
        const std::vector<RS_Entity*> all = shown();
        ASSERT_EQ(all.size(), c.outlines) << c.name;
        EXPECT_FALSE(source->isVisible()) << c.name;
        if (all.empty()) {
            continue;
        }
        const Clip::PathD outline = modificationOutline(all[0]);
        EXPECT_GE(outline.size() - 1, c.minVertices) << c.name;
        EXPECT_LE(outline.size() - 1, c.maxVertices) << c.name;
        const double area = shapesArea(shapesPolylines(all));
        EXPECT_GE(area, c.minArea) << c.name;
        EXPECT_LE(area, c.maxArea) << c.name;
        EXPECT_TRUE(all[0]->isSelected()) << c.name;
        EXPECT_EQ(all[0]->getEngraveConfig(true), config4) << c.name;
        // The offset is its distance: the box's sides are straight edges whatever the corners.
        EXPECT_NEAR(all[0]->getMin().x, -c.distance, 0.001) << c.name;
    }
}

// Kept sources stay the very shapes they were, each on its own layers (a shape of a cut layer must not become an
// engraving's), deselected; the outline on the first shape's layers is the selection; one undo takes the outline
// away and leaves the sources as they are, and a redo brings back and selects the outline alone.
TEST_F(ModificationTest, OffsetUnitesOverlappingShapesKeepsSourcesAsTheyAreAndSelectsTheOutlineAlone)
{
    RS_Polyline* first = box(0, 0, 10, 10, config2);
    first->setLayer(layer1);
    RS_Polyline* second = box(5, 5, 10, 10, config4);
    RS_Line* l = line({40, 0}, {50, 0}, config4);
    RS_OffsetData data;
    data.distance = 1;
    data.keepSources = true;
    modification().offset(data);

    const std::vector<RS_Entity*> all = shown();
    // The three sources (the line too) and one outline around both squares.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], second);
    EXPECT_EQ(all[2], l);
    for (const RS_Entity* source : {all[0], all[1], all[2]})
        EXPECT_FALSE(source->isSelected());
    EXPECT_EQ(first->getEngraveConfig(true), config2);
    EXPECT_EQ(first->getLayer(true), layer1);
    EXPECT_EQ(second->getEngraveConfig(true), config4);
    EXPECT_EQ(l->getEngraveConfig(true), config4);
    RS_Entity* outline = all[3];
    EXPECT_TRUE(outline->isSelected());
    EXPECT_EQ(outline->getEngraveConfig(true), config2);
    EXPECT_EQ(outline->getLayer(true), layer1);
    // The union of the two squares grown by 1 with sharp corners.
    EXPECT_NEAR(shapesArea({outline}), 12.0 * 12.0 * 2 - 7.0 * 7.0, 1e-6);

    graphic.undo();
    EXPECT_EQ(shown(), (std::vector<RS_Entity*>{first, second, l}));
    graphic.redo();
    EXPECT_EQ(shown(), all);
}

TEST_F(ModificationTest, OffsetOfLinesAloneReplacesThemByNothing)
{
    RS_Line* a = line({0, 0}, {10, 0});
    RS_Line* b = line({0, 5}, {10, 5});
    RS_OffsetData data;
    data.distance = 1;
    modification().offset(data);
    EXPECT_TRUE(shown().empty());
    graphic.undo();
    EXPECT_EQ(shown(), (std::vector<RS_Entity*>{a, b}));
}

// The same outlines through Shapely: union, intersection, difference and exclusive or, and offsets with each
// corner style, on squares, a concave L and a circle (handed over as the points our flattening made).
TEST_F(ModificationTest, AreasAgreeWithShapely)
{
    struct Shape {
        const char* name;
        std::vector<RS_Vector> points; // empty: the circle
    };
    const Shape shapes[] = {
        {"a", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"b", {{5, 5}, {15, 5}, {15, 15}, {5, 15}}},
        {"l", {{0, 0}, {12, 0}, {12, 4}, {4, 4}, {4, 12}, {0, 12}}},
        {"c", {}},
    };
    struct Case {
        const char* name;
        std::vector<const char*> shapes;
        int operation;    // boolean code, or 0 for an offset
        double distance;  // offsets only
        int join;         // offsets only
        double tolerance; // area, in square units
    };
    const Case cases[] = {
        {"union_ab", {"a", "b"}, 1, 0, 0, 0.05},
        {"intersection_al", {"a", "l"}, 2, 0, 0, 0.05},
        {"difference_lc", {"l", "c"}, 3, 0, 0, 0.05},
        {"xor_bc", {"b", "c"}, 4, 0, 0, 0.05},
        {"union_abc", {"a", "b", "c"}, 1, 0, 0, 0.05},
        {"offset_miter_l", {"l"}, 0, 1.5, 0, 0.05},
        {"offset_bevel_l", {"l"}, 0, 1.5, 1, 0.05},
        // Round corners: our chords keep within 0.1 of the arc after thinning, Shapely's are 16 to a
        // quarter circle, so ours enclose up to about 0.07 × the arcs' length less.
        {"offset_round_l", {"l"}, 0, 1.5, 2, 1.5},
        {"offset_inward_l", {"l"}, 0, -1, 0, 0.05},
        {"offset_miter_ab", {"a", "b"}, 0, 2, 0, 0.05},
        {"offset_round_c", {"c"}, 0, 2, 2, 1.5},
    };
    const auto makeShape = [&](const Shape& s) -> RS_Entity* {
        if (s.points.empty()) {
            return circle({8, 8}, 5);
        }
        auto* p = new RS_Polyline(&graphic);
        for (const RS_Vector& v : s.points) {
            p->addVertex(v);
        }
        p->setClosed(true);
        p->endPolyline();
        return add(p);
    };

    std::ostringstream lines;
    lines.precision(17);
    graphic.newDoc();
    for (const Shape& s : shapes) {
        RS_Entity* e = makeShape(s);
        lines << "shape " << s.name;
        for (const Clip::PathD& path : LC_ClipperPaths::breakShape(e)) {
            for (const Clip::PointD& p : path) {
                lines << ' ' << p.x << ' ' << p.y;
            }
        }
        lines << '\n';
    }
    const char* joins[] = {"miter", "bevel", "round"};
    std::map<std::string, double> ours;
    std::map<std::string, int> ourHoles;
    for (const Case& c : cases) {
        graphic.newDoc();
        for (const char* name : c.shapes) {
            for (const Shape& s : shapes) {
                if (std::string(s.name) == name) {
                    makeShape(s);
                }
            }
        }
        if (c.operation > 0) {
            RS_BooleanData data;
            data.operation = c.operation;
            ASSERT_TRUE(modification().boolean(data)) << c.name;
            lines << "boolean " << c.name << ' '
                  << (c.operation == 1       ? "union"
                          : c.operation == 2 ? "intersection"
                          : c.operation == 3 ? "difference"
                                             : "xor");
        } else {
            RS_OffsetData data;
            data.distance = c.distance;
            data.joinCode = c.join;
            ASSERT_TRUE(modification().offset(data)) << c.name;
            lines << "offset " << c.name << ' ' << c.distance << ' ' << joins[c.join];
        }
        for (const char* name : c.shapes) {
            lines << ' ' << name;
        }
        lines << '\n';
        int holes = 0;
        ours[c.name] = shapesArea(shapesPolylines(shown()), &holes);
        ourHoles[c.name] = holes;
    }

    bool skip = false;
    const std::map<std::string, std::string> answers = shapelyRun("shape_areas.py", lines.str(), &skip);
    if (skip) {
        GTEST_SKIP() << "Debian's python3-shapely is not installed";
    }
    ASSERT_EQ(answers.count("script"), 0u) << answers.at("script");
    for (const Case& c : cases) {
        ASSERT_EQ(answers.count(c.name), 1u) << c.name;
        std::istringstream answer(answers.at(c.name));
        double area = 0.0;
        int holes = 0;
        answer >> area >> holes;
        EXPECT_NEAR(ours[c.name], area, c.tolerance) << c.name;
        EXPECT_EQ(ourHoles[c.name], holes) << c.name;
    }
}
