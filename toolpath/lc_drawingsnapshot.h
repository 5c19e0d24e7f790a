// A private copy of a drawing and of the machine and stock settings, for job writers on export threads.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lc_device.h"
#include "lc_stock.h"

class RS_EngraveConfig;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Layer;
class RS_ToolpathConfig;

// Taken on the GUI thread, where the drawing and the process-wide settings are edited; afterwards it
// shares nothing with them, so a writer may read it on any thread while the user goes on editing.
// The copy holds clones of the visible top-level entities (clones are deep) and of the blocks, the CAD layers, the
// engrave-layer list and toolpath list in order, and the layers and configurations the entities point at,
// re-pointed to the copies: a shape on a hidden CAD layer stays hidden in the copy, and the DXF export names the
// layers.
class LC_DrawingSnapshot {
public:
    // What of the drawing's top level the copy takes: what is shown, for the jobs and exports; or the shapes on
    // hidden CAD layers as well (hidden still), for a project, which keeps all the user was given.
    enum class Shapes { Shown, HiddenToo };

    // What a copy is taken from, as counts that move whenever any of it changes: the drawing (its shapes, layers and
    // toolpaths), the machine's settings and the stock's. What was made of a copy is what a copy taken now would
    // give while the stamp taken now is equal to the copy's.
    struct Stamp {
        std::uint64_t drawing = 0;
        std::uint64_t device = 0;
        std::uint64_t stock = 0;

        bool operator==(const Stamp& other) const
        {
            return drawing == other.drawing && device == other.device && stock == other.stock;
        }
        bool operator!=(const Stamp& other) const { return !(*this == other); }
    };
    static Stamp stampOf(const RS_Graphic& drawing);

    explicit LC_DrawingSnapshot(RS_Graphic& drawing, Shapes shapes = Shapes::Shown);
    ~LC_DrawingSnapshot();
    LC_DrawingSnapshot(const LC_DrawingSnapshot&) = delete;
    LC_DrawingSnapshot& operator=(const LC_DrawingSnapshot&) = delete;

    RS_Graphic* graphic() const { return copy.get(); }
    const LC_Device::Settings& device() const { return deviceSettings; }
    const LC_Stock::Settings& stock() const { return stockSettings; }

private:
    void repoint(RS_Entity* entity, RS_EntityContainer* parent);
    RS_EngraveConfig* engraveCopyOf(RS_EngraveConfig* config);
    RS_ToolpathConfig* toolpathCopyOf(RS_ToolpathConfig* config);

    // Declared before the drawing so that they outlive the entities that point at them.
    std::vector<std::unique_ptr<RS_EngraveConfig>> strayEngraveConfigs;
    std::vector<std::unique_ptr<RS_ToolpathConfig>> strayToolpaths;
    std::unordered_map<const RS_Layer*, RS_Layer*> layerCopies;
    std::unordered_map<const RS_EngraveConfig*, RS_EngraveConfig*> engraveCopies;
    std::unordered_map<const RS_ToolpathConfig*, RS_ToolpathConfig*> toolpathCopies;
    std::unique_ptr<RS_Graphic> copy;
    LC_Device::Settings deviceSettings;
    LC_Stock::Settings stockSettings;
};
