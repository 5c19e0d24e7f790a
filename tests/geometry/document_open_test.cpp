// Opening a file into a drawing: a failed read leaves the drawing as it was; a good one replaces its contents.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "file_filter_fake.h"
#include "lc_undosection.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_layerlistlistener.h"
#include "rs_toolpathconfig.h"

using docfixture::Box;
using docfixture::FakeFilterScope;

namespace {

// Reads a file by running a test's callback on the drawing it is given; the callback's answer is the result.
class DocOpenScriptedFilter : public RS_FilterInterface {
public:
    using Script = std::function<bool(RS_Graphic&)>;
    explicit DocOpenScriptedFilter(Script script) : script(std::move(script)) {}
    // Only FormatKEP gets through, so an open whose type comes out as anything else is refused
    // before the script runs.
    bool canImport(const std::string&, RS2::FormatType type) const override { return type == RS2::FormatKEP; }
    bool canExport(const std::string&, RS2::FormatType) const override { return false; }
    bool fileImport(RS_Graphic& graphic, const std::string&, RS2::FormatType) override { return script(graphic); }
    bool fileExport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }

    // The script is copied into the lambda and again into each filter made from it. What a script
    // captured by reference stays a reference, so those locals must live until the last open of
    // the test.
    static RS_FileIO::FilterFactory factory(Script script)
    {
        return [script] { return static_cast<RS_FilterInterface*>(new DocOpenScriptedFilter(script)); };
    }

private:
    Script script;
};

// Writes down each notification as a string in the order it arrives, so a test can compare whole
// sequences. Removed layers are noted without touching the pointer, and the flag of
// layerListModified is dropped.
class DocOpenListener : public RS_LayerListListener {
public:
    void layerAdded(RS_Layer* l) override { events.push_back("added:" + l->getName()); }
    void layerRemoved(RS_Layer*) override { events.push_back("removed"); }
    void layerToggled(RS_Layer*) override { events.push_back("toggled"); }
    void layerListModified(bool) override { events.push_back("list"); }
    std::vector<std::string> events;
};

// A drawing with work in it: a layer "cut" (active), configs 0 and 2, a toolpath, two boxes in one undo
// cycle, a unit, margins and a file name; unsaved.
void docOpenFillDrawing(RS_Graphic& g)
{
    // Has to come first: it empties the drawing and leaves layer "0" and config 0, which the lines
    // below add to. Called later, it would throw away the work.
    g.newDoc();
    g.addLayer(new RS_Layer("cut"));
    g.activateLayer("cut");
    g.getEngraveLayerList()->add(new RS_EngraveConfig(2));
    g.getToolpathList()->add(new RS_ToolpathConfig());
    g.setUnit(RS2::Millimeter);
    g.setMargins(1, 2, 3, 4);
    // 7 differs from the fallback 0 that the tests pass to getVariableInt, so a lost variable
    // shows up as 0.
    g.addVariable("$KEEP", 7, 70);
    // The cycle closes when the section leaves scope at the end of the function. Both boxes
    // therefore land in one cycle, countUndoCycles() gives 1, and closing it marks the drawing
    // modified.
    LC_UndoSection section(&g);
    for (const char* tag : {"a", "b"}) {
        auto* box = new Box(&g, tag, RS_Vector(0, 0), RS_Vector(1, 1));
        g.addEntity(box);
        section.addUndoable(box);
    }
}

// What a test compares before and after a failed open.
struct DocOpenSnapshot {
    // Addresses are kept, not contents. Equal vectors mean the very same objects in the same
    // order, so a drawing rebuilt from equal copies would not match.
    std::vector<RS_Entity*> entities;
    std::vector<RS_Layer*> layers;
    RS_Layer* activeLayer;
    std::vector<RS_EngraveConfig*> configs;
    RS_EngraveConfig* activeConfig;
    std::vector<RS_ToolpathConfig*> toolpaths;
    std::string fileName;
    bool modified;
    int undoCycles;
    int unit;
    int keep;
    double marginTop;

    explicit DocOpenSnapshot(RS_Graphic& g)
        : entities(g.begin(), g.end()),
          layers(g.getLayerList()->begin(), g.getLayerList()->end()),
          activeLayer(g.getActiveLayer()),
          configs(g.getEngraveLayerList()->begin(), g.getEngraveLayerList()->end()),
          activeConfig(g.getEngraveLayerList()->getActive()),
          toolpaths(g.getToolpathList()->begin(), g.getToolpathList()->end()),
          fileName(g.getFilename()),
          modified(g.isModified()),
          undoCycles(g.countUndoCycles()),
          unit(static_cast<int>(g.getUnit())),
          keep(g.getVariableInt("$KEEP", 0)),
          marginTop(g.getMarginTop())
    {}

    // The margin is compared exactly, which works because an untouched value is read back and not
    // calculated again.
    bool operator==(const DocOpenSnapshot& o) const
    {
        return entities == o.entities && layers == o.layers && activeLayer == o.activeLayer && configs == o.configs
            && activeConfig == o.activeConfig && toolpaths == o.toolpaths && fileName == o.fileName
            && modified == o.modified && undoCycles == o.undoCycles && unit == o.unit && keep == o.keep
            && marginTop == o.marginTop;
    }
};

} // namespace

TEST(DocumentOpen, AFailedOpenLeavesTheDrawingItsListenersAndItsHistoryAsTheyWere)
{
    FakeFilterScope scope;
    // A reader that changes the drawing it is given before it finds the file bad, as a real one may.
    scope.setFilters({DocOpenScriptedFilter::factory([](RS_Graphic& g) {
                          // Run on the caller's own drawing, these steps would change the layers,
                          // configs, entities and unit in the snapshot, so the comparison below
                          // would catch it.
                          g.getLayerList()->clear();
                          g.getEngraveLayerList()->clear();
                          g.addEntity(new Box(&g, "half-read", RS_Vector(0, 0), RS_Vector(2, 2)));
                          g.setUnit(RS2::Inch);
                          return false;
                      }),
                      docfixture::FakeFilter::factory("kep", {}, {RS2::FormatKEP})});
    RS_Graphic g;
    docOpenFillDrawing(g);
    // Gives the drawing a name that a failed open could wrongly replace. The scripted filter
    // refuses exports, so the second filter takes this one. The modified flag stays set
    // afterwards, which the snapshot relies on.
    ASSERT_TRUE(g.saveAs("/data/work.kep", RS2::FormatKEP, false));
    DocOpenListener listener;
    // Registered after the drawing is filled, so the list starts empty and whatever turns up in it
    // comes from the opens.
    g.addLayerListListener(&listener);
    const DocOpenSnapshot before(g);
    ASSERT_TRUE(before.modified);
    ASSERT_EQ(before.undoCycles, 1);

    struct Case {
        const char* path;
        RS2::FormatType type;
    };
    // The reader fails; a suffix no filter reads; no suffix at all; an explicit code without a reader.
    for (const Case& c : {Case{"/data/bad.kep", RS2::FormatNone}, Case{"/data/bad.kep", RS2::FormatKEP},
                          Case{"/data/a.svg", RS2::FormatNone}, Case{"/data/noext", RS2::FormatNone},
                          Case{"/data/a.kep", RS2::FormatDXF}}) {
        // All five cases are held against the same snapshot, so a change left by one would also
        // fail those after it. Only the two bad.kep cases reach the reader.
        EXPECT_FALSE(g.open(c.path, c.type)) << c.path;
        EXPECT_TRUE(DocOpenSnapshot(g) == before) << c.path;
    }
    // Each run of the reader creates one more box. With two runs, a scratch drawing that was not
    // destroyed would leave 4 alive instead of 2.
    EXPECT_EQ(Box::alive(), 2) << "the half-read entity went with the scratch drawing";
    EXPECT_TRUE(listener.events.empty());

    // The history still reaches the boxes.
    ASSERT_TRUE(g.undo());
    // One undo is enough to hide both boxes, as they share a cycle.
    for (RS_Entity* e : g) {
        EXPECT_FALSE(e->isVisible());
    }
    g.toggleLayer("cut");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"list", "toggled"}));
    // The listener is declared after the drawing and is destroyed before it, so it must be taken
    // off the list first or the drawing would keep a dangling pointer.
    g.removeLayerListListener(&listener);
}

TEST(DocumentOpen, AThrowingReaderLeavesTheDrawingAsItWas)
{
    FakeFilterScope scope;
    // The return type has to be spelled out: a body that only throws would be deduced as void,
    // which does not convert to a Script.
    scope.setFilters({DocOpenScriptedFilter::factory([](RS_Graphic& g) -> bool {
        g.clear();
        throw std::runtime_error("broken file");
    })});
    RS_Graphic g;
    docOpenFillDrawing(g);
    const DocOpenSnapshot before(g);
    // The exception must end inside open and come back as false. The reader has already cleared
    // its drawing by then, so the snapshot also shows that g was not the one it worked on.
    EXPECT_FALSE(g.open("/data/bad.kep", RS2::FormatKEP));
    EXPECT_TRUE(DocOpenSnapshot(g) == before);
}

TEST(DocumentOpen, ASuccessfulOpenTakesTheFilesLayersConfigsToolpathsEntitiesAndSettings)
{
    FakeFilterScope scope;
    // Filled in by the reader and compared with the drawing after the open, to show that the
    // objects read are taken over themselves and not copied.
    RS_Layer* readLayer = nullptr;
    RS_Entity* readBox = nullptr;
    RS_Entity* readInner = nullptr;
    int readToolpathId = -1;
    scope.setFilters({DocOpenScriptedFilter::factory([&](RS_Graphic& g) {
        // Starts as a new drawing that keeps the variables and settings of the one being replaced.
        EXPECT_EQ(g.count(), 0u);
        EXPECT_EQ(g.countLayers(), 1u);
        EXPECT_EQ(g.getVariableInt("$KEEP", 0), 7);
        EXPECT_EQ(g.getFilename(), "/data/p.kep");
        g.clearLayers();
        g.getEngraveLayerList()->clear();
        readLayer = new RS_Layer("engrave");
        g.addLayer(readLayer);
        g.activateLayer(readLayer);
        auto* config = new RS_EngraveConfig(4);
        config->speed = 1234;
        g.getEngraveLayerList()->add(new RS_EngraveConfig(0));
        g.getEngraveLayerList()->add(config);
        // The active config is the second in the list, so falling back to the first one after the
        // open would be noticed.
        g.getEngraveLayerList()->activate(config);
        auto* toolpath = new RS_ToolpathConfig();
        readToolpathId = toolpath->id;
        g.getToolpathList()->add(toolpath);
        g.setUnit(RS2::Inch);
        // A negative margin leaves the old value alone. The left margin stays at the 1 set by
        // docOpenFillDrawing, while the top one goes from 2 to 9.
        g.setMargins(-1, 9, -1, -1);

        readBox = new Box(&g, "read", RS_Vector(0, 0), RS_Vector(3, 3));
        g.addEntity(readBox);
        readBox->setEngraveLayerIndex(4);
        readBox->setLayer(readLayer);
        readBox->setToolpathConfig(toolpath);
        // A group whose member takes its config from the group.
        auto* holder = new RS_EntityContainer(&g, true);
        readInner = new Box(holder, "inner", RS_Vector(1, 1), RS_Vector(2, 2));
        holder->addEntity(readInner);
        // The qualified call sets the config on the group alone and passes by any override in the
        // container, so the inner box has to find it through its parent.
        holder->RS_Entity::setEngraveConfig(config);
        // RS_Graphic's own addEntity would also list the children of a plain container. The
        // drawing would then count 3 entities, not the 2 expected below.
        g.RS_EntityContainer::addEntity(holder);
        return true;
    })});
    RS_Graphic g;
    docOpenFillDrawing(g);
    DocOpenListener listener;
    g.addLayerListListener(&listener);
    // Kept to show that the open refills the existing lists. Code that holds these pointers would
    // be left dangling if the lists were swapped for new ones.
    RS_LayerList* layerList = g.getLayerList();
    RS_EngraveLayerList* configList = g.getEngraveLayerList();

    ASSERT_TRUE(g.open("/data/p.kep", RS2::FormatNone));
    EXPECT_EQ(g.getFilename(), "/data/p.kep");
    EXPECT_FALSE(g.isModified());
    EXPECT_EQ(g.countUndoCycles(), 0);
    // Two boxes from the filling and two from the reader make 4 during the read, and 2 once the
    // old contents are deleted.
    EXPECT_EQ(Box::alive(), 2) << "the drawing's own boxes are deleted, the read ones live on";

    // The same lists, now holding what was read.
    EXPECT_EQ(g.getLayerList(), layerList);
    EXPECT_EQ(g.getEngraveLayerList(), configList);
    ASSERT_EQ(g.countLayers(), 1u);
    EXPECT_EQ(g.layerAt(0), readLayer);
    EXPECT_EQ(g.getActiveLayer(), readLayer);
    ASSERT_EQ(configList->count(), 2);
    RS_EngraveConfig* config = configList->getLayerParam(4);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->speed, 1234);
    EXPECT_EQ(configList->getActive(), config);
    ASSERT_EQ(g.getToolpathList()->count(), 1u);
    EXPECT_EQ(g.getToolpathList()->first()->id, readToolpathId);
    EXPECT_EQ(g.getUnit(), RS2::Inch);
    EXPECT_EQ(g.getVariableInt("$KEEP", 0), 7);
    EXPECT_EQ(g.getMarginTop(), 9);
    EXPECT_EQ(g.getMarginLeft(), 1);

    // The entities belong to this drawing and point at its lists.
    ASSERT_EQ(g.count(), 2u);
    EXPECT_EQ(g.entityAt(0), readBox);
    EXPECT_EQ(readBox->getParent(), &g);
    EXPECT_EQ(readBox->getGraphic(), &g);
    EXPECT_EQ(g.entityAt(1)->getParent(), &g);
    EXPECT_EQ(readInner->getGraphic(), &g);
    EXPECT_EQ(readBox->getEngraveConfig(false), config);
    // Passing true resolves the config through the parent group; the box above is asked with false
    // for the one it holds itself.
    EXPECT_EQ(readInner->getEngraveConfig(true), config);
    EXPECT_EQ(readBox->getToolpathConfig(false), g.getToolpathList()->first());
    EXPECT_EQ(readBox->getLayer(false), readLayer);

    // The canvas was told of a changed list and still hears from it.
    ASSERT_FALSE(listener.events.empty());
    EXPECT_EQ(listener.events.front(), "list");
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "added:engrave"), listener.events.end());
    // Emptied so that the exact comparison below sees the toggle alone. A listener registered
    // twice would give four events.
    listener.events.clear();
    g.toggleLayer("engrave");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"list", "toggled"}));
    g.removeLayerListListener(&listener);

    g.clear();
    EXPECT_EQ(Box::alive(), 0) << "the drawing owns the read entities";
}
