// A scripted GRBL machine for the tests, on one end of a pseudo-terminal pair.
#include "grblpeer.h"

#include <QRegularExpression>

namespace {
constexpr char kPeerStatusQuery = '?';
constexpr char kPeerFeedHold = '!';
constexpr char kPeerCycleStart = '~';
constexpr char kPeerSoftReset = 0x18;
constexpr char kPeerJogCancel = static_cast<char>(0x85);
// GRBL's "G-code locked out during alarm or jog state".
constexpr int kLockedOut = 9;
} // namespace

GrblPeer::GrblPeer(const QString& ptyPath, QObject* parent) : QObject(parent)
{
    port.setPortName(ptyPath);
    port.setBaudRate(115200);
    if (port.open(QIODevice::ReadWrite))
        connect(&port, &QSerialPort::readyRead, this, &GrblPeer::onReadyRead);
}

void GrblPeer::setPosition(double x, double y, double z, double a)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
    position[3] = a;
}

int GrblPeer::bufferUse() const
{
    int total = partial.size();
    for (const QString& line : held)
        total += line.size() + 1;
    return total;
}

void GrblPeer::sendLine(const QString& line)
{
    port.write(line.toLatin1() + "\r\n");
    port.flush();
}

void GrblPeer::onReadyRead()
{
    const QByteArray bytes = port.readAll();
    raw += bytes;
    for (char byte : bytes)
        takeByte(byte);
    port.flush();
}

QString GrblPeer::statusReport()
{
    QString word = state;
    if (jogReportsLeft > 0) {
        --jogReportsLeft;
        word = QStringLiteral("Jog");
    }
    QString axes = QString::asprintf("%.3f,%.3f,%.3f", position[0], position[1], position[2]);
    if (!threeAxes)
        axes += QString::asprintf(",%.3f", position[3]);
    return QStringLiteral("<%1|MPos:%2|FS:0,0>").arg(word, axes);
}

void GrblPeer::takeByte(char byte)
{
    switch (byte) {
    case kPeerStatusQuery:
        ++statusQueries;
        realtime += byte;
        sendLine(statusReport());
        return;
    case kPeerFeedHold:
        realtime += byte;
        if (!state.startsWith(QLatin1String("Hold"))) {
            stateBeforeHold = state;
            state = QStringLiteral("Hold:0");
        }
        return;
    case kPeerCycleStart:
        realtime += byte;
        if (state.startsWith(QLatin1String("Hold")))
            state = stateBeforeHold;
        return;
    case kPeerSoftReset:
        realtime += byte;
        partial.clear();
        held.clear();
        spindleWord = QStringLiteral("M5");
        jogReportsLeft = 0;
        sendLine(QLatin1String(kBanner));
        if (alarmAfterReset) {
            state = QStringLiteral("Alarm");
            sendLine(QStringLiteral("[MSG:'$H'|'$X' to unlock]"));
        } else {
            state = QStringLiteral("Idle");
        }
        return;
    case kPeerJogCancel:
        realtime += byte;
        jogReportsLeft = 0;
        return;
    default:
        break;
    }
    if (byte == '\r' || byte == '\n') {
        if (partial.isEmpty())
            return;
        const QString line = QString::fromLatin1(partial);
        partial.clear();
        lines.append(line);
        held.append(line);
        if (autoAnswer)
            release(static_cast<int>(held.size()));
        return;
    }
    partial += byte;
    const int use = bufferUse();
    maxBufferUse = std::max(maxBufferUse, use);
    if (use > kReceiveBuffer)
        overflowed = true;
}

void GrblPeer::release(int n)
{
    for (int i = 0; i < n && !held.isEmpty(); ++i)
        answer(held.takeFirst());
}

void GrblPeer::answer(const QString& line)
{
    if (scripted.contains(line)) {
        for (const QString& reply : scripted.value(line))
            sendLine(reply);
        return;
    }
    // The job markers of the lasers' firmware are answered like any line; the other bracketed commands of some
    // machines are raw and expect no reply.
    if (line == QLatin1String("[STREAM_START]") || line == QLatin1String("[STREAM_END]")) {
        sendLine(QStringLiteral("ok"));
        return;
    }
    if (line.startsWith(u'['))
        return;
    const bool alarm = state == QLatin1String("Alarm");
    if (line == QLatin1String("$X")) {
        state = QStringLiteral("Idle");
        sendLine(QStringLiteral("[MSG:Caution: Unlocked]"));
        sendLine(QStringLiteral("ok"));
        return;
    }
    if (line == QLatin1String("$H")) {
        state = QStringLiteral("Idle");
        sendLine(QStringLiteral("ok"));
        return;
    }
    if (line == QLatin1String("$G")) {
        sendLine(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 %1 M9 T0 F0 S0]").arg(spindleWord));
        sendLine(QStringLiteral("ok"));
        return;
    }
    if (line.startsWith(u'$')) {
        if (line.startsWith(QLatin1String("$J="))) {
            if (alarm) {
                sendLine(QStringLiteral("error:%1").arg(kLockedOut));
                return;
            }
            jogReportsLeft = jogReports;
        }
        sendLine(QStringLiteral("ok"));
        return;
    }
    // G-code is refused in alarm, and while a jog runs.
    if (alarm || jogReportsLeft > 0) {
        sendLine(QStringLiteral("error:%1").arg(kLockedOut));
        return;
    }
    // The end of a program is announced before its answer, as the firmware does.
    static const QRegularExpression programEnd(QStringLiteral("(M0*2|M30)(?!\\d)"));
    if (programEnd.match(line).hasMatch())
        sendLine(QStringLiteral("[MSG:Pgm End]"));
    static const QRegularExpression spindle(QStringLiteral("(M0*[345])(?!\\d)"));
    const QRegularExpressionMatch m = spindle.match(line);
    if (m.hasMatch()) {
        const QString word = m.captured(1);
        spindleWord = QStringLiteral("M") + word.right(1);
    }
    sendLine(QStringLiteral("ok"));
}
