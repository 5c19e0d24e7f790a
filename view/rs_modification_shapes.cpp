// Booleans and offsets of the selected shapes through the polygon layer, back into closed polylines.
#include <memory>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_entitycontainer.h"
#include "rs_group.h"
#include "rs_modification.h"
#include "rs_polyline.h"

namespace {
// Result paths are resolved to two decimals of the drawing unit (the 1/128 grid).
constexpr int kShapesPrecision = 2;

// The entity whose layers a shape's result takes: the shape itself, or for a group its last member that is
// not a group, looked for from the end.
const RS_Entity* modificationLayerSource(const RS_Entity* shape)
{
    std::vector<const RS_Entity*> stack{shape};
    while (!stack.empty()) {
        const RS_Entity* e = stack.back();
        stack.pop_back();
        if (e->rtti() != RS2::EntityGroup) {
            return e;
        }
        for (const RS_Entity* member : *static_cast<const RS_EntityContainer*>(e)) {
            if (member != nullptr) {
                stack.push_back(member);
            }
        }
    }
    return shape;
}

void modificationAppendPaths(Clip::PathsD& to, Clip::PathsD&& more)
{
    for (Clip::PathD& p : more) {
        to.push_back(std::move(p));
    }
}

// Known codes: 1 union, 2 intersection, 3 difference, 4 exclusive or.
bool modificationBooleanCode(int code, Clip::ClipType& type)
{
    switch (code) {
    case 1:
        type = Clip::ClipType::Union;
        return true;
    case 2:
        type = Clip::ClipType::Intersection;
        return true;
    case 3:
        type = Clip::ClipType::Difference;
        return true;
    case 4:
        type = Clip::ClipType::Xor;
        return true;
    default:
        return false;
    }
}

Clip::PathsD modificationClip(Clip::ClipType type, const Clip::PathsD& subject, const Clip::PathsD& clip)
{
    Clip::ClipperD clipper(kShapesPrecision);
    clipper.AddSubject(subject);
    clipper.AddClip(clip);
    Clip::PathsD result;
    clipper.Execute(type, Clip::FillRule::NonZero, result);
    return result;
}
} // namespace

bool RS_Modification::boolean(RS_BooleanData& data)
{
    const std::vector<RS_Entity*> selected = selectedEntities();
    Clip::ClipType type = Clip::ClipType::None;
    // An unknown code would replace the shapes by nothing: it is refused like a bad count.
    if (selected.size() < 2 || !modificationBooleanCode(data.operation, type)
        || (selected.size() > 2 && type != Clip::ClipType::Union)) {
        return false;
    }
    RS_EngraveConfig* config = nullptr;
    Clip::PathsD subject;
    if (selected.size() == 2) {
        // The first shape that gives an outline is the subject, the other the clip.
        Clip::PathsD clip;
        for (const RS_Entity* e : selected) {
            Clip::PathsD paths = LC_ClipperPaths::breakShape(e);
            if (paths.empty()) {
                continue;
            }
            if (config == nullptr) {
                config = modificationLayerSource(e)->getEngraveConfig(true);
            }
            modificationAppendPaths(subject.empty() ? subject : clip, std::move(paths));
        }
        subject = modificationClip(type, subject, clip);
    } else {
        config = selected.back()->getEngraveConfig(true);
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            Clip::PathsD paths = LC_ClipperPaths::breakShape(*it);
            Clip::PathsD clip;
            modificationAppendPaths(subject.empty() ? subject : clip, std::move(paths));
            subject = modificationClip(Clip::ClipType::Union, subject, clip);
        }
    }

    auto result = std::make_unique<RS_Group>(container, true);
    for (const Clip::PathD& path : subject) {
        RS_Polyline* polyline = LC_ClipperPaths::createClosedPolyline(path, result.get());
        if (data.toActiveLayer) {
            polyline->setLayerToActive(false);
        }
        if (data.toActivePen) {
            polyline->setPenToActive(false);
        }
        polyline->setSelected(true);
        polyline->setEngraveConfig(config);
        result->addEntity(polyline);
    }
    result->setSelected(true);
    std::vector<RS_Entity*> list{result.release()};
    commit(list, data.copies == 0);
    return true;
}

bool RS_Modification::offset(RS_OffsetData& data)
{
    const std::vector<RS_Entity*> selected = selectedEntities();
    // Everything new goes on the layers of the first shape.
    RS_Layer* layer = nullptr;
    RS_EngraveConfig* config = nullptr;
    std::vector<Clip::PathsD> shapePaths;
    for (const RS_Entity* e : selected) {
        shapePaths.push_back(LC_ClipperPaths::breakShape(e));
        if (config == nullptr && !shapePaths.back().empty()) {
            const RS_Entity* source = modificationLayerSource(e);
            layer = source->getLayer(true);
            config = source->getEngraveConfig(true);
        }
    }
    const auto putOnLayers = [&](RS_Entity* e) {
        if (data.toActiveLayer) {
            e->setLayerToActive(false);
        }
        if (data.toActivePen) {
            e->setPenToActive(false);
        }
        e->setSelected(true);
        if (layer != nullptr) {
            e->setLayer(layer);
        }
        e->setEngraveConfig(config);
    };

    std::vector<RS_Entity*> list;
    Clip::PathsD paths;
    for (int pass = 0; pass < passes(data.copies); ++pass) {
        for (const Clip::PathsD& shape : shapePaths) {
            Clip::PathsD copy = shape;
            modificationAppendPaths(paths, std::move(copy));
        }
    }
    for (const Clip::PathD& outline : LC_ClipperPaths::offsetOutlines(std::move(paths), data.distance, data.joinCode)) {
        RS_Polyline* polyline = LC_ClipperPaths::createClosedPolyline(outline, container);
        putOnLayers(polyline);
        list.push_back(polyline);
    }
    // Kept sources stay as they are, each on its own layers (what they burn does not change), and only the new
    // outline is selected, as a drawing tool leaves its shape: a Delete or a drag after the offset acts on it
    // alone, and a redo brings back the outline alone.
    commit(list, data.copies == 0 && !data.keepSources);
    return true;
}
