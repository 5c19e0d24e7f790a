// CNC path tools: the shared trigger.
#include "lc_actionpath.h"

#include <memory>

#include "lc_toolpathedit.h"
#include "lc_undosection.h"
#include "qg_graphicview.h"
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
    made = false;
    RS_ToolpathList* list = graphic != nullptr ? graphic->getToolpathList() : nullptr;
    RS_ToolpathConfig* config = list != nullptr && edited >= 0 ? list->find(edited) : nullptr;
    std::unique_ptr<RS_ToolpathConfig> values = config != nullptr ? config->copy() : nullptr;
    if (values != nullptr) {
        fillValues(*values);
    }
    // Nothing to edit, a contour's form for a pocket, or the form's values as they were: nothing changes, not even
    // the redo history.
    if (list == nullptr
        || (edited >= 0 && (values == nullptr || values->type != config->type || values->sameValues(*config)))) {
        finish(false);
        return;
    }
    {
        LC_UndoSection undo(graphic);
        auto edit = std::make_unique<LC_ToolpathEdit>(*list);
        if (config != nullptr) {
            edit->keepValues(config);
            config->takeValues(*values);
        } else {
            auto fresh = std::make_unique<RS_ToolpathConfig>();
            fillValues(*fresh);
            RS_ToolpathConfig* added = fresh.release();
            list->add(added);
            for (RS_Entity* e : container) {
                if (e != nullptr && e->isSelected()) {
                    edit->keepCarrier(e);
                    e->setToolpathConfig(added);
                }
            }
        }
        edit->finish();
        undo.addUndoable(list->keepEdit(std::move(edit)));
    }
    made = true;
    // A toolpath is work like any shape: the drawing is not closed or replaced without asking.
    graphic->setModified(true);
    graphicView.redraw(RS2::RedrawDrawing);
    finish(false);
}

void LC_ActionPath::fillValues(RS_ToolpathConfig& config) const
{
    config.name = pathName;
    config.tool = tool;
    config.featuresMode = featuresMode;
    config.startDepth = startDepth;
    config.maxDepth = maxDepth;
    // The tool is the one the form chose: no longer one guessed for a project that did not keep it.
    config.toolGuessed = false;
    fill(config);
}
