// The file tools and undo through the facade's handler: DXF (read back by ezdxf), project, G-code and vendor job
// exports with their results, the job preview's points, failures that leave no stale job behind, the idle DXF
// import tool, undo and redo.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "ezdxf_read.h"
#include "facade_tool_support.h"
#include "file_size_limit.h"
#include "lc_actionfileexportdxf.h"
#include "lc_actionfileexportkep.h"
#include "lc_actionfileexportrivivizegcode.h"
#include "lc_actionfileexportrivivizeposition.h"
#include "lc_actionfileexportrivivizesvg.h"
#include "lc_actionfileexportrivivizeveltra.h"
#include "lc_actionfileimportdxf.h"
#include "lc_filefilters.h"
#include "lc_gcodejob.h"
#include "lc_positionjob.h"
#include "lc_veltrajob.h"
#include "rs_circle.h"
#include "rs_line.h"

namespace {

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string, so two missing files would compare equal; the tests therefore also check that the
// text is not empty.
std::string fileToolText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// All tests export or change the same drawing of 41 entities. The job tests run the tool, then
// call the job class directly on that drawing and compare the two, so no expected times or file
// contents are written down here.
class FileTools : public FacadeToolTest {
protected:
    void SetUp() override
    {
        FacadeToolTest::SetUp();
        // Has to come before a test exports or opens a file by its format type.
        LC_FileFilters::registerAll();
        // Forty parallel lines of length 50, one unit apart, make a job long enough for an
        // estimated time above one second and a G-code file larger than the 256 bytes allowed in
        // the failure test.
        for (int k = 0; k < 40; ++k) {
            add(new RS_Line(graphic, RS_Vector(10, 10 + k), RS_Vector(60, 10 + k)));
        }
        add(new RS_Circle(graphic, RS_CircleData(RS_Vector(100, 50), 20)));
        // Run after the last entity is added so that the extents cover them all: (10, 10) to (120,
        // 70), where the circle sets the upper right corner.
        graphic->calculateBorders();
    }
    // A file named after the test.
    static std::string outputFile(const std::string& name)
    {
        // The test info is null outside a running test, so this may only be called from within
        // one. The prefix keeps tests that use the same short name from overwriting each other's
        // files.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return viewOutputPath(QString("%1_%2").arg(info->name(), QString::fromStdString(name))).toStdString();
    }
    // Runs the export tool of that type on the path; its result.
    LC_ExportResult exportTo(RS2::ActionType type, const std::string& path)
    {
        // Started through the common base class, so one helper serves every export that only needs
        // a path.
        auto* tool = start<LC_ActionFileExport>(type);
        if (tool == nullptr) {
            return {};
        }
        tool->setExportPath(path);
        tool->trigger();
        // The export runs entirely inside trigger(), so the tool has to be finished as soon as the
        // call returns.
        EXPECT_TRUE(tool->isFinished());
        // Copied by value, so the caller's result does not depend on how long the tool lives.
        const LC_ExportResult result = tool->getResult();
        EXPECT_TRUE(onlyDefaultToolLeft());
        return result;
    }
};

} // namespace

TEST_F(FileTools, ADxfExportIsReadByAnotherReaderAndLeavesTheDocumentItsName)
{
    // Both are noted before the tool starts, since the point is that the export leaves them alone.
    const std::string before = graphic->getFilename();
    const RS2::FormatType formatBefore = graphic->getFormatType();
    auto* tool = start<LC_ActionFileExportDXF>(RS2::ActionFileExportDXF);
    ASSERT_NE(tool, nullptr);
    const std::string path = outputFile("drawing.dxf");
    tool->setExporthPath(path);
    tool->trigger();
    ASSERT_TRUE(tool->getResult().saved) << tool->getResult().error;
    EXPECT_TRUE(tool->getResult().error.empty());

    // A later plain save must not write DXF over the project.
    EXPECT_EQ(graphic->getFilename(), before);
    EXPECT_EQ(graphic->getFormatType(), formatBefore);

    // Set when the reader is not available. It has to be looked at before the returned object,
    // which says nothing about the export in that case.
    bool skip = false;
    const QJsonObject read = ezdxfReadFile(path, &skip);
    if (skip) {
        // This ends the test here, so the checks on the result and the document's name have
        // already run by then.
        GTEST_SKIP() << "Python's ezdxf is not installed (scripts/setup.sh installs it)";
    }
    EXPECT_TRUE(read["audit_errors"].toArray().isEmpty());
    int lines = 0;
    int circles = 0;
    for (const QJsonValue& e : read["entities"].toArray()) {
        lines += e.toObject()["type"].toString() == "LINE" ? 1 : 0;
        circles += e.toObject()["type"].toString() == "CIRCLE" ? 1 : 0;
    }
    // The numbers are those of the fixture: 40 lines and one circle, each written under its own
    // entity type.
    EXPECT_EQ(lines, 40);
    EXPECT_EQ(circles, 1);
}

TEST_F(FileTools, AProjectExportReadsBackAsTheSameDrawing)
{
    const std::string path = outputFile("copy.kep");
    const LC_ExportResult result = exportTo(RS2::ActionFileExportKEP, path);
    ASSERT_TRUE(result.saved) << result.error;
    // The drawing was never saved, so its name is empty, and exporting a project must not give it
    // one.
    EXPECT_TRUE(graphic->getFilename().empty());
    RS_Graphic copy;
    // The file is opened in a separate drawing, so what is counted below comes from the file
    // alone.
    ASSERT_TRUE(copy.open(path, RS2::FormatKEP));
    EXPECT_EQ(copy.count(), graphic->count());
}

TEST_F(FileTools, AnSvgExportHoldsEveryShape)
{
    auto* tool = start<LC_ActionFileExportRivivIzeSVG>(RS2::ActionFileExportSVG);
    ASSERT_NE(tool, nullptr);
    const std::string path = outputFile("drawing.svg");
    tool->setExporthPath(path);
    tool->trigger();
    ASSERT_TRUE(tool->getResult().saved) << tool->getResult().error;

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int shapes = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            // The conditional applies to the whole chain of comparisons, so an element adds 1 if
            // it has any of the three names. A shape may thus be written as a path without
            // breaking the test.
            shapes += name == u"line" || name == u"path" || name == u"circle" ? 1 : 0;
        }
    }
    // The reader also reports its end on malformed XML, so the loop would stop quietly and only
    // this check tells the two cases apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // 40 lines and one circle. Further line, path or circle elements, such as a frame, would raise
    // the count and fail.
    EXPECT_EQ(shapes, 41);
    EXPECT_TRUE(graphic->getFilename().empty());
}

TEST_F(FileTools, AGCodeExportGivesItsTimeInWholeSeconds)
{
    const std::string path = outputFile("job.nc");
    const LC_ExportResult result = exportTo(RS2::ActionFileExportGCode, path);
    ASSERT_TRUE(result.saved) << result.error;
    EXPECT_FALSE(fileToolText(path).empty());
    // Nothing needs to be selected: the whole drawing is the job.
    EXPECT_TRUE(selected().empty());

    const LC_GCodeJob::Result reference = LC_GCodeJob::exportFile(*graphic, outputFile("reference.nc"));
    // Above one second, so that the whole-second value compared next cannot be a mere 0.
    ASSERT_GT(reference.estimatedTime, 1.0);
    // The cast drops the fraction and does not round: 12.9 seconds would be given as 12.
    EXPECT_EQ(result.estimatedTime, static_cast<std::int64_t>(reference.estimatedTime));
    // The files are compared in full, so the output may not contain anything that differs between
    // two runs, such as its own file name or the time of day.
    EXPECT_EQ(fileToolText(path), fileToolText(outputFile("reference.nc")));
}

TEST_F(FileTools, AVendorJobGoesToAFileWithItsTimeInWholeSeconds)
{
    auto* tool = start<LC_ActionFileExportRivivIzeVeltra>(RS2::ActionFileExportVeltra);
    ASSERT_NE(tool, nullptr);
    const std::string path = outputFile("job.vt");
    tool->setExportPath(path);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    ASSERT_TRUE(tool->getResult().saved) << tool->getResult().error;

    // The reference is written under another name, so it cannot overwrite the tool's file before
    // the two are compared.
    const LC_VeltraJob::Result reference = LC_VeltraJob::exportFile(*graphic, outputFile("reference.vt"));
    ASSERT_TRUE(reference.written) << reference.error;
    ASSERT_GT(reference.estimatedTime, 1.0);
    // This tool gives the time through its own getter, cut to whole seconds in the same way.
    EXPECT_EQ(tool->getEstimatedTime(), static_cast<std::int64_t>(reference.estimatedTime));
    EXPECT_FALSE(fileToolText(path).empty());
    EXPECT_EQ(fileToolText(path), fileToolText(outputFile("reference.vt")));
}

// The tool writes a file only: the controller gets a job from the device station alone, with the machine rules' pass.
// Without a file name nothing is written, and the reason says so.
TEST_F(FileTools, AVendorJobWithoutAFileNameIsReportedAndGoesNowhere)
{
    auto* tool = start<LC_ActionFileExportRivivIzeVeltra>(RS2::ActionFileExportVeltra);
    ASSERT_NE(tool, nullptr);
    tool->setExportPath(std::string());
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_FALSE(tool->getResult().saved);
    // The exact wording is checked, so a change to the message has to be made here as well.
    EXPECT_EQ(tool->getResult().error, "No file name was given for the export.");
}

TEST_F(FileTools, ThePreviewPositionsGoIntoTheCallersArrays)
{
    const LC_PositionJob::Result reference = LC_PositionJob::preview(*graphic);
    ASSERT_FALSE(reference.xyz.empty());
    // Every position has a colour, and both take three floats, so the two arrays are equally long.
    ASSERT_EQ(reference.xyz.size(), reference.rgb.size());
    ASSERT_GT(reference.estimatedTime, 1.0);
    struct Case {
        const char* what;
        // The fields hold the arrays as they are before the export; the expected content is built
        // from them.
        std::vector<float> positions, colors; // what the arrays held before
    };
    const Case cases[] = {
        {"empty arrays", {}, {}},
        {"the points are appended", {1.f, 2.f, 3.f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* tool = start<LC_ActionFileExportRivivIzePosition>(RS2::ActionFileExportPosition);
        ASSERT_NE(tool, nullptr);
        // The cases are constant and the tool writes into the arrays, so it is given copies.
        std::vector<float> positions = c.positions;
        std::vector<float> colors = c.colors;
        // The tool is handed the addresses of these local vectors, which therefore have to live
        // until trigger() has returned.
        tool->setExportPosition(&positions, &colors);
        tool->trigger();
        EXPECT_TRUE(onlyDefaultToolLeft());
        EXPECT_EQ(tool->getEstimatedTime(), static_cast<std::int64_t>(reference.estimatedTime));
        // What was there stays in front. In the second case that is one point, so the result has
        // three floats more than the reference.
        std::vector<float> expected = c.positions;
        expected.insert(expected.end(), reference.xyz.begin(), reference.xyz.end());
        EXPECT_EQ(positions, expected);
        expected = c.colors;
        expected.insert(expected.end(), reference.rgb.begin(), reference.rgb.end());
        EXPECT_EQ(colors, expected);
    }

    // Without arrays only the time comes back.
    auto* tool = start<LC_ActionFileExportRivivIzePosition>(RS2::ActionFileExportPosition);
    ASSERT_NE(tool, nullptr);
    // setExportPosition() is left out on purpose: the tool must cope with having no arrays to
    // fill.
    tool->trigger();
    EXPECT_EQ(tool->getEstimatedTime(), static_cast<std::int64_t>(reference.estimatedTime));
}

TEST_F(FileTools, EveryExportReportsWhyItFailed)
{
    // The folder is never created, so the file cannot be opened for writing.
    const std::string missingFolder = outputFile("no_such_folder") + "/out";
    for (RS2::ActionType type : {RS2::ActionFileExportDXF, RS2::ActionFileExportKEP, RS2::ActionFileExportSVG,
                                 RS2::ActionFileExportGCode, RS2::ActionFileExportVeltra}) {
        SCOPED_TRACE(type);
        // Each type is tried with a path that cannot be written and with no path at all; both must
        // give a reason, whose wording is left open.
        for (const std::string& path : {missingFolder, std::string()}) {
            const LC_ExportResult result = exportTo(type, path);
            EXPECT_FALSE(result.saved);
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST_F(FileTools, AJobThatFailsHalfWayLeavesNoOlderJobToStream)
{
    const std::string path = outputFile("temp.nc");
    {
        // The inner block closes the stream, so the older job is on disk before the export starts.
        std::ofstream older(path);
        older << "; an older job\nG1 X100 S1000\n";
    }
    LC_ExportResult result;
    {
        // The limit lasts for this block only, so the checks after it and the test program's own
        // output are not held to 256 bytes.
        const ScopedFileSizeLimit fullDisk(256);
        // Without a working limit the export would succeed, and the test would say nothing about a
        // failure half way.
        ASSERT_TRUE(fullDisk.isActive());
        result = exportTo(RS2::ActionFileExportGCode, path);
    }
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.error.empty());
    // The older job had the same name, so neither its contents nor the part written before the
    // limit may remain.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FileTools, TheDxfImportToolDoesNothing)
{
    const unsigned before = graphic->count();
    auto* tool = start<LC_ActionFileImportDXF>(RS2::ActionFileImportDXF);
    ASSERT_NE(tool, nullptr);
    // The named file is never written by the test, and neither the request, the trigger nor the
    // click may change the drawing.
    tool->requestFileOpen(outputFile("anything.dxf"));
    tool->trigger();
    click(RS_Vector(10, 10));
    EXPECT_EQ(graphic->count(), before);
    // The export tools finish themselves; this one stays current until another tool takes over.
    EXPECT_EQ(handler().getCurrentAction(), tool);
}

TEST_F(FileTools, UndoAndRedoStepTheHistoryAndMarkTheDrawingModified)
{
    // Nothing to undo: the drawing is unchanged but marked modified.
    graphic->setModified(false);
    const unsigned before = visible().size();
    EXPECT_EQ(handler().slotEditUndo(), nullptr);
    EXPECT_EQ(visible().size(), before);
    EXPECT_TRUE(graphic->isModified());
    // Exactly one entry: the undo reports to the main window once, with false.
    EXPECT_EQ(mainWindow.paramsShown, std::vector<bool>{false});

    // A triangle, undone and redone.
    handler().setCurrentAction(RS2::ActionDrawLineTriangle);
    // Triggered without clicks, the tool draws its shape from the values it starts with.
    handler().getCurrentAction()->trigger();
    // The triangle counts as one entity, so a single undo takes all of it away.
    EXPECT_EQ(visible().size(), before + 1);
    // A tool in progress is ended by the undo.
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawLine), nullptr);
    // The line tool has drawn nothing yet, so the newest step is still the triangle, and that is
    // what goes.
    handler().slotEditUndo();
    EXPECT_EQ(visible().size(), before);
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(handler().slotEditRedo(), nullptr);
    EXPECT_EQ(visible().size(), before + 1);
}
