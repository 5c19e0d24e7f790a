// Every kind of command a controller declares is classified: it takes the machine rules' pass, or it is on the one
// list of commands that never move the machine nor turn on its power (Controller::kCommandsWithoutPass), or it sends
// nothing to the machine at all. Read from the controllers' own headers, so a command added to any controller fails
// here until it is one of the three.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

#include "controller.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other tests of the folder.
namespace controllercommands {
// Operations that send nothing to the machine: the link to the host and port, the state the program keeps, the
// replies read back, and the settings tests shorten.
const QSet<QString> kSendNothing{
    QStringLiteral("setHost"),           QStringLiteral("moveBackThread"), QStringLiteral("setSerialPortOpen"),
    QStringLiteral("setMachineState"),   QStringLiteral("setSenderState"), QStringLiteral("handleMessage"),
    QStringLiteral("handleByteArray"),   QStringLiteral("setPortInfo"),    QStringLiteral("setLinkAddress"),
    QStringLiteral("noteJobNotStarted"), QStringLiteral("setOwnReason"),   QStringLiteral("setMachineSettings"),
    QStringLiteral("useModes"),          QStringLiteral("setAckTimeout"),  QStringLiteral("setRequestWait"),
    QStringLiteral("setCallProbe"),
};

// One public operation a class declares that may change something: not const, not static, no constructor.
struct Operation {
    QString className;
    QString name;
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

// The public operations of every class a header declares, with their base; what is inside nested braces (bodies,
// nested types, initialisers) is no operation of the class.
QList<Operation> publicOperations(const QString& header, QMap<QString, QString>& bases)
{
    QList<Operation> operations;
    const QString text = withoutCommentsAndLiterals(header);
    static const QRegularExpression classHead(
        QStringLiteral("\\bclass\\s+(\\w+)\\s*(?::\\s*public\\s+(\\w+))?\\s*\\{"));
    static const QRegularExpression label(
        QStringLiteral("^\\s*(public|protected|private|signals|Q_SIGNALS)(\\s+(slots|Q_SLOTS))?\\s*:"));
    static const QRegularExpression name(QStringLiteral("(~?\\w+)\\s*$"));
    for (QRegularExpressionMatchIterator it = classHead.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch head = it.next();
        const QString className = head.captured(1);
        bases.insert(className, head.captured(2));
        const qsizetype open = head.capturedEnd() - 1;
        const qsizetype end = closing(text, open, u'{', u'}');
        // The class's own level: nested braces become the end of a statement.
        QString body;
        for (qsizetype i = open + 1; i < end - 1; ++i) {
            if (text.at(i) == u'{') {
                i = closing(text, i, u'{', u'}') - 1;
                body += u';';
                continue;
            }
            body += text.at(i);
        }
        body.remove(QRegularExpression(QStringLiteral("\\bQ_OBJECT\\b")));
        QString access = QStringLiteral("private");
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
            if (operation == className || operation.startsWith(u'~') || operation.startsWith(QLatin1String("operator")))
                continue;
            const qsizetype close = closing(statement, paren, u'(', u')');
            const QString after = statement.mid(close).trimmed();
            if (after.startsWith(QLatin1String("const")) || after.contains(QLatin1String("= delete")))
                continue;
            const QString parameters = statement.mid(paren, close - paren);
            operations.append({className, operation, parameters.contains(QLatin1String("MachinePass"))});
        }
    }
    return operations;
}

// The operations of the controllers the headers declare (Controller and every class derived from one), each that is
// none of the three kinds named with its class.
QStringList unclassified(const QStringList& headers, QList<Operation>* found = nullptr)
{
    QMap<QString, QString> bases;
    QList<Operation> all;
    for (const QString& header : headers)
        all += publicOperations(header, bases);
    const auto isController = [&bases](QString name) {
        for (int hops = 0; hops < 10 && !name.isEmpty(); ++hops) {
            if (name == QLatin1String("Controller"))
                return true;
            name = bases.value(name);
        }
        return false;
    };
    QSet<QString> withoutPass;
    for (const char* command : Controller::kCommandsWithoutPass)
        withoutPass.insert(QLatin1String(command));
    QStringList out;
    for (const Operation& operation : all) {
        if (!isController(operation.className))
            continue;
        if (found)
            found->append(operation);
        if (!operation.takesPass && !withoutPass.contains(operation.name) && !kSendNothing.contains(operation.name))
            out.append(operation.className + QStringLiteral("::") + operation.name);
    }
    return out;
}

QStringList controllerHeaders()
{
    QStringList headers;
    const QDir folder(QStringLiteral(TK_SOURCE_DIR "/devices"));
    for (const QString& file : folder.entryList({QStringLiteral("*controller.h")}, QDir::Files)) {
        QFile header(folder.filePath(file));
        if (header.open(QIODevice::ReadOnly))
            headers.append(QString::fromUtf8(header.readAll()));
    }
    return headers;
}

// Every controller's declared commands take the pass or are on the list; the list names commands that exist, once,
// and the commands that plainly move the machine or power it take the pass.
TEST(ControllerCommands, EveryCommandTakesThePassOrIsOnTheListOfThoseThatNeverMoveNorPower)
{
    const QStringList headers = controllerHeaders();
    ASSERT_GE(headers.size(), 6) << "the controllers' headers were not found in " << TK_SOURCE_DIR "/devices";
    QList<Operation> found;
    EXPECT_EQ(unclassified(headers, &found), QStringList());

    QSet<QString> declared;
    QSet<QString> withPass;
    for (const Operation& operation : found) {
        declared.insert(operation.name);
        if (operation.takesPass)
            withPass.insert(operation.name);
    }
    QSet<QString> listed;
    for (const char* command : Controller::kCommandsWithoutPass) {
        const QString name = QLatin1String(command);
        EXPECT_FALSE(listed.contains(name)) << command << " is listed twice";
        EXPECT_TRUE(declared.contains(name)) << command << " is listed but no controller declares it";
        EXPECT_FALSE(withPass.contains(name)) << command << " is listed yet takes the pass";
        listed.insert(name);
    }
    for (const char* moves :
         {"onCmdHomeClicked", "onCmdTouchClicked", "onCmdFrameClicked", "onCmdFrameWorkBoxClicked",
          "onCmdMoveOriginClicked", "onCmdProbeXPlusClilcked", "onCmdProbeZMinusClilcked", "onCmdSpindleOn",
          "onCmdSpindleSpeedChanged", "onCmdProduceStartClicked", "onCmdSendMessageClicked", "onCmdChangeToolClicked",
          "onCmdActiveLaserClicked", "onCmdMovePositionClicked", "jogMove", "writeJob"})
        EXPECT_TRUE(withPass.contains(QLatin1String(moves))) << moves << " does not take the pass";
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
    void onCmdParkClicked() { sendCommand("G0 X0 Y0;", kPlainLine, false, false); }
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
    EXPECT_EQ(unclassified({header}), QStringList{QStringLiteral("ParkingController::onCmdParkClicked")});
}
} // namespace controllercommands
