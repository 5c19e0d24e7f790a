// Children of the target cutting page.
#pragma once

#include <QObject>

#include "cameraaligntips.h"

// Holds the children of the target cutting page as plain pointers, with the code that builds,
// translates and styles them. The widgets are owned through Qt's parent tree, by the page or by
// one of the two group widgets, so nothing is deleted here. setupUi() has to run before the other
// two methods, which dereference what it fills in; the page's theme and locale connections then
// call them again.
class CameraAlignProduce;
class FluCheckBox;
class FluDoubleSpinBox;
class FluPushButton;
class FluText;
class SampleImage;
class QWidget;

class CameraAlignProducePrivate : public QObject {
    Q_OBJECT
public:
    explicit CameraAlignProducePrivate(CameraAlignProduce* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    // The page these children belong to; used as their parent and not owned.
    CameraAlignProduce* q_ptr = nullptr;
    FluText* introduction = nullptr;
    CameraAlignTips tips;
    // Shown never: the target is cut with the maker's own speeds and powers.
    QWidget* thicknessGroup = nullptr;
    FluText* thicknessText = nullptr;
    FluText* thicknessLabel = nullptr;
    FluDoubleSpinBox* thickness = nullptr;
    QWidget* engravingGroup = nullptr;
    FluText* engravingText = nullptr;
    FluText* fillSpeedLabel = nullptr;
    FluDoubleSpinBox* fillSpeed = nullptr;
    FluText* fillPowerLabel = nullptr;
    FluDoubleSpinBox* fillPower = nullptr;
    FluText* lineSpeedLabel = nullptr;
    FluDoubleSpinBox* lineSpeed = nullptr;
    FluText* linePowerLabel = nullptr;
    FluDoubleSpinBox* linePower = nullptr;
    FluText* proportionLabel = nullptr;
    FluDoubleSpinBox* proportion = nullptr;
    FluCheckBox* gasAssisted = nullptr;
    FluText* frameText = nullptr;
    FluPushButton* frameButton = nullptr;
    FluPushButton* focusButton = nullptr;
    FluText* runText = nullptr;
    FluPushButton* startButton = nullptr;
    FluPushButton* stopButton = nullptr;
    SampleImage* sample = nullptr;
};
