// Toolpath configurations and their process-wide running number.
#include "rs_toolpathconfig.h"

#include <atomic>

namespace {
// Never reset: numbers stay unique for the whole process, across drawings.
std::atomic<int> toolpathIdCounter{0};
} // namespace

RS_ToolpathConfig::RS_ToolpathConfig() { initId(); }

void RS_ToolpathConfig::initId() { id = toolpathIdCounter.fetch_add(1); }

void RS_ToolpathConfig::init() { initId(); }

RS_ToolpathConfig* RS_ToolpathConfig::clone() const
{
    auto copy = std::unique_ptr<RS_ToolpathConfig>(new RS_ToolpathConfig(*this));
    copy->initId();
    return copy.release();
}
