// The main window's view commands that open a dialog of a higher folder: the job preview.
#include <memory>
#include <vector>

#include "mainwindow.h"
#include "previewdialogmaker.h"
#include "qc_applicationwindow.h"

void MainWindow::onViewPreviewClicked()
{
    // The arrays live for the run of the dialog, which only points at them.
    std::vector<float> positions;
    std::vector<float> colours;
    long estimate = 0;
    QC_ApplicationWindow::getAppWindow()->slotFileExportPosition(&positions, &colours, &estimate);
    const std::unique_ptr<QDialog> dialog(PreviewDialogMaker::make(this, &positions, &colours, estimate));
    if (dialog)
        dialog->exec();
}
