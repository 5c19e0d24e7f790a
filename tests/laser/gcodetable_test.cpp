// The G-code table: the model's cells and edits, and the laser job page loading a program into it.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "alert_answer.h"
#include "dlggcodetable.h"
#include "gcode_file_cases.h"
#include "gcodetablemodel.h"
#include "mainlaserworkflow.h"
#include "messagecatcher.h"
#include "test_output_folder.h"

namespace {
QVariant cell(const GCodeTableModel& model, int row, int column, int role = Qt::DisplayRole)
{
    return model.data(model.index(row, column), role);
}

// Whether a progress dialog is on screen while the page loads: the check runs from the event loop, which only the
// loading of a large program turns while it reads.
template <typename Program> bool progressShownWhileLoading(MainLaserWorkflow& page, const Program& program)
{
    bool seen = false;
    QTimer::singleShot(0, &page, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                seen = true;
        }
    });
    page.loadFile(program);
    return seen;
}

QList<QString> commandsOf(const GCodeTableModel& model)
{
    QList<QString> commands;
    for (int row = 0; row < model.rowCount(); ++row)
        commands.append(model.command(row));
    return commands;
}
} // namespace

TEST(GCodeTableModelTest, CellsOfRowsAndTheBlankLastRow)
{
    GCodeTableModel model;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_FALSE(model.insertRow(1));
    ASSERT_TRUE(model.insertRow(0));
    EXPECT_EQ(cell(model, 0, 0).toString(), QString());
    EXPECT_EQ(cell(model, 0, 2).toString(), QString());

    model.append(GCodeTableItem{QStringLiteral("G1X1"), 7, QStringLiteral("ok"), 3, {"G1", "X1"}});
    model.append(GCodeTableItem{QStringLiteral("G0"), GCodeTableItem::Processed, {}, 1, {"G0"}});
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    model.append(GCodeTableItem{QStringLiteral("G0"), GCodeTableItem::Processed, {}, 1, {"G0"}});
    model.append(GCodeTableItem{QStringLiteral("G1X1"), 7, QStringLiteral("ok"), 3, {"G1", "X1"}});
    ASSERT_TRUE(model.insertRow(model.rowCount()));

    struct Case {
        int row;
        int column;
        QVariant value;
    };
    const Case cases[] = {{0, 0, QStringLiteral("1")},
                          {1, 0, QStringLiteral("2")},
                          {2, 0, QString()},
                          {0, 1, QStringLiteral("G0")},
                          {0, 2, QStringLiteral("Processed")},
                          {1, 2, QStringLiteral("Unknown")},
                          {2, 2, QString()},
                          {1, 3, QStringLiteral("ok")},
                          {1, 4, 3},
                          {1, 5, QStringList{"G1", "X1"}},
                          {1, 6, QVariant()},
                          {9, 1, QVariant()}};
    for (const Case& c : cases)
        EXPECT_EQ(cell(model, c.row, c.column), c.value) << c.row << "," << c.column;
    EXPECT_EQ(cell(model, 0, 0, Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(cell(model, 0, 3, Qt::TextAlignmentRole).toInt(), 128);
    EXPECT_EQ(cell(model, 0, 1, Qt::ToolTipRole), QVariant());
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Response"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(model.flags(model.index(0, column)).testFlag(Qt::ItemIsEditable), column == 1) << column;
}

TEST(GCodeTableModelTest, CommandsReadBackAsGivenWhateverTheirText)
{
    const QString commands[] = {QStringLiteral("G1 X10 Y5 F600"),
                                QStringLiteral("G0 X1 ; 切割外框"),
                                QString(),
                                QStringLiteral("(\u00e9\u00e8) M3 S1000\t; tab"),
                                QString::fromUtf16(u"; \U0001F525 hot"),
                                QString(5000, QLatin1Char('X')),
                                QStringLiteral("\uFEFFG1 X1")};
    GCodeTableModel model;
    int line = 0;
    for (const QString& command : commands)
        ASSERT_TRUE(model.append(command, line++));
    model.insertRow(model.rowCount());
    for (int row = 0; row < static_cast<int>(std::size(commands)); ++row) {
        EXPECT_EQ(model.command(row), commands[row]) << row;
        EXPECT_EQ(cell(model, row, GCodeTableModel::ColumnCommand).toString(), commands[row]) << row;
        EXPECT_EQ(cell(model, row, GCodeTableModel::ColumnLine).toInt(), row) << row;
    }
    // An edited command replaces only its own row's text.
    ASSERT_TRUE(model.setData(model.index(1, GCodeTableModel::ColumnCommand), QStringLiteral("G0 X2 ; 雕刻")));
    EXPECT_EQ(model.command(1), QStringLiteral("G0 X2 ; 雕刻"));
    EXPECT_EQ(model.command(0), commands[0]);
    EXPECT_EQ(model.command(3), commands[3]);
}

// A row filled without its words shows those of its command as the machine reads it: comments as the firmware ends
// them (a "(" never closed takes the rest, the first ")" ends one), blanks and case not counting, a code whole, and no
// words of a line the machine would refuse.
TEST(GCodeTableModelTest, ARowsWordsAreReadAsTheMachineReadsThem)
{
    const struct {
        const char* command;
        QStringList words;
    } cases[] = {
        {"G1 X20 F100 (cut the edge)", {"G1", "X20", "F100"}},
        {"G1 X1 (open Y2", {"G1", "X1"}},
        {"G1 X1 (a (b) Y5", {"G1", "X1", "Y5"}},
        {"G1 X1 ; Y2 (c) Z3", {"G1", "X1"}},
        {"g1 x 1 0 y.5", {"G1", "X10", "Y0.5"}},
        {"G38.2 Z-10 F100", {"G38.2", "Z-10", "F100"}},
        {"G1 X1\u00e9Y2", {}},
        {"G1 X", {}},
        {"$J=G91X5F100", {}},
        {"; only a comment", {}},
    };
    GCodeTableModel model;
    for (const auto& c : cases)
        ASSERT_TRUE(model.append(QString::fromUtf8(c.command), 0));
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].command);
        EXPECT_EQ(GCodeTableModel::argsOf(model.item(row)), cases[row].words);
        EXPECT_EQ(cell(model, row, GCodeTableModel::ColumnArgs).toStringList(), cases[row].words);
    }
}

TEST(GCodeTableModelTest, RepliesOfAJobTakeNoMemoryPerRow)
{
    GCodeTableModel model;
    constexpr int kRows = 20000;
    model.reserve(kRows + 1, kRows * 8);
    for (int row = 0; row < kRows; ++row)
        model.append(QStringLiteral("G1 X%1").arg(row % 10), row);
    model.insertRow(model.rowCount());
    model.setReply(0, GCodeTableItem::Processed, QStringLiteral("ok"));
    const qsizetype afterOne = model.heldBytes();
    for (int row = 1; row < kRows; ++row)
        ASSERT_TRUE(model.setReply(row, GCodeTableItem::Processed,
                                   row == 7 ? QStringLiteral("error:9") : QStringLiteral("ok")));
    EXPECT_LT(model.heldBytes() - afterOne, 64);
    EXPECT_EQ(model.response(6), QStringLiteral("ok"));
    EXPECT_EQ(model.response(7), QStringLiteral("error:9"));
    EXPECT_EQ(cell(model, 7, GCodeTableModel::ColumnState).toString(), QStringLiteral("Processed"));
    EXPECT_EQ(model.response(kRows), QString());
    EXPECT_FALSE(model.setReply(kRows + 1, GCodeTableItem::Processed, QStringLiteral("ok")));
    // The rows themselves: a small record and the command's bytes each.
    EXPECT_LT(model.heldBytes(), kRows * 40);
}

TEST(GCodeTableModelTest, EditsChangeOneCellAndSayWhich)
{
    GCodeTableModel model;
    model.insertRow(0);
    model.insertRow(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex response = model.index(0, 3);
    EXPECT_FALSE(model.setData(response, QStringLiteral("ok"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("5")));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(model.setData(response, QStringLiteral("ok")));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex(), response);
    EXPECT_EQ(changed.first().at(1).toModelIndex(), response);
    EXPECT_EQ(model.item(0).response, QStringLiteral("ok"));
    EXPECT_TRUE(model.setData(model.index(0, 2), 258));
    EXPECT_EQ(model.item(0).state, 2);
    // Rows outside the list are refused.
    EXPECT_FALSE(model.removeRows(1, 5));
    EXPECT_TRUE(model.removeRow(1));
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(GCodeTableModelTest, KeepsTheItemModelRulesThroughEveryChange)
{
    GCodeTableModel model;
    MessageCatcher catcher;
    {
        // Checks counts, indexes, parents, roles and the signals around every change.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(model.insertRow(model.rowCount()));
        model.insertRow(2);
        model.setData(model.index(1, 1), QStringLiteral("G1 X5"));
        model.setData(model.index(1, 2), GCodeTableItem::Sent);
        model.setData(model.index(1, 5), QStringList{"G1", "X5"});
        model.removeRows(0, 2);
        model.removeRow(model.rowCount() - 1);
        // Filled in bulk, as the pages load a program, then told through the blank last row.
        model.clear();
        for (int i = 0; i < 2; ++i)
            model.append(GCodeTableItem{QStringLiteral("G0 X%1").arg(i), GCodeTableItem::InQueue, {}, i, {}});
        model.insertRow(model.rowCount());
    }
    // The tester also wants a row's first cell to stay as it was when rows come or go beside it; the "#" column
    // numbers the rows and leaves the last one blank, so that cell moves with them. Nothing else may fail.
    const QStringList complaints = catcher.matching(QStringLiteral("FAIL!"));
    EXPECT_FALSE(complaints.isEmpty()); // the appends above do move it: the tester was heard
    for (const QString& complaint : complaints)
        EXPECT_TRUE(complaint.contains(QStringLiteral("(c.last)")) || complaint.contains(QStringLiteral("(c.next)")))
            << complaint.toStdString();
    EXPECT_EQ(model.rowCount(), 3);
    // A cell has no rows or columns of its own.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.columnCount(model.index(0, 0)), 0);
}

TEST(GCodeTableModelTest, TheBlankLastRowMovesWithAppendsAndRemovals)
{
    GCodeTableModel model;
    model.insertRow(0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.insertRow(1);
    // The first row shows its number now, and the view hears of it.
    EXPECT_EQ(cell(model, 0, 0).toString(), QStringLiteral("1"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changed.first().at(1).toModelIndex(), model.index(0, 2));
    model.removeRow(1);
    EXPECT_EQ(cell(model, 0, 0).toString(), QString());
    EXPECT_EQ(changed.size(), 2);
    // Inserting before the end changes no row's blankness.
    model.insertRow(0);
    EXPECT_EQ(changed.size(), 2);
}

TEST(GCodeTableModelTest, RowsOutsideTheListAreIgnored)
{
    GCodeTableModel model;
    for (int i = 0; i < 5; ++i)
        model.insertRow(i);
    // An index kept from before a reload.
    const QModelIndex stale = model.index(3, 3);
    model.clear();
    model.insertRow(0);
    model.insertRow(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model.setData(stale, QStringLiteral("ok")));
    EXPECT_EQ(model.data(stale), QVariant());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_FALSE(model.removeRow(2));
    EXPECT_FALSE(model.removeRows(-1, 1));
    EXPECT_FALSE(model.insertRow(-1));
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(GCodeTablePageTest, EveryLineIsARowNumberedAsTheFileAndTheViewShowsTheCommand)
{
    MainLaserWorkflow page;
    const QList<QString> lines{QStringLiteral("G21"),
                               QStringLiteral("   "),
                               QStringLiteral("(only a comment)"),
                               QString(),
                               QStringLiteral("  G1 X10 Y5 F600 ; cut  "),
                               QStringLiteral("M5")};
    page.loadFile(lines);
    const GCodeTableModel& model = page.tableModel();
    // Six lines, six rows, and the blank last row.
    ASSERT_EQ(model.rowCount(), 7);
    const auto rows = [&model](int row) { return model.item(row); };
    EXPECT_EQ(rows(1).command, QString());
    EXPECT_EQ(rows(2).command, QStringLiteral("(only a comment)"));
    EXPECT_EQ(cell(model, 2, 5).toStringList(), QStringList());
    EXPECT_EQ(rows(4).command, QStringLiteral("G1 X10 Y5 F600 ; cut"));
    EXPECT_EQ(cell(model, 4, 5).toStringList(), (QStringList{"G1", "X10", "Y5", "F600"}));
    // What gives the machine nothing is skipped from the start; a line it runs waits its turn.
    for (int row : {1, 2, 3})
        EXPECT_EQ(rows(row).state, GCodeTableItem::Skipped) << row;
    for (int row : {0, 4, 5})
        EXPECT_EQ(rows(row).state, GCodeTableItem::InQueue) << row;
    // The parser's count of the lines it took.
    EXPECT_EQ(rows(4).line, 0);
    EXPECT_EQ(rows(5).line, 1);
    EXPECT_EQ(rows(6).command, QString());

    QTableView* view = page.tableDialog()->getTableView();
    EXPECT_EQ(view->model(), &page.tableModel());
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(view->isColumnHidden(column), column == 0 || column == 4 || column == 5) << column;
    EXPECT_EQ(view->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);

    // Loading again replaces the rows.
    page.loadFile(QList<QString>{QStringLiteral("G0 X1")});
    EXPECT_EQ(page.tableModel().rowCount(), 2);
}

TEST(GCodeTablePageTest, AFileLoadsAsItsLinesRead)
{
    // Windows line ends, blank and comment lines, text beyond ASCII and a last line without its end.
    const QByteArray text("G21\r\n\r\n  G0 X1 Y2  \r\n(\xe5\x88\x87\xe5\x89\xb2)\nG1 X3 ; \xe9\x9b\x95\n\n   \nM5");
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/AFileLoadsAsItsLinesRead.nc");
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QString> lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines.append(stream.readLine());

    MainLaserWorkflow fromLines;
    fromLines.loadFile(lines);
    MainLaserWorkflow fromFile;
    fromFile.loadFile(path);
    const GCodeTableModel& expected = fromLines.tableModel();
    const GCodeTableModel& loaded = fromFile.tableModel();
    // Eight lines and the blank last row.
    ASSERT_EQ(loaded.rowCount(), 9);
    ASSERT_EQ(loaded.rowCount(), expected.rowCount());
    for (int row = 0; row < loaded.rowCount(); ++row) {
        for (int column = 0; column < GCodeTableModel::ColumnCount; ++column)
            EXPECT_EQ(cell(loaded, row, column), cell(expected, row, column)) << row << "," << column;
    }
    EXPECT_EQ(loaded.command(3), QStringLiteral("(切割)"));
    EXPECT_EQ(loaded.command(7), QStringLiteral("M5"));
}

TEST(GCodeTablePageTest, AProgramFromAPipeLoadsWhole)
{
    // A pipe cannot be read twice: its lines are taken as they come, without counting them first.
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/AProgramFromAPipeLoadsWhole.fifo");
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    QFile::remove(path);
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    std::thread writer([&path] {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write("G21\nG0 X1 Y2\n\nM5");
    });
    MainLaserWorkflow page;
    page.loadFile(path);
    writer.join();
    const GCodeTableModel& model = page.tableModel();
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.command(1), QStringLiteral("G0 X1 Y2"));
    EXPECT_EQ(model.command(3), QStringLiteral("M5"));
}

TEST(GCodeTablePageTest, AFileGivesTheRowsOfItsLinesFromADiskOrAPipe)
{
    const QString folder = testOutputFolder();
    MainLaserWorkflow page;
    for (const GCodeFileCase& c : gcodeFileCases()) {
        SCOPED_TRACE(c.what);
        // Every line trimmed, the blank ones too, then the blank entry row.
        QList<QString> rows = gcodeRowsOf(c.lines);
        rows.append(QString());
        const QString path = folder + QStringLiteral("/program.nc");
        ASSERT_TRUE(writeGCodeFile(path, c.bytes));
        page.loadFile(path);
        EXPECT_EQ(commandsOf(page.tableModel()), rows);

        GCodePipe pipe(folder + QStringLiteral("/program.fifo"), c.bytes);
        ASSERT_TRUE(pipe.made);
        page.loadFile(pipe.path);
        EXPECT_EQ(commandsOf(page.tableModel()), rows);
    }
}

TEST(GCodeTablePageTest, TheProgressOfAFileCountsItsLinesNotItsLineFeedBytes)
{
    // In UTF-16 each 上 holds a line-feed byte: 10000 lines hold 20000 of them.
    const QString folder = testOutputFolder();
    MainLaserWorkflow page;
    page.show();
    for (const int count : {10000, 10001}) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("G1 X1 (\u4E0A)\n");
        const QString path = folder + QStringLiteral("/utf16.nc");
        ASSERT_TRUE(writeGCodeFile(path, gcodeFileMarked(QStringConverter::Utf16LE, text)));
        EXPECT_EQ(progressShownWhileLoading(page, path), count > 10000) << count;
        EXPECT_EQ(page.tableModel().rowCount(), count + 1) << count;
    }
}

TEST(GCodeTablePageTest, ProgressDialogOnlyAboveTenThousandLines)
{
    MainLaserWorkflow page;
    page.show();
    for (const int count : {10000, 10001}) {
        const QList<QString> lines(count, QStringLiteral("G1 X1 Y1 F1000"));
        EXPECT_EQ(progressShownWhileLoading(page, lines), count > 10000) << count;
        EXPECT_EQ(page.tableModel().rowCount(), count + 1) << count;
    }
}

TEST(GCodeTablePageTest, AMissingFileIsReportedAndTheTableKept)
{
    MainLaserWorkflow page;
    page.loadFile(QList<QString>{QStringLiteral("G0")});
    const QString name = QStringLiteral(TK_TEST_OUTPUT_DIR "/AMissingFileIsReportedAndTheTableKept/none.nc");
    CaughtAlert told;
    answerNextAlert(told, AlertAnswer::Confirm);
    page.loadFile(name);
    EXPECT_EQ(told.message, QStringLiteral("Can't open file:\n") + name);
    EXPECT_EQ(page.tableModel().rowCount(), 2);
}

TEST(GCodeTablePageTest, GCodeButtonShowsTheTableDialog)
{
    MainLaserWorkflow page;
    EXPECT_FALSE(page.tableDialog()->isVisible());
    QMetaObject::invokeMethod(&page, "onBtnGCodeClicked");
    EXPECT_TRUE(page.tableDialog()->isVisible());
    EXPECT_EQ(page.tableDialog()->windowTitle(), QStringLiteral("GCode Table"));
}
