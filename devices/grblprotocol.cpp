// The reading of the GRBL protocol's lines: greetings and reply ends, the messages the machine prints on its own, and
// what a job's lines hold.
#include "grblprotocol.h"

#include <algorithm>

namespace {
const QRegularExpression& resetBannerPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^GRBL|TELMARK\\s\\d\\.\\d."));
    return pattern;
}

// Messages the machine prints on its own; never part of a reply.
constexpr const char* kFloatingMessages[] = {"Reset to continue", "'$H'|'$X' to unlock", "ALARM: Soft limit",
                                             "ALARM: Hard limit", "Check Door"};
} // namespace

bool GrblProtocol::dataIsReset(const QString& line) { return resetBannerPattern().match(line.toUpper()).hasMatch(); }

bool GrblProtocol::dataIsFloating(const QString& line)
{
    for (const char* message : kFloatingMessages) {
        if (line.contains(QLatin1String(message)))
            return true;
    }
    return false;
}

bool GrblProtocol::dataIsEnd(const QString& line)
{
    return line.contains(QLatin1String("ok"), Qt::CaseInsensitive)
        || line.contains(QLatin1String("error"), Qt::CaseInsensitive);
}

bool GrblProtocol::dataIsMessage(const QString& line) { return line.startsWith(QLatin1String("[MSG")); }

bool GrblProtocol::dataIsConnect(const QString& line) { return line.startsWith(QLatin1String("[GC")); }

const QRegularExpression& GrblProtocol::programEndPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(M0*2|M30)(?!\\d)"));
    return pattern;
}

const QRegularExpression& GrblProtocol::toolChangePattern()
{
    static const QRegularExpression pattern(QStringLiteral("(M0*6)(?!\\d)"));
    return pattern;
}

bool GrblProtocol::linesHaveMoves(const QStringList& lines)
{
    static const QRegularExpression motionWord(QStringLiteral("G0*([0-3])(?!\\d)"));
    static const QRegularExpression axisWord(QStringLiteral("[XYZA]\\s*[-+.0-9]"));
    // Words that take axis values without moving along them (G53 moves, in machine coordinates).
    static const QRegularExpression nonMotion(QStringLiteral("G(10|28|30|38\\.\\d|92)(?!\\d)|^\\$"));
    int motion = 0;
    for (const QString& raw : lines) {
        const QString line = MachineLine::of(raw);
        if (nonMotion.match(line).hasMatch())
            continue;
        QRegularExpressionMatchIterator it = motionWord.globalMatch(line);
        while (it.hasNext())
            motion = it.next().captured(1).toInt();
        if (motion != 0 && axisWord.match(line).hasMatch())
            return true;
    }
    return false;
}

bool GrblProtocol::isStreamMarker(const QString& line)
{
    static const QRegularExpression marker(QStringLiteral("^\\[STREAM_(START|END)\\]$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return marker.match(line.trimmed()).hasMatch();
}

bool GrblProtocol::linesHold(const QStringList& lines, const QString& text)
{
    for (const QString& part : text.split(u'\n')) {
        const QString wanted = part.trimmed();
        if (wanted.isEmpty())
            continue;
        const bool held = std::any_of(lines.cbegin(), lines.cend(), [&wanted](const QString& line) {
            return line.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (!held)
            return false;
    }
    return true;
}
