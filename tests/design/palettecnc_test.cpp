// The CNC palette: the contour button's selection check, and the toolpath view's menu.
#include <QTest>
#include <gtest/gtest.h>

#include "fake_project_window.h"
#include "page_pictures.h"
#include "palettecnc.h"
#include "toolpathtreeview.h"
#include "toolpathtreeviewmodel.h"

namespace {
class PaletteCNCTest : public ::testing::Test {
protected:
    FakeProjectWindow window;
};
} // namespace

TEST_F(PaletteCNCTest, ContourAsksForASelectionFirst)
{
    PaletteCNC palette;
    palette.onButtonContourClicked();
    EXPECT_EQ(window.calls, QStringList{"notifySelectEntity"});
    // With a selection nothing is asked; the contour dialog is not part of the program yet.
    window.calls.clear();
    window.selectedCount = 1;
    palette.onButtonContourClicked();
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(PaletteCNCTest, ToolpathViewOffersItsMenuOverItemsOnly)
{
    PaletteCNC palette;
    palette.resize(360, 600);
    palette.show();
    palette.getToolpathModel()->addToolpath(QStringLiteral("Contour Toolpath1"));
    auto* view = palette.findChild<ToolpathTreeView*>(QStringLiteral("TreeToolpath"));
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    const QRect first = view->visualRect(palette.getToolpathModel()->index(0, 0));
    EXPECT_TRUE(view->hasMenuAt(first.center()));
    EXPECT_FALSE(view->hasMenuAt(QPoint(first.center().x(), first.bottom() + 40)));
    QStringList texts;
    for (QAction* action : view->getMenuActions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Bring to front", "Send to back", "Edit", "Delete", "Disable", "Copy", "Rename"}));
    ToolpathTreeView bare;
    EXPECT_FALSE(bare.hasMenuAt(QPoint(5, 5)));
}

TEST_F(PaletteCNCTest, PicturesInBothThemesAndLanguages)
{
    const QStringList saved = grabPagePictures(QStringLiteral("palettecnc"), QSize(360, 620), [] {
        auto* palette = new PaletteCNC();
        palette->getToolpathModel()->addToolpath(QStringLiteral("Contour Toolpath1"));
        palette->getToolpathModel()->addToolpath(QStringLiteral("Pocket Toolpath2"));
        return palette;
    });
    EXPECT_EQ(saved.size(), 4);
}
