// CAD layer list: merging adds, removal with re-activation, toggles and listener notification.
#include "rs_layerlist.h"

#include <algorithm>
#include <memory>

// Keeps raw layer pointers in one vector and tells registered listeners about changes. Adding a
// layer either merges it into one of the same name or inserts it and sorts again, so an index can
// go stale while a pointer still holds. Events go out through notifyListeners, and setModified
// raises one of its own. The toggles raise the modified event before the specific one, while add,
// remove and edit raise it after.
template <class Call> void RS_LayerList::notifyListeners(Call call)
{
    // A copy, so that a listener may unregister itself while it is being told.
    const auto current = listeners;
    for (RS_LayerListListener* l : current)
        call(l);
}

RS_LayerList::~RS_LayerList()
{
    for (RS_Layer* l : layers)
        delete l;
}

void RS_LayerList::clear()
{
    // By the time the first delete runs, releaseAll has emptied the list and told the listeners,
    // so none of them can reach a deleted layer through the list.
    for (RS_Layer* l : releaseAll())
        delete l;
}

RS_LayerList::Storage RS_LayerList::releaseAll()
{
    Storage taken;
    taken.swap(layers);
    // The list no longer holds the active layer; a new document activates its own.
    active = nullptr;
    setModified(true);
    return taken;
}

RS_Layer* RS_LayerList::first() const { return layers.empty() ? nullptr : layers.front(); }

RS_Layer* RS_LayerList::last() const { return layers.empty() ? nullptr : layers.back(); }

RS_Layer* RS_LayerList::find(std::string const& name) const
{
    for (RS_Layer* l : layers)
        if (l->getName() == name)
            return l;
    return nullptr;
}

RS_Layer* RS_LayerList::find(unsigned int id) const
{
    for (RS_Layer* l : layers)
        if (l->getId() == id)
            return l;
    return nullptr;
}

int RS_LayerList::getIndex(std::string const& name) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->getName() == name)
            return static_cast<int>(i);
    return -1;
}

int RS_LayerList::getIndex(RS_Layer* layer) const
{
    const auto it = std::find(layers.begin(), layers.end(), layer);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// An unlisted name makes find return null, which leaves no layer active.
void RS_LayerList::activate(std::string const& name, bool notify) { activate(find(name), notify); }

void RS_LayerList::activate(RS_Layer* layer, bool notify)
{
    active = layer;
    if (notify)
        notifyListeners([this](RS_LayerListListener* l) { l->layerActivated(active); });
}

void RS_LayerList::add(RS_Layer* layer)
{
    if (!layer)
        return;

    if (RS_Layer* existing = find(layer->getName())) {
        // Adding a listed layer again must not delete the layer the list still holds.
        if (existing == layer)
            return;
        // Deletes the incoming layer on return, once its flags and pen are copied. The caller must
        // go on with the listed layer, not with the pointer it passed.
        std::unique_ptr<RS_Layer> merged(layer);
        if (!active)
            active = existing;
        // The existing layer keeps its id, name and list selection.
        existing->freeze(merged->isFrozen());
        existing->lock(merged->isLocked());
        existing->setPrint(merged->isPrint());
        existing->setConverted(merged->isConverted());
        existing->setConstruction(merged->isConstruction());
        existing->visibleInLayerList(merged->isVisibleInLayerList());
        existing->setPen(merged->getPen());
        return;
    }

    layers.push_back(layer);
    sort();
    notifyListeners([layer](RS_LayerListListener* l) { l->layerAdded(layer); });
    setModified(true);
    // Set after the events and without layerActivated: while layerAdded runs for the first layer,
    // getActive() is still null.
    if (!active)
        active = layer;
}

void RS_LayerList::remove(RS_Layer* layer)
{
    if (!layer)
        return;
    // Holds the layer until the method returns, so listeners can still read it in layerRemoved.
    std::unique_ptr<RS_Layer> doomed(layer);
    layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
    notifyListeners([layer](RS_LayerListListener* l) { l->layerRemoved(layer); });
    setModified(true);
    // Falls back to the first layer in the list, or to null when the list is now empty; no
    // layerActivated is sent.
    if (active == layer)
        active = first();
}

// Overwrites the layer in place, id and list selection included, so pointers to it held elsewhere
// stay valid. The source stays with the caller.
void RS_LayerList::edit(RS_Layer* layer, RS_Layer const& source)
{
    if (!layer)
        return;
    layer->setId(source.getId());
    layer->setName(source.getName());
    layer->setPen(source.getPen());
    layer->freeze(source.isFrozen());
    layer->lock(source.isLocked());
    layer->setPrint(source.isPrint());
    layer->setConverted(source.isConverted());
    layer->setConstruction(source.isConstruction());
    layer->visibleInLayerList(source.isVisibleInLayerList());
    layer->selectedInLayerList(source.isSelectedInLayerList());
    notifyListeners([layer](RS_LayerListListener* l) { l->layerEdited(layer); });
    setModified(true);
}

void RS_LayerList::sort()
{
    // Comparing bytes puts "Zone" before "axis" and "10" before "2".
    std::stable_sort(layers.begin(), layers.end(),
                     [](RS_Layer const* a, RS_Layer const* b) { return a->getName() < b->getName(); });
}

void RS_LayerList::toggle(std::string const& name) { toggle(find(name)); }

void RS_LayerList::toggle(RS_Layer* layer)
{
    if (!layer)
        return;
    layer->toggle();
    setModified(true);
    notifyListeners([layer](RS_LayerListListener* l) { l->layerToggled(layer); });
}

void RS_LayerList::toggleLock(RS_Layer* layer)
{
    if (!layer)
        return;
    layer->toggleLock();
    setModified(true);
    notifyListeners([layer](RS_LayerListListener* l) { l->layerLockToggled(layer); });
}

void RS_LayerList::togglePrint(RS_Layer* layer)
{
    if (!layer)
        return;
    layer->togglePrint();
    setModified(true);
    notifyListeners([layer](RS_LayerListListener* l) { l->layerPrintToggled(layer); });
}

void RS_LayerList::toggleConstruction(RS_Layer* layer)
{
    if (!layer)
        return;
    layer->toggleConstruction();
    setModified(true);
    notifyListeners([layer](RS_LayerListListener* l) { l->layerConstructionToggled(layer); });
}

void RS_LayerList::freezeAll(bool freeze)
{
    // Layers hidden in the layer list keep their state. The flag is set rather than flipped, and a
    // single event with null stands for the whole change.
    for (RS_Layer* l : layers)
        if (l->isVisibleInLayerList())
            l->freeze(freeze);
    setModified(true);
    notifyListeners([](RS_LayerListListener* l) { l->layerToggled(nullptr); });
}

void RS_LayerList::lockAll(bool lock)
{
    for (RS_Layer* l : layers)
        if (l->isVisibleInLayerList())
            l->lock(lock);
    setModified(true);
    notifyListeners([](RS_LayerListListener* l) { l->layerToggled(nullptr); });
}

// Listeners are not owned. One that is added twice is told twice, and removeListener takes out a
// single registration.
void RS_LayerList::addListener(RS_LayerListListener* listener) { listeners.push_back(listener); }

void RS_LayerList::removeListener(RS_LayerListListener* listener)
{
    const auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

// Announces the value even when it has not changed.
void RS_LayerList::setModified(bool m)
{
    modified = m;
    notifyListeners([m](RS_LayerListListener* l) { l->layerListModified(m); });
}
