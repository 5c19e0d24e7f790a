// How a benchmark's figure grows from half to full size: each run records its figure by size, and a run whose
// half size ran before reports full / half (2 is linear growth).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

namespace growth {

// Records value for (name, size) and, when size / 2 was recorded, sets counters[counter] to the ratio.
inline void report(benchmark::State& state, const std::string& name, std::int64_t size, double value,
                   const std::string& counter = "growth_half_to_full")
{
    static std::map<std::string, std::map<std::int64_t, double>> figures;
    std::map<std::int64_t, double>& bySize = figures[name];
    bySize[size] = value;
    const auto half = bySize.find(size / 2);
    if (size >= 2 && half != bySize.end() && half->second > 0.0)
        state.counters[counter] = value / half->second;
}

} // namespace growth
