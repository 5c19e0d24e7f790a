// The drawing's CAD layers, sorted by name, with the active layer and change listeners.
#pragma once

#include <string>
#include <vector>

#include "rs_layer.h"
#include "rs_layerlistlistener.h"

class RS_LayerList {
public:
    using Storage = std::vector<RS_Layer*>;

    // The list owns its layers: it deletes them when they are removed, merged away, cleared or when the
    // list goes. Its drawing keeps every entity, undo record and block on a listed layer (removing a layer
    // first moves them to layer "0"), and deletes its entities before its layers.
    RS_LayerList() = default;
    virtual ~RS_LayerList();
    RS_LayerList(RS_LayerList const&) = delete;
    RS_LayerList& operator=(RS_LayerList const&) = delete;

    // Deletes every layer and forgets the active layer.
    void clear();
    // Empties the list without deleting: the layers pass to the caller, in list order.
    Storage releaseAll();
    unsigned count() const { return static_cast<unsigned>(layers.size()); }
    // Throws std::out_of_range past the end.
    RS_Layer* at(unsigned index) const { return layers.at(index); }
    Storage::iterator begin() { return layers.begin(); }
    Storage::iterator end() { return layers.end(); }
    Storage::const_iterator begin() const { return layers.begin(); }
    Storage::const_iterator end() const { return layers.end(); }
    // Null on an empty list.
    RS_Layer* first() const;
    RS_Layer* last() const;

    RS_Layer* find(std::string const& name) const;
    RS_Layer* find(unsigned int id) const;
    int getIndex(std::string const& name) const;
    int getIndex(RS_Layer* layer) const;

    void activate(std::string const& name, bool notify = false);
    void activate(RS_Layer* layer, bool notify = false);
    RS_Layer* getActive() const { return active; }

    // Takes the layer; a layer whose name is already listed is merged into it and deleted.
    virtual void add(RS_Layer* layer);
    // Takes the layer out of the list and deletes it.
    virtual void remove(RS_Layer* layer);
    virtual void edit(RS_Layer* layer, RS_Layer const& source);
    // Stable, by name, bytewise.
    void sort();

    void toggle(std::string const& name);
    void toggle(RS_Layer* layer);
    void toggleLock(RS_Layer* layer);
    void togglePrint(RS_Layer* layer);
    void toggleConstruction(RS_Layer* layer);
    void freezeAll(bool freeze);
    void lockAll(bool lock);

    void addListener(RS_LayerListListener* listener);
    void removeListener(RS_LayerListListener* listener);

    void setModified(bool m);
    virtual bool isModified() const { return modified; }

private:
    template <class Call> void notifyListeners(Call call);

    Storage layers;
    std::vector<RS_LayerListListener*> listeners;
    RS_Layer* active = nullptr;
    bool modified = false;
};
