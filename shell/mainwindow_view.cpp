// The main window's view and insert commands: the job pages and the job preview (or why they would show nothing),
// the text-to-image panel and the barcode dialog.
#include <vector>

#include "dlgbarcode.h"
#include "dlgchatgpt.h"
#include "dlgmateriallibrary.h"
#include "dlgpreview.h"
#include "filekind.h"
#include "lc_device.h"
#include "lc_exportcontent.h"
#include "lc_jobplacement.h"
#include "lc_previewpicture.h"
#include "machinereadoutfeed.h"
#include "mainwindow.h"
#include "msgtype.h"
#include "previewwidget.h"
#include "qc_applicationwindow.h"
#include "settingsfile.h"

void MainWindow::onViewPreviewClicked()
{
    // Nothing to show: the reason instead of an empty preview.
    if (toldEmptyJobPreview())
        return;
    // The arrays live for the run of the dialog, which only points at them.
    std::vector<float> positions;
    std::vector<float> colours;
    std::vector<LC_PreviewPicture> pictures;
    long estimate = 0;
    LC_JobPlacement placement;
    QC_ApplicationWindow::getAppWindow()->slotFileExportPosition(&positions, &colours, &estimate, &pictures,
                                                                 &placement);
    DlgPreview dialog(this);
    dialog.setPosition(&positions, &colours, &pictures);
    // Where the machine will run it, its head and work offset as it stands now.
    dialog.previewWidget()->setJobShift(MachineReadoutFeed::jobShift(placement));
    dialog.setEstimatedTime(estimate);
    dialog.exec();
}

void MainWindow::openJobPage(bool laser)
{
    // Without a project shown there is no job page, and no drawing to speak of.
    if (!getCurrentProjectStack())
        return;
    if (laser)
        showLaserPage();
    else
        showCNCPage();
    toldEmptyJobPreview(true);
}

bool MainWindow::toldEmptyJobPreview(bool emptyDrawingToo)
{
    const LC_ExportContent content = QC_ApplicationWindow::getAppWindow()->jobPreviewContent();
    if (!content.holdsNothing() || (content.nothing() == LC_ExportContent::Nothing::EmptyDrawing && !emptyDrawingToo))
        return false;
    // The preview follows the job the device is given.
    const FileKind kind = LC_Device::snapshot().veltraJobs ? FileKind::VendorJob : FileKind::GCode;
    makeToastText(MsgWarningYellow, nothingToExportText(content, kind), MsgLengthShort);
    return true;
}

void MainWindow::onViewChatGPTClicked()
{
    const QString path = settingsFilePath;
    DlgChatGPT dialog(this, [path] { return SettingsFile::readImageService(path); });
    dialog.moveToCenter();
    dialog.exec();
}

void MainWindow::onViewLibraryClicked()
{
    DlgMaterialLibrary dialog(this);
    dialog.exec();
}

void MainWindow::onInsertBarcodeClicked()
{
    DlgBarcode dialog(this);
    dialog.exec();
}
