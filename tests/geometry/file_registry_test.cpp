// File-format registry: suffix detection, filter choice by code, one filter per call, import/export results.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "doc_test_support.h"
#include "file_filter_fake.h"
#include "messagecatcher.h"
#include "lc_fileresult.h"
#include "rs_fileio.h"

using docfixture::FakeFilter;
using docfixture::FakeFilterScope;

TEST(FileRegistry, DetectsTheFormatFromTheLastSuffixLowerCased)
{
    struct Case {
        const char* path;
        bool allowDwg;
        RS2::FormatType expected;
    };
    // Only the text after the last dot counts, so "a.dxf.kep" is KEP. A name without a dot is
    // taken as a suffix as a whole, which makes "kep" match and "readme" fail. DWG is recognised
    // only when the caller allows it; the flag makes no difference to an unknown suffix.
    const Case cases[] = {
        {"/data/a.DXF", false, RS2::FormatDXF},
        {"/data/a.dwg", false, RS2::FormatNone},
        {"/data/a.dwg", true, RS2::FormatDWG},
        {"/data/a.dxf.kep", false, RS2::FormatKEP},
        {"/data/a.Svg", false, RS2::FormatSVG},
        {"a.cxf", false, RS2::FormatCXF},
        {"a.lff", false, RS2::FormatLFF},
        {"kep", false, RS2::FormatKEP},
        {"/data/readme", false, RS2::FormatNone},
        {"/data/a.txt", true, RS2::FormatNone},
        {"", true, RS2::FormatNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RS_FileIO::detectFormat(c.path, c.allowDwg), c.expected) << c.path;
    }
}

TEST(FileRegistry, InstanceIsOneObject)
{
    EXPECT_EQ(RS_FileIO::instance(), RS_FileIO::instance());
    EXPECT_NE(RS_FileIO::instance(), nullptr);
}

TEST(FileRegistry, FirstAcceptingFilterInListOrderIsUsedAndDeleted)
{
    FakeFilterScope scope;
    // A factory that yields nothing is passed over; the second accepting filter is never used.
    scope.setFilters({[] { return static_cast<RS_FilterInterface*>(nullptr); },
                      FakeFilter::factory("first", {RS2::FormatDXF}, {RS2::FormatDXF}),
                      FakeFilter::factory("second", {RS2::FormatDXF, RS2::FormatSVG}, {RS2::FormatSVG})});
    RS_Graphic graphic;
    // FormatNone asks the registry to work out the type from the path, here DXF from ".dxf".
    EXPECT_TRUE(RS_FileIO::instance()->fileImport(graphic, "/x/a.dxf", RS2::FormatNone));
    EXPECT_TRUE(RS_FileIO::instance()->fileExport(graphic, "/x/a.svg", RS2::FormatSVG));
    // The numbers are the values of FormatDXF and FormatSVG. Both filters read DXF and the first
    // one wins; the export goes to the second because the first does not write SVG.
    EXPECT_EQ(FakeFilter::log(), (std::vector<std::string>{"first import 2 /x/a.dxf", "second export 12 /x/a.svg"}));
    EXPECT_EQ(FakeFilter::alive(), 0) << "every filter made for a lookup or a call is deleted";

    // The caller owns the filter returned by a lookup, so this one lives on past the call, unlike
    // those made for an import or export.
    auto filter = RS_FileIO::instance()->getImportFilter("", RS2::FormatSVG);
    ASSERT_NE(filter, nullptr);
    // The cast is valid because each non-null factory in the list makes a FakeFilter.
    EXPECT_EQ(static_cast<FakeFilter*>(filter.get())->name, "second");
    EXPECT_EQ(RS_FileIO::instance()->getExportFilter("", RS2::FormatDWG), nullptr);
}

TEST(FileRegistry, UnknownImportAndUnknownExportBothFail)
{
    FakeFilterScope scope;
    // This filter accepts its code but reports failure, so a call that reaches it can be told from
    // one that finds no filter only by the log.
    scope.setFilters({FakeFilter::factory("dxf1", {RS2::FormatDXF1}, {}, false),
                      FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP})});
    RS_Graphic graphic;
    graphic.newDoc();
    RS_FileIO* io = RS_FileIO::instance();
    EXPECT_FALSE(io->fileImport(graphic, "/x/notes.txt", RS2::FormatNone));
    EXPECT_FALSE(io->fileImport(graphic, "/x/noext", RS2::FormatNone));
    EXPECT_FALSE(io->fileImport(graphic, "/x/a.svg", RS2::FormatNone)) << "detected, but no filter reads it";
    EXPECT_FALSE(io->fileImport(graphic, "/x/a.kep", RS2::FormatCXF)) << "an explicit code that no filter reads";
    // All four imports failed before any filter was asked to read, so the drawing could not have
    // been half filled.
    EXPECT_TRUE(FakeFilter::log().empty());
    EXPECT_EQ(graphic.countLayers(), 1u);

    // The explicit code wins over the suffix: ".dxf" would be detected as DXF, which no filter
    // here reads, yet the DXF1 filter is called. It fails only because the fake returns false, and
    // the log entry below proves it was reached.
    EXPECT_FALSE(io->fileImport(graphic, "/x/a.dxf", RS2::FormatDXF1)) << "an explicit code reaches its filter";
    // Export does not fall back on the suffix as import does. With FormatNone the path "a.kep"
    // fails, although a filter that writes KEP is installed.
    for (RS2::FormatType t : {RS2::FormatNone, RS2::FormatDXF1, RS2::FormatDWG, RS2::FormatCXF}) {
        EXPECT_FALSE(io->fileExport(graphic, "/x/a.kep", t)) << t;
    }
    EXPECT_EQ(FakeFilter::log(), (std::vector<std::string>{"dxf1 import 1 /x/a.dxf"}));
}

TEST(FileRegistry, AFilterThatThrowsFailsAndIsStillDeleted)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP})});
    // Has to come after the scope is made, because its constructor switches throwing off.
    FakeFilter::throwing() = true;
    RS_Graphic graphic;
    // The registry turns the exception into a failed result; if it escaped, the test would stop
    // here.
    EXPECT_FALSE(RS_FileIO::instance()->fileImport(graphic, "/x/a.kep", RS2::FormatNone));
    EXPECT_FALSE(RS_FileIO::instance()->fileExport(graphic, "/x/a.kep", RS2::FormatKEP));
    // The filter has to be freed while the exception unwinds too, not only on a normal return.
    EXPECT_EQ(FakeFilter::alive(), 0);
}

TEST(FileRegistry, AFailureCarriesItsReasonAndASuccessClearsIt)
{
    FakeFilterScope scope;
    // One filter fails and the other succeeds, each with a type of its own, so the loop can pick
    // the outcome by the path and the code.
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP}, false),
                      FakeFilter::factory("dxf", {RS2::FormatDXF}, {RS2::FormatDXF}, true)});
    RS_Graphic graphic;
    RS_FileIO* io = RS_FileIO::instance();
    struct Case {
        const char* what;
        bool exporting;
        const char* path;
        RS2::FormatType type;
        bool throwing;
        const char* filterReason;
        std::string expected;
    };
    // The reason comes from one of three places. A filter that returns false is asked for its own,
    // and the base class answers "undefined error" if it has none. A throwing filter yields the
    // path and the text of the exception. When no filter is found, the registry words the reason
    // itself, with "open" or "save" and the path.
    const Case cases[] = {
        {"the filter's own reason", false, "/x/a.kep", RS2::FormatNone, false, "no panel in the file",
         "no panel in the file"},
        {"the filter's own reason", true, "/x/a.kep", RS2::FormatKEP, false, "disk full", "disk full"},
        {"a filter without a reason", false, "/x/a.kep", RS2::FormatKEP, false, "", "undefined error"},
        {"a throwing import", false, "/x/a.kep", RS2::FormatKEP, true, "", "Cannot open /x/a.kep: broken file"},
        {"a throwing export", true, "/x/a.kep", RS2::FormatKEP, true, "", "Cannot save /x/a.kep: disk gone"},
        {"an unknown suffix", false, "/x/notes.txt", RS2::FormatNone, false, "",
         "Cannot open /x/notes.txt: the type of the file is not known"},
        {"no filter reads the type", false, "/x/a.svg", RS2::FormatNone, false, "",
         "Cannot open /x/a.svg: files of this type cannot be read"},
        {"no filter writes the type", true, "/x/a.svg", RS2::FormatSVG, false, "",
         "Cannot save /x/a.svg: files of this type cannot be written"},
    };
    for (const Case& c : cases) {
        FakeFilter::throwing() = c.throwing;
        FakeFilter::reason() = c.filterReason;
        // The result holds its own copy of the reason, so it can be kept while further calls are
        // made.
        const LC_FileResult failed =
            c.exporting ? io->fileExport(graphic, c.path, c.type) : io->fileImport(graphic, c.path, c.type);
        EXPECT_FALSE(failed) << c.what;
        EXPECT_EQ(failed.error, c.expected) << c.what;
        // A later success on the same thread carries no stale reason.
        FakeFilter::throwing() = false;
        // The filter's reason is still set from the failing case, and lastError() would return it.
        // The success must come back with an empty error nevertheless.
        const LC_FileResult done = c.exporting ? io->fileExport(graphic, "/x/b.dxf", RS2::FormatDXF)
                                               : io->fileImport(graphic, "/x/b.dxf", RS2::FormatNone);
        ASSERT_TRUE(done);
        EXPECT_EQ(done.error, "") << c.what;
    }
    EXPECT_EQ(FakeFilter::alive(), 0);
}

TEST(FileRegistry, AFailureOnAWorkerThreadDoesNotBecomeThisThreadsReason)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP}, false)});
    FakeFilter::reason() = "worker failure";
    RS_Graphic graphic;
    // Fails on this thread before the worker starts, so there is a reason here that the worker's
    // failure could overwrite if the two were shared.
    const LC_FileResult mine = RS_FileIO::instance()->fileImport(graphic, "/x/a.txt", RS2::FormatNone);
    ASSERT_FALSE(mine);
    std::string theirs;
    std::thread worker([&] {
        // The worker uses a drawing of its own, so the two threads share only the registry and the
        // fake's static state.
        RS_Graphic snapshot;
        theirs = RS_FileIO::instance()->fileExport(snapshot, "/x/a.kep", RS2::FormatKEP).error;
    });
    // theirs is written by the worker and may be read only after the join.
    worker.join();
    EXPECT_EQ(theirs, "worker failure");
    EXPECT_EQ(mine.error, "Cannot open /x/a.txt: the type of the file is not known");
}

TEST(FileRegistry, RegisterAppendsAndGetFiltersCopiesTheList)
{
    FakeFilterScope scope;
    scope.setFilters({});
    RS_FileIO::instance()->registerFilter(FakeFilter::factory("a", {RS2::FormatKEP}, {}));
    RS_FileIO::instance()->registerFilter(FakeFilter::factory("b", {RS2::FormatKEP}, {RS2::FormatKEP}));
    auto list = RS_FileIO::instance()->getFilters();
    ASSERT_EQ(list.size(), 2u);
    // Clears the copy. The registry must still hold two filters, so a caller can save the list and
    // change its copy freely, as FakeFilterScope relies on.
    list.clear();
    EXPECT_EQ(RS_FileIO::instance()->getFilters().size(), 2u);
    auto filter = RS_FileIO::instance()->getImportFilter("", RS2::FormatKEP);
    // Both filters read KEP; the one registered first is chosen, so the order of registration
    // decides between rivals.
    EXPECT_EQ(static_cast<FakeFilter*>(filter.get())->name, "a");
}

namespace {
// A loader adds its entities straight to the container and returns whether it worked. The two
// unnamed strings are for an error and for notes, which this one leaves alone.
bool registryFakeSvgLoader(RS_EntityContainer* container, const std::string& path, std::string*, std::string*)
{
    // Refuses before adding anything, so the container is still empty after the failed load.
    if (path != "/art/star.svg") {
        return false;
    }
    container->addEntity(new docfixture::Box(container, "star", RS_Vector(0, 0), RS_Vector(1, 1)));
    return true;
}

bool registryThrowingSvgLoader(RS_EntityContainer*, const std::string&, std::string*, std::string*)
{
    throw std::runtime_error("bad path data");
}
} // namespace

TEST(FileRegistry, SvgPicturesLoadThroughTheRegisteredLoaderOnly)
{
    RS_EntityContainer art(nullptr, true);
    // The loader is one setting for the whole program. Null means that none is registered, and
    // loading then fails without a crash.
    RS_FileIO::setSvgLoader(nullptr);
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(&art, "/art/star.svg"));
    RS_FileIO::setSvgLoader(&registryFakeSvgLoader);
    // A null container is refused before the loader runs; the fake would dereference it.
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(nullptr, "/art/star.svg"));
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(&art, "/art/missing.svg"));
    EXPECT_TRUE(art.isEmpty());
    EXPECT_TRUE(RS_FileIO::insertSvgToContainer(&art, "/art/star.svg"));
    EXPECT_EQ(art.getEntityList().size(), 1u);
    // Reset by hand, because FakeFilterScope restores only the filter list and not the loader.
    RS_FileIO::setSvgLoader(nullptr);
}

TEST(FileRegistry, AThrowingSvgLoaderFailsWithAWarningOfTheGeometryCategory)
{
    RS_EntityContainer art(nullptr, true);
    RS_FileIO::setSvgLoader(&registryThrowingSvgLoader);
    // Has to exist before the load, since it can catch only messages sent while it is alive.
    MessageCatcher catcher;
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(&art, "/art/broken.svg"));
    RS_FileIO::setSvgLoader(nullptr);
    const QStringList warnings = catcher.inCategory(QStringLiteral("tk.geometry"));
    // Stops the test if there is no warning, because front() on an empty list is not allowed.
    ASSERT_EQ(warnings.size(), 1);
    // The warning has to name the file as well as the cause; the exception text alone would not
    // tell which picture failed.
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("/art/broken.svg")));
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("bad path data")));
}

namespace {
// Takes every picture but one whose elements it leaves out, and refuses "/art/bad.svg" with a reason.
bool registryNotingSvgLoader(RS_EntityContainer* container, const std::string& path, std::string* error,
                             std::string* notes)
{
    // Returns before the box is added, so a refused picture leaves nothing in the container.
    if (path == "/art/bad.svg") {
        *error = "not an SVG picture";
        return false;
    }
    container->addEntity(new docfixture::Box(container, "part", RS_Vector(0, 0), RS_Vector(1, 1)));
    if (path == "/art/partly.svg") {
        *notes = "left out: 1 path (line 3)";
    }
    return true;
}

// Inherits the constructors and overrides only the notes. It has notes to give whatever it is used
// for, so an export that asked for them would show it.
struct NotingFilter : public FakeFilter {
    using FakeFilter::FakeFilter;
    std::string importNotes() const override { return "not imported: 2 hatches"; }
};
} // namespace

TEST(FileRegistry, WhatAnOpenLeftOutComesWithThatOpenAlone)
{
    RS_EntityContainer art(nullptr, true);
    RS_FileIO::setSvgLoader(&registryNotingSvgLoader);
    const LC_FileResult partly = RS_FileIO::insertSvgToContainer(&art, "/art/partly.svg");
    EXPECT_TRUE(partly);
    EXPECT_EQ(partly.notes, "left out: 1 path (line 3)");
    // The loader leaves notes untouched for this path, so an empty result shows that each load
    // starts with a fresh string.
    const LC_FileResult whole = RS_FileIO::insertSvgToContainer(&art, "/art/whole.svg");
    EXPECT_TRUE(whole);
    EXPECT_EQ(whole.notes, "") << "a later open that took everything says nothing";
    // Repeated so that the load just before the failing one has notes; otherwise the check on
    // bad.notes could not detect any left over.
    EXPECT_TRUE(RS_FileIO::insertSvgToContainer(&art, "/art/partly.svg"));
    const LC_FileResult bad = RS_FileIO::insertSvgToContainer(&art, "/art/bad.svg");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, "not an SVG picture") << "the loader's reason reaches the opener";
    EXPECT_EQ(bad.notes, "") << "a failed open leaves no notes of an earlier one";
    RS_FileIO::setSvgLoader(nullptr);

    FakeFilterScope scope;
    // Written out as a lambda because FakeFilter::factory would create a plain FakeFilter, which
    // lacks the notes.
    scope.setFilters({[] {
        return static_cast<RS_FilterInterface*>(new NotingFilter("noting", {RS2::FormatDXF}, {RS2::FormatDXF}, true));
    }});
    RS_Graphic graphic;
    const LC_FileResult opened = RS_FileIO::instance()->fileImport(graphic, "/x/a.dxf", RS2::FormatNone);
    EXPECT_TRUE(opened);
    EXPECT_EQ(opened.notes, "not imported: 2 hatches");
    // The same filter handles the export and would still answer with its import notes, so the
    // empty notes come from the registry and not from the filter.
    const LC_FileResult saved = RS_FileIO::instance()->fileExport(graphic, "/x/a.dxf", RS2::FormatDXF);
    EXPECT_TRUE(saved);
    EXPECT_EQ(saved.notes, "") << "notes are an open's, never an export's";
}
