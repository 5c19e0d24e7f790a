// One CAD layer: name, id of its engrave colour slot, the pen that by-layer entities inherit, and state flags.
#pragma once

#include <cstdint>
#include <string>

#include "rs_pen.h"

struct RS_LayerData {
    RS_LayerData() = default;
    RS_LayerData(std::string const& name, RS_Pen const& pen, bool frozen, bool locked);

    std::uint16_t id = 0; // the even engrave id of the layer's colour slot
    std::string name;
    RS_Pen pen;
    bool frozen = false;
    bool locked = false;
    bool print = true;
    bool converted = false;
    bool construction = false;
    bool visibleInLayerList = true;
    bool selectedInLayerList = false;
};

class RS_Layer {
public:
    explicit RS_Layer(std::string const& name);

    // A heap copy of every field; the caller owns it.
    RS_Layer* clone() const;

    void setId(unsigned short id) { data.id = id; }
    unsigned short getId() const { return data.id; }
    void setName(std::string const& name) { data.name = name; }
    std::string getName() const { return data.name; }
    // The colour is assigned, so it becomes opaque.
    void setPen(RS_Pen const& pen) { data.pen = pen; }
    RS_Pen getPen() const { return data.pen; }

    void freeze(bool f) { data.frozen = f; }
    bool isFrozen() const { return data.frozen; }
    void toggle() { data.frozen = !data.frozen; }
    void lock(bool l) { data.locked = l; }
    bool isLocked() const { return data.locked; }
    void toggleLock() { data.locked = !data.locked; }
    void setPrint(bool p) { data.print = p; }
    bool isPrint() const { return data.print; }
    void togglePrint() { data.print = !data.print; }
    void setConverted(bool c) { data.converted = c; }
    bool isConverted() const { return data.converted; }
    void setConstruction(bool c) { data.construction = c; }
    bool isConstruction() const { return data.construction; }
    void toggleConstruction() { data.construction = !data.construction; }
    void visibleInLayerList(bool v) { data.visibleInLayerList = v; }
    bool isVisibleInLayerList() const { return data.visibleInLayerList; }
    void selectedInLayerList(bool s) { data.selectedInLayerList = s; }
    bool isSelectedInLayerList() const { return data.selectedInLayerList; }

private:
    RS_LayerData data;
};
