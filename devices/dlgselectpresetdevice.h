// The list of machines known in advance; Ok adds a copy of the chosen one (the first when none was clicked) to
// the device list.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgSelectPresetDevicePrivate;
class QListWidget;
class QListWidgetItem;

class DlgSelectPresetDevice : public FluDialog {
    Q_OBJECT
public:
    explicit DlgSelectPresetDevice(QWidget* parent = nullptr);
    ~DlgSelectPresetDevice() override;

    int getSelectedIndex() const { return selectedIndex; }
    QListWidget* getList() const;

public slots:
    void loadPresetDeviceList();

protected slots:
    void onListItemClicked(QListWidgetItem* item);
    void onButtonConfirmClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgSelectPresetDevicePrivate;
    std::unique_ptr<DlgSelectPresetDevicePrivate> d;
    int selectedIndex = 0;
};
