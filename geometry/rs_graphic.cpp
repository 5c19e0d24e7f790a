// Drawing: its lists and the settings it keeps as drawing variables.
#include "rs_graphic.h"

namespace {
// Drawing variables of the unit setting and their group code.
const char* const UnitVariable = "$INSUNITS";
constexpr int IntegerGroupCode = 70;
}

RS_Graphic::RS_Graphic(RS_EntityContainer* parent)
    : RS_Document(parent)
{
}

void RS_Graphic::setUnit(RS2::Unit u) { variableDict.add(UnitVariable, static_cast<int>(u), IntegerGroupCode); }

RS2::Unit RS_Graphic::getUnit() const
{
    return static_cast<RS2::Unit>(variableDict.getInt(UnitVariable, static_cast<int>(RS2::None)));
}
