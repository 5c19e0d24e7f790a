// Children of the design palette.
#pragma once

#include <QObject>

#include "fluthemetype.h"

class FluBasePoint;
class FluDoubleSpinBox;
class FluText;
class FluToolButton;
class PaletteDesign;
class QC_ApplicationWindow;
class QWidget;

class PaletteDesignPrivate : public QObject {
    Q_OBJECT
public:
    PaletteDesignPrivate(PaletteDesign* palette, QC_ApplicationWindow& facade) : q_ptr(palette), facade(facade) {}

    void setupUi(QWidget* palette);
    void applyStyleSheet(QWidget* palette);
    void createConnections();
    // Shows the stored corner at the anchor: a right column shows x - w, a top row y - h, the middle halves.
    void showPosition();

    PaletteDesign* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;

    QWidget* body = nullptr;
    FluBasePoint* basePoint = nullptr;
    FluText* labelX = nullptr;
    FluText* labelY = nullptr;
    FluText* labelW = nullptr;
    FluText* labelH = nullptr;
    FluText* labelR = nullptr;
    FluDoubleSpinBox* spinX = nullptr;
    FluDoubleSpinBox* spinY = nullptr;
    FluDoubleSpinBox* spinW = nullptr;
    FluDoubleSpinBox* spinH = nullptr;
    FluDoubleSpinBox* spinR = nullptr;
    FluToolButton* buttonLock = nullptr;
    FluToolButton* buttonMirrorH = nullptr;
    FluToolButton* buttonMirrorV = nullptr;
};
