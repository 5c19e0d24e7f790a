// The line the machine reads, its words, and the characters that must never travel inside one.
#include "machineline.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr int kToolChangeCode = 6;
constexpr int kProgramEndCode = 2;
constexpr int kProgramEndRewindCode = 30;
// A word's number as the firmware compares codes: "M6.0" is M6, "G38.2" is not G38.
constexpr double kCodeTolerance = 1e-6;

char asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char>(c - u'a' + u'A') : static_cast<char>(c);
}

// Hands take each character of the line outside its comments ("(...)", and ";" to the end; a "(" never closed takes
// the rest), in order, until take says no.
template <typename Take> bool outsideComments(QStringView line, Take take)
{
    bool inComment = false;
    for (const QChar c : line) {
        if (inComment) {
            inComment = c != u')';
            continue;
        }
        if (c == u';')
            break;
        if (c == u'(') {
            inComment = true;
            continue;
        }
        if (!take(c))
            return false;
    }
    return true;
}

// Spaces and control characters, and "/" (block delete, which it does not take): the firmware drops them.
bool droppedByFirmware(QChar c) { return c.unicode() <= u' ' || c == u'/'; }

// The characters the firmware keeps of a line before it reads its words, letters upper-cased. False for a character
// above 0x7E, which never reaches its line.
bool keptText(QStringView line, QVarLengthArray<char, 128>& kept)
{
    return outsideComments(line, [&kept](QChar c) {
        if (droppedByFirmware(c))
            return true;
        if (c.unicode() > 0x7E)
            return false;
        kept.append(asciiUpper(c.unicode()));
        return true;
    });
}

bool isNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }
} // namespace

std::optional<char> MachineLine::realtimeAlone(const QString& typed)
{
    if (typed.size() != 1 || typed.at(0).unicode() > 0xFF)
        return std::nullopt;
    const char byte = static_cast<char>(typed.at(0).unicode());
    return isRealtime(byte) ? std::optional<char>(byte) : std::nullopt;
}

QString MachineLine::of(const QString& raw)
{
    QString kept;
    kept.reserve(raw.size());
    outsideComments(raw, [&kept](QChar c) {
        // Qt's own upper case would turn some letters into ASCII ones ("ſ" into "S"): the firmware never sees them.
        kept.append(c.unicode() < 0x80 ? QChar(asciiUpper(c.unicode())) : c);
        return true;
    });
    return kept.trimmed();
}

std::optional<QChar> MachineLine::strayCharacter(const QString& line)
{
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        if ((code < 0x80 && isRealtime(static_cast<char>(code))) || code > 0x7E || (code < 0x20 && code != u'\t'))
            return c;
    }
    return std::nullopt;
}

QString MachineLine::nameOf(QChar character)
{
    const char16_t code = character.unicode();
    if (code > 0x20 && code < 0x7F)
        return QStringLiteral("\"%1\"").arg(character);
    return QString::asprintf("0x%02X", static_cast<unsigned>(code));
}

QString MachineLine::firmwareText(QStringView line)
{
    QString kept;
    kept.reserve(line.size());
    outsideComments(line, [&kept](QChar c) {
        if (!droppedByFirmware(c))
            kept.append(c.unicode() < 0x80 ? QChar(asciiUpper(c.unicode())) : c);
        return true;
    });
    return kept;
}

std::optional<double> MachineLine::Words::value(char letter) const
{
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (it->letter == letter)
            return it->value;
    }
    return std::nullopt;
}

bool MachineLine::Words::has(char letter, double number) const
{
    for (const Word& word : list) {
        if (word.letter == letter && std::fabs(word.value - number) < kCodeTolerance)
            return true;
    }
    return false;
}

QVarLengthArray<int, 8> MachineLine::Words::tenths(char letter) const
{
    QVarLengthArray<int, 8> codes;
    for (const Word& word : list) {
        if (word.letter == letter)
            codes.append(static_cast<int>(std::lround(word.value * 10.0)));
    }
    return codes;
}

MachineLine::Words MachineLine::wordsOf(QStringView line)
{
    Words words;
    QVarLengthArray<char, 128> text;
    if (!keptText(line, text)) {
        words.readable = false;
        return words;
    }
    const char* at = text.constData();
    const char* const end = at + text.size();
    while (at < end) {
        const char letter = *at++;
        if (letter < 'A' || letter > 'Z' || at == end || !isNumberStart(*at)) {
            words.readable = false;
            return words;
        }
        // A sign, then digits with at most one point, at least one digit.
        const bool negative = *at == '-';
        if (*at == '-' || *at == '+')
            ++at;
        const char* const digits = at;
        bool point = false;
        int count = 0;
        while (at < end && ((*at >= '0' && *at <= '9') || (*at == '.' && !point))) {
            point = point || *at == '.';
            count += *at != '.' ? 1 : 0;
            ++at;
        }
        double value = 0.0;
        if (count == 0 || std::from_chars(digits, at, value).ptr != at) {
            words.readable = false;
            return words;
        }
        words.list.append({letter, negative ? -value : value});
    }
    return words;
}

bool MachineLine::changesTool(const QString& line) { return wordsOf(line).has('M', kToolChangeCode); }

bool MachineLine::endsProgram(const QString& line) { return endsProgram(wordsOf(line)); }

bool MachineLine::endsProgram(const Words& words)
{
    return words.has('M', kProgramEndCode) || words.has('M', kProgramEndRewindCode);
}

bool MachineLine::isTapeMark(const QString& line)
{
    QVarLengthArray<char, 128> text;
    return keptText(line, text) && text.size() == 1 && text.front() == '%';
}

QString MachineLine::withoutToolChange(const QString& line)
{
    // Found word by word as the firmware reads them, spaces inside a word included; its characters cut from the
    // line as written.
    QString kept;
    kept.reserve(line.size());
    qsizetype i = 0;
    const qsizetype size = line.size();
    while (i < size) {
        const QChar c = line.at(i);
        if (asciiUpper(c.unicode()) != 'M') {
            kept.append(c);
            ++i;
            continue;
        }
        qsizetype after = i + 1;
        QString number;
        while (after < size
               && (line.at(after).isSpace() || line.at(after).isDigit() || line.at(after) == u'.'
                   || line.at(after) == u'+' || line.at(after) == u'-')) {
            if (!line.at(after).isSpace())
                number.append(line.at(after));
            ++after;
        }
        bool ok = false;
        const double code = number.toDouble(&ok);
        if (ok && std::fabs(code - kToolChangeCode) < kCodeTolerance) {
            kept.append(u' ');
            i = after;
            continue;
        }
        kept.append(c);
        ++i;
    }
    return kept.simplified();
}

std::optional<MachineLine::Setting> MachineLine::settingOf(QStringView line)
{
    const QString text = firmwareText(line);
    if (!text.startsWith(u'$'))
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 2)
        return std::nullopt;
    bool numbered = false;
    const int number = text.mid(1, equals - 1).toInt(&numbered);
    // The firmware reads the value as a number to the end of the line: anything after it refuses the line.
    const QString value = text.mid(equals + 1);
    if (!numbered || value.isEmpty() || !std::all_of(value.cbegin(), value.cend(), [](QChar c) {
            return c.unicode() < 0x80 && isNumberStart(static_cast<char>(c.unicode()));
        }))
        return std::nullopt;
    bool parsed = false;
    const double read = value.toDouble(&parsed);
    if (!parsed || number < 0)
        return std::nullopt;
    return Setting{number, read};
}
