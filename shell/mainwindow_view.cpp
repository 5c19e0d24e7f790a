// The main window's view and insert commands: the job pages and the job preview (or why they would show nothing),
// the text-to-image panel and the barcode dialog.
#include <vector>

#include "dlgalertdialog.h"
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
    // Nothing to show: the reason instead of an empty preview. An empty drawing previews as the empty page it is.
    const LC_ExportContent content = QC_ApplicationWindow::getAppWindow()->jobPreviewContent();
    if (content.holdsNothing() && content.nothing() != LC_ExportContent::Nothing::EmptyDrawing) {
        runNotice(tr("Preview"), MsgWarningYellow, tr("There is no job to preview."), jobCutsNothingText());
        return;
    }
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
    // Over the page, where it stays until read: a short word that comes and goes under the page switch is not seen.
    // Not waited on: the page is open and answers as it stands.
    const QString why = jobCutsNothingText();
    if (!why.isEmpty())
        DlgAlertDialog::tellOver(this, {tr("Workflow"), MsgWarningYellow, tr("There is no job to run."), why});
}

QString MainWindow::jobCutsNothingText() const
{
    const LC_ExportContent content = QC_ApplicationWindow::getAppWindow()->jobPreviewContent();
    if (!content.holdsNothing())
        return {};
    // The preview follows the job the device is given.
    const FileKind kind = LC_Device::snapshot().veltraJobs ? FileKind::VendorJob : FileKind::GCode;
    return nothingToExportText(content, kind);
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
