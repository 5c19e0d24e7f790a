// Filter of the LFF font format code: the number writer it keeps for font files.
#include "rs_filterlff.h"

#include "rs_utility.h"

void RS_FilterLFF::stream(std::ofstream& out, double value) { out << RS_Utility::doubleToString(value, 6); }
