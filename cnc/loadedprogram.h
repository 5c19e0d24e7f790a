// The G-code program a CNC view has loaded: its rows, its parsed segments and the drawables that show them in the
// view's 3D view, its file and estimated time, and the state of the job the view runs of it. The CNC page and the
// visualizer each own one and load, shade and time it the same way.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "machinerules.h"
#include "tooldrawer.h"

class GCodeDrawer;
class GLGCodeWidget;
class OriginDrawer;
class QObject;
class QTableView;
class QWidget;

struct LoadedProgram {
    // The views' ProduceState values. Starting: the view asked for the job and the controller says that it has not
    // started on the machine yet (a question is open, the laser mode is being set, the machine comes to rest): the
    // view keeps its idle look.
    enum JobState { JobIdle = 0, JobRunning = 1, JobPaused = 2, JobStarting = 3 };

    LoadedProgram();
    ~LoadedProgram();
    LoadedProgram(const LoadedProgram&) = delete;
    LoadedProgram& operator=(const LoadedProgram&) = delete;

    // The drawer of the program's segments, a child of owner, shaded by the S scale. Made after the owner's
    // widgets, so that it is deleted after the view that draws it.
    GCodeDrawer& makeDrawer(QObject* owner);
    // The origin, the program's segments and the tool, drawn in view.
    void addTo(GLGCodeWidget& view);
    // The file's lines; a file that cannot be opened is reported over parent and leaves the program and its path
    // as they were.
    bool open(const QString& path, QWidget* parent, const char* context, QList<QString>& lines);
    // Replaces the program with the lines (consumed): rows in table, segments framed in view, the estimate shown.
    void load(QList<QString>& lines, GLGCodeWidget& view, QTableView& table, QWidget* parent, const char* context,
              const QList<int>& shownColumns);
    // The segments shaded by the S scale the jobs are written with now.
    void shade();
    // The program's time again, at the machine's limits as they are now, shown in view.
    void retime(GLGCodeWidget& view);
    // The loaded file as the machine rules measure a start: the box its moves go over in the work coordinates
    // (the drawer's, as its frame traces it), its highest S word, and the lines measured, which are streamed.
    MachineRules::Program measured();
    // The view's own steps of its job: Start asked, the machine started it (false when the view asked for none),
    // Pause, Resume, and its end however it came.
    void askToStart();
    bool takeStart();
    // The view's steps, and Starting read from the controller's job phase.
    int shownState() const;
    void pause();
    void resume();
    void end();
    // The job follows the machine into a hold (whoever held it: Hold, the console, a refused line, the door) and
    // out of it, so that the view's button offers what it will do. Only the changes count: a report sent before
    // a Pause still says Run. A held job runs again only once the machine moves (Run): a hold left for Idle or
    // Alarm is a stop or a reset, whose end the controller reports, or a resume that waits for its next lines.
    enum class HoldChange { None, Held, Released };
    HoldChange followHold(int machineState);
    // The source text of the Start button, which names the job's next step: "Start", "Pause" or "Resume".
    const char* nextStepText() const;

    GCodeViewParse parse;
    std::unique_ptr<OriginDrawer> origin;
    GCodeDrawer* drawer = nullptr;
    ToolDrawer tool;
    GCodeTableModel programModel;
    bool programLoading = false;
    // None until a program has loaded.
    GCodeTableModel* currentModel = nullptr;
    QString loadedFile;
    qint64 estimate = 0;
    // Idle, Running or Paused: what the view's Start did last; idle (0) at first.
    int jobState = 0;
    // The view asked for the job the controller starts or runs: its start and its end are this view's.
    bool jobAsked = false;
    // The machine's last known state was a hold or an open door.
    bool machineHeld = false;
    // The job was held by the machine and runs again once the machine moves.
    bool resumeOnMotion = false;
};
