// Children of the G-code visualizer, its event-bus subscriptions and its look.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <array>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DlgGCodeVisualizer;
class FluEvent;
class FluLineEdit;
class FluProgressBar;
class FluPushButton;
class FluText;
class FluToolButton;
class GLGCodeWidget;
class QTableView;
class QWidget;

class DlgGCodeVisualizerPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgGCodeVisualizerPrivate(DlgGCodeVisualizer* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    Q_INVOKABLE void onDeviceCoordInfoEvent(QVariantMap data);
    Q_INVOKABLE void onProduceStateInfoEvent(QVariantMap data);
    Q_INVOKABLE void onDeviceFileInfoEvent(QVariantMap data);

    DlgGCodeVisualizer* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;

    QWidget* body = nullptr;
    std::array<FluText*, 3> columnTitles{};
    QTableView* tableView = nullptr;
    QWidget* control = nullptr;
    // X, Y, Z, A: work value above the machine value.
    std::array<FluText*, 4> workValues{};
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
    GLGCodeWidget* view = nullptr;
    // Where the view stands in the layout: the view, or the reason it cannot draw on this display.
    QWidget* viewPlace = nullptr;
    FluPushButton* startButton = nullptr;
    FluPushButton* stopButton = nullptr;
    QWidget* cameraWidget = nullptr;
    std::array<FluToolButton*, 5> viewButtons{};

    std::array<FluEvent*, 3> events{};
};
