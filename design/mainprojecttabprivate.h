// Children of a design page: the layouts, the bars, the canvas host, the properties panel and the floating panels.
#pragma once

#include <QObject>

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
    // The page has no look of its own: its children style themselves.
    void applyStyleSheet(QWidget*) {}

    // Sizes and moves the floating panels over the canvas (the transform bar across its top, the text panel
    // flush right below it); each only while it is shown.
    void placeParamsWidget();
    void placeTextWidget();
    // Over the canvas at its left edge, below the transform bar.
    void placeClipartPanel();
    // The transform bar's height while it is shown, else 0.
    int paramsBarHeight() const;

    MainProjectTab* q_ptr = nullptr;
    QVBoxLayout* tabLayout = nullptr;
    MainToolBar* mainToolBar = nullptr;
    QHBoxLayout* rowLayout = nullptr;
    DrawingToolBar* drawingToolBar = nullptr;
    QVBoxLayout* canvasColumn = nullptr;
    CanvasWidget* canvasWidget = nullptr;
    StatusWidget* statusWidget = nullptr;
    PropertiesPanel* propertiesPanel = nullptr;
    // Laid over the canvas by hand, outside every layout; the text panel is made on first use.
    DesignWidget* designWidget = nullptr;
    TextWidget* textWidget = nullptr;
    // The clip-art panel, made by the main window on first use.
    QWidget* clipartPanel = nullptr;
};
