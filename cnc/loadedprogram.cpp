// Loading, shading and timing a CNC view's program.
#include "loadedprogram.h"

#include <QObject>
#include <QTableView>
#include <QVector3D>
#include <QWidget>
#include <algorithm>

#include "gcodedrawer.h"
#include "gcodeprogramloader.h"
#include "glgcodewidget.h"
#include "laserdef.h"
#include "machinereadoutfeed.h"
#include "origindrawer.h"

LoadedProgram::LoadedProgram() : origin(std::make_unique<OriginDrawer>())
{
    tool.setToolAngle(180);
    tool.setToolPosition(QVector3D(0, 0, 0));
}

LoadedProgram::~LoadedProgram() = default;

GCodeDrawer& LoadedProgram::makeDrawer(QObject* owner)
{
    drawer = new GCodeDrawer(owner);
    drawer->setViewParser(&parse);
    GCodeProgramLoader::applyDeviceGrayscale(*drawer);
    return *drawer;
}

void LoadedProgram::addTo(GLGCodeWidget& view)
{
    view.addDrawable(origin.get());
    view.addDrawable(drawer);
    view.addDrawable(&tool);
}

bool LoadedProgram::open(const QString& path, QWidget* parent, const char* context, QList<QString>& lines)
{
    // A file that fails keeps the loaded program what Start runs: its path is not taken.
    if (!GCodeProgramLoader::openProgram(path, parent, context, lines))
        return false;
    loadedFile = path;
    return true;
}

void LoadedProgram::load(QList<QString>& lines, GLGCodeWidget& view, QTableView& table, QWidget* parent,
                         const char* context, const QList<int>& shownColumns)
{
    currentModel = &programModel;
    programLoading = true;
    estimate =
        GCodeProgramLoader::load(lines, {programModel, parse, *drawer, view, table}, parent, context, shownColumns);
    programLoading = false;
}

void LoadedProgram::shade()
{
    GCodeProgramLoader::applyDeviceGrayscale(*drawer);
    drawer->update();
}

void LoadedProgram::retime(GLGCodeWidget& view)
{
    estimate = GCodeProgramLoader::estimatedSeconds(programModel);
    GCodeProgramLoader::showEstimate(view, estimate);
}

MachineRules::Program LoadedProgram::measured()
{
    MachineRules::Program program = MachineRules::programOf(loadedFile, parse);
    // The rows are the lines that were read and measured, the blank entry row last: those are streamed.
    const int rows = programModel.rowCount() - 1;
    program.lines.reserve(std::max(rows, 0));
    for (int row = 0; row < rows; ++row)
        program.lines.append(programModel.command(row));
    return program;
}

void LoadedProgram::askToStart()
{
    jobAsked = true;
    resumeOnMotion = false;
}

bool LoadedProgram::takeStart()
{
    if (!jobAsked || jobState != JobIdle)
        return false;
    jobState = JobRunning;
    return true;
}

int LoadedProgram::shownState() const
{
    if (jobState == JobIdle && jobAsked && MachineReadoutFeed::status().starting)
        return JobStarting;
    return jobState;
}

void LoadedProgram::pause()
{
    jobState = JobPaused;
    // The view's own pause: a move reported before it does not resume the job.
    resumeOnMotion = false;
}

void LoadedProgram::resume() { jobState = JobRunning; }

void LoadedProgram::end()
{
    jobState = JobIdle;
    jobAsked = false;
    resumeOnMotion = false;
}

LoadedProgram::HoldChange LoadedProgram::followHold(int machineState)
{
    // Without a report, or with a value no controller reports, nothing is known of the machine.
    if (machineState < LaserDef::IDLE || machineState > LaserDef::SLEEP)
        return HoldChange::None;
    const bool held = (machineState >= LaserDef::HOLD0 && machineState <= LaserDef::HOLD1)
        || (machineState >= LaserDef::DOOR0 && machineState <= LaserDef::DOOR3);
    if (held) {
        if (machineHeld)
            return HoldChange::None;
        machineHeld = true;
        if (jobState == JobRunning)
            jobState = JobPaused;
        resumeOnMotion = jobState == JobPaused;
        return HoldChange::Held;
    }
    HoldChange change = HoldChange::None;
    if (machineHeld) {
        machineHeld = false;
        change = HoldChange::Released;
    }
    if (machineState == LaserDef::RUN && resumeOnMotion) {
        resumeOnMotion = false;
        if (jobState == JobPaused) {
            jobState = JobRunning;
            change = HoldChange::Released;
        }
    } else if (machineState == LaserDef::ALARM) {
        // An alarm empties the machine's planner: nothing of the held job moves again.
        resumeOnMotion = false;
    }
    return change;
}

const char* LoadedProgram::nextStepText() const
{
    return jobState == JobRunning ? "Pause" : jobState == JobPaused ? "Resume" : "Start";
}
