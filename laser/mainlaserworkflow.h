// The laser job page: the shared job body under the page's title bar, with the job's G-code table.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "gcodetablemodel.h"

class DlgGCodeTable;
class JobControlView;
class MainLaserWorkflowPrivate;

class MainLaserWorkflow : public QWidget {
    Q_OBJECT
public:
    explicit MainLaserWorkflow(QWidget* parent = nullptr);
    ~MainLaserWorkflow() override;

    // Fills the G-code table from a file, its lines as GCodeFileReader cuts them; one that cannot be opened is
    // reported and changes nothing.
    void loadFile(const QString& fileName);
    // One row per non-blank line, then the blank entry row. A progress dialog shows above 10000 lines and can
    // stop the loading; the rows read so far stay.
    void loadFile(const QList<QString>& lines);
    void setCutOrigin(int cutOrigin);
    void setJobOrigin(int column, int row);
    void produceFinish();
    void setEstimatedTime(long seconds);
    void setMachineState(int state);

    JobControlView* body() const;
    GCodeTableModel& tableModel() { return model; }
    DlgGCodeTable* tableDialog() const { return table; }

signals:
    void buttonBackClicked();
    void buttonConsoleClicked();

protected slots:
    void onBtnGCodeClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The rows of the lines nextLine gives until it gives none; count (the lines to come) sizes the progress,
    // commandBytes the rows' text.
    void fillTable(qsizetype count, qsizetype commandBytes, const std::function<const QString*()>& nextLine);

    std::unique_ptr<MainLaserWorkflowPrivate> d;
    DlgGCodeTable* table = nullptr;
    GCodeTableModel model;
};
