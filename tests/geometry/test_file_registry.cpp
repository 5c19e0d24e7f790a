// File-format registry: suffix detection, filter choice by code, one filter per call, import/export results.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "file_filter_fake.h"
#include "rs_fileio.h"

using docfixture::FakeFilter;
using docfixture::FakeFilterScope;

// Checks how RS_FileIO turns a path into a format, picks a filter for it and reports the result of
// an import or export. The registry is one process-wide object, so the tests that need filters
// hold a FakeFilterScope and install their own list before the first call. The fake filters share
// a log and a count of live objects, which show which filter ran and whether it was deleted. The
// SVG loader is a separate static hook that its test sets and clears by hand.
TEST(FileRegistry, DetectsTheFormatFromTheLastSuffixLowerCased)
{
    struct Case {
        const char* path;
        bool allowDwg;
        RS2::FormatType expected;
    };
    // The text after the last dot decides: "a.dxf.kep" is KEP, not DXF. A bare "kep" without a dot
    // still counts as a suffix, and ".dwg" is recognised only when the flag allows it.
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
    // Declared first, so it is destroyed after the graphic and the filter used below.
    FakeFilterScope scope;
    // A factory that yields nothing is passed over; the second accepting filter is never used.
    scope.setFilters({[] { return static_cast<RS_FilterInterface*>(nullptr); },
                      FakeFilter::factory("first", {RS2::FormatDXF}, {RS2::FormatDXF}),
                      FakeFilter::factory("second", {RS2::FormatDXF, RS2::FormatSVG}, {RS2::FormatSVG})});
    RS_Graphic graphic;
    // FormatNone leaves the format to be detected from the path. The log below holds the numeric
    // format code given to the filter, so renumbering RS2::FormatType changes the expected texts.
    EXPECT_TRUE(RS_FileIO::instance()->fileImport(graphic, "/x/a.dxf", RS2::FormatNone));
    EXPECT_TRUE(RS_FileIO::instance()->fileExport(graphic, "/x/a.svg", RS2::FormatSVG));
    EXPECT_EQ(FakeFilter::log(), (std::vector<std::string>{"first import 2 /x/a.dxf", "second export 12 /x/a.svg"}));
    EXPECT_EQ(FakeFilter::alive(), 0) << "every filter made for a lookup or a call is deleted";

    // The returned pointer owns its filter until the test ends, which is why the count of live
    // filters is checked before this lookup.
    auto filter = RS_FileIO::instance()->getImportFilter("", RS2::FormatSVG);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(static_cast<FakeFilter*>(filter.get())->name, "second");
    EXPECT_EQ(RS_FileIO::instance()->getExportFilter("", RS2::FormatDWG), nullptr);
}

TEST(FileRegistry, UnknownImportAndUnknownExportBothFail)
{
    FakeFilterScope scope;
    // Built with false as its last argument: its import further down is logged and still returns
    // false, so that failure comes after a filter was found.
    scope.setFilters({FakeFilter::factory("dxf1", {RS2::FormatDXF1}, {}, false),
                      FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP})});
    RS_Graphic graphic;
    // Gives the graphic its document, so the layer count below can show that failed imports left
    // it alone.
    graphic.newDoc();
    RS_FileIO* io = RS_FileIO::instance();
    EXPECT_FALSE(io->fileImport(graphic, "/x/notes.txt", RS2::FormatNone));
    EXPECT_FALSE(io->fileImport(graphic, "/x/noext", RS2::FormatNone));
    EXPECT_FALSE(io->fileImport(graphic, "/x/a.svg", RS2::FormatNone)) << "detected, but no filter reads it";
    EXPECT_FALSE(io->fileImport(graphic, "/x/a.kep", RS2::FormatCXF)) << "an explicit code that no filter reads";
    // An empty log proves that the four imports above failed before a filter was run.
    EXPECT_TRUE(FakeFilter::log().empty());
    EXPECT_EQ(graphic.countLayers(), 1u);

    EXPECT_FALSE(io->fileImport(graphic, "/x/a.dxf", RS2::FormatDXF1)) << "an explicit code reaches its filter";
    // Export does not look at the suffix: FormatNone fails for "/x/a.kep" although a KEP writer is
    // registered.
    for (RS2::FormatType t : {RS2::FormatNone, RS2::FormatDXF1, RS2::FormatDWG, RS2::FormatCXF}) {
        EXPECT_FALSE(io->fileExport(graphic, "/x/a.kep", t)) << t;
    }
    // Still a single entry, so none of the four exports reached a filter.
    EXPECT_EQ(FakeFilter::log(), (std::vector<std::string>{"dxf1 import 1 /x/a.dxf"}));
}

TEST(FileRegistry, AFilterThatThrowsFailsAndIsStillDeleted)
{
    FakeFilterScope scope;
    scope.setFilters({FakeFilter::factory("kep", {RS2::FormatKEP}, {RS2::FormatKEP})});
    // One flag shared by the fake filters, reached by reference, so this makes the import and the
    // export both throw.
    FakeFilter::throwing() = true;
    RS_Graphic graphic;
    // The exception must end inside RS_FileIO and come out as false; if it escaped, the test would
    // fail here.
    EXPECT_FALSE(RS_FileIO::instance()->fileImport(graphic, "/x/a.kep", RS2::FormatNone));
    EXPECT_FALSE(RS_FileIO::instance()->fileExport(graphic, "/x/a.kep", RS2::FormatKEP));
    EXPECT_EQ(FakeFilter::alive(), 0);
}

TEST(FileRegistry, RegisterAppendsAndGetFiltersCopiesTheList)
{
    FakeFilterScope scope;
    scope.setFilters({});
    RS_FileIO::instance()->registerFilter(FakeFilter::factory("a", {RS2::FormatKEP}, {}));
    RS_FileIO::instance()->registerFilter(FakeFilter::factory("b", {RS2::FormatKEP}, {RS2::FormatKEP}));
    auto list = RS_FileIO::instance()->getFilters();
    ASSERT_EQ(list.size(), 2u);
    // Empties the local list only; the registry must still count 2 afterwards.
    list.clear();
    EXPECT_EQ(RS_FileIO::instance()->getFilters().size(), 2u);
    auto filter = RS_FileIO::instance()->getImportFilter("", RS2::FormatKEP);
    // Both filters read KEP, so the one registered first wins.
    EXPECT_EQ(static_cast<FakeFilter*>(filter.get())->name, "a");
}

namespace {
// Accepts exactly one path and adds one box for it; for other paths it returns false and leaves
// the container untouched.
bool registryFakeSvgLoader(RS_EntityContainer* container, const std::string& path)
{
    if (path != "/art/star.svg") {
        return false;
    }
    container->addEntity(new docfixture::Box(container, "star", RS_Vector(0, 0), RS_Vector(1, 1)));
    return true;
}
} // namespace

TEST(FileRegistry, SvgPicturesLoadThroughTheRegisteredLoaderOnly)
{
    RS_EntityContainer art(nullptr, true);
    // Clears the hook first, so the next call fails for want of a loader whatever ran before.
    RS_FileIO::setSvgLoader(nullptr);
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(&art, "/art/star.svg"));
    RS_FileIO::setSvgLoader(&registryFakeSvgLoader);
    // The fake loader would dereference the container for this path, so the null check has to
    // happen before the loader is called.
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(nullptr, "/art/star.svg"));
    EXPECT_FALSE(RS_FileIO::insertSvgToContainer(&art, "/art/missing.svg"));
    EXPECT_TRUE(art.isEmpty());
    EXPECT_TRUE(RS_FileIO::insertSvgToContainer(&art, "/art/star.svg"));
    EXPECT_EQ(art.getEntityList().size(), 1u);
    // The hook is static and would otherwise stay set for later tests.
    RS_FileIO::setSvgLoader(nullptr);
}
