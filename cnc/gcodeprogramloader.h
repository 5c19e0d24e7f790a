// Reading a G-code program into a CNC page or the visualizer: the file's lines, the table rows and parsed points
// they give, and the job time of the segments made from them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector3D>
#include <QtGlobal>

class GCodeDrawer;
class GCodeParser;
class GCodeTableModel;
class GCodeViewParse;
class GLGCodeWidget;
class LineSegment;
class QTableView;
class QWidget;

namespace GCodeProgramLoader {
// Up to this many lines load without a progress dialog; above it the dialog is refreshed and can be aborted
// every so many lines.
constexpr int QuietLoadLines = 10000;
constexpr int LoadStepLines = 1000;
// Rapid moves count at this feed, mm/min, while the machine's limits are not known.
constexpr double TraverseSpeed = 2000.0;

// The program file's lines, as GCodeFileReader cuts them, for a view that shows it: a file that cannot be opened is
// reported over parent ("Can't open file:" and the path, in the translation context) and gives false; one that can
// tells the main window that jobs start where the head stands.
bool openProgram(const QString& path, QWidget* parent, const char* context, QList<QString>& lines);

// The drawer greys moves by their S word within the S scale the jobs are written with (the job writers' settings).
void applyDeviceGrayscale(GCodeDrawer& drawer);

// One row per line, so that row N is the file's line N (the trimmed line, the parser's line number after it; skipped
// from the start where it gives the machine nothing, else in queue), then the blank entry row; each line's words go
// to the parser. The lines are consumed. Above QuietLoadLines a
// window-modal progress dialog over parent shows, texts in the translation context; its Abort keeps the rows read
// so far. The model is filled without notifying its views until the blank row. False when aborted.
bool parseLines(QList<QString>& lines, GCodeTableModel& model, GCodeParser& parser, QWidget* parent,
                const char* context);

// The time the program's rows take on the machine, whole seconds: at its limits when they are known, else at the
// feeds (per minute) with rapids at TraverseSpeed; moves without a feed, or of no measurable length, add nothing.
qint64 estimatedSeconds(const GCodeTableModel& model);

// Where a program's moves start from, as the drawer shows them: the work zero, where the head stands when a job
// starts; a flat drawing leaves X and Y open until the first move.
QVector3D startOf(const GCodeDrawer& drawer);

// Where a loaded program goes: its rows, its segments, the drawable of them and the view showing it, the table
// view of the rows.
struct Target {
    GCodeTableModel& model;
    GCodeViewParse& segments;
    GCodeDrawer& drawer;
    GLGCodeWidget& view;
    QTableView& table;
};

// The rows in the table, which keeps the header state it had before they were filled (saved while it showed no
// rows, so that filling them tells it nothing), with the command column stretched and the other columns hidden
// but those in shown.
void showRows(QTableView& table, GCodeTableModel& model, const QList<int>& shownColumns, const QByteArray& headerState);

// Replaces the target's program with the lines (consumed): the empty program first, then the rows with the table
// detached, the segments, the drawable framed in the view and its estimated time shown. The table keeps its
// header state and shows the command column stretched, with the other columns hidden but those in shown.
// Returns the estimate in seconds.
qint64 load(QList<QString>& lines, const Target& target, QWidget* parent, const char* context,
            const QList<int>& shownColumns);

// The job's times in the view: nothing spent yet, the estimate.
void showEstimate(GLGCodeWidget& view, qint64 seconds);
} // namespace GCodeProgramLoader
