// The table of milling tools by number, shared between the GUI thread and the job workers.
#include "lc_millcut.h"

#include <mutex>

namespace {
std::mutex& tableLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<LC_MillCut>& table()
{
    static std::vector<LC_MillCut> tools;
    return tools;
}
} // namespace

void LC_MillTools::setTools(const std::vector<LC_MillCut>& tools)
{
    const std::lock_guard<std::mutex> hold(tableLock());
    table() = tools;
}

LC_MillCut LC_MillTools::cutOf(int toolId)
{
    const std::lock_guard<std::mutex> hold(tableLock());
    const std::vector<LC_MillCut>& tools = table();
    return toolId >= 0 && static_cast<std::size_t>(toolId) < tools.size() ? tools[static_cast<std::size_t>(toolId)]
                                                                          : LC_MillCut{};
}
