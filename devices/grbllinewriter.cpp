// The GRBL controller's write side: lines counted against the receive buffer, refused where the firmware could not
// read them, and released one by one as replies make room.
#include "grbllinewriter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "controllerhost.h"
#include "machineline.h"
#include "machinetranscript.h"

GrblLineWriter::GrblLineWriter(Needs needs) : needs(std::move(needs)) {}

void GrblLineWriter::writeRaw(const QByteArray& bytes) { needs.write(bytes); }

void GrblLineWriter::writeRealtime(char byte) { writeRaw(QByteArray(1, byte)); }

int GrblLineWriter::bufferLength() const
{
    int total = 0;
    for (const SentCommand& sent : sentLines)
        total += sent.length;
    return total;
}

int GrblLineWriter::send(QString command, int tableIndex, bool echo, bool queueOnly)
{
    ControllerHost* host = needs.host();
    // A closed link, or one whose reset waits for its greeting: the machine would never answer (its reset drops
    // what comes before the greeting), so nothing is counted.
    if (!needs.takesLines())
        return Written;
    // Only what the firmware reads goes: a comment's "!" would hold the machine and its 0xA0 switch the coolant.
    command = MachineLine::of(command);
    if (const std::optional<QChar> stray = MachineLine::strayCharacter(command)) {
        if (host) {
            host->reportProblem(tr("The line was not sent: the character %1 in it would reach the machine as a "
                                   "command of its own, or be dropped by it: %2")
                                    .arg(MachineLine::nameOf(*stray), command.left(40)));
        }
        return Rejected;
    }
    // The presets' bracketed words go only to a firmware that takes them: a plain GRBL refuses them (error:1). A
    // stream marker only frames the stream, so it goes as an empty line there, keeping the job's lines counted.
    if (command.startsWith(u'[') && !needs.takesOwnWords()) {
        if (!isStreamMarker(command)) {
            if (host) {
                host->reportProblem(tr("The machine's firmware does not take \"%1\": it was not sent.").arg(command));
            }
            return Rejected;
        }
        command.clear();
    }
    // Nothing to read: a comment alone, or a marker this firmware does not take, goes nowhere and waits for no answer.
    if (command.isEmpty())
        return Skipped;
    if (!ownReason.isEmpty())
        echo = true;
    if (command.length() > kMaxLineLength) {
        // It could never fit the receive buffer and would block every line behind it.
        if (host) {
            host->reportProblem(tr("The machine takes lines of at most %1 characters; this line has %2 and was "
                                   "not sent: %3")
                                    .arg(kMaxLineLength)
                                    .arg(command.length())
                                    .arg(command.left(40) + QStringLiteral("…")));
        }
        return Rejected;
    }
    if (tableIndex < 0 && tableIndex != kSpindleRestartLine)
        needs.outsideLine(command);
    // Lines go in the order given: none overtakes one still waiting for room.
    if (queueOnly || (!releasing && !pendingLines.isEmpty()) || !hasRoomFor(static_cast<int>(command.length()))) {
        pendingLines.append({command, tableIndex, echo, false, ownReason});
        return Queued;
    }
    // Listed as the program's own once written: a line dropped while it waited (a sequence refused) never went.
    if (!ownReason.isEmpty()) {
        lines.addOwn(command, ownReason);
        if (host)
            host->noteOwnLine(command, ownReason);
    }
    sentLines.append({static_cast<int>(command.length()) + 1, echo ? 1 : -1, tableIndex, command});
    writeRaw((command + QLatin1Char('\r')).toLatin1());
    return Written;
}

int GrblLineWriter::sendLines(const QString& text, int tableIndex)
{
    const QStringList parts = text.split(u'\n');
    int result = Written;
    for (int i = 0; i < parts.size(); ++i)
        result = send(parts.at(i).trimmed(), tableIndex, false, i > 0);
    return result;
}

int GrblLineWriter::sendOwn(const QString& line, int tableIndex, const QString& why, bool queueOnly)
{
    // Copied first: why may be the reason in force itself.
    QString reason = why;
    const QString before = std::exchange(ownReason, std::move(reason));
    const int result = send(line, tableIndex, true, queueOnly);
    ownReason = before;
    return result;
}

void GrblLineWriter::sendOwnLines(const QString& text, int tableIndex, const QString& why)
{
    // The first goes at once, the rest wait their turn behind it, as sendLines sends them.
    bool first = true;
    for (const QString& part : text.split(u'\n')) {
        if (part.trimmed().isEmpty())
            continue;
        sendOwn(part.trimmed(), tableIndex, why, !first);
        first = false;
    }
}

void GrblLineWriter::sendButton(const QString& line, int tableIndex, const QString& why)
{
    sendOwn(line, tableIndex, buttonReason(why));
}

void GrblLineWriter::releasePending()
{
    QList<PendingCommand>& pending = pendingLines;
    // A line that waits for every answer before it (a part of a button's sequence) goes only once there are none.
    if (pending.isEmpty() || releasing || (pending.first().afterAnswers && !sentLines.isEmpty()))
        return;
    releasing = true;
    const PendingCommand next = pending.takeFirst();
    const QString before = std::exchange(ownReason, next.why);
    if (send(next.command, next.tableIndex, next.echo, false) == Queued)
        pending.prepend(pending.takeLast());
    ownReason = before;
    releasing = false;
}

void GrblLineWriter::holdLastForAnswers()
{
    if (!pendingLines.isEmpty())
        pendingLines.last().afterAnswers = true;
}

bool GrblLineWriter::holds(int tableIndex) const
{
    return std::any_of(sentLines.cbegin(), sentLines.cend(),
                       [tableIndex](const SentCommand& sent) { return sent.tableIndex == tableIndex; })
        || std::any_of(pendingLines.cbegin(), pendingLines.cend(),
                       [tableIndex](const PendingCommand& pending) { return pending.tableIndex == tableIndex; });
}

bool GrblLineWriter::holdsJog() const
{
    // Read as the firmware reads the line: "$ J=G91X5" jogs too.
    return std::any_of(sentLines.cbegin(), sentLines.cend(),
                       [](const SentCommand& sent) { return MachineLine::isJog(sent.command); })
        || std::any_of(pendingLines.cbegin(), pendingLines.cend(),
                       [](const PendingCommand& pending) { return MachineLine::isJog(pending.command); });
}

int GrblLineWriter::oldestIndex() const { return sentLines.isEmpty() ? kPlainLine : sentLines.first().tableIndex; }

bool GrblLineWriter::oldestIs(const char* command) const
{
    return !sentLines.isEmpty() && sentLines.first().command == QLatin1String(command);
}

void GrblLineWriter::recordReset()
{
    sentLines.append({kResetRecordLength, -1, kPlainLine, QLatin1String(kResetRecord)});
}

void GrblLineWriter::dropResetRecord()
{
    if (oldestIs(kResetRecord))
        sentLines.removeFirst();
}

void GrblLineWriter::dropWritten(int tableIndex)
{
    for (int i = 0; i < sentLines.size(); ++i) {
        if (sentLines.at(i).tableIndex == tableIndex) {
            sentLines.removeAt(i);
            return;
        }
    }
}

void GrblLineWriter::dropWaiting(int tableIndex)
{
    pendingLines.erase(std::remove_if(pendingLines.begin(), pendingLines.end(),
                                      [tableIndex](const PendingCommand& p) { return p.tableIndex == tableIndex; }),
                       pendingLines.end());
}

void GrblLineWriter::clear()
{
    sentLines.clear();
    pendingLines.clear();
}
