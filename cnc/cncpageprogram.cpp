// The CNC job page's program: loading it into the table, the 3D view and the top view with its extent and time,
// the machine's replies in the table, and the toolpath machined as the tool passes it.
#include "cncpageprogram.h"

#include <QColor>
#include <QTableView>
#include <QTemporaryDir>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "cncpageparts.h"
#include "dlggcodetable.h"
#include "filedialogs.h"
#include "gcodedrawer.h"
#include "gcodefilereader.h"
#include "gcodeprogramloader.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "glgcodewidget.h"
#include "machineline.h"
#include "lc_exportresult.h"
#include "originpreview.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kPageToolAnimationMs = 25;
constexpr double kPageToolAnimationDegrees = 40.0;
} // namespace

CncPageProgram::CncPageProgram(QWidget* page, GLGCodeWidget* view, OriginPreview* topView)
    : page(page), view(view), topView(topView)
{
    CncPage::subscribe(this, "TableDataInfo", "onDeviceTableDataInfoEvent");
    table = new DlgGCodeTable(page);
    table->hide();
    GCodeDrawer& drawer = program.makeDrawer(page);
    drawer.setColorNormal(QColor(0, 0, 0));
    drawer.setColorDrawn(QColor(217, 217, 217));
    drawer.setColorHighlight(QColor(145, 130, 230));
    drawer.setColorZMovement(QColor(255, 0, 0));
    drawer.setColorStart(QColor(255, 0, 0));
    drawer.setColorEnd(QColor(0, 255, 0));
    program.tool.setColor(QColor(255, 153, 0));
    program.addTo(*view);
    view->fitDrawable(nullptr);
    toolTurning.setInterval(kPageToolAnimationMs);
    connect(&toolTurning, &QTimer::timeout, this, [this] { program.tool.rotate(kPageToolAnimationDegrees); });
    replyTick.setSingleShot(true);
    replyTick.setInterval(ReplyTickMs);
    connect(&replyTick, &QTimer::timeout, this, &CncPageProgram::flushReplies);
}

CncPageProgram::~CncPageProgram()
{
    // The table's view must not outlive the model it shows.
    table->getTableView()->setModel(nullptr);
}

void CncPageProgram::chooseFile()
{
    const QString path = FileDialogs::openFile(
        page, CncPage::text("Open"), CncPage::text("G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"));
    if (!path.isEmpty())
        loadFile(path);
}

void CncPageProgram::useDrawing()
{
    // The program a job of this page streams stays until the job ends.
    if (program.jobAsked)
        return;
    loadFile(QList<QString>());
    program.forget();
    showDrawingJob();
    emit programChanged();
}

void CncPageProgram::showDrawingJob()
{
    if (loaded())
        return;
    // The job is written as Start writes it, through the facade's G-code export, and read back as the stream reads
    // its file: the top view shows the lines Start would send. A drawing that cuts nothing writes no file.
    QList<QString> lines;
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    const QTemporaryDir folder;
    if (facade && folder.isValid()) {
        const QString path = folder.filePath(QStringLiteral("drawing.nc"));
        LC_ExportResult written;
        facade->slotFileExportGCode(path.toLocal8Bit().toStdString(), &written);
        if (written.saved)
            GCodeFileReader::readLines(path, lines);
    }
    // From where a loaded program's moves start too.
    GCodeParser parser;
    parser.reset(GCodeProgramLoader::startOf(*program.drawer));
    for (const QString& line : std::as_const(lines)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            parser.addCommand(trimmed);
    }
    GCodeViewParse job;
    job.getLinesFromParser(&parser, 0, true);
    minimum = job.getMinimumExtremes();
    maximum = job.getMaximumExtremes();
    topView->setToolpath(job.getLines());
    showExtent();
}

void CncPageProgram::loadFile(const QString& path)
{
    QList<QString> lines;
    if (!program.open(path, page, CncPage::Context, lines))
        return;
    loadFile(std::move(lines));
}

void CncPageProgram::loadFile(QList<QString> lines)
{
    // Replies to the program before are of rows that are gone.
    replyTick.stop();
    repliedFirst = 0;
    repliedLast = -1;
    passedUpTo = 0;
    // The state and response columns show how the machine answers each line.
    program.load(lines, *view, *table->getTableView(), page, CncPage::Context,
                 {GCodeTableModel::ColumnState, GCodeTableModel::ColumnResponse});
    minimum = program.drawer->getMinimumExtremes();
    maximum = program.drawer->getMaximumExtremes();
    // The top view shows where the new job is cut at once, not only when the page is shown again.
    topView->setToolpath(program.parse.getLines());
    showExtent();
    emit programChanged();
}

void CncPageProgram::showExtent()
{
    topView->setModelExtremes(QPointF(minimum.x(), minimum.y()), QPointF(maximum.x(), maximum.y()));
    topView->redraw();
}

void CncPageProgram::followJobSettings()
{
    program.shade();
    updateEstimatedTime();
}

void CncPageProgram::updateEstimatedTime() { program.retime(*view); }

void CncPageProgram::showTable()
{
    table->setVisible(true);
    table->show();
}

void CncPageProgram::setTableData(int row, const QString& response)
{
    if (!program.currentModel || row < 0 || row >= program.currentModel->rowCount())
        return;
    program.currentModel->setReply(row, GCodeTableItem::Processed, response);
    noteEdited(row, row);
    // Only the page's job passes rows.
    if (machining())
        passRows(row);
}

void CncPageProgram::passRows(int row, bool last)
{
    GCodeTableModel& model = *program.currentModel;
    // The last row is the blank entry row.
    const int end = last ? model.rowCount() - 1 : row;
    const int from = passedUpTo;
    for (int r = from; r < end; ++r) {
        if (model.state(r) != GCodeTableItem::InQueue)
            continue;
        // Before an answered row, whatever was not answered was never sent; after the last, only what holds
        // nothing for the machine is passed (a line after a program end is never run).
        const QString command = model.command(r);
        if (!last || MachineLine::of(command).isEmpty() || MachineLine::isTapeMark(command))
            model.setReply(r, GCodeTableItem::Skipped, QString());
    }
    passedUpTo = std::max(passedUpTo, end + (last ? 0 : 1));
    if (from < end)
        noteEdited(from, end - 1);
}

void CncPageProgram::noteEdited(int first, int last)
{
    // A link at full rate answers hundreds of lines a second: the table hears of them a span at a time.
    if (repliedFirst > repliedLast) {
        repliedFirst = first;
        repliedLast = last;
        replyTick.start();
    } else {
        repliedFirst = std::min(repliedFirst, first);
        repliedLast = std::max(repliedLast, last);
    }
}

void CncPageProgram::flushReplies()
{
    if (program.currentModel && repliedFirst <= repliedLast)
        program.currentModel->rowsEdited(repliedFirst, repliedLast);
    repliedFirst = 0;
    repliedLast = -1;
}

void CncPageProgram::onDeviceTableDataInfoEvent(QVariantMap data)
{
    setTableData(data.value(QStringLiteral("TableIndex")).toInt(), data.value(QStringLiteral("Response")).toString());
}

void CncPageProgram::showHead(const QVector3D& machine, const QVector3D& workOffset)
{
    topView->setPositions(machine, workOffset);
    const QVector3D toolAt = machine - workOffset;
    program.tool.setToolPosition(toolAt);
    if (machining())
        machined.follow(toolAt);
}

void CncPageProgram::beginMachining()
{
    passedUpTo = 0;
    machined.begin();
    toolTurning.start();
}

void CncPageProgram::completeMachining()
{
    // Also the piece the last report found the tool on.
    if (machining())
        machined.finish();
    // The comments after the last line answered are passed too.
    if (program.currentModel)
        passRows(0, true);
}

void CncPageProgram::endJob()
{
    program.end();
    toolTurning.stop();
}
