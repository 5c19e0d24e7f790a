// Contour and pocket toolpaths in project files: every value the user set, and which shapes and groups carry them,
// come back from a save and an open; damaged toolpath values are held, dropped or refused without harm.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "messagecatcher.h"
#include "project_test_support.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_fileio.h"
#include "rs_group.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "lc_millcut.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

using namespace kepfixture;

namespace {

// Saves drawings with toolpaths, opens them again and compares values, carriers and order; further
// tests open project text put together by hand, with older or damaged entries. addToolpath() fills
// a new config, hands it to the drawing's list and answers the pointer, which a test then sets on
// shapes or groups. In the file a toolpath is an entry of the panel's toolpathData table, and its
// carriers name it by id. Toolpaths without a carrier are left out of a save, so a test has to set
// one on a shape or group to see it again. The tool test also changes the tool library, which the
// drawings share.
RS_ToolpathConfig* addToolpath(RS_Graphic& g, const std::function<void(RS_ToolpathConfig&)>& set)
{
    auto* config = new RS_ToolpathConfig();
    set(*config);
    g.getToolpathList()->add(config);
    return config;
}

// Adds a closed rectangle, 20 wide and 10 high, to the parent and answers it so that a toolpath
// can be set on it. With x 0 and y 30 the corners are (0,30), (20,30), (20,40) and (0,40).
RS_Polyline* toolpathRectangle(RS_EntityContainer* parent, double x, double y)
{
    auto* p = new RS_Polyline(parent);
    p->addVertex(RS_Vector(x, y));
    p->addVertex(RS_Vector(x + 20, y));
    p->addVertex(RS_Vector(x + 20, y + 10));
    p->addVertex(RS_Vector(x, y + 10));
    p->setClosed(true);
    p->endPolyline();
    parent->addEntity(p);
    return p;
}

// Copies the list's pointers, not the configs, so that tests can index them and compare them with
// what the shapes answer. They are of use just as long as the drawing keeps its list.
std::vector<RS_ToolpathConfig*> toolpathsOf(RS_Graphic& g)
{
    return std::vector<RS_ToolpathConfig*>(g.getToolpathList()->begin(), g.getToolpathList()->end());
}

// Every value a user sets, the id (a running number of this process) aside.
void expectSameToolpath(const RS_ToolpathConfig& read, const RS_ToolpathConfig& saved)
{
    SCOPED_TRACE(saved.name);
    EXPECT_EQ(read.type, saved.type);
    EXPECT_EQ(read.name, saved.name);
    EXPECT_EQ(read.tool, saved.tool);
    // The name is checked by itself, so that a lost name shows whether or not the comparison of
    // the tools looks at it.
    EXPECT_EQ(read.tool.name, saved.tool.name);
    // Not compared with the saved config: a tool that was written whole must come back as known,
    // not as taken by its old place.
    EXPECT_FALSE(read.toolGuessed);
    EXPECT_EQ(read.featuresMode, saved.featuresMode);
    EXPECT_EQ(read.startDepth, saved.startDepth);
    EXPECT_EQ(read.maxDepth, saved.maxDepth);
    EXPECT_EQ(read.contourDirection, saved.contourDirection);
    EXPECT_EQ(read.tabsEnabled, saved.tabsEnabled);
    EXPECT_EQ(read.tabsWidth, saved.tabsWidth);
    EXPECT_EQ(read.tabsHeight, saved.tabsHeight);
    EXPECT_EQ(read.tabsCount, saved.tabsCount);
    EXPECT_EQ(read.pocketDirection, saved.pocketDirection);
    EXPECT_EQ(read.scanAngle, saved.scanAngle);
    EXPECT_EQ(read.enabled, saved.enabled);
}

// Stands both as the key in groupData and as the groupTag of a line. The two must be the same text
// for the line to land in that group.
const char* const ToolpathGroup = "11111111-2222-4333-8444-555555555555";

// A project text whose panel holds the members given (JSON text after the displays, or empty).
std::string toolpathProject(const std::string& groupData, const std::string& displays, const std::string& more)
{
    // The group data comes without its outer braces and the displays without their brackets, as
    // both are added here. The comma before the further members is written just when there are
    // some, since a comma before the closing brace would make the text no JSON. The layer tagged
    // #ff0000 is read as engrave layer 2, which the damage test checks.
    return R"({"canvasId":"00000000-0000-4000-8000-000000000000","canvas":[{"id":"x","title":"{panel}1",)"
           R"("layerData":{"#ff0000":{"name":"Cut","mode":"line"}},"groupData":{)"
        + groupData + R"(},"displays":[)" + displays + "]" + (more.empty() ? "" : "," + more)
        + R"(}],"version":"0.0.4"})";
}

// The extra members follow layerTag directly, so they must bring their own leading comma, as in
// ,"toolpathId":5. Empty text gives a plain line.
std::string toolpathLine(const std::string& extra)
{
    return R"({"type":"LINE","x":0,"y":0,"endPoint":{"x":10,"y":0},"layerTag":"#ff0000")" + extra + "}";
}

} // namespace

class ProjectToolpaths : public ProjectTest {};

TEST_F(ProjectToolpaths, EveryValueAndEveryCarrierComeBack)
{
    RS_Graphic saved;
    saved.newDoc();
    // Layer 2 has to be in the list before the shapes are put on it further down.
    addConfig(saved, 2, RS2::EngraveLine, "Cut");
    // In the order they were made; nothing carries the first, only a deleted shape the last.
    addToolpath(saved, [](RS_ToolpathConfig& c) { c.name = "Contour Toolpath0"; });
    // The choices differ from what the reader falls back to, for example inside instead of outside
    // and tabs on instead of off. A key that is not written or not read therefore shows up as a
    // difference. The names also take text beyond ASCII through the file.
    RS_ToolpathConfig* contour = addToolpath(saved, [](RS_ToolpathConfig& c) {
        c.type = RS_ToolpathConfig::ContourType;
        c.name = "外轮廓 Contour";
        c.tool = LC_MillCut{6.0, 800.0, 150.0, 7, "平底 Flat 6"};
        c.featuresMode = RS2::FeaturesByLayer;
        c.startDepth = -0.5;
        c.maxDepth = 3.25;
        c.contourDirection = RS2::ContourInside;
        c.tabsEnabled = true;
        c.tabsWidth = 4;
        c.tabsHeight = 1.5;
        c.tabsCount = 6;
    });
    // The second kind, with the pocket direction that is not the fallback, a negative angle and a
    // tool whose width and feed have fractions.
    RS_ToolpathConfig* pocket = addToolpath(saved, [](RS_ToolpathConfig& c) {
        c.type = RS_ToolpathConfig::PocketType;
        c.name = "Pocket Toolpath2";
        c.tool = LC_MillCut{1.5, 420.5, 60.0, 12, "V"};
        c.startDepth = 0.5;
        c.maxDepth = 2.0;
        c.pocketDirection = RS2::PocketOffsetFill;
        c.scanAngle = -30;
    });
    RS_ToolpathConfig* groupContour = addToolpath(saved, [](RS_ToolpathConfig& c) {
        c.name = "Group outline";
        c.contourDirection = RS2::ContourOnPath;
        c.maxDepth = 1.27;
    });
    RS_ToolpathConfig* deletedOnly = addToolpath(saved, [](RS_ToolpathConfig& c) { c.name = "Deleted"; });

    // A group carrying a contour for its pieces, one of which (in a group of its own) carries the pocket.
    auto* group = new RS_Group(&saved, true);
    saved.addEntity(group);
    // The qualified call runs the base class's setter and passes by any override for groups. The
    // toolpath is meant to sit on the group itself, and the checks after reading expect the pieces
    // to carry none from it.
    group->RS_Entity::setToolpathConfig(groupContour);
    auto* nested = new RS_Group(group, true);
    // Added before the group's rectangle, so that after reading the nested group is expected at
    // place 0 and the rectangle at place 1.
    group->addEntity(nested);
    // An ellipse around (60,60) with half axes of 8 and, by the ratio of 0.5, 4.
    RS_EllipseData e;
    e.center = RS_Vector(60, 60);
    e.majorP = RS_Vector(8, 0);
    e.ratio = 0.5;
    auto* ellipse = new RS_Ellipse(nested, e);
    nested->addEntity(ellipse);
    ellipse->setToolpathConfig(pocket);
    toolpathRectangle(group, 50, 50);
    // The contour on a rectangle; the pocket shared by a circle and another rectangle.
    toolpathRectangle(&saved, 0, 0)->setToolpathConfig(contour);
    auto* circle = new RS_Circle(&saved, RS_CircleData(RS_Vector(40, 5), 5));
    saved.addEntity(circle);
    circle->setToolpathConfig(pocket);
    toolpathRectangle(&saved, 0, 30)->setToolpathConfig(pocket);
    auto* deleted = new RS_Line(&saved, RS_LineData(RS_Vector(0, 0), RS_Vector(5, 5)));
    saved.addEntity(deleted);
    deleted->setToolpathConfig(deletedOnly);
    // The line stays in the drawing but counts as deleted. The save has to pass over it, and with
    // it the toolpath that nothing else carries.
    deleted->setUndoState(true);
    // Runs once the top level is complete, so the group gets layer 2 as well. It needs a layer of
    // its own because it carries a toolpath.
    for (RS_Entity* shape : saved) {
        shape->setEngraveLayerIndex(2);
    }
    ASSERT_TRUE(saved.saveAs(path("toolpaths.kep"), RS2::FormatKEP, true));

    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.open(path("toolpaths.kep"), RS2::FormatKEP));
    // Only what the written shapes carry, in the order they were made.
    const std::vector<RS_ToolpathConfig*> read = toolpathsOf(g);
    // Five were made and three come back: the first had no carrier, and the last had just the
    // deleted line.
    ASSERT_EQ(read.size(), 3u);
    expectSameToolpath(*read[0], *contour);
    expectSameToolpath(*read[1], *pocket);
    // The group stands first among the entities read, yet its toolpath is last here. The table
    // thus follows the drawing's list and not the order in which carriers are met.
    expectSameToolpath(*read[2], *groupContour);

    // Groups first: the group with its nested group and rectangle, then the rectangle, circle and rectangle.
    ASSERT_EQ(g.count(), 4u);
    auto* readGroup = static_cast<RS_Group*>(g.entityAt(0));
    ASSERT_EQ(readGroup->rtti(), RS2::EntityGroup);
    EXPECT_EQ(readGroup->getToolpathConfig(false), read[2]);
    ASSERT_NE(readGroup->getEngraveConfig(false), nullptr) << "milled as one shape, the group needs its layer";
    EXPECT_EQ(readGroup->getEngraveConfig(false)->id, 2);
    EXPECT_EQ(readGroup->entityAt(0)->getEngraveConfig(false), nullptr) << "a group without a toolpath has none";
    ASSERT_EQ(readGroup->count(), 2u);
    auto* readNested = static_cast<RS_Group*>(readGroup->entityAt(0));
    // The nested group carries nothing itself; its ellipse does, and that one goes before the
    // outer group's toolpath.
    EXPECT_EQ(readNested->getToolpathConfig(false), nullptr);
    ASSERT_EQ(readNested->count(), 1u);
    EXPECT_EQ(readNested->entityAt(0)->getToolpathConfig(false), read[1]);
    RS_Entity* groupRectangle = readGroup->entityAt(1);
    EXPECT_EQ(groupRectangle->getToolpathConfig(false), nullptr);
    EXPECT_EQ(groupRectangle->getToolpathConfig(true), read[2]) << "the group's toolpath counts for its pieces";
    EXPECT_EQ(g.entityAt(1)->getToolpathConfig(false), read[0]);
    // The circle went out as a circle entity and is read back as an ellipse, so code after an open
    // cannot look for it by its old type.
    EXPECT_EQ(g.entityAt(2)->rtti(), RS2::EntityEllipse);
    // One toolpath for both: the job pockets them together.
    EXPECT_EQ(g.entityAt(2)->getToolpathConfig(false), read[1]);
    EXPECT_EQ(g.entityAt(3)->getToolpathConfig(false), read[1]);
    // The list after reading and the toolpaths found on the shapes are the same pointers in the
    // same order.
    EXPECT_EQ(g.getToolpathList()->carriedBy(g), read);

    // Saved again, the file says the same.
    ASSERT_TRUE(g.saveAs(path("again.kep"), RS2::FormatKEP, true));
    Json first = parseFile(path("toolpaths.kep"));
    Json second = parseFile(path("again.kep"));
    cJSON* firstTable = cJSON_GetObjectItemCaseSensitive(panelOf(first.get()), "toolpathData");
    cJSON* secondTable = cJSON_GetObjectItemCaseSensitive(panelOf(second.get()), "toolpathData");
    ASSERT_NE(firstTable, nullptr);
    ASSERT_EQ(cJSON_GetArraySize(firstTable), 3);
    ASSERT_EQ(cJSON_GetArraySize(secondTable), 3);
    for (int i = 0; i < 3; ++i) {
        cJSON* a = cJSON_GetArrayItem(firstTable, i);
        cJSON* b = cJSON_GetArrayItem(secondTable, i);
        // The numbers follow the drawing's list; the values are the same.
        cJSON_DeleteItemFromObjectCaseSensitive(a, "id");
        cJSON_DeleteItemFromObjectCaseSensitive(b, "id");
        // The last argument makes key names case-sensitive. Members are matched by name, so their
        // order does not count here; the next test checks the order.
        EXPECT_TRUE(cJSON_Compare(a, b, true)) << i;
    }
}

TEST_F(ProjectToolpaths, TheNewKeysComeAfterWhatWasStoredAndOnlyWithToolpaths)
{
    RS_Graphic g;
    g.newDoc();
    RS_Polyline* plain = toolpathRectangle(&g, 0, 0);
    ASSERT_TRUE(save(g, "plain.kep"));
    Json before = parseFile(path("plain.kep"));
    // cJSON keeps members in the order of the file, so this checks the order as well as the names.
    // Without a toolpath in the drawing there is no toolpathData key, not even an empty one.
    EXPECT_EQ(keysOf(panelOf(before.get())),
              (std::vector<std::string>{"id", "title", "layerData", "groupData", "displays"}));

    // Takes place 0 in the list, so the contour made next has place 1. The id checks below rest on
    // that: had the writer numbered just what it writes, they would see 0.
    addToolpath(g, [](RS_ToolpathConfig& c) { c.name = "nothing carries it"; });
    RS_ToolpathConfig* contour = addToolpath(g, [](RS_ToolpathConfig& c) { c.name = "Contour Toolpath1"; });
    auto* group = new RS_Group(&g, true);
    g.addEntity(group);
    group->RS_Entity::setToolpathConfig(contour);
    // Layer 0 is the one whose tag is #000000, which the group's entry is checked for below.
    group->setEngraveLayerIndex(0);
    toolpathRectangle(&g, 0, 30)->setToolpathConfig(contour);
    ASSERT_TRUE(save(g, "toolpath.kep"));
    Json root = parseFile(path("toolpath.kep"));
    cJSON* panel = panelOf(root.get());
    EXPECT_EQ(keysOf(panel),
              (std::vector<std::string>{"id", "title", "layerData", "groupData", "displays", "toolpathData"}));
    cJSON* shapes = cJSON_GetObjectItemCaseSensitive(panel, "displays");
    // The plain rectangle and the carrier. The group has no entry among the displays; it is found
    // in groupData, though it has no members.
    ASSERT_EQ(cJSON_GetArraySize(shapes), 2);
    // The plain shape is written as before; the carrier names its toolpath before the path text, which stays last.
    EXPECT_EQ(keysOf(cJSON_GetArrayItem(shapes, 0)),
              keysOf(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(panelOf(before.get()), "displays"), 0)));
    const std::vector<std::string> carrierKeys = keysOf(cJSON_GetArrayItem(shapes, 1));
    // Stops the test before the next check steps back three places from the end, which a shorter
    // list would not allow.
    ASSERT_GE(carrierKeys.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(carrierKeys.end() - 3, carrierKeys.end()),
              (std::vector<std::string>{"groupTag", "toolpathId", "dPath"}));
    // num() answers -99999 for a key that is missing or holds no number, so a 1 can only have been
    // read from the file.
    EXPECT_EQ(num(cJSON_GetArrayItem(shapes, 1), "toolpathId"), 1) << "its place in the drawing's list";
    // The groupData table is keyed by the text form of the group's uuid, the same text that shapes
    // name in groupTag.
    cJSON* member = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(panel, "groupData"),
                                                     RS_FilterKEPRW::uuidToString(group->getUuid()).c_str());
    // Milled as one shape, the group keeps its own layer.
    EXPECT_EQ(keysOf(member),
              (std::vector<std::string>{"groupName", "groupTag", "visible", "enableTransform", "layerTag", "layerMode",
                                        "toolpathId"}));
    EXPECT_EQ(str(member, "layerTag"), "#000000");
    cJSON* table = cJSON_GetObjectItemCaseSensitive(panel, "toolpathData");
    ASSERT_EQ(cJSON_GetArraySize(table), 1) << "a toolpath nothing carries is not written";
    cJSON* entry = cJSON_GetArrayItem(table, 0);
    EXPECT_EQ(keysOf(entry),
              (std::vector<std::string>{"id", "type", "name", "tool", "featuresMode", "startDepth", "maxDepth",
                                        "contourDirection", "tabsEnabled", "tabsWidth", "tabsHeight", "tabsCount",
                                        "pocketDirection", "scanAngle", "enabled"}));
    EXPECT_EQ(num(entry, "id"), 1);
    EXPECT_EQ(str(entry, "name"), "Contour Toolpath1");
    // Saving must not put a toolpath on a shape that had none.
    EXPECT_EQ(plain->getToolpathConfig(false), nullptr);
}

// The order of the toolpath list is the order the job mills them in, and a toolpath switched off stays off: both come
// back from a save and an open. A file of before either was kept reads every toolpath on, in the order of its table
// (not of its numbers); only a value that says off switches one off.
TEST_F(ProjectToolpaths, OrderAndWhatIsSwitchedOffComeBackAndOlderFilesReadOnInTableOrder)
{
    RS_Graphic saved;
    saved.newDoc();
    addConfig(saved, 2, RS2::EngraveLine, "Cut");
    std::vector<RS_ToolpathConfig*> made;
    for (const char* name : {"A", "B", "C"}) {
        made.push_back(addToolpath(saved, [name](RS_ToolpathConfig& c) { c.name = name; }));
        // The config was pushed just before, so the size runs 1, 2, 3 and the rectangles start at
        // x 30, 60 and 90, which leaves gaps of 10.
        toolpathRectangle(&saved, 30.0 * static_cast<double>(made.size()), 0)->setToolpathConfig(made.back());
    }
    made[1]->enabled = false;
    // Made as A, B, C and now milled as C, A, B, with B switched off. Neither the order of making
    // nor the order of the shapes gives this result by chance.
    saved.getToolpathList()->arrange({made[2], made[0], made[1]});
    ASSERT_TRUE(saved.saveAs(path("order.kep"), RS2::FormatKEP, true));
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.open(path("order.kep"), RS2::FormatKEP));
    const std::vector<RS_ToolpathConfig*> read = toolpathsOf(g);
    ASSERT_EQ(read.size(), 3u);
    expectSameToolpath(*read[0], *made[2]);
    expectSameToolpath(*read[1], *made[0]);
    expectSameToolpath(*read[2], *made[1]);
    EXPECT_FALSE(read[2]->enabled);
    // The shapes keep their drawing order, so place 1 is still B's rectangle, while B itself is
    // now last in the list.
    EXPECT_EQ(g.entityAt(1)->getToolpathConfig(false), read[2]) << "each shape keeps its own";

    const struct {
        const char* what;
        // Goes into the entry right after its name, so it starts with a comma or is empty.
        const char* enabled; // the entry's "enabled" member, or none
        bool on;
    } cases[] = {
        {"a file of before", "", true},        {"on", R"(,"enabled":true)", true},
        {"off", R"(,"enabled":false)", false}, {"off as a number", R"(,"enabled":0)", false},
        {"text", R"(,"enabled":"no")", true},  {"null", R"(,"enabled":null)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table has number 5 before number 2, so a reader that sorted by number would put Two
        // first. The enabled text goes into the entry Five alone.
        writeText(path("older.kep"),
                  toolpathProject("", toolpathLine(R"(,"toolpathId":5)") + "," + toolpathLine(R"(,"toolpathId":2)"),
                                  std::string(R"("toolpathData":[{"id":5,"type":0,"name":"Five")") + c.enabled
                                      + R"(},{"id":2,"type":1,"name":"Two"}])"));
        RS_Graphic older;
        older.newDoc();
        ASSERT_TRUE(older.open(path("older.kep"), RS2::FormatKEP));
        const std::vector<RS_ToolpathConfig*> table = toolpathsOf(older);
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[0]->name, "Five");
        EXPECT_EQ(table[0]->enabled, c.on);
        // Two has no enabled member in these files, so it stays on whatever its neighbour says.
        EXPECT_TRUE(table[1]->enabled);
    }
}

TEST_F(ProjectToolpaths, DamagedToolpathsAreHeldDroppedOrRefusedAndTheShapesStay)
{
    // A sound entry with number 0, put into several tables below to show that damage beside it
    // leaves it as it is.
    const std::string contour = R"({"id":0,"type":0,"name":"Kept","maxDepth":3})";
    struct Case {
        const char* what;
        std::string groupData;
        std::string shape;
        std::string more;
        // Gets the drawing after the open and the one line found in it. An ASSERT in here leaves
        // just this function, and the loop goes on with the save.
        std::function<void(RS_Graphic&, RS_Entity* shape)> expect;
    };
    // Asks with true, so neither the line nor a group above it may have a toolpath, and the bad
    // entry must not have reached the list either.
    const auto noToolpath = [](RS_Graphic& g, RS_Entity* shape) {
        EXPECT_EQ(shape->getToolpathConfig(true), nullptr);
        EXPECT_EQ(g.getToolpathList()->count(), 0u);
    };
    // Two entries claim number 0, and the line must end up with the earlier one, named Kept.
    const auto keptOnly = [](RS_Graphic& g, RS_Entity* shape) {
        ASSERT_EQ(g.getToolpathList()->count(), 1u);
        EXPECT_EQ(shape->getToolpathConfig(false), g.getToolpathList()->first());
        EXPECT_EQ(g.getToolpathList()->first()->name, "Kept");
    };
    // The rows give the group data, the line and the members after the displays, then what must
    // hold. An entry without a usable number or kind is dropped whole, while a bad value inside a
    // usable entry is held at a limit or replaced.
    const Case cases[] = {
        {"table that is no array", "", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":{"id":0,"type":0})",
         noToolpath},
        {"entries that are no objects", "", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":[5,"x",null,[]])",
         noToolpath},
        {"entry without a number", "", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":[{"type":0}])",
         noToolpath},
        {"number that is text", "", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":[{"id":"0","type":0}])",
         noToolpath},
        {"kind that is text", "", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":[{"id":0,"type":"pocket"}])",
         noToolpath},
        {"unknown kind", "", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":[{"id":0,"type":7}])", noToolpath},
        {"a number taken twice keeps the first", "", toolpathLine(R"(,"toolpathId":0)"),
         R"("toolpathData":[)" + contour + R"(,{"id":0,"type":1,"name":"Second"}])", keptOnly},
        {"shape naming a toolpath the file lacks", "", toolpathLine(R"(,"toolpathId":9)"),
         R"("toolpathData":[)" + contour + "]",
         [](RS_Graphic& g, RS_Entity* shape) {
             EXPECT_EQ(shape->getToolpathConfig(true), nullptr);
             // The entry is sound and stays in the list although nothing carries it. The next save
             // drops it, which the end of the loop checks.
             EXPECT_EQ(g.getToolpathList()->count(), 1u);
         }},
        {"shape naming its toolpath in text", "", toolpathLine(R"(,"toolpathId":"0")"),
         R"("toolpathData":[)" + contour + "]",
         [](RS_Graphic&, RS_Entity* shape) { EXPECT_EQ(shape->getToolpathConfig(true), nullptr); }},
        {"group naming a toolpath the file lacks",
         std::string("\"") + ToolpathGroup + R"(":{"groupName":"","groupTag":"","toolpathId":4})",
         toolpathLine(std::string(R"(,"groupTag":")") + ToolpathGroup + "\""), R"("toolpathData":[)" + contour + "]",
         [](RS_Graphic&, RS_Entity* shape) {
             // The group is still read and still holds its line; just the toolpath it named is
             // missing.
             EXPECT_EQ(shape->getParent()->rtti(), RS2::EntityGroup);
             EXPECT_EQ(shape->getToolpathConfig(true), nullptr);
         }},
        {"values past the forms' limits or of the wrong kind", "", toolpathLine(R"(,"toolpathId":3)"),
         R"("toolpathData":[{"id":3,"type":0,"name":12,"toolId":"2","featuresMode":5,"startDepth":-5000,)"
         R"("maxDepth":1e300,"contourDirection":9,"tabsEnabled":"yes","tabsWidth":-1,"tabsHeight":2e3,)"
         R"("tabsCount":-3,"pocketDirection":-1,"scanAngle":720}])",
         [](RS_Graphic& g, RS_Entity* shape) {
             // Numbers out of range go to the nearest limit: a start depth of -5000 to minus
             // DepthLimit, a tabs width of -1 to 0, a scan angle of 720 to ScanAngleLimit. Unknown
             // choices, such as contour direction 9, are not moved to the nearest one but take the
             // fallback. Values of the wrong kind are treated as not given, so the toolId in text
             // leaves the default tool and does not mark it as guessed.
             ASSERT_EQ(g.getToolpathList()->count(), 1u);
             const RS_ToolpathConfig* c = shape->getToolpathConfig(false);
             ASSERT_EQ(c, g.getToolpathList()->first());
             EXPECT_EQ(c->name, "Toolpath");
             EXPECT_EQ(c->tool, LC_MillCut{});
             EXPECT_FALSE(c->toolGuessed);
             EXPECT_EQ(c->featuresMode, RS2::FeaturesSelection);
             EXPECT_EQ(c->startDepth, -RS_ToolpathConfig::DepthLimit);
             EXPECT_EQ(c->maxDepth, RS_ToolpathConfig::DepthLimit);
             EXPECT_EQ(c->contourDirection, RS2::ContourOutside);
             EXPECT_FALSE(c->tabsEnabled);
             EXPECT_EQ(c->tabsWidth, 0);
             EXPECT_EQ(c->tabsHeight, RS_ToolpathConfig::TabsLimit);
             EXPECT_EQ(c->tabsCount, 0);
             EXPECT_EQ(c->pocketDirection, RS2::PocketScanFill);
             EXPECT_EQ(c->scanAngle, RS_ToolpathConfig::ScanAngleLimit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Graphic g;
        g.newDoc();
        writeText(path("damaged.kep"), toolpathProject(c.groupData, c.shape, c.more));
        MessageCatcher catcher;
        ASSERT_TRUE(g.open(path("damaged.kep"), RS2::FormatKEP));
        std::vector<RS_Entity*> lines;
        // Held as a std::function because the lambda calls itself by name, which an auto variable
        // could not do in its own initializer. It enters groups since one of the rows puts the
        // line inside one.
        std::function<void(RS_EntityContainer*)> walk = [&](RS_EntityContainer* container) {
            for (RS_Entity* e : *container) {
                if (e->rtti() == RS2::EntityLine)
                    lines.push_back(e);
                else if (e->rtti() == RS2::EntityGroup)
                    walk(static_cast<RS_EntityContainer*>(e));
            }
        };
        walk(&g);
        ASSERT_EQ(lines.size(), 1u) << "the shape is read whatever became of its toolpath";
        // The line's own layer is read from its tag, apart from anything that happened to the
        // toolpath.
        EXPECT_EQ(lines[0]->getEngraveConfig(false)->id, 2);
        c.expect(g, lines[0]);
        // Saved again, nothing of the damage is written back.
        ASSERT_TRUE(save(g, "resaved.kep"));
        RS_Graphic again;
        again.newDoc();
        ASSERT_TRUE(again.open(path("resaved.kep"), RS2::FormatKEP));
        // Compared with what was carried at the save and not with the list. For the line that
        // names number 9 the list had one toolpath, nothing carried it, and the new file has none.
        EXPECT_EQ(again.getToolpathList()->count(), g.getToolpathList()->carriedBy(g).size());
    }

    // A number JSON has no words for makes the file no project: it is refused and the drawing stays as it was.
    RS_Graphic g;
    g.newDoc();
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
    writeText(path("nan.kep"),
              toolpathProject("", toolpathLine(R"(,"toolpathId":0)"),
                              R"("toolpathData":[{"id":0,"type":0,"maxDepth":NaN}])"));
    const LC_FileResult refused = g.open(path("nan.kep"), RS2::FormatKEP);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("nan.kep"), std::string::npos) << refused.error;
    // The line added before the open is still there, so a refused file must not have cleared the
    // drawing on the way.
    EXPECT_EQ(g.count(), 1u);
    EXPECT_EQ(g.getToolpathList()->count(), 0u);
}

// A toolpath keeps its tool whole; projects of before named one by its place in that session's library, whose
// first tool was always the default end mill.
TEST_F(ProjectToolpaths, TheToolIsReadAsKeptOrTakenByItsOldPlaceAndThenToBeChecked)
{
    const LC_MillCut sixMm{6.0, 800.0, 150.0, 7, "Flat 6"};
    // Sets the library that old places are looked up in: place 0 is the default end mill and place
    // 1 the 6 mm tool.
    LC_MillTools::setTools({LC_MillCut{}, sixMm});
    struct Case {
        const char* what;
        // Members for the toolpath entry, without a comma at either end.
        std::string toolKeys;
        LC_MillCut tool;
        bool guessed;
    };
    // A whole and valid tool is taken as it is, whatever the library has. Otherwise toolId is
    // looked up: place 0 or no place gives the default mill as known, place 1 the library's second
    // tool as a guess, and place 5 the default as a guess. One bad value spoils the kept tool as a
    // whole. Then toolId decides if there is one, and without it the default is used but marked as
    // guessed, because a tool had been named.
    const Case cases[] = {
        {"kept whole, though this library has no tool of its number",
         R"("tool":{"number":33,"name":"Ball 2","diameter":2,"feedRate":600,"plungeRate":90})",
         LC_MillCut{2.0, 600.0, 90.0, 33, "Ball 2"}, false},
        {"old place 0: the default end mill", R"("toolId":0)", LC_MillCut{}, false},
        {"neither kept nor placed: the default end mill", "", LC_MillCut{}, false},
        {"old place 1: this library's second tool", R"("toolId":1)", sixMm, true},
        {"old place this library lacks", R"("toolId":5)", LC_MillCut{}, true},
        {"kept number no tool change names",
         R"("toolId":1,"tool":{"number":300,"name":"x","diameter":2,"feedRate":600,"plungeRate":90})", sixMm, true},
        {"kept number with a fraction",
         R"("tool":{"number":6.5,"name":"x","diameter":2,"feedRate":600,"plungeRate":90})", LC_MillCut{}, true},
        {"kept without a width", R"("tool":{"number":6,"name":"x","diameter":0,"feedRate":600,"plungeRate":90})",
         LC_MillCut{}, true},
        {"kept feed in text", R"("tool":{"number":6,"name":"x","diameter":2,"feedRate":"600","plungeRate":90})",
         LC_MillCut{}, true},
        {"kept as no object", R"("tool":6)", LC_MillCut{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comma after the tool members is left out when there are none, as two commas in a row
        // would make the file no JSON.
        const std::string entry =
            R"({"id":0,"type":1,"name":"P",)" + c.toolKeys + (c.toolKeys.empty() ? "" : ",") + R"("maxDepth":1})";
        writeText(path("tools.kep"),
                  toolpathProject("", toolpathLine(R"(,"toolpathId":0)"), R"("toolpathData":[)" + entry + "]"));
        RS_Graphic g;
        g.newDoc();
        ASSERT_TRUE(g.open(path("tools.kep"), RS2::FormatKEP));
        ASSERT_EQ(g.getToolpathList()->count(), 1u);
        const RS_ToolpathConfig* read = g.getToolpathList()->first();
        EXPECT_EQ(read->tool, c.tool);
        EXPECT_EQ(read->tool.name, c.tool.name);
        EXPECT_EQ(read->toolGuessed, c.guessed);
        // Saved again, the project keeps the tool it now cuts with, and says no more that it was taken.
        ASSERT_TRUE(save(g, "tools-resaved.kep"));
        // Cuts the library down to the default mill before the second open, so that the 6 mm tool
        // or the Ball 2 can only come from the file itself.
        LC_MillTools::setTools({LC_MillCut{}});
        RS_Graphic again;
        again.newDoc();
        ASSERT_TRUE(again.open(path("tools-resaved.kep"), RS2::FormatKEP));
        ASSERT_EQ(again.getToolpathList()->count(), 1u);
        EXPECT_EQ(again.getToolpathList()->first()->tool, c.tool);
        EXPECT_FALSE(again.getToolpathList()->first()->toolGuessed);
        // The next row needs the second tool at place 1 again.
        LC_MillTools::setTools({LC_MillCut{}, sixMm});
    }
    // The library outlives the drawings, so it is left with just the default mill for what runs
    // next.
    LC_MillTools::setTools({LC_MillCut{}});
}
