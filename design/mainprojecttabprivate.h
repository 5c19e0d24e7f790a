// Children of a design page: the layouts, the bars, the canvas host, the properties panel and the floating panels.
#pragma once

#include <QObject>

#include "fluthemetype.h"

class CanvasWidget;
class DesignWidget;
class DrawingToolBar;
class MainProjectTab;
class MainToolBar;
class PropertiesPanel;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
class StatusWidget;
class TextWidget;

class MainProjectTabPrivate : public QObject {
    Q_OBJECT
public:
    explicit MainProjectTabPrivate(MainProjectTab* q) : q_ptr(q) {}

    void setupUi(QWidget* tab);
    // The transform bar's row, also while it is empty, in the theme; the children style themselves.
    void applyStyleSheet(QWidget* tab);

    // Size and move the floating panels over the canvas: the text panel flush right, the clip-art panel flush
    // left, each the canvas's height.
    void placeTextWidget();
    void placeClipartPanel();

    MainProjectTab* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QVBoxLayout* tabLayout = nullptr;
    MainToolBar* mainToolBar = nullptr;
    QHBoxLayout* rowLayout = nullptr;
    DrawingToolBar* drawingToolBar = nullptr;
    QVBoxLayout* canvasColumn = nullptr;
    // Above the canvas, the transform bar's height whether it shows or not.
    QWidget* barRow = nullptr;
    QVBoxLayout* barRowLayout = nullptr;
    CanvasWidget* canvasWidget = nullptr;
    StatusWidget* statusWidget = nullptr;
    PropertiesPanel* propertiesPanel = nullptr;
    // In its row above the canvas; the text panel, laid over the canvas by hand, is made on first use.
    DesignWidget* designWidget = nullptr;
    TextWidget* textWidget = nullptr;
    // The clip-art panel, made by the main window on first use.
    QWidget* clipartPanel = nullptr;
};
