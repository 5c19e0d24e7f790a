// The row commands of an engrave-layer list, shared by the palettes that show the layer rows: which row Up, Down
// and Delete act on, moving that row's layer up or down in the layer order, deleting it, opening a layer's
// settings, and the rows' names told apart. Each acts only when the selected row has what it needs (a row above,
// a row below, a row at all).
#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;

class LayerRowCommands : public QObject {
    Q_OBJECT
public:
    // Acts on the rows of list (engrave-layer rows); a click selects a row, a double-click opens its layer's
    // settings. Parented to the list.
    explicit LayerRowCommands(QListWidget* list);

    // The row the commands act on; -1 without one.
    int selectedRow() const { return selected; }
    void select(int row) { selected = row; }
    // Highlights the row (none when it is out of range) and selects the row the list then shows current.
    void setCurrentRow(int row);
    // A row was moved since the palette was made.
    bool moved() const { return anyMoved; }
    // Whether the layer whose row is to be current (the selection's, or the active one) differs from the one the
    // last currentRowFor() was given; always before the first.
    bool currentLayerChanged(int currentLayerId) const { return !anyShown || currentLayerId != shownLayerId; }
    // The row to make current once the rows show the layers again, by the rule of every palette of these rows: after
    // a move, the row the commands act on (keptRow, as it was before the rows were made again) stays current until
    // another layer is to be; otherwise the row of that layer. Notes the layer for currentLayerChanged().
    int currentRowFor(int currentLayerId, int keptRow);
    // The layer identifier shown in a row; -1 for none.
    int layerIdOfRow(int row) const;
    // The row showing that layer; -1 for none.
    int rowOfLayer(int layerId) const;
    // Tells the rows apart once the list is made: a row names its layer by the pair's number, which the pair's
    // line or fill layer and its image layer share, so the image layer's row shows a picture while the other one
    // is listed too.
    void nameRows() const;

public slots:
    // Moves the selected row's layer one place up or down through the facade; the selection follows it.
    void moveUp() { move(-1); }
    void moveDown() { move(1); }
    // Asks the main window to delete the selected row's layer.
    void removeSelected();

private:
    void move(int step);
    void openSettings(QListWidgetItem* item) const;

    QListWidget* list;
    int selected = -1;
    bool anyMoved = false;
    // The layer last given to currentRowFor().
    bool anyShown = false;
    int shownLayerId = -1;
};
