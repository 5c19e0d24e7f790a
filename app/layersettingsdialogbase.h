// What the main window asks of the settings dialog of one engrave layer; the laser folder implements it and
// registers its maker.
#pragma once

#include <functional>

#include "fludialog.h"

class LayerSettingsDialogBase : public FluDialog {
    Q_OBJECT
public:
    using Factory = std::function<LayerSettingsDialogBase*(QWidget* parent)>;

    explicit LayerSettingsDialogBase(QWidget* parent = nullptr) : FluDialog(parent) {}

    static void setFactory(Factory factory);
    static LayerSettingsDialogBase* create(QWidget* parent);

    virtual void setLayerId(int id) = 0;
};
