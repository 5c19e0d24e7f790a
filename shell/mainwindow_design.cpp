// The design page's dialogs the main window runs: the arrays, the offset, the image trace and the creation dialog,
// and the clip-art panel of a project tab. A parameter dialog is made for one modal run and ends its canvas tool by
// how the run ended; the creation dialog is made once and kept.
#include "clipartwidget.h"
#include "dlgarray.h"
#include "dlgarraycircular.h"
#include "dlgcreation.h"
#include "dlgimagetrace.h"
#include "dlgoffset.h"
#include "flufontfolders.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"

namespace {
// One modal run of a parameter dialog over the window; the dialog then ends its tool by the result.
template <class Dialog, class Prepare> void runModal(MainWindow* window, Prepare prepare)
{
    Dialog dialog(*window->facade(), window);
    dialog.moveToCenter();
    prepare(dialog);
    dialog.commit(dialog.exec());
}
} // namespace

void MainWindow::onModifyArray()
{
    if (selectedCount < 1) {
        notifySelectEntity();
        return;
    }
    runModal<DlgArray>(this, [](DlgArray&) {});
}

void MainWindow::onModifyArrayCircular()
{
    if (selectedCount < 1) {
        notifySelectEntity();
        return;
    }
    const QPointF centre = circularArrayCentre();
    runModal<DlgArrayCircular>(this,
                               [centre](DlgArrayCircular& dialog) { dialog.setEntityCenter(centre.x(), centre.y()); });
}

void MainWindow::onModifyOffset()
{
    if (selectedCount < 1) {
        notifySelectEntity();
        return;
    }
    runModal<DlgOffset>(this, [](DlgOffset&) {});
}

void MainWindow::onDrawCreation()
{
    // The labels use the program's default font; without any font they are left out, the shapes still come.
    facade()->setDefaultFontPath(FluFontFolders::defaultFontPath().toStdString());
    if (!creationDialog)
        creationDialog = new DlgCreation(*facade(), this);
    creationDialog->moveToCenter();
    if (creationDialog->exec() == QDialog::Accepted)
        onEditKillAllActions();
}

void MainWindow::requestCreationRedraw()
{
    if (creationDialog)
        creationDialog->requestRedraw();
}

void MainWindow::onImageTraceSelected()
{
    std::string path;
    facade()->getGraphicImagePath(path);
    runImageTrace(QString::fromLocal8Bit(path.c_str()), true);
}

void MainWindow::runImageTrace(const QString& path, bool fitted)
{
    DlgImageTrace dialog(*facade(), this);
    dialog.setOriginalPath(path);
    dialog.commit(dialog.exec(), fitted);
}

QWidget* MainWindow::makeClipartPanel(QWidget* parent)
{
    // The user's own library when there is one, else the one the program ships; the message names the user's.
    const QString shipped = findDataFile(QStringLiteral("library"));
    return new ClipartWidget(!shipped.isEmpty() ? shipped : getFilesDir() + QStringLiteral("/library"), getCacheDir(),
                             parent);
}
