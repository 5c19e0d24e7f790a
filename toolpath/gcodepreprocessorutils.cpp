// Static helpers on G-code text and arc geometry: comments, words, codes, coordinates, arc centres and arc points.
#include "gcodepreprocessorutils.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "arcplane.h"
#include "lc_toolpathlog.h"
#include "rs_constants.h"
#include "rs_math.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Compiled once for the life of the process.
const QRegularExpression& speedPattern()
{
    static const QRegularExpression re(QStringLiteral("[Ff]([0-9.]+)"));
    return re;
}
const QRegularExpression& parenthesisCommentPattern()
{
    static const QRegularExpression re(QStringLiteral("\\(+[^\\(]*\\)+"));
    return re;
}
const QRegularExpression& semicolonCommentPattern()
{
    static const QRegularExpression re(QStringLiteral(";.*"));
    return re;
}
const QRegularExpression& commentPattern()
{
    static const QRegularExpression re(QStringLiteral("(\\([^\\(\\)]*\\)|;[^;].*)"));
    return re;
}
const QRegularExpression& decimalPattern()
{
    static const QRegularExpression re(QStringLiteral("(\\d*\\.\\d*)"));
    return re;
}
const QRegularExpression& whitespacePattern()
{
    static const QRegularExpression re(QStringLiteral("\\s"));
    return re;
}
const QRegularExpression& gCodePattern()
{
    static const QRegularExpression re(QStringLiteral("[Gg]0*(\\d+)"));
    return re;
}
const QRegularExpression& mCodePattern()
{
    static const QRegularExpression re(QStringLiteral("[Mm]0*(\\d+)"));
    return re;
}

// The number of a word after its letter, of ASCII characters without a "+"; 0 when it does not read.
double asciiNumber(const char* text, qsizetype length)
{
    // The number part of a word is short: read it without the locale machinery of QString::toDouble, which would
    // dominate loading a large job.
    constexpr qsizetype ShortNumber = 64;
    if (length <= 0) {
        return 0.0;
    }
    if (length < ShortNumber) {
        double value = 0.0;
        const std::from_chars_result r = std::from_chars(text, text + length, value);
        return r.ec == std::errc() && r.ptr == text + length ? value : 0.0;
    }
    bool ok = false;
    const double value = QString::fromLatin1(text, length).toDouble(&ok);
    return ok ? value : 0.0;
}

// A word's number; 0 when it does not read.
double wordValue(const QString& word)
{
    constexpr qsizetype ShortNumber = 64;
    const qsizetype length = word.size() - 1;
    if (length <= 0) {
        return 0.0;
    }
    if (length < ShortNumber) {
        char text[ShortNumber];
        bool ascii = true;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = word.at(i + 1).unicode();
            ascii = ascii && c < 128 && c != u'+';
            text[i] = static_cast<char>(c);
        }
        if (ascii) {
            return asciiNumber(text, length);
        }
    }
    bool ok = false;
    const double value = QStringView(word).mid(1).toDouble(&ok);
    return ok ? value : 0.0;
}

// The word's letter as the machine reads it: only ASCII letters change case (0 for characters outside ASCII, which
// the machine never takes for a letter).
char wordLetter(const QString& word)
{
    char16_t c = word.at(0).unicode();
    if (c >= u'a' && c <= u'z') {
        c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return c < 128 ? static_cast<char>(c) : '\0';
}

QList<int> parseIntCodes(const QRegularExpression& pattern, const QString& command)
{
    QList<int> codes;
    QRegularExpressionMatchIterator it = pattern.globalMatch(command);
    while (it.hasNext()) {
        bool ok = false;
        const int code = it.next().capturedView(1).toInt(&ok);
        codes.append(ok ? code : 0);
    }
    return codes;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

double planarDistance(const QVector3D& a, const QVector3D& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Cuts a stream of characters into words: a letter or a number starts one, a number runs over digits and points,
// and anything else ends a number and is dropped. Each word goes to the sink as its ASCII characters.
template <typename Sink> class WordCutter {
public:
    explicit WordCutter(Sink out) : sink(std::move(out)) {}

    void put(char16_t c16)
    {
        // One Latin-1 byte per character: anything beyond it reads as "?", which is dropped.
        const char16_t c = c16 < 256 ? c16 : u'?';
        if (inNumber && !isDigit(c) && c != u'.') {
            finish();
            inNumber = false;
            if (isAsciiLetter(c)) {
                word.append(static_cast<char>(c));
            }
        } else if (isDigit(c) || c == u'.' || c == u'-') {
            word.append(static_cast<char>(c));
            inNumber = true;
        } else if (isAsciiLetter(c)) {
            word.append(static_cast<char>(c));
        }
    }

    void finish()
    {
        if (!word.isEmpty()) {
            sink(word.constData(), word.size());
            word.clear();
        }
    }

private:
    Sink sink;
    QVarLengthArray<char, 64> word;
    bool inNumber = false;
};

} // namespace

QString GCodePreprocessorUtils::removeComment(QString command)
{
    if (command.contains(u'(')) {
        command.remove(parenthesisCommentPattern());
    }
    if (command.contains(u';')) {
        command.remove(semicolonCommentPattern());
    }
    return command.trimmed();
}

QString GCodePreprocessorUtils::parseComment(const QString& command)
{
    const QRegularExpressionMatch m = commentPattern().match(command);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString GCodePreprocessorUtils::removeAllWhitespace(QString command) { return command.remove(whitespacePattern()); }

QString GCodePreprocessorUtils::overrideSpeed(const QString& command, double percent, double* oldSpeed)
{
    const QRegularExpressionMatch m = speedPattern().match(command);
    if (!m.hasMatch()) {
        return command;
    }
    bool ok = false;
    double value = m.capturedView(1).toDouble(&ok);
    if (!ok) {
        value = 0.0;
    }
    if (oldSpeed != nullptr) {
        *oldSpeed = value;
    }
    QString result = command;
    return result.replace(speedPattern(), QStringLiteral("F%1").arg(value / 100.0 * percent));
}

QString GCodePreprocessorUtils::truncateDecimals(int length, const QString& command)
{
    QString result;
    result.reserve(command.size());
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = decimalPattern().globalMatch(command);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double value = m.capturedView(1).toDouble(&ok);
        if (!ok) {
            continue;
        }
        result += QStringView(command).mid(done, m.capturedStart(1) - done);
        result += QString::number(value, 'f', length);
        done = m.capturedEnd(1);
    }
    result += QStringView(command).mid(done);
    return result;
}

QList<QString> GCodePreprocessorUtils::splitCommand(const QString& command)
{
    // A typical line holds a handful of words.
    constexpr qsizetype TypicalWords = 6;
    QList<QString> words;
    words.reserve(TypicalWords);
    WordCutter cutter([&words](const char* text, qsizetype size) { words.append(QString::fromLatin1(text, size)); });
    for (const QChar c : command) {
        cutter.put(c.unicode());
    }
    cutter.finish();
    return words;
}

GCodePreprocessorUtils::Words GCodePreprocessorUtils::wordsOf(const QList<QString>& args)
{
    Words words;
    for (const QString& word : args) {
        if (!word.isEmpty()) {
            words.append({wordLetter(word), wordValue(word)});
        }
    }
    return words;
}

GCodePreprocessorUtils::Codes GCodePreprocessorUtils::codesOf(const Words& words, char code)
{
    Codes codes;
    for (const Word& word : words) {
        if (word.letter == code) {
            codes.append(static_cast<float>(word.value));
        }
    }
    return codes;
}

GCodePreprocessorUtils::Codes GCodePreprocessorUtils::codesOf(const QList<QString>& args, char code)
{
    return codesOf(wordsOf(args), code);
}

QList<float> GCodePreprocessorUtils::parseCodes(const QList<QString>& args, char code)
{
    const Codes codes = codesOf(args, code);
    return QList<float>(codes.begin(), codes.end());
}

QList<int> GCodePreprocessorUtils::parseGCodes(const QString& command)
{
    return parseIntCodes(gCodePattern(), command);
}

QList<int> GCodePreprocessorUtils::parseMCodes(const QString& command)
{
    return parseIntCodes(mCodePattern(), command);
}

double GCodePreprocessorUtils::coordOf(const Words& words, char c)
{
    for (const Word& word : words) {
        if (word.letter == c) {
            return word.value;
        }
    }
    return NaN;
}

double GCodePreprocessorUtils::parseCoord(const QList<QString>& argList, char c)
{
    return coordOf(wordsOf(argList), c);
}

QVector3D GCodePreprocessorUtils::updatePointWithCommand(const QVector3D& initial, double x, double y, double z,
                                                         bool absoluteMode)
{
    auto coordinate = [absoluteMode](float current, double value) {
        if (std::isnan(value)) {
            return current;
        }
        return static_cast<float>(absoluteMode ? value : current + value);
    };
    return {coordinate(initial.x(), x), coordinate(initial.y(), y), coordinate(initial.z(), z)};
}

std::array<double, 3> GCodePreprocessorUtils::xyzOf(const Words& words)
{
    std::array<double, 3> xyz{NaN, NaN, NaN};
    for (const Word& word : words) {
        if (word.letter >= 'X' && word.letter <= 'Z') {
            xyz[word.letter - 'X'] = word.value;
        }
    }
    return xyz;
}

std::array<double, 3> GCodePreprocessorUtils::parseXYZ(const QList<QString>& commandArgs)
{
    return xyzOf(wordsOf(commandArgs));
}

QVector3D GCodePreprocessorUtils::updatePointWithCommand(const QList<QString>& commandArgs, const QVector3D& initial,
                                                         bool absoluteMode)
{
    const std::array<double, 3> xyz = parseXYZ(commandArgs);
    return updatePointWithCommand(initial, xyz[0], xyz[1], xyz[2], absoluteMode);
}

QVector3D GCodePreprocessorUtils::updatePointWithCommand(const QString& command, const QVector3D& initial,
                                                         bool absoluteMode)
{
    return updatePointWithCommand(splitCommand(command), initial, absoluteMode);
}

QVector3D GCodePreprocessorUtils::convertRToCenter(const QVector3D& start, const QVector3D& end, double radius,
                                                   bool absoluteIJK, bool clockwise)
{
    // The R centre is a position whatever the I/J/K distance mode, which only says how I, J and K read.
    Q_UNUSED(absoluteIJK)
    const double x = end.x() - start.x();
    const double y = end.y() - start.y();
    const double h = 4.0 * radius * radius - x * x - y * y;
    if (h < 0) {
        qCDebug(lcToolpath) << "GCodePreprocessorUtils::convertRToCenter";
        qCDebug(lcToolpath) << "Error computing arc radius.";
    }
    double d = -std::sqrt(h) / std::hypot(x, y);
    if (!clockwise) {
        d = -d;
    }
    if (radius < 0) {
        d = -d;
    }
    const double ox = 0.5 * (x - y * d);
    const double oy = 0.5 * (y + x * d);
    return {static_cast<float>(start.x() + ox), static_cast<float>(start.y() + oy), 0.0f};
}

QVector3D GCodePreprocessorUtils::centreOf(const Words& words, const QVector3D& start, const QVector3D& end,
                                           bool absoluteIJKMode, bool clockwise)
{
    double i = NaN;
    double j = NaN;
    double k = NaN;
    double r = NaN;
    for (const Word& word : words) {
        switch (word.letter) {
        case 'I':
            i = word.value;
            break;
        case 'J':
            j = word.value;
            break;
        case 'K':
            k = word.value;
            break;
        case 'R':
            r = word.value;
            break;
        default:
            break;
        }
    }
    if (std::isnan(i) && std::isnan(j) && std::isnan(k)) {
        return convertRToCenter(start, end, r, absoluteIJKMode, clockwise);
    }
    return updatePointWithCommand(start, i, j, k, absoluteIJKMode);
}

QVector3D GCodePreprocessorUtils::updateCenterWithCommand(const QList<QString>& commandArgs, const QVector3D& start,
                                                          const QVector3D& end, bool absoluteIJKMode, bool clockwise)
{
    return centreOf(wordsOf(commandArgs), start, end, absoluteIJKMode, clockwise);
}

QString GCodePreprocessorUtils::generateG1FromPoints(const QVector3D& start, const QVector3D& end, bool absoluteMode,
                                                     int precision)
{
    QString line = QStringLiteral("G1");
    auto word = [&](char letter, float from, float to) {
        if (std::isnan(to)) {
            return;
        }
        const float value = absoluteMode ? to : to - from;
        line += QLatin1Char(letter);
        line += QString::number(value, 'f', precision);
    };
    word('X', start.x(), end.x());
    word('Y', start.y(), end.y());
    word('Z', start.z(), end.z());
    return line;
}

double GCodePreprocessorUtils::getAngle(const QVector3D& start, const QVector3D& end)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    if (dx == 0.0) {
        return dy > 0.0 ? RS_Const::Pi / 2.0 : 3.0 * RS_Const::Pi / 2.0;
    }
    if (dx > 0.0 && dy >= 0.0) {
        return std::atan(dy / dx);
    }
    if (dx < 0.0 && dy >= 0.0) {
        return RS_Const::Pi - std::fabs(std::atan(dy / dx));
    }
    if (dx < 0.0 && dy < 0.0) {
        return RS_Const::Pi + std::fabs(std::atan(dy / dx));
    }
    if (dx > 0.0 && dy < 0.0) {
        return 2.0 * RS_Const::Pi - std::fabs(std::atan(dy / dx));
    }
    return 0.0;
}

double GCodePreprocessorUtils::calculateSweep(double startAngle, double endAngle, bool isCw)
{
    if (startAngle == endAngle) {
        return 2.0 * RS_Const::Pi;
    }
    if (endAngle == 0.0) {
        endAngle = 2.0 * RS_Const::Pi;
    }
    if (!isCw && startAngle > endAngle) {
        return 2.0 * RS_Const::Pi - startAngle + endAngle;
    }
    if (isCw && startAngle < endAngle) {
        return 2.0 * RS_Const::Pi - endAngle + startAngle;
    }
    return std::fabs(endAngle - startAngle);
}

QList<QVector3D> GCodePreprocessorUtils::generatePointsAlongArcOstrum(PointSegment::Planes plane,
                                                                      const QVector3D& start, const QVector3D& end,
                                                                      const QVector3D& center, bool clockwise,
                                                                      double radius, double minArcLength,
                                                                      double precision, bool arcDegreeMode)
{
    const QMatrix4x4 m = ArcPlane::into(plane);
    const QVector3D s = m.map(start);
    const QVector3D e = m.map(end);
    const QVector3D c = m.map(center);
    if (std::isnan(c.length())) {
        return {};
    }
    // A negative R picks the longer arc through the centre; the circle itself has the positive radius.
    radius = std::fabs(radius);
    if (radius == 0.0) {
        radius = planarDistance(c, s);
    }
    const double startAngle = getAngle(c, s);
    const double endAngle = getAngle(c, e);
    const double sweep = calculateSweep(startAngle, endAngle, clockwise);

    double n = 0.0;
    if (arcDegreeMode && precision > 0.0) {
        n = std::max(sweep / RS_Math::deg2rad(precision), 1.0);
    } else {
        const double divisor = (precision <= 0.0 && minArcLength > 0.0) ? minArcLength : precision;
        n = std::ceil(radius * sweep / divisor);
    }
    // NaN and nonsense counts give the end point alone; huge ones are held to the limit.
    int count = 1;
    if (n >= MaxArcPoints) {
        count = MaxArcPoints;
    } else if (n > 1.0) {
        count = static_cast<int>(n);
    }
    return generatePointsAlongArcOstrum(plane, s, e, c, clockwise, radius, startAngle, sweep, count);
}

QList<QVector3D> GCodePreprocessorUtils::generatePointsAlongArcOstrum(PointSegment::Planes plane, const QVector3D& p1,
                                                                      const QVector3D& p2, const QVector3D& center,
                                                                      bool isCw, double radius, double startAngle,
                                                                      double sweep, int numPoints)
{
    const QMatrix4x4 m = ArcPlane::outOf(plane);
    if (radius == 0.0) {
        radius = planarDistance(center, p1);
    }
    QList<QVector3D> points;
    points.reserve(std::max(numPoints, 1));
    float z = p1.z();
    const float zIncrement = numPoints > 0 ? (p2.z() - p1.z()) / static_cast<float>(numPoints) : 0.0f;
    for (int i = 1; i < numPoints; ++i) {
        const double t = i * sweep / numPoints;
        double angle = isCw ? startAngle - t : startAngle + t;
        if (angle >= 2.0 * RS_Const::Pi) {
            angle -= 2.0 * RS_Const::Pi;
        }
        const double x = std::cos(angle) * radius + center.x();
        const double y = std::sin(angle) * radius + center.y();
        z += zIncrement;
        points.append(m.map(QVector3D(static_cast<float>(x), static_cast<float>(y), z)));
    }
    points.append(m.map(p2));
    return points;
}
