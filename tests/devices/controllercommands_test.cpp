// Every kind of command a controller or device declares is classified: it takes the machine rules' pass, or it is
// one of the commands that never move the machine nor turn on its power (those ControllerCommandsWithoutPass
// declares, read from its header), or it sends nothing to the machine at all. Read from the machines' own headers,
// whatever a class's head (final, an export macro, several bases, struct), and each overload by its parameters, so a
// command added to any controller or device fails here until it is one of the three; and each command without the
// pass is run on the controllers, whose lines the machine rules must find neither moving nor powering.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "controller.h"
#include "drumlincontroller.h"
#include "grblcontroller.h"
#include "lasercontroller.h"
#include "laserdevice.h"
#include "machinebutton.h"
#include "machinelinemeasure.h"
#include "machinepasstestdoor.h"
#include "machinerules.h"
#include "orrelusbcontroller.h"
#include "recordinghost.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other tests of the folder.
namespace controllercommands {
// Operations that send nothing to the machine, by their parameters: the link to the host and port, the state the
// program keeps, the replies read back, the device's own description, and the settings tests shorten. (A command
// the program gives on its own, onOwn, runs device commands, and the device's relay hands on a controller's
// command with that command's own parameters: both are classified themselves.)
const QSet<QString> kSendNothing{
    QStringLiteral("setHost(ControllerHost*)"),
    QStringLiteral("setMachinePort(ControllerPort*)"),
    QStringLiteral("moveBackThread()"),
    QStringLiteral("enterMachineState(LaserDef::MachineState)"),
    QStringLiteral("noteJobStart(bool)"),
    QStringLiteral("handleMessage(const QString&)"),
    QStringLiteral("handleByteArray(const QByteArray&)"),
    QStringLiteral("setPortInfo(const QSerialPortInfo&)"),
    QStringLiteral("setLinkAddress(const QString&)"),
    QStringLiteral("setOwnReason(const QString&)"),
    QStringLiteral("setMachineSettings(const LC_MachineGeometry&)"),
    QStringLiteral("useMillingMode(const LaserDeviceMode&)"),
    QStringLiteral("setAckTimeout(int)"),
    QStringLiteral("setRequestWait(int)"),
    QStringLiteral("setCallProbe(std::function<void(bool)>)"),
    QStringLiteral("setUuid(const boost::uuids::uuid&)"),
    QStringLiteral("setDisplayName(const QString&)"),
    QStringLiteral("setControlType(LaserDef::ControlType)"),
    QStringLiteral("setDeviceType(const QString&)"),
    QStringLiteral("setLaserOrigin(LaserDef::LaserOrigin)"),
    QStringLiteral("setReverseXAxis(bool)"),
    QStringLiteral("setReverseYAxis(bool)"),
    QStringLiteral("setReverseZAxis(bool)"),
    QStringLiteral("settleAxes()"),
    QStringLiteral("relay(void(Owner::*command)(Params...),Args&&...)"),
    QStringLiteral("setCommandSettings(const CommandSettings&)"),
    QStringLiteral("changeCommandSettings(const std::function<void(Controller::CommandSettings&)>&)"),
    QStringLiteral("setXAxisStroke(double)"),
    QStringLiteral("setYAxisStroke(double)"),
    QStringLiteral("setZAxisStroke(double)"),
    QStringLiteral("setTypedPort(const QString&)"),
    QStringLiteral("setDeviceSettings(const LaserDeviceSettings&)"),
    QStringLiteral("initController(LaserDef::ControlType,const QSerialPortInfo&,ControllerHost*,ControllerPort*)"),
    QStringLiteral("onOwn(const QString&,const std::function<void(LaserDevice&)>&)"),
    QStringLiteral("setBuildInfoWait(int)"),
};

// The classes whose commands are read: the controllers and the device, and every class derived from one.
const QStringList kCommandRoots{QStringLiteral("Controller"), QStringLiteral("LaserDevice")};
// The class that declares the commands without the pass, and its header.
const QString kWithoutPass = QStringLiteral("ControllerCommandsWithoutPass");
const char* const kWithoutPassHeader = TK_SOURCE_DIR "/devices/controllercommandswithoutpass.h";

// One public operation a class declares that may change something: not const, not static, no constructor.
struct Operation {
    QString className;
    // The name with its parameter types, e.g. "onCmdZeroZClicked(double)".
    QString signature;
    bool takesPass = false;
};

// The text with its comments and the insides of its string and character literals taken out.
QString withoutCommentsAndLiterals(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'/') {
            while (i < text.size() && text.at(i) != u'\n')
                ++i;
            out += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            i = text.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            out += c;
            for (++i; i < text.size() && text.at(i) != c; ++i) {
                if (text.at(i) == u'\\')
                    ++i;
            }
            out += c;
            continue;
        }
        out += c;
    }
    return out;
}

// The index after the bracket that closes the one at open.
qsizetype closing(const QString& text, qsizetype open, QChar in, QChar out)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == in)
            ++depth;
        else if (text.at(i) == out && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// The text cut at the commas outside any bracket.
QStringList topLevelParts(const QString& text)
{
    QStringList parts;
    int depth = 0;
    QString part;
    for (const QChar c : text) {
        if (c == u'<' || c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u'>' || c == u')' || c == u']' || c == u'}')
            --depth;
        if (c == u',' && depth == 0) {
            parts.append(part);
            part.clear();
            continue;
        }
        part += c;
    }
    if (!part.trimmed().isEmpty())
        parts.append(part);
    return parts;
}

// A type as it is compared: one space between two words, none next to a sign ("const QString&").
QString typeText(QString text)
{
    text = text.simplified();
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u' ') {
            const QChar before = out.isEmpty() ? QChar() : out.back();
            const QChar after = i + 1 < text.size() ? text.at(i + 1) : QChar();
            const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
            if (!word(before) || !word(after))
                continue;
        }
        out += text.at(i);
    }
    return out;
}

// The parameter list "(const QString& path, bool reset = true)" as its types: "const QString&,bool".
QString parameterTypes(const QString& list)
{
    static const QRegularExpression named(QStringLiteral("^(.*[\\s*&>])\\s*\\w+$"));
    QStringList types;
    for (QString parameter : topLevelParts(list.mid(1, list.size() - 2))) {
        const QStringList withDefault = topLevelParts(parameter.replace(u'=', u','));
        parameter = withDefault.value(0).trimmed();
        if (parameter.isEmpty() || parameter == QLatin1String("void"))
            continue;
        // The name after the type, if there is one: a type of one word, a sign or a qualifier before it has none.
        static const QSet<QString> qualifiers{QStringLiteral("const"),    QStringLiteral("volatile"),
                                              QStringLiteral("unsigned"), QStringLiteral("signed"),
                                              QStringLiteral("long"),     QStringLiteral("short")};
        const QRegularExpressionMatch m = named.match(parameter);
        if (m.hasMatch() && !m.captured(1).trimmed().isEmpty() && !qualifiers.contains(m.captured(1).trimmed()))
            parameter = m.captured(1);
        types.append(typeText(parameter));
    }
    return types.join(u',');
}

// The class heads of a header: "class" or "struct", any export macros, the name, "final", and the bases.
struct ClassHead {
    QString name;
    QStringList bases;
    bool isStruct = false;
    qsizetype open = 0; // the index of the body's opening brace
};

QList<ClassHead> classHeads(const QString& text)
{
    static const QRegularExpression head(QStringLiteral(
        "\\b(class|struct)\\s+(?:[A-Z][A-Z0-9_]*\\s+)*(?!final\\b)(\\w+)\\s*(?:final\\s*)?(?::([^{;]*))?\\{"));
    static const QRegularExpression baseName(
        QStringLiteral("^(?:(?:public|protected|private|virtual)\\s+)*(?:\\w*::)*(\\w+)\\s*(?:<.*>)?$"));
    QList<ClassHead> heads;
    for (QRegularExpressionMatchIterator it = head.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // "enum class" and "enum struct" open no class.
        if (text.left(m.capturedStart()).trimmed().endsWith(QLatin1String("enum")))
            continue;
        ClassHead found{m.captured(2), {}, m.captured(1) == QLatin1String("struct"), m.capturedEnd() - 1};
        for (const QString& base : topLevelParts(m.captured(3))) {
            const QRegularExpressionMatch b = baseName.match(base.simplified());
            if (b.hasMatch())
                found.bases.append(b.captured(1));
        }
        heads.append(found);
    }
    return heads;
}

// The public operations of every class a header declares, with their bases; what is inside nested braces (bodies,
// nested types, initialisers) is no operation of the class.
QList<Operation> publicOperations(const QString& header, QMap<QString, QStringList>& bases)
{
    QList<Operation> operations;
    const QString text = withoutCommentsAndLiterals(header);
    static const QRegularExpression label(
        QStringLiteral("^\\s*(public|protected|private|signals|Q_SIGNALS)(\\s+(slots|Q_SLOTS))?\\s*:(?!:)"));
    static const QRegularExpression name(QStringLiteral("(~?\\w+)\\s*$"));
    for (const ClassHead& head : classHeads(text)) {
        bases.insert(head.name, head.bases);
        const qsizetype end = closing(text, head.open, u'{', u'}');
        // The class's own level: nested braces become the end of a statement.
        QString body;
        for (qsizetype i = head.open + 1; i < end - 1; ++i) {
            if (text.at(i) == u'{') {
                i = closing(text, i, u'{', u'}') - 1;
                body += u';';
                continue;
            }
            body += text.at(i);
        }
        body.remove(QRegularExpression(QStringLiteral("\\bQ_OBJECT\\b")));
        QString access = head.isStruct ? QStringLiteral("public") : QStringLiteral("private");
        for (QString statement : body.split(u';')) {
            for (QRegularExpressionMatch m = label.match(statement); m.hasMatch(); m = label.match(statement)) {
                access = m.captured(1) + m.captured(2);
                statement = statement.mid(m.capturedEnd());
            }
            statement = statement.simplified();
            if (access != QLatin1String("public") && access != QLatin1String("public slots"))
                continue;
            // The first parenthesis outside template brackets opens the parameters.
            int angle = 0;
            qsizetype paren = -1;
            for (qsizetype i = 0; i < statement.size() && paren < 0; ++i) {
                const QChar c = statement.at(i);
                angle += c == u'<' ? 1 : c == u'>' ? -1 : 0;
                if (c == u'(' && angle == 0)
                    paren = i;
            }
            if (paren < 0 || statement.startsWith(QLatin1String("using "))
                || statement.startsWith(QLatin1String("friend ")) || statement.startsWith(QLatin1String("static "))
                || statement.startsWith(QLatin1String("enum ")))
                continue;
            const QRegularExpressionMatch named = name.match(statement.left(paren));
            if (!named.hasMatch())
                continue;
            const QString operation = named.captured(1);
            if (operation == head.name || operation.startsWith(u'~') || operation.startsWith(QLatin1String("operator")))
                continue;
            const qsizetype close = closing(statement, paren, u'(', u')');
            const QString after = statement.mid(close).trimmed();
            if (after.startsWith(QLatin1String("const")) || after.contains(QLatin1String("= delete")))
                continue;
            const QString parameters = statement.mid(paren, close - paren);
            operations.append({head.name, operation + u'(' + parameterTypes(parameters) + u')',
                               parameters.contains(QLatin1String("MachinePass"))});
        }
    }
    return operations;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The commands without the pass, as their class declares them.
QList<Operation> commandsWithoutPass()
{
    QMap<QString, QStringList> bases;
    QList<Operation> commands;
    for (const Operation& operation : publicOperations(fileText(QLatin1String(kWithoutPassHeader)), bases)) {
        if (operation.className == kWithoutPass)
            commands.append(operation);
    }
    return commands;
}

// The operations of the controllers and devices the headers declare (the roots and every class derived from one
// through any of its bases), each that is none of the three kinds named with its class; read, every such class
// whose head was read, whether it declares a command or only queries (a controller that builds its buttons' lines).
QStringList unclassified(const QStringList& headers, QList<Operation>* found = nullptr, QSet<QString>* read = nullptr)
{
    QMap<QString, QStringList> bases;
    QList<Operation> all;
    for (const QString& header : headers)
        all += publicOperations(header, bases);
    const std::function<bool(const QString&, int)> isCommandClass = [&](const QString& name, int hops) {
        if (kCommandRoots.contains(name))
            return true;
        if (hops > 10)
            return false;
        for (const QString& base : bases.value(name)) {
            if (isCommandClass(base, hops + 1))
                return true;
        }
        return false;
    };
    QSet<QString> withoutPass;
    for (const Operation& command : commandsWithoutPass())
        withoutPass.insert(command.signature);
    if (read) {
        for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
            if (isCommandClass(it.key(), 0))
                read->insert(it.key());
        }
    }
    QStringList out;
    for (const Operation& operation : all) {
        if (!isCommandClass(operation.className, 0))
            continue;
        if (found)
            found->append(operation);
        if (!operation.takesPass && !withoutPass.contains(operation.signature)
            && !kSendNothing.contains(operation.signature))
            out.append(operation.className + QStringLiteral("::") + operation.signature);
    }
    return out;
}

// Every header of the machines' folder, so that a controller declared in a header of any name is read too.
QStringList machineHeaders()
{
    QStringList headers;
    const QDir folder(QStringLiteral(TK_SOURCE_DIR "/devices"));
    for (const QString& file : folder.entryList({QStringLiteral("*.h")}, QDir::Files))
        headers.append(fileText(folder.filePath(file)));
    return headers;
}

// Every controller's and the device's declared commands take the pass or are commands without it; those are declared
// once, none of them takes the pass or is one that plainly moves the machine or powers it, and those take the pass.
TEST(ControllerCommands, EveryCommandTakesThePassOrIsOneThatNeverMovesNorPowers)
{
    const QStringList headers = machineHeaders();
    QList<Operation> found;
    QSet<QString> classes;
    EXPECT_EQ(unclassified(headers, &found, &classes), QStringList());

    QSet<QString> declared;
    QSet<QString> withPass;
    for (const Operation& operation : found) {
        declared.insert(operation.signature);
        if (operation.takesPass)
            withPass.insert(operation.signature.left(operation.signature.indexOf(u'(')));
    }
    for (const char* machine : {"Controller", "GRBLController", "LaserController", "OrrelUSBController",
                                "DrumlinController", "VeltraController", "LaserDevice"})
        EXPECT_TRUE(classes.contains(QLatin1String(machine)))
            << machine << " was not read from the headers in " << TK_SOURCE_DIR "/devices";
    const QList<Operation> withoutPass = commandsWithoutPass();
    ASSERT_FALSE(withoutPass.isEmpty()) << "nothing read from " << kWithoutPassHeader;
    QSet<QString> once;
    for (const Operation& command : withoutPass) {
        EXPECT_FALSE(once.contains(command.signature)) << qPrintable(command.signature) << " is declared twice";
        once.insert(command.signature);
        EXPECT_FALSE(command.takesPass) << qPrintable(command.signature) << " takes the pass among those without it";
    }
    for (const char* moves :
         {"onCmdHomeClicked", "onCmdUnlockClicked", "onCmdZeroClicked", "onCmdTouchClicked", "onCmdFrameClicked",
          "onCmdMoveOriginClicked", "onCmdProbeClicked", "onCmdSpindleOn", "onCmdSpindleSpeedChanged",
          "onCmdProduceStartClicked", "onCmdProduceProgramClicked", "onCmdSendMessageClicked", "onCmdChangeToolClicked",
          "onCmdActiveLaserClicked", "writeLaserMode", "onCmdMovePositionClicked", "jogMove", "writeJob",
          "onCmdSendFileClicked"}) {
        EXPECT_TRUE(withPass.contains(QLatin1String(moves))) << moves << " does not take the pass";
        for (const Operation& command : withoutPass)
            EXPECT_FALSE(command.signature.startsWith(QLatin1String(moves) + u'('))
                << moves << " is declared among the commands without the pass";
    }
}

// The controllers that speak G-code, open and writing to a recorder.
struct OpenMachine {
    RecordingHost host;
    std::unique_ptr<GRBLController> controller;
    explicit OpenMachine(std::unique_ptr<GRBLController> made) : controller(std::move(made))
    {
        host.attach(*controller);
        host.controller = controller.get();
        controller->onCmdOpenClicked(false);
        controller->handleMessage(QStringLiteral("<Idle|MPos:10,20,-1,0>"));
    }
};

// Each command without the pass, run on the controllers: every line it writes is one the machine rules find neither
// moving the machine nor powering it (a setting, a query, a stop, switching off). A command added to their class fails
// here until it has its row.
TEST(ControllerCommands, NoCommandWithoutThePassWritesWhatMovesOrPowers)
{
    using Run = std::function<void(ControllerCommandsWithoutPass&)>;
    const QMap<QString, Run> runs{
        {QStringLiteral("onCmdOpenClicked(bool)"), [](auto& c) { c.onCmdOpenClicked(true); }},
        {QStringLiteral("onCmdCloseClicked()"), [](auto& c) { c.onCmdCloseClicked(); }},
        {QStringLiteral("onCmdHoldClicked(bool)"),
         [](auto& c) {
             c.onCmdHoldClicked(true);
             c.onCmdHoldClicked(false);
         }},
        {QStringLiteral("onCmdResetClicked()"), [](auto& c) { c.onCmdResetClicked(); }},
        {QStringLiteral("onCmdStopClicked()"), [](auto& c) { c.onCmdStopClicked(); }},
        {QStringLiteral("onCmdProducePauseClicked(bool)"),
         [](auto& c) {
             c.onCmdProducePauseClicked(true);
             c.onCmdProducePauseClicked(false);
         }},
        {QStringLiteral("onCmdProduceStopClicked()"), [](auto& c) { c.onCmdProduceStopClicked(); }},
        {QStringLiteral("answerJobQuestion(int,bool)"),
         [](auto& c) {
             c.answerJobQuestion(1, true);
             c.answerJobQuestion(1, false);
         }},
        {QStringLiteral("onCmdStopHeldClicked()"), [](auto& c) { c.onCmdStopHeldClicked(); }},
        {QStringLiteral("jogStop(char,bool)"),
         [](auto& c) {
             for (const char axis : {'X', 'Y', 'Z', 'A'}) {
                 c.jogStop(axis, true);
                 c.jogStop(axis, false);
             }
         }},
        {QStringLiteral("onCmdSpindleOff()"), [](auto& c) { c.onCmdSpindleOff(); }},
        {QStringLiteral("onCmdModifySpeed(double)"), [](auto& c) { c.onCmdModifySpeed(150.0); }},
        {QStringLiteral("onCmdSendFileCancelClicked()"), [](auto& c) { c.onCmdSendFileCancelClicked(); }},
        {QStringLiteral("onCmdFirmwareClicked(FirmwareStep,const QString&)"),
         [](auto& c) {
             using Step = ControllerCommandsWithoutPass::FirmwareStep;
             c.onCmdFirmwareClicked(Step::Boot, QString());
             c.onCmdFirmwareClicked(Step::Flash, QStringLiteral(TK_SOURCE_DIR "/no-such-firmware.bin"));
         }},
    };
    QStringList declared;
    for (const Operation& command : commandsWithoutPass())
        declared.append(command.signature);
    declared.sort();
    QStringList run = runs.keys();
    run.sort();
    EXPECT_EQ(run, declared) << "every command without the pass has its row";

    // Judged as a console line on a device with no job and the spindle off: what it would do to the machine.
    const LaserDevice device;
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        for (const bool mill : {false, true}) {
            SCOPED_TRACE(::testing::Message() << qPrintable(it.key()) << (mill ? " on the mill" : " on GRBL"));
            OpenMachine machine(mill ? std::make_unique<DrumlinController>() : std::make_unique<GRBLController>());
            const int before = machine.host.writtenLines().size();
            it.value()(*machine.controller);
            for (const QString& line : machine.host.writtenLines().mid(before)) {
                const MachineRules::Command command = MachineLineMeasure::consoleCommand(device, line);
                EXPECT_FALSE(MachineRules::movesOrPowers(command)) << qPrintable(line);
                EXPECT_FALSE(command.powers) << qPrintable(line);
            }
        }
    }
}

// Every button command with the pass writes exactly the lines its controller builds for it (buttonLines), which the
// station measures and the machine rules judge: on GRBL, on the mill with plain GRBL and with its own firmware, on the
// plain laser and on the USB laser, each line answered as it goes (a sequence's parts wait for the answers before
// them); only the read-back of the offsets after a zero follows. A command with the pass that is no button (a frame,
// a job, a typed line, an upload) is named as such: a button added fails here until it has its row.
TEST(ControllerCommands, EveryButtonWritesExactlyTheLinesItIsMeasuredBy)
{
    using Button = MachineButton;
    using ButtonKind = MachineButton::Kind;
    using Press = std::function<void(Controller&)>;
    const QSet<QString> notButtons{
        QStringLiteral("onCmdFrameClicked"),          QStringLiteral("onCmdProduceStartClicked"),
        QStringLiteral("onCmdProduceProgramClicked"), QStringLiteral("onCmdSendMessageClicked"),
        QStringLiteral("onCmdSendFileClicked"),       QStringLiteral("writeJob")};
    const struct {
        const char* command;
        Button button;
        Press press;
    } rows[] = {
        {"onCmdHomeClicked", Button::of(ButtonKind::Home), [](Controller& c) { c.onCmdHomeClicked(testPass()); }},
        {"onCmdUnlockClicked", Button::of(ButtonKind::Unlock), [](Controller& c) { c.onCmdUnlockClicked(testPass()); }},
        {"onCmdZeroClicked", Button::zero(0, std::nullopt),
         [](Controller& c) { c.onCmdZeroClicked(0, std::nullopt, testPass()); }},
        {"onCmdZeroClicked", Button::zero('Z', std::nullopt),
         [](Controller& c) { c.onCmdZeroClicked('Z', std::nullopt, testPass()); }},
        {"onCmdZeroClicked", Button::zero('X', 5.0), [](Controller& c) { c.onCmdZeroClicked('X', 5.0, testPass()); }},
        {"onCmdTouchClicked", Button::of(ButtonKind::Focus), [](Controller& c) { c.onCmdTouchClicked(testPass()); }},
        {"onCmdProbeClicked", Button::step(ButtonKind::Probe, 'X', true),
         [](Controller& c) { c.onCmdProbeClicked('X', true, testPass()); }},
        {"onCmdProbeClicked", Button::step(ButtonKind::Probe, 'Z', false),
         [](Controller& c) { c.onCmdProbeClicked('Z', false, testPass()); }},
        {"onCmdMoveOriginClicked", Button::origin(0), [](Controller& c) { c.onCmdMoveOriginClicked(0, testPass()); }},
        {"onCmdMoveOriginClicked", Button::origin('Z'),
         [](Controller& c) { c.onCmdMoveOriginClicked('Z', testPass()); }},
        {"onCmdMovePositionClicked", Button::goTo(QPointF(12.5, 30)),
         [](Controller& c) { c.onCmdMovePositionClicked(12.5, 30, testPass()); }},
        {"jogMove", Button::step(ButtonKind::Jog, 'X', true), [](Controller& c) { c.jogMove('X', true, testPass()); }},
        {"jogMove", Button::step(ButtonKind::Jog, 'A', false),
         [](Controller& c) { c.jogMove('A', false, testPass()); }},
        {"onCmdSpindleOn", Button::of(ButtonKind::SpindleOn), [](Controller& c) { c.onCmdSpindleOn(testPass()); }},
        // Written while the spindle is switched on (the row before switched it on); kept while it is off.
        {"onCmdSpindleSpeedChanged", Button::numbered(ButtonKind::SpindleSpeed, 8000),
         [](Controller& c) { c.onCmdSpindleSpeedChanged(8000, testPass()); }},
        {"onCmdChangeToolClicked", Button::numbered(ButtonKind::ChangeTool, 2),
         [](Controller& c) { c.onCmdChangeToolClicked(2, testPass()); }},
        {"onCmdActiveLaserClicked", Button::laser(ButtonKind::LaserSwitch, true),
         [](Controller& c) { c.onCmdActiveLaserClicked(true, testPass()); }},
        {"onCmdActiveLaserClicked", Button::laser(ButtonKind::LaserSwitch, false),
         [](Controller& c) { c.onCmdActiveLaserClicked(false, testPass()); }},
        {"writeLaserMode", Button::laser(ButtonKind::LaserMode, true),
         [](Controller& c) { c.writeLaserMode(true, QStringLiteral("the work laid out"), testPass()); }},
    };

    // Every command with the pass is a button of the table or one of those that are none.
    QList<Operation> found;
    unclassified(machineHeaders(), &found);
    for (const Operation& operation : found) {
        if (!operation.takesPass)
            continue;
        const QString name = operation.signature.left(operation.signature.indexOf(u'('));
        const bool row = std::any_of(std::begin(rows), std::end(rows),
                                     [&name](const auto& r) { return name == QLatin1String(r.command); });
        EXPECT_TRUE(row || notButtons.contains(name)) << qPrintable(name) << " has no row";
    }

    const struct {
        const char* name;
        std::function<std::unique_ptr<GRBLController>()> make;
        // The answer to "$I": the mill's own firmware names options of its own.
        QStringList buildInfo;
    } machines[] = {
        {"GRBL", [] { return std::make_unique<GRBLController>(); }, {}},
        {"the mill on plain GRBL",
         [] { return std::make_unique<DrumlinController>(); },
         {QStringLiteral("[VER:1.1h.20190830:]"), QStringLiteral("[OPT:V,15,128]"), QStringLiteral("ok")}},
        {"the mill on its own firmware",
         [] { return std::make_unique<DrumlinController>(); },
         {QStringLiteral("[VER:1.1f.20230502:]"), QStringLiteral("[NEWOPT:ENUMS,RT+,HOME,SD,YM]"),
          QStringLiteral("ok")}},
        {"the plain laser", [] { return std::make_unique<LaserController>(); }, {}},
        {"the USB laser", [] { return std::make_unique<OrrelUSBController>(); }, {}},
    };
    for (const auto& m : machines) {
        OpenMachine machine(m.make());
        GRBLController& controller = *machine.controller;
        if (!m.buildInfo.isEmpty()) {
            controller.onCmdSendMessageClicked(QStringLiteral("$I"), testPass());
            for (const QString& line : m.buildInfo)
                controller.handleMessage(line);
        }
        for (const auto& r : rows) {
            SCOPED_TRACE(::testing::Message() << m.name << ": " << r.command << " " << static_cast<int>(r.button.kind)
                                              << " " << r.button.axis);
            const std::optional<QStringList> lines = controller.buttonLines(r.button);
            const int before = static_cast<int>(machine.host.writtenLines().size());
            r.press(controller);
            for (int guard = 0; guard < 20 && !controller.parts().writer.sent().isEmpty(); ++guard)
                controller.handleMessage(QStringLiteral("ok"));
            QStringList written = machine.host.writtenLines().mid(before);
            // A button that is no line of this machine (the USB laser's raw focus word) writes what its road measures.
            if (!lines)
                continue;
            if (r.button.kind == ButtonKind::Zero && written.size() == lines->size() + 1
                && written.last() == QLatin1String("$#"))
                written.removeLast();
            // A bracketed word of the mill's own goes only to a firmware that takes it; any other refuses it in words.
            QStringList expected = *lines;
            if (!controller.parts().queries.takesOwnWords())
                expected.removeIf([](const QString& line) { return line.startsWith(u'['); });
            EXPECT_EQ(written, expected);
        }
    }
}

// The reading of a header catches what it must: a command added without the pass, in a controller derived from
// another, is named; one with the pass, a const query, a body's own statements and a class that is no controller
// are not.
TEST(ControllerCommands, ACommandAddedWithoutThePassIsCaught)
{
    const QString header = QStringLiteral(R"(
class ParkingController : public GRBLController {
public:
    explicit ParkingController(QObject* parent = nullptr);
    // Parks the head.
    void onCmdParkClicked() { writer.send(QStringLiteral("G0 X0 Y0;"), kPlainLine, false, false); }
    void onCmdParkSafelyClicked(double z, const MachinePass&);
    std::function<void(bool)> parkHook() const;
    void onCmdHoldClicked(bool hold) override;
protected:
    void parkNow();
};
class GRBLController : public Controller {
public:
    static int helper(int);
};
class ParkingHost {
public:
    void parkAnywhere();
};
)");
    EXPECT_EQ(unclassified({header}), QStringList{QStringLiteral("ParkingController::onCmdParkClicked()")});
}

// Whatever its head, a class derived from a controller or the device is read: final, an export macro, a second base
// before or after the one that makes it a machine, a struct (public unless it says otherwise), a base named with its
// namespace or its access left out; and an overload is told from the command of the same name without the pass or with
// the pass. Each fixture declares one command that must be caught.
TEST(ControllerCommands, EveryHeadAndOverloadIsRead)
{
    struct Case {
        const char* name;
        const char* header;
        const char* caught;
    };
    const Case cases[] = {
        {"final", "class FinalController final : public Controller {\npublic:\n    void onCmdParkClicked();\n};",
         "FinalController::onCmdParkClicked()"},
        {"export macro",
         "class TK_DEVICES_EXPORT MacroController : public Controller {\npublic:\n    void onCmdParkClicked();\n};",
         "MacroController::onCmdParkClicked()"},
        {"export macro and final",
         "class TK_EXPORT ABC final : public Controller {\npublic:\n    void onCmdParkClicked();\n};",
         "ABC::onCmdParkClicked()"},
        {"two bases, the machine second",
         "class TwoBases : public QObject, public Controller {\npublic:\n    void onCmdParkClicked();\n};",
         "TwoBases::onCmdParkClicked()"},
        {"two bases, the machine first",
         "class TwoBases : public LaserDevice, private Hook {\npublic:\n    void onCmdParkClicked();\n};",
         "TwoBases::onCmdParkClicked()"},
        {"a struct, public by default", "struct ParkStruct : Controller {\n    void onCmdParkClicked();\n};",
         "ParkStruct::onCmdParkClicked()"},
        {"a base in a namespace, a template beside it",
         "class Spaced : public std::enable_shared_from_this<Spaced>, public ::Controller {\npublic:\n"
         "    void onCmdParkClicked();\n};",
         "Spaced::onCmdParkClicked()"},
        {"a device", "class ParkingDevice : public LaserDevice {\npublic:\n    void onCmdParkClicked();\n};",
         "ParkingDevice::onCmdParkClicked()"},
        {"an overload of a command without the pass",
         "class Stepping : public Controller {\npublic:\n    void onCmdHoldClicked(bool hold);\n"
         "    void onCmdHoldClicked(bool hold, bool fine);\n};",
         "Stepping::onCmdHoldClicked(bool,bool)"},
        {"an overload without the pass beside the one with it",
         "class Homing : public Controller {\npublic:\n    void onCmdHomeClicked(const MachinePass& pass);\n"
         "    void onCmdHomeClicked();\n};",
         "Homing::onCmdHomeClicked()"},
        {"a name without the pass with other parameters",
         "class Opening : public Controller {\npublic:\n    void onCmdOpenClicked(bool reset, const QString& port = "
         "QString());\n};",
         "Opening::onCmdOpenClicked(bool,const QString&)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unclassified({QLatin1String(c.header)}), QStringList{QLatin1String(c.caught)});
    }
    // Read so, the same declarations are classified: none is caught.
    EXPECT_EQ(
        unclassified({QStringLiteral("struct Quiet : public Controller {\nprivate:\n    void onCmdParkClicked();\n"
                                     "public:\n    void onCmdHoldClicked(bool hold = false);\n"
                                     "    void onCmdParkClicked(const MachinePass&);\n};\n"
                                     "enum class Kind { A, B };\nclass NotAMachine : public QObject {\npublic:\n"
                                     "    void onCmdParkClicked();\n};")}),
        QStringList());
}
} // namespace controllercommands
