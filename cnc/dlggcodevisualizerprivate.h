// Children of the G-code visualizer, its read-out feed and its look.
#pragma once

#include <QObject>
#include <array>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "gcodeviewbuttons.h"

// Keeps the G-code dialog's widget pointers, theme and language modes and read-out feed in one
// object, apart from the program and job state held by the dialog. The dialog owns it through a
// unique_ptr and lends it out by form(); as a friend it can reach the dialog's private members
// through q_ptr. Widget pointers start null, so nothing may use them before they are assigned.
class DlgGCodeVisualizer;
class FluLineEdit;
class FluProgressBar;
class FluPushButton;
class FluText;
class FluToolButton;
class GLGCodeWidget;
class MachineReadoutFeed;
class QTableView;
class QWidget;
struct MachinePosition;
struct MachineProgress;

class DlgGCodeVisualizerPrivate : public QObject {
    Q_OBJECT
public:
    // The dialog is not passed on as QObject parent, which leaves its unique_ptr the single owner;
    // parenting as well would risk a double delete.
    explicit DlgGCodeVisualizerPrivate(DlgGCodeVisualizer* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    // The machine's read-outs as the feed hands them.
    void showPosition(const MachinePosition& position);
    void showProgress(const MachineProgress& progress);

    // Non-owning. The dialog declares its program and timers after this object, so member
    // destruction removes them first.
    DlgGCodeVisualizer* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;

    QWidget* body = nullptr;
    // Without the braces the array's pointers would start indeterminate.
    std::array<FluText*, 3> columnTitles{};
    QTableView* tableView = nullptr;
    QWidget* control = nullptr;
    // X, Y, Z, A: work value above the machine value.
    std::array<FluText*, 4> workValues{};
    // Indexed like workValues: 0 is X, 3 is A.
    std::array<FluText*, 4> machineValues{};
    FluText* toolValue = nullptr;
    FluText* overridingCaption = nullptr;
    FluText* spindleCaption = nullptr;
    FluText* speedCaption = nullptr;
    FluLineEdit* spindleEdit = nullptr;
    FluLineEdit* speedEdit = nullptr;
    FluPushButton* restoreButton = nullptr;
    FluToolButton* homeButton = nullptr;
    FluToolButton* holdButton = nullptr;
    FluToolButton* resetButton = nullptr;
    FluToolButton* unlockButton = nullptr;
    FluPushButton* openFileButton = nullptr;
    FluPushButton* produceSettingsButton = nullptr;
    FluPushButton* layerSettingsButton = nullptr;
    FluPushButton* sendFileButton = nullptr;
    FluText* progressCaption = nullptr;
    FluText* progressValue = nullptr;
    FluProgressBar* progressBar = nullptr;
    FluText* linesCaption = nullptr;
    FluText* linesValue = nullptr;
    FluText* elapsedCaption = nullptr;
    FluText* elapsedValue = nullptr;
    FluText* estimatedCaption = nullptr;
    FluText* estimatedValue = nullptr;
    // For layout work use viewPlace, which can be another widget.
    GLGCodeWidget* view = nullptr;
    // Where the view stands in the layout: the view, or the reason it cannot draw on this display.
    QWidget* viewPlace = nullptr;
    FluPushButton* startButton = nullptr;
    FluPushButton* stopButton = nullptr;
    QWidget* cameraWidget = nullptr;
    GCodeViewButtons::Buttons viewButtons{};

    MachineReadoutFeed* feed = nullptr;
};
