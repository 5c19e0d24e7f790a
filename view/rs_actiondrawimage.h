// Places one picture from a file, fitted into a requested size in the middle of the page.
#pragma once

#include "lc_actiondrawbase.h"
#include "rs_image.h"

class RS_ActionDrawImage : public LC_ActionDrawBase {
public:
    RS_ActionDrawImage(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    // An empty request: no file, one unit per pixel, middle brightness and contrast.
    void reset();
    // The picture file, its original's name and the size it is fitted into, in drawing units.
    void requestImageOpen(const std::string& file, const std::string& name, double width, double height);
    // Adds the picture on the image layer of the active pair in one undo step and finishes; stays current
    // while no file is set. A file that is not a readable picture adds nothing.
    void trigger() override;

    const RS_ImageData& getRequest() const { return request; }
    // The picture the last trigger added to the drawing; null before, or when it added nothing.
    RS_Entity* getPlaced() const { return placed; }

private:
    RS_ImageData request;
    RS_Entity* placed = nullptr;
};
