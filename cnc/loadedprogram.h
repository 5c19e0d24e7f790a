// The G-code program a CNC view has loaded: its rows, its parsed segments and the drawables that show them in the
// view's 3D view, its file and estimated time, and whether the view asked for the job the controller runs of it. The CNC page and the
// visualizer each own one and load, shade and time it the same way.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "tooldrawer.h"

class GCodeDrawer;
class GLGCodeWidget;
class OriginDrawer;
class QObject;
class QTableView;
class QWidget;

struct LoadedProgram {
    // The views' ProduceState values, read from the controller's job phase for the job the view asked for. Starting:
    // the controller has not started it on the machine yet (a question is open, the laser mode is being set, the
    // machine comes to rest): the view keeps its idle look.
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
    // After loading nothing: no program is loaded, and no file.
    void forget()
    {
        currentModel = nullptr;
        loadedFile.clear();
    }
    // The segments shaded by the S scale the jobs are written with now.
    void shade();
    // The program's time again, at the machine's limits as they are now, shown in view.
    void retime(GLGCodeWidget& view);
    // The loaded file as the machine rules measure a start: the box its moves go over in the work coordinates
    // (the drawer's, as its frame traces it), its highest S word, and the lines measured, which are streamed.
    MachineProgramMeasure::Program measured() const;
    // The view asked for the job the controller starts or runs, and the job ended however it came.
    void askToStart() { jobAsked = true; }
    void end() { jobAsked = false; }
    // Where the view's job stands, from the controller's job phase: idle while the view asked for none, so that a
    // view never takes another's job.
    int shownState() const;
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
    // The view asked for the job the controller starts or runs: its start and its end are this view's.
    bool jobAsked = false;
};
