// The program's milling tools and the tool files they are imported from.
#include "cnctoollibrary.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <vector>

#include "lc_millcut.h"

namespace {
// The whole-number fields of a tool and the ones in millimetres (or per minute); all zero or more.
const char* const kWholeFields[] = {"number", "rpm"};
const char* const kMeasureFields[] = {"diameter", "lineSpace", "cutDepth", "feedRate", "incisionRate"};

// A number of zero or more, finite; whole when asked.
bool readNumber(const QJsonObject& entry, const char* key, bool whole, double& value)
{
    const QJsonValue field = entry.value(QLatin1String(key));
    if (!field.isDouble())
        return false;
    value = field.toDouble();
    return std::isfinite(value) && value >= 0.0 && (!whole || (value == std::floor(value) && value <= INT_MAX));
}
} // namespace

CncToolLibrary::CncToolLibrary(QObject* parent) : QObject(parent), toolList{defaultTool()}
{
    // Jobs find what each tool cuts with by its number, as the toolpaths keep it.
    const auto publish = [this] {
        std::vector<LC_MillCut> cuts;
        for (const CncTool& t : toolList) {
            LC_MillCut cut;
            cut.diameter = t.diameter;
            cut.feedRate = t.feedRate;
            cut.plungeRate = t.incisionRate;
            cuts.push_back(cut);
        }
        LC_MillTools::setTools(cuts);
    };
    publish();
    connect(this, &CncToolLibrary::toolsChanged, this, publish);
}

CncToolLibrary* CncToolLibrary::getInstance()
{
    // Made on first use on the GUI thread and kept for the program's life.
    static CncToolLibrary* instance = new CncToolLibrary();
    return instance;
}

CncTool CncToolLibrary::defaultTool()
{
    CncTool tool;
    tool.number = 102;
    tool.name = QStringLiteral("End Mill");
    const LC_MillCut cut;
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

void CncToolLibrary::reset()
{
    toolList = {defaultTool()};
    emit toolsChanged();
}

bool CncToolLibrary::parseTools(const QByteArray& text, QList<CncTool>& tools, QString& reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        reason = tr("it is not a JSON text (%1 at character %2).").arg(error.errorString()).arg(error.offset);
        return false;
    }
    const QJsonValue list = document.object().value(QLatin1String("tools"));
    if (!document.isObject() || !list.isArray() || list.toArray().isEmpty()) {
        reason = tr("it holds no list of tools.");
        return false;
    }
    QList<CncTool> read;
    for (const QJsonValue& value : list.toArray()) {
        const int position = static_cast<int>(read.size()) + 1;
        const QJsonObject entry = value.toObject();
        const QJsonValue name = entry.value(QLatin1String("name"));
        if (!value.isObject() || !name.isString() || name.toString().trimmed().isEmpty()) {
            reason = tr("tool %1 has no name.").arg(position);
            return false;
        }
        const QJsonValue comment = entry.value(QLatin1String("comment"));
        if (!comment.isUndefined() && !comment.isString()) {
            reason = tr("the comment of tool %1 is no text.").arg(position);
            return false;
        }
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

QString CncToolLibrary::importFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("it could not be opened (%1).").arg(file.errorString());
    // Read up to one byte past the limit: a device or pipe tells no size beforehand.
    const QByteArray text = file.read(MaxFileBytes + 1);
    if (text.size() > MaxFileBytes)
        return tr("it is larger than a tool file can be (%1 bytes at most).").arg(MaxFileBytes);
    QList<CncTool> read;
    QString reason;
    if (!parseTools(text, read, reason))
        return reason;
    toolList.append(read);
    emit toolsChanged();
    return QString();
}
