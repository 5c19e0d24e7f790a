// The CNC job page's program: loading it into the table, the 3D view and the top view with its extent and time,
// the drawing's job in their place without one, the machine's replies in the table, whether the page asked for its
// job, and the toolpath machined as the tool passes it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QVector3D>

#include "cncdrawingjob.h"
#include "gcodetablemodel.h"
#include "loadedprogram.h"
#include "machinedpath.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"

class DlgGCodeTable;
class GCodeDrawer;
class GLGCodeWidget;
class OriginPreview;
class QWidget;

class CncPageProgram : public QObject {
    Q_OBJECT
public:
    static constexpr int ReplyTickMs = 50;

    // The page is the parent of the table and of the questions; the view and the top view show the program.
    CncPageProgram(QWidget* page, GLGCodeWidget* view, OriginPreview* topView);
    ~CncPageProgram() override;

    // Loads the program of a file; one that cannot be opened is reported and the loaded program stays.
    void loadFile(const QString& path);
    // One table row per line, row N the file's line N, then the blank entry row; the segments, the 3D view, the
    // extent and the estimated time follow.
    void loadFile(QList<QString> lines);
    // The file chosen in the file dialog.
    void chooseFile();
    // The loaded program is put aside: Start runs the drawing's job again, which the top view shows.
    void useDrawing();
    // Without a loaded program the shown page's top view shows what Start runs then: the drawing's job as it would
    // be written now, with its extent. The job kept is shown while nothing it was written from changed; else it is
    // written anew on the export worker, and meanwhile the view says so and shows no job. A loaded program stays
    // shown. While the page's job or upload is under way, whose write needs that worker, nothing is written: the
    // view keeps the job it showed when they were asked for, the one Start wrote, until they end.
    void showDrawingJob();
    // The drawing's job is being written for the top view (or waits for the worker): Start and Send File, which
    // write it on the same worker, wait for it.
    bool drawingJobWriting() const { return !loaded() && drawingJob.writing(); }
    void showTable();
    // The program shaded by the S scale and timed at the limits the jobs are written with now.
    void followJobSettings();
    // The loaded program's time again, at the machine's limits as they are now.
    void updateEstimatedTime();
    // The controller's reply to a row (a line of the program, or of the drawing's job file while that job runs); rows
    // outside the table, and replies while the table shows neither, are ignored.
    // The row holds it at once, and while the page's job runs the rows before it the job passed without an answer (a
    // stream mark a plain firmware is not sent) are done and the toolpath is machined up to the line after it; the
    // table is told of the rows replied to since the last tick in one change every ReplyTickMs.
    void setTableData(int row, const QString& response);
    // The row of the last line the machine answered (the page's job takes it from the replies themselves).
    void setAnswered(int row) { machined.setAnswered(row); }
    // Machine position and work offset in mm: the top view, the tool and, while the job runs, the cut part.
    void showHead(const QVector3D& machine, const QVector3D& workOffset);
    // The loaded job's extent to the top view, which repaints.
    void showExtent();

    // The page asked for the job the controller starts or runs.
    void askToStart() { program.askToStart(); }
    // The page asked to store its job on the mill, and that upload ended however it came.
    void askToUpload() { uploading = true; }
    void endUpload();
    bool uploadAsked() const { return uploading; }
    // The job began on the machine: its path is followed and the tool turns from now. Without a program the table
    // shows the lines of the drawing's job file the machine streams.
    void beginMachining();
    // The job ran to its end: all of its path is machined.
    void completeMachining();
    // The job ended however it came: nothing is followed any more.
    void endJob();

    bool loaded() const { return program.currentModel != nullptr; }
    bool jobAsked() const { return program.jobAsked; }
    // The page's job runs on the machine: from its start there until its end.
    bool machining() const { return toolTurning.isActive(); }
    int shownState() const { return program.shownState(); }
    const char* nextStepText() const { return program.nextStepText(); }
    MachineProgramMeasure::Program measured() const { return program.measured(); }
    QString fileName() const { return program.loadedFile; }
    qint64 estimatedSeconds() const { return program.estimate; }
    // The extent of the job the top view shows.
    QVector3D codeMinimum() const { return minimum; }
    QVector3D codeMaximum() const { return maximum; }
    // The program's pieces, for the page's callers: not for the other parts, which ask only the queries above.
    GCodeTableModel& tableModel() { return program.programModel; }
    GCodeViewParse& viewParser() { return program.parse; }
    const ToolDrawer& toolDrawer() { return program.tool; }
    GCodeDrawer* codeDrawer() { return program.drawer; }
    DlgGCodeTable* tableDialog() { return table; }

    Q_INVOKABLE void onDeviceTableDataInfoEvent(QVariantMap data);

signals:
    // A program was loaded or put aside.
    void programChanged();
    // The drawing's job began or ended being written for the top view.
    void drawingJobChanged();

private:
    // The rows the machine's replies go to: the loaded program's, or the drawing job's while the table shows them.
    GCodeTableModel* answeredRows();
    // The row of a line of the job the machine was given; -1 for none.
    int rowOfLine(int line) const;
    // The table shows the lines of the drawing's job file, a row for each, as the machine reads them.
    void showJobRows();
    // The rows replied to since the last tick, to the table.
    void flushReplies();
    // Rows the job passed up to row (not included) that were never sent are done; last: rows to the program's end
    // too, of those that hold nothing for the machine.
    void passRows(int row, bool last = false);
    // Rows from first to last changed: told at the next tick.
    void noteEdited(int first, int last);

    QWidget* page;
    GLGCodeWidget* view;
    OriginPreview* topView;
    DlgGCodeTable* table = nullptr;
    LoadedProgram program;
    QVector3D minimum;
    QVector3D maximum;
    MachinedPath machined{program};
    // Turns the tool while the page's job runs on the machine.
    QTimer toolTurning;
    QTimer replyTick;
    // The span of rows replied to since the last tick; first above last when there are none.
    int repliedFirst = 0;
    int repliedLast = -1;
    // The first row the job has not passed yet.
    int passedUpTo = 0;
    CncDrawingJob drawingJob;
    // The drawing's job the top view shows (by its write), 0 for none.
    quint64 shownJob = 0;
    // The drawing job's rows while the table shows them, one for each line of its file.
    GCodeTableModel jobRows;
    bool jobRowsShown = false;
    bool uploading = false;
};
