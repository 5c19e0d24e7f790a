// The program's own source files, read for the checks that the sources keep the layout's rules: the .cpp and .h
// files of the subsystem folders (tests, benchmarks and fuzz targets left out).
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct SourceFile {
    // The subsystem folder, as "design".
    QString folder;
    // The path below the source root, as "design/palettelaser.cpp".
    QString path;
    QString text;
};

// The subsystem folders: every top folder of the source tree that holds a CMake library.
inline QStringList subsystemFolders()
{
    const QDir root(QStringLiteral(TK_SOURCE_DIR));
    QStringList folders;
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (folder != QLatin1String("tests") && folder != QLatin1String("bench") && folder != QLatin1String("fuzz")
            && QFileInfo::exists(root.filePath(folder + QStringLiteral("/CMakeLists.txt"))))
            folders << folder;
    }
    return folders;
}

// The .cpp and .h files of the folders, sorted by path. A file that cannot be read fails the calling test.
inline std::vector<SourceFile> sourceFilesOf(const QStringList& folders)
{
    const QDir root(QStringLiteral(TK_SOURCE_DIR));
    std::vector<SourceFile> files;
    for (const QString& folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
                continue;
            }
            files.push_back({folder, root.relativeFilePath(path), QString::fromUtf8(file.readAll())});
        }
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// The folders that hold a header of each file name (the build finds headers by name in the folders' include roots).
inline std::map<QString, std::set<QString>> headerFolders()
{
    std::map<QString, std::set<QString>> owners;
    for (const SourceFile& file : sourceFilesOf(subsystemFolders()))
        if (file.path.endsWith(QLatin1String(".h")))
            owners[QFileInfo(file.path).fileName()].insert(file.folder);
    return owners;
}

// The quoted includes of a file that name a header of another folder, in order: the header's file name and the
// folders that hold it (owners from headerFolders).
inline std::vector<std::pair<QString, std::set<QString>>> includesOfOtherFolders(
    const SourceFile& file, const std::map<QString, std::set<QString>>& owners)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    std::vector<std::pair<QString, std::set<QString>>> headers;
    for (auto it = include.globalMatch(file.text); it.hasNext();) {
        const QString header = QFileInfo(it.next().captured(1)).fileName();
        const auto found = owners.find(header);
        if (found != owners.end() && !found->second.count(file.folder))
            headers.emplace_back(header, found->second);
    }
    return headers;
}
