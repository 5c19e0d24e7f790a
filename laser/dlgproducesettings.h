// The settings of one engrave layer in one dialog: its parameter form, and beside it, once expanded, the material
// browser from which a stored cut setting is copied into the form. Shown, it reads the layer through the facade;
// Confirm writes it back, Cancel changes nothing.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgProduceSettingsPrivate;
class ProduceSettingsExpand;
class ProduceSettingsSider;

class DlgProduceSettings : public FluDialog {
    Q_OBJECT
public:
    explicit DlgProduceSettings(QWidget* parent = nullptr);
    ~DlgProduceSettings() override;

    // The layer the next showing reads and Confirm writes.
    void setLayerId(int id);
    int getLayerId() const { return layerId; }
    bool isExpanded() const { return expanded; }
    bool isMaterialLibraryLoaded() const { return materialLibraryLoaded; }

    ProduceSettingsSider* form() const;
    ProduceSettingsExpand* browser() const;

public slots:
    void onExpandToggled(bool open);
    void onBtnCancelClicked();
    void onBtnConfirmClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void centreOverWindow();

    std::unique_ptr<DlgProduceSettingsPrivate> d;
    bool expanded = false;
    bool materialLibraryLoaded = false;
    int layerId = -1;
    int layerMode = -1;
    int shownImageMode = -1;
};
