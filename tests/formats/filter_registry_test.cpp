// The program's filters in the registry: their order, the codes they answer and the stubs that do nothing.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "project_test_support.h"
#include "rs_filtercxf.h"
#include "rs_filterdxf1.h"
#include "rs_filterlff.h"
#include "rs_filtersvg.h"
#include "rs_line.h"

using namespace kepfixture;

class FilterRegistry : public ProjectTest {};

// Case makes no difference, and only the part after the last dot counts: "a.b.kep" is a project. A
// name without a dot gives FormatNone.
TEST_F(FilterRegistry, DetectsFormatsFromTheLastSuffix)
{
    EXPECT_EQ(RS_FileIO::detectFormat("A.DXF", false), RS2::FormatDXF);
    EXPECT_EQ(RS_FileIO::detectFormat("a.b.kep", false), RS2::FormatKEP);
    EXPECT_EQ(RS_FileIO::detectFormat("noext", true), RS2::FormatNone);
}

// Checks the order of the registered factories first, then asks for an importer and an exporter by
// each code and compares the exact class returned.
TEST_F(FilterRegistry, RegisteredFiltersAnswerTheirOwnCodes)
{
    const auto factories = RS_FileIO::instance()->getFilters();
    ASSERT_EQ(factories.size(), LC_FileFilters::factories().size());
    // The list holds factories, not filters: the second pair of parentheses calls one, and the
    // unique_ptr deletes the object it makes.
    std::unique_ptr<RS_FilterInterface> first(factories.front()());
    EXPECT_NE(dynamic_cast<RS_FilterLFF*>(first.get()), nullptr) << "the LFF stub is asked first";
    std::unique_ptr<RS_FilterInterface> last(factories.back()());
    EXPECT_NE(dynamic_cast<RS_FilterKEPRW*>(last.get()), nullptr) << "the project filter is asked last";

    struct Case {
        RS2::FormatType type;
        const std::type_info* importer; // null: none
        const std::type_info* exporter;
    };
    const Case cases[] = {
        {RS2::FormatKEP, &typeid(RS_FilterKEPRW), &typeid(RS_FilterKEPRW)},
        {RS2::FormatLFF, &typeid(RS_FilterLFF), &typeid(RS_FilterLFF)},
        {RS2::FormatCXF, &typeid(RS_FilterCXF), &typeid(RS_FilterCXF)},
        {RS2::FormatDXF1, &typeid(RS_FilterDXF1), nullptr},
        // The SVG filter takes the code for export too, and then refuses.
        {RS2::FormatSVG, &typeid(RS_FilterSVG), &typeid(RS_FilterSVG)},
        {RS2::FormatNone, nullptr, nullptr},
        {static_cast<RS2::FormatType>(10), nullptr, nullptr},
        {static_cast<RS2::FormatType>(11), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The name ends in .kep for every code, so a result other than the project filter shows
        // that the code decides and not the suffix.
        auto importer = RS_FileIO::instance()->getImportFilter("/x/a.kep", c.type);
        auto exporter = RS_FileIO::instance()->getExportFilter("/x/a.kep", c.type);
        if (c.importer == nullptr) {
            EXPECT_EQ(importer, nullptr);
        } else {
            // Has to come before typeid, which throws when it is given a dereferenced null pointer
            // of a polymorphic class.
            ASSERT_NE(importer, nullptr);
            EXPECT_EQ(typeid(*importer), *c.importer);
        }
        if (c.exporter == nullptr) {
            EXPECT_EQ(exporter, nullptr);
        } else {
            ASSERT_NE(exporter, nullptr);
            EXPECT_EQ(typeid(*exporter), *c.exporter);
        }
    }
    RS_FilterKEPRW kep;
    EXPECT_TRUE(kep.lastError().empty());
    // A new LFF filter already answers with a text before anything has failed, whereas the project
    // filter starts with an empty one.
    EXPECT_EQ(RS_FilterLFF().lastError(), "undefined error");
    EXPECT_EQ(RS_FilterLFF().rtti(), RS2::FormatLFF);
}

// Each refused import or export must return false, create no file and leave the one line in the
// drawing.
TEST_F(FilterRegistry, StubsReadAndWriteNothing)
{
    RS_Graphic g;
    g.newDoc();
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
    RS_FileIO* io = RS_FileIO::instance();
    // The file really exists, so a failed import cannot be put down to a missing one.
    writeText(path("font.lff"), "glyph data");
    for (RS2::FormatType t : {RS2::FormatLFF, RS2::FormatCXF}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(io->fileImport(g, path("font.lff"), t));
        EXPECT_FALSE(io->fileExport(g, path("out.font"), t));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path("out.font")))) << "no file is created";
    }
    EXPECT_FALSE(io->fileImport(g, path("font.lff"), RS2::FormatDXF1)) << "only an explicit code reaches the stub";
    // These codes are refused for export even though the name ends in .kep, so the suffix does not
    // step in for the code.
    for (RS2::FormatType t : {RS2::FormatDWG, RS2::FormatDXF1, RS2::FormatNone}) {
        EXPECT_FALSE(io->fileExport(g, path("out.kep"), t)) << t;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("out.kep"))));
    EXPECT_EQ(g.count(), 1u) << "the stubs leave the drawing alone";

    std::ofstream out(path("number.txt"));
    // The 4 in the seventh decimal place is dropped and no trailing zeros are left, which gives
    // "12.5".
    RS_FilterLFF().stream(out, 12.5000004);
    // Closing flushes the buffered text, without which the read below could find the file still
    // empty.
    out.close();
    EXPECT_EQ(readText(path("number.txt")), "12.5");
}

// Saves with an explicit code, then opens with FormatNone, so only the .kep suffix can lead to the
// project filter.
TEST_F(FilterRegistry, ProjectsSaveAndOpenByTheirSuffix)
{
    RS_Graphic g;
    g.newDoc();
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
    ASSERT_TRUE(g.saveAs(path("by-suffix.kep"), RS2::FormatKEP, true));
    RS_Graphic opened;
    // The second drawing starts empty, so the one entity counted at the end must come from the
    // file.
    opened.newDoc();
    ASSERT_TRUE(opened.open(path("by-suffix.kep"), RS2::FormatNone)) << "the code comes from the suffix";
    EXPECT_EQ(opened.count(), 1u);
}
