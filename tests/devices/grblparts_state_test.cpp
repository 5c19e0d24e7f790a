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
#include <utility>
#include <vector>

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
    static const QRegularExpression allowed(QStringLiteral(R"(^(const\s+)?(Controller|Grbl(LineWriter|Queries|Link|)"
                                                           R"(RestWait|Stream|Commands|Frame))$)"));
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

// A definition in a source: the function's name (qualified in a .cpp, plain inside a class) and the span of its text,
// from its head through its closing brace.
struct Definition {
    QString name;
    qsizetype from = 0;
    qsizetype to = 0;
};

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
        const qsizetype open = text.indexOf(u'{', head.capturedEnd());
        const qsizetype semicolon = text.indexOf(u';', head.capturedEnd());
        // A declaration ends before any body begins.
        if (open < 0 || (semicolon >= 0 && semicolon < open))
            continue;
        int depth = 0;
        for (qsizetype i = open; i < text.size(); ++i) {
            if (text.at(i) == u'{')
                ++depth;
            else if (text.at(i) == u'}' && --depth == 0) {
                definitions.push_back({head.captured(1), head.capturedStart(), i + 1});
                break;
            }
        }
    }
    return definitions;
}

bool isEnter(const Definition& definition)
{
    return definition.name.section(QStringLiteral("::"), -1).startsWith(QLatin1String("enter"));
}

// A statement that gives the member a value: an assignment or one of its own changing operations, never a read, a
// comparison or another object's member of that name.
QRegularExpression assignmentOf(const QString& member)
{
    return QRegularExpression(
        QStringLiteral(R"((?:^|[;{}:)?=]|\belse)\s*%1\s*(?:=(?!=)|\.(?:reset|emplace|store|exchange)\())").arg(member),
        QRegularExpression::MultilineOption);
}

// A phase is a member of an enum type the class walks through, found by its kind, never by a list: one that an enter
// function assigns, or one that two or more functions give an enumerator (a value given in one place only, as the
// reply a wait is for, is no phase). Each changes in one enter function only, and nowhere else.
TEST(GrblPartsState, EveryPhaseChangesOnlyInItsEnter)
{
    const std::vector<SourceFile> sources = sourceFilesOf({QStringLiteral("devices"), QStringLiteral("app")});
    // The enum types the machines know, and the names they are used by (using JobPhase = LaserDef::JobPhase).
    std::set<QString> enums;
    static const QRegularExpression enumDeclared(QStringLiteral(R"(\benum\s+(?:class\s+)?(\w+))"));
    static const QRegularExpression alias(QStringLiteral(R"(\busing\s+(\w+)\s*=\s*(?:\w+::)*(\w+)\s*;)"));
    for (const SourceFile& file : sources)
        for (auto it = enumDeclared.globalMatch(file.text); it.hasNext();)
            enums.insert(it.next().captured(1));
    for (const SourceFile& file : sources)
        for (auto it = alias.globalMatch(file.text); it.hasNext();) {
            const QRegularExpressionMatch use = it.next();
            if (enums.count(use.captured(2)))
                enums.insert(use.captured(1));
        }
    std::map<QString, QString> texts;
    for (const SourceFile& file : sources)
        texts[file.path] = file.text;

    // A member of a class, at its indent: its type (held plainly, atomically or optionally) and its name.
    static const QRegularExpression memberDeclared(
        QStringLiteral(
            R"(^    (?:mutable\s+)?(?:std::atomic<|std::optional<)?(?:\w+::)*(\w+)>?\s+(\w+)\s*(?:=[^=]|\{|;))"),
        QRegularExpression::MultilineOption);
    std::set<QString> found;
    for (const auto& [path, header] : texts) {
        if (!path.startsWith(QLatin1String("devices/")) || !path.endsWith(QLatin1String(".h")))
            continue;
        const QString sourcePath = path.chopped(2) + QStringLiteral(".cpp");
        const QString source = texts.count(sourcePath) ? texts.at(sourcePath) : QString();
        // Only its declaration gives a member its first value in the header.
        QString headerRest = header;
        headerRest.remove(memberDeclared);
        // Every definition of the class's files, with its own text; a constructor's are its first values.
        struct Body {
            Definition definition;
            QString text;
        };
        std::vector<Body> bodies;
        for (const auto& [text, isHeader] : {std::pair<QString, bool>{headerRest, true}, {source, false}})
            for (const Definition& definition : definitionsOf(text, isHeader)) {
                const QStringList parts = definition.name.split(QStringLiteral("::"));
                if (parts.size() < 2 || parts.at(parts.size() - 2) != parts.last())
                    bodies.push_back({definition, text.mid(definition.from, definition.to - definition.from)});
            }
        for (auto it = memberDeclared.globalMatch(header); it.hasNext();) {
            const QRegularExpressionMatch member = it.next();
            const QString name = member.captured(2);
            const QRegularExpression assigned = assignmentOf(name);
            const QRegularExpression givenEnumerator(
                QStringLiteral(R"((?:^|[;{}:)?=]|\belse)\s*%1\s*(?:=|\.(?:emplace|store)\()\s*(?:\w+::)*%2::\w+)")
                    .arg(name, member.captured(1)),
                QRegularExpression::MultilineOption);
            QStringList assigning;
            int givingEnumerators = 0;
            bool inAnEnter = false;
            for (const Body& body : bodies) {
                if (!assigned.match(body.text).hasMatch())
                    continue;
                assigning << body.definition.name;
                inAnEnter = inAnEnter || isEnter(body.definition);
                if (givenEnumerator.match(body.text).hasMatch())
                    ++givingEnumerators;
            }
            const bool phase = enums.count(member.captured(1)) && (inAnEnter || givingEnumerators >= 2);
            if (!phase)
                continue;
            found.insert(path + u' ' + name);
            // Changed in one function, an enter, and in no text outside a function.
            EXPECT_EQ(assigning.size(), 1) << path.toStdString() << ": " << name.toStdString() << " changes in "
                                           << assigning.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(std::all_of(
                bodies.cbegin(), bodies.cend(),
                [&](const Body& body) { return isEnter(body.definition) || !assigned.match(body.text).hasMatch(); }))
                << path.toStdString() << ": " << name.toStdString() << " changes outside an enter";
            QString outside = headerRest + u'\n' + source;
            for (const Body& body : bodies)
                outside.replace(body.text, QString());
            EXPECT_FALSE(assigned.match(outside).hasMatch())
                << path.toStdString() << ": " << name.toStdString() << " changes outside a function";
        }
    }
    // The walk read the phases of the rooms and the parts, a job's write and its tool step among them.
    EXPECT_TRUE(found.count(QStringLiteral("devices/stationjob.h writing")));
    EXPECT_TRUE(found.count(QStringLiteral("devices/grblstream.h toolStep")));
}
} // namespace grblpartsstate
