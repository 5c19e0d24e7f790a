// The engrave layers the tools create: each colour pair has a vector layer (even id) and an image layer (odd id).
#pragma once

#include <string>

class RS_EngraveConfig;
class RS_EngraveLayerList;

class LC_EngravePairs {
public:
    // "C" and the pair number in two digits: "C01" for ids 2 and 3.
    static std::string configName(int id);
    // The image layer of id's pair, added in image mode when the list lacks it; null without a list.
    static RS_EngraveConfig* imageLayerOf(RS_EngraveLayerList* list, int id, bool* created = nullptr);
};
