// Text tool.
#include "rs_actiondrawtext.h"

#include <memory>


#include "lc_viewlog.h"
#include "qg_graphicview.h"
#include "rs_text.h"

// Builds a text from the requested content, font, style and size, gives up when it has no glyphs,
// and otherwise centres it on the page and adds it to the drawing.
RS_ActionDrawText::RS_ActionDrawText(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw Text", c, view)
{
    actionType = RS2::ActionDrawText;
}

void RS_ActionDrawText::reset()
{
    fontFamily.clear();
    content.clear();
}

void RS_ActionDrawText::trigger()
{
    RS_PreviewActionInterface::trigger();
    const RS_TextData data(RS_Vector(0.0, 0.0), RS_Vector(0.0, 0.0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                           RS_TextData::HAlignLeft, RS_TextData::None, content, fontFamily, 0.0, textSize,
                           styleCode == Bold, styleCode == Italic, RS2::NoUpdate);
    // Held by a unique_ptr until it is added, so the early return below frees it.
    auto text = std::make_unique<RS_Text>(&container, data);
    text->update();
    if (text->isEmpty()) {
        qCWarning(lcView) << "no glyphs for the text in" << QString::fromStdString(fontFamily);
        finish(false);
        return;
    }
    takeActiveLayerAndPen(text.get(), true);
    text->calculateBorders();
    const RS_Vector target = pageCentred(text->getMax() - text->getMin());
    // Shifts from the box's corner, not the baseline origin: a corner at (1, -4) and a target of
    // (80, 120) give a move of (79, 124).
    text->move(target - text->getMin());

    RS_Text* added = text.release();
    addWithUndo(added);
    finishSelecting(added);
    graphicView.moveRelativeZero(target);
    reportEntity(added);
}
