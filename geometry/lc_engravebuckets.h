// Entities sorted into one list per engrave layer, for the drawing passes that fill a fill layer's paths.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_GraphicView;
class RS_Painter;

// The lists do not own the entities, which keep their parents. GUI thread only.
class LC_EngraveBuckets {
public:
    // Key of the entities that have no engrave layer.
    static constexpr int NoLayer = -1;

    LC_EngraveBuckets() = default;
    ~LC_EngraveBuckets();
    LC_EngraveBuckets(const LC_EngraveBuckets&) = delete;
    LC_EngraveBuckets& operator=(const LC_EngraveBuckets&) = delete;

    // Appends e to the list of its engrave layer (its own or its nearest ancestor's).
    void assign(RS_Entity* e);
    // Appends what of e burns on a layer of its own: a group taken apart down to its shown leaves, any other
    // entity whole.
    void collect(RS_Entity* e);
    // The list of an engrave layer identifier, or null.
    RS_EntityContainer* find(int key) const;
    // The lists in the order their first entity arrived.
    std::size_t size() const { return buckets.size(); }
    RS_EntityContainer& at(std::size_t i) const { return *buckets[i]; }

    // A fill layer first gets the odd-even path of the list's visible entities filled in its colour; then each
    // entity is drawn with its pen. config may be null (no fill).
    static void draw(RS_Painter* painter, RS_GraphicView* view, RS_EntityContainer& bucket,
                     const RS_EngraveConfig* config, double& patternOffset);

private:
    std::vector<std::unique_ptr<RS_EntityContainer>> buckets;
    std::unordered_map<int, std::size_t> byKey;
};
