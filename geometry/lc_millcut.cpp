// The table of milling tools by number, shared between the GUI thread and the job workers.
#include "lc_millcut.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// Every access to the table takes this one lock. As a function's static it is built on first use,
// which C++ makes safe between threads.
std::mutex& tableLock()
{
    static std::mutex lock;
    return lock;
}

// Until the library hands its tools over it holds the one it starts with.
std::vector<LC_MillCut>& table()
{
    static std::vector<LC_MillCut> tools{LC_MillCut{}};
    return tools;
}
} // namespace

bool LC_MillCut::canCut() const
{
    // The finite test turns away infinity, which would pass as above 0.
    const auto above0 = [](double v) { return std::isfinite(v) && v > 0.0; };
    return number >= MinNumber && number <= MaxNumber && above0(diameter) && above0(feedRate) && above0(plungeRate);
}

void LC_MillTools::setTools(const std::vector<LC_MillCut>& tools)
{
    const std::lock_guard<std::mutex> hold(tableLock());
    table() = tools;
}

std::optional<LC_MillCut> LC_MillTools::ofNumber(int number)
{
    const std::lock_guard<std::mutex> hold(tableLock());
    const std::vector<LC_MillCut>& tools = table();
    const auto found =
        std::find_if(tools.cbegin(), tools.cend(), [number](const LC_MillCut& t) { return t.number == number; });
    // The tool is copied out while the lock is held; a reference could dangle once setTools
    // replaces the table.
    return found != tools.cend() ? std::optional<LC_MillCut>(*found) : std::nullopt;
}

std::optional<LC_MillCut> LC_MillTools::atPlace(int place)
{
    const std::lock_guard<std::mutex> hold(tableLock());
    const std::vector<LC_MillCut>& tools = table();
    return place >= 0 && static_cast<std::size_t>(place) < tools.size()
        ? std::optional<LC_MillCut>(tools[static_cast<std::size_t>(place)])
        : std::nullopt;
}

LC_MillTools::Match LC_MillTools::matchOf(const LC_MillCut& kept)
{
    // ofNumber takes the lock itself, and std::mutex is not recursive, so the lock must not be
    // held here.
    const std::optional<LC_MillCut> held = ofNumber(kept.number);
    if (!held)
        return Match::Missing;
    // The numbers agree by now, so only the diameter or a feed can differ: 3.0 against 3.175 gives
    // Different, a new name alone still Same.
    return *held == kept ? Match::Same : Match::Different;
}
