// The job's estimated time against the GRBL firmware's own clock: each job of a table run on the firmware
// simulator of ../shared/tools/grbl-sim (skipped when it is not there), its simulated time set beside our estimate.
// Run alone on a quiet machine: bench_toolpath --benchmark_filter=EstimateAgainstFirmware (the simulator's clock
// runs no faster than the wall's, on a busy machine several times slower: the table takes some minutes).
// The simulator keeps two threads busy, the firmware's main loop and its step interrupts, and its clock runs on
// while the main loop waits for a processor: the step segments run dry and the head stands still in the middle of
// its moves, however full the planner is. A run in which the simulator had less than both of its cores is run
// again and the shortest clock kept (waiting only ever lengthens it); on a busy machine give the simulator and
// the bench cores of their own, e.g. taskset -c 5-7 chrt -r 1 bench_toolpath ... (one core is not enough: its
// two threads then take turns).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QTransform>

#include "stationmachine.h"
#include "laserdevice.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_gcodejob.h"
#include "lc_gcodetimer.h"
#include "lc_motionlimits.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "machinemodel.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace {
namespace fs = std::filesystem;

// The machine the jobs run on: X and Y at 6000 mm/min and 1000 mm/s², Z at the firmware's 500 mm/min and 10 mm/s²;
// in laser mode ($32) or not as the job asks.
const char* const kMachineSettings[] = {"$110=6000", "$111=6000", "$112=500",  "$120=1000",
                                        "$121=1000", "$122=10",   "$11=0.010", "$12=0.002"};
constexpr double kStepsPerMm = 250.0; // the firmware's $100-$102
constexpr double kReportStep = 0.02;  // s between the simulator's position prints
constexpr double kPrintSlack = 1e-4;  // s: the prints' times are rounded to 10 µs
constexpr int kAttempts = 3;
// Of the two cores the simulator's threads keep busy: a run that had less is taken as slowed by the machine.
constexpr double kUnhinderedCores = 1.8;

LC_MotionLimits benchLimits()
{
    LC_MotionLimits l;
    l.maxRate[0] = l.maxRate[1] = 6000.0;
    l.maxRate[2] = 500.0;
    l.acceleration[0] = l.acceleration[1] = 1000.0;
    l.acceleration[2] = 10.0;
    l.junctionDeviation = 0.01;
    l.arcTolerance = 0.002;
    return l;
}

fs::path simulatorDir()
{
    if (const char* dir = std::getenv("GRBL_SIM_DIR"))
        return dir;
    // The shared folder beside the checkout (or beside the worktrees' folder).
    for (const fs::path& up : {fs::path(TK_SOURCE_DIR) / "..", fs::path(TK_SOURCE_DIR) / ".." / ".."}) {
        const fs::path dir = up / "shared" / "tools" / "grbl-sim";
        if (fs::exists(dir / "bin" / "grbl_sim"))
            return dir;
    }
    return {};
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A job's lines and, when our job writer wrote it, the time the writer gives for it (what the user is shown).
struct JobText {
    std::vector<std::string> lines;
    double writerSeconds = -1.0;
};

// A laser job written by our job writer from a drawing.
JobText written(const std::function<void(RS_Graphic&, RS_EngraveConfig*)>& draw, bool fill, bool finish)
{
    RS_Graphic graphic(nullptr);
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->mode = fill ? RS2::EngraveFill : RS2::EngraveLine;
    layer->speed = 3000;
    layer->maxPower = 20;
    graphic.getEngraveLayerList()->add(layer);
    draw(graphic, layer);
    LC_Device::Settings device;
    device.processType = RS2::ProcessLaser;
    device.cutOrigin = RS2::CutOriginAbsolute;
    device.motionLimits = benchLimits();
    device.enableFinish = finish;
    device.finishPosition = RS_Vector(0.0, 0.0);
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    writer.generate(&graphic);
    const fs::path path = fs::temp_directory_path() / "tk_bench_firmwareclock.nc";
    writer.savedFile(path.string());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(path);
    return {linesOf(text.str()), writer.getEstimatedTime()};
}

// A fill on the KivoT3 preset as the user's Start makes it: the device station's hand-over of the preset's laser
// mode and page, the machine's reported limits, the job written from a copy of the drawing. Two 6 mm squares at
// opposite corners of the bed on one Fill layer at 80 mm/s and 40 %: short rows with their overscan and turns,
// and one long G1 S0 transfer between the squares at the layer's feed.
JobText presetCornerSquaresFill()
{
    const MachineModel& model = MachineModel::of(MachineModel::Kind::Kivo);
    const std::shared_ptr<LaserDevice> device = model.makePresetDevice();
    const LaserDeviceMode mode = device->getDeviceSettings().getDeviceModes().at(0);
    const LC_Device::Settings before = LC_Device::snapshot();
    LC_Device::Settings settings = before;
    StationMachine::putMode(settings, *device, mode);
    StationMachine::putRotary(settings, *device);
    StationMachine::putJobDevice(settings, *device);
    settings.processType = RS2::ProcessLaser;
    settings.cutOrigin = RS2::CutOriginAbsolute;
    const QTransform page = model.pageMatrix(*device);
    settings.layPage(RS_Matrix(page.m11(), page.m12(), page.m21(), page.m22(), page.dx(), page.dy()),
                     RS_Vector(model.preset.width, model.preset.height));
    settings.motionLimits = benchLimits();
    LC_DeviceTestDoor::restore(settings);

    RS_Graphic graphic(nullptr);
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "Fill";
    layer->mode = RS2::EngraveFill;
    layer->speed = 4800;
    layer->maxPower = 40;
    graphic.getEngraveLayerList()->add(layer);
    const double margin = 10.0;
    const double side = 6.0;
    for (const RS_Vector& corner :
         {RS_Vector(margin, margin),
          RS_Vector(model.preset.width - margin - side, model.preset.height - margin - side)}) {
        auto* square = new RS_Polyline(&graphic);
        for (const RS_Vector& v :
             {corner, corner + RS_Vector(side, 0), corner + RS_Vector(side, side), corner + RS_Vector(0, side)})
            square->addVertex(v);
        square->setClosed(true, 0.0);
        square->setEngraveConfig(layer);
        square->calculateBorders();
        graphic.addEntity(square);
    }
    const fs::path path = fs::temp_directory_path() / ("tk_bench_presetfill_" + std::to_string(getpid()) + ".nc");
    LC_GCodeJob job(graphic);
    const LC_GCodeJob::Result result = job.save(path.string());
    LC_DeviceTestDoor::restore(before);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(path);
    return {result.saved ? linesOf(text.str()) : std::vector<std::string>(), result.estimatedTime};
}

template <class E> void place(RS_Graphic& g, E* e, RS_EngraveConfig* layer)
{
    e->setEngraveConfig(layer);
    e->calculateBorders();
    g.addEntity(e);
}

struct Job {
    const char* name;
    bool laser;
    std::function<JobText()> text;
};

std::vector<Job> jobs()
{
    return {
        {"long rapids", true,
         [] {
             return written(
                 [](RS_Graphic& g, RS_EngraveConfig* c) {
                     place(g, new RS_Line(&g, RS_Vector(400, 230), RS_Vector(410, 230)), c);
                 },
                 false, true);
         }},
        {"short zigzags", true,
         [] {
             std::vector<std::string> l{"G21 G90", "G0 X10 Y10", "M4 S100", "G1 F3000"};
             for (int i = 0; i < 150; ++i)
                 l.push_back("G1 X" + std::to_string(10 + (i % 2) * 2) + " Y" + std::to_string(10.0 + i * 0.2));
             l.insert(l.end(), {"M5", "G0 X0 Y0"});
             return JobText{l};
         }},
        {"a fill", true,
         [] {
             return written(
                 [](RS_Graphic& g, RS_EngraveConfig* c) {
                     auto* p = new RS_Polyline(&g);
                     for (const RS_Vector& v :
                          {RS_Vector(20, 20), RS_Vector(40, 20), RS_Vector(40, 25), RS_Vector(20, 25)})
                         p->addVertex(v);
                     p->setClosed(true, 0.0);
                     place(g, p, c);
                 },
                 true, false);
         }},
        {"arcs", true,
         [] {
             std::vector<std::string> l{"G21 G90 G17", "G0 X30 Y30", "M4 S100", "F1800"};
             for (int i = 0; i < 4; ++i) {
                 l.push_back("G2 X30 Y30 I" + std::to_string(5 + 5 * i) + " J0");
                 // By R an arc cannot end where it starts: each goes out to a point of its own.
                 l.push_back("G3 X" + std::to_string(35 + 5 * i) + " Y" + std::to_string(35 + 5 * i) + " R"
                             + std::to_string(-10 - 5 * i));
                 l.push_back("G0 X30 Y30");
             }
             l.insert(l.end(), {"M5", "G0 X0 Y0"});
             return JobText{l};
         }},
        {"a mill job with Z moves", false,
         [] {
             std::vector<std::string> l{"G21 G90", "G0 Z5", "G0 X20 Y20", "M3 S1000"};
             for (int pass = 1; pass <= 2; ++pass) {
                 l.push_back("G1 Z-" + std::to_string(pass) + " F150");
                 l.insert(l.end(), {"G1 X60 F900", "G1 Y50", "G1 X20", "G1 Y20", "G0 Z5"});
             }
             l.insert(l.end(), {"M5", "G0 X0 Y0"});
             return JobText{l};
         }},
        {"the reported road: two rapids of 466 mm", true,
         [] {
             return written(
                 [](RS_Graphic& g, RS_EngraveConfig* c) {
                     place(g, new RS_Line(&g, RS_Vector(400, 239), RS_Vector(400.1, 239)), c);
                 },
                 false, true);
         }},
        {"the reported fill: two 6 mm squares at opposite corners of the KivoT3 bed", true, presetCornerSquaresFill},
        // The feed given in millimetres stays 250 mm/min after G20: the firmware converts a feed only in its line.
        {"a feed given in millimetres, then inches", false,
         [] {
             return JobText{
                 {"G21 G90", "G0 X0 Y0", "G1 X1 F250.", "G20", "G1 X2 Y0.5", "G1 X0.5 Y1.5", "G21", "G0 X0 Y0"}};
         }},
    };
}

// The simulator as a child process on a terminal of its own, talked to line by line.
class Simulator {
public:
    Simulator(const fs::path& dir, const fs::path& work, const fs::path& steps)
    {
        // On a terminal of its own, raw, as on a serial port: over a pipe it would hold its answers back.
        termios raw{};
        cfmakeraw(&raw);
        const std::string reportStep = std::to_string(kReportStep);
        int terminal = -1;
        startedAt = std::chrono::steady_clock::now();
        pid = forkpty(&terminal, nullptr, &raw, nullptr);
        if (pid == 0) {
            if (chdir(work.c_str()) != 0)
                _exit(127);
            const std::string bin = (dir / "bin" / "grbl_sim").string();
            execl(bin.c_str(), bin.c_str(), "-n", "-r", reportStep.c_str(), "-b", "/dev/null", "-s", steps.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        toSim = terminal;
        fromSim = terminal;
    }
    ~Simulator()
    {
        if (toSim >= 0)
            close(toSim);
        if (pid > 0 && !waitExit(1000)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Started and greeting, at most timeoutMs: what is sent before the greeting is lost.
    bool started(int timeoutMs)
    {
        return pid > 0 && waitFor([](const std::string& l) { return l.rfind("Grbl", 0) == 0; }, timeoutMs);
    }

    // Sends a line and waits for its answer, at most timeoutMs; empty when it was ok, else what went wrong.
    std::string send(const std::string& line, int timeoutMs)
    {
        const std::string bytes = line + "\n";
        if (write(toSim, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return "could not write " + line;
        if (!waitFor([](const std::string& l) { return l == "ok" || l.rfind("error", 0) == 0; }, timeoutMs))
            return "no answer to " + line;
        // A refused line would leave a job other than the one timed.
        return lastLine == "ok" ? std::string() : "the firmware refused " + line + ": " + lastLine;
    }
    // Waits, at most timeoutMs, until every move sent has ended: a dwell is answered only once the moves before
    // it are done. Status reports are not asked for: the simulator's two threads share the firmware's interrupt
    // flag and serial registers without a lock, so status requests sent back to back can leave its step
    // interrupts off for good (it reports Run and never moves again) or its answers stuck.
    std::string waitMovesEnded(int timeoutMs) { return send("G4 P0", timeoutMs); }
    // Ends the simulator cleanly, which completes its step file; a simulator held back by a busy machine takes
    // a while to.
    bool end()
    {
        const char stop = 0x06;
        return write(toSim, &stop, 1) == 1 && waitExit(30000);
    }
    // The processor time the simulator had over its life, in cores; known once it ended.
    double coresHad() const { return cores; }

private:
    bool waitFor(const std::function<bool(const std::string&)>& wanted, int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            std::size_t newline;
            while ((newline = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, newline);
                pending.erase(0, newline + 1);
                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                    line.pop_back();
                if (wanted(line)) {
                    lastLine = line;
                    return true;
                }
            }
            pollfd p{fromSim, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t n = read(fromSim, buffer, sizeof buffer);
                if (n <= 0)
                    return false;
                pending.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return false;
    }
    bool waitExit(int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            rusage usage{};
            if (wait4(pid, nullptr, WNOHANG, &usage) == pid) {
                pid = -1;
                const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - startedAt;
                const double processor = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                    + 1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
                cores = wall.count() > 0.0 ? processor / wall.count() : 0.0;
                return true;
            }
            usleep(10000);
        }
        return false;
    }

    pid_t pid = -1;
    std::chrono::steady_clock::time_point startedAt;
    double cores = 0.0;
    int toSim = -1;
    int fromSim = -1;
    std::string pending;
    std::string lastLine;
};

// The firmware's time for the job from its step file: from the first block's start to the last step.
// The simulator prints the position every kReportStep while the planner holds a block, and once more whenever the
// block in hand changes. Once the planner has handed out its last block the head still runs that block's last
// segments, a deceleration to rest, but nothing is printed until the next block comes in (or the simulator ends),
// however long the machine then stands. Over such a gap the head moved the straight rest of that block: at the speed
// it had when the prints stopped, then braking to rest at the move's acceleration; or the whole gap when that is
// shorter (the next block came in before the head was at rest). On a busy machine the prints can also stop for a
// while before the last segments, so the rest is not taken for braking alone.
double firmwareSeconds(const fs::path& steps, const LC_MotionLimits& limits)
{
    std::ifstream in(steps);
    std::string line;
    bool started = false;
    double seconds = 0.0;
    double lastTime = 0.0;
    double last[3] = {0, 0, 0};
    double speed = 0.0; // mm/s over the last printed step
    while (std::getline(in, line)) {
        double t;
        long x;
        long y;
        long z;
        if (line.rfind("#", 0) == 0 || std::sscanf(line.c_str(), "%lf %ld, %ld, %ld", &t, &x, &y, &z) != 4)
            continue;
        const double at[3] = {x / kStepsPerMm, y / kStepsPerMm, z / kStepsPerMm};
        if (started) {
            const double dt = t - lastTime;
            const double d[3] = {at[0] - last[0], at[1] - last[1], at[2] - last[2]};
            const double moved = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (dt <= kReportStep + kPrintSlack) {
                seconds += dt;
                speed = dt > 0.0 ? moved / dt : speed;
            } else {
                // The move's acceleration: the most along its direction that no axis's own limit is passed by.
                double acceleration = 0.0;
                for (int axis = 0; axis < 3; ++axis) {
                    if (d[axis] != 0.0) {
                        const double along = limits.acceleration[axis] * moved / std::fabs(d[axis]);
                        acceleration = acceleration > 0.0 ? std::min(acceleration, along) : along;
                    }
                }
                if (moved > 0.0) {
                    // Braking from the last speed takes v / a over v² / 2a; what is left of the distance was run
                    // at that speed. From rest (or a speed the distance cannot hold) it is braking alone.
                    const double braking = speed * speed / (2.0 * acceleration);
                    const double needed = moved > braking && speed > 0.0
                        ? (moved - braking) / speed + speed / acceleration
                        : std::sqrt(2.0 * moved / acceleration);
                    seconds += std::min(dt, needed);
                }
                speed = 0.0;
            }
        }
        started = true;
        lastTime = t;
        std::copy(at, at + 3, last);
    }
    return seconds;
}

// One run of a job: the firmware's seconds and the cores the simulator had for them.
struct Run {
    double firmware = 0.0;
    double cores = 0.0;
};

// Runs the job on a fresh simulator; the run, or why not.
std::string runOnSimulator(const fs::path& dir, const Job& job, const std::vector<std::string>& lines, double ours,
                           Run& run)
{
    const fs::path work = fs::temp_directory_path() / ("tk_bench_grblsim_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path steps = work / "steps.txt";
    std::string failed;
    {
        Simulator sim(dir, work, steps);
        if (!sim.started(5000))
            failed = "the simulator did not start or greet";
        for (const char* setting : kMachineSettings) {
            if (failed.empty())
                failed = sim.send(setting, 5000);
        }
        if (failed.empty())
            failed = sim.send(job.laser ? "$32=1" : "$32=0", 5000);
        // The settings are in; the job's clock starts with its first move. A line is answered once the planner
        // has room for it, and one the firmware waits on (M3-M5, a dwell) only once every move queued before it
        // has ended: any line may wait for most of the job. The simulator's clock runs slower than the wall's,
        // several times so on a busy machine.
        const int jobBoundMs = static_cast<int>(ours * 10000.0) + 30000;
        for (std::size_t i = 0; i < lines.size() && failed.empty(); ++i) {
            failed = sim.send(lines[i], jobBoundMs);
            if (!failed.empty())
                failed = "job line " + std::to_string(i + 1) + ": " + failed;
        }
        if (failed.empty()) {
            failed = sim.waitMovesEnded(jobBoundMs);
            if (!failed.empty())
                failed = "waiting for the job's moves to end: " + failed;
        }
        if (failed.empty() && !sim.end())
            failed = "the simulator did not end after the job";
        run.cores = sim.coresHad();
    }
    if (failed.empty())
        run.firmware = firmwareSeconds(steps, benchLimits());
    fs::remove_all(work);
    return failed;
}

void EstimateAgainstFirmware(benchmark::State& state)
{
    const fs::path dir = simulatorDir();
    if (dir.empty()) {
        state.SkipWithError("no firmware simulator in ../shared/tools/grbl-sim");
        for (auto _ : state) {}
        return;
    }
    const Job job = jobs().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(job.name);
    const JobText text = job.text();
    const std::vector<std::string>& lines = text.lines;
    if (lines.empty()) {
        state.SkipWithError("the job was not written");
        for (auto _ : state) {}
        return;
    }
    LC_GCodeTimer timer(benchLimits());
    for (const std::string& line : lines)
        timer.line(line);
    const double read = timer.seconds();
    // A written job is judged by the writer's own figure; the same lines read back must give the same.
    const double ours = text.writerSeconds >= 0.0 ? text.writerSeconds : read;

    double load[1] = {0.0};
    getloadavg(load, 1);
    std::optional<Run> kept;
    for (auto _ : state) {
        // The simulator can freeze under load (a race of its own threads): a run that stops answering is tried
        // again; so is one in which the machine held the simulator back, keeping the shortest clock.
        std::string failed;
        for (int attempt = 0; attempt < kAttempts && !(kept && kept->cores >= kUnhinderedCores); ++attempt) {
            Run run;
            failed = runOnSimulator(dir, job, lines, ours, run);
            if (!failed.empty()) {
                std::fprintf(stderr, "[ estimate ] %s: attempt %d: %s\n", job.name, attempt + 1, failed.c_str());
                continue;
            }
            if (run.cores < kUnhinderedCores)
                std::fprintf(stderr, "[ estimate ] %s: attempt %d: %.2f s with %.2f of the simulator's two cores\n",
                             job.name, attempt + 1, run.firmware, run.cores);
            if (!kept || run.firmware < kept->firmware)
                kept = run;
        }
        if (!kept) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    const double firmware = kept ? kept->firmware : 0.0;
    state.counters["sim_cores"] = kept ? kept->cores : 0.0;
    state.counters["load"] = load[0];
    state.counters["firmware_s"] = firmware;
    state.counters["ours_s"] = ours;
    if (std::fabs(read - ours) > 1e-6 * std::max(1.0, ours))
        std::printf("[ estimate ] %-40s the writer gives %.3f s, its lines read back %.3f s\n", job.name, ours, read);
    state.counters["error_pct"] = firmware > 0.0 ? 100.0 * (ours - firmware) / firmware : 0.0;
    std::printf("[ estimate ] %-40s firmware %7.2f s  ours %7.2f s  %+6.1f %%  (simulator %.2f cores, load %.1f)\n",
                job.name, firmware, ours, firmware > 0.0 ? 100.0 * (ours - firmware) / firmware : 0.0,
                kept ? kept->cores : 0.0, load[0]);
}
} // namespace

BENCHMARK(EstimateAgainstFirmware)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kSecond);
