// Origin picker item of the left column: the text, then its radio glyph at the right.
#include "fluoriginleft.h"

FluOriginLeft::FluOriginLeft(QWidget* parent) : FluOriginItem(false, parent, parent) {}
