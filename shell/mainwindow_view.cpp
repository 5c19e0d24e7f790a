// The main window's view commands: the job preview.
#include <vector>

#include "dlgpreview.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"

void MainWindow::onViewPreviewClicked()
{
    // The arrays live for the run of the dialog, which only points at them.
    std::vector<float> positions;
    std::vector<float> colours;
    long estimate = 0;
    QC_ApplicationWindow::getAppWindow()->slotFileExportPosition(&positions, &colours, &estimate);
    DlgPreview dialog(this);
    dialog.setPosition(&positions, &colours);
    dialog.setEstimatedTime(estimate);
    dialog.exec();
}
