// The machine's G-code state from one line to the next, and where each line takes the head, as GRBL reads a line.
#include "machinemodalstate.h"

#include <QList>
#include <QVarLengthArray>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "machineline.h"

namespace {
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;
// The firmware's tolerance for an arc that ends where it starts (a full circle).
constexpr double kArcAngularEpsilon = 5e-7;
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;

// G codes as ten times their number, so that G38.2 is 382 (the motions and planes are MachineModes').
constexpr int kDwell = 40;
constexpr int kSetSystem = 100;
constexpr int kGoHome0 = 280;
constexpr int kSetHome0 = 281;
constexpr int kGoHome1 = 300;
constexpr int kSetHome1 = 301;
constexpr int kToolLengthSet = 431;
constexpr int kToolLengthCancel = 490;
constexpr int kMachineCoordinates = 530;
constexpr int kFirstSystem = 540;
constexpr int kLastSystem = 590;
constexpr int kSetOffset = 920;
constexpr int kClearOffset = 921;
// M codes.
constexpr int kSpindleClockwise = 3;
constexpr int kSpindleCounterClockwise = 4;
constexpr int kSpindleOff = 5;
// G10's L words.
constexpr int kSetSystemValues = 2;
constexpr int kSetSystemHere = 20;

const MachineModalState::Axes kUnknownAxes{kUnknown, kUnknown, kUnknown};

// Every G code the firmware takes (ten times its number), the modal ones it only keeps among them: feed rate mode
// (G93, G94), cutter compensation off (G40), exact path (G61), arc centres as offsets (G91.1) and G43.1/G49.
constexpr int kFirmwareGCodes[] = {0,   10,  20,  30,  40,  100, 170, 180, 190, 200, 210, 280, 281,
                                   300, 301, 382, 383, 384, 385, 400, 431, 490, 530, 540, 550, 560,
                                   570, 580, 590, 610, 800, 900, 910, 911, 920, 921, 930, 940};
// Every M code it takes: pauses, program ends, spindle and coolant. A tool change (M6) is not among them: a
// firmware that takes one may move to its own change position.
constexpr int kFirmwareMCodes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 30};
// The letters of its words besides G and M: the axes and the parameters. A is a rotary axis's.
constexpr char kFirmwareLetters[] = "AFIJKLNPRSTXYZ";

// The words of one line as the firmware reads them, sorted by what they are: G codes as ten times their number, M
// codes, and the last value of every other letter.
struct Block {
    QVarLengthArray<int, 8> g;
    QVarLengthArray<int, 4> m;
    std::array<std::optional<double>, 26> values;
    bool valid = true;

    std::optional<double> value(char letter) const { return values[static_cast<size_t>(letter - 'A')]; }
};

Block blockOf(const MachineLine::Words& words)
{
    Block block;
    block.valid = words.readable;
    for (const MachineLine::Word& word : words.list) {
        if (word.letter == 'G') {
            block.g.append(static_cast<int>(std::lround(word.value * 10.0)));
        } else if (word.letter == 'M') {
            // The firmware takes whole M codes only.
            if (word.value != std::floor(word.value))
                block.valid = false;
            block.m.append(static_cast<int>(std::lround(word.value)));
        } else {
            block.values[static_cast<size_t>(word.letter - 'A')] = word.value;
        }
    }
    return block;
}

// The first word of the block the firmware's G-code does not have, as written ("G81", "G5.1", "B5"); empty when none.
QString unreadWordOf(const Block& block)
{
    for (const int code : block.g) {
        if (std::find(std::begin(kFirmwareGCodes), std::end(kFirmwareGCodes), code) == std::end(kFirmwareGCodes))
            return code % 10 == 0 ? QStringLiteral("G%1").arg(code / 10)
                                  : QStringLiteral("G%1.%2").arg(code / 10).arg(code % 10);
    }
    for (const int code : block.m) {
        if (std::find(std::begin(kFirmwareMCodes), std::end(kFirmwareMCodes), code) == std::end(kFirmwareMCodes))
            return QStringLiteral("M%1").arg(code);
    }
    for (size_t letter = 0; letter < block.values.size(); ++letter) {
        const char name = static_cast<char>('A' + letter);
        if (block.values[letter] && !std::strchr(kFirmwareLetters, name))
            return QStringLiteral("%1%2").arg(QLatin1Char(name)).arg(*block.values[letter]);
    }
    return QString();
}

// The box of what is visited, per axis.
struct Span {
    MachineModalState::Axes low{kUnknown, kUnknown, kUnknown};
    MachineModalState::Axes high{kUnknown, kUnknown, kUnknown};
    bool any = false;

    void include(const MachineModalState::Axes& p)
    {
        if (!any) {
            low = p;
            high = p;
            any = true;
            return;
        }
        // A place not known stays not known: it is never taken for a place inside.
        for (size_t a = 0; a < 3; ++a) {
            const bool unknown = std::isnan(low[a]) || std::isnan(p[a]);
            low[a] = unknown ? kUnknown : std::min(low[a], p[a]);
            high[a] = unknown ? kUnknown : std::max(high[a], p[a]);
        }
    }
};

// The axes of a plane's arcs (the first, the second) as the firmware pairs them.
void planeAxes(int plane, int& first, int& second)
{
    switch (plane) {
    case MachineModes::kPlaneZX:
        first = kZ;
        second = kX;
        return;
    case MachineModes::kPlaneYZ:
        first = kY;
        second = kZ;
        return;
    default:
        first = kX;
        second = kY;
        return;
    }
}

// Adds to span the points where an arc about centre from start to end turns back along one of its plane's axes.
void includeArcExtremes(Span& span, const MachineModalState::Axes& start, const MachineModalState::Axes& end,
                        const MachineModalState::Axes& centre, int first, int second, bool clockwise)
{
    const double r0 = start[first] - centre[first];
    const double r1 = start[second] - centre[second];
    const double t0 = end[first] - centre[first];
    const double t1 = end[second] - centre[second];
    double travel = std::atan2(r0 * t1 - r1 * t0, r0 * t0 + r1 * t1);
    if (clockwise && travel >= -kArcAngularEpsilon)
        travel -= 2.0 * kPi;
    else if (!clockwise && travel <= kArcAngularEpsilon)
        travel += 2.0 * kPi;
    const double radius = std::hypot(r0, r1);
    const double from = std::atan2(r1, r0);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * kPi / 2.0;
        const double along = travel > 0 ? std::fmod(angle - from + 4.0 * kPi, 2.0 * kPi)
                                        : std::fmod(from - angle + 4.0 * kPi, 2.0 * kPi);
        if (along > std::fabs(travel))
            continue;
        MachineModalState::Axes point = start;
        point[first] = centre[first] + radius * std::cos(angle);
        point[second] = centre[second] + radius * std::sin(angle);
        span.include(point);
    }
}

bool hasNaN(QPointF p) { return std::isnan(p.x()) || std::isnan(p.y()); }
} // namespace

MachineModalState::MachineModalState()
{
    modes.forgetFeed();
    systems.fill(kUnknownAxes);
    g92 = kUnknownAxes;
    toolLength = kUnknown;
    g28 = kUnknownAxes;
    g30 = kUnknownAxes;
    head = kUnknownAxes;
}

void MachineModalState::reset()
{
    modes.reset();
    system = 0;
    g92 = {0.0, 0.0, 0.0};
    toolLength = 0.0;
    head = kUnknownAxes;
    slackBelow = {0.0, 0.0};
    slackAbove = {0.0, 0.0};
    spindle = kSpindleOff;
    speed = 0.0;
    toolNumber = 0;
}

bool MachineModalState::knowsPosition() const
{
    return !std::isnan(head[kX]) && !std::isnan(head[kY]) && !std::isnan(head[kZ]);
}

bool MachineModalState::powered() const
{
    return (spindle == kSpindleClockwise || spindle == kSpindleCounterClockwise) && speed > 0.0;
}

double MachineModalState::workZOf(double machineZ) const { return machineZ - workOffset(kZ); }

QString MachineModalState::unreadWord(const QString& line)
{
    const QString text = MachineLine::firmwareText(line);
    if (text.isEmpty() || text.startsWith(u'[') || text.startsWith(u'$'))
        return QString();
    return unreadWordOf(blockOf(MachineLine::wordsOf(text)));
}

bool MachineModalState::restoresStored(const QString& line)
{
    return MachineLine::firmwareText(line).startsWith(QLatin1String("$RST="));
}

double MachineModalState::workOffset(int axis) const
{
    return systems[static_cast<size_t>(system)][static_cast<size_t>(axis)] + g92[static_cast<size_t>(axis)]
        + (axis == kZ ? toolLength : 0.0);
}

void MachineModalState::forgetPosition()
{
    head = kUnknownAxes;
    slackBelow = {0.0, 0.0};
    slackAbove = {0.0, 0.0};
}

void MachineModalState::seedPosition(const Axes& machinePosition)
{
    for (size_t a = 0; a < 3; ++a) {
        if (std::isnan(head[a]))
            head[a] = machinePosition[a];
    }
}

void MachineModalState::takeRest(const Axes& machinePosition, const Axes* reported)
{
    head = machinePosition;
    slackBelow = {0.0, 0.0};
    slackAbove = {0.0, 0.0};
    if (!reported)
        return;
    Axes& active = systems[static_cast<size_t>(system)];
    for (size_t a = 0; a < 3; ++a) {
        // The report gives the sum only: the part not known is what is left of it.
        const double tool = a == kZ ? toolLength : 0.0;
        if (!std::isnan(g92[a]) && !std::isnan(tool))
            active[a] = (*reported)[a] - g92[a] - tool;
        else if (!std::isnan(active[a]) && !std::isnan(tool))
            g92[a] = (*reported)[a] - active[a] - tool;
    }
}

void MachineModalState::takeParserState(const QString& report)
{
    static const QRegularExpression parserState(QStringLiteral("^\\[GC:([^\\]]*)\\]"));
    const QRegularExpressionMatch m = parserState.match(report.trimmed());
    if (!m.hasMatch())
        return;
    const MachineLine::Words words = MachineLine::wordsOf(m.capturedView(1));
    const Block block = blockOf(words);
    if (!block.valid)
        return;
    modes.takeReport(words);
    for (const int code : block.g) {
        if (code >= kFirstSystem && code <= kLastSystem && code % 10 == 0)
            system = (code - kFirstSystem) / 10;
    }
    for (const int code : block.m) {
        if (code == kSpindleClockwise || code == kSpindleCounterClockwise || code == kSpindleOff)
            spindle = code;
    }
    if (const std::optional<double> s = block.value('S'))
        speed = *s;
    if (const std::optional<double> t = block.value('T'))
        toolNumber = static_cast<int>(std::lround(*t));
}

void MachineModalState::takeOffsetReport(const QString& line)
{
    static const QRegularExpression offset(QStringLiteral("^\\[(G5[4-9]|G28|G30|G92|TLO):([^\\]:]*)"));
    const QRegularExpressionMatch m = offset.match(line.trimmed());
    if (!m.hasMatch())
        return;
    const QStringList parts = m.captured(2).split(u',');
    Axes values = kUnknownAxes;
    for (int a = 0; a < 3 && a < parts.size(); ++a) {
        bool ok = false;
        const double v = parts.at(a).trimmed().toDouble(&ok);
        values[static_cast<size_t>(a)] = ok ? v : kUnknown;
    }
    const QString name = m.captured(1);
    if (name == QLatin1String("TLO"))
        toolLength = values[0];
    else if (name == QLatin1String("G92"))
        g92 = values;
    else if (name == QLatin1String("G28"))
        g28 = values;
    else if (name == QLatin1String("G30"))
        g30 = values;
    else
        systems[static_cast<size_t>(name.mid(1).toInt() - 54)] = values;
}

MachineModalState::Travel MachineModalState::apply(const QString& line)
{
    // As the firmware keeps it: "$ j = g91 x5" is a jog.
    const QString text = MachineLine::firmwareText(line);
    if (text.isEmpty() || text.startsWith(u'['))
        return {};
    bool jog = false;
    QStringView body(text);
    // Kept while body looks into it.
    std::optional<QString> startup;
    if (text.startsWith(u'$')) {
        // Homing leaves the head where the switches are; the homing rule answers for it.
        if (text.startsWith(QLatin1String("$H"))) {
            forgetPosition();
            return {};
        }
        // A startup line's block is run by the firmware as it is stored.
        startup = MachineLine::startupBlockOf(text);
        if (startup) {
            body = *startup;
        } else if (MachineLine::isJog(text)) {
            jog = true;
            body = body.mid(3);
        } else {
            return {};
        }
    }
    const MachineLine::Words lineWords = MachineLine::wordsOf(body);
    const Block block = blockOf(lineWords);
    // The firmware refuses a word it does not have, and with it the whole line.
    if (!block.valid || !unreadWordOf(block).isEmpty())
        return {};

    // The line is worked on a copy: one the firmware refuses changes nothing. Its modes, its feed rate among them, as
    // the firmware reads them; a jog's hold for it alone.
    MachineModalState next = *this;
    const MachineModes::Block read = jog ? modes.readJog(lineWords) : next.modes.take(lineWords);
    if (read.missingFeed != MachineModes::MissingFeed::None) {
        Travel refused;
        refused.missingFeed = read.missingFeed;
        return refused;
    }
    const int lineMotion = read.motion;
    bool machineCoordinates = false;
    int nonModal = 0;
    bool toolLengthSet = false;
    bool toolLengthCancel = false;
    for (const int code : block.g) {
        if (code >= kFirstSystem && code <= kLastSystem && code % 10 == 0) {
            next.system = (code - kFirstSystem) / 10;
        } else if (code == kMachineCoordinates) {
            machineCoordinates = true;
        } else if (code == kDwell || code == kSetSystem || code == kGoHome0 || code == kSetHome0 || code == kGoHome1
                   || code == kSetHome1 || code == kSetOffset || code == kClearOffset) {
            nonModal = code;
        } else if (code == kToolLengthSet) {
            toolLengthSet = true;
        } else if (code == kToolLengthCancel) {
            toolLengthCancel = true;
        }
    }
    int spindleWord = 0;
    for (const int code : block.m) {
        if (code == kSpindleClockwise || code == kSpindleCounterClockwise || code == kSpindleOff)
            spindleWord = code;
    }
    const bool programEnd = read.endsProgram;
    const double unit = read.unit;
    std::array<std::optional<double>, 3> words;
    bool axisWords = false;
    for (int a = 0; a < 3; ++a) {
        const std::optional<double> v = block.value(static_cast<char>('X' + a));
        if (v)
            words[static_cast<size_t>(a)] = *v * unit;
        axisWords = axisWords || v.has_value();
    }
    // Where the axis words send the head with the line's modes, counted from the work offsets of at.
    const auto targetOf = [&](const MachineModalState& at) {
        Axes target = head;
        for (size_t a = 0; a < 3; ++a) {
            if (!words[a])
                continue;
            if (machineCoordinates)
                target[a] = *words[a];
            else if (read.relative)
                target[a] = head[a] + *words[a];
            else
                target[a] = *words[a] + at.workOffset(static_cast<int>(a));
        }
        return target;
    };
    // Whether the axis words put the head on an axis exactly where they say (absolute, or machine coordinates), not
    // relative to where it stands.
    const auto exactOn = [&](size_t axis) { return words[axis].has_value() && (machineCoordinates || !read.relative); };
    // An earlier probe's slack: the head may stand anywhere from below to above head in X and Y. This line's own
    // probe goes over its whole way.
    const std::array<double, 2> below = slackBelow;
    const std::array<double, 2> above = slackAbove;
    Span span;
    // A place the line reaches: exactly there on the axes given so, within the slack elsewhere.
    const auto reach = [&](const Axes& place, bool exactX, bool exactY) {
        span.include(place);
        const std::array<bool, 2> exact{exactX, exactY};
        Axes low = place;
        Axes high = place;
        for (size_t a = kX; a <= kY; ++a) {
            if (!exact[a]) {
                low[a] -= below[a];
                high[a] += above[a];
            }
        }
        span.include(low);
        span.include(high);
    };
    // Where the head may stand once the line ends on an axis, as slack around its end (a probe's anywhere between its
    // start and its target).
    const auto slackAfter = [&](const Axes& end, const std::array<bool, 2>& exact, bool probe,
                                std::array<double, 2>& newBelow, std::array<double, 2>& newAbove) {
        for (size_t a = kX; a <= kY; ++a) {
            double low = exact[a] ? end[a] : end[a] - below[a];
            double high = exact[a] ? end[a] : end[a] + above[a];
            if (probe) {
                low = std::min(low, head[a] - below[a]);
                high = std::max(high, head[a] + above[a]);
            }
            newBelow[a] = std::isnan(end[a]) ? 0.0 : end[a] - low;
            newAbove[a] = std::isnan(end[a]) ? 0.0 : high - end[a];
        }
    };
    reach(head, false, false);
    const double startZ = head[kZ];
    const std::array<double, 2> startXY{head[kX], head[kY]};
    bool movesXY = false;
    bool moves = false;

    if (jog) {
        // A jog's modes hold for it alone.
        if (!axisWords)
            return {};
        const Axes target = targetOf(next);
        const std::array<bool, 2> exact{exactOn(kX), exactOn(kY)};
        reach(target, exact[kX], exact[kY]);
        movesXY = words[kX].has_value() || words[kY].has_value();
        moves = true;
        slackAfter(target, exact, false, slackBelow, slackAbove);
        head = target;
    } else {
        if (const std::optional<double> s = block.value('S'))
            next.speed = *s;
        if (const std::optional<double> t = block.value('T'))
            next.toolNumber = static_cast<int>(std::lround(*t));
        if (spindleWord)
            next.spindle = spindleWord;
        if (toolLengthCancel)
            next.toolLength = 0.0;
        if (toolLengthSet) {
            if (!words[kZ])
                return {};
            next.toolLength = *words[kZ];
        }
        switch (nonModal) {
        case kSetSystem: {
            const std::optional<double> l = block.value('L');
            const std::optional<double> p = block.value('P');
            if (!l || !p || !axisWords || *p < 0 || *p > kWorkSystems)
                return {};
            const int index = *p >= 1 ? static_cast<int>(*p) - 1 : next.system;
            Axes& system = next.systems[static_cast<size_t>(index)];
            for (size_t a = 0; a < 3; ++a) {
                if (!words[a])
                    continue;
                if (std::lround(*l) == kSetSystemHere)
                    system[a] = head[a] - g92[a] - *words[a] - (a == kZ ? toolLength : 0.0);
                else if (std::lround(*l) == kSetSystemValues)
                    system[a] = *words[a];
                else
                    return {};
            }
            break;
        }
        case kSetOffset:
            if (!axisWords)
                return {};
            for (size_t a = 0; a < 3; ++a) {
                if (words[a])
                    next.g92[a] = head[a] - next.systems[static_cast<size_t>(next.system)][a] - *words[a]
                        - (a == kZ ? toolLength : 0.0);
            }
            break;
        case kClearOffset:
            next.g92 = {0.0, 0.0, 0.0};
            break;
        case kSetHome0:
            next.g28 = head;
            break;
        case kSetHome1:
            next.g30 = head;
            break;
        case kGoHome0:
        case kGoHome1: {
            Axes stored = nonModal == kGoHome0 ? g28 : g30;
            Axes at = head;
            // The stored position is the machine's own; an axis not named stays where the first leg leaves it.
            std::array<bool, 2> exact{true, true};
            if (axisWords) {
                at = targetOf(next);
                reach(at, exactOn(kX), exactOn(kY));
                // Only the axes named go on to the stored position.
                for (size_t a = 0; a < 3; ++a) {
                    if (!words[a])
                        stored[a] = at[a];
                }
                exact = {words[kX].has_value(), words[kY].has_value()};
            }
            reach(stored, exact[kX], exact[kY]);
            movesXY = !axisWords || words[kX].has_value() || words[kY].has_value();
            moves = true;
            slackAfter(stored, exact, false, next.slackBelow, next.slackAbove);
            next.head = stored;
            break;
        }
        default:
            break;
        }
        if (machineCoordinates && lineMotion != MachineModes::kRapid && lineMotion != MachineModes::kLinear)
            return {};
        // The axis words of G10, G28, G30, G43.1 and G92 are theirs, measured above: only others move the head.
        if (axisWords && !read.axisWordsTaken) {
            if (lineMotion == MachineModes::kMotionCancel)
                return {};
            const Axes target = targetOf(next);
            const std::array<bool, 2> exact{exactOn(kX), exactOn(kY)};
            reach(target, exact[kX], exact[kY]);
            if (lineMotion == MachineModes::kClockwise || lineMotion == MachineModes::kCounterClockwise) {
                int first = kX;
                int second = kY;
                planeAxes(next.modes.plane(), first, second);
                Axes centre = head;
                const std::optional<double> r = block.value('R');
                if (r) {
                    const double x = target[static_cast<size_t>(first)] - head[static_cast<size_t>(first)];
                    const double y = target[static_cast<size_t>(second)] - head[static_cast<size_t>(second)];
                    const double radius = *r * unit;
                    double h = 4.0 * radius * radius - x * x - y * y;
                    if (h < 0 || (x == 0 && y == 0))
                        return {};
                    h = -std::sqrt(h) / std::hypot(x, y);
                    if (lineMotion == MachineModes::kCounterClockwise)
                        h = -h;
                    if (radius < 0)
                        h = -h;
                    centre[static_cast<size_t>(first)] += 0.5 * (x - y * h);
                    centre[static_cast<size_t>(second)] += 0.5 * (y + x * h);
                } else {
                    for (size_t a = 0; a < 3; ++a) {
                        if (const std::optional<double> offset = block.value(static_cast<char>('I' + a)))
                            centre[a] += *offset * unit;
                    }
                }
                // An arc's way round counts from where the head stands: within the slack on every side.
                Span arc;
                arc.include(head);
                includeArcExtremes(arc, head, target, centre, first, second, lineMotion == MachineModes::kClockwise);
                reach(arc.low, false, false);
                reach(arc.high, false, false);
                movesXY = true;
            } else {
                movesXY = words[kX].has_value() || words[kY].has_value();
            }
            moves = true;
            next.head = target;
            // A probe stops where it touches, anywhere on its way: at most at its target. Short of it in X or Y, every
            // later move may end as far short; in Z the lower end is kept.
            slackAfter(target, exact, MachineModes::isProbe(lineMotion), next.slackBelow, next.slackAbove);
            if (MachineModes::isProbe(lineMotion)) {
                next.head[kZ] =
                    std::isnan(head[kZ]) || std::isnan(target[kZ]) ? kUnknown : std::min(head[kZ], target[kZ]);
            }
        }
        // The program's end sets the modes back as the firmware does (the distance, plane and motion modes with them).
        if (programEnd) {
            next.system = 0;
            next.spindle = kSpindleOff;
        }
        *this = next;
    }

    Travel travel;
    travel.moves = moves;
    if (!moves)
        return travel;
    travel.jog = jog;
    travel.probe = !jog && MachineModes::isProbe(lineMotion);
    travel.rapid = !jog && (nonModal == kGoHome0 || nonModal == kGoHome1 || lineMotion == MachineModes::kRapid);
    travel.lowestWorkZ = span.low[kZ] - workOffset(kZ);
    travel.fromWorkZ = startZ - workOffset(kZ);
    travel.toWorkZ = head[kZ] - workOffset(kZ);
    if (!movesXY)
        return travel;
    // Measured from where an earlier probe may have stopped short, too (reach).
    travel.low = QPointF(span.low[kX], span.low[kY]);
    travel.high = QPointF(span.high[kX], span.high[kY]);
    travel.kind = hasNaN(travel.low) || hasNaN(travel.high) ? Travel::Kind::Unknown : Travel::Kind::Measured;
    // Offsets not reported say more: the head's place cannot be known without them either.
    travel.fromUnknownPlace = travel.kind == Travel::Kind::Unknown
        && (std::isnan(startXY[kX]) || std::isnan(startXY[kY])) && !std::isnan(workOffset(kX))
        && !std::isnan(workOffset(kY));
    return travel;
}
