// The GRBL controller's parts keep their own state: what a part needs of another it asks (a part to ask, the
// controller's public face, a callback), never a reference to another's data; and every phase of a part changes only
// in its one enter function.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "enteronly.h"
#include "source_files.h"

namespace grblpartsstate {
// The GRBL parts' files of devices/, by path.
std::map<QString, QString> grblPartFiles()
{
    std::map<QString, QString> texts;
    for (const SourceFile& file : sourceFilesOf({QStringLiteral("devices")}))
        if (file.path.startsWith(QLatin1String("devices/grbl")))
            texts[file.path] = file.text;
    return texts;
}

TEST(GrblPartsState, ANeedsMemberRefersToAPartOrTheControllerNeverToData)
{
    static const QRegularExpression needs(QStringLiteral(R"(struct Needs \{(.*?)\n    \};)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // A member that refers (& or *) to something: its type, up to the name.
    static const QRegularExpression referring(QStringLiteral(R"(^\s*((?:const\s+)?[\w:<>, ]+?)\s*[&*][^;(]*;\s*$)"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression allowed(
        QStringLiteral(R"(^(const\s+)?(Controller|Grbl(LineWriter|Queries|Link|)"
                       R"(RestWait|Stream|Commands|Frame|JobQuestions|JobEnd|Stop))$)"));
    int parts = 0;
    int references = 0;
    for (const auto& [path, text] : grblPartFiles()) {
        if (!path.endsWith(QLatin1String(".h")))
            continue;
        const QRegularExpressionMatch block = needs.match(text);
        if (!block.hasMatch())
            continue;
        ++parts;
        QString members = block.captured(1);
        // Callbacks are asked, not lent: their parameter lists may hold references.
        members.remove(QRegularExpression(QStringLiteral(R"(std::function<[^;]*>)")));
        for (auto it = referring.globalMatch(members); it.hasNext();) {
            const QRegularExpressionMatch member = it.next();
            ++references;
            EXPECT_TRUE(allowed.match(member.captured(1).trimmed()).hasMatch())
                << path.toStdString() << ": " << member.captured(0).trimmed().toStdString();
        }
    }
    // The parts with Needs were read, and the parts they ask were found.
    EXPECT_GT(parts, 0);
    EXPECT_GT(references, 10);
}


// A definition in a source: the function's name (qualified in a .cpp, plain inside a class), its parameters and the
// span of its text, from its head through its closing brace.
struct Definition {
    QString name;
    QString parameters;
    qsizetype from = 0;
    qsizetype to = 0;
};

// Where the bracket opened at open closes; -1 when it does not.
qsizetype closingOf(const QString& text, qsizetype open, QChar opening, QChar closing)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == opening)
            ++depth;
        else if (text.at(i) == closing && --depth == 0)
            return i;
    }
    return -1;
}

// The function definitions of a source: at the line's start in a .cpp, at the class's indent in a header.
std::vector<Definition> definitionsOf(const QString& text, bool header)
{
    static const QRegularExpression cppHead(QStringLiteral(R"(^(?![\s/#])[^;{}\n]*?\b((?:\w+::)+~?\w+)\s*\()"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression classHead(QStringLiteral(R"(^    (?![\s/])[^;{}\n(]*?\b(~?\w+)\s*\()"),
                                              QRegularExpression::MultilineOption);
    std::vector<Definition> definitions;
    for (auto it = (header ? classHead : cppHead).globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch head = it.next();
        const qsizetype parametersEnd = closingOf(text, head.capturedEnd() - 1, u'(', u')');
        if (parametersEnd < 0)
            continue;
        const qsizetype open = text.indexOf(u'{', parametersEnd);
        const qsizetype semicolon = text.indexOf(u';', parametersEnd);
        // A declaration ends before any body begins.
        if (open < 0 || (semicolon >= 0 && semicolon < open))
            continue;
        const qsizetype close = closingOf(text, open, u'{', u'}');
        if (close < 0)
            continue;
        definitions.push_back({head.captured(1), text.mid(head.capturedEnd(), parametersEnd - head.capturedEnd()),
                               head.capturedStart(), close + 1});
    }
    return definitions;
}

// A function's body and where it belongs: the class it is a member of, by its qualified name or by the class whose
// text holds it.
struct Body {
    QString owner;
    QString name;
    QStringList parameterNames;
    QString text;
};

// The names of a parameter list's parameters ("std::optional<Kept> next" gives "next").
QStringList parameterNamesOf(const QString& parameters)
{
    static const QRegularExpression last(QStringLiteral(R"((\w+)\s*(?:=[^,]*)?$)"));
    QStringList names;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= parameters.size(); ++i) {
        const QChar c = i < parameters.size() ? parameters.at(i) : QChar(u',');
        depth += c == u'<' || c == u'(' ? 1 : c == u'>' || c == u')' ? -1 : 0;
        if (c == u',' && depth == 0) {
            const QRegularExpressionMatch name = last.match(parameters.mid(from, i - from).trimmed());
            if (name.hasMatch())
                names << name.captured(1);
            from = i + 1;
        }
    }
    return names;
}

// A class of a header, at the line's start: its name and the span of its text.
struct ClassText {
    QString path;
    QString name;
    qsizetype from = 0;
    qsizetype to = 0;
};

// A member found to be a phase, or a rule it breaks.
struct PhaseScan {
    // Phases held so that only their enter changes them, as "devices/grblstream.h toolStep".
    std::set<QString> typed;
    // What breaks the rule, each with the phase it is about.
    QStringList problems;
};

// A statement of a function of the member's own class that gives the member a value: an assignment, one of its own
// changing operations or an exchange, however it is written (after a comma, through this->).
QString ownChange(const QString& member, const QString& value)
{
    return QStringLiteral(R"((?:(?:^|[;{}(),?:=]|\belse)\s*(?:this\s*->\s*)?%1\s*(?:=(?!=)|\.\s*(?:store|exchange|)"
                          R"(emplace)\s*\()\s*%2|std::exchange\s*\(\s*(?:this\s*->\s*)?%1\s*,\s*%2))")
        .arg(member, value);
}

// The same from a function of any class, through an object of the member's class.
QString objectChange(const QString& member, const QString& value)
{
    return QStringLiteral(R"((?:(?:\.|->)\s*%1\s*(?:=(?!=)|\.\s*(?:store|exchange|emplace)\s*\()\s*%2|)"
                          R"(std::exchange\s*\([^,;]*(?:\.|->)\s*%1\s*,\s*%2))")
        .arg(member, value);
}

// Finds the phases of the classes of devices/ and shell/ by their kind, never by a list, and says which are not held
// as EnterOnly. A phase is a member an enter function gives its parameter, or one that two or more functions (of its
// class, or of any class through an object) give a value of its enum: an enum member, or an int whose first value is
// an enumerator. A phase held as EnterOnly has a key only its enter makes (the compiler holds the rest); one held
// plainly is a problem.
PhaseScan scanPhases(const std::vector<SourceFile>& sources)
{
    // The enum types the machines know with their enumerators, and the names they are used by (using JobPhase =
    // LaserDef::JobPhase). A scoped enum's values are named through it; an unscoped one's by themselves.
    struct Enum {
        bool scoped = false;
        QStringList enumerators;
    };
    std::map<QString, Enum> enums;
    static const QRegularExpression enumDeclared(
        QStringLiteral(R"(\benum\s+(class\s+)?(\w+)\s*(?::\s*[\w:]+\s*)?\{([^}]*)\})"));
    static const QRegularExpression enumerator(QStringLiteral(R"(^\s*(\w+))"));
    static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*)"));
    static const QRegularExpression alias(QStringLiteral(R"(\busing\s+(\w+)\s*=\s*(?:\w+::)*(\w+)\s*;)"));
    for (const SourceFile& file : sources)
        for (auto it = enumDeclared.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch declared = it.next();
            Enum& known = enums[declared.captured(2)];
            known.scoped = !declared.captured(1).isEmpty();
            QString body = declared.captured(3);
            body.remove(comment);
            for (const QString& part : body.split(u',')) {
                const QRegularExpressionMatch name = enumerator.match(part);
                if (name.hasMatch())
                    known.enumerators << name.captured(1);
            }
        }
    for (const SourceFile& file : sources)
        for (auto it = alias.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch use = it.next();
            if (enums.count(use.captured(2)) && !enums.count(use.captured(1)))
                enums[use.captured(1)] = enums.at(use.captured(2));
        }
    // A value of the enum as a statement names it.
    const auto valueOf = [&enums](const QString& name) {
        const Enum& known = enums.at(name);
        return known.scoped ? QStringLiteral(R"((?:\w+::)*%1::\w+)").arg(name)
                            : QStringLiteral(R"((?:\w+::)*(?:%1)\b)").arg(known.enumerators.join(u'|'));
    };

    // The classes of devices/ and shell/ and every function body of the sources, with the class it belongs to.
    static const QRegularExpression classHead(QStringLiteral(R"(^(?:class|struct)\s+(\w+)\b[^;{]*\{)"),
                                              QRegularExpression::MultilineOption);
    std::vector<ClassText> classes;
    std::vector<Body> bodies;
    for (const SourceFile& file : sources) {
        const bool header = file.path.endsWith(QLatin1String(".h"));
        std::vector<ClassText> own;
        if (header) {
            for (auto it = classHead.globalMatch(file.text); it.hasNext();) {
                const QRegularExpressionMatch head = it.next();
                const qsizetype close = closingOf(file.text, head.capturedEnd() - 1, u'{', u'}');
                if (close >= 0)
                    own.push_back({file.path, head.captured(1), head.capturedStart(), close});
            }
        }
        for (const Definition& definition : definitionsOf(file.text, header)) {
            Body body{QString(), definition.name.section(QStringLiteral("::"), -1),
                      parameterNamesOf(definition.parameters),
                      file.text.mid(definition.from, definition.to - definition.from)};
            if (header) {
                for (const ClassText& in : own)
                    if (definition.from > in.from && definition.to <= in.to)
                        body.owner = in.name;
            } else {
                body.owner = definition.name.section(QStringLiteral("::"), -2, -2);
            }
            bodies.push_back(body);
        }
        if (file.path.startsWith(QLatin1String("devices/")) || file.path.startsWith(QLatin1String("shell/")))
            classes.insert(classes.end(), own.begin(), own.end());
    }
    std::map<QString, QString> texts;
    for (const SourceFile& file : sources)
        texts[file.path] = file.text;

    // A member of a class, at its indent: held as EnterOnly with its key, or plainly (atomically or optionally) with
    // its type, its name and its first value.
    static const QRegularExpression typedMember(QStringLiteral(R"(^    EnterOnly<(.+),\s*(\w+)>\s+(\w+)\s*\{)"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression plainMember(
        QStringLiteral(R"(^    (?:mutable\s+)?(?:std::atomic<|std::optional<)?(?:\w+::)*(\w+)>?\s+(\w+)\s*)"
                       R"((?:=\s*([^;]*)|\{([^;]*)\}|);)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression enumeratorValue(QStringLiteral(R"(^(?:\w+::)*(\w+)$)"));
    PhaseScan scan;
    for (const ClassText& in : classes) {
        const QString text = texts.at(in.path).mid(in.from, in.to - in.from);
        // The class's own text at its indent: nested classes and their members are theirs.
        for (auto it = typedMember.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch member = it.next();
            const QString phase = in.path + u' ' + member.captured(3);
            scan.typed.insert(phase);
            // Its key: a private constructor, and the phase's enter function as its one friend.
            const QRegularExpression keyDeclared(
                QStringLiteral(R"(^    struct %1 \{\n(.*?)\n    \};)").arg(member.captured(2)),
                QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch key = keyDeclared.match(text);
            static const QRegularExpression onlyItsEnter(
                QStringLiteral(R"(^private: (\w+)\(\) \{\} friend void (\w+)::(enter\w*)\([^()]*\);$)"));
            const QRegularExpressionMatch held = onlyItsEnter.match(key.captured(1).simplified());
            if (!key.hasMatch() || !held.hasMatch() || held.captured(1) != member.captured(2)
                || held.captured(2) != in.name)
                scan.problems << phase
                        + QStringLiteral(": its key %1 is not one only an enter function of %2 makes")
                              .arg(member.captured(2), in.name);
        }
        for (auto it = plainMember.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch member = it.next();
            const QString type = member.captured(1);
            const QString name = member.captured(2);
            const QString first = (member.captured(3) + member.captured(4)).trimmed();
            // Its enum: its type's, or, for a whole number, the one its first value is an enumerator of.
            QString enumName = enums.count(type) ? type : QString();
            if (enumName.isEmpty() && type == QLatin1String("int")) {
                const QString value = enumeratorValue.match(first).captured(1);
                for (const auto& [known, values] : enums)
                    if (!value.isEmpty() && !values.scoped && values.enumerators.contains(value))
                        enumName = known;
            }
            const QRegularExpression ownGives(enumName.isEmpty() ? QStringLiteral("(?!)")
                                                                 : ownChange(name, valueOf(enumName)),
                                              QRegularExpression::MultilineOption);
            const QRegularExpression objectGives(enumName.isEmpty() ? QStringLiteral("(?!)")
                                                                    : objectChange(name, valueOf(enumName)));
            QStringList takesEnters;
            int givingEnumerators = 0;
            for (const Body& body : bodies) {
                if (!body.text.contains(name))
                    continue;
                const bool ownClass = body.owner == in.name;
                if (ownClass && body.name.startsWith(QLatin1String("enter"))) {
                    for (const QString& parameter : body.parameterNames)
                        if (QRegularExpression(ownChange(name, parameter + QStringLiteral(R"(\b)")),
                                               QRegularExpression::MultilineOption)
                                .match(body.text)
                                .hasMatch())
                            takesEnters << body.name;
                }
                const bool gives =
                    (ownClass && ownGives.match(body.text).hasMatch()) || objectGives.match(body.text).hasMatch();
                givingEnumerators += gives ? 1 : 0;
            }
            if (!takesEnters.isEmpty() || givingEnumerators >= 2)
                scan.problems << in.path + u' ' + name
                        + QStringLiteral(": a phase held as %1 (%2); hold it as EnterOnly")
                              .arg(type,
                                   takesEnters.isEmpty()
                                       ? QStringLiteral("given values in %1 functions").arg(givingEnumerators)
                                       : QStringLiteral("taken by %1").arg(takesEnters.join(u',')));
        }
    }
    return scan;
}

// Every phase of the machines' classes (the link's, the job's and its write's, the tool change's step, the machine's
// state among them) is held so that only its one enter function can change it: no assignment, exchange or change
// from another function or file compiles.
TEST(GrblPartsState, EveryPhaseChangesOnlyInItsEnter)
{
    const PhaseScan scan =
        scanPhases(sourceFilesOf({QStringLiteral("devices"), QStringLiteral("app"), QStringLiteral("shell")}));
    EXPECT_EQ(scan.problems, QStringList());
    for (const char* phase :
         {"devices/stationjob.h writing", "devices/grblstream.h toolStep", "devices/grblstream.h resumeFrom",
          "devices/stationlasermode.h told", "devices/controller.h machineState", "devices/veltracontroller.h link",
          "devices/grbljobquestions.h question", "devices/grblstop.h holdFrom", "shell/windowend.h step"})
        EXPECT_TRUE(scan.typed.count(QString::fromLatin1(phase))) << phase;
    EXPECT_GE(scan.typed.size(), 19u);
}

// The check finds a phase held plainly however it is changed: through this->, by an exchange, after a comma, from
// another file, or held as a whole number; a value its enter sets that is no phase (a count) is none, and a key that
// another function could make is told.
TEST(GrblPartsState, ThePhaseCheckFindsEveryPhaseHeldPlainly)
{
    const QString laserDef = QStringLiteral("namespace LaserDef {\nenum MachineState : int { UNKNOWN = -1, IDLE = 1, "
                                            "RUN = 3 };\n}\n");
    const QString header = QStringLiteral("class Fake {\npublic:\n    enum class Writing { None, Running };\n"
                                          "    void start();\nprivate:\n    void enter(Writing next);\n%1};\n");
    const QString plain = QStringLiteral("    Writing writing = Writing::None;\n    int ticks = 0;\n");
    const struct {
        const char* name;
        std::vector<SourceFile> sources;
        QStringList problems;
    } cases[] = {
        {"through this->",
         {{"devices", "devices/fake.h", header.arg(plain)},
          {"devices", "devices/fake.cpp", "void Fake::enter(Writing next) { this->writing = next; }\n"}},
         {"devices/fake.h writing: a phase held as Writing (taken by enter); hold it as EnterOnly"}},
        {"by an exchange",
         {{"devices", "devices/fake.h", header.arg(plain)},
          {"devices", "devices/fake.cpp",
           "void Fake::enter(Writing next)\n{\n    if (std::exchange(writing, next) == Writing::None)\n"
           "        ticks = 0;\n}\n"}},
         {"devices/fake.h writing: a phase held as Writing (taken by enter); hold it as EnterOnly"}},
        {"after a comma",
         {{"devices", "devices/fake.h", header.arg(plain)},
          {"devices", "devices/fake.cpp", "void Fake::enter(Writing next) { ticks = 0, writing = next; }\n"}},
         {"devices/fake.h writing: a phase held as Writing (taken by enter); hold it as EnterOnly"}},
        {"from another file",
         {{"devices", "devices/fake.h", header.arg(plain)},
          {"devices", "devices/fake.cpp", "void Fake::start() { writing = Writing::Running; }\n"},
          {"devices", "devices/other.cpp", "void Other::stop(Fake& fake) { fake.writing = Fake::Writing::None; }\n"}},
         {"devices/fake.h writing: a phase held as Writing (given values in 2 functions); hold it as EnterOnly"}},
        {"held as a whole number",
         {{"app", "app/laserdef.h", laserDef},
          {"devices", "devices/controller.h",
           "class Controller {\npublic:\n    void enterMachineState(LaserDef::MachineState state);\n"
           "protected:\n    int machineState = LaserDef::UNKNOWN;\n};\n"},
          {"devices", "devices/controller.cpp",
           "void Controller::enterMachineState(LaserDef::MachineState state) { machineState = state; }\n"}},
         {"devices/controller.h machineState: a phase held as int (taken by enterMachineState); hold it as "
          "EnterOnly"}},
        {"a whole number given states in two functions",
         {{"app", "app/laserdef.h", laserDef},
          {"devices", "devices/controller.h",
           "class Controller {\npublic:\n    void idle();\n    void run();\nprotected:\n"
           "    int machineState = LaserDef::UNKNOWN;\n};\n"},
          {"devices", "devices/controller.cpp",
           "void Controller::idle() { machineState = LaserDef::IDLE; }\n"
           "void Controller::run() { machineState = LaserDef::RUN; }\n"}},
         {"devices/controller.h machineState: a phase held as int (given values in 2 functions); hold it as "
          "EnterOnly"}},
        {"in the shell",
         {{"shell", "shell/fake.h", header.arg(plain)},
          {"shell", "shell/fake.cpp", "void Fake::enter(Writing next) { writing = next; }\n"}},
         {"shell/fake.h writing: a phase held as Writing (taken by enter); hold it as EnterOnly"}},
        {"held so that only its enter changes it",
         {{"devices", "devices/fake.h",
           header.arg(QStringLiteral("    struct WritingKey {\n    private:\n        WritingKey() {}\n"
                                     "        friend void Fake::enter(Writing);\n    };\n"
                                     "    EnterOnly<Writing, WritingKey> writing{Writing::None};\n"))},
          {"devices", "devices/fake.cpp", "void Fake::enter(Writing next) { writing.enter(next, {}); }\n"}},
         {}},
        {"with a key another function makes",
         {{"devices", "devices/fake.h",
           header.arg(QStringLiteral("    struct WritingKey {\n    private:\n        WritingKey() {}\n"
                                     "        friend void Fake::start();\n    };\n"
                                     "    EnterOnly<Writing, WritingKey> writing{Writing::None};\n"))}},
         {"devices/fake.h writing: its key WritingKey is not one only an enter function of Fake makes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanPhases(c.sources).problems, c.problems);
    }
}

// What the compiler holds of a phase held as EnterOnly: no assignment, copy or exchange, and no key made outside
// the phase's enter.
namespace heldphase {
struct Owner {
    enum class Step { First, Next };
    void enterStep(Step next) { step.enter(next, {}); }
    struct StepKey {
    private:
        StepKey() {}
        friend void Owner::enterStep(Step);
    };
    EnterOnly<Step, StepKey> step{Step::First};
};
using Held = EnterOnly<Owner::Step, Owner::StepKey>;
static_assert(!std::is_assignable_v<Held&, Owner::Step>);
static_assert(!std::is_copy_assignable_v<Held> && !std::is_move_assignable_v<Held>);
static_assert(!std::is_copy_constructible_v<Held>);
static_assert(!std::is_default_constructible_v<Owner::StepKey>);

TEST(GrblPartsState, APhaseHeldAsEnterOnlyChangesThroughItsEnter)
{
    Owner owner;
    EXPECT_EQ(owner.step, Owner::Step::First);
    owner.enterStep(Owner::Step::Next);
    EXPECT_EQ(owner.step, Owner::Step::Next);
}
} // namespace heldphase
} // namespace grblpartsstate
