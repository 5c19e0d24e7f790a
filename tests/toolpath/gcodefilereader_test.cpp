// Reading a G-code file's lines: line ends and encoding marks from a file and from a pipe, the count the laser page
// sizes its progress by, and lines that cross from one chunk of the file into the next.
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gcode_file_cases.h"
#include "gcodefilereader.h"

namespace {

// The lines one at a time, as the laser page takes them.
QList<QString> linesOneByOne(GCodeFileReader& reader)
{
    QList<QString> lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    return lines;
}

TEST(GCodeFileReader, LinesAndTheirCountWhateverTheLineEndsAndMark)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("program.nc"));
    for (const GCodeFileCase& c : gcodeFileCases()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeGCodeFile(path, c.bytes));
        QList<QString> lines{QStringLiteral("before")};
        ASSERT_TRUE(GCodeFileReader::readLines(path, lines));
        EXPECT_EQ(lines, c.lines);

        // Counted first, then read from the first line on.
        GCodeFileReader reader(path);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(reader.countLines(), c.lines.size());
        EXPECT_EQ(reader.size(), c.bytes.size());
        EXPECT_EQ(linesOneByOne(reader), c.lines);
        EXPECT_EQ(reader.countLines(), c.lines.size());

        // A pipe gives the same lines once, and no count.
        GCodePipe pipe(folder.filePath(QStringLiteral("program.fifo")), c.bytes);
        ASSERT_TRUE(pipe.made);
        GCodeFileReader piped(pipe.path);
        EXPECT_TRUE(piped.open());
        EXPECT_EQ(piped.countLines(), -1);
        EXPECT_EQ(piped.size(), 0);
        EXPECT_EQ(linesOneByOne(piped), c.lines);
    }
}

TEST(GCodeFileReader, AFileThatCannotBeOpenedLeavesTheLines)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.nc"));
    QList<QString> lines{QStringLiteral("before")};
    EXPECT_FALSE(GCodeFileReader::readLines(missing, lines));
    EXPECT_EQ(lines, QList<QString>{QStringLiteral("before")});
    GCodeFileReader reader(missing);
    EXPECT_FALSE(reader.open());
}

TEST(GCodeFileReader, LinesAcrossTheChunksOfTheFile)
{
    const qsizetype chunk = GCodeFileReader::ChunkBytes;
    const QString filler(chunk / 2 - 2, u'X');
    const QString supplementary = QString::fromUcs4(U"\U00020000");
    const struct {
        const char* what;
        QByteArray bytes;
        QList<QString> lines;
    } cases[] = {
        {"a carriage return ending one chunk, its line feed starting the next",
         QByteArray(chunk - 1, 'X') + "\r\nG1",
         {QString(chunk - 1, u'X'), "G1"}},
        {"a carriage return alone ending one chunk",
         QByteArray(chunk - 1, 'X') + "\rG1",
         {QString(chunk - 1, u'X'), "G1"}},
        {"a carriage return as the file's last byte, ending a chunk",
         QByteArray(chunk - 1, 'X') + "\r",
         {QString(chunk - 1, u'X')}},
        {"a character whose bytes cross into the next chunk",
         QByteArray(chunk - 1, 'X') + "\xE9\x93\xA3\nG1",
         {QString(chunk - 1, u'X') + QStringLiteral("\u94E3"), "G1"}},
        {"a line longer than two chunks",
         QByteArray(2 * chunk + 5, 'X') + "\nG1\n",
         {QString(2 * chunk + 5, u'X'), "G1"}},
        // The mark and the filler fill the first chunk but its last two bytes.
        {"UTF-16: a carriage return ending one chunk",
         gcodeFileMarked(QStringConverter::Utf16LE, filler + QStringLiteral("\r\nG1")),
         {filler, "G1"}},
        {"UTF-16: a pair of surrogates across two chunks",
         gcodeFileMarked(QStringConverter::Utf16LE, filler + supplementary + QStringLiteral("\nG1")),
         {filler + supplementary, "G1"}},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.nc"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeGCodeFile(path, c.bytes));
        QList<QString> lines;
        ASSERT_TRUE(GCodeFileReader::readLines(path, lines));
        EXPECT_EQ(lines, c.lines);
        GCodeFileReader reader(path);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(reader.countLines(), c.lines.size());

        GCodePipe pipe(folder.filePath(QStringLiteral("long.fifo")), c.bytes);
        ASSERT_TRUE(pipe.made);
        lines.clear();
        ASSERT_TRUE(GCodeFileReader::readLines(pipe.path, lines));
        EXPECT_EQ(lines, c.lines);
    }
}

} // namespace
