// A G-code program file read a line at a time: the one way the laser page, the CNC page, the visualizer and the
// machine's job stream take a file's lines.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QtGlobal>

// A line ends at a line feed, at a carriage return, or at the two together, as the machine ends its lines: a program
// written with carriage returns alone is as many lines here as the machine answers. The job stream reads its file
// through this reader too, so the rows a page shows are the lines the machine answers. A file that starts with a
// byte-order mark of UTF-8, UTF-16 or UTF-32 is read in that encoding, the mark left out; any other file as UTF-8.
// A line of such a file that is no UTF-8 is Latin-1 (older programs write their comments so). A file of nothing but
// a mark has no lines, like an empty one.
class GCodeFileReader {
public:
    // Read from the file at a time: a large program is never held whole as bytes beside its lines.
    static constexpr qint64 ChunkBytes = 1 << 16;

    explicit GCodeFileReader(const QString& path);

    // False when the file cannot be opened. A pipe opens once something writes to it.
    bool open();
    // How many lines the file has, counted without making them; reading starts again at the first line. -1 for a
    // pipe, which cannot be read twice.
    qsizetype countLines();
    // The file's size in bytes; 0 for a pipe.
    qint64 size() const;
    // The next line, without its end; false after the last.
    bool readLine(QString& line);

    // Every line of the file at path; false, and lines untouched, when it cannot be opened.
    static bool readLines(const QString& path, QList<QString>& lines);

private:
    // From the file's first byte: reads the mark and chooses the encoding.
    void start();
    // Appends one more chunk to what is not cut yet; false at the end of the file.
    bool fill();
    bool readWideLine(QString& line);

    QFile file;
    bool ended = false;
    // The file as read and not cut into lines yet, from `from`; `searched` bytes of it hold no line end.
    QByteArray bytes;
    qsizetype from = 0;
    qsizetype searched = 0;
    // A UTF-8 line that starts with a mark keeps it as a character, as it is anywhere else.
    QStringDecoder markedLine;
    // Files of two or four bytes a character are decoded as they are read and cut from `text`.
    bool wide = false;
    QStringDecoder decoder;
    QString text;
    qsizetype textFrom = 0;
    qsizetype textSearched = 0;
};
