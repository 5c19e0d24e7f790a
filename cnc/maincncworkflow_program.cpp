// The CNC job page's program: loading it into the table, the 3D view and the top view with its extent and time,
// the machine's replies in the table, and the toolpath machined as the tool passes it.
#include "maincncworkflow.h"

#include <QTableView>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "cncpageparts.h"
#include "dlggcodetable.h"
#include "filedialogs.h"
#include "gcodedrawer.h"
#include "maincncworkflowprivate.h"
#include "originpreview.h"

void MainCNCWorkflow::onBtnFileClicked()
{
    const QString path = FileDialogs::openFile(
        this, CncPage::text("Open"), CncPage::text("G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"));
    if (!path.isEmpty())
        loadFile(path);
}

void MainCNCWorkflow::onBtnDrawingClicked()
{
    // The program a job of this page streams stays until the job ends.
    if (program.jobAsked)
        return;
    loadFile(QList<QString>());
    program.forget();
    updateJobButtons();
}

void MainCNCWorkflow::loadFile(const QString& path)
{
    QList<QString> lines;
    if (!program.open(path, this, CncPage::Context, lines))
        return;
    loadFile(std::move(lines));
}

void MainCNCWorkflow::loadFile(QList<QString> lines)
{
    // Replies to the program before are of rows that are gone.
    replyTick.stop();
    repliedFirst = 0;
    repliedLast = -1;
    // The state and response columns show how the machine answers each line.
    program.load(lines, *d->view, *table->getTableView(), this, CncPage::Context,
                 {GCodeTableModel::ColumnState, GCodeTableModel::ColumnResponse});
    minimum = program.drawer->getMinimumExtremes();
    maximum = program.drawer->getMaximumExtremes();
    // The top view shows where the new job is cut at once, not only when the page is shown again.
    d->originPreview->setToolpath(program.parse.getLines());
    showJobExtent();
    updateJobButtons();
}

void MainCNCWorkflow::showJobExtent()
{
    d->originPreview->setModelExtremes(QPointF(minimum.x(), minimum.y()), QPointF(maximum.x(), maximum.y()));
    d->originPreview->redraw();
}

void MainCNCWorkflow::followJobSettings()
{
    program.shade();
    updateProgramEstimatedTime();
}

void MainCNCWorkflow::updateProgramEstimatedTime() { program.retime(*d->view); }

void MainCNCWorkflow::onBtnGCodeClicked()
{
    table->setVisible(true);
    table->show();
}

void MainCNCWorkflow::setTableData(int row, const QString& response)
{
    if (!program.currentModel || row < 0 || row >= program.currentModel->rowCount())
        return;
    program.currentModel->setReply(row, GCodeTableItem::Processed, response);
    // A link at full rate answers hundreds of lines a second: the table hears of them a span at a time.
    if (repliedFirst > repliedLast) {
        repliedFirst = repliedLast = row;
        replyTick.start();
    } else {
        repliedFirst = std::min(repliedFirst, row);
        repliedLast = std::max(repliedLast, row);
    }
}

void MainCNCWorkflow::flushReplies()
{
    if (program.currentModel && repliedFirst <= repliedLast)
        program.currentModel->rowsEdited(repliedFirst, repliedLast);
    repliedFirst = 0;
    repliedLast = -1;
}

void MainCNCWorkflowPrivate::onDeviceTableDataInfoEvent(QVariantMap data)
{
    q_ptr->setTableData(data.value(QStringLiteral("TableIndex")).toInt(),
                        data.value(QStringLiteral("Response")).toString());
}

void MainCNCWorkflow::setFileProcessedCommandIndex(int index) { machined.setAnswered(index); }

void MainCNCWorkflow::setPositions(const QVector3D& machine, const QVector3D& workOffset)
{
    d->originPreview->setPositions(machine, workOffset);
    const QVector3D toolAt = machine - workOffset;
    program.tool.setToolPosition(toolAt);
    if (tracking)
        machined.follow(toolAt);
}
