// Children of the status bar, its cursor-position subscription and the theme it last applied.
#pragma once

#include <QList>
#include <QObject>
#include <QVariantMap>

#include "fluthemetype.h"

class FluEvent;
class FluLayerButton;
class FluZoomSpinBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class StatusWidget;

class StatusWidgetPrivate : public QObject {
    Q_OBJECT
public:
    explicit StatusWidgetPrivate(StatusWidget* q) : q_ptr(q) {}

    void setupUi(QWidget* bar);
    void applyStyleSheet(QWidget* bar);

    // "GraphicCoordInfo": the payload is empty; the position is read back from the main window.
    Q_INVOKABLE void onGraphicCoordInfoEvent(QVariantMap data);

    StatusWidget* q_ptr = nullptr;
    QHBoxLayout* barLayout = nullptr;
    QWidget* body = nullptr;
    QHBoxLayout* bodyLayout = nullptr;
    QVBoxLayout* leftColumn = nullptr;
    QHBoxLayout* layerRow = nullptr;
    // "00" to "05", then "+".
    QList<FluLayerButton*> layerButtons;
    QHBoxLayout* coordRow = nullptr;
    QLabel* labelX = nullptr;
    QLabel* labelY = nullptr;
    QVBoxLayout* zoomColumn = nullptr;
    FluZoomSpinBox* zoomBox = nullptr;
    FluEvent* coordEvent = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
