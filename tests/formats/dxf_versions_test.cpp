// DXF export in each version: its header, dimension style, page setup and anonymous blocks, read back and audited.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "dxf_test_support.h"
#include "rs_block.h"
#include "rs_dimension.h"
#include "rs_ellipse.h"
#include "rs_hatch.h"
#include "rs_line.h"
#include "rs_polyline.h"

using namespace dxffixture;

namespace {

// A linear dimension whose drawn pieces are given: the export writes its pieces, it does not measure.
class PiecesDimension : public RS_Dimension {
public:
    // The base gets default dimension data, so the geometry comes solely from the lines that
    // buildDrawing adds to this container afterwards.
    explicit PiecesDimension(RS_EntityContainer* parent) : RS_Dimension(parent, RS_DimensionData()) {}
    // Returns a new object of this same class, so a copy keeps the overridden type code and text.
    RS_Entity* clone() const override { return new PiecesDimension(*this); }
    RS2::EntityType rtti() const override { return RS2::EntityDimLinear; }
    // A fixed text that agrees with the pieces, which span x = 0 to x = 10; nothing is computed
    // from them.
    std::string formatMeasurement() override { return "10"; }
};

// Builds a square boundary loop from (lo, lo) to (hi, hi), counterclockwise, in a container of its
// own. The hatch is the loop's parent, but the caller still has to add the returned pointer to it.
RS_EntityContainer* squareLoop(RS_EntityContainer* hatch, double lo, double hi)
{
    auto* loop = new RS_EntityContainer(hatch, true);
    const RS_Vector c[4] = {RS_Vector(lo, lo), RS_Vector(hi, lo), RS_Vector(hi, hi), RS_Vector(lo, hi)};
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the loop: for i = 3 the line runs from c[3] back to c[0]. Each line
        // starts exactly where the one before it ends, so the boundary has no gap.
        loop->addEntity(new RS_Line(loop, c[i], c[(i + 1) % 4]));
    }
    return loop;
}

void addBlock(RS_Graphic& g, const std::string& name)
{
    // The unique_ptr holds the block until it is handed over, while the line needs its raw address
    // as parent.
    auto block = std::make_unique<RS_Block>(&g, RS_BlockData(name, RS_Vector(0, 0), false));
    block->addEntity(new RS_Line(block.get(), RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
    // release() gives up the pointer within the call; otherwise the block would be deleted on
    // return while the graphic still refers to it.
    g.addBlock(block.release(), false);
}

// Shapes, two dimensions, a patterned and a solid hatch, blocks with anonymous-looking names, a few dimension
// variables, margins and pages.
void buildDrawing(RS_Graphic& g)
{
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(10, 0))));
    auto* polyline = new RS_Polyline(&g);
    // A bulge of 0 means a straight segment, so this polyline consists of two straight sides.
    polyline->addVertex(RS_Vector(0, 20), 0.0);
    polyline->addVertex(RS_Vector(10, 20), 0.0);
    polyline->addVertex(RS_Vector(10, 30), 0.0);
    polyline->endPolyline();
    g.addEntity(polyline);
    RS_EllipseData ed;
    ed.center = RS_Vector(30, 30);
    // The half axes are 6 and 0.5 × 6 = 3, so the ellipse spans x 24 to 36 and y 27 to 33, clear
    // of the other shapes.
    ed.majorP = RS_Vector(6, 0);
    ed.ratio = 0.5;
    ed.angle1 = 0.0;
    ed.angle2 = 0.0;
    g.addEntity(new RS_Ellipse(&g, ed));
    for (double y : {40.0, 50.0}) {
        // Each pass builds a dimension of two lines: one 10 long at height y and a tick 4 high at
        // x = 0. The export test expects a block for each dimension, *D8 and *D9, and 2 entities
        // in the first when it is read back.
        auto* dimension = new PiecesDimension(&g);
        dimension->addEntity(new RS_Line(dimension, RS_LineData(RS_Vector(0, y), RS_Vector(10, y))));
        dimension->addEntity(new RS_Line(dimension, RS_LineData(RS_Vector(0, y - 2), RS_Vector(0, y + 2))));
        g.addEntity(dimension);
    }
    // This is the hatch that must appear as block *U3 in R12; the solid one below must not produce
    // a block.
    auto* patterned = new RS_Hatch(&g, RS_HatchData(false, 1.0, 0.0, "no such pattern"));
    patterned->addEntity(squareLoop(patterned, 60, 70));
    g.addEntity(patterned);
    auto* solid = new RS_Hatch(&g, RS_HatchData(true, 1.0, 0.0, "SOLID"));
    // Inside the patterned one: the file holds no solid fill, and the drawing's extent stays that of the rest.
    solid->addEntity(squareLoop(solid, 62, 68));
    g.addEntity(solid);

    // Numbered on from the highest number: "*d7" counts in any case; the rest are not decimal numbers.
    for (const char* name : {"*d7", "*Dx1", "*D99999999999999999999", "*D", "*U2", "*U+5"}) {
        // The run of nines exceeds a signed 64-bit integer, so it cannot serve as a number to
        // count on from. With such names passed over, the highest are 7 for *D and 2 for *U, and
        // the export continues with *D8 and *U3.
        addBlock(g, name);
    }

    // The last argument is the variable's own group code, not its code in the style record:
    // $DIMASZ is stored under 40 but checked under 41 in DIMSTYLE, and $DIMDEC is stored under 70
    // but checked under 271.
    g.addVariable("$DIMASZ", 3.5, 40);
    g.addVariable("$DIMFXL", 2.0, 49);
    g.addVariable("$DIMDEC", 4, 70);
    g.addVariable("$DIMLWD", 25, 70);
    // Four different values, so that two swapped margins would show in the checks.
    g.setMargins(5, 6, 7, 8);
    g.setPagesNum(2, 3);
}

std::string fileText(const std::string& file)
{
    // Opened without the Text flag, so line ends arrive as they were written; pairsOf splits at
    // the newline alone.
    QFile in(QString::fromStdString(file));
    // A file that does not open is recorded as a failure without stopping here, because an ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    return in.readAll().toStdString();
}

// The group pairs of a DXF text.
Pairs pairsOf(const std::string& text)
{
    Pairs pairs;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // A last line without a newline is taken to the end of the text, while a final newline
        // adds no empty line.
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    // Lines go in twos, code then value; a single line left over at the end is dropped.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        // atoi skips leading blanks, so a padded code such as "  0" reads as 0.
        pairs.emplace_back(std::atoi(lines[i].c_str()), lines[i + 1]);
    }
    return pairs;
}

// The pairs of each record of the type (its "0" pair to the next), in file order.
std::vector<Pairs> recordsOf(const Pairs& pairs, const std::string& type)
{
    std::vector<Pairs> records;
    bool inside = false;
    for (const auto& pair : pairs) {
        if (pair.first == 0) {
            // Each 0 pair ends the record before it, whatever its type. The whole name is
            // compared, so asking for POLYLINE does not count LWPOLYLINE records.
            inside = pair.second == type;
            if (inside) {
                // The record is added before its pairs arrive, so one without further pairs still
                // counts. The 0 pair itself is not kept.
                records.emplace_back();
            }
            continue;
        }
        if (inside) {
            records.back().push_back(pair);
        }
    }
    return records;
}

// The value of the first pair with the code, or "-" when there is none.
std::string valueOf(const Pairs& record, int code)
{
    // Where a code repeats, as 3 does in a dictionary with several entries, the first value is the
    // one returned.
    for (const auto& [c, value] : record) {
        if (c == code) {
            return value;
        }
    }
    return "-";
}

// Finds a header variable by its 9 pair, which holds the name, and returns the value of the pair
// right after it, or "-" when the name is absent. For a point that is only the first coordinate.
std::string headerValue(const Pairs& pairs, const std::string& variable)
{
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i].first == 9 && pairs[i].second == variable) {
            return pairs[i + 1].second;
        }
    }
    return "-";
}

// The names of the BLOCK records, each with its flags.
std::map<std::string, std::string> blockFlags(const Pairs& pairs)
{
    std::map<std::string, std::string> flags;
    for (const Pairs& block : recordsOf(pairs, "BLOCK")) {
        // emplace keeps the first record if a name repeats. Names are compared with their case, so
        // "*d7" and "*D7" would be separate keys.
        flags.emplace(valueOf(block, 2), valueOf(block, 70));
    }
    return flags;
}

} // namespace

class DxfVersions : public DxfTest {};

// The plain DXF code and the project format both answer 1021; the other codes carry their version
// in their name. The written form is the number with "AC" before it.
TEST_F(DxfVersions, FormatsChooseTheirVersion)
{
    const struct {
        RS2::FormatType format;
        int number;
    } cases[] = {
        {RS2::FormatDXF, 1021},        {RS2::FormatDXF_AC1018, 1018}, {RS2::FormatDXF_AC1015, 1015},
        {RS2::FormatDXF_AC1014, 1014}, {RS2::FormatDXF_AC1009, 1009}, {RS2::FormatKEP, 1021},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RS_FilterDXFRW::versionNumber(c.format), c.number) << c.format;
        EXPECT_EQ(RS_FilterDXFRW::versionWritten(c.format), "AC" + std::to_string(c.number)) << c.format;
    }
}

// Exports one drawing in five versions. For each, it checks the raw group pairs, imports the file
// again to compare extent and entity count, and finally has ezdxf read and audit it.
TEST_F(DxfVersions, EveryVersionHoldsItsRecordsAndReadsBack)
{
    buildDrawing(graphic);
    // The extent must be computed before getMin and getMax are read; every imported copy is later
    // compared with these two corners.
    graphic.calculateBorders();
    const RS_Vector low = graphic.getMin();
    const RS_Vector high = graphic.getMax();
    const struct {
        RS2::FormatType format;
        const char* version;
        // What ezdxf calls the version it loaded: it reads R14 as R2000.
        const char* ezdxfVersion;
        const char* polyline;
        // R12 has no ELLIPSE: the ellipse goes as a polyline too.
        std::size_t polylines;
        bool r2000Codes;
        bool plotSettings;
        // R12 has no HATCH entity either, so there the patterned hatch is expected as a block.
        bool hatchBlock;
    } cases[] = {
        {RS2::FormatDXF, "AC1021", "AC1021", "LWPOLYLINE", 1, true, true, false},
        {RS2::FormatDXF_AC1018, "AC1018", "AC1018", "LWPOLYLINE", 1, true, true, false},
        {RS2::FormatDXF_AC1015, "AC1015", "AC1015", "LWPOLYLINE", 1, true, true, false},
        {RS2::FormatDXF_AC1014, "AC1014", "AC1015", "LWPOLYLINE", 1, false, true, false},
        {RS2::FormatDXF_AC1009, "AC1009", "AC1009", "POLYLINE", 2, false, false, true},
    };
    std::size_t readCount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const int number = RS_FilterDXFRW::versionNumber(c.format);
        const std::string file = path(std::string(c.version) + ".dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, c.format));
        const Pairs pairs = pairsOf(fileText(file));
        EXPECT_EQ(headerValue(pairs, "$ACADVER"), c.version);
        EXPECT_EQ(recordsOf(pairs, c.polyline).size(), c.polylines);
        std::set<int> codes;
        for (const auto& pair : pairs) {
            codes.insert(pair.first);
        }
        // Line weights, booleans and true colours came with R2000.
        EXPECT_EQ(codes.count(370) + codes.count(290) > 0, c.r2000Codes);

        // The dimension style: the drawing's values where it has them, the defaults elsewhere, each field in the
        // versions whose record holds it.
        const std::vector<Pairs> dimstyles = recordsOf(pairs, "DIMSTYLE");
        // Stops the test here unless there is exactly one record, since front() needs a non-empty
        // vector.
        ASSERT_EQ(dimstyles.size(), 1u);
        const Pairs& dimstyle = dimstyles.front();
        EXPECT_EQ(valueOf(dimstyle, 2), "Standard");
        EXPECT_EQ(valueOf(dimstyle, 41), "3.5");
        // buildDrawing sets neither $DIMEXO nor $DIMTIH, so codes 42 and 73 must show the defaults
        // 0.625 and 2.
        EXPECT_EQ(valueOf(dimstyle, 42), "0.625");
        EXPECT_EQ(valueOf(dimstyle, 73), "2");
        // "-" is what valueOf returns for a missing code, so an older version has to omit the
        // field altogether, not write a default for it.
        EXPECT_EQ(valueOf(dimstyle, 271), number >= 1014 ? "4" : "-");
        EXPECT_EQ(valueOf(dimstyle, 371), number >= 1015 ? "25" : "-");
        EXPECT_EQ(valueOf(dimstyle, 49), number >= 1021 ? "2" : "-");
        if (number >= 1014) {
            // It points at the text style "Standard".
            std::string standard;
            for (const Pairs& style : recordsOf(pairs, "STYLE")) {
                // Takes the handle (code 5) of the style named "Standard"; any other style leaves
                // the handle found so far unchanged.
                standard = valueOf(style, 2) == "Standard" ? valueOf(style, 5) : standard;
            }
            // Code 340 holds a handle, not a name, which is why the STYLE records had to be
            // searched first.
            EXPECT_EQ(valueOf(dimstyle, 340), standard);
        }

        const std::vector<Pairs> setups = recordsOf(pairs, "PLOTSETTINGS");
        ASSERT_EQ(setups.size(), c.plotSettings ? 1u : 0u);
        if (c.plotSettings) {
            EXPECT_EQ(valueOf(setups.front(), 6), "2x3");
            EXPECT_EQ(valueOf(setups.front(), 40), "5");
            // setMargins took left, top, right, bottom, while codes 40 to 43 hold left, bottom,
            // right, top. So 5, 6, 7, 8 come out as 5, 8, 7, 6.
            EXPECT_EQ(valueOf(setups.front(), 41), "8");
            EXPECT_EQ(valueOf(setups.front(), 42), "7");
            EXPECT_EQ(valueOf(setups.front(), 43), "6");
            // Named in the one dictionary of page setups, which owns it.
            const std::vector<Pairs> dictionaries = recordsOf(pairs, "DICTIONARY");
            // The first DICTIONARY of a DXF file is the root, from which the others are reached by
            // name.
            const Pairs& root = dictionaries.front();
            const auto key = std::find(root.begin(), root.end(), std::make_pair(3, std::string("ACAD_PLOTSETTINGS")));
            ASSERT_NE(key, root.end());
            // A second search from behind the first match must find nothing, so the name is
            // entered once.
            EXPECT_EQ(std::find(key + 1, root.end(), *key), root.end());
            // In a dictionary the handle follows its name, so the next pair holds the handle of
            // the page setup dictionary.
            const std::string owner = (key + 1)->second;
            EXPECT_EQ(valueOf(setups.front(), 330), owner);
            const auto dictionary = std::find_if(dictionaries.begin(), dictionaries.end(),
                                                 [&owner](const Pairs& d) { return valueOf(d, 5) == owner; });
            ASSERT_NE(dictionary, dictionaries.end());
            EXPECT_EQ(valueOf(*dictionary, 3), "2x3");
            // The links have to agree in both directions: the setup names the dictionary as its
            // owner (330), and the dictionary's entry "2x3" holds the setup's own handle (5).
            EXPECT_EQ(valueOf(*dictionary, 350), valueOf(setups.front(), 5));
        }

        // Anonymous, numbered on from "*d7" and "*U2".
        const std::map<std::string, std::string> blocks = blockFlags(pairs);
        // at() runs only once count() has found the name, so a missing block shows as "none"
        // instead of throwing. Flag 1 marks a block as anonymous.
        EXPECT_EQ(blocks.count("*D8") ? blocks.at("*D8") : "none", "1");
        EXPECT_EQ(blocks.count("*D9") ? blocks.at("*D9") : "none", "1");
        EXPECT_EQ(blocks.count("*U3") ? blocks.at("*U3") : "none", c.hatchBlock ? "1" : "none");
        EXPECT_EQ(blocks.count("*U4"), 0u) << "the solid hatch has no block";

        // Our import reads the same shapes back from every version.
        RS_Graphic back;
        // A new drawing in each pass, so the count and extent below come from this version's file
        // alone.
        back.newDoc();
        ASSERT_TRUE(RS_FileIO::instance()->fileImport(back, file, RS2::FormatDXF));
        back.calculateBorders();
        EXPECT_LT(back.getMin().distanceTo(low), 0.05);
        EXPECT_LT(back.getMax().distanceTo(high), 0.05);
        // The first version read sets the count that the later ones must match, so a shape lost or
        // split in one version shows without a fixed number here.
        if (readCount == 0) {
            readCount = back.count();
        }
        EXPECT_EQ(back.count(), readCount);
        ASSERT_NE(back.findBlock("*D8"), nullptr);
        // The two lines given to each dimension in buildDrawing.
        EXPECT_EQ(back.findBlock("*D8")->count(), 2u);

        bool skip = false;
        const QJsonObject read = ezdxfRead(file, &skip);
        if (skip) {
            // The skip leaves the whole test, not just this pass, once the current version's own
            // checks have run.
            GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
        }
        EXPECT_EQ(read["version"].toString().toStdString(), c.ezdxfVersion);
        EXPECT_TRUE(read["audit_errors"].toArray().isEmpty())
            << QJsonDocument(read["audit_errors"].toArray()).toJson().toStdString();
        EXPECT_DOUBLE_EQ(read["dimstyle"].toObject()["dimasz"].toDouble(), 3.5);
        EXPECT_TRUE(read["blocks"].toObject().contains("*D8"));
        const QJsonArray readSetups = read["plot_settings"].toArray();
        ASSERT_EQ(readSetups.size(), c.plotSettings ? 1 : 0);
        if (c.plotSettings) {
            EXPECT_EQ(readSetups[0].toObject()["name"].toString(), "2x3");
            const QJsonArray margins = readSetups[0].toObject()["margins"].toArray();
            // Here the margins stand in the order setMargins took them, unlike codes 40 to 43
            // above.
            EXPECT_EQ(margins, QJsonArray({5.0, 6.0, 7.0, 8.0}));
        }
    }
}

// With no dimension variable set but the text style, each field of the style record has to carry
// its default, including those that appear only in the newest version.
TEST_F(DxfVersions, DimensionStyleDefaultsWithoutVariables)
{
    graphic.addEntity(new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 0))));
    // A text style the file does not hold: the record points at the standard one instead.
    graphic.addVariable("$DIMTXSTY", std::string("Missing"), 7);
    const std::string file = path("defaults.dxf");
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, RS2::FormatDXF));
    const Pairs pairs = pairsOf(fileText(file));
    // at(0) throws when there is no record, which fails the test instead of reading past the end.
    const Pairs dimstyle = recordsOf(pairs, "DIMSTYLE").at(0);
    const struct {
        // Serves only to name the field in a failure message; the lookup goes by code.
        const char* variable;
        int code;
        double value;
    } fields[] = {
        {"$DIMSCALE", 40, 1.0},  {"$DIMASZ", 41, 2.5},  {"$DIMEXO", 42, 0.625}, {"$DIMEXE", 44, 1.25},
        {"$DIMFXL", 49, 1.0},    {"$DIMTXT", 140, 2.5}, {"$DIMTSZ", 142, 2.5},  {"$DIMLFAC", 144, 1.0},
        {"$DIMGAP", 147, 0.625}, {"$DIMTIH", 73, 2},    {"$DIMZIN", 78, 1},     {"$DIMAZIN", 79, 0},
        {"$DIMCLRD", 176, 0},    {"$DIMCLRE", 177, 0},  {"$DIMCLRT", 178, 0},   {"$DIMADEC", 179, 0},
        {"$DIMDEC", 271, 2},     {"$DIMAUNIT", 275, 0}, {"$DIMLUNIT", 277, 2},  {"$DIMDSEP", 278, 0},
        {"$DIMFXLON", 290, 0},   {"$DIMLWD", 371, -2},  {"$DIMLWE", 372, -2},
    };
    for (const auto& f : fields) {
        // Must stop before the next line, as std::stod throws on the "-" of a missing field.
        ASSERT_NE(valueOf(dimstyle, f.code), "-") << f.variable;
        // Compared as numbers, so a whole-number field such as "2" and a real one such as "0.625"
        // go through the same check.
        EXPECT_DOUBLE_EQ(std::stod(valueOf(dimstyle, f.code)), f.value) << f.variable;
    }
    std::string standard;
    for (const Pairs& style : recordsOf(pairs, "STYLE")) {
        standard = valueOf(style, 2) == "Standard" ? valueOf(style, 5) : standard;
    }
    // The missing style name must end in the handle of "Standard", not in an absent or dangling
    // reference.
    EXPECT_EQ(valueOf(dimstyle, 340), standard);

    bool skip = false;
    const QJsonObject read = ezdxfRead(file, &skip);
    if (skip) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    EXPECT_TRUE(read["audit_errors"].toArray().isEmpty())
        << QJsonDocument(read["audit_errors"].toArray()).toJson().toStdString();
    EXPECT_EQ(read["dimstyle"].toObject()["dimtxsty"].toString(), "Standard");
}
