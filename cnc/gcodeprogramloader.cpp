// Reading a G-code program into the CNC views.
#include "gcodeprogramloader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTableView>
#include <cmath>
#include <limits>
#include <memory>

#include "fludimension.h"
#include "gcodedrawer.h"
#include "gcodefilereader.h"
#include "gcodeparser.h"
#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "glgcodewidget.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "lc_gcodetimer.h"
#include "devicelistwindow.h"
#include "dlgalertdialog.h"

namespace {
// The loader's texts, listed for the catalogues in both contexts they are looked up in (the CNC page's and the
// G-code visualizer's).
[[maybe_unused]] const char* const kLoaderCatalogueTexts[] = {
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Can't open file:\n"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Open failed"),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Opening file..."),
    QT_TRANSLATE_NOOP("MainCNCWorkflow", "Abort"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Can't open file:\n"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Open failed"),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Opening file..."),
    QT_TRANSLATE_NOOP("DlgGCodeVisualizer", "Abort"),
};
} // namespace

namespace GCodeProgramLoader {

bool openProgram(const QString& path, QWidget* parent, const char* context, QList<QString>& lines)
{
    if (!GCodeFileReader::readLines(path, lines)) {
        DlgAlertDialog::tell(parent,
                             {QCoreApplication::translate(context, "Open failed"), MsgError, QString(),
                              QCoreApplication::translate(context, "Can't open file:\n") + path});
        return false;
    }
    return true;
}

void applyDeviceGrayscale(GCodeDrawer& drawer)
{
    drawer.setGrayscaleSegments(true);
    drawer.setGrayscaleMin(0);
    // The scale jobs are written with: the machine's once the user took it, else the mode's in use.
    drawer.setGrayscaleMax(LC_Device::getPowerValueMax());
    drawer.setGrayscaleCode(GCodeDrawer::S);
}

bool parseLines(QList<QString>& lines, GCodeTableModel& model, GCodeParser& parser, QWidget* parent,
                const char* context)
{
    model.clear();
    model.reserve(lines.size() + 1);

    const int total = static_cast<int>(lines.size());
    QProgressDialog progress(QCoreApplication::translate(context, "Opening file..."),
                             QCoreApplication::translate(context, "Abort"), 0, total, parent);
    progress.setWindowModality(Qt::WindowModal);
    // Nothing shows it but the code below: a slow load would otherwise pop it up by itself.
    progress.setMinimumDuration(std::numeric_limits<int>::max());
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();
    const QSize hint = progress.sizeHint();
    progress.setFixedSize(static_cast<int>(std::lround(hint.width() * ratio)),
                          static_cast<int>(std::lround(hint.height() * ratio)));
    const bool withDialog = total > QuietLoadLines;
    if (withDialog) {
        progress.setStyleSheet(QStringLiteral("QProgressBar{text-align:center;}"));
        if (auto* bar = progress.findChild<QProgressBar*>())
            bar->setFormat(QString());
        progress.show();
    }

    bool aborted = false;
    // The lines are taken from the front by position and the list freed at the end: removing each from the list
    // would move the rest a million times.
    for (int i = 0; i < total; ++i) {
        const QString trimmed = lines.at(i).trimmed();
        lines[i] = QString();
        // Comments removed and words read in place, without a string per word.
        if (!trimmed.isEmpty())
            parser.addCommand(trimmed);
        // A row for every line, blank ones too, so that row N is line N of the file. The words are given from the
        // command when asked: a million rows keep only their text.
        model.append(trimmed, parser.getCommandNumber(), GCodeTableModel::stateBeforeJob(trimmed));
        const int left = total - i - 1;
        if (withDialog && left % LoadStepLines == 0) {
            progress.setValue(total - left);
            QCoreApplication::processEvents();
            if (progress.wasCanceled()) {
                aborted = true;
                lines.remove(0, i + 1);
                break;
            }
        }
    }
    if (!aborted)
        lines.clear();
    progress.close();
    model.insertRow(model.rowCount());
    return !aborted;
}

qint64 estimatedSeconds(const GCodeTableModel& model)
{
    LC_GCodeTimer timer(LC_Device::getMotionLimits(), TraverseSpeed);
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row)
        timer.line(model.command(row).toStdString());
    return static_cast<qint64>(timer.seconds());
}

void showEstimate(GLGCodeWidget& view, qint64 seconds)
{
    view.setSpendTime(0);
    view.setEstimatedTime(seconds);
}

QVector3D startOf(const GCodeDrawer& drawer)
{
    const float open = std::numeric_limits<float>::quiet_NaN();
    return drawer.getIgnoreZ() ? QVector3D(open, open, 0.0f) : QVector3D(0.0f, 0.0f, 0.0f);
}

void showRows(QTableView& table, GCodeTableModel& model, const QList<int>& shownColumns, const QByteArray& headerState)
{
    table.setModel(&model);
    table.horizontalHeader()->restoreState(headerState);
    for (int column = 0; column < GCodeTableModel::ColumnCount; ++column)
        table.setColumnHidden(column, column != GCodeTableModel::ColumnCommand && !shownColumns.contains(column));
    table.horizontalHeader()->setSectionResizeMode(GCodeTableModel::ColumnCommand, QHeaderView::Stretch);
}

qint64 load(QList<QString>& lines, const Target& target, QWidget* parent, const char* context,
            const QList<int>& shownColumns)
{
    target.segments.reset();
    target.drawer.update();
    target.view.fitDrawable(&target.drawer);
    showEstimate(target.view, 0);

    const QByteArray headerState = target.table.horizontalHeader()->saveState();
    target.table.setModel(nullptr);
    GCodeParser parser;
    parser.setTraverseSpeed(TraverseSpeed);
    parser.reset(startOf(target.drawer));
    parseLines(lines, target.model, parser, parent, context);
    showRows(target.table, target.model, shownColumns, headerState);

    target.segments.getLinesFromParser(&parser, 0, true);
    const qint64 seconds = estimatedSeconds(target.model);
    showEstimate(target.view, seconds);
    target.drawer.update();
    target.view.fitDrawable(&target.drawer);
    return seconds;
}
} // namespace GCodeProgramLoader
