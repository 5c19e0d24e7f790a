// Ownership of the drawing's toolpath configurations.
#include "rs_toolpathlist.h"

void RS_ToolpathList::add(RS_ToolpathConfig* config)
{
    if (!config)
        return;
    // Listed once only: owning it twice would free it twice.
    for (auto const& c : configs)
        if (c.get() == config)
            return;
    configs.emplace_back(config);
}

void RS_ToolpathList::takeOver(RS_ToolpathList& source)
{
    if (&source == this)
        return;
    configs = std::move(source.configs);
    source.configs.clear();
}

RS_ToolpathConfig* RS_ToolpathList::first() const { return configs.empty() ? nullptr : configs.front().get(); }

RS_ToolpathConfig* RS_ToolpathList::last() const { return configs.empty() ? nullptr : configs.back().get(); }
