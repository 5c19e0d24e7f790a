// Project save and open of a large drawing (100k shapes, five 10 MB pictures) next to cJSON parsing the same file;
// CPU is the whole process's, as the open reads on several threads.
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cJSON.h>

#include "lc_filefilters.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_filterkeprw.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

namespace {

constexpr int ShapeCount = 100000;
constexpr int PictureCount = 5;
// Noise does not compress: a square of this side as RGB PNG is about 10 MB.
constexpr int PictureSide = 1830;

// Lines, closed polylines, ellipses and closed paths in turn over a 400 mm square, on a line and a fill layer.
void addShapes(RS_Graphic& graphic, int count, std::mt19937& random)
{
    for (int id : {2, 4, 5}) {
        auto config = std::make_unique<RS_EngraveConfig>(id);
        config->mode = id == 5 ? RS2::EngraveImage : (id == 4 ? RS2::EngraveFill : RS2::EngraveLine);
        graphic.getEngraveLayerList()->add(config.release());
    }
    std::uniform_real_distribution<double> at(0.0, 400.0);
    for (int i = 0; i < count; ++i) {
        const RS_Vector p(at(random), at(random));
        RS_Entity* e = nullptr;
        switch (i % 4) {
        case 0:
            e = new RS_Line(&graphic, RS_LineData(p, p + RS_Vector(3.5, 1.25)));
            break;
        case 1: {
            auto* poly = new RS_Polyline(&graphic);
            poly->addVertex(p);
            poly->addVertex(p + RS_Vector(4, 0));
            poly->addVertex(p + RS_Vector(4, 3));
            poly->addVertex(p + RS_Vector(0, 3));
            poly->setClosed(true);
            poly->endPolyline();
            e = poly;
            break;
        }
        case 2: {
            RS_EllipseData data;
            data.center = p;
            data.majorP = RS_Vector(2.5, 0.5);
            data.ratio = 0.6;
            e = new RS_Ellipse(&graphic, data);
            break;
        }
        default: {
            auto* path = new RS_Polybezier(&graphic);
            path->moveTo(p);
            path->quadTo(p + RS_Vector(2, 3), p + RS_Vector(4, 0));
            path->cubicTo(p + RS_Vector(3, -2), p + RS_Vector(1, -2), p);
            path->closePath();
            e = path;
            break;
        }
        }
        graphic.addEntity(e);
        e->setEngraveLayerIndex(i % 3 == 0 ? 4 : 2);
    }
}

struct Workload {
    QTemporaryDir dir;
    RS_Graphic graphic;
    std::string projectPath;
    std::string projectText;

    Workload()
    {
        const std::string cache = dir.filePath(QStringLiteral("cache")).toStdString();
        RS_FilterKEPRW::setCacheDirProvider([cache] { return cache; });
        LC_FileFilters::registerAll();
        graphic.newDoc();
        std::mt19937 random(7);
        addShapes(graphic, ShapeCount, random);
        for (int i = 0; i < PictureCount; ++i) {
            QImage noise(PictureSide, PictureSide, QImage::Format_RGB32);
            for (int y = 0; y < PictureSide; ++y) {
                auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
                for (int x = 0; x < PictureSide; ++x) {
                    line[x] = 0xff000000u | (random() & 0xffffffu);
                }
            }
            const QString file = dir.filePath(QStringLiteral("noise%1.png").arg(i));
            noise.save(file, "PNG", 0);
            RS_ImageData data;
            data.insertionPoint = RS_Vector(i * 200.0, 0);
            data.uVector = RS_Vector(0.1, 0);
            data.vVector = RS_Vector(0, 0.1);
            data.file = data.sourceFile = file.toStdString();
            auto* image = new RS_Image(&graphic, data);
            image->update();
            graphic.addEntity(image);
            image->setEngraveLayerIndex(5);
        }
        projectPath = dir.filePath(QStringLiteral("large.kep")).toStdString();
        RS_FilterKEPRW writer;
        writer.fileExport(graphic, projectPath, RS2::FormatKEP);
        QFile file(QString::fromStdString(projectPath));
        file.open(QIODevice::ReadOnly);
        projectText = file.readAll().toStdString();
    }
};

Workload& workload()
{
    static Workload w;
    return w;
}

void BM_ProjectSave(benchmark::State& state)
{
    Workload& w = workload();
    for (auto _ : state) {
        RS_FilterKEPRW writer;
        benchmark::DoNotOptimize(writer.fileExport(w.graphic, w.projectPath, RS2::FormatKEP));
    }
    state.counters["MB"] = static_cast<double>(w.projectText.size()) / 1e6;
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_ProjectOpen(benchmark::State& state)
{
    Workload& w = workload();
    for (auto _ : state) {
        RS_Graphic g;
        g.newDoc();
        RS_FilterKEPRW reader;
        benchmark::DoNotOptimize(reader.fileImport(g, w.projectPath, RS2::FormatKEP));
        state.PauseTiming();
        g.clear();
        // The parsed text is freed and pictures decode aside; that must not fall into the next open.
        QThreadPool::globalInstance()->waitForDone();
        RS_Image::decodingPool().waitForDone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// Opens the document as the user does (read into a scratch drawing whose contents are taken over), with every
// picture in hand afterwards when asked.
void documentOpen(benchmark::State& state, bool withPictures)
{
    Workload& w = workload();
    for (auto _ : state) {
        RS_Graphic g;
        if (!g.open(w.projectPath, RS2::FormatKEP)) {
            state.SkipWithError("the project did not open");
        }
        for (RS_Entity* e : g) {
            if (withPictures && e->rtti() == RS2::EntityImage) {
                benchmark::DoNotOptimize(static_cast<RS_Image*>(e)->getOriginalImage());
            }
        }
        state.PauseTiming();
        g.clear();
        // Pictures decode and the parsed text is freed aside; that must not fall into the next open.
        QThreadPool::globalInstance()->waitForDone();
        RS_Image::decodingPool().waitForDone();
        state.ResumeTiming();
    }
}

// What the user waits for before the drawing is there.
void BM_DocumentOpen(benchmark::State& state) { documentOpen(state, false); }
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// The open and then every picture in hand, as the first painting of the whole drawing needs them: the pictures
// decode aside while the shapes are read.
void BM_DocumentOpenWithPictures(benchmark::State& state) { documentOpen(state, true); }
BENCHMARK(BM_DocumentOpenWithPictures)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// The JSON library alone on the same text: the floor under the open time.
void BM_CJsonParseOnly(benchmark::State& state)
{
    Workload& w = workload();
    for (auto _ : state) {
        cJSON* root = cJSON_ParseWithLength(w.projectText.data(), w.projectText.size());
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        cJSON_Delete(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CJsonParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// Processor seconds of this process, all its threads: the open reads on several.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A project of shapes alone, written once per size.
struct ShapesProject {
    QTemporaryDir dir;
    std::string path;
    std::string text;

    explicit ShapesProject(int shapes)
    {
        LC_FileFilters::registerAll();
        RS_Graphic graphic;
        graphic.newDoc();
        std::mt19937 random(11);
        addShapes(graphic, shapes, random);
        path = dir.filePath(QStringLiteral("shapes.kep")).toStdString();
        RS_FilterKEPRW writer;
        writer.fileExport(graphic, path, RS2::FormatKEP);
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        text = file.readAll().toStdString();
    }
};

ShapesProject& shapesProject(int shapes)
{
    static std::map<int, std::unique_ptr<ShapesProject>> projects;
    auto& project = projects[shapes];
    if (!project) {
        project = std::make_unique<ShapesProject>(shapes);
    }
    return *project;
}

// Processor seconds of the quickest of a few opens of the file as the user opens it, and of a few bare cJSON
// parses of its text.
double quickestOpen(const ShapesProject& project)
{
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        RS_Graphic g;
        const double start = processSeconds();
        const bool opened = g.open(project.path, RS2::FormatKEP).ok();
        best = std::min(best, processSeconds() - start);
        if (!opened) {
            return -1.0;
        }
        g.clear();
        QThreadPool::globalInstance()->waitForDone();
    }
    return best;
}

double quickestCJsonParse(const ShapesProject& project)
{
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        const double start = processSeconds();
        cJSON* root = cJSON_ParseWithLength(project.text.data(), project.text.size());
        best = std::min(best, processSeconds() - start);
        cJSON_Delete(root);
    }
    return best;
}

// The open of a project of shapes beside the bare cJSON parse of its text (the floor: x_cjson_parse at most 1),
// and the growth of the open from half the shapes to all of them (2 when it grows linearly).
void BM_ShapesOpenVersusCJson(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    ShapesProject& full = shapesProject(shapes);
    ShapesProject& half = shapesProject(shapes / 2);
    for (auto _ : state) {
        RS_Graphic g;
        if (!g.open(full.path, RS2::FormatKEP)) {
            state.SkipWithError("the project did not open");
            return;
        }
        state.PauseTiming();
        g.clear();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    const double open = quickestOpen(full);
    const double openHalf = quickestOpen(half);
    const double parse = quickestCJsonParse(full);
    state.counters["file_MB"] = static_cast<double>(full.text.size()) / 1e6;
    state.counters["open_cpu_ms"] = open * 1e3;
    state.counters["cjson_parse_cpu_ms"] = parse * 1e3;
    state.counters["x_cjson_parse"] = open / parse;
    state.counters["growth_half_to_full"] = open / openHalf;
}
BENCHMARK(BM_ShapesOpenVersusCJson)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

} // namespace
