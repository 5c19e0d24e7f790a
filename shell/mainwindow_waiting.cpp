// The one list of commands whose dialog the program does not have yet, and their slots as far as they go without
// it. A waiting command's menu row shows disabled, never a dead click. When a dialog arrives, its row leaves
// kWaitingRows and its slot opens it where the comment says.
#include <QAction>

#include "mainwindow.h"
#include "mainwindowprivate.h"

namespace {
using P = MainWindowPrivate;
// The material library and rotary dialogs.
const int kWaitingRows[] = {P::MaterialLibrary, P::RotarySetup};
} // namespace

bool MainWindow::commandWaits(int action)
{
    for (int row : kWaitingRows) {
        if (row == action)
            return true;
    }
    return false;
}

void MainWindow::disableWaitingRows()
{
    for (int row : kWaitingRows)
        d->actions[row]->setEnabled(false);
}

// Opens the material library dialog modally once the program has it.
void MainWindow::onViewLibraryClicked() {}

void MainWindow::onRotationAxisSettings()
{
    if (deviceList.isEmpty()) {
        dialogDeviceListEmpty();
        return;
    }
    // The rotary dialog is made on first use from the first device's rotary settings and kept, so a second
    // opening shows what was entered last; accepted, its values go through applyRotaryChoice.
}
