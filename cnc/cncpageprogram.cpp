// The CNC job page's program: loading it into the table, the 3D view and the top view with its extent and time,
// the drawing's job without one, the machine's replies in the table, and the toolpath machined as the tool passes it.
#include "cncpageprogram.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <limits>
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
#include "laserdef.h"
#include "machineline.h"
#include "machinereadoutfeed.h"
#include "machinereadoutwindow.h"
#include "originpreview.h"

namespace {
constexpr int kPageToolAnimationMs = 25;
constexpr double kPageToolAnimationDegrees = 40.0;
// Said in the top view while the drawing's job is written for it.
const char* const kPageWritingJob = QT_TRANSLATE_NOOP("MainCNCWorkflow", "Writing the drawing's job...");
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
    connect(&drawingJob, &CncDrawingJob::changed, this, &CncPageProgram::showDrawingJob);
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
    // A page away from the screen writes nothing: it follows the drawing when it is shown again. Nor does one whose
    // job or upload is on its way: Start's or Send File's write is never turned away for a preview.
    if (loaded() || !page->isVisible() || jobAsked() || uploading)
        return;
    // Nor while the machine runs a job, a frame or a jog: a user's save or export waits for a write that runs, on the
    // thread that feeds the machine. It is written once the machine stands (the status follows).
    const MachineStatus machine = MachineReadoutFeed::status();
    if (machine.job != MachineStatus::Job::Idle || machine.state == LaserDef::RUN || machine.state == LaserDef::JOG)
        return;
    // From where a loaded program's moves start too.
    drawingJob.follow(GCodeProgramLoader::startOf(*program.drawer));
    const bool writing = drawingJob.writing();
    topView->setNote(writing ? CncPage::text(kPageWritingJob) : QString());
    const quint64 shown = drawingJob.current() ? drawingJob.written() : 0;
    if (shown != shownJob || writing) {
        shownJob = shown;
        // A job written for the drawing as it was is never shown as the drawing's.
        GCodeViewParse* moves = shown != 0 ? drawingJob.moves() : nullptr;
        if (moves) {
            minimum = moves->getMinimumExtremes();
            maximum = moves->getMaximumExtremes();
            topView->setToolpath(moves->getLines());
        } else {
            const float none = std::numeric_limits<float>::quiet_NaN();
            minimum = QVector3D(none, none, none);
            maximum = minimum;
            topView->setToolpath({});
        }
        showExtent();
    }
    emit drawingJobChanged();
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
    jobRowsShown = false;
    // The drawing's job is shown again when the program is put aside.
    shownJob = 0;
    topView->setNote(QString());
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

GCodeTableModel* CncPageProgram::answeredRows()
{
    if (program.currentModel)
        return program.currentModel;
    return jobRowsShown ? &jobRows : nullptr;
}

int CncPageProgram::rowOfLine(int line) const
{
    // A row for each line given: a program's rows are the lines the machine was given, the drawing job's the lines of
    // its file; the drawing job's rows hear only that job, this page's.
    return loaded() || (jobRowsShown && jobAsked()) ? line : -1;
}

void CncPageProgram::showJobRows()
{
    // The lines of the file the machine reads, as it reads them: a row for each, blank ones too.
    const MachineReadoutWindow* w = MachineReadoutWindow::get();
    const QString file = w ? w->getDeviceJobFile() : QString();
    QList<QString> lines;
    if (!file.isEmpty())
        GCodeFileReader::readLines(file, lines);
    QTableView& shown = *table->getTableView();
    const QByteArray headerState = shown.horizontalHeader()->saveState();
    shown.setModel(nullptr);
    jobRows.clear();
    jobRows.reserve(lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        jobRows.append(trimmed, i + 1, GCodeTableModel::stateBeforeJob(trimmed));
    }
    jobRows.insertRow(jobRows.rowCount());
    jobRowsShown = true;
    GCodeProgramLoader::showRows(shown, jobRows, {GCodeTableModel::ColumnState, GCodeTableModel::ColumnResponse},
                                 headerState);
}

void CncPageProgram::setTableData(int line, const QString& response)
{
    GCodeTableModel* rows = answeredRows();
    const int row = rowOfLine(line);
    if (!rows || row < 0 || row >= rows->rowCount())
        return;
    rows->setReply(row, GCodeTableItem::Processed, response);
    noteEdited(row, row);
    // Only the page's job passes rows, and its toolpath is machined no further than the line after this one.
    if (machining()) {
        passRows(row);
        machined.setAnswered(row);
    }
}

void CncPageProgram::passRows(int row, bool last)
{
    GCodeTableModel& model = *answeredRows();
    // The last row is the blank entry row.
    const int end = last ? model.rowCount() - 1 : row;
    const int from = passedUpTo;
    for (int r = from; r < end; ++r) {
        if (model.state(r) != GCodeTableItem::InQueue)
            continue;
        // Before an answered row, whatever was not answered was never sent; after the last, only what holds
        // nothing for the machine is passed (a line after a program end is never run).
        if (!last || MachineLine::holdsNothing(model.command(r)))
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
    GCodeTableModel* rows = answeredRows();
    if (rows && repliedFirst <= repliedLast)
        rows->rowsEdited(repliedFirst, repliedLast);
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
    // Replies noted for the rows shown before reach them before other rows may take their place.
    flushReplies();
    if (!loaded())
        showJobRows();
    machined.begin();
    toolTurning.start();
}

void CncPageProgram::completeMachining()
{
    // Also the piece the last report found the tool on.
    if (machining())
        machined.finish();
    // The comments after the last line answered are passed too.
    if (answeredRows())
        passRows(0, true);
}

void CncPageProgram::endJob()
{
    program.end();
    toolTurning.stop();
    showDrawingJob();
}

void CncPageProgram::endUpload()
{
    uploading = false;
    showDrawingJob();
}
