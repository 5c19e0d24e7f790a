// The CNC job page's look: its children, built and laid out, which of its control pages and previews shows, its
// texts in the interface language and its style sheet.
#pragma once

#include <QObject>
#include <array>
#include <utility>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "gcodeviewbuttons.h"
#include "jobpagetitlebar.h"

class FluComboBox;
class FluDoubleSpinBox;
class FluGridLayout;
class FluLineEdit;
class FluProgressBar;
class FluPushButton;
class FluSlider;
class FluTabBar;
class FluText;
class FluToolButton;
class FluVBoxLayout;
class GLGCodeWidget;
class JogWidget;
class OriginPreview;
class ProbePreview;
class QLayout;
class QStackedWidget;
class QWidget;

// The title bar's widgets are the fields of JobPageTitleBar.
class MainCNCWorkflowPrivate : public QObject, public JobPageTitleBar {
    Q_OBJECT
public:
    void setupUi(QWidget* page);
    // The panels setupUi lays out, top to bottom and left to right.
    QWidget* buildTitleBar();
    QWidget* buildCoordsBar();
    QWidget* buildControlPanel();
    std::pair<FluVBoxLayout*, FluGridLayout*> buildControlGroup(QWidget* owner, int page);
    QWidget* buildMainControls();
    QWidget* buildProbeControls();
    QWidget* buildPreview();
    void buildProbeTargets();
    QLayout* buildPreviewOverlay(QWidget* previewWidget);
    void retranslateUi(QWidget* page);
    void applyStyleSheet(QWidget* page);
    // The Main control page shows the chosen preview, the Probe page the probe targets with the found centre.
    void showControlPage(int index);
    // The top view (0) or the 3D view (1), which draws only while it shows.
    void showPreview(int index);

    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
    // The preview the Main control page shows.
    int previewIndex = 0;

    QWidget* body = nullptr;

    // Coordinates bar: X, Y, Z, A with the work position above the machine position.
    std::array<FluText*, 4> workValues{};
    std::array<FluText*, 4> machineValues{};
    QWidget* toolBox = nullptr;
    FluText* toolCaption = nullptr;
    FluText* toolValue = nullptr;
    FluText* doorCaption = nullptr;
    FluText* doorLed = nullptr;
    FluPushButton* fileButton = nullptr;
    // Back from a loaded program to the drawing's job.
    FluPushButton* drawingButton = nullptr;
    FluPushButton* consoleButton = nullptr;
    FluPushButton* gcodeButton = nullptr;

    // Control panel.
    FluTabBar* controlTabs = nullptr;
    FluText* jogCaption = nullptr;
    JogWidget* jog = nullptr;
    QStackedWidget* controlStack = nullptr;
    FluText* spindleCaption = nullptr;
    FluText* speedCaption = nullptr;
    FluSlider* spindleSlider = nullptr;
    FluLineEdit* spindleEdit = nullptr;
    FluToolButton* spindleToggle = nullptr;
    // Main page [0] and probe page [1].
    std::array<FluText*, 2> controlCaptions{};
    std::array<FluPushButton*, 2> homeButtons{};
    std::array<FluPushButton*, 2> resetButtons{};
    std::array<FluPushButton*, 2> unlockButtons{};
    std::array<FluText*, 2> gotoCaptions{};
    FluToolButton* holdButton = nullptr;
    FluPushButton* frameButton = nullptr;
    FluPushButton* changeToolButton = nullptr;
    FluPushButton* zeroXYButton = nullptr;
    FluPushButton* zeroZButton = nullptr;
    FluPushButton* sendFileButton = nullptr;
    FluPushButton* materialButton = nullptr;
    FluPushButton* toolButton = nullptr;
    FluPushButton* xyZeroButton = nullptr;
    FluPushButton* centerXButton = nullptr;
    FluPushButton* centerYButton = nullptr;
    FluPushButton* centerXYButton = nullptr;
    FluText* probeSettingsCaption = nullptr;
    FluText* probeDistanceCaption = nullptr;
    FluDoubleSpinBox* probeDistanceSpin = nullptr;
    FluText* probeSpeedCaption = nullptr;
    FluComboBox* probeSpeedCombo = nullptr;
    FluText* safeHeightCaption = nullptr;
    FluDoubleSpinBox* safeHeightSpin = nullptr;

    // Preview.
    QStackedWidget* previewStack = nullptr;
    OriginPreview* originPreview = nullptr;
    GLGCodeWidget* view = nullptr;
    ProbePreview* probePreview = nullptr;
    FluTabBar* previewTabs = nullptr;
    QWidget* centrePanel = nullptr;
    FluText* centreCaption = nullptr;
    std::array<FluText*, 3> centreValues{};
    QWidget* viewPanel = nullptr;
    GCodeViewButtons::Buttons viewButtons{};
    std::array<FluToolButton*, 8> probeButtons{};
    std::array<FluText*, 8> probeLabels{};
    FluToolButton* zProbeButton = nullptr;
    FluPushButton* applyButton = nullptr;
    QWidget* outsideFrame = nullptr;
    QWidget* insideFrame = nullptr;

    FluProgressBar* progressBar = nullptr;

signals:
    // The texts were translated again: those that follow the machine and the job are the parts' to set.
    void retranslated();
};
