// CNC path tools: the shared trigger.
#include "lc_actionpath.h"

#include <memory>

#include "rs_graphic.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

LC_ActionPath::LC_ActionPath(const char* name, RS2::ActionType type, RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface(name, c, view)
{
    actionType = type;
}

void LC_ActionPath::trigger()
{
    if (graphic != nullptr) {
        auto config = std::make_unique<RS_ToolpathConfig>();
        config->name = pathName;
        config->tool = tool;
        config->featuresMode = featuresMode;
        config->startDepth = startDepth;
        config->maxDepth = maxDepth;
        fill(*config);
        RS_ToolpathConfig* added = config.release();
        graphic->getToolpathList()->add(added);
        for (RS_Entity* e : container) {
            if (e != nullptr && e->isSelected()) {
                e->setToolpathConfig(added);
            }
        }
        // A toolpath is work like any shape: the drawing is not closed or replaced without asking.
        graphic->setModified(true);
    }
    finish(false);
}
