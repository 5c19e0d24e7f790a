// Base of every canvas tool: status, finishing, and the mouse events the event handler routes to it.
#pragma once

#include <string>

#include "rs.h"
#include "rs_snapper.h"

class RS_Document;
class RS_Graphic;

class RS_ActionInterface : public RS_Snapper {
public:
    RS_ActionInterface(const char* name, RS_EntityContainer& container, QG_GraphicView& graphicView);
    ~RS_ActionInterface() override = default;

    void suspend() override;
    void resume() override;
    virtual RS2::ActionType rtti() const { return actionType; }
    // Status 0 or more starts the action with the view's snap mode; a negative one finishes it.
    virtual void init(int status = 0);
    // Pixel positions of the canvas (y down); buttons and modifiers are bit sets.
    virtual void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    virtual void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    virtual void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    virtual void coordinateEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    // A negative status finishes the action.
    virtual void setStatus(int status);
    virtual int getStatus() const { return status; }
    virtual void trigger() {}
    virtual bool isFinished() const { return finished; }
    // Marks the action as finishing (status -1) without finishing it.
    virtual void setFinished() { status = -1; }
    // The default action never finishes.
    virtual void finish(bool updateToolBar = true);
    virtual void setPredecessor(RS_ActionInterface* action) { predecessor = action; }

    const std::string& getName() const { return name; }
    void setName(const char* n) { name = n != nullptr ? n : ""; }
    RS_ActionInterface* getPredecessor() const { return predecessor; }

protected:
    int status = 0;
    std::string name;
    bool finished = false;
    RS_Graphic* graphic;
    RS_Document* document;
    RS_ActionInterface* predecessor = nullptr;
    RS2::ActionType actionType = RS2::ActionNone;
};
