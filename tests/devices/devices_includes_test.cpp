// The machines stand on what lies below the canvas, not on the canvas: no file of devices/ includes a header of view/.
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "source_files.h"

TEST(DevicesIncludesTest, NoMachineFileIncludesAHeaderOfTheView)
{
    // The folders that hold a header of each name (the build finds headers by name in the folders' include roots).
    std::map<QString, std::set<QString>> owners;
    for (const SourceFile& file : sourceFilesOf(subsystemFolders()))
        if (file.path.endsWith(QLatin1String(".h")))
            owners[QFileInfo(file.path).fileName()].insert(file.folder);
    ASSERT_TRUE(owners.count(QStringLiteral("qg_graphicview.h")));

    const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                     QRegularExpression::MultilineOption);
    int projectIncludes = 0;
    for (const SourceFile& file : sourceFilesOf({QStringLiteral("devices")})) {
        for (auto it = include.globalMatch(file.text); it.hasNext();) {
            const QString header = QFileInfo(it.next().captured(1)).fileName();
            const auto found = owners.find(header);
            if (found == owners.end() || found->second.count(file.folder))
                continue;
            ++projectIncludes;
            EXPECT_FALSE(found->second == std::set<QString>{QStringLiteral("view")})
                << file.path.toStdString() << " includes " << header.toStdString() << " of view/";
        }
    }
    // The walk read the machines' includes of the folders below them.
    EXPECT_GT(projectIncludes, 20);
}
