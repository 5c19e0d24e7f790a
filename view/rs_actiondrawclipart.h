// Places one clip-art drawing from an SVG file in the middle of the page.
#pragma once

#include "lc_actiondrawbase.h"
#include "lc_fileresult.h"
#include "rs_clipart.h"

class RS_ActionDrawClipart : public LC_ActionDrawBase {
public:
    RS_ActionDrawClipart(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    void reset();
    void requestClipartOpen(const std::string& path);
    // Adds the clip-art on the active layers in one undo step and finishes; a file that yields no outline
    // adds nothing.
    void trigger() override;

    const RS_ClipartData& getRequest() const { return request; }
    // The clip-art the last trigger added to the drawing; null before, or when it added nothing.
    RS_Entity* getPlaced() const { return placed; }
    // What reading the file came to at the last trigger: why it failed, or what it left out.
    const LC_FileResult& getRead() const { return read; }

private:
    RS_ClipartData request;
    RS_Entity* placed = nullptr;
    LC_FileResult read;
};
