// The main window's file commands: open, save and export through the facade's one-at-a-time export worker,
// which writes a copy of the drawing taken on the GUI thread; and the question about a modified project, asked
// before a file replaces it and about every project on closing.
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTabWidget>
#include <QDialog>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "lc_drawingsnapshot.h"
#include "lc_exportcontent.h"
#include "lc_exportresult.h"
#include "lc_fileresult.h"
#include "lc_gcodejob.h"
#include "lc_rivivizesvg.h"
#include "lc_veltrajob.h"
#include "lc_xmlwriterqxmlstreamwriter.h"
#include "filedialogs.h"
#include "filekind.h"
#include "fluappbar.h"
#include "importnotewords.h"
#include "mainwindow.h"
#include "mainwindowprivate.h"
#include "msgtype.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qc_mdiwindow.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "lc_shelllog.h"


namespace {
// The file dialogs' filters, in the interface language.
const char* const kOpenFilter = QT_TRANSLATE_NOOP(
    "MainWindow",
    "All Support Files(*.kep *.dxf *.svg);;Torvane Kep(*.kep);;Drawing Exchange(*.dxf);;SVG files (*.svg)");
const char* const kSaveFilter = QT_TRANSLATE_NOOP("MainWindow", "All Support Files(*.kep);;Torvane Kep(*.kep)");
const char* const kProjectSuffix = "kep";
const char* const kExportFilter =
    QT_TRANSLATE_NOOP("MainWindow",
                      "All Support Files(*.dxf *.svg *.nc *.vt);;AutoCAD DXF Files(*.dxf);;Scalable "
                      "Vector Graphics(*.svg);;GCode File(*.nc);;Veltra File(*.vt)");

// The outline width of an SVG export, in millimetres.
constexpr double kSvgStrokeWidth = 0.2;

// The path as the file system wants it; the drawing core takes local 8-bit byte strings.
std::string localPath(const QString& path) { return path.toLocal8Bit().toStdString(); }
} // namespace

void MainWindow::onFileOpenClicked()
{
    const QString path = FileDialogs::openFile(this, tr("打开文件"), tr(kOpenFilter));
    if (!path.isEmpty())
        loadFile(path);
}

void MainWindow::onFileImportClicked() { qCDebug(lcShell) << "MainWindow::onFileImportClicked"; }

void MainWindow::onFileSaveAsClicked() { qCDebug(lcShell) << "MainWindow::onFileSaveAsClicked"; }

bool MainWindow::loadFile(const QString& path)
{
    lastFolder = QFileInfo(path).absolutePath();
    return openFile(path);
}

bool MainWindow::placeClipart(const QString& path)
{
    // The canvas hands only the library's SVG drawings here.
    return fileKindOf(path) == FileKind::Svg && openFile(path);
}

bool MainWindow::openFile(const QString& path)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    const FileKind kind = fileKindOf(path);
    if (kind == FileKind::GCode) {
        dialogGCodeNotOpened(path);
        return false;
    }
    if (!opensIntoProject(kind)) {
        dialogFileNotOpened(path,
                            QFileInfo(path).suffix().isEmpty()
                                ? tr("The name has no extension, so what the file holds is not known. A "
                                     "project's name ends in .kep: add it to the name and open the file again.")
                                : tr("Only projects (.kep), DXF drawings (.dxf) and SVG pictures (.svg) can "
                                     "be opened."));
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        dialogFileNotOpened(path, tr("There is no such file."));
        return false;
    }
    if (!facade->getCurrentWindowDocument()) {
        dialogFileNotOpened(path, tr("No project is open to take the file. Add a project, then open it again."));
        return false;
    }
    // A project or drawing takes the place of the current one; an SVG only joins it.
    if (kind != FileKind::Svg && !agreedToReplaceProject(path))
        return false;
    // Only the extension is compared without case: the path itself is handed on as chosen.
    LC_FileResult opened;
    switch (kind) {
    case FileKind::Project:
        opened = facade->slotFileImportKEP(localPath(path));
        break;
    case FileKind::Dxf:
        opened = facade->slotFileImportDXF(localPath(path));
        break;
    default: {
        // An SVG joins the current drawing as clip-art rather than replacing it.
        const QC_ApplicationWindow::ClipartOpened clipart = facade->slotOpenClipart(localPath(path));
        if (!clipart.placed) {
            // A picture that was read but gave no shape says what in it was left out.
            const QString reason = ImportNoteWords::failure(QString::fromStdString(clipart.read.error));
            dialogFileNotOpened(path,
                                !reason.isEmpty() ? tr("The file could not be read as an SVG picture: %1").arg(reason)
                                                  : nothingImportedText(clipart.read.notes));
            return false;
        }
        revealImported(clipart.placed);
        if (!clipart.read.notes.empty())
            dialogFilePartlyOpened(path, QString::fromStdString(clipart.read.notes));
        return true;
    }
    }
    if (!opened) {
        dialogFileNotOpened(path,
                            opened.failure == LC_FileFailure::NothingToRead
                                ? nothingImportedText(opened.notes)
                                : fileFailureText(opened.failure, opened.error));
        return false;
    }
    nameProjectTab(facade->getCurrentWindowDocument(), path);
    if (!opened.notes.empty())
        dialogFilePartlyOpened(path, QString::fromStdString(opened.notes));
    // Said before anything is cut: the project cuts with the tools it keeps, which this library may not hold.
    if (kind == FileKind::Project)
        dialogToolsToCheck(path);
    return true;
}

QString MainWindow::nothingImportedText(const std::string& notes)
{
    const QString held = ImportNoteWords::translated(QString::fromStdString(notes));
    return held.isEmpty() ? tr("The file holds no shape that can be imported.")
                          : tr("The file holds no shape that can be imported:\n%1").arg(held);
}

void MainWindow::onFileSaveClicked()
{
    // A name typed without an extension gets the project's, so that Open lists the file again.
    QString path = FileDialogs::saveFile(this, tr("保存"), tr(kSaveFilter), QString::fromLatin1(kProjectSuffix));
    if (path.isEmpty()) {
        afterSave = {};
        return;
    }
    // Another extension stays part of the name: the project's is added after it, and a file of that name is
    // replaced only when the user says so.
    if (fileKindOf(path) != FileKind::Project) {
        path += QLatin1Char('.') + QString::fromLatin1(kProjectSuffix);
        if (QFileInfo::exists(path)
            && runAlert(tr("Save"), MsgWarningBlue, tr("Replace the file?"),
                        tr("\"%1\" exists already. Replace it?").arg(QDir::toNativeSeparators(path)), tr("Replace"), {})
                != 1) {
            afterSave = {};
            return;
        }
    }
    writeFile(path, FileKind::Project);
}

void MainWindow::onFileExportClicked()
{
    const QString path = FileDialogs::saveFile(this, tr("导出为"), tr(kExportFilter));
    if (path.isEmpty())
        return;
    const FileKind kind = fileKindOf(path);
    if (kind == FileKind::Project || kind == FileKind::Other) {
        makeToastText(MsgWarningYellow, tr("Choose a file name ending in .dxf, .svg, .nc or .vt."), MsgLengthShort);
        return;
    }
    writeFile(path, kind);
}

// A job file's name typed without an extension gets the job's.
void MainWindow::exportJobFile(const QString& filter, const QString& suffix, FileKind kind)
{
    const QString path = FileDialogs::saveFile(this, tr("导出为"), filter, suffix);
    if (!path.isEmpty())
        writeFile(path, kind);
}

void MainWindow::onFileExportGCodeClicked()
{
    exportJobFile(tr("GCode File(*.nc)"), QStringLiteral("nc"), FileKind::GCode);
}

void MainWindow::onFileExportVTClicked()
{
    exportJobFile(tr("Veltra File(*.vt)"), QStringLiteral("vt"), FileKind::VendorJob);
}

void MainWindow::onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds,
                                      std::vector<LC_PreviewPicture>* pictures, LC_JobPlacement* placement)
{
    QC_ApplicationWindow::getAppWindow()->slotFileExportPosition(positions, colours, seconds, pictures, placement);
}

bool MainWindow::writeFile(const QString& path, FileKind kind)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    RS_Graphic* graphic = facade->getCurrentWindowDocument();
    if (!graphic) {
        afterSave = {};
        return false;
    }
    const std::string target = localPath(path);
    std::function<LC_ExportResult()> write;
    // Everything the worker reads is copied here, on the GUI thread, before the user can edit again.
    switch (kind) {
    case FileKind::Svg: {
        auto snapshot = std::make_shared<LC_DrawingSnapshot>(*graphic);
        write = [snapshot, target] {
            LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, kSvgStrokeWidth);
            exporter.generate(snapshot->graphic());
            LC_ExportResult result;
            result.saved = exporter.savedFile(target);
            result.error = exporter.lastError();
            result.failure = exporter.lastFailure();
            result.content = exporter.content();
            return result;
        };
        break;
    }
    case FileKind::Project:
    case FileKind::Dxf: {
        // A project keeps the shapes of hidden layers too, hidden; the DXF export leaves them out.
        auto snapshot = std::make_shared<LC_DrawingSnapshot>(
            *graphic,
            kind == FileKind::Project ? LC_DrawingSnapshot::Shapes::HiddenToo : LC_DrawingSnapshot::Shapes::Shown);
        const RS2::FormatType format = kind == FileKind::Project ? RS2::FormatKEP : RS2::FormatDXF;
        write = [snapshot, target, format] {
            const LC_FileResult written = RS_FileIO::instance()->fileExport(*snapshot->graphic(), target, format);
            LC_ExportResult result;
            result.saved = written.ok();
            result.error = written.error;
            result.failure = written.failure;
            result.content = written.content;
            return result;
        };
        break;
    }
    case FileKind::GCode: {
        auto job = std::make_shared<LC_GCodeJob>(*graphic);
        write = [job, target] {
            const LC_GCodeJob::Result saved = job->save(target);
            LC_ExportResult result;
            result.saved = saved.saved;
            result.error = saved.error;
            result.failure = saved.failure;
            result.content = saved.content;
            return result;
        };
        break;
    }
    case FileKind::VendorJob: {
        auto job = std::make_shared<LC_VeltraJob>(*graphic);
        write = [job, target] {
            const LC_VeltraJob::Result saved = job->save(target);
            LC_ExportResult result;
            result.saved = saved.written;
            result.error = saved.error;
            result.failure = saved.failure;
            result.content = saved.content;
            return result;
        };
        break;
    }
    default:
        afterSave = {};
        return false;
    }

    // A saved project is no longer modified; edits made while it is written mark it again.
    const bool wasModified = graphic->isModified();
    if (kind == FileKind::Project)
        graphic->setModified(false);
    // No export writes these: counted here, on the drawing, to say so when nothing else is there.
    const std::size_t onLayersOff = LC_ExportContent::shapesOnLayersOff(*graphic);
    // The window waits for a running write before it goes, so the worker may post to it.
    const bool started = facade->getExportRunner().start([&] {
        return QC_ExportRunner::Writer([this, write, path, kind, graphic, wasModified, onLayersOff] {
            LC_ExportResult result = write();
            result.noteLayersOff(onLayersOff);
            QMetaObject::invokeMethod(
                this,
                [this, result, path, kind, graphic, wasModified] {
                    onFileWritten(result, path, kind, graphic, wasModified);
                },
                Qt::QueuedConnection);
        });
    });
    if (!started) {
        if (kind == FileKind::Project)
            graphic->setModified(wasModified);
        afterSave = {};
        makeToastText(MsgWarningYellow, tr("Another file is still being written. Please try again when it is done."),
                      MsgLengthShort);
    }
    return started;
}

void MainWindow::onFileWritten(const LC_ExportResult& result, const QString& path, FileKind kind, RS_Graphic* graphic,
                               bool wasModified)
{
    if (!result.saved) {
        // The drawing may have gone with its tab only when the program closes, and then nothing waits here.
        if (kind == FileKind::Project && isProjectDrawing(graphic))
            graphic->setModified(wasModified || graphic->isModified());
        afterSave = {};
        qCWarning(lcShell) << "not written:" << result.error.c_str();
        // Nothing went wrong with the file: there was nothing to put in it. Said until read, as a short word that
        // came and went was missed.
        if (result.failure == LC_FileFailure::NothingToWrite)
            runNotice(tr("Export"), MsgWarningYellow, tr("No file was written."),
                      nothingToExportText(result.content, kind));
        else
            dialogFileNotWritten(path, result.failure, result.error);
        return;
    }
    if (kind == FileKind::Project)
        nameProjectTab(graphic, path);
    // A picture the file cannot hold is told once, as an open tells what it did not take.
    if (kind != FileKind::Project && result.content.pictures > 0)
        dialogFilePartlyExported(path, kind, result.content.pictures);
    else
        makeToastText(MsgAgree, kind == FileKind::Project ? tr("Project saved") : tr("Export completed"),
                      MsgLengthShort);
    if (kind == FileKind::Project) {
        // Taken first: what follows may ask and save again.
        if (const std::function<void()> next = std::exchange(afterSave, {}))
            next();
    }
}

void MainWindow::nameProjectTab(const RS_Graphic* graphic, const QString& path)
{
    // A project is known by its file from the moment it was opened from it or saved to it; an export is no
    // such file.
    const QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    for (int t = 1; t <= getProjectTabCount(); ++t) {
        const QC_MDIWindow* window = facade->getMDIWindow(documentWindowOf(t));
        if (window && window->getGraphic() == graphic) {
            getAppBar()->setProjectTabTitle(t, QFileInfo(path).fileName(), QDir::toNativeSeparators(path));
            return;
        }
    }
}

bool MainWindow::isProjectDrawing(const RS_Graphic* graphic) const
{
    const QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    for (int i = 0; i < facade->getWindowCount(); ++i) {
        const QC_MDIWindow* window = facade->getMDIWindow(i);
        if (window && window->getGraphic() == graphic)
            return true;
    }
    return false;
}

void MainWindow::onCloseButtonClicked() { windowEnd->request(); }

void MainWindow::saveThen(std::function<void()> then)
{
    afterSave = std::move(then);
    onFileSaveClicked();
}

bool MainWindow::agreedToReplaceProject(const QString& path)
{
    const RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    if (!drawing || !drawing->isModified())
        return true;
    switch (dialogFileNotSave()) {
    case SaveAnswer::Save:
        // Opened once written: a save cancelled or failed leaves the project as it is, and opens nothing.
        afterSave = [this, path] { openFile(path); };
        onFileSaveClicked();
        return false;
    case SaveAnswer::DontSave:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}
