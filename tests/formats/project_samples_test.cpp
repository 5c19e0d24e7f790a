// The sample projects beside the tests (also the fuzzer's seeds) open with everything they hold.
#include <gtest/gtest.h>

#include "project_test_support.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

using namespace kepfixture;

namespace {


// Opens the sample projects into new drawings and checks the layers, shapes, groups and toolpaths
// read from them. The tests go through open(), which resets the drawing before it reads a file
// from the test data folder. countDeep() then walks the entity tree: it tests an entity's type
// first and enters it afterwards if it is a group, so groups can be counted too. A container of
// another kind counts as one entity and its contents not at all.
int countDeep(RS_EntityContainer* c, RS2::EntityType type)
{
    int n = 0;
    for (RS_Entity* e : *c) {
        n += e->rtti() == type ? 1 : 0;
        if (e->rtti() == RS2::EntityGroup) {
            n += countDeep(static_cast<RS_EntityContainer*>(e), type);
        }
    }
    return n;
}

} // namespace

class ProjectSamples : public ProjectTest {
protected:
    LC_FileResult open(RS_Graphic& g, const char* name)
    {
        g.newDoc();
        return g.open(std::string(TK_TEST_DATA_DIR) + "/" + name, RS2::FormatKEP);
    }
};

TEST_F(ProjectSamples, EveryShapeProject)
{
    RS_Graphic g;
    ASSERT_TRUE(open(g, "every-shape.kep"));
    EXPECT_EQ(g.getEngraveLayerList()->count(), 4);
    EXPECT_EQ(countDeep(&g, RS2::EntityGroup), 2);
    for (RS2::EntityType t :
         {RS2::EntityLine, RS2::EntityPolyline, RS2::EntityPolybezier, RS2::EntityEllipse, RS2::EntityImage}) {
        // Exactly one per type: a shape that was dropped and one that was read twice both fail
        // here.
        EXPECT_EQ(countDeep(&g, t), 1) << t;
    }
    EXPECT_EQ(countDeep(&g, RS2::EntityBezier), 0) << "loose Bézier entries are not read";
    // The cache is the test's own folder, set in SetUp(), so the count is that of this project
    // alone.
    EXPECT_EQ(cacheFileCount(), 1);
}

TEST_F(ProjectSamples, EmptyAndDamagedProjects)
{
    RS_Graphic empty;
    ASSERT_TRUE(open(empty, "empty.kep"));
    EXPECT_EQ(empty.count(), 0u);
    EXPECT_EQ(empty.countLayers(), 1u);

    RS_Graphic damaged;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(open(damaged, "damaged-groups.kep"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(countDeep(&damaged, RS2::EntityGroup), 5);
    EXPECT_EQ(countDeep(&damaged, RS2::EntityLine), 3);
}

TEST_F(ProjectSamples, ToolpathProject)
{
    RS_Graphic g;
    ASSERT_TRUE(open(g, "toolpaths.kep"));
    ASSERT_EQ(g.getToolpathList()->count(), 3u);
    ASSERT_EQ(g.count(), 4u) << "the group, the rectangle, the circle and the path";
    // With false an entity answers just the toolpath it carries itself; with true a piece without
    // one answers its group's, as the last group check shows.
    const RS_ToolpathConfig* contour = g.entityAt(1)->getToolpathConfig(false);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->name, "Contour Toolpath1");
    EXPECT_EQ(contour->contourDirection, RS2::ContourInside);
    EXPECT_TRUE(contour->tabsEnabled);
    EXPECT_EQ(contour->tabsCount, 4);
    const RS_ToolpathConfig* pocket = g.entityAt(2)->getToolpathConfig(false);
    ASSERT_NE(pocket, nullptr);
    EXPECT_EQ(pocket->type, RS_ToolpathConfig::PocketType);
    EXPECT_EQ(pocket->scanAngle, 45);
    // Compares pointers, not values: two equal copies of the pocket would fail.
    EXPECT_EQ(g.entityAt(3)->getToolpathConfig(false), pocket) << "the circle and the path share the pocket";
    auto* group = static_cast<RS_EntityContainer*>(g.entityAt(0));
    ASSERT_EQ(group->rtti(), RS2::EntityGroup);
    ASSERT_NE(group->getToolpathConfig(false), nullptr);
    EXPECT_EQ(group->getToolpathConfig(false)->name, "Group outline");
    EXPECT_EQ(group->entityAt(0)->getToolpathConfig(true), group->getToolpathConfig(false));

    // A project of the time before toolpaths were kept has none.
    RS_Graphic older;
    ASSERT_TRUE(open(older, "every-shape.kep"));
    EXPECT_EQ(older.getToolpathList()->count(), 0u);
}
