// The laser job page.
#include "mainlaserworkflow.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTableView>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <limits>

#include "dlgalertdialog.h"
#include "dlggcodetable.h"
#include "fludimension.h"
#include "fluhboxlayout.h"
#include "gcodefilereader.h"
#include "gcodeparser.h"
#include "jobcontrolview.h"
#include "mainlaserworkflowprivate.h"

namespace {
// Rapid moves of a loaded program count at this feed, mm/min.
constexpr double kTableTraverseSpeed = 2000.0;
// Smaller programs load without a progress dialog; larger ones refresh it every so many lines.
constexpr int kQuietLoadLines = 10000;
constexpr int kLoadStepLines = 1000;
} // namespace

void MainLaserWorkflowPrivate::setupUi(QWidget* page)
{
    auto* row = new FluHBoxLayout(page);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    body = new JobControlView(JobControlView::Kind::Page, page);
    row->addWidget(body);
}

MainLaserWorkflow::MainLaserWorkflow(QWidget* parent)
    : QWidget(parent), d(std::make_unique<MainLaserWorkflowPrivate>(this))
{
    d->setupUi(this);
    table = new DlgGCodeTable(this);
    table->hide();
    connect(d->body, &JobControlView::buttonBackClicked, this, &MainLaserWorkflow::buttonBackClicked);
    connect(d->body, &JobControlView::buttonConsoleClicked, this, &MainLaserWorkflow::buttonConsoleClicked);
    connect(d->body, &JobControlView::buttonGCodeClicked, this, &MainLaserWorkflow::onBtnGCodeClicked);
}

MainLaserWorkflow::~MainLaserWorkflow()
{
    // The view must not outlive the model it shows.
    if (table)
        table->getTableView()->setModel(nullptr);
}

JobControlView* MainLaserWorkflow::body() const { return d->body; }

void MainLaserWorkflow::setCutOrigin(int cutOrigin) { d->body->setCutOrigin(cutOrigin); }

void MainLaserWorkflow::setJobOrigin(int column, int row) { d->body->setJobOrigin(column, row); }

void MainLaserWorkflow::produceFinish() { d->body->produceFinish(); }

void MainLaserWorkflow::setEstimatedTime(long seconds) { d->body->setEstimatedTime(seconds); }

void MainLaserWorkflow::setMachineState(int state) { d->body->setMachineState(state); }

void MainLaserWorkflow::onBtnGCodeClicked()
{
    if (!table)
        table = new DlgGCodeTable(this);
    table->setVisible(true);
    table->show();
}

void MainLaserWorkflow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->body->reloadPreview();
}

void MainLaserWorkflow::closeEvent(QCloseEvent* event)
{
    d->body->clearPreview();
    event->accept();
}

void MainLaserWorkflow::loadFile(const QString& fileName)
{
    GCodeFileReader reader(fileName);
    if (!reader.open()) {
        DlgAlertDialog::tell(this,
                             {QCoreApplication::translate("MainLaserWorkflow", "Open failed"), MsgError, QString(),
                              QCoreApplication::translate("MainLaserWorkflow", "Can't open file:\n") + fileName});
        return;
    }
    // Counted first so that the progress has its end, then read a line at a time straight into the rows: the
    // program is never held twice. A pipe cannot be read twice and loads without a count and a dialog.
    const qsizetype total = std::max<qsizetype>(reader.countLines(), 0);
    QString line;
    fillTable(total, reader.size(),
              [&reader, &line]() -> const QString* { return reader.readLine(line) ? &line : nullptr; });
}

void MainLaserWorkflow::loadFile(const QList<QString>& lines)
{
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size();
    qsizetype next = 0;
    fillTable(lines.size(), characters,
              [&lines, &next]() -> const QString* { return next < lines.size() ? &lines.at(next++) : nullptr; });
}

void MainLaserWorkflow::fillTable(qsizetype count, qsizetype commandBytes,
                                  const std::function<const QString*()>& nextLine)
{
    QTableView* view = table->getTableView();
    const QByteArray headerState = view->horizontalHeader()->saveState();
    view->setModel(nullptr);

    GCodeParser parser;
    parser.setTraverseSpeed(kTableTraverseSpeed);
    const float open = std::numeric_limits<float>::quiet_NaN();
    parser.reset(QVector3D(open, open, 0.0f));

    model.clear();
    model.reserve(count + 1, commandBytes);

    const int total = static_cast<int>(count);
    QProgressDialog progress(QCoreApplication::translate("MainLaserWorkflow", "Opening file..."),
                             QCoreApplication::translate("MainLaserWorkflow", "Abort"), 0, total, this);
    progress.setWindowModality(Qt::WindowModal);
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();
    const QSize hint = progress.sizeHint();
    progress.setFixedSize(static_cast<int>(std::lround(hint.width() * ratio)),
                          static_cast<int>(std::lround(hint.height() * ratio)));
    // Below this the loading is quick: a dialog would only flash.
    const bool withDialog = total > kQuietLoadLines;
    if (withDialog) {
        progress.setStyleSheet(QStringLiteral("QProgressBar{text-align:center;}"));
        if (auto* bar = progress.findChild<QProgressBar*>())
            bar->setFormat(QString());
        progress.setValue(0);
        progress.show();
    }

    int i = 0;
    for (const QString* line = nextLine(); line; line = nextLine(), ++i) {
        const QString trimmed = line->trimmed();
        // Comments removed and words read in place, without a string per word.
        if (!trimmed.isEmpty())
            parser.addCommand(trimmed);
        // A row for every line, blank ones too, so that row N is line N of the file and the job's answers land on
        // their lines. The words are not kept: a row shows them from its command when asked.
        model.append(trimmed, parser.getCommandNumber(), GCodeTableModel::stateBeforeJob(trimmed));
        // Only the parser's line count is wanted: its points are dropped as it goes (its modes and count stay).
        if (i % kLoadStepLines == kLoadStepLines - 1)
            parser.reset(*parser.getCurrentPoint());
        const int left = total - i - 1;
        if (withDialog && left % kLoadStepLines == 0) {
            progress.setValue(total - left);
            QCoreApplication::processEvents();
            if (progress.wasCanceled())
                break;
        }
    }
    progress.close();

    model.insertRow(model.rowCount());
    view->setModel(&model);
    view->horizontalHeader()->restoreState(headerState);
    view->hideColumn(GCodeTableModel::ColumnNumber);
    view->hideColumn(GCodeTableModel::ColumnLine);
    view->hideColumn(GCodeTableModel::ColumnArgs);
    view->horizontalHeader()->setSectionResizeMode(GCodeTableModel::ColumnCommand, QHeaderView::Stretch);
}
