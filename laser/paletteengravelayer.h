// The engrave-layer palette: the drawing's engrave layers as rows under a column header, with buttons that move the
// selected layer up or down in the layer order or delete it. It is the laser palette's layer block without the
// camera and machine buttons, and shows speeds as the facade keeps them (mm/min), whatever units the preferences
// choose. No page creates it yet: the design page shows the laser palette.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class PaletteEngraveLayerPrivate;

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
    int getSelectedRow() const;

private:
    friend class PaletteEngraveLayerPrivate;

    std::unique_ptr<PaletteEngraveLayerPrivate> d;
};
