// Engrave layer parameters with their defaults.
#include "rs_engraveconfig.h"

#include <memory>

RS_EngraveConfig::RS_EngraveConfig(int layerId) : id(static_cast<std::uint16_t>(layerId)) {}

RS_EngraveConfig* RS_EngraveConfig::clone() const { return std::make_unique<RS_EngraveConfig>(*this).release(); }
