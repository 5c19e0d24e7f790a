// Hatch pattern container.
#include "rs_pattern.h"

// Keeps the requested name; loading merely reports a flag that stays false.
RS_Pattern::RS_Pattern(const std::string& name) : RS_EntityContainer(nullptr, true), fileName(name) {}

bool RS_Pattern::loadPattern() { return loaded; }
