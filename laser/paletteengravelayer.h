// The engrave-layer palette: the drawing's engrave layers as rows under a column header, with buttons that move the
// selected layer up or down in the layer order or delete it. It is the laser palette's layer block without the
// camera and machine buttons, and shows speeds as the facade keeps them (mm/min), whatever units the preferences
// choose. No page creates it yet: the design page shows the laser palette.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class PaletteEngraveLayerPrivate;
class QListWidgetItem;

class PaletteEngraveLayer : public QWidget {
    Q_OBJECT
public:
    explicit PaletteEngraveLayer(QWidget* parent = nullptr);
    ~PaletteEngraveLayer() override;

    // Rebuilds the rows from the facade's layers in use; the moved layer's row, or else the active layer's, is
    // current afterwards.
    void updateLayerInfos();
    void setLayerIds(const std::vector<int>& ids);
    void setCurrentLayerIndex(int row);

    int getRowCount() const;
    int getSelectedRow() const { return selectedRow; }

protected slots:
    void onLayerItemChanged(QListWidgetItem* item);
    void onLayerItemClicked(QListWidgetItem* item);
    void onLayerItemDoubleClicked(QListWidgetItem* item);
    void onLayerUpClicked();
    void onLayerDownClicked();
    void onLayerDeleteClicked();

private:
    friend class PaletteEngraveLayerPrivate;
    int layerIdOfRow(int row) const;

    std::unique_ptr<PaletteEngraveLayerPrivate> d;
    // Set by the first move up or down and kept: from then on the list's own changes leave the selection alone.
    bool moved = false;
    int selectedRow = -1;
};
