// The laser palette of a project tab: camera and machine buttons above the engrave layers of the drawing, with
// Up, Down and Delete for the current layer row.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class LayerRowCommands;
class PaletteLaserPrivate;

class PaletteLaser : public QWidget {
    Q_OBJECT
public:
    explicit PaletteLaser(QWidget* parent = nullptr);
    ~PaletteLaser() override;

    // Rebuilds the rows from the facade when the layers or the units changed since the last build; while a row
    // is being edited the rebuild waits until the focus leaves the list.
    void updateLayerInfos();
    // Replaces every row by one per id, in order.
    void setLayerIds(const std::vector<int>& ids);
    void setCurrentLayerIndex(int row);
    void setCameraButtonsVisible(bool visible);
    void setTouchButtonVisible(bool visible);
    // A job on the machine has completed. Nothing of the palette depends on a job, so nothing changes.
    void produceFinish();
    // The row Up, Down and Delete act on: the current (highlighted) row; -1 without one.
    int getSelectedRow() const;
    int getRowCount() const;

private:
    friend class PaletteLaserPrivate;
    void createConnections();

    std::unique_ptr<PaletteLaserPrivate> d;
    LayerRowCommands* rowCommands = nullptr;
};
