// Reading a G-code program file a line at a time.
#include "gcodefilereader.h"

#include <QByteArrayView>
#include <QStringConverter>
#include <algorithm>
#include <optional>

namespace {
// The longest byte-order mark (UTF-32), and the UTF-8 one, which the reader skips itself: a UTF-8 file is cut into
// lines first and each line decoded by itself, much quicker than a text stream over the whole file.
constexpr qsizetype LongestMarkBytes = 4;
constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr qsizetype Utf8MarkBytes = sizeof(Utf8Mark) - 1;
} // namespace

GCodeFileReader::GCodeFileReader(const QString& path)
    : file(path),
      markedLine(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
{}

bool GCodeFileReader::open()
{
    // Unbuffered: the chunks go straight into the reader's own buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    start();
    return true;
}

void GCodeFileReader::start()
{
    ended = false;
    bytes.clear();
    from = searched = 0;
    wide = false;
    decoder = QStringDecoder();
    text.clear();
    textFrom = textSearched = 0;
    // A pipe may hand over fewer bytes than a mark has.
    while (bytes.size() < LongestMarkBytes && fill()) {}
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(QByteArrayView(bytes));
    if (!encoding)
        return;
    if (*encoding == QStringConverter::Utf8) {
        from = searched = Utf8MarkBytes;
        return;
    }
    // The decoder leaves the mark out.
    wide = true;
    decoder = QStringDecoder(*encoding);
    text = decoder.decode(QByteArrayView(bytes));
    bytes.clear();
}

bool GCodeFileReader::fill()
{
    if (ended)
        return false;
    // What was cut goes; the unfinished line moves to the front.
    bytes.remove(0, from);
    searched -= from;
    from = 0;
    const qsizetype kept = bytes.size();
    bytes.resize(kept + ChunkBytes);
    const qint64 got = file.read(bytes.data() + kept, ChunkBytes);
    bytes.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) {
        ended = true;
        return false;
    }
    if (wide) {
        text.remove(0, textFrom);
        textSearched -= textFrom;
        textFrom = 0;
        text += decoder.decode(QByteArrayView(bytes));
        bytes.clear();
    }
    return true;
}

qsizetype GCodeFileReader::countLines()
{
    if (file.isSequential())
        return -1;
    file.seek(0);
    start();
    // Line feeds, and a last line that has none.
    qsizetype feeds = 0;
    bool unfinished = false;
    if (wide) {
        do {
            const QStringView rest = QStringView(text).mid(textFrom);
            feeds += rest.count(u'\n');
            if (!rest.isEmpty())
                unfinished = rest.back() != u'\n';
            textFrom = text.size();
        } while (fill());
    } else {
        do {
            const char* rest = bytes.constData() + from;
            const qsizetype size = bytes.size() - from;
            feeds += std::count(rest, rest + size, '\n');
            if (size > 0)
                unfinished = rest[size - 1] != '\n';
            from = bytes.size();
        } while (fill());
    }
    file.seek(0);
    start();
    return feeds + (unfinished ? 1 : 0);
}

qint64 GCodeFileReader::size() const { return file.isSequential() ? 0 : file.size(); }

bool GCodeFileReader::readLine(QString& line)
{
    if (wide)
        return readWideLine(line);
    for (;;) {
        qsizetype end = bytes.indexOf('\n', searched);
        qsizetype next = end + 1;
        if (end < 0) {
            searched = bytes.size();
            if (fill())
                continue;
            if (from == bytes.size())
                return false;
            end = next = bytes.size();
        }
        const char* data = bytes.constData();
        if (end > from && data[end - 1] == '\r')
            --end;
        const QByteArrayView bytesOfLine(data + from, end - from);
        // A plain decode would take a mark at the line's start for the file's and drop it.
        line = bytesOfLine.startsWith(QByteArrayView(Utf8Mark, Utf8MarkBytes)) ? markedLine.decode(bytesOfLine)
                                                                               : QString::fromUtf8(bytesOfLine);
        from = searched = next;
        return true;
    }
}

bool GCodeFileReader::readWideLine(QString& line)
{
    for (;;) {
        qsizetype end = text.indexOf(u'\n', textSearched);
        qsizetype next = end + 1;
        if (end < 0) {
            textSearched = text.size();
            if (fill())
                continue;
            if (textFrom == text.size())
                return false;
            end = next = text.size();
        }
        if (end > textFrom && text.at(end - 1) == u'\r')
            --end;
        line = text.mid(textFrom, end - textFrom);
        textFrom = textSearched = next;
        return true;
    }
}

bool GCodeFileReader::readLines(const QString& path, QList<QString>& lines)
{
    GCodeFileReader reader(path);
    if (!reader.open())
        return false;
    QList<QString> read;
    QString line;
    while (reader.readLine(line))
        read.append(std::move(line));
    lines = std::move(read);
    return true;
}
