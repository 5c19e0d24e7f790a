// Reading a program file into its lines: line ends, marks of the encoding and text beyond ASCII.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "gcodeprogramloader.h"

namespace {

TEST(GCodeProgramLoader, ReadsTheLinesOfAFileWhateverItsLineEndsAndEncodingMark)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QList<QString> lines;
    } cases[] = {
        {"line feeds", "G0 X1\nG1 Y2 F100\n", {"G0 X1", "G1 Y2 F100"}},
        {"carriage returns and line feeds", "G0 X1\r\nG1 Y2\r\n", {"G0 X1", "G1 Y2"}},
        {"no line end after the last", "G0 X1\nM30", {"G0 X1", "M30"}},
        {"blank lines kept", "G0 X1\n\n\nM30\n\n", {"G0 X1", "", "", "M30", ""}},
        {"a lone carriage return is no line end", "G0 X1\rG1 Y2\n", {"G0 X1\rG1 Y2"}},
        {"an empty file", "", {}},
        {"a UTF-8 mark", "\xEF\xBB\xBFG0 X1\n", {"G0 X1"}},
        {"text beyond ASCII",
         "(Fr\xC3\xA4se \xE9\x93\xA3\xE5\x88\x80)\nG0 X1\n",
         {QString::fromUtf8("(Fr\xC3\xA4se \xE9\x93\xA3\xE5\x88\x80)"), "G0 X1"}},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFEG\0"
                    "0\0 \0X\0"
                    "1\0\n\0M\0"
                    "3\0"
                    "0\0",
                    20),
         {"G0 X1", "M30"}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("program.nc"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        QList<QString> lines{QStringLiteral("before")};
        ASSERT_TRUE(GCodeProgramLoader::readLines(path, lines)) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    // A file that cannot be opened leaves the lines as they were.
    QList<QString> lines{QStringLiteral("before")};
    EXPECT_FALSE(GCodeProgramLoader::readLines(folder.filePath(QStringLiteral("missing.nc")), lines));
    EXPECT_EQ(lines, QList<QString>{QStringLiteral("before")});
}

} // namespace
