// Shapes of no length in a file another program wrote: ezdxf's window detail opens without its two lines of no
// length and says so once; written as DXF or SVG and opened again, it keeps its count and has nothing more to say.
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "bounded_run.h"
#include "ezdxf_read.h"
#include "lc_filefilters.h"
#include "lc_rivivizesvg.h"
#include "lc_xmlwriterqxmlstreamwriter.h"
#include "rs_fileio.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"

namespace {

// Counts the entities the loop over the drawing yields, leaving out null pointers. It does not
// look inside an entity, so a container would count as one.
std::size_t shapesOf(const RS_Graphic& drawing)
{
    std::size_t shapes = 0;
    for (const RS_Entity* e : drawing) {
        shapes += e != nullptr ? 1 : 0;
    }
    return shapes;
}

} // namespace

TEST(ShapesOfNoLength, AnEzdxfDetailKeepsItsCountThroughExportAndOpenAgain)
{
    if (!ezdxfInstalledOrFail()) {
        return;
    }
    // Both exports are written here, and the directory is deleted when this object goes out of
    // scope, so it has to outlive the loop.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LC_FileFilters::registerAll();
    const BoundedRun written =
        runBounded(kEzdxfPython, {QString(TK_SOURCE_DIR) + "/tests/tools/dxf_no_length.py", dir.path()}, 120000);
    ASSERT_TRUE(written.succeeded()) << "writing the detail with ezdxf: " << written.report();
    // Output that is not JSON parses to an empty array, which the size check catches; otherwise
    // the loop would run no case and the test would pass.
    const QJsonArray files = QJsonDocument::fromJson(written.output.toUtf8()).object()["files"].toArray();
    ASSERT_EQ(files.size(), 3) << written.report();
    for (const QJsonValue& v : files) {
        const QJsonObject fixture = v.toObject();
        const std::string file = fixture["file"].toString().toStdString();
        SCOPED_TRACE(file);
        ASSERT_EQ(fixture["noLength"].toInt(), 2) << "ezdxf reads two lines of no length";
        // With 12 entities in the model and 2 of no length, 10 must remain. A model count below 2
        // would wrap to a huge number here and fail the comparisons.
        const std::size_t kept = static_cast<std::size_t>(fixture["model"].toInt() - fixture["noLength"].toInt());

        RS_Graphic opened;
        opened.newDoc();
        const LC_FileResult read = RS_FileIO::instance()->fileImport(opened, file, RS2::FormatDXF);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.notes, "not imported: 2 shapes of no length");
        EXPECT_EQ(shapesOf(opened), kept);

        const std::string dxf = dir.filePath("again.dxf").toStdString();
        // Both exports start from the first opened drawing, not from each other, so a loss in the
        // DXF cannot carry over into the SVG check.
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(opened, dxf, RS2::FormatDXF).ok());
        RS_Graphic fromDxf;
        fromDxf.newDoc();
        const LC_FileResult dxfRead = RS_FileIO::instance()->fileImport(fromDxf, dxf, RS2::FormatDXF);
        ASSERT_TRUE(dxfRead.ok());
        // The count alone would miss a shape of no length that was exported and dropped again on
        // reading; the note would show it.
        EXPECT_EQ(dxfRead.notes, "");
        EXPECT_EQ(shapesOf(fromDxf), kept);

        const std::string svg = dir.filePath("again.svg").toStdString();
        LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
        exporter.generate(&opened);
        ASSERT_TRUE(exporter.savedFile(svg)) << exporter.lastError();
        RS_Graphic fromSvg;
        fromSvg.newDoc();
        RS_FilterSVG reader;
        ASSERT_TRUE(reader.fileImport(fromSvg, svg, RS2::FormatSVG)) << reader.lastError();
        EXPECT_EQ(reader.importNotes(), "");
        EXPECT_EQ(shapesOf(fromSvg), kept);
    }
}
