// Children of the preferences dialog: the three unit groups and the Cancel and Ok buttons.
#pragma once

#include <QObject>

// Holds the dialog's widgets, with the radios as the one record of the choices, and the steps the
// constructor runs: setupUi first, then createConnections.
class DlgPreferences;
class FluPushButton;
class FluRadioButton;
class FluText;
class QListWidget;
class QScrollArea;
class QWidget;

class DlgPreferencesPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgPreferencesPrivate(DlgPreferences* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    DlgPreferences* q_ptr = nullptr;
    QWidget* body = nullptr;
    QListWidget* listWidget = nullptr;
    QScrollArea* scrollArea = nullptr;
    FluText* heading = nullptr;
    FluText* canvasCaption = nullptr;
    FluText* cncCaption = nullptr;
    FluText* laserCaption = nullptr;
    // Of each pair the first radio (canvasMm, cncPerSec, laserPerSec) starts checked and is the
    // one the getters ask.
    FluRadioButton* canvasMm = nullptr;
    FluRadioButton* canvasInch = nullptr;
    FluRadioButton* cncPerSec = nullptr;
    FluRadioButton* cncPerMin = nullptr;
    FluRadioButton* laserPerSec = nullptr;
    FluRadioButton* laserPerMin = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* okButton = nullptr;
};
