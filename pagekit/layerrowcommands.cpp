// The row commands of an engrave-layer list.
#include "layerrowcommands.h"

#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace LayerRowCommands {
bool move(int& selectedRow, int rowCount, int step, const IdOfRow& idOfRow)
{
    const int target = selectedRow + step;
    if (selectedRow < 0 || selectedRow >= rowCount || target < 0 || target >= rowCount)
        return false;
    const int id = idOfRow(selectedRow);
    selectedRow = target;
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->slotLayerModifyIndex(static_cast<unsigned>(id), selectedRow);
    return true;
}

void remove(int selectedRow, int rowCount, const IdOfRow& idOfRow)
{
    if (selectedRow < 0 || selectedRow >= rowCount)
        return;
    if (ProjectWindow* window = ProjectWindow::get())
        window->onDlgDeleteLayer(idOfRow(selectedRow));
}

void openSettings(int layerId)
{
    if (ProjectWindow* window = ProjectWindow::get(); window && layerId >= 0)
        window->onLayerPropertiesClicked(layerId);
}
} // namespace LayerRowCommands
