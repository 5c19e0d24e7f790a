// Children of the job page's and the control panel's shared body, its read-out feed and event-bus subscriptions,
// and its look.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <optional>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "jobpagetitlebar.h"
#include "laserdef.h"

class FluBasePoint;
class FluComboBox;
class FluEvent;
class FluProgressBar;
class FluPushButton;
class FluSlider;
class FluText;
class JobControlView;
class MachineReadoutFeed;
struct MachinePosition;
struct MachineProgress;
class PreviewWidget;
class JogWidget;
class QGridLayout;
class QLayout;
class QWidget;

// The title bar's widgets are the fields of JobPageTitleBar.
class JobControlViewPrivate : public QObject, public JobPageTitleBar {
    Q_OBJECT
public:
    // The machine as it was when the last start was refused before anything reached it, and its link as last told.
    struct RefusedStart {
        int machineState = LaserDef::UNKNOWN;
        bool connected = false;
    };

    explicit JobControlViewPrivate(JobControlView* q) : q_ptr(q) {}

    void setupUi(QWidget* body);
    void retranslateUi(QWidget* body);
    void applyStyleSheet(QWidget* body);
    // The text in the context of the page or of the panel.
    QString text(const char* source) const;

    // The machine's read-outs as the feed hands them.
    void showPosition(const MachinePosition& position);
    void showProgress(const MachineProgress& progress);
    void showMachineStateOf(int state);
    // The refused start is no longer told.
    void forgetRefusedStart();
    // The machine as the read-out window knows it now.
    static RefusedStart machineNow();
    // The laser switch shows the machine's laser mode as last known, never what a click asked for alone.
    void showLaserSwitch(bool on);
    Q_INVOKABLE void onWindowConnectEvent(QVariantMap data);
    // The device list or its first device changed.
    Q_INVOKABLE void onDeviceListInfoEvent(QVariantMap data);
    // The job for the machine being written before it is sent: its share written, or its end.
    Q_INVOKABLE void onJobWriteInfoEvent(QVariantMap data);
    // The machine's state in the page's status box, "Offline" without a connected machine.
    void showMachineState();

    JobControlView* q_ptr = nullptr;

    // The page's coordinate row.
    QWidget* coordsWidget = nullptr;
    FluText* doorCaption = nullptr;
    FluText* doorLed = nullptr;
    FluPushButton* consoleButton = nullptr;
    FluPushButton* gcodeButton = nullptr;
    // The panel's caption and Tool tile.
    FluText* moveCaption = nullptr;
    FluText* toolCaption = nullptr;
    FluText* toolValue = nullptr;

    // X, Y, Z, A tiles: work position above, machine position below.
    QWidget* tiles[4] = {};
    FluText* workValues[4] = {};
    FluText* machineValues[4] = {};

    QWidget* jogBox = nullptr;
    FluText* jogCaption = nullptr;
    JogWidget* jog = nullptr;
    QWidget* controlBox = nullptr;
    FluText* controlCaption = nullptr;
    FluPushButton* homeButton = nullptr;
    FluPushButton* frameButton = nullptr;
    FluPushButton* focusButton = nullptr;
    FluPushButton* saveButton = nullptr;
    FluPushButton* laserButton = nullptr;
    FluText* startingCaption = nullptr;
    FluComboBox* startingCombo = nullptr;
    FluText* originCaption = nullptr;
    FluBasePoint* anchorPicker = nullptr;

    QWidget* progressBox = nullptr;
    FluText* sendCaption = nullptr;
    FluText* percentText = nullptr;
    FluProgressBar* progressBar = nullptr;
    FluText* linesCaption = nullptr;
    FluText* linesValue = nullptr;
    FluText* elapsedCaption = nullptr;
    FluText* elapsedValue = nullptr;
    FluText* estimatedCaption = nullptr;
    FluText* estimatedValue = nullptr;

    FluText* previewCaption = nullptr;
    QWidget* previewWrap = nullptr;
    PreviewWidget* preview = nullptr;
    QWidget* previewControl = nullptr;
    FluSlider* slider = nullptr;
    FluText* overlayCaption = nullptr;
    FluText* overlayTime = nullptr;

    // How long the last job took, shown once it ran to its end until the next start.
    FluText* finishText = nullptr;
    long finishSeconds = -1;
    // None while no refusal is shown. The refusal is told until its cause may be gone: another start, a job on the
    // machine, a connection, another device or mode, the laser mode on, or the machine in another state (an alarm
    // cleared).
    std::optional<RefusedStart> refusedIn;

    // Set by the job's first line count: from then on the bar counts lines, and a new estimate leaves it alone.
    bool lineCountSeen = false;
    // The job is being written and not yet sent.
    bool jobWriting = false;
    MachineReadoutFeed* feed = nullptr;
    FluEvent* connectEvent = nullptr;
    FluEvent* jobWriteEvent = nullptr;
    FluEvent* deviceListEvent = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;

private:
    QWidget* makeTile(QWidget* parent, int axis);
    QWidget* makeControlBox(QWidget* parent);
    QWidget* makeProgressBox(QWidget* parent);
    QLayout* makePreviewColumn(QWidget* parent);
    void setupPageUi(QWidget* body);
    void setupPanelUi(QWidget* body);
};
