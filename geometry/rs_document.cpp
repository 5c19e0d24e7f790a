// Document root: by-layer active pen and an owning entity list.
#include "rs_document.h"

#include "rs_color.h"

RS_Document::RS_Document(RS_EntityContainer* parent)
    : RS_EntityContainer(parent, true),
      activePen(RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), RS2::WidthByLayer, RS2::LineByLayer)
{
    activePen.setPaintStyle(RS2::PaintByLayer);
}
