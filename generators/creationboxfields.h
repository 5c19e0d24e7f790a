// The fields both box forms of the creation dialog start with: length, width, height, the groove with its
// slider, the material thickness and the laser offset, in the order the generators take them.
#pragma once

#include <QObject>
#include <functional>

class FluDoubleSpinBox;
class FluGridLayout;
class FluSlider;
class FluText;
class QWidget;

class CreationBoxFields : public QObject {
    Q_OBJECT
public:
    // Builds the fields with the groove given (the slider shows it × 100) and lays them out from row 0 of grid,
    // the slider on a row of its own under the groove. The fields live in parent.
    CreationBoxFields(QWidget* parent, FluGridLayout* grid, double groove);

    // The next free row of the grid.
    int nextRow() const { return rows; }
    void retranslateUi();
    void applyStyleSheet();

    // The slider writes the groove field (value / 100); a change of the groove field goes to grooveChanged,
    // which is to call followGroove; a change of any other field goes to changed.
    void connectFields(QObject* context, const std::function<void(double)>& grooveChanged,
                       const std::function<void()>& changed);
    // Sets the slider to the groove × 100 without its own signal.
    void followGroove(double value);

    FluText* labelLength = nullptr;
    FluText* labelWidth = nullptr;
    FluText* labelHeight = nullptr;
    FluText* labelGroove = nullptr;
    FluText* labelThickness = nullptr;
    FluText* labelLaserOffset = nullptr;
    FluDoubleSpinBox* length = nullptr;
    FluDoubleSpinBox* width = nullptr;
    FluDoubleSpinBox* height = nullptr;
    FluDoubleSpinBox* groove = nullptr;
    FluSlider* grooveSlider = nullptr;
    FluDoubleSpinBox* thickness = nullptr;
    FluDoubleSpinBox* laserOffset = nullptr;

private:
    int rows = 0;
};
