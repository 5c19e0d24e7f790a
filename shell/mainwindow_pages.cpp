// What the pages ask of the main window beyond the device slots: the head move, the canvas host's cursor, pan and
// edit commands, the layer deletion, and the selection's signs along the machine's axes.
#include <QCursor>
#include <QTransform>

#include "controller.h"
#include "dlgdeletelayer.h"
#include "dlgproducesettings.h"
#include "laserdevice.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "msgtype.h"
#include "qc_applicationwindow.h"

namespace {
QC_ApplicationWindow* pagesFacade() { return QC_ApplicationWindow::getAppWindow(); }
} // namespace

void MainWindow::onDeviceMove()
{
    if (!checkDeviceValid(true))
        return;
    // The head moves at full speed to the point clicked next.
    getCurrentDevice()->relay(&Controller::onCmdModifySpeed, 100);
    pagesFacade()->slotDeviceMove();
}

void MainWindow::setPageRectInitedSize(double w, double h) { pageRectInitedSize = QSizeF(w, h); }

void MainWindow::canvasMouseEnter() { setCursor(Qt::BlankCursor); }

void MainWindow::canvasMouseLeave() { setCursor(Qt::ArrowCursor); }

void MainWindow::onZoomPan() { pagesFacade()->slotZoomPan(false); }

void MainWindow::onEditKillAllActions()
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->onEditKillAllActions();
    selectedCount = 0;
    pagesFacade()->slotEditKillAllActions();
}

void MainWindow::onModifyDeleteQuick()
{
    pagesFacade()->slotModifyDeleteQuick();
    pagesFacade()->slotEditKillAllActions();
    setParamsWidgetShow(false);
}

void MainWindow::onEditUndo() { pagesFacade()->slotEditUndo(); }

void MainWindow::onEditRedo() { pagesFacade()->slotEditRedo(); }

void MainWindow::onEditGroup() { pagesFacade()->slotEditGroup(true); }

void MainWindow::onEditUnGroup() { pagesFacade()->slotEditGroup(false); }

void MainWindow::onEditCopy() { pagesFacade()->slotEditCopy(); }

void MainWindow::onEditPaste() { pagesFacade()->slotEditPaste(); }

void MainWindow::onSelectAll() { pagesFacade()->slotSelectAll(); }

QPointF MainWindow::axisSigns() const
{
    const QTransform m = getDeviceMatrix();
    return QPointF(m.m11() < 0 ? -1.0 : 1.0, m.m22() < 0 ? -1.0 : 1.0);
}

QPointF MainWindow::circularArrayCentre() const
{
    const QPointF sign = axisSigns();
    return QPointF(selectedX + sign.x() * selectedW * 0.5, selectedY + sign.y() * selectedH * 0.5);
}

void MainWindow::onModifyMoveOffset(double dx, double dy)
{
    if (selectedCount < 1)
        return;
    // The kept position advances at once, so quick repeats add up before the facade reports the move.
    const QPointF sign = axisSigns();
    selectedX += dx * sign.x();
    selectedY += dy * sign.y();
    pagesFacade()->slotModifyMove(selectedX, selectedY);
}

void MainWindow::onDlgDeleteLayer(int layerId)
{
    if (!getCurrentMainProjectTab())
        return;
    DlgDeleteLayer dialog(this);
    dialog.setLayerName(QString::fromStdString(pagesFacade()->getLayerName(layerId)));
    if (dialog.exec() == QDialog::Accepted)
        pagesFacade()->slotLayerDelete(static_cast<unsigned>(layerId));
}

void MainWindow::onLayerPropertiesClicked(int id)
{
    if (!getCurrentMainProjectTab())
        return;
    // Kept, so that the browser's library and the dialog's width stay as the user left them.
    if (!layerSettings)
        layerSettings = new DlgProduceSettings(this);
    layerSettings->setLayerId(id);
    if (layerSettings->exec() == QDialog::Accepted)
        requestLayerInfos();
}

void MainWindow::onMainLaserWorkflow() { openJobPage(true); }

void MainWindow::onDrawLine() { pagesFacade()->slotDrawLine(); }

void MainWindow::onDrawLineRectangle() { pagesFacade()->slotDrawLineRectangle(); }

void MainWindow::onDrawLineTriangle() { pagesFacade()->slotDrawLineTriangle(); }

void MainWindow::onDrawEllipse() { pagesFacade()->slotDrawEllipse(); }

void MainWindow::onDrawBezier() { pagesFacade()->slotDrawBezier(); }

void MainWindow::onModifyRefPoint() { pagesFacade()->slotModifyRefPoint(); }

void MainWindow::onDrawText(bool checked)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->onDrawText(checked);
}

void MainWindow::onDrawClipart(bool checked)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->onDrawClipart(checked);
}
