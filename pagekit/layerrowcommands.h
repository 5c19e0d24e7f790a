// The row commands of an engrave-layer list, shared by the palettes that show the layer rows: move the selected
// row's layer up or down in the layer order, delete it, open a layer's settings. Each acts only when the selected
// row has what it needs (a row above, a row below, a row at all).
#pragma once

#include <functional>

namespace LayerRowCommands {
// The layer identifier shown in a row.
using IdOfRow = std::function<int(int row)>;

// Moves the selected row's layer one place up (step -1) or down (step +1) through the facade; the selected row
// follows it. True when it moved.
bool move(int& selectedRow, int rowCount, int step, const IdOfRow& idOfRow);
// Asks the main window to delete the selected row's layer.
void remove(int selectedRow, int rowCount, const IdOfRow& idOfRow);
// Opens the layer's settings; nothing for a row without a layer (negative).
void openSettings(int layerId);
} // namespace LayerRowCommands
