// The job's estimated time against the GRBL firmware's own clock: each job of a table run on the firmware
// simulator of ../shared/tools/grbl-sim (skipped when it is not there), its simulated time set beside our estimate.
// Run alone: bench_toolpath --benchmark_filter=EstimateAgainstFirmware (the simulator runs in real time).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lc_device.h"
#include "lc_gcodetimer.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace {
namespace fs = std::filesystem;

// The machine the jobs run on: X and Y at 6000 mm/min and 1000 mm/s², Z at the firmware's 500 mm/min and 10 mm/s².
const char* const kMachineSettings[] = {"$110=6000", "$111=6000", "$112=500",  "$120=1000", "$121=1000",
                                        "$122=10",   "$11=0.010", "$12=0.002", "$32=1"};
constexpr double kStepsPerMm = 250.0; // the firmware's $100-$102
constexpr double kReportStep = 0.02;  // s between the simulator's position prints
constexpr int kAttempts = 3;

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

// A laser job written by our job writer from a drawing.
std::vector<std::string> written(const std::function<void(RS_Graphic&, RS_EngraveConfig*)>& draw, bool fill,
                                 bool finish)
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
    return linesOf(text.str());
}

template <class E> void place(RS_Graphic& g, E* e, RS_EngraveConfig* layer)
{
    e->setEngraveConfig(layer);
    e->calculateBorders();
    g.addEntity(e);
}

struct Job {
    const char* name;
    std::function<std::vector<std::string>()> lines;
};

std::vector<Job> jobs()
{
    return {
        {"long rapids",
         [] {
             return written(
                 [](RS_Graphic& g, RS_EngraveConfig* c) {
                     place(g, new RS_Line(&g, RS_Vector(400, 230), RS_Vector(410, 230)), c);
                 },
                 false, true);
         }},
        {"short zigzags",
         [] {
             std::vector<std::string> l{"G21 G90", "G0 X10 Y10", "M4 S100", "G1 F3000"};
             for (int i = 0; i < 150; ++i)
                 l.push_back("G1 X" + std::to_string(10 + (i % 2) * 2) + " Y" + std::to_string(10.0 + i * 0.2));
             l.insert(l.end(), {"M5", "G0 X0 Y0"});
             return l;
         }},
        {"a fill",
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
        {"arcs",
         [] {
             std::vector<std::string> l{"G21 G90 G17", "G0 X30 Y30", "M4 S100", "F1800"};
             for (int i = 0; i < 4; ++i) {
                 l.push_back("G2 X30 Y30 I" + std::to_string(5 + 5 * i) + " J0");
                 l.push_back("G3 X" + std::to_string(30 + 5 * i) + " Y" + std::to_string(30 + 5 * i) + " R"
                             + std::to_string(-10 - 5 * i));
                 l.push_back("G0 X30 Y30");
             }
             l.insert(l.end(), {"M5", "G0 X0 Y0"});
             return l;
         }},
        {"a mill job with Z moves",
         [] {
             std::vector<std::string> l{"G21 G90", "G0 Z5", "G0 X20 Y20", "M3 S1000"};
             for (int pass = 1; pass <= 2; ++pass) {
                 l.push_back("G1 Z-" + std::to_string(pass) + " F150");
                 l.insert(l.end(), {"G1 X60 F900", "G1 Y50", "G1 X20", "G1 Y20", "G0 Z5"});
             }
             l.insert(l.end(), {"M5", "G0 X0 Y0"});
             return l;
         }},
    };
}

// The simulator as a child process, talked to over pipes line by line.
class Simulator {
public:
    Simulator(const fs::path& dir, const fs::path& work, const fs::path& steps)
    {
        // On a terminal of its own, raw, as on a serial port: over a pipe it would hold its answers back.
        termios raw{};
        cfmakeraw(&raw);
        int terminal = -1;
        pid = forkpty(&terminal, nullptr, &raw, nullptr);
        if (pid == 0) {
            if (chdir(work.c_str()) != 0)
                _exit(127);
            const std::string bin = (dir / "bin" / "grbl_sim").string();
            execl(bin.c_str(), bin.c_str(), "-n", "-r", "0.02", "-b", "/dev/null", "-s", steps.c_str(),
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

    // Sends a line and waits for its answer, at most timeoutMs.
    bool send(const std::string& line, int timeoutMs)
    {
        const std::string bytes = line + "\n";
        if (write(toSim, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return false;
        return waitFor([](const std::string& l) { return l == "ok" || l.rfind("error", 0) == 0; }, timeoutMs);
    }
    // Asks for status reports until one says Idle, at most timeoutMs.
    bool waitIdle(int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (write(toSim, "?", 1) != 1)
                return false;
            if (waitFor([](const std::string& l) { return l.rfind("<", 0) == 0; }, 1000)
                && lastLine.rfind("<Idle", 0) == 0)
                return true;
        }
        return false;
    }
    // Ends the simulator cleanly, which completes its step file.
    bool end()
    {
        const char stop = 0x06;
        return write(toSim, &stop, 1) == 1 && waitExit(10000);
    }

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
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            usleep(10000);
        }
        return false;
    }

    pid_t pid = -1;
    int toSim = -1;
    int fromSim = -1;
    std::string pending;
    std::string lastLine;
};

// The firmware's time for the job from its step file: from the first block's start to the last step. Where the
// simulator's clock jumps while it runs a block's last segment at a planner stop (a known fault of the simulator:
// the same job gives another jump on every run), the jump is taken as the deceleration the segment holds, its
// distance at half the speed before it.
double firmwareSeconds(const fs::path& steps)
{
    std::ifstream in(steps);
    std::string line;
    bool started = false;
    double seconds = 0.0;
    double lastTime = 0.0;
    double last[3] = {0, 0, 0};
    double speed = 0.0;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0) {
            continue;
        }
        double t;
        long x;
        long y;
        long z;
        if (std::sscanf(line.c_str(), "%lf %ld, %ld, %ld", &t, &x, &y, &z) != 4)
            continue;
        const double at[3] = {x / kStepsPerMm, y / kStepsPerMm, z / kStepsPerMm};
        if (started) {
            const double moved = std::sqrt((at[0] - last[0]) * (at[0] - last[0]) + (at[1] - last[1]) * (at[1] - last[1])
                                           + (at[2] - last[2]) * (at[2] - last[2]));
            const double dt = t - lastTime;
            if (moved > 0.0) {
                if (dt > 5.0 * kReportStep && speed > 0.0)
                    seconds += 2.0 * moved / speed;
                else
                    seconds += dt;
                speed = dt > 0.0 && dt <= 5.0 * kReportStep ? moved / dt : speed;
            } else if (dt <= 5.0 * kReportStep) {
                seconds += dt;
            }
        }
        started = true;
        lastTime = t;
        std::copy(at, at + 3, last);
    }
    return seconds;
}

// Runs the job on a fresh simulator; the firmware's seconds, or why not.
std::string runOnSimulator(const fs::path& dir, const std::vector<std::string>& lines, double ours, double& firmware)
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
            if (failed.empty() && !sim.send(setting, 5000))
                failed = std::string("no answer to ") + setting;
        }
        // The settings are in; the job's clock starts with its first move.
        for (const std::string& line : lines) {
            if (failed.empty() && !sim.send(line, 60000))
                failed = "no answer to the job's line " + line;
        }
        if (failed.empty() && !sim.waitIdle(static_cast<int>(ours * 3000.0) + 30000))
            failed = "the machine did not come to Idle after the job";
        if (failed.empty() && !sim.end())
            failed = "the simulator did not end";
    }
    if (failed.empty())
        firmware = firmwareSeconds(steps);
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
    const std::vector<std::string> lines = job.lines();
    LC_GCodeTimer timer(benchLimits());
    for (const std::string& line : lines)
        timer.line(line);
    const double ours = timer.seconds();

    double firmware = 0.0;
    for (auto _ : state) {
        // The simulator can freeze under load (a race of its own threads): a run that stops answering is tried again.
        std::string failed;
        for (int attempt = 0; attempt < kAttempts && (attempt == 0 || !failed.empty()); ++attempt) {
            failed = runOnSimulator(dir, lines, ours, firmware);
            if (!failed.empty())
                std::fprintf(stderr, "[ estimate ] %s: attempt %d: %s\n", job.name, attempt + 1, failed.c_str());
        }
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    state.counters["firmware_s"] = firmware;
    state.counters["ours_s"] = ours;
    state.counters["error_pct"] = firmware > 0.0 ? 100.0 * (ours - firmware) / firmware : 0.0;
    std::printf("[ estimate ] %-24s firmware %7.2f s  ours %7.2f s  %+6.1f %%\n", job.name, firmware, ours,
                firmware > 0.0 ? 100.0 * (ours - firmware) / firmware : 0.0);
}
} // namespace

BENCHMARK(EstimateAgainstFirmware)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kSecond);
