// The layout's rule for the pages: none includes a header of another page, nor of the camera station's folder;
// what pages share stands below them (the kit, the roles and the camera's commands).
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "source_files.h"

namespace {
const QStringList PageFolders{QStringLiteral("preview"), QStringLiteral("laser"), QStringLiteral("cnc"),
                              QStringLiteral("design"), QStringLiteral("generators")};
// Below the pages, but only the main window includes it: the pages drive the camera through its role.
const QString CameraStationFolder = QStringLiteral("camera");

std::string foldersText(const std::set<QString>& folders)
{
    std::string text;
    for (const QString& folder : folders)
        text += (text.empty() ? "" : ", ") + folder.toStdString();
    return text;
}
} // namespace

TEST(PageIncludesTest, NoPageIncludesAnotherPageOrTheCameraStation)
{
    const std::map<QString, std::set<QString>> owners = headerFolders();
    ASSERT_TRUE(owners.count(QStringLiteral("camerastation.h")));

    int projectIncludes = 0;
    for (const SourceFile& file : sourceFilesOf(PageFolders)) {
        std::set<QString> forbidden(PageFolders.begin(), PageFolders.end());
        forbidden.erase(file.folder);
        forbidden.insert(CameraStationFolder);
        for (const auto& [header, from] : includesOfOtherFolders(file, owners)) {
            ++projectIncludes;
            const bool below =
                std::any_of(from.begin(), from.end(), [&](const QString& f) { return !forbidden.count(f); });
            EXPECT_TRUE(below) << file.path.toStdString() << " includes " << header.toStdString() << " of "
                               << foldersText(from);
        }
    }
    // The walk read the pages' includes of the folders below them.
    EXPECT_GT(projectIncludes, 100);
}
