// The dark strip across the top of a design page: the main menu, save, undo and redo, and the device-mode
// selector at its right end.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class MainToolBarPrivate;

class MainToolBar : public QWidget {
    Q_OBJECT
public:
    explicit MainToolBar(QWidget* parent = nullptr);
    ~MainToolBar() override;

    void setUndoEnable(bool enable);
    void setRedoEnable(bool enable);
    void setModeVisible(bool visible);
    // Selects the entry without reporting a pick: only the user's choice reaches the main window.
    void setCurrentMode(int index);
    // The device's mode names: "Laser", "Knife", "Pen", "CNC" and "Rotation" show their translated mode; any other
    // name is shown as it is, so the entries keep the device's mode indices.
    void setModeNames(const QList<QString>& names);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class MainToolBarPrivate;
    std::unique_ptr<MainToolBarPrivate> d;
};
