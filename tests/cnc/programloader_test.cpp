// The rows and view pieces the CNC page makes of a program file whatever its line ends, spacing and comments.
#include <QFile>
#include <QTemporaryDir>
#include <QVector3D>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "gcodefilereader.h"
#include "gcodeparser.h"
#include "gcodeprogramloader.h"
#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "linesegment.h"

namespace {

// A view piece as the page draws it.
struct LoadedPiece {
    QVector3D start;
    QVector3D end;
    bool fast;
    bool arc;
    bool clockwise;
    double speed;
    int line;
};

// The rows and pieces of a program as the page loads it from a file.
struct LoadedProgram {
    QList<QString> commands;
    QList<int> rowLines;
    QList<LoadedPiece> pieces;
    qint64 estimate = 0;
};

// The lines the page reads of a file holding these bytes, written at path.
QList<QString> linesOfFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QList<QString> lines;
    EXPECT_TRUE(GCodeFileReader::readLines(path, lines));
    return lines;
}

LoadedProgram loadProgramBytes(const QTemporaryDir& folder, const QByteArray& bytes)
{
    QList<QString> lines = linesOfFile(folder.filePath(QStringLiteral("loaded.nc")), bytes);
    GCodeTableModel model;
    GCodeParser parser;
    parser.setTraverseSpeed(GCodeProgramLoader::TraverseSpeed);
    parser.reset(QVector3D(0, 0, 0));
    EXPECT_TRUE(GCodeProgramLoader::parseLines(lines, model, parser, nullptr, "test"));
    GCodeViewParse view;
    const QList<LineSegment*> pieces = view.getLinesFromParser(&parser, 0, true);
    LoadedProgram loaded;
    for (int row = 0; row < model.rowCount(); ++row) {
        const GCodeTableItem item = model.item(row);
        loaded.commands.append(item.command);
        loaded.rowLines.append(item.line);
    }
    for (const LineSegment* piece : pieces)
        loaded.pieces.append({piece->getStart(), piece->getEnd(), piece->isFastTraverse(), piece->isArc(),
                              piece->isClockwise(), piece->getSpeed(), piece->getLineNumber()});
    loaded.estimate = GCodeProgramLoader::estimatedSeconds(model);
    return loaded;
}

TEST(GCodeProgramLoader, RowsAndPiecesOfAProgramWhateverItsLineEndsSpacingAndComments)
{
    // A comment before and after the words, a comment line, tabs and runs of spaces, blank lines, an arc, and the
    // last line without a line end; then the same program with other line ends.
    const QByteArray program("G21\n"
                             "(setup) G0 X1 Y1 ; go\n"
                             "\t G1  X2\tY1 F60 (cut)\n"
                             "\n"
                             "   \n"
                             "; only a comment\n"
                             "G2 X3 Y2 I0 J1\n"
                             "G1 X4 Y2 ; end");
    QByteArray crlf = program;
    crlf.replace("\n", "\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } variants[] = {
        {"line feeds, none after the last", program}, {"line feeds", program + "\n"},
        {"carriage returns and line feeds", crlf},    {"carriage returns and line feeds after the last", crlf + "\r\n"},
        {"a UTF-8 mark", "\xEF\xBB\xBF" + program},
    };
    QTemporaryDir folder;
    for (const auto& v : variants) {
        const LoadedProgram loaded = loadProgramBytes(folder, v.bytes);
        // The rows: every line trimmed, the blank ones and the comments kept, then the blank entry row.
        EXPECT_EQ(loaded.commands,
                  (QList<QString>{"G21", "(setup) G0 X1 Y1 ; go", "G1  X2\tY1 F60 (cut)", "", "", "; only a comment",
                                  "G2 X3 Y2 I0 J1", "G1 X4 Y2 ; end", ""}))
            << v.what;
        EXPECT_EQ(loaded.rowLines, (QList<int>{-1, 0, 1, 1, 1, 1, 2, 3, 0})) << v.what;
        // The traverse, the cut, the arc clockwise from below its centre round to its right (three quarters of a
        // circle of 1 mm in chords of 0.1 mm: 48), the last cut.
        ASSERT_EQ(loaded.pieces.size(), 51) << v.what;
        const LoadedPiece& traverse = loaded.pieces.first();
        EXPECT_EQ(traverse.start, QVector3D(0, 0, 0)) << v.what;
        EXPECT_EQ(traverse.end, QVector3D(1, 1, 0)) << v.what;
        EXPECT_TRUE(traverse.fast) << v.what;
        EXPECT_EQ(traverse.speed, GCodeProgramLoader::TraverseSpeed) << v.what;
        const LoadedPiece& cut = loaded.pieces.at(1);
        EXPECT_EQ(cut.end, QVector3D(2, 1, 0)) << v.what;
        EXPECT_EQ(cut.speed, 60.0) << v.what;
        EXPECT_EQ(cut.line, 1) << v.what;
        QVector3D lowest(10, 10, 10);
        for (int k = 2; k < 50; ++k) {
            const LoadedPiece& chord = loaded.pieces.at(k);
            EXPECT_TRUE(chord.arc && chord.clockwise) << v.what << " " << k;
            EXPECT_EQ(chord.line, 2) << v.what;
            EXPECT_EQ(chord.start, loaded.pieces.at(k - 1).end) << v.what;
            EXPECT_NEAR((chord.end - QVector3D(2, 2, 0)).length(), 1.0, 1e-5) << v.what << " " << k;
            lowest.setX(std::min(lowest.x(), chord.end.x()));
        }
        // Round by the left: the chords reach x 1.
        EXPECT_NEAR(lowest.x(), 1.0, 1e-3) << v.what;
        EXPECT_EQ(loaded.pieces.at(49).end, QVector3D(3, 2, 0)) << v.what;
        EXPECT_EQ(loaded.pieces.at(50).end, QVector3D(4, 2, 0)) << v.what;
        EXPECT_EQ(loaded.pieces.at(50).line, 3) << v.what;
        // 2000 mm/min for sqrt(2) mm, then about 1 + 3 pi / 2 + 1 mm at 60 mm/min: 6.7 s, in whole seconds.
        EXPECT_EQ(loaded.estimate, 6) << v.what;
    }
}

// What the table shows of a file: for each row its number, command and state, as the cells give them.
struct ShownRow {
    QString number;
    QString command;
    QString state;
    bool operator==(const ShownRow& o) const { return number == o.number && command == o.command && state == o.state; }
};

void PrintTo(const ShownRow& row, std::ostream* out)
{
    *out << "#" << row.number.toStdString() << " [" << row.command.toStdString() << "] " << row.state.toStdString();
}

QList<ShownRow> shownRowsOf(const QTemporaryDir& folder, const QByteArray& bytes)
{
    QList<QString> lines = linesOfFile(folder.filePath(QStringLiteral("shown.nc")), bytes);
    GCodeTableModel model;
    GCodeParser parser;
    EXPECT_TRUE(GCodeProgramLoader::parseLines(lines, model, parser, nullptr, "test"));
    QList<ShownRow> shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto cell = [&](int column) { return model.index(row, column).data().toString(); };
        shown.append({cell(GCodeTableModel::ColumnNumber), cell(GCodeTableModel::ColumnCommand),
                      cell(GCodeTableModel::ColumnState)});
    }
    return shown;
}

// A row for every line of the file, as an editor numbers them (a final line end opens no further line), row N
// numbered N; what gives the machine nothing (a blank line, comments alone, a tape mark) shows skipped before any job,
// the rest in queue; the blank entry row last.
TEST(GCodeProgramLoader, EveryLineOfTheFileIsARowNumberedAsTheFile)
{
    const QString q = QStringLiteral("In queue");
    const QString s = QStringLiteral("Skipped");
    const QList<ShownRow> moveBlankCommentMove{
        {"1", "G0 X1", q}, {"2", "", s}, {"3", "(c)", s}, {"4", "G1 X2 F100", q}, {"", "", ""}};
    const struct {
        const char* what;
        QByteArray bytes;
        QList<ShownRow> rows;
    } cases[] = {
        {"line feeds, none after the last line", "G0 X1\n\n(c)\nG1 X2 F100", moveBlankCommentMove},
        {"line feeds, one after the last line", "G0 X1\n\n(c)\nG1 X2 F100\n", moveBlankCommentMove},
        {"carriage returns and line feeds", "G0 X1\r\n\r\n(c)\r\nG1 X2 F100\r\n", moveBlankCommentMove},
        {"carriage returns alone", "G0 X1\r\r(c)\rG1 X2 F100", moveBlankCommentMove},
        {"an empty line after the last line end",
         "G0 X1\n\n(c)\nG1 X2 F100\n\n",
         {{"1", "G0 X1", q}, {"2", "", s}, {"3", "(c)", s}, {"4", "G1 X2 F100", q}, {"5", "", s}, {"", "", ""}}},
        {"blank lines first, spaces and tabs",
         "\n \t\nG0 X1\n",
         {{"1", "", s}, {"2", "", s}, {"3", "G0 X1", q}, {"", "", ""}}},
        {"tape marks, comments of both kinds and a word after a comment",
         "%\n(a) (b)\n; note\n(feed) G1 X1 F100\nM30\n%\n",
         {{"1", "%", s},
          {"2", "(a) (b)", s},
          {"3", "; note", s},
          {"4", "(feed) G1 X1 F100", q},
          {"5", "M30", q},
          {"6", "%", s},
          {"", "", ""}}},
        // Not a tape mark, nor blank: the machine is given it, and refuses it.
        {"a percent sign with a word", "% G0\n", {{"1", "% G0", q}, {"", "", ""}}},
        {"an empty file", "", {{"", "", ""}}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases)
        EXPECT_EQ(shownRowsOf(folder, c.bytes), c.rows) << c.what;
}

} // namespace
