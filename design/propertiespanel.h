// The right-hand column of a design page: the device card, the laser or CNC palette, the "Produce Preview"
// button and a thin bar following the job's sent lines.
#pragma once

#include <QFrame>
#include <memory>

class PaletteCard;
class PaletteCNC;
class PaletteLaser;
class PropertiesPanelPrivate;

class PropertiesPanel : public QFrame {
    Q_OBJECT
public:
    explicit PropertiesPanel(QWidget* parent = nullptr);
    ~PropertiesPanel() override;

    void setCameraButtonsVisible(bool visible);
    void setTouchButtonVisible(bool visible);
    // Reloads the laser palette's layer rows and, in CNC work, the CNC palette's toolpath rows.
    void requestLayerInfos();
    void switchLaserMode();
    void switchCNCMode();
    bool isLaserMode() const;

    PaletteCard* getPaletteCard() const;
    PaletteLaser* getPaletteLaser() const;
    PaletteCNC* getPaletteCNC() const;

private:
    friend class PropertiesPanelPrivate;
    std::unique_ptr<PropertiesPanelPrivate> d;
};
