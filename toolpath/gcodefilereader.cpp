// Reading a G-code program file a line at a time.
#include "gcodefilereader.h"

#include <QByteArrayView>
#include <QStringConverter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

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

namespace {
qsizetype findChar(const char* data, qsizetype from, qsizetype size, char c)
{
    const void* at = std::memchr(data + from, c, size_t(size - from));
    return at ? static_cast<const char*>(at) - data : -1;
}

qsizetype findChar(const char16_t* data, qsizetype from, qsizetype size, char16_t c)
{
    const char16_t* at = std::find(data + from, data + size, c);
    return at == data + size ? -1 : at - data;
}

// Where the line that starts at or before from ends among the first size characters, and where the next one
// starts: at a line feed, at a carriage return, or at the two together. {-1, -1} when no line end is there yet, or
// when the last character is a carriage return whose line feed may still come (more).
template <typename Char>
std::pair<qsizetype, qsizetype> lineEnd(const Char* data, qsizetype from, qsizetype size, bool more)
{
    const qsizetype feed = findChar(data, from, size, Char('\n'));
    const qsizetype back = findChar(data, from, feed < 0 ? size : feed, Char('\r'));
    if (back < 0)
        return feed < 0 ? std::pair<qsizetype, qsizetype>{-1, -1} : std::pair<qsizetype, qsizetype>{feed, feed + 1};
    if (back + 1 < size)
        return {back, data[back + 1] == Char('\n') ? back + 2 : back + 1};
    return more ? std::pair<qsizetype, qsizetype>{-1, -1} : std::pair<qsizetype, qsizetype>{back, back + 1};
}

// Line ends in the characters, a carriage return and line feed together counted once; lastWasReturn carries the
// last character over to the next run. Each character is looked at with the one before it alone, so the loop runs
// many characters at a time.
template <typename Char> qsizetype countLineEnds(const Char* data, qsizetype size, bool& lastWasReturn)
{
    if (size == 0)
        return 0;
    qsizetype ends = data[0] == Char('\r') || (data[0] == Char('\n') && !lastWasReturn);
    for (qsizetype at = 1; at < size; ++at)
        ends += (data[at] == Char('\r')) + (data[at] == Char('\n') && data[at - 1] != Char('\r'));
    lastWasReturn = data[size - 1] == Char('\r');
    return ends;
}
} // namespace

qsizetype GCodeFileReader::countLines()
{
    if (file.isSequential())
        return -1;
    file.seek(0);
    start();
    qsizetype ends = 0;
    bool lastWasReturn = false;
    bool unfinished = false;
    if (wide) {
        do {
            const QStringView rest = QStringView(text).mid(textFrom);
            ends += countLineEnds(reinterpret_cast<const char16_t*>(rest.utf16()), rest.size(), lastWasReturn);
            if (!rest.isEmpty())
                unfinished = rest.back() != u'\n' && rest.back() != u'\r';
            textFrom = text.size();
        } while (fill());
    } else {
        do {
            const char* rest = bytes.constData() + from;
            const qsizetype size = bytes.size() - from;
            ends += countLineEnds(rest, size, lastWasReturn);
            if (size > 0)
                unfinished = rest[size - 1] != '\n' && rest[size - 1] != '\r';
            from = bytes.size();
        } while (fill());
    }
    file.seek(0);
    start();
    return ends + (unfinished ? 1 : 0);
}

qint64 GCodeFileReader::size() const { return file.isSequential() ? 0 : file.size(); }

bool GCodeFileReader::readLine(QString& line)
{
    if (wide)
        return readWideLine(line);
    for (;;) {
        auto [end, next] = lineEnd(bytes.constData(), searched, bytes.size(), true);
        if (end < 0) {
            // A carriage return at the end of what was read is looked at again with what follows it.
            searched = bytes.size() > from && bytes.back() == '\r' ? bytes.size() - 1 : bytes.size();
            if (fill())
                continue;
            // The file's end: a carriage return there ends its line, and what has no line end is the last line.
            std::tie(end, next) = lineEnd(bytes.constData(), searched, bytes.size(), false);
            if (end < 0) {
                if (from == bytes.size())
                    return false;
                end = next = bytes.size();
            }
        }
        const char* data = bytes.constData();
        const QByteArrayView bytesOfLine(data + from, end - from);
        // A plain decode would take a mark at the line's start for the file's and drop it. A line that is no UTF-8 (a
        // Latin-1 no-break space or degree sign in a comment) is read a byte a character, as it was written, never
        // as replacement characters.
        if (!bytesOfLine.isValidUtf8())
            line = QString::fromLatin1(bytesOfLine);
        else if (bytesOfLine.startsWith(QByteArrayView(Utf8Mark, Utf8MarkBytes)))
            line = markedLine.decode(bytesOfLine);
        else
            line = QString::fromUtf8(bytesOfLine);
        from = searched = next;
        return true;
    }
}

bool GCodeFileReader::readWideLine(QString& line)
{
    for (;;) {
        const auto* wideText = reinterpret_cast<const char16_t*>(text.utf16());
        auto [end, next] = lineEnd(wideText, textSearched, text.size(), true);
        if (end < 0) {
            textSearched = text.size() > textFrom && text.back() == u'\r' ? text.size() - 1 : text.size();
            if (fill())
                continue;
            std::tie(end, next) =
                lineEnd(reinterpret_cast<const char16_t*>(text.utf16()), textSearched, text.size(), false);
            if (end < 0) {
                if (textFrom == text.size())
                    return false;
                end = next = text.size();
            }
        }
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
