// Engrave-layer pairs: names and image layers.
#include "lc_engravepairs.h"

#include <cstdio>

#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"

// Works on the low 16 bits of a layer id: the lowest bit tells vector from image, the rest is the
// pair number. An image layer is looked up first and made only when missing.
std::string LC_EngravePairs::configName(int id)
{
    char name[16];
    std::snprintf(name, sizeof name, "C%02d", (id & 0xffff) >> 1);
    return name;
}

RS_EngraveConfig* LC_EngravePairs::imageLayerOf(RS_EngraveLayerList* list, int id, bool* created)
{
    if (created != nullptr) {
        *created = false;
    }
    if (list == nullptr) {
        return nullptr;
    }
    // Id 6 gives 7 and 7 stays 7.
    const int imageId = (id & 0xffff) | 1;
    if (RS_EngraveConfig* found = list->getLayerParam(imageId)) {
        return found;
    }
    auto* config = new RS_EngraveConfig(imageId);
    config->name = configName(imageId);
    config->mode = RS2::EngraveImage;
    list->add(config);
    if (created != nullptr) {
        *created = true;
    }
    return config;
}
