// The toolpath tree model: rows, keys, the check toggle passed down and the state read up, the rows of the
// toolpaths shown, disabled ones, and names typed into a row.
#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

#include "toolpathtreeitem.h"
#include "toolpathtreeviewmodel.h"

TEST(ToolpathTreeViewModelTest, RowsKeysAndTheModelContract)
{
    ToolpathTreeViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.getItemCount(), 0);

    ToolpathTreeItem* first = model.addItem(QStringLiteral("Contour Toolpath1"), nullptr);
    ToolpathTreeItem* second = model.addItem(QStringLiteral("Contour Toolpath1"), nullptr);
    ToolpathTreeItem* child = model.addItem(QStringLiteral("Pass"), first);
    model.addToolpath(QStringLiteral("Pocket Toolpath2"));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.getItemCount(), 4);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Contour Toolpath1"));
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("Pocket Toolpath2"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DecorationRole).typeId(), QMetaType::QIcon);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));

    const QModelIndex childIndex = model.index(0, 0, model.index(0, 0));
    EXPECT_EQ(model.itemOf(childIndex), child);
    EXPECT_EQ(model.parent(childIndex), model.index(0, 0));
    EXPECT_FALSE(model.parent(model.index(1, 0)).isValid());
    EXPECT_FALSE(model.index(5, 0).isValid());
    EXPECT_EQ(model.rowCount(model.index(0, 0).siblingAtColumn(0)), 1);

    // Same titles, different keys: 32 lower-case hex digits.
    const QRegularExpression keyPattern(QStringLiteral("^[0-9a-f]{32}$"));
    EXPECT_TRUE(keyPattern.match(first->getItemKey()).hasMatch()) << first->getItemKey().toStdString();
    EXPECT_NE(first->getItemKey(), second->getItemKey());
    EXPECT_EQ(second->getRow(), 1);
    EXPECT_EQ(child->getRow(), 0);
}

TEST(ToolpathTreeViewModelTest, TogglingTwiceClearsTheItemAndItsDescendants)
{
    ToolpathTreeViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ToolpathTreeItem* top = model.addItem(QStringLiteral("A"), nullptr);
    ToolpathTreeItem* middle = model.addItem(QStringLiteral("B"), top);
    ToolpathTreeItem* leaf = model.addItem(QStringLiteral("C"), middle);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy leafChanged(leaf, &ToolpathTreeItem::pIsCheckedChanged);

    const QModelIndex topIndex = model.index(0, 0);
    for (const QVariant& ignored : {QVariant(false), QVariant(int(Qt::Unchecked))}) {
        EXPECT_TRUE(model.setData(topIndex, ignored, Qt::CheckStateRole));
        EXPECT_TRUE(top->getIsChecked());
        EXPECT_TRUE(middle->getIsChecked());
        EXPECT_TRUE(leaf->getIsChecked());
        EXPECT_TRUE(model.setData(topIndex, ignored, Qt::CheckStateRole));
        EXPECT_FALSE(top->getIsChecked());
        EXPECT_FALSE(middle->getIsChecked());
        EXPECT_FALSE(leaf->getIsChecked());
    }
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(leafChanged.count(), 4);
    EXPECT_FALSE(model.setData(topIndex, QStringLiteral("x"), Qt::EditRole));
}

TEST(ToolpathTreeViewModelTest, ChildCheckStateReadsTheWholeSubtree)
{
    // Each case: flags of two children, and of the second child's two grandchildren; the parent's answer.
    struct Case {
        bool a;
        bool b;
        bool b1;
        bool b2;
        int expected;
    };
    const Case cases[] = {
        {false, false, false, false, Qt::Unchecked},
        {true, true, true, true, Qt::Checked},
        {true, false, false, false, Qt::PartiallyChecked},
        // An unchecked child whose own children are all checked counts as unchecked.
        {false, false, true, true, Qt::Unchecked},
        // A partly checked grandchild level makes the answer partial at once.
        {true, true, true, false, Qt::PartiallyChecked},
    };
    for (const Case& c : cases) {
        ToolpathTreeItem root(QStringLiteral("root"), nullptr);
        auto* a = new ToolpathTreeItem(QStringLiteral("a"), &root);
        auto* b = new ToolpathTreeItem(QStringLiteral("b"), &root);
        root.appendChildItem(a);
        root.appendChildItem(b);
        auto* b1 = new ToolpathTreeItem(QStringLiteral("b1"), b);
        auto* b2 = new ToolpathTreeItem(QStringLiteral("b2"), b);
        b->appendChildItem(b1);
        b->appendChildItem(b2);
        a->setIsChecked(c.a);
        b->setIsChecked(c.b);
        b1->setIsChecked(c.b1);
        b2->setIsChecked(c.b2);
        EXPECT_EQ(root.getChildCheckState(), c.expected) << c.a << c.b << c.b1 << c.b2;
    }
    ToolpathTreeItem lone(QStringLiteral("lone"), nullptr);
    EXPECT_EQ(lone.getChildCheckState(), Qt::Checked);
    EXPECT_EQ(lone.getRow(), 0);
    ToolpathTreeItem stranger(QStringLiteral("stranger"), &lone);
    EXPECT_EQ(stranger.getRow(), -1);
}

TEST(ToolpathTreeViewModelTest, ShownToolpathsReplaceTheRowsOnlyWhenTheyChanged)
{
    ToolpathTreeViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const auto titles = [&model] {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row, 0)).toString();
        return out;
    };
    model.showToolpaths({{4, QStringLiteral("Contour Toolpath1")}, {7, QStringLiteral("Pocket Toolpath2")}});
    EXPECT_EQ(titles(), (QStringList{"Contour Toolpath1", "Pocket Toolpath2"}));
    EXPECT_EQ(model.getItemCount(), 2);
    EXPECT_EQ(resets.count(), 1);
    // Asked again with the same toolpaths (every repaint asks): the rows stay as they are.
    model.showToolpaths({{4, QStringLiteral("Contour Toolpath1")}, {7, QStringLiteral("Pocket Toolpath2")}});
    EXPECT_EQ(resets.count(), 1);

    // The first gone, a third made: the pocket keeps its check.
    ASSERT_TRUE(model.setData(model.index(1, 0), QVariant(), Qt::CheckStateRole));
    model.showToolpaths({{7, QStringLiteral("Pocket Toolpath2")}, {9, QStringLiteral("Contour Toolpath3")}});
    EXPECT_EQ(titles(), (QStringList{"Pocket Toolpath2", "Contour Toolpath3"}));
    EXPECT_TRUE(model.itemOf(model.index(0, 0))->getIsChecked());
    EXPECT_FALSE(model.itemOf(model.index(1, 0))->getIsChecked());
    EXPECT_EQ(model.getItemCount(), 2);
    EXPECT_EQ(resets.count(), 2);

    // A row added by hand goes at the next showing.
    model.addToolpath(QStringLiteral("Stray"));
    model.showToolpaths({{7, QStringLiteral("Pocket Toolpath2")}, {9, QStringLiteral("Contour Toolpath3")}});
    EXPECT_EQ(titles(), (QStringList{"Pocket Toolpath2", "Contour Toolpath3"}));
    EXPECT_EQ(resets.count(), 3);
    // Another toolpath of the same title is another row: it does not take the check.
    ASSERT_TRUE(model.setData(model.index(1, 0), QVariant(), Qt::CheckStateRole));
    model.showToolpaths({{7, QStringLiteral("Pocket Toolpath2")}, {10, QStringLiteral("Contour Toolpath3")}});
    EXPECT_EQ(titles(), (QStringList{"Pocket Toolpath2", "Contour Toolpath3"}));
    EXPECT_FALSE(model.itemOf(model.index(1, 0))->getIsChecked());
    EXPECT_EQ(resets.count(), 4);
    model.showToolpaths({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.getItemCount(), 0);
}

// A disabled toolpath's row says so, in its text, its greyed picture and its tip, and is made again when only that
// changed; a name typed into a toolpath's row is handed on, not taken by the row, which shows the drawing's name until
// the drawing's toolpath changes. A row added by title has no toolpath and no name to edit.
TEST(ToolpathTreeViewModelTest, DisabledRowsAndNamesTypedIntoARow)
{
    ToolpathTreeViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy asked(&model, &ToolpathTreeViewModel::renameAsked);
    model.showToolpaths({{4, QStringLiteral("Outline"), true}, {7, QStringLiteral("Pocket Toolpath2"), false}});
    const QModelIndex on = model.index(0, 0);
    const QModelIndex off = model.index(1, 0);
    EXPECT_EQ(model.data(on).toString(), QStringLiteral("Outline"));
    EXPECT_EQ(model.data(off).toString(), QStringLiteral("Pocket Toolpath2 (disabled)"));
    EXPECT_EQ(model.data(off, Qt::EditRole).toString(), QStringLiteral("Pocket Toolpath2"));
    EXPECT_TRUE(model.data(on, ToolpathTreeViewModel::EnabledRole).toBool());
    EXPECT_FALSE(model.data(off, ToolpathTreeViewModel::EnabledRole).toBool());
    EXPECT_FALSE(model.data(on, Qt::ToolTipRole).isValid());
    EXPECT_TRUE(model.data(off, Qt::ToolTipRole).toString().contains(QLatin1String("Disable")));
    const QImage shown = model.data(on, Qt::DecorationRole).value<QIcon>().pixmap(32).toImage();
    const QImage greyed = model.data(off, Qt::DecorationRole).value<QIcon>().pixmap(32).toImage();
    EXPECT_NE(shown, greyed);
    EXPECT_EQ(model.toolpathAt(off), 7);
    EXPECT_TRUE(model.flags(on).testFlag(Qt::ItemIsEditable));

    // Enabled again: the same toolpaths, so only that makes the rows again.
    EXPECT_TRUE(model.showToolpaths({{4, QStringLiteral("Outline"), true}, {7, QStringLiteral("Pocket Toolpath2")}}));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Pocket Toolpath2"));
    EXPECT_EQ(resets.count(), 2);

    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Rim"), Qt::EditRole));
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 4);
    EXPECT_EQ(asked.at(0).at(1).toString(), QStringLiteral("Rim"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Outline"));

    model.addToolpath(QStringLiteral("Stray"));
    const QModelIndex stray = model.index(2, 0);
    EXPECT_FALSE(model.flags(stray).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(model.toolpathAt(stray), -1);
    EXPECT_FALSE(model.setData(stray, QStringLiteral("Other"), Qt::EditRole));
    EXPECT_EQ(asked.count(), 1);
}
