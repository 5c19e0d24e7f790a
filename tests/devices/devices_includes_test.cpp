// The machines stand on what lies below the canvas, not on the canvas: no file of devices/ includes a header of view/.
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "source_files.h"

TEST(DevicesIncludesTest, NoMachineFileIncludesAHeaderOfTheView)
{
    const std::map<QString, std::set<QString>> owners = headerFolders();
    ASSERT_TRUE(owners.count(QStringLiteral("qg_graphicview.h")));

    int projectIncludes = 0;
    for (const SourceFile& file : sourceFilesOf({QStringLiteral("devices")})) {
        for (const auto& [header, from] : includesOfOtherFolders(file, owners)) {
            ++projectIncludes;
            EXPECT_FALSE(from == std::set<QString>{QStringLiteral("view")})
                << file.path.toStdString() << " includes " << header.toStdString() << " of view/";
        }
    }
    // The walk read the machines' includes of the folders below them.
    EXPECT_GT(projectIncludes, 20);
}
