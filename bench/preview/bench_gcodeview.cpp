// The G-code 3D view and the relief preview on Mesa: a million-line raster job (and one of half the lines) from
// its file to the first frame (time, the whole process's peak memory, and the growth from half to full size of the
// whole and of the view's own part), what a shown million-segment view costs while idle, how late the event loop
// runs while a job recolours a thousand segments a second under three position reports a second, and a
// 4000 x 3000 photo's relief from the file to its first frame. Without an OpenGL context each says so and skips.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bench_growth.h"
#include "bench_jobcost.h"
#include "dlgembossvisualizer.h"
#include "gcodedrawer.h"
#include "gcodeparser.h"
#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "glembosswidget.h"
#include "glgcodewidget.h"
#include "glsupport.h"
#include "linesegment.h"
#include "tooldrawer.h"
#include "widget_bench_main.h"

namespace {

// The job pages' rapid-move feed.
constexpr double kTraverseSpeed = 2000.0;

// Processor seconds of the calling thread: on a busy machine the wall clock also counts the time others had the
// processors, this does not.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

QString scratchPath(const QString& name) { return QDir::temp().filePath(QStringLiteral("tk_bench_gcodeview_") + name); }

// An engraving of rows x columns pixels at 0.1 mm: each row reached by a rapid move, then one cut per pixel at
// its power.
QString rasterJobFile(int rows, int columns)
{
    const QString path = scratchPath(QStringLiteral("raster_%1x%2.nc").arg(rows).arg(columns));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text("G21 G90\nM4 S0\n");
    for (int row = 0; row < rows; ++row) {
        text += "G0 X0 Y" + QByteArray::number(row * 0.1, 'f', 1) + "\n";
        for (int column = 1; column < columns; ++column) {
            const int power = static_cast<int>(500 + 499 * std::sin(column * 0.02) * std::cos(row * 0.03));
            text += "G1 X" + QByteArray::number(column * 0.1, 'f', 1) + " S" + QByteArray::number(power) + " F3000\n";
        }
        if (text.size() > (1 << 24)) {
            file.write(text);
            text.clear();
        }
    }
    text += "M5\n";
    file.write(text);
    return path;
}

// A program loaded as a job page loads it: a table row per non-empty line, every line parsed, the segments made.
struct LoadedProgram {
    GCodeParser parser;
    GCodeViewParse view;
    GCodeTableModel table;
    int lines = 0;
    // Seconds spent reading and parsing the lines into rows, and making the segments.
    double parseSeconds = 0.0;
    double segmentSeconds = 0.0;

    bool load(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QElapsedTimer clock;
        clock.start();
        // Read whole first, as the job pages do, so that the rows are reserved once.
        QList<QString> text;
        QTextStream stream(&file);
        while (!stream.atEnd())
            text.append(stream.readLine());
        const float open = std::numeric_limits<float>::quiet_NaN();
        parser.setTraverseSpeed(kTraverseSpeed);
        parser.reset(QVector3D(open, open, 0.0f));
        table.reserve(text.size() + 1);
        for (const QString& line : std::as_const(text)) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            parser.addCommand(trimmed);
            table.append(trimmed, parser.getCommandNumber());
            ++lines;
        }
        table.insertRow(table.rowCount());
        parseSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        view.getLinesFromParser(&parser, 0, true);
        segmentSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        return true;
    }
};

// A view that times its frames (what its paint keeps the event loop for).
class TimedView : public GLGCodeWidget {
public:
    double paintMs = 0.0;
    int painted = 0;

protected:
    void paintGL() override
    {
        QElapsedTimer clock;
        clock.start();
        GLGCodeWidget::paintGL();
        paintMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ++painted;
    }
};

// Shows the view and waits for its first frame; false when none came.
bool firstFrame(GLGCodeWidget& view)
{
    QEventLoop loop;
    QObject::connect(&view, &OffscreenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFrameTimeoutMs, &loop, [&loop] { loop.exit(1); });
    view.show();
    return loop.exec() == 0;
}

// The first frame's work is finished by the renderer's threads after it shows: let them end before measuring.
void settleAfterFirstFrame()
{
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
}

void setUpView(GLGCodeWidget& view, GCodeDrawer& drawer)
{
    view.resize(1024, 700);
    view.setColorBackground(Qt::white);
    view.setColorText(Qt::black);
    view.setAntialiasing(true);
    view.addDrawable(&drawer);
    view.fitDrawable(&drawer);
    view.setUpdatesEnabled(true);
}

// Without an OpenGL context no view can draw: the benchmark says so instead of waiting for a frame.
bool skippedWithoutOpenGL(benchmark::State& state)
{
    if (GLSupport::contextAvailable())
        return false;
    state.SkipWithError(GLSupport::noContextMessage().toStdString().c_str());
    return true;
}

// A raster job of rows thousand lines (a million at 1000) from its file to the view's first frame, as the CNC
// page shows one: the table rows, the parse, the segments, the raster picture and its upload.
void BM_RasterJobToFirstFrame(benchmark::State& state)
{
    if (skippedWithoutOpenGL(state))
        return;
    const int rows = static_cast<int>(state.range(0));
    const QString path = rasterJobFile(rows, 1000);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the job file");
        return;
    }
    double seconds = 0.0;
    double peak = -1.0;
    double before = 0.0;
    double parse = 0.0;
    double segmentsMade = 0.0;
    double guiThread = 0.0;
    int lines = 0;
    qsizetype segments = 0;
    for (auto _ : state) {
        const bool measured = jobcost::resetPeak();
        before = jobcost::residentMegabytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        const double threadStart = threadSeconds();
        auto program = std::make_unique<LoadedProgram>();
        if (!program->load(path)) {
            state.SkipWithError("cannot read the job file");
            return;
        }
        GCodeDrawer drawer;
        drawer.setViewParser(&program->view);
        drawer.setDrawMode(GCodeDrawer::Raster);
        drawer.setGrayscaleSegments(true);
        drawer.setGrayscaleMax(1000);
        auto view = std::make_unique<GLGCodeWidget>();
        setUpView(*view, drawer);
        if (!firstFrame(*view)) {
            state.SkipWithError("no first frame");
            return;
        }
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        guiThread = threadSeconds() - threadStart;
        peak = measured ? jobcost::residentMegabytes("VmHWM") : -1.0;
        state.SetIterationTime(seconds);
        lines = program->lines;
        segments = program->view.getLines().size();
        parse = program->parseSeconds;
        segmentsMade = program->segmentSeconds;
        view.reset();
    }
    state.SetComplexityN(lines);
    state.counters["lines"] = lines;
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["first_frame_s"] = seconds;
    state.counters["rows_and_parse_s"] = parse;
    state.counters["segments_s"] = segmentsMade;
    state.counters["raster_and_frame_s"] = seconds - parse - segmentsMade;
    state.counters["gui_thread_cpu_s"] = guiThread;
    state.counters["process_peak_MB"] = peak;
    state.counters["peak_MB_beyond_start"] = peak - before;
    growth::report(state, "first_frame", rows, seconds);
    // The GUI thread's processor time grows the same way, and is not lengthened by other work on a busy machine.
    growth::report(state, "first_frame_cpu", rows, guiThread, "cpu_growth_half_to_full");
    growth::report(state, "first_frame_view", rows, seconds - parse - segmentsMade, "view_growth_half_to_full");
}

// A vector job of about a million cut segments, loaded once for the view measures below.
LoadedProgram& millionSegments()
{
    static std::unique_ptr<LoadedProgram> program = [] {
        auto loaded = std::make_unique<LoadedProgram>();
        loaded->load(rasterJobFile(1000, 1001));
        return loaded;
    }();
    return *program;
}

// The shown view of a million segments, first frame drawn, then left alone: the processor time the process takes
// over the measured seconds, as a share of one core.
void BM_IdleMillionSegmentView(benchmark::State& state)
{
    if (skippedWithoutOpenGL(state))
        return;
    LoadedProgram& program = millionSegments();
    GCodeDrawer drawer;
    drawer.setViewParser(&program.view);
    GLGCodeWidget view;
    setUpView(view, drawer);
    if (!firstFrame(view)) {
        state.SkipWithError("no first frame");
        return;
    }
    settleAfterFirstFrame();
    const int idleMs = static_cast<int>(state.range(0));
    double share = 0.0;
    for (auto _ : state) {
        const double cpu = jobcost::processorSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop idle;
        QTimer::singleShot(idleMs, &idle, &QEventLoop::quit);
        idle.exec();
        const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        share = (jobcost::processorSeconds() - cpu) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["segments"] = static_cast<double>(program.view.getLines().size());
    state.counters["vertices"] = view.vertexCount();
    state.counters["cpu_share_percent"] = share * 100.0;
}

// A running job on the million-segment view: every 100 ms the next hundred segments are marked machined and
// handed to the drawer (a thousand a second), every 333 ms the machine reports its position (the tool moves),
// while a 10 ms probe timer measures how late the event loop serves it.
void BM_RecolourLatency(benchmark::State& state)
{
    if (skippedWithoutOpenGL(state))
        return;
    LoadedProgram& program = millionSegments();
    QList<LineSegment*>& segments = program.view.getLines();
    for (LineSegment* segment : segments)
        segment->setDrawn(false);
    GCodeDrawer drawer;
    drawer.setViewParser(&program.view);
    drawer.setColorDrawn(QColor(216, 216, 216));
    ToolDrawer tool;
    tool.setToolAngle(180);
    tool.setColor(QColor(255, 153, 0));
    TimedView view;
    view.addDrawable(&tool);
    setUpView(view, drawer);
    if (!firstFrame(view)) {
        state.SkipWithError("no first frame");
        return;
    }
    settleAfterFirstFrame();
    const int runMs = static_cast<int>(state.range(0));
    constexpr int kProbeMs = 10;
    constexpr int kMarkMs = 100;
    constexpr int kSegmentsPerMark = 100;
    constexpr int kReportMs = 333;
    std::vector<double> lateness;
    int next = 1;
    int frames = 0;
    for (auto _ : state) {
        lateness.clear();
        view.paintMs = 0.0;
        view.painted = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&view, &OffscreenGLWidget::frameSwapped, [&frames] { ++frames; });
        QTimer mark;
        QObject::connect(&mark, &QTimer::timeout, [&] {
            QList<int> machined;
            for (int i = 0; i < kSegmentsPerMark && next < segments.size(); ++i, ++next) {
                segments.at(next)->setDrawn(true);
                machined.append(next);
            }
            drawer.update(machined);
        });
        QTimer report;
        QObject::connect(&report, &QTimer::timeout, [&] {
            const LineSegment* at = segments.at(std::min<qsizetype>(next, segments.size() - 1));
            tool.setToolPosition(at->getEnd());
        });
        QElapsedTimer clock;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        qint64 expected = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            lateness.push_back(static_cast<double>(std::max<qint64>(0, now - expected)) / 1e6);
            expected = now + kProbeMs * 1000000LL;
        });
        QEventLoop run;
        QTimer::singleShot(runMs, &run, &QEventLoop::quit);
        clock.start();
        expected = kProbeMs * 1000000LL;
        mark.start(kMarkMs);
        report.start(kReportMs);
        probe.start(kProbeMs);
        run.exec();
        QObject::disconnect(counting);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    std::sort(lateness.begin(), lateness.end());
    const auto percentile = [&](double p) {
        return lateness.empty() ? -1.0 : lateness[static_cast<std::size_t>(p * (lateness.size() - 1))];
    };
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["recoloured"] = next - 1;
    state.counters["frames"] = frames;
    state.counters["frame_ms"] = view.painted > 0 ? view.paintMs / view.painted : -1.0;
    state.counters["latency_p50_ms"] = percentile(0.5);
    state.counters["latency_p99_ms"] = percentile(0.99);
    state.counters["latency_max_ms"] = lateness.empty() ? -1.0 : lateness.back();
}

// A photo-like 4000 x 3000 JPEG.
QString photoFile()
{
    const QString path = scratchPath(QStringLiteral("photo_4000x3000.jpg"));
    if (QFile::exists(path))
        return path;
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QRadialGradient dome(1400, 1300, 1400);
    dome.setColorAt(0, QColor(240, 230, 220));
    dome.setColorAt(1, QColor(30, 40, 50));
    painter.fillRect(picture.rect(), dome);
    painter.setPen(QPen(QColor(250, 250, 250), 90));
    painter.drawEllipse(QPointF(2900, 1500), 700, 700);
    painter.end();
    unsigned state = 5;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>((state >> 24) & 31) - 16;
            line[x] = qRgb(std::clamp(qRed(line[x]) + grain, 0, 255), qGreen(line[x]), qBlue(line[x]));
        }
    }
    return picture.save(path, "JPG", 92) ? path : QString();
}

// The relief dialog opened on the photo: from the show to the first frame of its relief.
void BM_ReliefOfAPhoto(benchmark::State& state)
{
    if (skippedWithoutOpenGL(state))
        return;
    const QString path = photoFile();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the photo");
        return;
    }
    double seconds = 0.0;
    std::size_t vertices = 0;
    for (auto _ : state) {
        DlgEmbossVisualizer dialog;
        QElapsedTimer clock;
        clock.start();
        dialog.setOriginImage(path);
        QEventLoop loop;
        QObject::connect(dialog.view(), &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(kFrameTimeoutMs, &loop, [&loop] { loop.exit(1); });
        dialog.show();
        if (loop.exec() != 0) {
            state.SkipWithError("no first frame");
            return;
        }
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        vertices = dialog.view()->positions().size() / 3;
    }
    state.counters["mesh_vertices"] = static_cast<double>(vertices);
    state.counters["first_frame_s"] = seconds;
}

} // namespace

BENCHMARK(BM_RasterJobToFirstFrame)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_IdleMillionSegmentView)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_RecolourLatency)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReliefOfAPhoto)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
