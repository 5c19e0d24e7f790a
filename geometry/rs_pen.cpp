// Pen comparison and validity.
#include "rs_pen.h"

// Builds pens from drawing attributes or from flags alone; validity rests on the flags, which
// equality ignores, so an invalid pen can equal a valid one.
RS_Pen::RS_Pen(RS_Color const& c, RS2::LineWidth w, RS2::LineType t) : lineType(t), width(w) { color = c; }

RS_Pen::RS_Pen(unsigned int flags) : RS_Flags(flags) {}

bool RS_Pen::isValid() const { return !getFlag(RS2::FlagInvalid); }

bool RS_Pen::operator==(RS_Pen const& other) const
{
    return lineType == other.lineType && width == other.width && color == other.color && paintStyle == other.paintStyle;
}
