// The row commands of an engrave-layer list.
#include "layerrowcommands.h"

#include <QListWidget>

#include "engravelayeritem.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

// Turns clicks and button commands on a layer list into calls on the project window and the
// application facade. The row that commands act on is held in `selected`, and layer ids are read
// from the row widgets when needed. A move changes `selected` and asks the facade for the new
// order without touching the list's items; currentRowFor() then chooses the row to show and
// setCurrentRow() brings list and field together. The object is the list's child and goes with it.
LayerRowCommands::LayerRowCommands(QListWidget* list) : QObject(list), list(list)
{
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { select(this->list->row(item)); });
    connect(list, &QListWidget::itemDoubleClicked, this, &LayerRowCommands::openSettings);
}

void LayerRowCommands::setCurrentRow(int row)
{
    // A row outside the list, such as 3 in a list of three, becomes -1 and clears the current row;
    // `selected` is then read back so that both agree.
    list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
    selected = list->currentRow();
}

int LayerRowCommands::currentRowFor(int currentLayerId, int keptRow)
{
    // Worked out before the fields below take the new id. After a move the kept row wins while the
    // current layer is unchanged; otherwise the current layer's row is looked up, giving -1 if it
    // is not listed.
    const bool keepMoved = anyMoved && !currentLayerChanged(currentLayerId);
    anyShown = true;
    shownLayerId = currentLayerId;
    return keepMoved ? keptRow : rowOfLayer(currentLayerId);
}

// Gives -1 when there is no such row or its widget is not an EngraveLayerItem.
int LayerRowCommands::layerIdOfRow(int row) const
{
    QListWidgetItem* item = list->item(row);
    const auto* rowWidget = item ? qobject_cast<const EngraveLayerItem*>(list->itemWidget(item)) : nullptr;
    return rowWidget ? rowWidget->getLayerId() : -1;
}

int LayerRowCommands::rowOfLayer(int layerId) const
{
    for (int row = 0; row < list->count(); ++row) {
        if (layerIdOfRow(row) == layerId)
            return row;
    }
    return -1;
}

void LayerRowCommands::nameRows() const
{
    for (int row = 0; row < list->count(); ++row) {
        const int id = layerIdOfRow(row);
        auto* rowWidget = qobject_cast<EngraveLayerItem*>(list->itemWidget(list->item(row)));
        // An odd id is paired with the even id just below it: for layer 7, 7 & ~1 is 6, so its row
        // is told whether layer 6 is listed too.
        if (rowWidget && (id & 1) != 0)
            rowWidget->setPictureName(rowOfLayer(id & ~1) >= 0);
    }
}

void LayerRowCommands::move(int step)
{
    const int rowCount = list->count();
    const int target = selected + step;
    if (selected < 0 || selected >= rowCount || target < 0 || target >= rowCount)
        return;
    // The id is read before `selected` changes, as it must be that of the layer being moved, not
    // of the one at the target row.
    const int id = layerIdOfRow(selected);
    selected = target;
    anyMoved = true;
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->slotLayerModifyIndex(static_cast<unsigned>(id), selected);
}

void LayerRowCommands::removeSelected()
{
    if (selected < 0 || selected >= list->count())
        return;
    if (ProjectWindow* window = ProjectWindow::get())
        window->onDlgDeleteLayer(layerIdOfRow(selected));
}

void LayerRowCommands::openSettings(QListWidgetItem* item) const
{
    const int layerId = layerIdOfRow(list->row(item));
    // A row without a layer id gives -1 and opens nothing.
    if (ProjectWindow* window = ProjectWindow::get(); window && layerId >= 0)
        window->onLayerPropertiesClicked(layerId);
}
