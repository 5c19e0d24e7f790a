// The reading of the GRBL protocol's lines: greetings and reply ends, the messages the machine prints on its own, and
// what a job's lines hold.
#include "grblprotocol.h"

#include <algorithm>
#include <cmath>

namespace {
// G codes as ten times their number: the moves G0 to G3, and the words that take axis values without a move along
// them (G10, G28, G30, G92) or probe (G38.2 to G38.5).
constexpr int kRapidCode = 0;
constexpr int kArcCode = 30;
constexpr int kSetSystemCode = 100;
constexpr int kGoHomeCode = 280;
constexpr int kGoHomeOtherCode = 300;
constexpr int kProbeFirstCode = 382;
constexpr int kProbeLastCode = 385;
constexpr int kSetOffsetCode = 920;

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

bool GrblProtocol::linesHaveMoves(const QStringList& lines)
{
    // The motion mode as the lines leave it: G0 at first, as after the firmware's reset.
    int motion = kRapidCode;
    for (const QString& raw : lines) {
        const QString text = MachineLine::firmwareText(raw);
        if (text.startsWith(u'$') || text.startsWith(u'['))
            continue;
        bool axisWords = false;
        bool takesAxes = false;
        int lineMotion = motion;
        for (const MachineLine::Word& word : MachineLine::wordsOf(text).list) {
            const int code = static_cast<int>(std::lround(word.value * 10.0));
            // A probe moves the machine as a feed does, to where it touches.
            if (word.letter == 'G'
                && ((code >= kRapidCode && code <= kArcCode) || (code >= kProbeFirstCode && code <= kProbeLastCode)))
                lineMotion = code;
            // Words that take axis values without moving along them.
            else if (word.letter == 'G'
                     && (code == kSetSystemCode || code == kGoHomeCode || code == kGoHomeOtherCode
                         || code == kSetOffsetCode))
                takesAxes = true;
            else if (word.letter == 'X' || word.letter == 'Y' || word.letter == 'Z' || word.letter == 'A')
                axisWords = true;
        }
        if (takesAxes)
            continue;
        motion = lineMotion;
        if (motion != kRapidCode && axisWords)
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
