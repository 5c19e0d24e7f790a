// The program's milling tools, kept from one start to the next, and the tool files they are imported from.
#include "cnctoollibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <vector>

#include "appdirs.h"
#include "lc_millcut.h"

namespace {
// The whole-number fields of a tool and the ones in millimetres (or per minute); all zero or more.
const char* const kWholeFields[] = {"number", "rpm"};
// The order is part of the contract: parseTools() reads these after kWholeFields into one array
// and picks them out by position, so "diameter" is numbers[2] and "incisionRate" is numbers[6]. A
// key added or moved here shifts those positions.
const char* const kMeasureFields[] = {"diameter", "lineSpace", "cutDepth", "feedRate", "incisionRate"};

// A number of zero or more, finite; whole when asked.
bool readNumber(const QJsonObject& entry, const char* key, bool whole, double& value)
{
    // A missing key gives an undefined value, which is no double, so a left-out number is refused
    // just like one written as text.
    const QJsonValue field = entry.value(QLatin1String(key));
    if (!field.isDouble())
        return false;
    value = field.toDouble();
    // With whole set, 102.0 passes and 102.5 does not. The INT_MAX bound is what lets parseTools()
    // cast the result to int without overflow.
    return std::isfinite(value) && value >= 0.0 && (!whole || (value == std::floor(value) && value <= INT_MAX));
}
} // namespace

// The list begins with the default tool, so it has an entry even before load() runs.
CncToolLibrary::CncToolLibrary(QObject* parent) : QObject(parent), toolList{defaultTool()}
{
    // Jobs find what each tool cuts with by its number, as the toolpaths keep it.
    const auto publish = [this] {
        std::vector<LC_MillCut> cuts;
        for (const CncTool& t : toolList)
            cuts.push_back(t.cut());
        LC_MillTools::setTools(cuts);
    };
    // Nothing has been emitted yet, so the starting list is handed over by a direct call.
    publish();
    // Slots run in the order they are connected: jobs get the changed tools first, then the file
    // is written, so a failed write does not hold the tools back from the jobs.
    connect(this, &CncToolLibrary::toolsChanged, this, publish);
    connect(this, &CncToolLibrary::toolsChanged, this, &CncToolLibrary::save);
}

CncToolLibrary* CncToolLibrary::getInstance()
{
    // Made on first use on the GUI thread and kept for the program's life.
    static CncToolLibrary* instance = [] {
        auto* library = new CncToolLibrary();
        // Called once the constructor has made its connections, so the toolsChanged of load()
        // publishes the tools that were read. No caller has the instance yet to listen for
        // trouble, hence the note waits for takeLoadNote().
        library->load();
        return library;
    }();
    return instance;
}

QString CncToolLibrary::filePath() { return AppDirs::dataDir() + QStringLiteral("/tools.json"); }

// The result is decided in read, which holds the default tool until the whole file has parsed and
// each of its tools has passed refusal(). One bad tool therefore rejects the file as a whole,
// while a missing file is no error and leaves the note empty.
QString CncToolLibrary::load()
{
    const QString path = filePath();
    QList<CncTool> read{defaultTool()};
    loadNote.clear();
    QFile file(path);
    if (file.exists()) {
        QString reason;
        QByteArray text;
        if (!file.open(QIODevice::ReadOnly))
            reason = tr("it could not be opened (%1).").arg(file.errorString());
        else if ((text = file.read(MaxFileBytes + 1)).size() > MaxFileBytes)
            reason = tr("it is larger than a tool file can be (%1 bytes at most).").arg(MaxFileBytes);
        // Closed before the rename further down, which Windows refuses for a file still open.
        file.close();
        QList<CncTool> tools;
        if (reason.isEmpty() && parseTools(text, tools, reason)) {
            // Each tool as the library would hold it: a file edited by hand may break what a tool change relies on.
            toolList.clear();
            for (int k = 0; k < tools.size() && reason.isEmpty(); ++k) {
                // toolList serves as scratch space here: refusal() compares against the tools
                // accepted so far. If two entries have the number 5, the first meets no other 5
                // and passes, and the second is refused.
                const QString refused = refusal(tools.at(k), -1);
                if (!refused.isEmpty())
                    reason = tr("tool %1: %2").arg(k + 1).arg(refused);
                toolList.append(tools.at(k));
            }
            if (reason.isEmpty())
                read = tools;
        }
        if (!reason.isEmpty()) {
            // Kept aside, never written over: the user's tools may still be read from it by hand.
            QString aside = path + QStringLiteral(".damaged");
            // Looks for the first unused name: tools.json.damaged, then tools.json.damaged-2, then
            // -3 and so on, so earlier damaged files are kept too.
            for (int n = 2; QFile::exists(aside); ++n)
                aside = path + QStringLiteral(".damaged-%1").arg(n);
            loadNote = QFile::rename(path, aside)
                ? tr("The tool library file %1 could not be read: %2 It was kept as %3, and the library starts "
                     "with the default tool.")
                      .arg(path, reason, aside)
                : tr("The tool library file %1 could not be read: %2 It could not be moved aside either; the "
                     "library starts with the default tool, and what is changed in it is not kept.")
                      .arg(path, reason);
        }
    }
    // Replaces the scratch contents, which after a refusal hold part of the rejected file.
    toolList = read;
    // Not written back as it was read; a damaged file that stayed where it was is never written over.
    writesFile = false;
    emit toolsChanged();
    // Writing stays off just when there is a note and a file is still at path. After a successful
    // rename the path is free, and the next change creates a new file there.
    writesFile = loadNote.isEmpty() || !QFile::exists(path);
    return loadNote;
}

// The swap leaves loadNote empty, so a second call returns nothing and the user is told once.
QString CncToolLibrary::takeLoadNote()
{
    QString note;
    note.swap(loadNote);
    return note;
}

// Runs on each toolsChanged, the one from load() included, where writesFile is false and keeps the
// file from being rewritten.
void CncToolLibrary::save()
{
    if (!writesFile)
        return;
    const QString path = filePath();
    // The data folder may not exist yet, and QSaveFile does not create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString reason = exportFile(path);
    if (!reason.isEmpty())
        emit saveFailed(reason);
}

// The number, diameter and both rates come from a default-constructed LC_MillCut, so a cut made
// without a tool and this tool agree on them.
CncTool CncToolLibrary::defaultTool()
{
    CncTool tool;
    const LC_MillCut cut;
    tool.number = cut.number;
    tool.name = QStringLiteral("End Mill");
    tool.diameter = cut.diameter;
    tool.lineSpace = 2.54;
    tool.cutDepth = 0.1;
    tool.rpm = 24000;
    tool.feedRate = cut.feedRate;
    tool.incisionRate = cut.plungeRate;
    tool.comment = QStringLiteral("This is comment.");
    return tool;
}

CncTool CncToolLibrary::tool(int index) const
{
    return index >= 0 && index < toolList.size() ? toolList.at(index) : defaultTool();
}

// The change travels through toolsChanged like an edit, so the tools in the library's file are
// replaced as well, provided writesFile is on.
void CncToolLibrary::reset()
{
    toolList = {defaultTool()};
    emit toolsChanged();
}

// Collects into a local list and assigns tools at the very end, so a false result leaves the
// caller's list untouched.
bool CncToolLibrary::parseTools(const QByteArray& text, QList<CncTool>& tools, QString& reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        reason = tr("it is not a JSON text (%1 at character %2).").arg(error.errorString()).arg(error.offset);
        return false;
    }
    // For a document that is no object, object() is empty and the lookup gives an undefined value,
    // so the test below catches that case too.
    const QJsonValue list = document.object().value(QLatin1String("tools"));
    if (!document.isObject() || !list.isArray() || list.toArray().isEmpty()) {
        reason = tr("it holds no list of tools.");
        return false;
    }
    QList<CncTool> read;
    for (const QJsonValue& value : list.toArray()) {
        // Counts from one for the user: with two tools already read, a fault is reported for tool
        // 3.
        const int position = static_cast<int>(read.size()) + 1;
        const QJsonObject entry = value.toObject();
        const QJsonValue name = entry.value(QLatin1String("name"));
        if (!value.isObject() || !name.isString() || name.toString().trimmed().isEmpty()) {
            reason = tr("tool %1 has no name.").arg(position);
            return false;
        }
        // The comment is optional and becomes an empty text when absent, but a JSON null is
        // refused, being neither undefined nor a string.
        const QJsonValue comment = entry.value(QLatin1String("comment"));
        if (!comment.isUndefined() && !comment.isString()) {
            reason = tr("the comment of tool %1 is no text.").arg(position);
            return false;
        }
        // Seven slots, two whole numbers and then five measures; k runs on from the first loop
        // into the second.
        double numbers[std::size(kWholeFields) + std::size(kMeasureFields)] = {};
        int k = 0;
        for (const char* key : kWholeFields) {
            if (!readNumber(entry, key, true, numbers[k++])) {
                reason = tr("\"%1\" of tool %2 is not a whole number of zero or more.").arg(key).arg(position);
                return false;
            }
        }
        for (const char* key : kMeasureFields) {
            if (!readNumber(entry, key, false, numbers[k++])) {
                reason = tr("\"%1\" of tool %2 is not a number of zero or more.").arg(key).arg(position);
                return false;
            }
        }
        CncTool tool;
        tool.name = name.toString().trimmed();
        tool.comment = comment.toString();
        tool.number = static_cast<int>(numbers[0]);
        tool.rpm = static_cast<int>(numbers[1]);
        tool.diameter = numbers[2];
        tool.lineSpace = numbers[3];
        tool.cutDepth = numbers[4];
        tool.feedRate = numbers[5];
        tool.incisionRate = numbers[6];
        read.append(tool);
    }
    tools = read;
    return true;
}

// Merges into a copy and replaces toolList after the last tool has been accepted, so a clash
// halfway through changes nothing.
QString CncToolLibrary::importFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("it could not be opened (%1).").arg(file.errorString());
    // Read up to one byte past the limit: a device or pipe tells no size beforehand.
    const QByteArray text = file.read(MaxFileBytes + 1);
    // A file of exactly 1048576 bytes is accepted; one byte more makes the read return 1048577 and
    // is refused.
    if (text.size() > MaxFileBytes)
        return tr("it is larger than a tool file can be (%1 bytes at most).").arg(MaxFileBytes);
    QList<CncTool> read;
    QString reason;
    if (!parseTools(text, read, reason))
        return reason;
    // A tool change names the tool by its number alone: two tools of one number would let the machine be given one
    // for the other. A tool the library holds already is taken once.
    QList<CncTool> held = toolList;
    // The search covers held, which grows as the loop runs, so two clashing tools within the file
    // itself are found as well.
    for (int k = 0; k < read.size(); ++k) {
        const CncTool& tool = read.at(k);
        const auto same =
            std::find_if(held.cbegin(), held.cend(), [&tool](const CncTool& h) { return h.number == tool.number; });
        // An unknown number is appended and an identical tool skipped. The same number with, say,
        // another rpm ends the import. The append may invalidate the iterator, so same is not used
        // after it.
        if (same == held.cend())
            held.append(tool);
        else if (!(*same == tool))
            return tr("tool %1 has the number %2 of \"%3\", another tool.").arg(k + 1).arg(tool.number).arg(same->name);
    }
    // held can only grow, so an equal size means nothing new. No signal is sent then, and the file
    // is not rewritten.
    if (held.size() == toolList.size())
        return QString();
    toolList = held;
    emit toolsChanged();
    return QString();
}

// Tools 1 and 4 give 5 rather than the gap at 2, so a deleted tool's number is not reused while
// higher ones remain. An empty list would give 1.
int CncToolLibrary::freeNumber() const
{
    int highest = 0;
    QList<int> taken;
    for (const CncTool& t : toolList) {
        highest = std::max(highest, t.number);
        taken.append(t.number);
    }
    if (highest < MaxNumber)
        return highest + 1;
    // Reached once the highest number is taken: 1, 2 and MaxNumber in use give 3.
    for (int number = MinNumber; number <= MaxNumber; ++number) {
        if (!taken.contains(number))
            return number;
    }
    return 0;
}

// Returns the first reason found, so a tool with several faults is explained one fault at a time.
QString CncToolLibrary::refusal(const CncTool& tool, int index) const
{
    if (tool.name.trimmed().isEmpty())
        return tr("A tool needs a name.");
    if (tool.number < MinNumber || tool.number > MaxNumber)
        return tr("A tool's number is one from %1 to %2: a tool change names the tool by it.")
            .arg(MinNumber)
            .arg(MaxNumber);
    // Leaving out index lets an edited tool keep its own number; -1 matches no k, so a new tool is
    // compared with the whole list.
    for (int k = 0; k < count(); ++k) {
        if (k != index && toolList.at(k).number == tool.number)
            return tr("Tool number %1 is taken by \"%2\": a tool change could not tell the two apart.")
                .arg(tool.number)
                .arg(toolList.at(k).name);
    }
    // Written as a negated comparison so that NaN is refused too; a test for <= 0 would let it
    // through.
    if (!(tool.diameter > 0.0))
        return tr("A tool's diameter is more than 0 mm.");
    if (!(tool.feedRate > 0.0) || !(tool.incisionRate > 0.0))
        return tr("A tool's feed rate and incision rate are more than 0 mm/min.");
    return QString();
}

// Appends without checking, so the caller asks refusal() with -1 beforehand.
int CncToolLibrary::addTool(const CncTool& tool)
{
    toolList.append(tool);
    emit toolsChanged();
    return count() - 1;
}

// Does not check the new values either; the caller asks refusal() with this index first, so the
// tool may keep its number.
void CncToolLibrary::setTool(int index, const CncTool& tool)
{
    if (index < 0 || index >= count())
        return;
    toolList[index] = tool;
    emit toolsChanged();
}

// An index outside the list gets the same answer as the first tool, which also makes the at(index)
// below valid.
QString CncToolLibrary::deleteRefusal(int index, const QStringList& usedBy) const
{
    if (index <= 0 || index >= count())
        return tr("The library's first tool, %1, stays: it is what every library starts with.").arg(tool(0).caption());
    if (!usedBy.isEmpty())
        return tr("The tool %1 cuts the toolpath(s) %2: give them another tool first.")
            .arg(toolList.at(index).caption(), usedBy.join(QStringLiteral(", ")));
    return QString();
}

// Keeps the first tool in place whatever the caller asked, so the list cannot become empty. It
// does not know which toolpaths use the tool; deleteRefusal() has to be asked for that.
void CncToolLibrary::removeTool(int index)
{
    if (index <= 0 || index >= count())
        return;
    toolList.removeAt(index);
    emit toolsChanged();
}

// Also the writer behind save(), so the library's file and exported files have one format. The
// keys must match those parseTools() looks up, or the files could not be read back.
QString CncToolLibrary::exportFile(const QString& path) const
{
    QJsonArray list;
    for (const CncTool& t : toolList) {
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), t.name);
        entry.insert(QStringLiteral("number"), t.number);
        entry.insert(QStringLiteral("rpm"), t.rpm);
        entry.insert(QStringLiteral("diameter"), t.diameter);
        entry.insert(QStringLiteral("lineSpace"), t.lineSpace);
        entry.insert(QStringLiteral("cutDepth"), t.cutDepth);
        entry.insert(QStringLiteral("feedRate"), t.feedRate);
        entry.insert(QStringLiteral("incisionRate"), t.incisionRate);
        entry.insert(QStringLiteral("comment"), t.comment);
        list.append(entry);
    }
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("tools"), list}}).toJson();
    // Written whole or not at all: a half-written file would be refused on import.
    QSaveFile file(path);
    // The conditions run in order and stop at the first failure. Without a commit, QSaveFile drops
    // its temporary file and leaves the target alone.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return tr("it could not be written (%1).").arg(file.errorString());
    return QString();
}
