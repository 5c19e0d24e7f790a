// The one list of commands whose dialog the program does not have yet, and their slots as far as they go without
// it. A waiting command's menu row shows disabled, never a dead click; the design page's buttons for the offset,
// clip-art, creation and array dialogs are disabled by their bars (drawing tool bar, transform bar) for the same
// reason. When a dialog arrives, its row leaves kWaitingRows and its slot opens it where the comment says.
#include <QAction>

#include "mainwindow.h"
#include "mainwindowprivate.h"

namespace {
using P = MainWindowPrivate;
// The material library and rotary dialogs, and the image trace dialog of the canvas menu.
const int kWaitingRows[] = {P::MaterialLibrary, P::RotarySetup, P::ImageTrace};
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

QPointF MainWindow::axisSigns() const
{
    const QTransform& m = laserMode ? laserPageMatrix : cncPageMatrix;
    return QPointF(m.m11() < 0 ? -1.0 : 1.0, m.m22() < 0 ? -1.0 : 1.0);
}

QPointF MainWindow::circularArrayCentre() const
{
    const QPointF sign = axisSigns();
    return QPointF(selectedX + sign.x() * selectedW * 0.5, selectedY + sign.y() * selectedH * 0.5);
}

// With a selection, the offset dialog opens here and drives the facade's slotModifyOffset: step 3 when accepted,
// step 2 when rejected.
void MainWindow::onModifyOffset()
{
    if (selectedCount < 1)
        notifySelectEntity();
}

// With a selection, the array dialog opens here (slotModifyArray, step 3 accepted, step 2 rejected).
void MainWindow::onModifyArray()
{
    if (selectedCount < 1)
        notifySelectEntity();
}

// With a selection, the circular array dialog opens here with its centre preset at circularArrayCentre().
void MainWindow::onModifyArrayCircular()
{
    if (selectedCount < 1)
        notifySelectEntity();
}

// The creation dialog opens here (made once, centred, modal); accepted, onEditKillAllActions(). Its labels use the
// program's default font: no font file is required.
void MainWindow::onDrawCreation() {}
