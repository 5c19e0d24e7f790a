// The main window's menu and tool-bar commands that open its own dialogs or forward to the facade: snapping, the
// device dialogs, the 3D preview, preferences and units, About and the guided tour.
#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>

#include "dlgabout.h"
#include "dlgdevicemanage.h"
#include "dlgdevicesettings.h"
#include "dlgpreferences.h"
#include "dlgpreview3d.h"
#include "dlgtour.h"
#include "fluappbar.h"
#include "laserdevice.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "mainwindowprivate.h"
#include "qc_applicationwindow.h"

namespace {
QC_ApplicationWindow* commandsFacade() { return QC_ApplicationWindow::getAppWindow(); }
} // namespace

void MainWindow::connectCommandActions()
{
    using P = MainWindowPrivate;
    QAction* const* a = d->actions.data();
    connect(a[P::Preview3D], &QAction::triggered, this, &MainWindow::onViewPreview3DClicked);
    connect(a[P::SnapGrid], &QAction::triggered, this, &MainWindow::onSnapGridClicked);
    connect(a[P::SnapEntity], &QAction::triggered, this, &MainWindow::onSnapEntityClicked);
    connect(a[P::DeviceSettings], &QAction::triggered, this, &MainWindow::onDeviceSettings);
    connect(a[P::Preferences], &QAction::triggered, this, &MainWindow::onPreferences);
    connect(a[P::About], &QAction::triggered, this, &MainWindow::onHelpAboutClicked);
    connect(a[P::UserGuide], &QAction::triggered, this, &MainWindow::onHelpTourClicked);
    connect(a[P::Group], &QAction::triggered, this, [] { commandsFacade()->slotEditGroup(true); });
    connect(a[P::Ungroup], &QAction::triggered, this, [] { commandsFacade()->slotEditGroup(false); });
}

void MainWindow::onViewPreview3DClicked()
{
    DlgPreview3D dialog(this);
    dialog.exec();
}

void MainWindow::onSnapGridClicked()
{
    commandsFacade()->slotSnapGrid();
    saveSettings();
}

void MainWindow::onSnapEntityClicked()
{
    commandsFacade()->slotSnapEndpoint();
    commandsFacade()->slotSnapCenter();
    commandsFacade()->slotSnapQuadrantpoint();
    saveSettings();
}

void MainWindow::onDeviceManage()
{
    DlgDeviceManage dialog(this);
    dialog.moveToCenter();
    dialog.exec();
}

void MainWindow::onDeviceSettings() { DlgDeviceSettings::runFor(this); }

void MainWindow::onPreferences()
{
    if (!preferences) {
        preferences = new DlgPreferences(this);
        preferences->moveToCenter();
        preferences->setCanvasUnitMm(canvasUnitIsMm);
        preferences->setCNCFeedUnitSec(cncFeedIsPerSec);
        preferences->setLaserFeedUnitSec(laserFeedIsPerSec);
    }
    // The dialog keeps what the user chose, also after Cancel; the window's units change only on Ok.
    if (preferences->exec() != QDialog::Accepted)
        return;
    setUnits(preferences->getCanvasUnitMm(), preferences->getCNCFeedUnitSec(), preferences->getLaserFeedUnitSec());
    saveSettings();
}

void MainWindow::setUnits(bool canvasMm, bool cncFeedSec, bool laserFeedSec)
{
    canvasUnitIsMm = canvasMm;
    cncFeedIsPerSec = cncFeedSec;
    laserFeedIsPerSec = laserFeedSec;
    commandsFacade()->setCanvasUnitMm(canvasMm);
    // The current project's bars and palette show the new units at once; the others when they next show a value.
    if (MainProjectTab* tab = getCurrentMainProjectTab()) {
        tab->requestLayerInfos();
        tab->updateGraphicCoordInfo();
        if (selectedCount > 0)
            tab->setEntityParams(selectedX, selectedY, selectedW, selectedH, selectedCount, 0, 0);
    }
}

void MainWindow::onHelpAboutClicked()
{
    DlgAbout dialog(this);
    dialog.exec();
}

void MainWindow::onHelpTourClicked()
{
    // The app bar reports its buttons in its own coordinates; the mask covers the whole window.
    const FluAppBar* appBar = getAppBar();
    const auto inWindow = [this, appBar](const QRect& rect) {
        return QRect(appBar->mapTo(this, rect.topLeft()), rect.size());
    };
    const QList<TourStep> steps = {
        {tr("Minimum Button"), tr("Minimum Window"), inWindow(appBar->getMinButtonRect())},
        {tr("Maximum Button"), tr("Maximum Window"), inWindow(appBar->getMaxButtonRect())},
        {tr("Close Button"), tr("Close Window"), inWindow(appBar->getCloseButtonRect())},
    };
    DlgTour tour(this);
    tour.setSteps(steps);
    tour.applyStepsData(true);
    tour.exec();
}
