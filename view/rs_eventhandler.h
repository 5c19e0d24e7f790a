// The tools of one view: its default tool and a stack of current ones, and the routing of mouse events.
#pragma once

#include <memory>
#include <vector>

#include "rs.h"

class RS_ActionInterface;
struct RS_SnapMode;

class RS_EventHandler {
public:
    RS_EventHandler() = default;
    ~RS_EventHandler();
    RS_EventHandler(const RS_EventHandler&) = delete;
    RS_EventHandler& operator=(const RS_EventHandler&) = delete;

    // Takes ownership; a previous default action is finished and deleted. The new one is not initialised.
    void setDefaultAction(RS_ActionInterface* action);
    RS_ActionInterface* getDefaultAction() const { return defaultAction.get(); }
    // The top of the stack while any action on it is unfinished, else the default action.
    RS_ActionInterface* getCurrentAction() const;
    bool hasAction() const;
    bool isValid(RS_ActionInterface* action) const;
    // Takes ownership and starts the action over the current one; an action that finishes at once is
    // deleted before this returns. Null is ignored.
    void setCurrentAction(RS_ActionInterface* action);

    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);

    // Deletes the finished actions and resumes the current one.
    void cleanUp();
    void killSelectActions();
    // Finishes every action and restarts the default one; the finished ones go at the next clean-up.
    void killAllActions();
    void setSnapMode(const RS_SnapMode& mode);

    // The stack, bottom first.
    std::size_t stackSize() const { return currentActions.size(); }

private:
    // The action the next event goes to, after the finished ones on top of the stack are gone.
    RS_ActionInterface* actionInCharge();

    std::unique_ptr<RS_ActionInterface> defaultAction;
    std::vector<std::unique_ptr<RS_ActionInterface>> currentActions;
};
