// The GRBL controller's parts keep their own state: what a part needs of another it asks (a part to ask, the
// controller's public face, a callback), never a reference to another's data; and every phase of a part changes only
// in its one enter function.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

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

// The text with the body of Class::function's definition (its braces matched) taken out; empty when there is none.
QString withoutBodyOf(const QString& text, const QString& definition)
{
    const qsizetype head = text.indexOf(definition + QLatin1Char('('));
    if (head < 0)
        return QString();
    const qsizetype open = text.indexOf(u'{', head);
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == u'{')
            ++depth;
        else if (text.at(i) == u'}' && --depth == 0)
            return text.left(head) + text.mid(i + 1);
    }
    return QString();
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
    // Every part with Needs was read, and the parts they ask were found.
    EXPECT_EQ(parts, 7);
    EXPECT_GT(references, 10);
}

TEST(GrblPartsState, EveryPhaseChangesOnlyInItsEnter)
{
    struct Phase {
        const char* file;
        const char* member;
        // The one definition that assigns it.
        const char* enter;
    };
    const Phase phases[] = {
        {"devices/grblstream", "job", "GrblStream::enter"},
        {"devices/grblstream", "resumeTo", "GrblStream::enterResume"},
        {"devices/grblstream", "heldReport", "GrblStream::enterHeldReport"},
        {"devices/grblstream", "toolStep", "GrblStream::enterToolStep"},
        {"devices/grblstream", "resumeFrom", "GrblStream::enterResumeWait"},
        {"devices/grblrestwait", "step", "GrblRestWait::enter"},
        {"devices/grbllink", "current", "GrblLink::enter"},
        {"devices/grbllink", "lockTold", "GrblLink::enterLock"},
        {"devices/grblframe", "step", "GrblFrame::enter"},
    };
    const std::map<QString, QString> files = grblPartFiles();
    for (const Phase& phase : phases) {
        const QString name = QString::fromLatin1(phase.member);
        const QString source = files.count(QLatin1String(phase.file) + QStringLiteral(".cpp"))
            ? files.at(QLatin1String(phase.file) + QStringLiteral(".cpp"))
            : QString();
        const QString rest = withoutBodyOf(source, QString::fromLatin1(phase.enter));
        ASSERT_FALSE(rest.isEmpty()) << phase.enter << " is not defined in " << phase.file << ".cpp";
        // An assignment, or a change through the member's own operations (reset, exchange).
        const QRegularExpression assigned(QStringLiteral(R"(\b%1\s*(=[^=]|\.(reset|exchange|store)\())").arg(name));
        EXPECT_FALSE(assigned.match(rest).hasMatch()) << phase.member << " changes outside " << phase.enter;
        // In the header only its declaration gives it its first value.
        const QString header = files.count(QLatin1String(phase.file) + QStringLiteral(".h"))
            ? files.at(QLatin1String(phase.file) + QStringLiteral(".h"))
            : QString();
        const QRegularExpression declared(QStringLiteral(R"(^\s*[\w:<>]+\s+%1\s*[={])").arg(name),
                                          QRegularExpression::MultilineOption);
        QString headerRest = header;
        headerRest.remove(declared);
        EXPECT_FALSE(assigned.match(headerRest).hasMatch()) << phase.member << " changes in " << phase.file << ".h";
    }
}
} // namespace grblpartsstate
