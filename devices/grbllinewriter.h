// The GRBL controller's write side: each line as the firmware reads it, counted against the machine's receive buffer,
// written in the order given or kept waiting for room, and the realtime bytes that are never counted.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>

#include "grblprotocol.h"
#include "machinetranscript.h"

class ControllerHost;

class GrblLineWriter : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    // One line written to the machine and not yet answered.
    struct SentCommand {
        int length = 0;      // characters counted in the machine's receive buffer, the carriage return included
        int echo = -1;       // -1: the reply is not shown in the console
        int tableIndex = -1; // job line index, negative for every other line
        QString command;     // as written, upper-cased, without the carriage return
    };
    // One line waiting for room in the machine's receive buffer.
    struct PendingCommand {
        QString command;
        int tableIndex = -1;
        bool echo = false;
        // It goes only once every line written before it is answered.
        bool afterAnswers = false;
        // Why the program sends it, for its own lines: the transcript lists it once it is written.
        QString why;
    };

    // What the writer reaches of the controller: who is told, where the bytes go, and the three questions the
    // other parts answer.
    struct Needs {
        std::function<ControllerHost*()> host;
        std::function<void(const QByteArray&)> write;
        // Lines are written in the link's phase.
        std::function<bool()> takesLines;
        // The firmware takes the presets' bracketed words.
        std::function<bool()> takesOwnWords;
        // A line from outside the job (not its spindle's restart) is about to go.
        std::function<void(const QString&)> outsideLine;
    };

    explicit GrblLineWriter(Needs needs);

    // A line as the firmware reads it, written or kept waiting for room; a line it could not take is refused and
    // told. echo: its answer is shown in the console.
    int send(QString command, int tableIndex, bool echo, bool queueOnly);
    // Each line of the text, the first at once, the rest behind it.
    int sendLines(const QString& text, int tableIndex);
    // Lines the program sends on its own, or for a button of a page: each told to the host with why, and its answer
    // shown.
    int sendOwn(const QString& line, int tableIndex, const QString& why, bool queueOnly = false);
    void sendOwnLines(const QString& text, int tableIndex, const QString& why);
    // A page button's line: told in the console with the button's name, its answer shown.
    void sendButton(const QString& line, int tableIndex, const QString& why);
    // A command the program gives on its own says why the program gave it, not which button it is.
    QString buttonReason(const QString& why) const { return ownReason.isEmpty() ? why : ownReason; }
    // Lines written while a reason is set are the program's own, not the user's: each is told with it, and its
    // answer shown.
    void setOwnReason(const QString& why) { ownReason = why; }
    // The lines typed and sent on the program's own, and their answers, for the console.
    const MachineTranscript& transcript() const { return lines; }
    void noteTyped(const QString& line) { lines.addTyped(line); }
    void noteReply(const QString& reply) { lines.addReply(reply); }
    // The oldest line waiting for room goes, when there is room and it waits for nothing else.
    void releasePending();
    // The last line queued waits for every line before it to be answered.
    void holdLastForAnswers();

    void writeRaw(const QByteArray& bytes);
    void writeRealtime(char byte);

    const QList<SentCommand>& sent() const { return sentLines; }
    const QList<PendingCommand>& pending() const { return pendingLines; }
    // Characters written and not yet answered.
    int bufferLength() const;
    // A line of this length fits the buffer beside what is in it.
    bool hasRoomFor(int length) const { return length + bufferLength() < kBufferSize; }
    // A line of this table index is written and unanswered, or waits to be written.
    bool holds(int tableIndex) const;
    // A jog line is written and unanswered, or waits to be written.
    bool holdsJog() const;
    // The queues are empty: every line written is answered and none waits.
    bool idle() const { return sentLines.isEmpty() && pendingLines.isEmpty(); }
    // The oldest unanswered line's table index; a plain line's when none.
    int oldestIndex() const;
    // The oldest unanswered line is this one.
    bool oldestIs(const char* command) const;
    // A soft reset was written: its record waits in the sent queue for the machine's greeting.
    void recordReset();
    // The reset's record goes unanswered: no greeting will come for it.
    void dropResetRecord();
    // The oldest written line has been answered: it leaves the buffer.
    SentCommand takeAnswered() { return sentLines.takeFirst(); }
    // Drops the written line of this table index (its answer will not come), or the waiting ones.
    void dropWritten(int tableIndex);
    void dropWaiting(int tableIndex);
    // Nothing waiting goes.
    void clearWaiting() { pendingLines.clear(); }
    // Nothing written is answered any more, and nothing waiting goes (a reset dropped them, or a program end).
    void clear();

private:
    Needs needs;
    QList<SentCommand> sentLines;
    QList<PendingCommand> pendingLines;
    // The reason the program's own lines are sent with while it is set.
    QString ownReason;
    MachineTranscript lines;
    // The oldest waiting line is being written: it may not queue behind itself.
    bool releasing = false;
};
