// Document and drawing: new drawing, undo through the document, open/save/saveAs, layer removal, settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "doc_test_support.h"
#include "file_filter_fake.h"
#include "lc_undosection.h"
#include "rs_clipboard.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_pattern.h"
#include "rs_patternlist.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

using docfixture::Box;
using docfixture::FacadeRecorder;
using docfixture::FakeFilter;
using docfixture::FakeFilterScope;
using Strings = std::vector<std::string>;

namespace {

// The drawing takes ownership of the box, and the returned pointer is only for looking at it.
// Nothing is recorded for undo here: a caller who wants that must have a cycle open and pass the
// box on.
Box* docAddBox(RS_Graphic& g, const std::string& tag)
{
    auto* box = new Box(&g, tag, RS_Vector(0, 0), RS_Vector(1, 1));
    g.addEntity(box);
    return box;
}

// A drawing that has been used: extra layers, configs, a toolpath, entities, a variable, an undo cycle.
void docFillWithWork(RS_Graphic& g)
{
    g.newDoc();
    g.addLayer(new RS_Layer("cut"));
    g.getEngraveLayerList()->add(new RS_EngraveConfig(2));
    g.getToolpathList()->add(new RS_ToolpathConfig());
    g.addVariable("$KEEP", 7, 70);
    LC_UndoSection section(&g);
    // The section is already open when the box is created and added. Both boxes go into the one
    // cycle that closes at the end of the function.
    section.addUndoable(docAddBox(g, "a"));
    section.addUndoable(docAddBox(g, "b"));
}

} // namespace

TEST(Document, NewDocLeavesOneLayerOneConfigAndTheVariables)
{
    FacadeRecorder facade;
    RS_Graphic g;
    docFillWithWork(g);
    ASSERT_TRUE(g.isModified());
    ASSERT_EQ(Box::alive(), 2);

    g.newDoc();
    EXPECT_EQ(g.count(), 0u);
    // The count of living boxes drops from 2 to 0, so the entities are really deleted and not just
    // taken off the list.
    EXPECT_EQ(Box::alive(), 0);
    ASSERT_EQ(g.countLayers(), 1u);
    RS_Layer* zero = g.layerAt(0);
    EXPECT_EQ(zero->getName(), "0");
    EXPECT_EQ(zero->getId(), 0);
    EXPECT_EQ(g.getActiveLayer(), zero);
    EXPECT_EQ(zero->getPen().getColor(), RS_Color(0, 0, 0));
    EXPECT_EQ(zero->getPen().getColor().alpha(), 255);
    EXPECT_TRUE(zero->getPen().isAntiAlias());
    ASSERT_EQ(g.getEngraveLayerList()->count(), 1);
    EXPECT_EQ(g.getEngraveLayerList()->first()->id, 0);
    // The active config must be the new one. A pointer left from before would refer to a config
    // that is no longer in the list.
    EXPECT_EQ(g.getEngraveLayerList()->getActive(), g.getEngraveLayerList()->first());
    EXPECT_EQ(g.getToolpathList()->count(), 0u);
    // Variables outlive newDoc, unlike layers, configs, toolpaths and entities. Code that needs
    // them gone has to remove them itself.
    EXPECT_EQ(g.getVariableInt("$KEEP", 0), 7);
    EXPECT_FALSE(g.isModified());
    // The deleted entities must not be reachable through the history.
    EXPECT_EQ(g.countUndoCycles(), 0);
    EXPECT_FALSE(g.undo());
}

TEST(Document, UndoSectionMarksModifiedAndDropsHiddenEntitiesOnce)
{
    FacadeRecorder facade;
    RS_Graphic g;
    g.newDoc();
    {
        LC_UndoSection section(&g);
        section.addUndoable(docAddBox(g, "a"));
    }
    EXPECT_TRUE(g.isModified());
    // Closing a cycle that recorded something reports first that redo is unavailable, then that
    // undo is available. The exact match also shows that newDoc reported nothing.
    EXPECT_EQ(facade.calls(), (Strings{"redo:0", "undo:1"}));
    // Reset by hand, as the flag would otherwise still be set from the first edit and the empty
    // section would prove nothing.
    g.setModified(false);

    // An empty edit does not mark the drawing modified.
    {
        LC_UndoSection section(&g);
    }
    EXPECT_FALSE(g.isModified());

    ASSERT_TRUE(g.undo());
    EXPECT_TRUE(g.first()->isUndone());
    // Undoing an addition only hides the entity. It stays in the drawing and is counted, so that a
    // redo can bring it back.
    EXPECT_EQ(g.count(), 1u);
    // The next edit drops the undone addition: the hidden box is deleted from the drawing.
    {
        LC_UndoSection section(&g);
        section.addUndoable(docAddBox(g, "b"));
    }
    // One hidden box, plus the new one, minus the dropped one gives 1. The living count of 1 shows
    // that "a" was deleted and not merely unlinked.
    EXPECT_EQ(g.count(), 1u);
    EXPECT_EQ(Box::alive(), 1);
    EXPECT_EQ(static_cast<Box*>(g.first())->tag, "b");
}

TEST(Document, ClearingTheEntitiesForgetsTheirHistory)
{
    RS_Graphic g;
    g.newDoc();
    docFillWithWork(g);
    // Leaves two hidden boxes in a redo cycle, which the next new cycle would pass on for
    // deletion. If clear() deleted the boxes but kept that cycle, the start below would work on
    // freed memory.
    ASSERT_TRUE(g.undo());
    ASSERT_EQ(g.countRedoCycles(), 1);
    g.clear();
    EXPECT_EQ(Box::alive(), 0);
    EXPECT_FALSE(g.redo());
    g.startUndoCycle(); // nothing left to hand over for deletion
    g.endUndoCycle();
    // A cycle that recorded nothing is not kept, so the count stays at 0.
    EXPECT_EQ(g.countUndoCycles(), 0);
}

TEST(Document, InactiveUndoSectionsDoNothing)
{
    FacadeRecorder facade;
    RS_Graphic g;
    g.newDoc();
    Box* box = docAddBox(g, "a");
    {
        // Two ways to get an inactive section: no document at all, or a document with the flag
        // off. In both, addUndoable must ignore the box, and the destructor must neither add a
        // cycle nor report to the facade.
        LC_UndoSection none(nullptr);
        none.addUndoable(box);
        LC_UndoSection off(&g, false);
        off.addUndoable(box);
    }
    EXPECT_EQ(g.countUndoCycles(), 0);
    EXPECT_FALSE(g.isModified());
    EXPECT_TRUE(facade.calls().empty());
}

TEST(Document, InnerEndOfARecordingCycleMarksModified)
{
    RS_Graphic g;
    g.newDoc();
    g.startUndoCycle();
    // Cycles nest. The first end only leaves the inner level, so the count is still 0 although the
    // drawing is already marked modified. The second end closes the outer level and gives 1.
    g.startUndoCycle();
    g.addUndoable(docAddBox(g, "a"));
    g.endUndoCycle();
    EXPECT_TRUE(g.isModified());
    EXPECT_EQ(g.countUndoCycles(), 0);
    g.endUndoCycle();
    EXPECT_EQ(g.countUndoCycles(), 1);
}

TEST(Document, SaveNeedsChangesAndATarget)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("dxf", {}, {RS2::FormatDXF, RS2::FormatKEP})});
    RS_Graphic g;
    g.newDoc();
    EXPECT_FALSE(g.save(false)) << "unmodified";
    // Removes the first reason for refusal, so that the missing file name alone makes the next
    // calls fail. The empty log at the end shows that no filter was asked in any of the three
    // cases.
    g.setModified(true);
    EXPECT_FALSE(g.save(false)) << "no file name";
    EXPECT_FALSE(g.save(true)) << "no autosave name";
    EXPECT_TRUE(FakeFilter::log().empty());
}

TEST(Document, SaveAsSetsNamesAndAutosaveUsesDxfForAnUnsetFormat)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("any", {}, {RS2::FormatDXF, RS2::FormatKEP})});
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    RS_Graphic g;
    g.newDoc();

    // The drawing is unmodified and force is off, yet it is written: a new name makes saveAs set
    // the modified flag itself, which the check of isModified() below confirms.
    ASSERT_TRUE(g.saveAs(base + "/x.kep", RS2::FormatKEP, false));
    EXPECT_EQ(g.getFilename(), base + "/x.kep");
    // The autosave name puts "#" before the file part and keeps the directory. A name without a
    // directory gets "./", so "plain.kep" becomes "./#plain.kep".
    EXPECT_EQ(g.getAutoSaveFilename(), base + "/#x.kep");
    EXPECT_EQ(g.getFormatType(), RS2::FormatKEP);
    EXPECT_TRUE(g.isModified()) << "the caller clears the flag after a save";

    // The same name without force: the flag is not set, so an unmodified drawing is not written.
    g.setModified(false);
    EXPECT_FALSE(g.saveAs(base + "/x.kep", RS2::FormatKEP, false));
    EXPECT_FALSE(g.isModified());
    EXPECT_EQ(g.getFilename(), base + "/x.kep");
    // With force it is written again.
    EXPECT_TRUE(g.saveAs(base + "/x.kep", RS2::FormatKEP, true));

    // Autosave with format 0 goes out as DXF to the autosave name.
    RS_Graphic fresh;
    fresh.newDoc();
    ASSERT_TRUE(fresh.saveAs("plain.kep", RS2::FormatKEP, false));
    EXPECT_EQ(fresh.getAutoSaveFilename(), "./#plain.kep");

    // Three exports for four calls of saveAs: the refused one leaves no line. The number in each
    // line is the format code, 13 for FormatKEP.
    EXPECT_EQ(
        FakeFilter::log(),
        (Strings{"any export 13 " + base + "/x.kep", "any export 13 " + base + "/x.kep", "any export 13 plain.kep"}));
}

TEST(Document, AutosaveWithoutFormatExportsDxf)
{
    FakeFilterScope scope;
    // A filter that takes code 0 lets the drawing reach a name with format 0.
    scope.setFilters(
        {FakeFilter::factory("dxf", {}, {RS2::FormatDXF}), FakeFilter::factory("zero", {}, {RS2::FormatNone})});
    RS_Graphic g;
    g.newDoc();
    // FormatNone is passed to the filters as it is and not worked out from the ".dxf" suffix. The
    // "dxf" filter does not take it, so the "zero" filter does the export.
    ASSERT_TRUE(g.saveAs("/tmp/none/y.dxf", RS2::FormatNone, true));
    // Gets past the check for changes because saveAs left the flag set. The stored format is still
    // 0, and only the autosave replaces it with DXF, code 2 in the log.
    EXPECT_TRUE(g.save(true));
    EXPECT_EQ(FakeFilter::log(), (Strings{"zero export 0 /tmp/none/y.dxf", "dxf export 2 /tmp/none/#y.dxf"}));
}

TEST(Document, FailedSaveAsRestoresNameAutosaveAndFormat)
{
    FakeFilterScope scope;
    scope.setFilters(
        {FakeFilter::factory("kep", {}, {RS2::FormatKEP}), FakeFilter::factory("bad", {}, {RS2::FormatDXF}, false)});
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    RS_Graphic g;
    g.newDoc();
    // Sets up the name, autosave name and format that each failed attempt below has to bring back.
    ASSERT_TRUE(g.saveAs(base + "/a.kep", RS2::FormatKEP, false));
    // Failing export, and a code without any export filter.
    for (RS2::FormatType t : {RS2::FormatDXF, RS2::FormatDWG}) {
        // Forced, so the refusal cannot come from an unmodified drawing. DXF reaches the "bad"
        // filter, whose export fails, while no filter takes DWG. Both must end with all three
        // values restored.
        EXPECT_FALSE(g.saveAs(base + "/b.dxf", t, true));
        EXPECT_EQ(g.getFilename(), base + "/a.kep");
        EXPECT_EQ(g.getAutoSaveFilename(), base + "/#a.kep");
        EXPECT_EQ(g.getFormatType(), RS2::FormatKEP);
    }
}

TEST(Document, SuccessfulSaveAsRemovesThePreviousAutosaveFile)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {}, {RS2::FormatKEP})});
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.saveAs(base + "/a.kep", RS2::FormatKEP, false));
    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // the next line looks for it.
    std::ofstream(base + "/#a.kep") << "autosave";
    ASSERT_TRUE(std::filesystem::exists(base + "/#a.kep"));
    ASSERT_TRUE(g.saveAs(base + "/b.kep", RS2::FormatKEP, false));
    EXPECT_FALSE(std::filesystem::exists(base + "/#a.kep"));

    // Saving under the very name of the previous autosave file must not delete what was just written.
    std::ofstream(base + "/#b.kep") << "written";
    // After the save to b.kep the autosave name is "#b.kep", which is now also the target. The
    // clean-up of the old autosave file has to compare the two names and skip the removal when
    // they match.
    ASSERT_TRUE(g.saveAs(base + "/#b.kep", RS2::FormatKEP, false));
    EXPECT_TRUE(std::filesystem::exists(base + "/#b.kep"));
}

TEST(Document, OpenImportsIntoAFreshDrawing)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {})});
    RS_Graphic g;
    docFillWithWork(g);
    ASSERT_TRUE(g.open("/data/p.kep", RS2::FormatNone));
    // The fake notes how many entities the drawing holds when the import starts. It sees 0
    // although g has two boxes at that moment.
    EXPECT_EQ(FakeFilter::importedInto(), (std::vector<int>{0})) << "the import starts on an empty drawing";
    EXPECT_EQ(g.count(), 1u);
    // The filling left two layers, "0" and "cut". One layer afterwards shows that the old list was
    // replaced, not added to.
    EXPECT_EQ(g.countLayers(), 1u);
    EXPECT_FALSE(g.isModified());
    EXPECT_EQ(g.getFilename(), "/data/p.kep");
    EXPECT_EQ(FakeFilter::log(), (Strings{"kep import 13 /data/p.kep"}));
}

TEST(Document, OpenOfAnUnreadableFormatKeepsTheDrawingAndItsName)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP})});
    RS_Graphic g;
    docFillWithWork(g);
    ASSERT_TRUE(g.saveAs("/data/work.kep", RS2::FormatKEP, false));
    struct Case {
        const char* path;
        RS2::FormatType type;
    };
    // An unknown suffix, a known suffix that no filter reads, and an explicit code that none reads.
    for (const Case& c : {Case{"/data/notes.txt", RS2::FormatNone}, Case{"/data/a.svg", RS2::FormatNone},
                          Case{"/data/a.kep", RS2::FormatDXF}}) {
        EXPECT_FALSE(g.open(c.path, c.type)) << c.path;
        EXPECT_EQ(g.getFilename(), "/data/work.kep");
        EXPECT_EQ(g.count(), 2u);
        EXPECT_EQ(g.countLayers(), 2u);
        EXPECT_TRUE(g.isModified());
    }
    // The export from the setup is the only line, so none of the three opens got as far as an
    // import. For a.kep this means that the explicit DXF code wins over the suffix; otherwise the
    // "kep" filter would have been asked.
    EXPECT_EQ(FakeFilter::log(), (Strings{"kep export 13 /data/work.kep"}));
}

TEST(Document, FailedImportDoesNotBindTheDrawingToTheFile)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP}, false)});
    RS_Graphic g;
    g.newDoc();
    EXPECT_FALSE(g.open("/data/broken.kep", RS2::FormatKEP));
    // The name stays empty as before the open. That is what makes save(false) below refuse even
    // with the modified flag set, and the log shows no export.
    EXPECT_EQ(g.getFilename(), "");
    // Even once changed, it cannot be saved over the unreadable file.
    g.setModified(true);
    EXPECT_FALSE(g.save(false));
    EXPECT_EQ(FakeFilter::log(), (Strings{"kep import 13 /data/broken.kep"}));

    // throwing() returns a reference, so this assignment switches the fake to throwing. The open
    // must still answer false and leave the name empty, this time with the format taken from the
    // suffix.
    FakeFilter::throwing() = true;
    EXPECT_FALSE(g.open("/data/broken.kep", RS2::FormatNone));
    EXPECT_EQ(g.getFilename(), "");
}

TEST(Document, RemoveLayerHidesItsEntitiesInOneCycleOnLayerZero)
{
    FacadeRecorder facade;
    RS_Graphic g;
    g.newDoc();
    g.addLayer(new RS_Layer("cut"));
    RS_Layer* cut = g.findLayer("cut");
    Box* a = docAddBox(g, "a");
    Box* b = docAddBox(g, "b");
    Box* c = docAddBox(g, "c");
    a->setLayer("cut");
    b->setLayer("cut");
    c->setLayer("0");
    // A container on layer "0" with a child that points at "cut" itself.
    auto* holder = new RS_EntityContainer(&g, true);
    auto* inner = new Box(holder, "inner", RS_Vector(0, 0), RS_Vector(1, 1));
    holder->addEntity(inner);
    holder->setLayer(g.findLayer("0"));
    // The child gets its own pointer to "cut" while its group is on "0". A removal that looked
    // only at the drawing's direct entities would miss it and leave the pointer dangling.
    inner->setLayer(cut);
    g.RS_EntityContainer::addEntity(holder); // as one entity, like a group

    // Null and layer "0" are refused without a trace: both layers remain and no undo cycle is
    // added. Layer "0" has to stay, since entities of removed layers are moved to it.
    g.removeLayer(nullptr);
    g.removeLayer(g.findLayer("0"));
    EXPECT_EQ(g.countLayers(), 2u);
    EXPECT_EQ(g.countUndoCycles(), 0);

    g.setModified(false);
    // Entities on the layer are moved to "0" and the visible ones hidden in a single cycle. The
    // cut pointer must not be used after this call.
    g.removeLayer(cut);
    EXPECT_EQ(g.countLayers(), 1u);
    EXPECT_EQ(g.findLayer("cut"), nullptr);
    EXPECT_EQ(g.countUndoCycles(), 1);
    EXPECT_TRUE(g.isModified());
    EXPECT_TRUE(a->isUndone());
    EXPECT_TRUE(b->isUndone());
    EXPECT_FALSE(c->isUndone());
    EXPECT_EQ(a->getLayer(false), g.findLayer("0"));
    EXPECT_EQ(inner->getLayer(false), g.findLayer("0")) << "no entity may keep pointing at the deleted layer";

    ASSERT_TRUE(g.undo());
    EXPECT_FALSE(a->isUndone());
    EXPECT_FALSE(b->isUndone());
    // Undo shows the boxes again but does not put them back on "cut": they stay on layer "0",
    // where the removal moved them.
    EXPECT_EQ(b->getLayer(true)->getName(), "0");
}

TEST(Document, RemoveLayerLeavesAnAlreadyDeletedEntityDeleted)
{
    FacadeRecorder facade;
    RS_Graphic g;
    g.newDoc();
    g.addLayer(new RS_Layer("cut"));
    RS_Layer* cut = g.findLayer("cut");
    Box* gone = docAddBox(g, "gone");
    Box* kept = docAddBox(g, "kept");
    gone->setLayer("cut");
    kept->setLayer("cut");
    {
        // The user deletes "gone": undo works by hiding.
        LC_UndoSection section(&g, true);
        // Hiding the box and recording it belong together: undo reverses the state of what the
        // cycle recorded, so the box has to be hidden already when the cycle closes.
        gone->setUndoState(true);
        section.addUndoable(gone);
    }
    g.removeLayer(cut);
    EXPECT_EQ(gone->getLayer(false), g.findLayer("0"));

    // Undoing the layer removal brings back only what it hid, not the deletion before it.
    ASSERT_TRUE(g.undo());
    EXPECT_FALSE(kept->isUndone());
    EXPECT_TRUE(gone->isUndone());
    ASSERT_TRUE(g.undo());
    EXPECT_FALSE(gone->isUndone());
    // Redo runs the other way round: the first call hides "gone" again, the second hides "kept".
    ASSERT_TRUE(g.redo());
    ASSERT_TRUE(g.redo());
    EXPECT_TRUE(gone->isUndone());
    EXPECT_TRUE(kept->isUndone());
}

TEST(Document, AddingAPlainContainerBringsItsChildrenAlong)
{
    {
        RS_Graphic g;
        g.newDoc();
        auto* container = new RS_EntityContainer(nullptr, true);
        container->addEntity(new Box(container, "l1", RS_Vector(0, 0), RS_Vector(1, 0)));
        container->addEntity(new Box(container, "l2", RS_Vector(1, 0), RS_Vector(1, 1)));
        g.addEntity(container);
        // The container and its two lines are each listed in the drawing, which makes 3, while the
        // container still holds the lines too. Deletion has to cope with children that can be
        // reached both ways.
        EXPECT_EQ(g.count(), 3u);
        EXPECT_EQ(container->count(), 2u);
        // Other containers come in as one entity.
        auto* other = new RS_Pattern("p");
        other->addEntity(new Box(other, "l3", RS_Vector(0, 0), RS_Vector(1, 0)));
        g.addEntity(other);
        EXPECT_EQ(g.count(), 4u);
    }
    // Checked outside the inner block because the drawing deletes its entities when it goes out of
    // scope there.
    EXPECT_EQ(Box::alive(), 0) << "each child deleted exactly once";
}

TEST(Document, PageAndCanvasSettings)
{
    RS_Graphic g;
    // Negative values are skipped one by one, so left and right keep their initial 0 while the top
    // becomes 5.
    g.setMargins(-1, 5, -1, -1);
    EXPECT_EQ(g.getMarginLeft(), 0.0);
    EXPECT_EQ(g.getMarginTop(), 5.0);
    EXPECT_EQ(g.getMarginRight(), 0.0);
    // A page count of 0 does not take effect: the horizontal number reads back as 1, while the
    // valid 3 is stored.
    g.setPagesNum(0, 3);
    EXPECT_EQ(g.getPagesNumHoriz(), 1);
    EXPECT_EQ(g.getPagesNumVert(), 3);
    g.setPagesNum("2x4"); // the expression evaluator accepts nothing, so nothing changes
    g.setPagesNum("7");
    EXPECT_EQ(g.getPagesNumHoriz(), 1);
    EXPECT_EQ(g.getPagesNumVert(), 3);
    EXPECT_FALSE(g.getPaperSize().valid);

    EXPECT_TRUE(g.isGridOn());
    EXPECT_FALSE(g.isIsometricGrid());
    EXPECT_TRUE(g.isRuleOn());
    EXPECT_EQ(g.getUnit(), RS2::None);
    g.setGridOn(false);
    g.setIsometricGrid(true);
    g.setRuleOn(false);
    g.setUnit(RS2::Millimeter);
    EXPECT_FALSE(g.isGridOn());
    EXPECT_TRUE(g.isIsometricGrid());
    EXPECT_FALSE(g.isRuleOn());
    // The grid switches are stored as drawing variables. The fallback -1 tells a variable that was
    // never written from one holding 0.
    EXPECT_EQ(g.getVariableInt("$GRIDMODE", -1), 0);
    EXPECT_EQ(g.getVariableInt("$SNAPSTYLE", -1), 1);
    EXPECT_EQ(g.getUnit(), RS2::Millimeter);
    // Writing the variable directly turns the grid on again, so isGridOn reads it on each call and
    // keeps no separate flag. A value other than 1 also counts as on.
    g.addVariable("$GRIDMODE", 5, 70);
    EXPECT_TRUE(g.isGridOn());
    EXPECT_EQ(g.getCrosshairType(), RS2::LeftCrosshair);
}

TEST(Clipboard, OneDrawingForTheProcess)
{
    RS_Clipboard* clip = RS_Clipboard::instance();
    EXPECT_EQ(clip, RS_Clipboard::instance());
    // The instance is shared by the whole process, so it is emptied first in case another test
    // left something in it.
    clip->clear();
    clip->addEntity(nullptr);
    clip->addLayer(nullptr);
    EXPECT_EQ(clip->count(), 0u);

    RS_Graphic source;
    auto* box = new Box(&source, "copied", RS_Vector(0, 0), RS_Vector(2, 2));
    // The box was built with source as its parent but never added there. The clipboard becomes its
    // parent and owner, so clearing it later deletes the box exactly once.
    clip->addEntity(box);
    clip->addLayer(new RS_Layer("cut"));
    EXPECT_EQ(box->getParent(), clip->getGraphic());
    EXPECT_EQ(clip->count(), 1u);
    EXPECT_EQ(clip->entityAt(0), box);
    EXPECT_EQ(clip->firstEntity(), box);
    // firstEntity starts a walk that nextEntity carries on. With a single entity the walk ends at
    // once with null.
    EXPECT_EQ(clip->nextEntity(), nullptr);
    EXPECT_TRUE(clip->hasLayer("cut"));
    // The clipboard holds just the layers it was given. Unlike a drawing after newDoc, it has no
    // layer "0" of its own.
    EXPECT_FALSE(clip->hasLayer("0"));
    EXPECT_EQ(clip->countLayers(), 1);
    clip->clear();
    EXPECT_EQ(clip->count(), 0u);
    EXPECT_EQ(clip->countLayers(), 0);
    EXPECT_EQ(Box::alive(), 0);
}

TEST(Clipboard, CopiesKeepTheirToolpathInTheDrawingTheyArePastedInto)
{
    RS_Clipboard* clip = RS_Clipboard::instance();
    clip->clear();
    RS_Graphic source;
    source.newDoc();
    auto* contour = new RS_ToolpathConfig();
    contour->name = "Contour Toolpath1";
    source.getToolpathList()->add(contour);
    // Kept as a number because the config itself is gone after source.newDoc(), while the id still
    // finds its copies in the other drawings.
    const int id = contour->getId();
    auto* box = new Box(&source, "milled", RS_Vector(0, 0), RS_Vector(2, 2));
    source.addEntity(box);
    box->setToolpathConfig(contour);

    // Copied: the clipboard keeps a toolpath of its own, of the same identity.
    clip->addEntity(box->clone());
    RS_ToolpathConfig* held = clip->getGraphic()->getToolpathList()->find(id);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, contour);
    EXPECT_EQ(clip->entityAt(0)->getToolpathConfig(false), held);

    // Pasted back, the copy shares the toolpath of the shape it was copied from.
    auto intoSource = clip->pasteCopies(source);
    ASSERT_EQ(intoSource.size(), 1u);
    EXPECT_EQ(intoSource[0]->getToolpathConfig(false), contour);
    // The paste looks the toolpath up by id and finds contour, so no second one is added to the
    // source.
    EXPECT_EQ(source.getToolpathList()->count(), 1u);
    // Dropped before newDoc empties the toolpath list, because these copies point at contour.
    intoSource.clear();

    // The source's toolpaths gone (another project opened in its place), pasted elsewhere: the copy's toolpath is
    // the target's own.
    source.newDoc();
    RS_Graphic target;
    target.newDoc();
    auto intoTarget = clip->pasteCopies(target);
    ASSERT_EQ(intoTarget.size(), 1u);
    RS_ToolpathConfig* pasted = target.getToolpathList()->find(id);
    ASSERT_NE(pasted, nullptr);
    // Target had no toolpath with this id, so the paste had to create one from the clipboard's
    // copy. The name is checked as well, to show that the contents came along and not just the id.
    ASSERT_EQ(intoTarget[0]->getToolpathConfig(false), pasted);
    EXPECT_EQ(pasted->name, "Contour Toolpath1");
    auto again = clip->pasteCopies(target);
    EXPECT_EQ(again[0]->getToolpathConfig(false), pasted) << "pasted twice, one toolpath";
    EXPECT_EQ(target.getToolpathList()->count(), 1u);
    intoTarget.clear();
    again.clear();
    clip->clear();
    EXPECT_EQ(clip->getGraphic()->getToolpathList()->count(), 0u);
}

TEST(HatchPatterns, RegistryIsEmptyAndYieldsNoPattern)
{
    RS_PatternList* list = RS_PatternList::instance();
    EXPECT_EQ(list, RS_PatternList::instance());
    list->init();
    EXPECT_EQ(list->countPatterns(), 0);
    // Equal iterators mean that a loop over the registry simply does not run, even after init().
    EXPECT_EQ(list->begin(), list->end());
    EXPECT_FALSE(list->contains("ANSI31"));
    // An unknown name gives null, not an empty pattern, so callers have to check the result before
    // using it.
    EXPECT_EQ(list->requestPattern("ANSI31"), nullptr);

    RS_Pattern pattern("ansi31");
    EXPECT_EQ(pattern.rtti(), RS2::EntityPattern);
    EXPECT_EQ(pattern.getFileName(), "ansi31");
    // Loading reports failure, but the pattern object stays usable: it keeps its name as given,
    // owns its children and has no parent.
    EXPECT_FALSE(pattern.loadPattern());
    EXPECT_TRUE(pattern.isOwner());
    EXPECT_EQ(pattern.getParent(), nullptr);
}
