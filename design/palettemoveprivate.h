// Children of the jog palette and its "DeviceCoordInfo" receiver.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <array>

#include "flulocaletype.h"
#include "fluthemetype.h"

class FluDoubleSpinBox;
class FluEvent;
class FluText;
class FluToolButton;
class PaletteMove;
class QWidget;

class PaletteMovePrivate : public QObject {
    Q_OBJECT
public:
    explicit PaletteMovePrivate(PaletteMove* palette) : q_ptr(palette) {}

    void setupUi(QWidget* palette);
    void retranslateUi(QWidget* palette);
    void applyStyleSheet(QWidget* palette);
    void createConnections();

    // Shows the machine position the main window reports; the payload is empty.
    Q_INVOKABLE void onDeviceCoordInfoEvent(QVariantMap data);

    PaletteMove* q_ptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;
    FluEvent* coordEvent = nullptr;

    QWidget* body = nullptr;
    FluText* title = nullptr;
    std::array<FluText*, 3> position{};
    // Row-major, the centre button in the middle.
    std::array<FluToolButton*, 9> pad{};
    FluText* labelStepXY = nullptr;
    FluText* labelStepZ = nullptr;
    FluText* labelSpeed = nullptr;
    FluDoubleSpinBox* stepXY = nullptr;
    FluDoubleSpinBox* stepZ = nullptr;
    FluDoubleSpinBox* speed = nullptr;
};
