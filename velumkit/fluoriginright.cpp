// Origin picker item of the right column: the radio glyph at the left, then the text.
#include "fluoriginright.h"

FluOriginRight::FluOriginRight(QWidget* parent) : FluOriginItem(true, parent, parent) {}
