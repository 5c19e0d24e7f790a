// Toolpath configurations: defaults, process-wide numbering, owning list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

TEST(ToolpathConfig, DefaultsAndNumbering)
{
    RS_ToolpathConfig a;
    RS_ToolpathConfig b;
    EXPECT_EQ(b.getId(), a.getId() + 1);
    EXPECT_EQ(a.name, "Toolpath");
    EXPECT_EQ(a.type, 0);
    EXPECT_DOUBLE_EQ(a.maxDepth, 2.54);
    EXPECT_DOUBLE_EQ(a.startDepth, 0.0);
    EXPECT_TRUE(a.enabled);
    EXPECT_FALSE(a.tabsEnabled);

    b.name = "Pocket 1";
    b.type = 1;
    b.scanAngle = 45.0;
    std::unique_ptr<RS_ToolpathConfig> copy(b.clone());
    EXPECT_EQ(copy->getId(), b.getId() + 1);
    EXPECT_EQ(copy->name, "Pocket 1");
    EXPECT_EQ(copy->type, 1);
    EXPECT_DOUBLE_EQ(copy->scanAngle, 45.0);

    const int before = copy->getId();
    copy->init();
    EXPECT_EQ(copy->getId(), before + 1);
}

TEST(ToolpathConfig, ListOwnsAndNumberingNeverResets)
{
    RS_ToolpathList list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    list.add(nullptr);
    EXPECT_EQ(list.count(), 0u);

    auto* one = new RS_ToolpathConfig;
    auto* two = new RS_ToolpathConfig;
    list.add(one);
    list.add(two);
    EXPECT_EQ(list.count(), 2u);
    EXPECT_EQ(list.first(), one);
    EXPECT_EQ(list.last(), two);
    std::vector<RS_ToolpathConfig*> seen;
    for (RS_ToolpathConfig* c : list)
        seen.push_back(c);
    EXPECT_EQ(seen, (std::vector<RS_ToolpathConfig*>{one, two}));

    const int lastId = two->getId();
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    RS_ToolpathConfig after;
    EXPECT_GT(after.getId(), lastId);
}

TEST(ToolpathConfig, AddingAListedConfigAgainKeepsOneOwner)
{
    RS_ToolpathList list;
    auto* c = new RS_ToolpathConfig();
    list.add(c);
    list.add(c); // the list must not own it twice, or clearing would free it twice
    EXPECT_EQ(list.count(), 1u);
    list.clear();
    EXPECT_EQ(list.count(), 0u);
}
