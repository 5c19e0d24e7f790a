// Children of the produce settings, the theme and language it last applied, and the read-out feed that brings it
// the machine's coordinates and state.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DlgGCodeProduceSettings;
class FluCheckBox;
class FluLineEdit;
class FluPushButton;
class FluText;
class JogWidget;
class LaserDevice;
class MachineReadoutFeed;
class OriginPreview;
class QVector3D;
class QWidget;
struct MachinePosition;

class DlgGCodeProduceSettingsPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgGCodeProduceSettingsPrivate(DlgGCodeProduceSettings* q) : q_ptr(q) {}

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
    void applyStyleSheet(QWidget* panel);

    // The head's position as the read-out feed hands it.
    void showPosition(const MachinePosition& position);
    // The spindle switch as the machine was last told, set without asking the machine again.
    void showSpindleSwitch(bool on);
    // The spindle's speed (S) as the machine was last told, as the percentage shown, sending nothing.
    void showSpindleSpeed(int speed);
    // The S value of full speed in the current device's mode; -1 without a device or a mode to give one.
    static int spindleScale();

    // The shown percentage read again and held to 0..100; false, leaving the text, when it is no whole number.
    bool readSpindlePercent(const QString& text, int& percent);

    // What the work area's preview is told: the device's work area, the head and the work zero.
    void previewDevice(const LaserDevice& device, const QVector3D& minimum, const QVector3D& maximum);
    void previewPositions(const QVector3D& machine, const QVector3D& workOffset);

    // One coordinate read-out: its work value above its machine value.
    struct CoordCell {
        QWidget* widget = nullptr;
        FluText* letter = nullptr;
        FluText* work = nullptr;
        FluText* machine = nullptr;
    };

    DlgGCodeProduceSettings* q_ptr = nullptr;
    QWidget* body = nullptr;
    QWidget* leftColumn = nullptr;
    QWidget* rightColumn = nullptr;
    FluText* textMove = nullptr;
    CoordCell cellX;
    CoordCell cellY;
    CoordCell cellZ;
    CoordCell cellA;
    QWidget* cellT = nullptr;
    FluText* letterT = nullptr;
    FluText* valueT = nullptr;
    JogWidget* jogWidget = nullptr;
    FluCheckBox* checkSpindle = nullptr;
    FluLineEdit* editSpindle = nullptr;
    QWidget* commandWidget = nullptr;
    FluText* textControl = nullptr;
    FluPushButton* buttonHome = nullptr;
    FluPushButton* buttonFrame = nullptr;
    FluPushButton* buttonCalibrate = nullptr;
    FluPushButton* buttonZeroXY = nullptr;
    FluPushButton* buttonZeroZ = nullptr;
    FluPushButton* buttonChangeTool = nullptr;
    FluText* textFastMove = nullptr;
    FluPushButton* buttonMoveMaterial = nullptr;
    FluPushButton* buttonMoveTool = nullptr;
    FluPushButton* buttonLastOrigin = nullptr;
    FluText* textProbe = nullptr;
    FluPushButton* buttonProbe = nullptr;
    FluPushButton* buttonCentering = nullptr;
    FluText* textPreview = nullptr;
    OriginPreview* preview = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
    MachineReadoutFeed* feed = nullptr;
};
