// The line the machine reads, its words, and the characters that must never travel inside one.
#include "machineline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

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

// A character of a line: a QString's as it is, a byte of a job file's text as its code (one above 0x7F is part of a
// character the firmware never reads).
char16_t codeOf(QChar c) { return c.unicode(); }
char16_t codeOf(char c) { return static_cast<unsigned char>(c); }

// Hands take each character of the line outside its comments ("(...)", and ";" to the end; a "(" never closed takes
// the rest), in order, until take says no.
template <typename Text, typename Take> bool outsideComments(const Text& line, Take take)
{
    bool inComment = false;
    for (const auto character : line) {
        const char16_t c = codeOf(character);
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
bool droppedByFirmware(char16_t c) { return c <= u' ' || c == u'/'; }

// The characters the firmware keeps of a line before it reads its words, letters upper-cased. False for a character
// above 0x7E, which never reaches its line.
template <typename Text> bool keptText(const Text& line, QVarLengthArray<char, 128>& kept)
{
    return outsideComments(line, [&kept](char16_t c) {
        if (droppedByFirmware(c))
            return true;
        if (c > 0x7E)
            return false;
        kept.append(asciiUpper(c));
        return true;
    });
}

// Whether what the firmware keeps of a line begins with prefix (upper case ASCII), read no further than that.
bool keptTextBegins(QStringView line, std::string_view prefix)
{
    std::size_t matched = 0;
    outsideComments(line, [&matched, prefix](char16_t c) {
        if (droppedByFirmware(c))
            return true;
        if (c > 0x7E || asciiUpper(c) != prefix[matched])
            return false;
        return ++matched < prefix.size();
    });
    return matched == prefix.size();
}

bool isNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

// Whole numbers up to 2^53 and powers of ten up to 10^22 are exact doubles.
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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
    outsideComments(raw, [&kept](char16_t c) {
        // Qt's own upper case would turn some letters into ASCII ones ("ſ" into "S"): the firmware never sees them.
        kept.append(c < 0x80 ? QChar(asciiUpper(c)) : QChar(c));
        return true;
    });
    // Only ASCII blanks go from the ends: another space (a no-break or an ideographic one) or a control character
    // stays, for the check to find it in the line it would travel in.
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype first = 0;
    qsizetype last = kept.size();
    while (first < last && blank(kept.at(first)))
        ++first;
    while (last > first && blank(kept.at(last - 1)))
        --last;
    return kept.mid(first, last - first);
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
    outsideComments(line, [&kept](char16_t c) {
        if (!droppedByFirmware(c))
            kept.append(c < 0x80 ? QChar(asciiUpper(c)) : QChar(c));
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

namespace {
// A number as the firmware reads one: a sign, then digits with at most one point, at least one digit (no exponent).
// at is left after it.
bool readNumber(const char*& at, const char* end, double& value)
{
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+'))
        ++at;
    const char* const digits = at;
    bool point = false;
    int count = 0;
    int decimals = 0;
    std::uint64_t mantissa = 0;
    while (at < end && ((*at >= '0' && *at <= '9') || (*at == '.' && !point))) {
        if (*at == '.') {
            point = true;
        } else {
            ++count;
            decimals += point ? 1 : 0;
            if (mantissa <= kExactMantissa)
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        ++at;
    }
    if (count == 0)
        return false;
    // The usual number is read at once: its digits as a whole number and a power of ten, both exact, give the
    // nearest double in one division, as the full reading would.
    if (mantissa <= kExactMantissa && decimals < static_cast<int>(std::size(kExactPowersOfTen)))
        value = static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
    else if (std::from_chars(digits, at, value).ptr != at)
        return false;
    value = negative ? -value : value;
    return true;
}

// The words of what the firmware kept of a line, as it reads them; not readable when it would refuse them.
MachineLine::Words wordsOfKept(const QVarLengthArray<char, 128>& text)
{
    MachineLine::Words words;
    const char* at = text.constData();
    const char* const end = at + text.size();
    while (at < end) {
        const char letter = *at++;
        if (letter < 'A' || letter > 'Z' || at == end || !isNumberStart(*at)) {
            words.readable = false;
            return words;
        }
        double value = 0.0;
        if (!readNumber(at, end, value)) {
            words.readable = false;
            return words;
        }
        words.list.append({letter, value});
    }
    return words;
}

template <typename Text> MachineLine::Words wordsOfText(const Text& line)
{
    QVarLengthArray<char, 128> text;
    if (!keptText(line, text)) {
        MachineLine::Words words;
        words.readable = false;
        return words;
    }
    return wordsOfKept(text);
}

// The whole text as one number the firmware reads; none with anything else in it.
std::optional<double> wholeNumber(QStringView text)
{
    QVarLengthArray<char, 32> bytes;
    for (const QChar c : text) {
        if (c.unicode() > 0x7E)
            return std::nullopt;
        bytes.append(static_cast<char>(c.unicode()));
    }
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    double value = 0.0;
    if (!readNumber(at, end, value) || at != end)
        return std::nullopt;
    return value;
}

// The number of a "$n=" or "$Nn=" line, as the firmware takes it: read as a number, its fraction dropped ("$32.5=1"
// writes $32). None where the firmware refuses it.
std::optional<int> systemNumber(QStringView text, double highest)
{
    const std::optional<double> number = wholeNumber(text);
    if (!number || *number <= -1.0 || *number > highest)
        return std::nullopt;
    return static_cast<int>(std::trunc(*number));
}
} // namespace

MachineLine::Words MachineLine::wordsOf(QStringView line) { return wordsOfText(line); }

MachineLine::Words MachineLine::wordsOf(std::string_view line) { return wordsOfText(line); }

bool MachineLine::isSystemCommand(QStringView line) { return keptTextBegins(line, "$"); }

bool MachineLine::isJog(QStringView line) { return keptTextBegins(line, "$J="); }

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

bool MachineLine::holdsNothing(const QString& line)
{
    // What of() keeps, looked at no further than its first character: a program's lines mostly start with a word.
    bool kept = false;
    char16_t first = 0;
    outsideComments(line, [&kept, &first](char16_t c) {
        if (c == u' ' || (c >= u'\t' && c <= u'\r'))
            return true;
        kept = true;
        first = c;
        return false;
    });
    return !kept || (first == u'%' && isTapeMark(line));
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
    constexpr double kHighestSetting = 255.0;
    const std::optional<int> number = systemNumber(QStringView(text).mid(1, equals - 1), kHighestSetting);
    // The firmware reads the value as a number to the end of the line: anything after it refuses the line.
    const std::optional<double> value = wholeNumber(QStringView(text).mid(equals + 1));
    if (!number || !value)
        return std::nullopt;
    return Setting{*number, *value};
}

std::optional<QString> MachineLine::startupBlockOf(QStringView line)
{
    const QString text = firmwareText(line);
    if (!text.startsWith(QLatin1String("$N")))
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 3 || !systemNumber(QStringView(text).mid(2, equals - 2), std::numeric_limits<double>::max()))
        return std::nullopt;
    return text.mid(equals + 1);
}
