// Job export: the job file and its failures, the snapshot taken before a worker thread writes, and the
// outside reader's view of every kind of job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include "file_size_limit.h"
#include "gcode_job_support.h"
#include "lc_device.h"
#include "lc_exportcontent.h"
#include "lc_gcodejob.h"
#include "lc_rivivizeveltra.h"
#include "lc_rivivizesvg.h"
#include "lc_veltrajob.h"
#include "lc_xmlwriterqxmlstreamwriter.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_point.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "scratch_disk.h"
#include "lc_devicetestdoor.h"
#include "machinepasstestdoor.h"

using namespace gcodetest;

namespace {

// The bytes of ProgressChangesNoByteAndClimbsRowByRow's job as the writer wrote them before the job start moved
// off the GUI thread.
const char* const kProgressJobDigest = "53cbe63676c45919a7e57ce663aee9c2da18700bf8ec032ecfe071357d5bacbf";

// Puts the process-wide machine settings back when a test has changed them.
class DeviceGuard {
public:
    DeviceGuard() : saved(LC_Device::snapshot()), savedStock(LC_Stock::snapshot()) {}
    ~DeviceGuard()
    {
        LC_DeviceTestDoor::restore(saved);
        LC_Stock::restore(savedStock);
    }

private:
    LC_Device::Settings saved;
    LC_Stock::Settings savedStock;
};

} // namespace

TEST(GCodeJobFile, WritesEveryLineAndKeepsTheTime)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    d.line({0, 0}, {10, 0}, c01);
    LC_RivivIzeGCode writer{LC_Device::Settings(), LC_Stock::Settings()};
    writer.generate(&d.graphic);
    std::string expected;
    for (const LC_GrblCommand& c : writer.commands()) {
        expected += c.toString() + "\n";
    }

    const std::string path = outputPath("writes_every_line.nc");
    ASSERT_TRUE(writer.savedFile(path));
    EXPECT_EQ(readFile(path), expected);
    EXPECT_TRUE(writer.commands().empty());
    EXPECT_NEAR(writer.getEstimatedTime(), 0.125, 1e-12);
}

TEST(GCodeJobFile, JobWrittenStraightIntoItsFileIsTheJobKeptAndSaved)
{
    // More than one buffer of lines, a fill and a script of two lines: streamed or kept, the same bytes.
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    RS_EngraveConfig* f01 = d.layer(4, "F01", RS2::EngraveFill);
    for (int k = 0; k < 40000; ++k) {
        d.line({k * 0.01, double(k % 100)}, {k * 0.01 + 3, double(k % 100) + 0.5}, c01);
    }
    auto* square = new RS_Polyline(&d.graphic);
    square->appendVertexs({{RS_Vector(0, 0), 0.0}, {RS_Vector(20, 0), 0.0}, {RS_Vector(20, 20), 0.0}});
    square->setClosed(true, 0.0);
    d.add(square, f01);
    LC_Device::Settings device;
    device.endGCode = "; park\nG0 X0";

    LC_RivivIzeGCode kept(device, LC_Stock::Settings());
    kept.generate(&d.graphic);
    const std::size_t lines = kept.lineCount();
    EXPECT_EQ(kept.commands().size(), lines);
    const std::string keptPath = outputPath("kept_job.nc");
    ASSERT_TRUE(kept.savedFile(keptPath));

    LC_RivivIzeGCode streamed(device, LC_Stock::Settings());
    const std::string streamedPath = outputPath("streamed_job.nc");
    ASSERT_TRUE(streamed.saveJob(&d.graphic, streamedPath)) << streamed.saveError();
    EXPECT_EQ(streamed.lineCount(), lines);
    EXPECT_GT(std::filesystem::file_size(streamedPath), 1u << 20);
    EXPECT_EQ(readFile(streamedPath), readFile(keptPath));
    EXPECT_EQ(streamed.getEstimatedTime(), kept.getEstimatedTime());
}

TEST(GCodeJobFile, FailuresAreReportedAndLeaveNoJobBehind)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    for (int k = 0; k < 200; ++k) {
        d.line({0, double(k)}, {10, double(k)}, c01);
    }

    // A folder that does not exist.
    {
        LC_RivivIzeGCode writer{LC_Device::Settings(), LC_Stock::Settings()};
        writer.generate(&d.graphic);
        EXPECT_FALSE(writer.savedFile(outputPath("no_such_folder/temp.nc")));
        EXPECT_EQ(writer.saveFailure(), LC_FileFailure::NoFolder);
        EXPECT_TRUE(writer.commands().empty());
    }
    // A full disk, which the system's full device stands for: told as such, and the device is left alone.
    {
        const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(d.graphic, "/dev/full");
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.failure, LC_FileFailure::DiskFull) << r.error;
        EXPECT_NE(r.error.find("/dev/full"), std::string::npos) << r.error;
        EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    }
    // A folder in place of the file: reported, and the folder is left alone.
    {
        const std::string dir = outputPath("job_is_a_folder.nc");
        std::filesystem::create_directories(dir);
        const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(d.graphic, dir);
        EXPECT_FALSE(r.saved);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.failure, LC_FileFailure::Other);
        EXPECT_TRUE(std::filesystem::is_directory(dir));
    }
    // A write that fails half-way (the file size limit stands in for a full disk): the older job that was
    // there must not survive to be streamed.
    {
        const std::string path = outputPath("stale_temp.nc");
        ASSERT_TRUE(writeLines(path, {"; an older job", "G1 X100 S1000"}));
        LC_GCodeJob::Result r;
        {
            const ScopedFileSizeLimit fullDisk(256);
            ASSERT_TRUE(fullDisk.isActive());
            r = LC_GCodeJob::exportFile(d.graphic, path);
        }
        EXPECT_FALSE(r.saved);
        // A file too large for the disk's format is no full disk: the system's words say what it is.
        EXPECT_EQ(r.failure, LC_FileFailure::Other);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The time is still known.
        EXPECT_GT(r.estimatedTime, 0.0);
    }
}

// A job that cuts nothing is no program for a machine: its frame alone starts the laser and ends with a G1 that
// GRBL refuses while no cut has set a feed rate. No job file is made, what stood at the path stays, and the reason
// says why; the vendor job keeps the same rule, as a file and streamed to the controller, and says so before it runs.
TEST(GCodeJobFile, AJobThatCutsNothingWritesNoFileAndSaysWhy)
{
    using Nothing = LC_ExportContent::Nothing;
    const struct {
        const char* name;
        std::function<void(Drawing&)> build;
        Nothing nothing;
    } cases[] = {
        {"empty", [](Drawing&) {}, Nothing::EmptyDrawing},
        {"hidden layer",
         [](Drawing& d) {
             RS_EngraveConfig* off = d.layer(2, "C01");
             off->visible = false;
             d.line({0, 0}, {10, 0}, off);
         },
         Nothing::HiddenLayers},
        {"no engrave layer",
         [](Drawing& d) { d.graphic.addEntity(new RS_Line(&d.graphic, RS_Vector(0, 0), RS_Vector(10, 0))); },
         Nothing::EmptyDrawing},
        {"empty group", [](Drawing& d) { d.add(new RS_Group(&d.graphic, true), d.layer(2, "C01")); },
         Nothing::EmptyDrawing},
        {"point", [](Drawing& d) { d.add(new RS_Point(&d.graphic, RS_PointData(RS_Vector(3, 3))), d.layer(2, "C01")); },
         Nothing::NoneTaken},
    };
    const std::vector<std::string> older = {"; an older job", "G1 X100 S1000"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        c.build(d);
        const std::string path = outputPath(std::string("nothing_") + c.name + ".nc");
        ASSERT_TRUE(writeLines(path, older));
        const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(d.graphic, path);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.failure, LC_FileFailure::NothingToWrite);
        EXPECT_EQ(r.content.nothing(), c.nothing);
        EXPECT_EQ(r.error, r.content.nothingReason());
        EXPECT_EQ(readFile(path), "; an older job\nG1 X100 S1000\n");

        // Generated first and saved after, the same.
        LC_RivivIzeGCode writer{LC_Device::Settings(), LC_Stock::Settings()};
        writer.generate(&d.graphic);
        const std::string unmade = outputPath(std::string("nothing_kept_") + c.name + ".nc");
        std::filesystem::remove(unmade);
        EXPECT_FALSE(writer.savedFile(unmade));
        EXPECT_EQ(writer.saveFailure(), LC_FileFailure::NothingToWrite);
        EXPECT_FALSE(std::filesystem::exists(unmade));

        const std::string vendor = outputPath(std::string("nothing_") + c.name + ".vt");
        ASSERT_TRUE(writeLines(vendor, older));
        const LC_VeltraJob::Result v = LC_VeltraJob::exportFile(d.graphic, vendor);
        EXPECT_FALSE(v.written);
        EXPECT_EQ(v.failure, LC_FileFailure::NothingToWrite);
        EXPECT_EQ(v.content.nothing(), c.nothing);
        EXPECT_EQ(readFile(vendor), "; an older job\nG1 X100 S1000\n");

        // Streamed, no call reaches the link: the job is refused before it begins.
        const auto streamed = std::make_shared<LC_VeltraJob>(d.graphic);
        EXPECT_EQ(streamed->content().nothing(), c.nothing);
        const LC_VeltraJob::Result s = LC_VeltraJob::streamer(streamed, testPass())();
        EXPECT_FALSE(s.written);
        EXPECT_EQ(s.failure, LC_FileFailure::NothingToWrite);
        EXPECT_EQ(s.error, s.content.nothingReason());
        LC_RivivIzeVeltra vendorWriter(LC_Device::snapshot());
        vendorWriter.setGenerateFile(false);
        EXPECT_FALSE(vendorWriter.generate(&d.graphic));
        EXPECT_EQ(vendorWriter.errorKind(), LC_FileFailure::NothingToWrite);
        EXPECT_EQ(vendorWriter.callCount(), 0u);
    }
    // A drawing that cuts something is a vendor job before it runs too.
    Drawing d;
    d.line({0, 0}, {10, 0}, d.layer(2, "C01"));
    EXPECT_FALSE(LC_VeltraJob(d.graphic).content().holdsNothing());
}

// A read-only and a full disk, mounted for a forked child, are told apart for the job and the SVG export: the user
// is told what to do about each from that kind.
TEST(GCodeJobFile, ReadOnlyAndFullDisksAreToldApart)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    for (int k = 0; k < 2000; ++k) {
        d.line({0, k * 0.1}, {50, k * 0.1}, c01);
    }
    const std::string folder = outputPath("scratch_disk_job");
    std::filesystem::create_directories(folder);
    constexpr int kindBase = 20;
    for (const bool readOnly : {true, false}) {
        for (const bool svg : {false, true}) {
            const pid_t pid = fork();
            if (pid == 0) {
                if (!scratchdisk::mountScratchDisk(folder, readOnly)) {
                    _exit(scratchdisk::NoNamespace);
                }
                LC_FileFailure failure = LC_FileFailure::None;
                if (svg) {
                    LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
                    exporter.generate(&d.graphic);
                    failure = exporter.savedFile(folder + "/plate.svg") ? LC_FileFailure::None : exporter.lastFailure();
                } else {
                    failure = LC_GCodeJob::exportFile(d.graphic, folder + "/temp.nc").failure;
                }
                _exit(kindBase + static_cast<int>(failure));
            }
            int status = 0;
            waitpid(pid, &status, 0);
            const int result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (result == scratchdisk::NoNamespace) {
                GTEST_SKIP() << "this system lets no user make a mount namespace";
            }
            const LC_FileFailure expected = readOnly ? LC_FileFailure::ReadOnly : LC_FileFailure::DiskFull;
            EXPECT_EQ(result, kindBase + static_cast<int>(expected))
                << (svg ? "svg" : "job") << (readOnly ? " read-only" : " full");
        }
    }
}

// The job start writes on a worker and tells the page how far it has come: the telling changes no byte of the
// job, whose bytes are those written before the job start left the GUI thread (their digest), and it climbs to
// the end row by row through a picture.
TEST(GCodeJobFile, ProgressChangesNoByteAndClimbsRowByRow)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    RS_EngraveConfig* f01 = d.layer(4, "F01", RS2::EngraveFill);
    RS_EngraveConfig* i01 = d.layer(7, "I01", RS2::EngraveImage);
    i01->resolution = 10.0;
    i01->imageMode = RS2::DitherFloydSteinberg;
    for (int k = 0; k < 50; ++k) {
        d.line({k * 0.5, 0}, {k * 0.5 + 3, 7.5}, c01);
    }
    auto* square = new RS_Polyline(&d.graphic);
    square->appendVertexs({{RS_Vector(30, 0), 0.0}, {RS_Vector(50, 0), 0.0}, {RS_Vector(50, 20), 0.0}});
    square->setClosed(true, 0.0);
    d.add(square, f01);
    QImage picture(120, 80, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = (x * 2 + y * 3) % 256;
            picture.setPixelColor(x, y, QColor(grey, grey, grey));
        }
    }
    addPicture(d.graphic, picture, RS_Vector(0, 30), 0.1, i01, "job");

    const std::string quietPath = outputPath("progress_quiet.nc");
    LC_GCodeJob quiet(d.graphic);
    ASSERT_TRUE(quiet.save(quietPath).saved);
    std::vector<double> shares;
    const std::string toldPath = outputPath("progress_told.nc");
    LC_GCodeJob told(d.graphic);
    const LC_GCodeJob::Result result = told.save(toldPath, [&](double share) { shares.push_back(share); });
    ASSERT_TRUE(result.saved) << result.error;
    EXPECT_EQ(result.failure, LC_FileFailure::None);

    const std::string bytes = readFile(toldPath);
    EXPECT_EQ(bytes, readFile(quietPath));
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(digest.toStdString(), kProgressJobDigest);

    // Every line, the fill and each picture row; never back, and all of it at the end.
    ASSERT_GT(shares.size(), 50u + 1u + 80u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GE(shares.front(), 0.0);
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);
}

// The snapshot is taken on the GUI thread: its pictures are the pixels the drawing holds, not their files read
// again (a whole decode each, and nothing at all when the file has gone since it was placed).
TEST(GCodeJobSnapshot, PicturesAreTakenAsTheDrawingHoldsThem)
{
    Drawing d;
    RS_EngraveConfig* i01 = d.layer(7, "I01", RS2::EngraveImage);
    i01->resolution = 10.0;
    i01->imageMode = RS2::DitherFloydSteinberg;
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(90, 90, 90));
    RS_Image* image = addPicture(d.graphic, picture, RS_Vector(5, 5), 0.1, i01, "job");
    image->calculateBorders();
    const std::string withFile = outputPath("held_with_file.nc");
    ASSERT_TRUE(LC_GCodeJob::exportFile(d.graphic, withFile).saved);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(image->getFile())));
    const std::string fileGone = outputPath("held_file_gone.nc");
    ASSERT_TRUE(LC_GCodeJob::exportFile(d.graphic, fileGone).saved);
    const std::string job = readFile(fileGone);
    EXPECT_EQ(job, readFile(withFile));
    // The picture's 30 rows are in it.
    EXPECT_GT(std::count(job.begin(), job.end(), '\n'), 30);

    // Outside a snapshot a copy reads its file again, and one whose file has gone has no outline.
    const std::unique_ptr<RS_Entity> copy(image->clone());
    EXPECT_EQ(static_cast<RS_Image*>(copy.get())->count(), 0u);
}

TEST(GCodeJobSnapshot, LaterEditsDoNotReachTheJob)
{
    DeviceGuard guard;
    LC_Device::Settings dev;
    dev.cutOrigin = RS2::CutOriginAbsolute;
    LC_DeviceTestDoor::restore(dev);

    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    RS_Line* line = d.line({0, 0}, {10, 0}, c01);
    auto* group = new RS_Group(&d.graphic, true);
    auto* inner = new RS_Group(group, true);
    inner->addEntity(new RS_Line(inner, RS_Vector(0, 20), RS_Vector(7, 20)));
    group->addEntity(inner);
    group->addEntity(new RS_Line(group, RS_Vector(0, 10), RS_Vector(5, 10)));
    group->setEngraveConfig(c01);
    group->calculateBorders();
    d.graphic.addEntity(group);
    LC_GCodeJob job(d.graphic);

    // Edits after the snapshot: another speed, the line gone, another origin mode.
    c01->speed = 600;
    // The drawing owns its entities: removing deletes.
    d.graphic.removeEntity(line);
    d.graphic.removeEntity(group);
    d.line({50, 50}, {60, 50}, c01);
    dev.cutOrigin = RS2::CutOriginCurrent;
    LC_DeviceTestDoor::restore(dev);

    const std::string path = outputPath("snapshot_edits.nc");
    const LC_GCodeJob::Result r = job.save(path);
    ASSERT_TRUE(r.saved) << r.error;
    const std::string text = readFile(path);
    EXPECT_NE(text.find("; GRBL device profile, absolute coords\n"), std::string::npos);
    EXPECT_NE(text.find("\nG1 X10F4800S4800\n"), std::string::npos);
    EXPECT_EQ(text.find("X60"), std::string::npos);
    // The grouped lines, copied with their group.
    EXPECT_NE(text.find("\nG0 X0Y10\nG1 X5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nG0 X0Y20\nG1 X7\n"), std::string::npos) << text;
    // Cuts of 10, 5 and 7 mm and the travels between them, at 80 mm/s.
    EXPECT_NEAR(r.estimatedTime, (22 + std::sqrt(200.0) + std::sqrt(125.0)) / 80.0, 1e-9);
    // One job, one file.
    EXPECT_FALSE(job.save(outputPath("snapshot_edits_again.nc")).saved);
}

TEST(GCodeJobSnapshot, WorkerThreadWritesWhileTheDrawingChanges)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    RS_EngraveConfig* c02 = d.layer(4, "C02", RS2::EngraveLine, 3000, 60);
    auto* p = new RS_Polyline(&d.graphic);
    p->appendVertexs({{RS_Vector(0, 0), 0.5}, {RS_Vector(10, 0), 0.0}, {RS_Vector(10, 10), 0.0}});
    d.add(p, c02);
    for (int k = 0; k < 2000; ++k) {
        d.line({0, k * 0.1}, {10, k * 0.1}, k % 2 ? c01 : c02);
    }
    const std::string expectedPath = outputPath("worker_expected.nc");
    ASSERT_TRUE(LC_GCodeJob::exportFile(d.graphic, expectedPath).saved);

    LC_GCodeJob job(d.graphic);
    LC_GCodeJob::Result r;
    const std::string path = outputPath("worker_thread.nc");
    std::thread worker([&] { r = job.save(path); });
    // The user goes on editing: layers change, entities come and go.
    for (int k = 0; k < 500; ++k) {
        c01->speed = 100 + k;
        RS_Line* extra = d.line({20, double(k)}, {30, double(k)}, c01);
        if (k % 3 == 0) {
            d.graphic.removeEntity(extra);
        }
    }
    worker.join();
    ASSERT_TRUE(r.saved) << r.error;
    EXPECT_EQ(readFile(path), readFile(expectedPath));
}

// Every job the writer makes must be read whole by a reader we did not write; in absolute mode its
// toolpath must span exactly the job's bounds line.
TEST(GCodeJobOutsideReader, ReadsEveryJobAndAgreesWithTheBounds)
{
    struct Job {
        std::string name;
        LC_Device::Settings device;
        bool absolute;
        bool exactBounds;
        std::function<void(Drawing&)> build;
    };
    auto withOrigin = [](RS2::CutOrigin origin, bool pwm = true) {
        LC_Device::Settings s;
        s.cutOrigin = origin;
        s.enablePWM = pwm;
        return s;
    };
    LC_Device::Settings mill;
    mill.processType = RS2::ProcessCNC;
    LC_Device::Settings flipped = withOrigin(RS2::CutOriginAbsolute);
    LC_DeviceTestDoor::setMatrix(flipped, RS_Matrix(1, 0, 0, -1, 0, 300));
    LC_Device::Settings zAxis = withOrigin(RS2::CutOriginAbsolute);

    auto shapes = [](Drawing& d) {
        RS_EngraveConfig* cut = d.layer(2, "C01");
        RS_EngraveConfig* other = d.layer(4, "C02", RS2::EngraveLine, 1200, 80);
        d.line({3, 4}, {40, 4}, cut);
        auto* p = new RS_Polyline(&d.graphic, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
        p->appendVertexs(
            {{RS_Vector(10, 10), 0.4}, {RS_Vector(30, 10), -0.7}, {RS_Vector(30, 25), 0.0}, {RS_Vector(12, 28), 1.0}});
        d.add(p, other);
        d.add(new RS_Circle(&d.graphic, RS_CircleData({60, 30}, 7.5)), cut);
        auto* path = new RS_Polybezier(&d.graphic);
        path->moveTo({5, 40});
        path->cubicTo({15, 55}, {25, 30}, {35, 45});
        path->quadTo({40, 60}, {20, 58});
        path->closePath();
        path->update();
        d.add(path, cut);
    };
    auto withFill = [shapes](Drawing& d) {
        shapes(d);
        // Sampled: its outline may fall short of its box by a chord, so only in jobs checked loosely.
        d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{80, 20}, {12, 5}, 0.4, 0.3, 4.0, false}),
              d.graphic.getEngraveLayerList()->getLayerParam(4));
        RS_EngraveConfig* fill = d.layer(6, "F01", RS2::EngraveFill);
        // Filled inside the outline that the cut circle draws.
        d.add(new RS_Circle(&d.graphic, RS_CircleData({60, 30}, 7.5)), fill);
        auto* p = new RS_Polyline(&d.graphic, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
        p->appendVertexs({{RS_Vector(12, 12), 0.2}, {RS_Vector(28, 12), 0.0}, {RS_Vector(28, 22), 0.0}});
        d.add(p, fill);
    };
    auto offsetZ = [shapes](Drawing& d) {
        shapes(d);
        for (RS_EngraveConfig* c : *d.graphic.getEngraveLayerList()) {
            c->useZOffset = true;
            c->zOffset = 1.25;
        }
    };
    // A mill's job holds toolpaths alone: every shape carries a contour.
    auto milled = [shapes](Drawing& d) {
        shapes(d);
        auto* contour = new RS_ToolpathConfig();
        contour->maxDepth = 1.0;
        d.graphic.getToolpathList()->add(contour);
        for (RS_Entity* e : d.graphic) {
            e->setToolpathConfig(contour);
        }
    };
    auto longRelative = [](Drawing& d) {
        RS_EngraveConfig* cut = d.layer(2, "C01");
        std::vector<std::pair<RS_Vector, double>> v;
        for (int k = 0; k <= 10000; ++k) {
            v.emplace_back(RS_Vector(k * 0.1015625, (k % 2) * 0.0301), 0.0);
        }
        auto* p = new RS_Polyline(&d.graphic);
        p->appendVertexs(v);
        d.add(p, cut);
    };

    const std::vector<Job> jobs = {
        {"absolute", withOrigin(RS2::CutOriginAbsolute), true, true, shapes},
        {"absolute_no_pwm", withOrigin(RS2::CutOriginAbsolute, false), true, true, shapes},
        {"absolute_fill", withOrigin(RS2::CutOriginAbsolute), true, false, withFill},
        {"absolute_flipped", flipped, true, true, shapes},
        {"absolute_z_offset", zAxis, true, true, offsetZ},
        {"user_origin", withOrigin(RS2::CutOriginUser), false, false, withFill},
        {"current_position", withOrigin(RS2::CutOriginCurrent), false, false, withFill},
        {"current_position_long", withOrigin(RS2::CutOriginCurrent), false, false, longRelative},
        {"mill", mill, false, false, milled},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        Drawing d;
        job.build(d);
        DeviceGuard guard;
        LC_DeviceTestDoor::restore(job.device);
        const std::string path = outputPath("outside_reader_" + job.name + ".nc");
        const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(d.graphic, path);
        ASSERT_TRUE(r.saved) << r.error;

        const OutsideReading reading = readWithOutsideReader(path);
        if (!reading.available) {
            GTEST_SKIP() << reading.why;
        }
        ASSERT_FALSE(reading.result.isEmpty()) << reading.why;
        const QJsonObject& o = reading.result;
        EXPECT_EQ(o["read"].toInt(), o["fileLines"].toInt());
        EXPECT_EQ(o["unread"].toInt(), 0) << QJsonDocument(o["unreadLines"].toArray()).toJson().toStdString();
        EXPECT_GT(o["feedMoves"].toInt(), 0);

        if (job.absolute) {
            std::smatch m;
            const std::string bounds = o["bounds"].toString().toStdString();
            const std::regex re("; Bounds: X(\\S+) Y(\\S+) to X(\\S+) Y(\\S+)");
            ASSERT_TRUE(std::regex_match(bounds, m, re)) << bounds;
            const QJsonObject e = o["extent"].toObject();
            if (job.exactBounds) {
                EXPECT_NEAR(e["minX"].toDouble(), std::stod(m[1]), 0.001);
                EXPECT_NEAR(e["minY"].toDouble(), std::stod(m[2]), 0.001);
                EXPECT_NEAR(e["maxX"].toDouble(), std::stod(m[3]), 0.001);
                EXPECT_NEAR(e["maxY"].toDouble(), std::stod(m[4]), 0.001);
            } else {
                // The bounds make room for the overscan of whole fill layers.
                EXPECT_GE(e["minX"].toDouble(), std::stod(m[1]) - 0.001);
                EXPECT_GE(e["minY"].toDouble(), std::stod(m[2]) - 0.001);
                EXPECT_LE(e["maxX"].toDouble(), std::stod(m[3]) + 0.001);
                EXPECT_LE(e["maxY"].toDouble(), std::stod(m[4]) + 0.001);
            }
        } else if (job.device.cutOrigin == RS2::CutOriginCurrent && job.device.processType == RS2::ProcessLaser) {
            // The head comes back to where it started, however many relative words it took.
            const QJsonObject end = o["end"].toObject();
            EXPECT_NEAR(end["x"].toDouble(), 0.0, 0.001);
            EXPECT_NEAR(end["y"].toDouble(), 0.0, 0.001);
        }
    }
}
