// What the pages ask of the main window: jog and device commands guarded by the not-connected alert, the canvas
// host's cursor, pan and edit commands, the layer deletion and the work area of the current mode.
#include <QCursor>

#include "laserdevicebase.h"
#include "mainprojecttabbase.h"
#include "mainwindow.h"
#include "msgtype.h"
#include "qc_applicationwindow.h"

namespace {
// Looked up anew on each use, so nothing here holds on to the pointer. The callers use the result
// untested, so the application window has to exist before any of these slots runs.
QC_ApplicationWindow* pagesFacade() { return QC_ApplicationWindow::getAppWindow(); }
} // namespace

// One guarded forward per jog slot: the device swaps plus and minus for reversed axes itself.
#define TK_JOG_SLOT(slot, command)                                                                                     \
    void MainWindow::slot()                                                                                            \
    {                                                                                                                  \
        if (checkDeviceValid(true))                                                                                    \
            currentDevice->command();                                                                                  \
    }
// Press and release are separate commands under the same guard, and currentDevice is touched only
// after checkDeviceValid returns true. The last rows pair differing names: onDeviceFocusClicked,
// for one, sends onCmdTouchClicked.
TK_JOG_SLOT(onJogXPlusPressed, onCmdXPlusPressed)
TK_JOG_SLOT(onJogXPlusReleased, onCmdXPlusReleased)
TK_JOG_SLOT(onJogXMinusPressed, onCmdXMinusPressed)
TK_JOG_SLOT(onJogXMinusReleased, onCmdXMinusReleased)
TK_JOG_SLOT(onJogYPlusPressed, onCmdYPlusPressed)
TK_JOG_SLOT(onJogYPlusReleased, onCmdYPlusReleased)
TK_JOG_SLOT(onJogYMinusPressed, onCmdYMinusPressed)
TK_JOG_SLOT(onJogYMinusReleased, onCmdYMinusReleased)
TK_JOG_SLOT(onJogZPlusPressed, onCmdZPlusPressed)
TK_JOG_SLOT(onJogZPlusReleased, onCmdZPlusReleased)
TK_JOG_SLOT(onJogZMinusPressed, onCmdZMinusPressed)
TK_JOG_SLOT(onJogZMinusReleased, onCmdZMinusReleased)
TK_JOG_SLOT(onJogAPlusPressed, onCmdAPlusPressed)
TK_JOG_SLOT(onJogAPlusReleased, onCmdAPlusReleased)
TK_JOG_SLOT(onJogAMinusPressed, onCmdAMinusPressed)
TK_JOG_SLOT(onJogAMinusReleased, onCmdAMinusReleased)
TK_JOG_SLOT(onJogStopClicked, onCmdStopClicked)
TK_JOG_SLOT(onDeviceHomeClicked, onCmdHomeClicked)
TK_JOG_SLOT(onDeviceFocusClicked, onCmdTouchClicked)
#undef TK_JOG_SLOT

void MainWindow::onJogXYStepValueChanged(double step)
{
    if (checkDeviceValid(true))
        currentDevice->onCmdJogXYStepValueChanged(step);
}

void MainWindow::onJogZStepValueChanged(double step)
{
    if (checkDeviceValid(true))
        currentDevice->onCmdJogZStepValueChanged(step);
}

void MainWindow::onJogSpeedValueChanged(double feed)
{
    if (checkDeviceValid(true))
        currentDevice->onCmdJogSpeedValueChanged(feed);
}

void MainWindow::onDeviceMove()
{
    // Tested before anything else, so without a valid device neither the speed changes nor the
    // facade starts waiting for a point.
    if (!checkDeviceValid(true))
        return;
    // The head moves at full speed to the point clicked next.
    currentDevice->onCmdModifySpeed(100);
    pagesFacade()->slotDeviceMove();
}

void MainWindow::applyDeviceMatrix()
{
    // Sends again what setDeviceMatrix stored for the current mode. The six numbers leave in the
    // order in which they came in as a to f, so the facade gets the same matrix back.
    const QTransform& m = laserMode ? laserPageMatrix : cncPageMatrix;
    pagesFacade()->setDeviceMatrix(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

// Only keeps the size; unlike setDeviceRect it tells the facade nothing.
void MainWindow::setPageRectInitedSize(double w, double h) { pageRectInitedSize = QSizeF(w, h); }

// The cursor is set on the whole main window, so it stays blank until canvasMouseLeave puts the
// arrow back; the two calls have to come in pairs.
void MainWindow::canvasMouseEnter() { setCursor(Qt::BlankCursor); }

void MainWindow::canvasMouseLeave() { setCursor(Qt::ArrowCursor); }

void MainWindow::onZoomPan() { pagesFacade()->slotZoomPan(false); }

void MainWindow::onEditKillAllActions()
{
    // Without a current tab only this step is skipped; the count and the facade's actions are
    // still reset.
    if (MainProjectTabBase* tab = getCurrentMainProjectTab())
        tab->onEditKillAllActions();
    // With the count at zero, onModifyMoveOffset does nothing until a selection is counted again.
    selectedCount = 0;
    pagesFacade()->slotEditKillAllActions();
}

void MainWindow::onModifyDeleteQuick()
{
    // The delete is requested before the running actions are ended, and the parameter widget is
    // hidden last.
    pagesFacade()->slotModifyDeleteQuick();
    pagesFacade()->slotEditKillAllActions();
    setParamsWidgetShow(false);
}

void MainWindow::onEditUndo() { pagesFacade()->slotEditUndo(); }

void MainWindow::onEditRedo() { pagesFacade()->slotEditRedo(); }

// Grouping and ungrouping share one facade slot; the flag picks the direction, true for group and
// false for ungroup.
void MainWindow::onEditGroup() { pagesFacade()->slotEditGroup(true); }

void MainWindow::onEditUnGroup() { pagesFacade()->slotEditGroup(false); }

void MainWindow::onEditCopy() { pagesFacade()->slotEditCopy(); }

void MainWindow::onEditPaste() { pagesFacade()->slotEditPaste(); }

void MainWindow::onSelectAll() { pagesFacade()->slotSelectAll(); }

void MainWindow::onModifyMoveOffset(double dx, double dy)
{
    // With nothing selected, selectedX and selectedY stand for no object, so they must not be
    // advanced.
    if (selectedCount < 1)
        return;
    // The kept position advances at once, so quick repeats add up before the facade reports the move.
    const QTransform& m = laserMode ? laserPageMatrix : cncPageMatrix;
    // A mirrored page axis has a negative diagonal term, which turns the step round. From
    // selectedX 50, a dx of 10 gives 60 on a plain axis and 40 on a mirrored one; a second quick
    // step gives 70 or 30.
    selectedX += dx * (m.m11() < 0 ? -1.0 : 1.0);
    selectedY += dy * (m.m22() < 0 ? -1.0 : 1.0);
    // The facade receives the new absolute position, not the offset.
    pagesFacade()->slotModifyMove(selectedX, selectedY);
}

void MainWindow::onDlgDeleteLayer(int layerId)
{
    if (!getCurrentMainProjectTab())
        return;
    // Read before the alert opens, because both its question and its explanation quote the name.
    const QString name = QString::fromStdString(pagesFacade()->getLayerName(layerId));
    // Nothing is deleted here; the facade is called only from the callback. It captures the id by
    // value, so it stays usable after this method has returned.
    runAlert(tr("Delete Layer"), MsgWarningYellow, tr("Delete layer %1?").arg(name),
             tr("The objects on layer %1 will be deleted. Undo brings them back.").arg(name), tr("Delete"),
             [layerId] { pagesFacade()->slotLayerDelete(static_cast<unsigned>(layerId)); });
}

void MainWindow::onMainLaserWorkflow() { showWorkflowPage(true); }

// The rectangle is stored for the current mode only and the other mode keeps its own, so laserMode
// must already be right at the call. The zoom comes last, so that it works on the new page.
void MainWindow::setDeviceRect(double x, double y, double w, double h)
{
    (laserMode ? laserPageRect : cncPageRect) = QRectF(x, y, w, h);
    pagesFacade()->setPageRect(x, y, w, h);
    pagesFacade()->slotZoomPage();
}

// The stored copy is what applyDeviceMatrix sends again and what onModifyMoveOffset reads its axis
// signs from, so it must change together with the facade's matrix.
void MainWindow::setDeviceMatrix(double a, double b, double c, double d, double e, double f)
{
    (laserMode ? laserPageMatrix : cncPageMatrix) = QTransform(a, b, c, d, e, f);
    pagesFacade()->setDeviceMatrix(a, b, c, d, e, f);
}
