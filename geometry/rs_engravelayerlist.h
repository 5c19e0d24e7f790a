// The drawing's ordered, owning list of engrave layers, and the colour slot tables of layer ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rs.h"
#include "rs_engraveconfig.h"
#include "rs_ownedptriterator.h"

class RS_EngraveLayerList {
public:
    using iterator = RS_OwnedPtrIterator<RS_EngraveConfig>;

    RS_EngraveLayerList() = default;
    virtual ~RS_EngraveLayerList() = default;
    RS_EngraveLayerList(RS_EngraveLayerList const&) = delete;
    RS_EngraveLayerList& operator=(RS_EngraveLayerList const&) = delete;

    // Deletes every config; the next add() makes its config active.
    void clear();
    std::uint16_t count() const { return static_cast<std::uint16_t>(configs.size()); }
    iterator begin() const { return iterator(configs.begin()); }
    iterator end() const { return iterator(configs.end()); }
    // Null on an empty list.
    RS_EngraveConfig* first() const;
    RS_EngraveConfig* last() const;

    void activate(RS_EngraveConfig* config) { active = config; }
    RS_EngraveConfig* getActive() const { return active; }
    // Takes ownership; null is ignored. Does not mark the list modified.
    void add(RS_EngraveConfig* config);
    // Drops this list's configs and takes every config of source with its active one and modified flag,
    // leaving source empty. The configs keep their addresses: whatever points at them stays right.
    void takeOver(RS_EngraveLayerList& source);

    // First config in list order with that id, or null.
    RS_EngraveConfig* getLayerParam(int id) const;
    static std::uint32_t getLayerColor(int id);
    static std::string getLayerTag(int id);
    // Even id of a slot tag (exact text); 0 for any unknown text.
    static int getLayerId(std::string const& tag);

    // Out-of-range indexes change nothing.
    void modifyLayerIndex(int id, int index, bool move);
    void modifyLayerName(int id, std::string const& name);
    void modifyLayerMode(int id, RS2::EngraveMode mode);
    void modifyLayerImageMode(int id, RS2::DitheringMode mode);
    void modifyLayerPower(int id, int power);
    void modifyLayerSpeed(int id, int speed);
    void modifyLayerUseZOffset(int id, bool use);
    void modifyLayerZOffset(int id, double offset);
    void modifyLayerNegativeImage(int id, bool negative);
    void toggleLayerView(int id);
    void toggleLayerOutput(int id);
    // Marks the config unused; with erase, also takes it out of the list (freed with clear() or the list).
    void deleteLayer(int id, bool erase);
    // Stable, by name, bytewise.
    void sort();

    void setModified(bool m) { modified = m; }
    virtual bool isModified() const { return modified; }

private:
    std::vector<std::unique_ptr<RS_EngraveConfig>> configs;
    // Erased configs: out of the list, but hidden (undoable) entities may still point at them.
    std::vector<std::unique_ptr<RS_EngraveConfig>> erased;
    RS_EngraveConfig* active = nullptr;
    bool modified = false;
};
