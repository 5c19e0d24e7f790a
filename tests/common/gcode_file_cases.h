// G-code program files of every kind of line end and encoding mark, with the lines a job page takes from each; the
// rows a page shows of them; a named pipe to hand the same bytes over once.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <sys/stat.h>
#include <thread>

struct GCodeFileCase {
    const char* what;
    QByteArray bytes;
    QList<QString> lines;
};

// The text in the encoding, led by its mark.
inline QByteArray gcodeFileMarked(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
    return encode.encode(text);
}

inline const QList<GCodeFileCase>& gcodeFileCases()
{
    static const QList<GCodeFileCase> cases{
        {"line feeds", "G0 X1\nG1 Y2 F100\n", {"G0 X1", "G1 Y2 F100"}},
        {"carriage returns and line feeds", "G0 X1\r\nG1 Y2\r\n", {"G0 X1", "G1 Y2"}},
        // The machine ends a line at a carriage return too.
        {"carriage returns only", "G0 X1\rG1 Y2\rM30\r", {"G0 X1", "G1 Y2", "M30"}},
        {"a lone carriage return inside a line", "G0 X1\rG1 Y2\n", {"G0 X1", "G1 Y2"}},
        {"two carriage returns before a line feed", "G0 X1\r\r\nM30", {"G0 X1", "", "M30"}},
        {"a line feed then a carriage return", "G0 X1\n\rM30", {"G0 X1", "", "M30"}},
        {"a carriage return at the very end", "G0 X1\nM30\r", {"G0 X1", "M30"}},
        {"a carriage return alone after the last line feed", "G0 X1\n\r", {"G0 X1", ""}},
        {"no line end after the last", "G0 X1\nM30", {"G0 X1", "M30"}},
        {"blank lines kept", "G0 X1\n\n\nM30\n\n", {"G0 X1", "", "", "M30", ""}},
        {"only a line feed", "\n", {""}},
        {"an empty file", "", {}},
        {"a UTF-8 mark", "\xEF\xBB\xBFG0 X1\r\nM30", {"G0 X1", "M30"}},
        {"a UTF-8 mark and nothing else", "\xEF\xBB\xBF", {}},
        {"a mark after the start is text", "G0\n\xEF\xBB\xBFG1\n", {"G0", QStringLiteral("\uFEFFG1")}},
        {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBFG0", {QStringLiteral("\uFEFFG0")}},
        {"text beyond ASCII",
         "(Fr\xC3\xA4se \xE9\x93\xA3\xE5\x88\x80)\nG0 X1\n",
         {QString::fromUtf8("(Fr\xC3\xA4se \xE9\x93\xA3\xE5\x88\x80)"), "G0 X1"}},
        // A line that is no UTF-8 is Latin-1, a byte a character: shown as written, not dropped.
        {"bytes that are not UTF-8", "G0 \xE2\nG1 \xFF", {QStringLiteral("G0 \u00E2"), QStringLiteral("G1 \u00FF")}},
        {"a character cut short at the very end", "G0\nG1 (\xE2\x82", {"G0", QStringLiteral("G1 (\u00E2\u0082")}},
        {"a Latin-1 no-break space and degree sign in a comment",
         "G0 X1 (Tiefe\xA0"
         "3 mm, 90\xB0)\nG1 (gr\xC3\xBC\xC3\x9F)\n",
         {QStringLiteral("G0 X1 (Tiefe\u00A0"
                         "3 mm, 90\u00B0)"),
          QStringLiteral("G1 (gr\u00FC\u00DF)")}},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFEG\0"
                    "0\0 \0X\0"
                    "1\0\n\0M\0"
                    "3\0"
                    "0\0",
                    20),
         {"G0 X1", "M30"}},
        {"UTF-16 big-endian, line ends of both kinds",
         gcodeFileMarked(QStringConverter::Utf16BE, QStringLiteral("G0 X1\r\nG1 Y2\nM30\r")),
         {"G0 X1", "G1 Y2", "M30"}},
        // 上 is the bytes 0A 4E: three line-feed bytes in two lines.
        {"UTF-16 whose characters hold line-feed bytes",
         gcodeFileMarked(QStringConverter::Utf16LE, QStringLiteral("(\u4E0A)\nG0 X1\n")),
         {QStringLiteral("(\u4E0A)"), "G0 X1"}},
        {"a UTF-16 mark and nothing else", "\xFF\xFE", {}},
        {"UTF-32 with its mark",
         gcodeFileMarked(QStringConverter::Utf32LE, QStringLiteral("G0\r\nM30")),
         {"G0", "M30"}},
    };
    return cases;
}

// The rows a page makes of lines: a row for every line, blank ones too, each trimmed.
inline QList<QString> gcodeRowsOf(const QList<QString>& lines)
{
    QList<QString> rows;
    for (const QString& line : lines)
        rows.append(line.trimmed());
    return rows;
}

inline bool writeGCodeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A named pipe at path that hands the bytes to the first reader that opens it, then ends. The reader must open it:
// until then the writing thread waits.
class GCodePipe {
public:
    GCodePipe(const QString& path, const QByteArray& bytes) : path(path)
    {
        QFile::remove(path);
        made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (made) {
            writer = std::thread([path, bytes] {
                QFile out(path);
                if (out.open(QIODevice::WriteOnly))
                    out.write(bytes);
            });
        }
    }
    ~GCodePipe()
    {
        if (writer.joinable())
            writer.join();
        QFile::remove(path);
    }
    GCodePipe(const GCodePipe&) = delete;
    GCodePipe& operator=(const GCodePipe&) = delete;

    QString path;
    bool made = false;

private:
    std::thread writer;
};
