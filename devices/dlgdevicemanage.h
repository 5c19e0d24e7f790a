// The device manager: the list of configured machines, which it adds to from the presets, the create dialog or a
// profile file, edits, removes and exports; Ok makes the chosen device the selected one. Every change goes to the
// main window's list and from there to the settings file.
#pragma once

#include <QString>
#include <memory>

#include "fludialog.h"

class DlgDeviceManagePrivate;
class QListWidget;
class QListWidgetItem;

class DlgDeviceManage : public FluDialog {
    Q_OBJECT
public:
    explicit DlgDeviceManage(QWidget* parent = nullptr);
    ~DlgDeviceManage() override;

    // Opens the manager modally over the window, centred.
    static void runFor(QWidget* window);

    int getSelectedRow() const { return selectedRow; }
    QListWidget* getList() const;
    // A profile read into a new device at the end of the list; false, after saying why, when it was refused.
    bool importProfile(const QString& path);
    // The device of that row written as a profile; false, after saying why, when nothing was written.
    bool exportProfile(int row, const QString& path);

public slots:
    void loadDeviceList();

protected slots:
    void onButtonSelectClicked();
    void onButtonCreateClicked();
    void onButtonEditClicked();
    void onButtonRemoveClicked();
    void onButtonExportClicked();
    void onButtonImportClicked();
    void onButtonConfirmClicked();
    void onListItemClicked(QListWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgDeviceManagePrivate;
    // The last row becomes the selected and current one.
    void selectLastRow();
    // The main window writes the changed list to the settings file; a failure is told, the old file kept.
    void saveDeviceList();
    void showProblem(const QString& title, const QString& message);
    // Asks whether the device of that name is to be removed; true when the user confirmed.
    bool confirmRemoval(const QString& name, bool connected);

    std::unique_ptr<DlgDeviceManagePrivate> d;
    int selectedRow = -1;
};
