// Drawing: its lists and the settings it keeps as drawing variables.
#include "rs_graphic.h"

namespace {
// Drawing variables of the unit setting and their group code.
const char* const GraphicUnitVariable = "$INSUNITS";
constexpr int GraphicIntegerGroupCode = 70;
}

RS_Graphic::RS_Graphic(RS_EntityContainer* parent)
    : RS_Document(parent)
{
}

void RS_Graphic::setUnit(RS2::Unit u) { variableDict.add(GraphicUnitVariable, static_cast<int>(u), GraphicIntegerGroupCode); }

RS2::Unit RS_Graphic::getUnit() const
{
    return static_cast<RS2::Unit>(variableDict.getInt(GraphicUnitVariable, static_cast<int>(RS2::None)));
}

void RS_Graphic::setMargins(double left, double top, double right, double bottom)
{
    if (left >= 0.0) {
        marginLeft = left;
    }
    if (top >= 0.0) {
        marginTop = top;
    }
    if (right >= 0.0) {
        marginRight = right;
    }
    if (bottom >= 0.0) {
        marginBottom = bottom;
    }
}

void RS_Graphic::setPagesNum(int horizontal, int vertical)
{
    if (horizontal > 0) {
        pagesNumHoriz = horizontal;
    }
    if (vertical > 0) {
        pagesNumVert = vertical;
    }
}
