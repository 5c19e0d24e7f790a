// Where the installed fonts live: the font folders fontconfig is configured with, and the TrueType files in them.
#include "flufontfolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <iterator>

#include "flulogging.h"

namespace {
const char* const kDefaultFontConfigFolder = "/etc/fonts";
const char* const kFontConfigFileName = "fonts.conf";
// Includes nest a few levels in practice; the limit only stops a configuration that includes itself.
constexpr int kMaxIncludeDepth = 8;

QString xdgDataHome()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    return configured.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : configured;
}

// A path of a <dir> or <include> element, as fontconfig resolves it.
QString resolveConfigPath(QString path, const QString& prefix, const QString& configFolder)
{
    // The first matching rule wins. In /etc/fonts/fonts.conf, "conf.d" without a prefix becomes
    // /etc/fonts/conf.d, while "fonts" with prefix xdg lands under the data home. Cutting one
    // character off "~/.fonts" keeps the slash that joins it to the home path.
    if (prefix == QLatin1String("xdg"))
        path = xdgDataHome() + QLatin1Char('/') + path;
    else if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    else if (QDir::isRelativePath(path))
        path =
            (prefix == QLatin1String("cwd") || prefix == QLatin1String("default") ? QDir::currentPath() : configFolder)
            + QLatin1Char('/') + path;
    // Folding ".." and doubled slashes lets the duplicate test in readFile compare folders as
    // plain strings.
    return QDir::cleanPath(path);
}

// Gathers folders depth first across nested files. The folder list and the visited set build up
// over the whole recursion, so each lookup starts with a fresh reader.
class ConfigReader {
public:
    QStringList folders;

    void readFile(const QString& fileName, int depth)
    {
        // The canonical path is empty for a missing file, so an absent include is skipped
        // silently, and links to one file share one visited entry.
        const QString canonical = QFileInfo(fileName).canonicalFilePath();
        if (canonical.isEmpty() || depth > kMaxIncludeDepth || m_visited.contains(canonical))
            return;
        // Marked before parsing, so a file that includes itself, directly or through others,
        // returns at once.
        m_visited.insert(canonical);
        if (QFileInfo(canonical).isDir()) {
            // Name order fixes the order of the folders found, which later decides whose font wins
            // in scan. A directory uses up a level itself: fonts.conf at depth 0, conf.d at 1, its
            // files at 2.
            QStringList files = QDir(canonical).entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name);
            for (const QString& file : files)
                readFile(canonical + QLatin1Char('/') + file, depth + 1);
            return;
        }
        QFile file(canonical);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString folder = QFileInfo(canonical).absolutePath();
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const bool isDir = xml.name() == QLatin1String("dir");
            const bool isInclude = xml.name() == QLatin1String("include");
            if (!isDir && !isInclude)
                continue;
            // Read before the text, because readElementText moves the reader on to the end tag and
            // the attributes are gone.
            const QString prefix = xml.attributes().value(QLatin1String("prefix")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            if (text.isEmpty())
                continue;
            const QString path = resolveConfigPath(text, prefix, folder);
            if (isDir) {
                if (!folders.contains(path))
                    folders.append(path);
            } else {
                // Recursing on the spot puts the included folders ahead of any dir element further
                // down this file.
                readFile(path, depth + 1);
            }
        }
        // Malformed XML ends the loop, but folders collected before the error are kept.
        if (xml.hasError())
            qCWarning(lcVelumkit) << "Font configuration" << canonical << "is not well formed:" << xml.errorString();
    }

private:
    QSet<QString> m_visited;
};

QString fontConfigFile()
{
    const QString configFolder = qEnvironmentVariableIsEmpty("FONTCONFIG_PATH")
        ? QString::fromLatin1(kDefaultFontConfigFolder)
        : qEnvironmentVariable("FONTCONFIG_PATH");
    const QString named = qEnvironmentVariable("FONTCONFIG_FILE");
    if (named.isEmpty())
        return configFolder + QLatin1Char('/') + QLatin1String(kFontConfigFileName);
    // A relative name is looked up in the configuration folder: "my.conf" gives /etc/fonts/my.conf
    // when FONTCONFIG_PATH is unset or empty.
    return QDir::isAbsolutePath(named) ? named : configFolder + QLatin1Char('/') + named;
}
} // namespace

namespace FluFontFolders {
QStringList folders()
{
    ConfigReader reader;
    reader.readFile(fontConfigFile(), 0);
    // A configuration that parses but names no folder also falls through to the standard list.
    if (!reader.folders.isEmpty())
        return reader.folders;
    // The standard list starts with the user's folders; the user's fonts are to win, so they come last.
    QStringList standard = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    std::reverse(standard.begin(), standard.end());
    return standard;
}

QMap<QString, QString> scan(const QStringList& folders)
{
    QMap<QString, QString> fonts;
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir())
            continue;
        // Sorted, so the font a name stands for does not depend on the order the file system lists them in.
        QStringList paths;
        QDirIterator files(folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive))
                paths.append(path);
        }
        paths.sort();
        for (const QString& path : paths) {
            const QFileInfo info(path);
            // Inserting overwrites, so of a/X.ttf and b/X.ttf in one folder the later path,
            // b/X.ttf, stays.
            fonts.insert(info.completeBaseName(), info.absoluteFilePath());
        }
    }
    return fonts;
}

int defaultIndex(const QMap<QString, QString>& fonts, const QString& text)
{
    int position = 0;
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it, ++position) {
        // The match is case-sensitive, and an empty text matches the first font.
        if (it.key().trimmed().contains(text))
            return position;
    }
    return 0;
}

QString defaultFamily() { return QStringLiteral("Microsoft YaHei"); }

QString defaultFontPath()
{
    const QMap<QString, QString> fonts = scan(folders());
    // defaultIndex returns 0 for an empty map too, so without this test the code below would
    // dereference the end iterator.
    if (fonts.isEmpty())
        return {};
    return std::next(fonts.cbegin(), defaultIndex(fonts, defaultFamily())).value();
}
} // namespace FluFontFolders
