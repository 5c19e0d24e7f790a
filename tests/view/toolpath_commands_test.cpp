// The facade's toolpath commands for the toolpath list's menu, on a real tab with two squares each given a toolpath
// through the path tools: each change is one undo step that marks the drawing modified, undo puts back what the
// list and the shapes showed and redo brings the change again; a command that would change nothing makes no step;
// a toolpath's name is its own among those the shapes carry.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "lc_millcut.h"
#include "lc_toolpathchanges.h"
#include "rs_layer.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {

using Refusal = LC_ToolpathChanges::NameRefusal;

// A toolpath as the list shows it, with what a change may touch.
struct ShownToolpath {
    int id;
    std::string name;
    bool enabled;
    double maxDepth;
    std::size_t shapes; // the visible top-level shapes that carry it
    bool operator==(const ShownToolpath& o) const
    {
        return id == o.id && name == o.name && enabled == o.enabled && maxDepth == o.maxDepth && shapes == o.shapes;
    }
};

class ToolpathCommands : public FacadeToolTest {
protected:
    void SetUp() override
    {
        FacadeToolTest::SetUp();
        first = selectedSquare(RS_Vector(0, 0), 20);
        app->slotPathContour("Contour Toolpath1", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 2.0, RS2::ContourOutside,
                             false, 0.0, 0.0, 0);
        first->setSelected(false);
        second = selectedSquare(RS_Vector(50, 0), 20);
        app->slotPathPocket("Pocket Toolpath2", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 3.0, RS2::PocketScanFill,
                            0.0);
        second->setSelected(false);
        ASSERT_EQ(shown().size(), 2u);
        contour = shown()[0].id;
        pocket = shown()[1].id;
    }

    std::vector<ShownToolpath> shown() const
    {
        std::vector<ShownToolpath> list;
        for (int id : app->getCarriedToolpathIds()) {
            const std::unique_ptr<RS_ToolpathConfig> toolpath = app->getToolpath(id);
            std::size_t shapes = 0;
            for (const RS_Entity* e : visible())
                shapes += e->getToolpathConfig(false) != nullptr && e->getToolpathConfig(false)->getId() == id ? 1 : 0;
            list.push_back({id, toolpath->name, toolpath->enabled, toolpath->maxDepth, shapes});
        }
        return list;
    }

    RS_Polyline* first = nullptr;
    RS_Polyline* second = nullptr;
    int contour = -1;
    int pocket = -1;
};

} // namespace

TEST_F(ToolpathCommands, EachIsOneUndoStepThatUndoPutsBackAndRedoBringsAgain)
{
    const struct {
        const char* what;
        std::function<bool()> run;
        std::function<void(const std::vector<ShownToolpath>&)> check;
    } cases[] = {
        {"the pocket brought to the front", [&] { return app->slotPathMove(pocket, true); },
         [&](const auto& list) { EXPECT_EQ(list.front().id, pocket); }},
        {"the contour sent to the back", [&] { return app->slotPathMove(contour, false); },
         [&](const auto& list) { EXPECT_EQ(list.back().id, contour); }},
        {"the contour deleted", [&] { return app->slotPathRemove(contour); },
         [&](const auto& list) {
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(first->getToolpathConfig(false), nullptr) << "its shape carries none";
         }},
        {"the pocket disabled", [&] { return app->slotPathEnable(pocket, false); },
         [&](const auto& list) { EXPECT_FALSE(list[1].enabled); }},
        {"the contour copied", [&] { return app->slotPathCopy(contour, "Contour Toolpath3") >= 0; },
         [&](const auto& list) {
             // Milled right after its source, on a copy of its square where the square stands.
             ASSERT_EQ(list.size(), 3u);
             EXPECT_EQ(list[1].name, "Contour Toolpath3");
             EXPECT_EQ(list[1].shapes, 1u);
             EXPECT_DOUBLE_EQ(list[1].maxDepth, 2.0);
             EXPECT_EQ(list[0].shapes, 1u) << "the source keeps its square";
             const RS_Entity* copy = visible().back();
             EXPECT_EQ(copy->getMin(), first->getMin());
             EXPECT_EQ(copy->getMax(), first->getMax());
             EXPECT_NE(copy->getUuid(), first->getUuid());
         }},
        {"the contour renamed", [&] { return app->slotPathRename(contour, "  Rim ") == Refusal::None; },
         [&](const auto& list) { EXPECT_EQ(list[0].name, "Rim"); }},
        {"the pocket edited",
         [&] {
             return app->slotPathPocketEdit(pocket, "Pocket Toolpath2", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 4.5,
                                            RS2::PocketOffsetFill, 0.0);
         },
         [&](const auto& list) {
             EXPECT_DOUBLE_EQ(list[1].maxDepth, 4.5);
             EXPECT_EQ(list[1].shapes, 1u) << "its shape keeps it";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ShownToolpath> before = shown();
        const int steps = graphic->countUndoCycles();
        graphic->setModified(false);
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(graphic->isModified());
        EXPECT_EQ(graphic->countUndoCycles(), steps + 1);
        const std::vector<ShownToolpath> after = shown();
        EXPECT_NE(after, before);
        c.check(after);
        app->slotEditUndo();
        EXPECT_EQ(shown(), before);
        app->slotEditRedo();
        EXPECT_EQ(shown(), after);
        app->slotEditUndo();
        ASSERT_EQ(shown(), before);
    }
    // A contour's form does not turn the pocket into a contour.
    EXPECT_FALSE(app->slotPathContourEdit(pocket, "Pocket Toolpath2", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0,
                                          RS2::ContourOutside, false, 0.0, 0.0, 0));
    EXPECT_EQ(app->getToolpath(pocket)->type, RS_ToolpathConfig::PocketType);
}

TEST_F(ToolpathCommands, ACommandThatWouldChangeNothingMakesNoStep)
{
    const int unknown = pocket + 1000;
    const struct {
        const char* what;
        std::function<bool()> run;
    } cases[] = {
        {"the first to the front", [&] { return app->slotPathMove(contour, true); }},
        {"the last to the back", [&] { return app->slotPathMove(pocket, false); }},
        {"an enabled one enabled", [&] { return app->slotPathEnable(contour, true); }},
        {"an unknown one deleted", [&] { return app->slotPathRemove(unknown); }},
        {"an unknown one copied", [&] { return app->slotPathCopy(unknown, "Copy") >= 0; }},
        {"a copy under a taken name", [&] { return app->slotPathCopy(contour, "Pocket Toolpath2") >= 0; }},
        {"a contour's form given its values again",
         [&] {
             return app->slotPathContourEdit(contour, "Contour Toolpath1", LC_MillCut{}, RS2::FeaturesSelection, 0.0,
                                             2.0, RS2::ContourOutside, false, 0.0, 0.0, 0);
         }},
        {"a pocket's form given its values again",
         [&] {
             return app->slotPathPocketEdit(pocket, "Pocket Toolpath2", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 3.0,
                                            RS2::PocketScanFill, 0.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int steps = graphic->countUndoCycles();
        graphic->setModified(false);
        EXPECT_FALSE(c.run());
        EXPECT_FALSE(graphic->isModified());
        EXPECT_EQ(graphic->countUndoCycles(), steps);
    }
    const int steps = graphic->countUndoCycles();
    EXPECT_EQ(app->slotPathRename(contour, "Contour Toolpath1"), Refusal::None);
    EXPECT_EQ(graphic->countUndoCycles(), steps) << "its own name again";
}

// A toolpath's name is its own among those the drawing's shapes carry, shapes on a hidden layer too; a toolpath no
// shape carries any longer leaves its name free.
TEST_F(ToolpathCommands, ANameTakenByAnotherToolpathIsRefused)
{
    RS_Layer* hidden = new RS_Layer("hidden");
    graphic->addLayer(hidden);
    RS_Polyline* third = selectedSquare(RS_Vector(100, 0), 20);
    app->slotPathContour("Behind", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0, RS2::ContourOutside, false, 0.0, 0.0,
                         0);
    third->setSelected(false);
    third->setLayer(hidden);
    hidden->freeze(true);
    ASSERT_EQ(shown().size(), 2u) << "the hidden square's toolpath is not listed";

    const struct {
        const char* name;
        int id;
        Refusal refusal;
    } cases[] = {
        {"Pocket Toolpath2", contour, Refusal::Taken},
        {" Pocket Toolpath2\t", contour, Refusal::Taken},
        {"Behind", contour, Refusal::Taken},
        {"Contour Toolpath1", contour, Refusal::None},
        {"Contour Toolpath1", -1, Refusal::Taken},
        {"pocket toolpath2", contour, Refusal::None},
        {"   ", pocket, Refusal::Empty},
        {"", -1, Refusal::Empty},
        {"Anything", pocket + 1000, Refusal::NoToolpath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\" for " + std::to_string(c.id));
        EXPECT_EQ(app->getToolpathNameRefusal(c.name, c.id), c.refusal);
    }
    EXPECT_EQ(app->slotPathRename(contour, "Pocket Toolpath2"), Refusal::Taken);
    EXPECT_EQ(app->getToolpath(contour)->name, "Contour Toolpath1");

    // Deleted, the pocket leaves its name to another; its undo would bring it back beside that one.
    ASSERT_TRUE(app->slotPathRemove(pocket));
    EXPECT_EQ(app->slotPathRename(contour, "Pocket Toolpath2"), Refusal::None);
    // Every name of the drawing's list stays known, for the numbering of new ones.
    const std::vector<std::string> names = app->getToolpathNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Pocket Toolpath2"), 2);
}

// A project that did not keep a toolpath's tool has it guessed, and the job asks about it; the toolpath changed in its
// form cuts with the tool the form chose, which is asked about no more, until an undo brings the guess back.
TEST_F(ToolpathCommands, AnEditedToolpathCutsWithTheToolItsFormChoseNotAGuess)
{
    const LC_MillCut libraryTool;
    LC_MillTools::setTools({libraryTool});
    RS_ToolpathConfig* config = graphic->getToolpathList()->find(contour);
    ASSERT_NE(config, nullptr);
    config->tool = libraryTool;
    config->toolGuessed = true;
    const auto guessed = [&] {
        const std::vector<QC_ApplicationWindow::ToolToCheck> checks = app->getToolsToCheck();
        return std::count_if(checks.begin(), checks.end(), [](const auto& check) { return check.guessed; });
    };
    ASSERT_EQ(guessed(), 1);
    ASSERT_TRUE(app->slotPathContourEdit(contour, "Contour Toolpath1", libraryTool, RS2::FeaturesSelection, 0.0, 2.5,
                                         RS2::ContourOutside, false, 0.0, 0.0, 0));
    EXPECT_EQ(guessed(), 0);
    EXPECT_TRUE(app->getToolsToCheck().empty());
    app->slotEditUndo();
    EXPECT_EQ(guessed(), 1);
    app->slotEditRedo();
    EXPECT_EQ(guessed(), 0);
    LC_MillTools::setTools({LC_MillCut{}});
}
