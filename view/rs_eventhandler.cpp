// Action stack of a view: pushing, finishing, deleting and routing mouse events to the tool in charge.
#include "rs_eventhandler.h"

#include <algorithm>
#include <iterator>

#include "rs_actioninterface.h"
#include "rs_snapmode.h"

namespace {
// Types of the interactive selection tools, which killSelectActions removes.
bool isSelectActionType(RS2::ActionType type)
{
    switch (static_cast<int>(type)) {
    case 57:
    case 58:
    case 59:
    case 63:
    case 66:
        return true;
    default:
        return false;
    }
}
} // namespace

RS_EventHandler::~RS_EventHandler()
{
    defaultAction.reset();
    currentActions.clear();
}

void RS_EventHandler::setDefaultAction(RS_ActionInterface* action)
{
    if (defaultAction) {
        defaultAction->finish(true);
    }
    defaultAction.reset(action);
}

bool RS_EventHandler::hasAction() const
{
    return std::any_of(currentActions.begin(), currentActions.end(),
                       [](const std::unique_ptr<RS_ActionInterface>& a) { return !a->isFinished(); });
}

RS_ActionInterface* RS_EventHandler::getCurrentAction() const
{
    if (hasAction()) {
        return currentActions.back().get();
    }
    return defaultAction.get();
}

bool RS_EventHandler::isValid(RS_ActionInterface* action) const
{
    return std::any_of(currentActions.begin(), currentActions.end(),
                       [action](const std::unique_ptr<RS_ActionInterface>& a) { return a.get() == action; });
}

void RS_EventHandler::setCurrentAction(RS_ActionInterface* action)
{
    if (action == nullptr) {
        return;
    }
    RS_ActionInterface* previous = getCurrentAction();
    if (previous != nullptr) {
        previous->suspend();
    }
    currentActions.emplace_back(action);
    action->init(0);
    if (!action->isFinished()) {
        action->setPredecessor(previous);
    }
    cleanUp();
}

RS_ActionInterface* RS_EventHandler::actionInCharge()
{
    // A finished tool (a typed move, a pen ended by a right press) goes before the next event, with what it
    // still shows, and the tool below it or the default tool takes that event and shows the selection again.
    if (!currentActions.empty() && currentActions.back()->isFinished()) {
        cleanUp();
    }
    return getCurrentAction();
}

void RS_EventHandler::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    if (RS_ActionInterface* a = actionInCharge()) {
        a->mousePressEvent(x, y, buttons, modifiers);
    }
}

void RS_EventHandler::mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    if (RS_ActionInterface* a = actionInCharge()) {
        a->mouseMoveEvent(x, y, buttons, modifiers);
    }
}

void RS_EventHandler::mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    RS_ActionInterface* a = actionInCharge();
    if (a == nullptr) {
        return;
    }
    a->mouseReleaseEvent(x, y, buttons, modifiers);
    if (a != defaultAction.get()) {
        cleanUp();
    }
}

void RS_EventHandler::cleanUp()
{
    // Taken out of the stack before they are deleted, so that a destructor never sees itself listed.
    std::vector<std::unique_ptr<RS_ActionInterface>> finishedActions;
    auto firstFinished =
        std::stable_partition(currentActions.begin(), currentActions.end(),
                              [](const std::unique_ptr<RS_ActionInterface>& a) { return !a->isFinished(); });
    std::move(firstFinished, currentActions.end(), std::back_inserter(finishedActions));
    currentActions.erase(firstFinished, currentActions.end());
    finishedActions.clear();

    if (RS_ActionInterface* a = getCurrentAction()) {
        a->resume();
    }
}

void RS_EventHandler::killSelectActions()
{
    std::vector<std::unique_ptr<RS_ActionInterface>> removed;
    for (auto it = currentActions.begin(); it != currentActions.end();) {
        if (isSelectActionType((*it)->rtti())) {
            if (!(*it)->isFinished()) {
                (*it)->finish(true);
            }
            removed.push_back(std::move(*it));
            it = currentActions.erase(it);
        } else {
            ++it;
        }
    }
}

void RS_EventHandler::killAllActions()
{
    for (const auto& a : currentActions) {
        if (!a->isFinished()) {
            a->finish(true);
        }
    }
    if (defaultAction) {
        if (!defaultAction->isFinished()) {
            defaultAction->finish(true);
        }
        defaultAction->init(0);
    }
}

void RS_EventHandler::setSnapMode(const RS_SnapMode& mode)
{
    for (const auto& a : currentActions) {
        if (!a->isFinished()) {
            a->setSnapMode(mode);
        }
    }
    if (defaultAction) {
        defaultAction->setSnapMode(mode);
    }
}
