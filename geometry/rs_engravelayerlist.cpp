// Engrave layer list: lookup by id, per-layer edits, and the colour slot of each id.
#include "rs_engravelayerlist.h"

#include <algorithm>
#include <iterator>

namespace {

// One row per colour slot 1..5 (ids 2..11); every other id uses the black row.
struct EngraveSlot {
    const char* tag;
    std::uint32_t color;
};
// The position in this table is the slot number less one. Each color repeats the six hex digits of
// its tag with ff in front, so both must be changed together.
constexpr EngraveSlot kEngraveSlots[] = {
    {"#ff0000", 0xffff0000u}, {"#ff8000", 0xffff8000u}, {"#8800f2", 0xff8800f2u},
    {"#0000fb", 0xff0000fbu}, {"#fb00fb", 0xfffb00fbu},
};
constexpr EngraveSlot kEngraveDefaultSlot = {"#000000", 0xff000000u};
constexpr int kEngraveFirstSlotId = 2;
constexpr int kEngraveLastSlotId = 11;

EngraveSlot const& engraveSlotOf(int id)
{
    if (id < kEngraveFirstSlotId || id > kEngraveLastSlotId)
        return kEngraveDefaultSlot;
    // The two ids of a slot share one row: ids 2 and 3 give (1) - 1 = 0, ids 10 and 11 give (5) -
    // 1 = 4.
    return kEngraveSlots[(id >> 1) - 1];
}

} // namespace

void RS_EngraveLayerList::clear()
{
    // The erased configs are freed here too, so no entity may go on using a config pointer from
    // this list afterwards.
    active = nullptr;
    configs.clear();
    erased.clear();
    modified = true;
}

RS_EngraveConfig* RS_EngraveLayerList::first() const { return configs.empty() ? nullptr : configs.front().get(); }

RS_EngraveConfig* RS_EngraveLayerList::last() const { return configs.empty() ? nullptr : configs.back().get(); }

void RS_EngraveLayerList::add(RS_EngraveConfig* config)
{
    if (!config)
        return;
    // Listed once only: owning it twice would free it twice.
    if (std::any_of(configs.begin(), configs.end(), [config](auto const& c) { return c.get() == config; }))
        return;
    configs.emplace_back(config);
    if (!active)
        active = config;
}

void RS_EngraveLayerList::takeOver(RS_EngraveLayerList& source)
{
    // Without this test, the clearing of source below would empty the list itself.
    if (&source == this)
        return;
    // The assignment frees the configs this list owned before, and the next one does the same for
    // its erased ones.
    configs = std::move(source.configs);
    erased = std::move(source.erased);
    active = source.active;
    modified = source.modified;
    source.configs.clear();
    source.erased.clear();
    // The source no longer owns that config, so it must not go on pointing at it.
    source.active = nullptr;
}

RS_EngraveConfig* RS_EngraveLayerList::getLayerParam(int id) const
{
    // The 16-bit id is widened to int for the test, so a negative id or one above 65535 matches
    // nothing instead of wrapping.
    for (auto const& c : configs)
        if (c->id == id)
            return c.get();
    return nullptr;
}

std::uint32_t RS_EngraveLayerList::getLayerColor(int id) { return engraveSlotOf(id).color; }

std::string RS_EngraveLayerList::getLayerTag(int id) { return engraveSlotOf(id).tag; }

int RS_EngraveLayerList::getLayerId(std::string const& tag)
{
    // Steps of two visit the even id of each slot. The black tag is not among them, so it gives 0
    // like an unknown text.
    for (int id = kEngraveFirstSlotId; id <= kEngraveLastSlotId; id += 2)
        if (tag == engraveSlotOf(id).tag)
            return id;
    return 0;
}

// The index is stored in the config even when move is false; move also changes its place in the
// list.
void RS_EngraveLayerList::modifyLayerIndex(int id, int index, bool move)
{
    if (index < 0 || index >= static_cast<int>(configs.size()))
        return;
    auto found = std::find_if(configs.begin(), configs.end(), [id](auto const& c) { return c->id == id; });
    if (found == configs.end())
        return;
    (*found)->order = static_cast<std::uint16_t>(index);
    if (!move)
        return;
    // Taken out before the erase, so that only an empty pointer is destroyed. With A B C and A
    // going to index 2, the erase leaves B C and the insert at the end gives B C A.
    std::unique_ptr<RS_EngraveConfig> taken = std::move(*found);
    configs.erase(found);
    configs.insert(configs.begin() + index, std::move(taken));
}

// An unknown id changes nothing, here and in the edits below. None of them sets the modified flag;
// that is left to the caller.
void RS_EngraveLayerList::modifyLayerName(int id, std::string const& name)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->name = name;
}

void RS_EngraveLayerList::modifyLayerMode(int id, RS2::EngraveMode mode)
{
    // Odd ids are image layers; their mode is fixed.
    if (id % 2 != 0)
        return;
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->mode = mode;
}

void RS_EngraveLayerList::modifyLayerImageMode(int id, RS2::DitheringMode mode)
{
    // The reverse of the test in modifyLayerMode(): dithering applies to image layers, which have
    // odd ids.
    if (id % 2 == 0)
        return;
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->imageMode = mode;
}

// Sets the upper end of the power range; minPower stays as it is.
void RS_EngraveLayerList::modifyLayerPower(int id, int power)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->maxPower = power;
}

void RS_EngraveLayerList::modifyLayerSpeed(int id, int speed)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->speed = speed;
}

void RS_EngraveLayerList::modifyLayerUseZOffset(int id, bool use)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->useZOffset = use;
}

void RS_EngraveLayerList::modifyLayerZOffset(int id, double offset)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->zOffset = offset;
}

void RS_EngraveLayerList::modifyLayerNegativeImage(int id, bool negative)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->negative = negative;
}

void RS_EngraveLayerList::toggleLayerView(int id)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->visible = !c->visible;
}

void RS_EngraveLayerList::toggleLayerOutput(int id)
{
    if (RS_EngraveConfig* c = getLayerParam(id))
        c->output = !c->output;
}

void RS_EngraveLayerList::deleteLayer(int id, bool erase)
{
    auto found = std::find_if(configs.begin(), configs.end(), [id](auto const& c) { return c->id == id; });
    if (found == configs.end())
        return;
    (*found)->valid = false;
    if (!erase)
        return;
    // Read before the move below, after which the list entry is null and the comparison would
    // fail.
    const bool wasActive = found->get() == active;
    // This leaves a null entry until the erase that follows. Keep the two together, because the
    // lookups dereference every entry.
    erased.push_back(std::move(*found));
    configs.erase(found);
    // Never keep a pointer to the erased config.
    if (wasActive)
        active = first();
}

void RS_EngraveLayerList::sort()
{
    // Names compare as text, so "C10" comes before "C2". Only the owning pointers move, so the
    // active pointer and those held by entities stay right.
    std::stable_sort(configs.begin(), configs.end(), [](auto const& a, auto const& b) { return a->name < b->name; });
}
