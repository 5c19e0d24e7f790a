// A scripted GRBL machine for the tests, on one end of a pseudo-terminal pair.
#include "grblpeer.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr char kPeerStatusQuery = '?';
constexpr char kPeerFeedHold = '!';
constexpr char kPeerCycleStart = '~';
constexpr char kPeerSoftReset = 0x18;
constexpr char kPeerJogCancel = static_cast<char>(0x85);
// GRBL's "'$' command cannot be used unless Grbl is IDLE".
constexpr int kNotIdle = 8;
// GRBL's "G-code locked out during alarm or jog state".
constexpr int kLockedOut = 9;
// GRBL's "Reset while in motion".
constexpr int kResetInMotion = 3;
// GRBL's "Soft limit" alarm, and its "Jog target exceeds machine travel" and "Soft limits cannot be enabled without
// homing also enabled" errors.
constexpr int kSoftLimit = 2;
constexpr int kTravelExceeded = 15;
constexpr int kSoftLimitsWithoutHoming = 10;
// GRBL's answers to a setting it cannot take: a value that is no number, a number it has no setting for.
constexpr int kBadNumberFormat = 2;
constexpr int kInvalidStatement = 3;
// GRBL's "Feed rate has not yet been set or is undefined".
constexpr int kUndefinedFeedRate = 22;

// The settings of a machine fresh from the factory, as "$$" prints them.
const QMap<int, QString>& stockSettings()
{
    static const QMap<int, QString> settings = {
        {0, "10"},        {1, "25"},        {2, "0"},         {3, "0"},
        {4, "0"},         {5, "0"},         {6, "0"},         {10, "1"},
        {11, "0.010"},    {12, "0.002"},    {13, "0"},        {20, "0"},
        {21, "0"},        {22, "0"},        {23, "0"},        {24, "25.000"},
        {25, "500.000"},  {26, "250"},      {27, "1.000"},    {30, QString::number(GrblPeer::kStockSScale)},
        {31, "0"},        {32, "0"},        {100, "250.000"}, {101, "250.000"},
        {102, "250.000"}, {110, "500.000"}, {111, "500.000"}, {112, "500.000"},
        {120, "10.000"},  {121, "10.000"},  {122, "10.000"},  {130, "200.000"},
        {131, "200.000"}, {132, "200.000"},
    };
    return settings;
}

// GRBL's "Expected command letter", "Bad number format" and "Unsupported or invalid g-code command".
constexpr int kExpectedLetter = 1;
constexpr int kUnsupportedCommand = 20;

int axisIndex(QChar letter) { return QStringLiteral("XYZA").indexOf(letter); }
} // namespace

QString GrblPeer::firmwareKept(const QString& received)
{
    // As the firmware fills its line buffer: spaces and control characters thrown away, "(...)" and ";" comments
    // skipped, lower-case letters raised; nothing else is changed.
    QString kept;
    bool parentheses = false;
    bool semicolon = false;
    for (const QChar c : received) {
        if (parentheses) {
            parentheses = c != u')';
        } else if (semicolon) {
            continue;
        } else if (c.unicode() <= ' ' || c == u'/') {
            continue;
        } else if (c == u'(') {
            parentheses = true;
        } else if (c == u';') {
            semicolon = true;
        } else if (c >= u'a' && c <= u'z') {
            kept += QChar(c.unicode() - 'a' + 'A');
        } else {
            kept += c;
        }
    }
    return kept;
}

int GrblPeer::readPeerWords(const QString& line, QList<PeerWord>& words)
{
    // Each word a letter and a number: a sign, digits and one point, with a digit among them.
    int i = 0;
    while (i < line.size()) {
        const QChar letter = line.at(i++);
        if (letter < u'A' || letter > u'Z')
            return kExpectedLetter;
        const int start = i;
        if (i < line.size() && (line.at(i) == u'-' || line.at(i) == u'+'))
            ++i;
        bool point = false;
        bool digit = false;
        while (i < line.size() && (line.at(i).isDigit() || (line.at(i) == u'.' && !point))) {
            point = point || line.at(i) == u'.';
            digit = digit || line.at(i).isDigit();
            ++i;
        }
        if (!digit)
            return kBadNumberFormat;
        words.append({static_cast<char>(letter.unicode()), line.mid(start, i - start).toDouble()});
    }
    return 0;
}


GrblPeer::GrblPeer(const QString& ptyPath, PowerUp powerUp, QObject* parent)
    : QObject(parent), settings(stockSettings())
{
    port.setPortName(ptyPath);
    port.setBaudRate(115200);
    if (port.open(QIODevice::ReadWrite)) {
        connect(&port, &QSerialPort::readyRead, this, &GrblPeer::onReadyRead);
        if (powerUp == PowerUp::Greeting)
            sendLine(QLatin1String(kBanner));
    }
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
    for (char byte : bytes) {
        if (resetting)
            swallowed += byte;
        else
            takeByte(byte);
    }
    // The firmware's reset ends with its greeting; everything that came with the reset is lost.
    if (resetting)
        finishReset();
    port.flush();
}

bool GrblPeer::jogging() const { return slowingDown > 0 || (!motions.isEmpty() && motions.first().jog); }

void GrblPeer::cancelJog()
{
    // Every queued jog goes; the machine still reports Jog while it slows down.
    motions.clear();
    slowingDown = jogCancelReports;
}

QString GrblPeer::advance()
{
    if (slowingDown > 0) {
        --slowingDown;
        return QStringLiteral("Jog");
    }
    if (state == QLatin1String("Hold:1") && --holdStopLeft <= 0)
        state = QStringLiteral("Hold:0");
    // Held short of the travel's end: now it locks.
    if (softLimitHolding && state == QLatin1String("Hold:0")) {
        raiseSoftLimit();
        return QString();
    }
    if (motions.isEmpty() || state.startsWith(QLatin1String("Hold")) || state.startsWith(QLatin1String("Door")))
        return QString();
    auto arrive = [this] {
        std::copy(std::begin(motions.first().target), std::end(motions.first().target), std::begin(position));
        motions.removeFirst();
    };
    if (motions.first().jog) {
        if (--motions.first().reportsLeft <= 0)
            arrive();
        return QStringLiteral("Jog");
    }
    // A move that lasts several reports ends with the last of them.
    if (moveReports > 0) {
        if (--motions.first().reportsLeft <= 0)
            arrive();
        return QStringLiteral("Run");
    }
    int budget = movesPerReport > 0 ? movesPerReport : std::numeric_limits<int>::max();
    while (budget-- > 0 && !motions.isEmpty() && !motions.first().jog)
        arrive();
    return QStringLiteral("Run");
}

QString GrblPeer::statusReport()
{
    const QString motion = advance();
    const QString word = motion.isEmpty() ? state : motion;
    reported.append(word);
    QString axes = QString::asprintf("%.3f,%.3f,%.3f", position[0], position[1], position[2]);
    if (!threeAxes)
        axes += QString::asprintf(",%.3f", position[3]);
    // The work offset as the firmware reports it (it leaves it out of some reports): in every report here.
    const QString offset = workOffset.isEmpty() ? QString() : QStringLiteral("|WCO:") + workOffset;
    // The spindle's speed as the firmware reports it: the S in force while it is switched on, 0 while it is off.
    const int speed = beamOn() ? static_cast<int>(std::lround(spindleS)) : 0;
    return QStringLiteral("<%1|MPos:%2|FS:0,%3%4>").arg(word, axes).arg(speed).arg(offset);
}

void GrblPeer::takeByte(char byte)
{
    // After a limit's alarm only the reset is acted on; lines wait unread.
    if (critical && byte != kPeerSoftReset) {
        if (byte == kPeerStatusQuery)
            ++statusQueries;
        if (byte == kPeerStatusQuery || byte == kPeerFeedHold || byte == kPeerCycleStart || byte == kPeerJogCancel)
            realtime += byte;
        else if (byte == '\r' || byte == '\n') {
            if (!partial.isEmpty())
                lines.append(QString::fromLatin1(partial));
            partial.clear();
        } else
            partial += byte;
        return;
    }
    switch (byte) {
    case kPeerStatusQuery: {
        ++statusQueries;
        realtime += byte;
        const QString report = statusReport();
        // Raised by the motion the report carried out: the machine reports nothing more.
        if (critical) {
            reported.removeLast();
            return;
        }
        sendLine(report);
        if (resumeWaits)
            resume();
        // The moves the report carried out made room in the planner.
        if (autoAnswer)
            answerWhatFits();
        return;
    }
    case kPeerFeedHold:
        realtime += byte;
        // A hold ends a jog; otherwise the machine holds, idle or not.
        if (jogging()) {
            cancelJog();
        } else if (state == QLatin1String("Idle")) {
            // Moving axes slow down first; the firmware takes "~" only once the hold is complete.
            stateBeforeHold = state;
            holdStopLeft = moving() ? holdStopReports : 0;
            state = holdStopLeft > 0 ? QStringLiteral("Hold:1") : QStringLiteral("Hold:0");
        }
        return;
    case kPeerCycleStart:
        realtime += byte;
        // A hold the soft limit made ends only in its alarm.
        if (state == QLatin1String("Hold:1") || softLimitHolding)
            ++droppedResumes;
        else if (state.startsWith(QLatin1String("Hold"))) {
            if (resumeAfterReport)
                resumeWaits = true;
            else
                resume();
        }
        return;
    case kPeerSoftReset:
        realtime += byte;
        // Axes still slowing into a hold are in motion too: the reset loses their position all the same.
        resetInMotion = (state == QLatin1String("Idle") && moving()) || state == QLatin1String("Hold:1");
        resetting = true;
        return;
    case kPeerJogCancel:
        realtime += byte;
        // Acted on only while jogging.
        if (jogging())
            cancelJog();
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
            answerWhatFits();
        return;
    }
    partial += byte;
    const int use = bufferUse();
    maxBufferUse = std::max(maxBufferUse, use);
    if (use > kReceiveBuffer)
        overflowed = true;
}

void GrblPeer::resume()
{
    resumeWaits = false;
    state = stateBeforeHold;
    if (!programPaused)
        return;
    programPaused = false;
    sendLine(QStringLiteral("ok"));
    if (autoAnswer)
        answerWhatFits();
}

bool GrblPeer::pastTravel(const double target[4]) const
{
    if (settings.value(20).toDouble() == 0.0)
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        const double travel = settings.value(130 + axis).toDouble();
        if (target[axis] > 0.0 || target[axis] < -travel)
            return true;
    }
    return false;
}

void GrblPeer::raiseSoftLimit()
{
    softLimitHolding = false;
    motions.clear();
    slowingDown = 0;
    state = QStringLiteral("Alarm");
    critical = true;
    sendLine(QStringLiteral("ALARM:%1").arg(kSoftLimit));
    sendLine(QStringLiteral("[MSG:Reset to continue]"));
}

void GrblPeer::finishReset()
{
    resetting = false;
    // The line that moved past the travel is answered as the firmware leaves it, then the greeting.
    if (critical) {
        critical = false;
        sendLine(QStringLiteral("ok"));
    }
    softLimitHolding = false;
    programPaused = false;
    resumeWaits = false;
    partial.clear();
    held.clear();
    motions.clear();
    slowingDown = 0;
    absoluteMode = true;
    inches = false;
    spindleWord = QStringLiteral("M5");
    // No feed rate after a reset, and G0 in force.
    feedRate = 0.0;
    rapidMotion = true;
    if (resetInMotion)
        sendLine(QStringLiteral("ALARM:%1").arg(kResetInMotion));
    if (bannerOnReset)
        sendLine(QLatin1String(kBanner));
    // An alarm outlives a reset; a reset in motion raises one.
    if (resetInMotion || alarmAfterReset || state == QLatin1String("Alarm")) {
        state = QStringLiteral("Alarm");
        sendLine(QStringLiteral("[MSG:'$H'|'$X' to unlock]"));
    } else {
        state = QStringLiteral("Idle");
    }
}

void GrblPeer::release(int n)
{
    for (int i = 0; i < n && !held.isEmpty(); ++i)
        answer(held.takeFirst());
}

void GrblPeer::answerWhatFits()
{
    while (!held.isEmpty()) {
        // The parser stands in a program pause, or in the move the soft limit holds, or reads nothing in the lock.
        if (programPaused || softLimitHolding || critical)
            return;
        if (!motions.isEmpty() && hasMWord(held.first(), {0}))
            return;
        if (plannerBlocks > 0 && motions.size() >= plannerBlocks && isMove(held.first()))
            return;
        if (spindleWaits && !motions.isEmpty() && !motions.first().jog && hasMWord(held.first(), {30, 40, 50}))
            return;
        answer(held.takeFirst());
    }
}

bool GrblPeer::isMove(const QString& raw) const
{
    const QString line = firmwareKept(raw);
    if (line.startsWith(QLatin1String("$J=")))
        return true;
    if (line.startsWith(u'$') || line.startsWith(u'[') || state == QLatin1String("Check"))
        return false;
    QList<PeerWord> words;
    if (readPeerWords(line, words) != 0)
        return false;
    // Axis words that set offsets, dwell or probe move nothing the planner keeps.
    bool axes = false;
    for (const PeerWord& word : words) {
        if (word.letter == 'G'
            && (word.tenths() == 40 || word.tenths() == 100 || word.tenths() == 280 || word.tenths() == 300
                || (word.tenths() >= 382 && word.tenths() <= 385) || word.tenths() == 920))
            return false;
        axes = axes || axisIndex(QChar(word.letter)) >= 0;
    }
    return axes;
}

bool GrblPeer::hasMWord(const QString& raw, std::initializer_list<int> tenths)
{
    const QString line = firmwareKept(raw);
    if (line.startsWith(u'$') || line.startsWith(u'['))
        return false;
    QList<PeerWord> words;
    if (readPeerWords(line, words) != 0)
        return false;
    return std::any_of(words.cbegin(), words.cend(), [tenths](const PeerWord& word) {
        return word.letter == 'M' && std::find(tenths.begin(), tenths.end(), word.tenths()) != tenths.end();
    });
}

void GrblPeer::answer(const QString& received)
{
    if (ignored.value(received) > 0) {
        ignored[received] -= 1;
        return;
    }
    if (scripted.contains(received)) {
        for (const QString& reply : scripted.value(received))
            sendLine(reply);
        return;
    }
    // What the firmware reads of it: no spaces, no comments, upper case.
    const QString line = firmwareKept(received);
    // The job markers of the vendor's firmware are answered like any line; plain GRBL reads no bracketed line
    // (expected command letter). Other bracketed commands of some machines are raw and expect no reply.
    if (line == QLatin1String("[STREAM_START]") || line == QLatin1String("[STREAM_END]")) {
        sendLine(ownWords ? QStringLiteral("ok") : QStringLiteral("error:1"));
        return;
    }
    if (line.startsWith(u'['))
        return;
    if (line.startsWith(u'$'))
        answerSystemLine(line);
    else
        answerGCode(line);
}

GrblPeer::Motion GrblPeer::motionTo(const QList<PeerWord>& words, bool relative) const
{
    Motion motion;
    const double* from = motions.isEmpty() ? position : motions.last().target;
    std::copy(from, from + 4, std::begin(motion.target));
    for (const PeerWord& word : words) {
        const int axis = axisIndex(QChar(word.letter));
        if (axis >= 0)
            motion.target[axis] = relative ? motion.target[axis] + word.value : word.value;
    }
    return motion;
}

bool GrblPeer::lacksFeedRate(const QList<PeerWord>& words) const
{
    bool feedMotion = false;
    bool rapid = false;
    bool axes = false;
    bool axesTaken = false;
    double given = -1.0;
    for (const PeerWord& word : words) {
        const int code = word.tenths();
        if (word.letter == 'G') {
            feedMotion = feedMotion || code == 10 || code == 20 || code == 30 || (code >= 382 && code <= 385);
            rapid = rapid || code == 0;
            // G10, G28, G30, G43.1 and G92 take the axis words for themselves.
            axesTaken = axesTaken || code == 100 || code == 280 || code == 300 || code == 431 || code == 920;
        } else if (word.letter == 'F') {
            given = word.value;
        }
        axes = axes || axisIndex(QChar(word.letter)) >= 0;
    }
    const bool feeds = feedMotion || (!rapid && !rapidMotion && axes && !axesTaken);
    return feeds && !((given >= 0.0 ? given : feedRate) > 0.0);
}

void GrblPeer::answerSystemLine(const QString& line)
{
    const bool alarm = state == QLatin1String("Alarm");
    const bool atRest = (state == QLatin1String("Idle") || alarm || state == QLatin1String("Check")) && !moving();
    auto refuse = [this](int code) { sendLine(QStringLiteral("error:%1").arg(code)); };
    if (line.startsWith(QLatin1String("$J="))) {
        // Jogs are taken while idle or already jogging, never in alarm or while a program moves.
        if (state != QLatin1String("Idle") || (moving() && !jogging())) {
            refuse(kNotIdle);
            return;
        }
        QList<PeerWord> words;
        if (const int error = readPeerWords(line.mid(3), words)) {
            refuse(error);
            return;
        }
        const bool relative = std::any_of(words.cbegin(), words.cend(), [](const PeerWord& word) {
            return word.letter == 'G' && word.tenths() == 910;
        });
        Motion jog = motionTo(words, relative);
        if (pastTravel(jog.target)) {
            refuse(kTravelExceeded);
            return;
        }
        jog.jog = true;
        jog.reportsLeft = jogReports;
        targets.append({jog.target[0], jog.target[1], jog.target[2], jog.target[3]});
        // A jog of no reports is over as soon as it is answered.
        if (jogReports > 0)
            motions.append(jog);
        else
            std::copy(std::begin(jog.target), std::end(jog.target), std::begin(position));
    } else if (line == QLatin1String("$X")) {
        if (alarm) {
            state = QStringLiteral("Idle");
            sendLine(QStringLiteral("[MSG:Caution: Unlocked]"));
        }
    } else if (line == QLatin1String("$G")) {
        sendLine(QStringLiteral("[GC:G0 G54 G17 %1 %2 G94 %3 M9 T0 F%4 S0]")
                     .arg(inches ? QStringLiteral("G20") : QStringLiteral("G21"),
                          absoluteMode ? QStringLiteral("G90") : QStringLiteral("G91"), spindleWord,
                          QString::number(feedRate)));
    } else if (line == QLatin1String("$#")) {
        // Refused while a program moves or holds, as "$$" is.
        if ((moving() && !jogging()) || state.startsWith(QLatin1String("Hold"))) {
            refuse(kNotIdle);
            return;
        }
        const QString zero = QStringLiteral("0.000,0.000,0.000");
        for (int system = 54; system <= 59; ++system)
            sendLine(
                QStringLiteral("[G%1:%2]").arg(system).arg(system == 54 && !workOffset.isEmpty() ? workOffset : zero));
        for (const char* name : {"G28", "G30", "G92"})
            sendLine(QStringLiteral("[%1:%2]").arg(QLatin1String(name), zero));
        sendLine(QStringLiteral("[TLO:0.000]"));
        sendLine(QStringLiteral("[PRB:0.000,0.000,0.000:0]"));
    } else if (line == QLatin1String("$$")) {
        // Printing the settings takes too long while a program runs or holds.
        if ((moving() && !jogging()) || state.startsWith(QLatin1String("Hold"))) {
            refuse(kNotIdle);
            return;
        }
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            sendLine(QStringLiteral("$%1=%2").arg(it.key()).arg(it.value()));
    } else {
        // Homing, offsets, settings and the rest need the machine idle or in alarm.
        if (!atRest) {
            refuse(kNotIdle);
            return;
        }
        if (line == QLatin1String("$H"))
            state = QStringLiteral("Idle");
        // Its build info: the version and the options it was built with, none of them a file upload.
        if (line == QLatin1String("$I")) {
            sendLine(QStringLiteral("[VER:1.1h.20190830:]"));
            sendLine(QStringLiteral("[OPT:V,15,128]"));
            if (ownWords)
                sendLine(QStringLiteral("[NEWOPT:RT+,MARKS]"));
        }
        // "$n=value" writes a setting the firmware has, when the value is a number; spaces are dropped, as the
        // firmware drops them from every line.
        static const QRegularExpression write(QStringLiteral("^\\$(\\d+)=(.*)$"));
        const QRegularExpressionMatch m = write.match(line);
        if (m.hasMatch()) {
            bool number = false;
            m.captured(2).toDouble(&number);
            if (!number) {
                refuse(kBadNumberFormat);
                return;
            }
            const int setting = m.captured(1).toInt();
            if (!settings.contains(setting)) {
                refuse(kInvalidStatement);
                return;
            }
            // Soft limits need homing, and go off with it.
            const bool on = m.captured(2).toDouble() != 0.0;
            if (setting == 20 && on && settings.value(22).toDouble() == 0.0) {
                refuse(kSoftLimitsWithoutHoming);
                return;
            }
            if (setting == 22 && !on)
                settings.insert(20, QStringLiteral("0"));
            settings.insert(setting, m.captured(2));
        }
    }
    sendLine(QStringLiteral("ok"));
}

void GrblPeer::answerGCode(const QString& line)
{
    if (state == QLatin1String("Alarm") || jogging()) {
        lockedOut.append(line);
        sendLine(QStringLiteral("error:%1").arg(kLockedOut));
        return;
    }
    QList<PeerWord> words;
    if (const int error = readPeerWords(line, words)) {
        sendLine(QStringLiteral("error:%1").arg(error));
        return;
    }
    // Every word checked before any of them acts: one the firmware has not refuses the whole line.
    static const int kGCodes[] = {0,   10,  20,  30,  40,  100, 170, 180, 190, 200, 210, 280, 281,
                                  300, 301, 382, 383, 384, 385, 400, 431, 490, 530, 540, 550, 560,
                                  570, 580, 590, 610, 800, 900, 910, 911, 920, 921, 930, 940};
    static const int kMCodes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 30};
    for (const PeerWord& word : words) {
        const bool known = word.letter == 'G'
            ? std::find(std::begin(kGCodes), std::end(kGCodes), word.tenths()) != std::end(kGCodes)
            : word.letter != 'M'
                || (word.tenths() % 10 == 0
                    && std::find(std::begin(kMCodes), std::end(kMCodes), word.tenths() / 10) != std::end(kMCodes));
        // A tool change (M6) is no word of the firmware's either: "Unsupported or invalid g-code command".
        if (!known) {
            sendLine(QStringLiteral("error:%1").arg(kUnsupportedCommand));
            return;
        }
    }
    if (lacksFeedRate(words)) {
        sendLine(QStringLiteral("error:%1").arg(kUndefinedFeedRate));
        return;
    }
    bool programEnd = false;
    bool pause = false;
    bool waitsForRest = false;
    bool machineCoordinates = false;
    for (const PeerWord& word : words) {
        const int code = word.tenths();
        if (word.letter == 'M') {
            programEnd = programEnd || code == 20 || code == 300;
            pause = pause || code == 0;
            // Spindle and coolant words wait for the motion before them to end; so does the end of the program.
            waitsForRest = true;
            if (code == 30 || code == 40 || code == 50)
                spindleWord = QStringLiteral("M%1").arg(code / 10);
        } else if (word.letter == 'G') {
            if (code == 900 || code == 910)
                absoluteMode = code == 900;
            else if (code == 200 || code == 210)
                inches = code == 200;
            else if (code == 0 || code == 10 || code == 20 || code == 30)
                rapidMotion = code == 0;
            else if (code == 530)
                machineCoordinates = true;
        } else if (word.letter == 'F') {
            feedRate = word.value;
        } else if (word.letter == 'S') {
            spindleS = word.value;
        }
    }
    const bool probes = std::any_of(words.cbegin(), words.cend(), [](const PeerWord& word) {
        return word.letter == 'G' && word.tenths() >= 382 && word.tenths() <= 385;
    });
    if (probes && probeAlarm > 0) {
        // The probe waits for the moves before it, finds nothing, and locks the machine.
        if (!motions.isEmpty())
            std::copy(std::begin(motions.last().target), std::end(motions.last().target), position);
        motions.clear();
        slowingDown = 0;
        state = QStringLiteral("Alarm");
        sendLine(QStringLiteral("ALARM:%1").arg(probeAlarm));
        sendLine(QStringLiteral("ok"));
        return;
    }
    // The end of a program is announced before its answer, as the firmware does.
    if (programEnd) {
        sendLine(QStringLiteral("[MSG:Pgm End]"));
        absoluteMode = true;
        spindleWord = QStringLiteral("M5");
    }
    if (waitsForRest)
        clock.comeToRest();
    // Moves along the axes, unless the words set offsets or probe; a checking machine moves nothing.
    if (isMove(line)) {
        const Motion next = motionTo(words, !absoluteMode && !machineCoordinates);
        // Past the travel: a motion under way is held first, the line unanswered.
        if (pastTravel(next.target)) {
            if (!moving()) {
                raiseSoftLimit();
                return;
            }
            softLimitHolding = true;
            stateBeforeHold = state;
            holdStopLeft = holdStopReports;
            state = holdStopLeft > 0 ? QStringLiteral("Hold:1") : QStringLiteral("Hold:0");
            return;
        }
        const double* from = motions.isEmpty() ? position : motions.last().target;
        GrblPlannerClock::Limits limits;
        limits.rate[0] = settings.value(110).toDouble();
        limits.rate[1] = settings.value(111).toDouble();
        limits.acceleration[0] = settings.value(120).toDouble();
        limits.acceleration[1] = settings.value(121).toDouble();
        limits.junctionDeviation = settings.value(11).toDouble();
        clock.setLimits(limits);
        clock.add(from, next.target, rapidMotion, feedRate);
        Motion planned = next;
        planned.reportsLeft = moveReports;
        motions.append(planned);
        targets.append({next.target[0], next.target[1], next.target[2], next.target[3]});
    }
    // The program pauses once the moves before it are done, its line answered when it resumes.
    if (pause) {
        stateBeforeHold = state;
        state = QStringLiteral("Hold:0");
        programPaused = true;
        return;
    }
    sendLine(QStringLiteral("ok"));
}
