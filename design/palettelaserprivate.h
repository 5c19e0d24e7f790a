// Children of the laser palette, what its rows were last built from, the theme and language it applied, and its
// subscription to the machine's job state.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "rs_units.h"

class FluEvent;
class FluPushButton;
class FluToolButton;
class PaletteLaser;
class QListWidget;
class QWidget;

class PaletteLaserPrivate : public QObject {
    Q_OBJECT
public:
    explicit PaletteLaserPrivate(PaletteLaser* q) : q_ptr(q) {}

    void setupUi(QWidget* palette);
    void retranslateUi(QWidget* palette);
    void applyStyleSheet(QWidget* palette);

    // One layer as the rows show it; equal snapshots need no rebuild.
    struct LayerRowValues {
        int id = 0;
        int mode = 0;
        double speed = 0.0;
        double power = 0.0;
        bool view = true;
        bool output = true;
        bool operator==(const LayerRowValues& o) const
        {
            return id == o.id && mode == o.mode && speed == o.speed && power == o.power && view == o.view
                && output == o.output;
        }
    };
    struct LayerSnapshot {
        std::vector<LayerRowValues> rows;
        double speedScale = RS_Units::SecondsPerMinute;
        // The layer whose row is made current (the selection's, else the active one; none while the selection
        // spans layers): the rows list only the layers in use, so the layer's place in the drawing's list is no
        // row number.
        int currentLayerId = -1;
        bool operator==(const LayerSnapshot& o) const
        {
            return rows == o.rows && speedScale == o.speedScale && currentLayerId == o.currentLayerId;
        }
    };
    static LayerSnapshot readLayers();
    // The snapshot lists the layers of the built rows in the same order and the same speed unit.
    bool sameRows(const LayerSnapshot& snapshot) const;
    // True while a widget inside the list has the keyboard focus (a row is being edited).
    bool editingRow() const;

    // The machine's job state changed: a completed job reaches the palette's hook.
    Q_INVOKABLE void onProduceStateInfoEvent(QVariantMap data);

    PaletteLaser* q_ptr = nullptr;
    FluEvent* produceEvent = nullptr;
    QWidget* body = nullptr;
    FluPushButton* buttonOverlay = nullptr;
    FluPushButton* buttonTrace = nullptr;
    FluToolButton* buttonCamera = nullptr;
    FluPushButton* buttonMove = nullptr;
    FluPushButton* buttonHome = nullptr;
    FluPushButton* buttonFocus = nullptr;
    QWidget* header = nullptr;
    QListWidget* listWidget = nullptr;
    QWidget* control = nullptr;
    FluToolButton* buttonUp = nullptr;
    FluToolButton* buttonDown = nullptr;
    FluToolButton* buttonDelete = nullptr;
    LayerSnapshot built;
    bool everBuilt = false;
    bool rebuildPending = false;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
