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
#include "machineprogrammeasure.h"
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

MachineProgramMeasure::Program LoadedProgram::measured() const
{
    // The rows as they stand now, the blank entry row last left out: a row edited since the load is measured as edited,
    // and exactly these are streamed.
    const int rows = programModel.rowCount() - 1;
    QStringList lines;
    lines.reserve(std::max(rows, 0));
    for (int row = 0; row < rows; ++row)
        lines.append(programModel.command(row));
    return MachineProgramMeasure::programOf(loadedFile, lines);
}

// The view's states are the feed's job looks, by number.
static_assert(static_cast<int>(MachineStatus::Job::Starting) == LoadedProgram::JobStarting
              && static_cast<int>(MachineStatus::Job::Paused) == LoadedProgram::JobPaused);

int LoadedProgram::shownState() const { return static_cast<int>(MachineReadoutFeed::askedJob(jobAsked)); }

const char* LoadedProgram::nextStepText() const
{
    const int state = shownState();
    return state == JobRunning ? "Pause" : state == JobPaused ? "Resume" : "Start";
}
