// Measures of a job's cost beside what it costs to write its bytes: peak memory of this process and a plain write.
#pragma once

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace jobcost {

// Resident memory of this process in MB, now ("VmRSS") or at its peak ("VmHWM").
inline double residentMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
        }
    }
    return -1.0;
}

// Starts a new peak: freed memory goes back to the system, so that what a job takes shows, and the kernel's
// high-water mark falls back to the present resident size. (A forked child cannot be used here: painting large
// pictures waits on the parent's thread pool, which a child lacks.)
inline bool resetPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// The lines of a job file.
inline std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Processor seconds of this process (all its threads, the system's work for it included): unlike the clock on
// the wall, they do not grow while other programs have the processors.
inline double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Processor seconds to write the lines, each with its "\n", through one buffered stream: the least of a few
// tries.
inline double plainWriteSeconds(const std::vector<std::string>& lines, const std::string& path)
{
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        const double start = processorSeconds();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines) {
                out << line << '\n';
            }
        }
        best = std::min(best, processorSeconds() - start);
    }
    return best;
}

// Runs job(path) once per iteration and reports its cost beside a plain write of the bytes it wrote (both in
// processor time, the least of the tries) and its peak memory beyond what the process held before (the drawing).
template <class Job> void measureJob(benchmark::State& state, const std::string& path, Job job)
{
    double seconds = 1e300;
    double before = 0.0;
    double peak = -1.0;
    for (auto _ : state) {
        const bool measured = resetPeak();
        before = residentMegabytes("VmRSS");
        const double start = processorSeconds();
        if (!job(path)) {
            state.SkipWithError("job file not written");
            return;
        }
        seconds = std::min(seconds, processorSeconds() - start);
        peak = measured ? residentMegabytes("VmHWM") : -1.0;
    }
    const std::vector<std::string> lines = linesOf(path);
    double bytes = 0.0;
    for (const std::string& line : lines) {
        bytes += static_cast<double>(line.size() + 1);
    }
    const double plain = plainWriteSeconds(lines, path + ".plain");
    std::remove((path + ".plain").c_str());
    std::remove(path.c_str());
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["ns_per_line"] = seconds * 1e9 / std::max<double>(1.0, static_cast<double>(lines.size()));
    state.counters["job_cpu_ms"] = seconds * 1e3;
    state.counters["plain_write_cpu_ms"] = plain * 1e3;
    state.counters["x_plain_write"] = seconds / plain;
    state.counters["peak_MB_beyond_drawing"] = peak - before;
    state.counters["x_file_size"] = (peak - before) / (bytes / (1024.0 * 1024.0));
}

} // namespace jobcost
