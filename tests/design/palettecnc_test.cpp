// The CNC palette with stand-in dialogs: stock to work area, toolpaths into the drawing and the list, the
// selection check; and the toolpath view's menu.
#include <QTest>
#include <gtest/gtest.h>

#include "contourdialogbase.h"
#include "fake_page_window.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "laserregistration.h"
#include "layer_drawing.h"
#include "page_pictures.h"
#include "palettecnc.h"
#include "pocketdialogbase.h"
#include "rs_line.h"
#include "rs_toolpathlist.h"
#include "stocksetupdialogbase.h"
#include "toollibrarydialogbase.h"
#include "toolpathlistmodelbase.h"
#include "toolpathtreeview.h"

namespace {
struct StockValues {
    double width = 300;
    double height = 200;
    double thickness = 12;
    double safeHeight = 5;
    int zeroXY = 0;
    int zeroZ = 0;
};
StockValues stockValues;

class StandInStockDialog : public StockSetupDialogBase {
public:
    using StockSetupDialogBase::StockSetupDialogBase;
    double getStockWidth() const override { return stockValues.width; }
    double getStockHeight() const override { return stockValues.height; }
    double getStockThickness() const override { return stockValues.thickness; }
    double getStockSafeHeight() const override { return stockValues.safeHeight; }
    int getStockZeroXYIndex() const override { return stockValues.zeroXY; }
    int getStockZeroZIndex() const override { return stockValues.zeroZ; }
};

class StandInContourDialog : public ContourDialogBase {
public:
    using ContourDialogBase::ContourDialogBase;
    QString getName() const override { return QStringLiteral("Contour Toolpath1"); }
    int getToolId() const override { return 2; }
    int getFeatureMode() const override { return 0; }
    double getStartDepth() const override { return 0.5; }
    double getMaxDepth() const override { return 3.0; }
    int getContourMode() const override { return 2; }
    bool getEnableTabs() const override { return true; }
    double getTabsWidth() const override { return 4.0; }
    double getTabsHeight() const override { return 1.5; }
    int getTabsCount() const override { return 6; }
};

double pocketAngle = 45.8;

class StandInPocketDialog : public PocketDialogBase {
public:
    using PocketDialogBase::PocketDialogBase;
    QString getName() const override { return QStringLiteral("口袋 1"); }
    int getToolId() const override { return 1; }
    int getFeatureMode() const override { return 1; }
    double getStartDepth() const override { return 0.0; }
    double getMaxDepth() const override { return 2.0; }
    int getPocketMode() const override { return 1; }
    double getScanAngle() const override { return pocketAngle; }
};

class PaletteCNCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LaserRegistration::registerAll();
        StockSetupDialogBase::setFactory([](QWidget* parent) { return new StandInStockDialog(parent); });
        ToolLibraryDialogBase::setFactory([](QWidget* parent) { return new ToolLibraryDialogBase(parent); });
        ContourDialogBase::setFactory([](QWidget* parent) { return new StandInContourDialog(parent); });
        PocketDialogBase::setFactory([](QWidget* parent) { return new StandInPocketDialog(parent); });
    }

    std::vector<RS_ToolpathConfig*> toolpaths(LayerDrawing& drawing)
    {
        std::vector<RS_ToolpathConfig*> list;
        for (RS_ToolpathConfig* c : *drawing.drawing.getToolpathList())
            list.push_back(c);
        return list;
    }

    FakePageWindow window;
};
} // namespace

TEST_F(PaletteCNCTest, StockBecomesTheWorkArea)
{
    const std::pair<int, const char*> cases[] = {{0, "setDeviceRect(-150,-100,300,200)"},
                                                 {1, "setDeviceRect(0,0,300,200)"}};
    for (const auto& [zeroXY, rect] : cases) {
        stockValues.zeroXY = zeroXY;
        window.calls.clear();
        PaletteCNC palette;
        palette.onButtonStockSetupClicked();
        ASSERT_NE(palette.getStockSetupDialog(), nullptr);
        palette.getStockSetupDialog()->accept();
        EXPECT_EQ(window.calls, (QStringList{QLatin1String(rect), "setDeviceMatrix(1,0,0,1,0,0)"}));
        // The same dialog comes back, with its values.
        StockSetupDialogBase* first = palette.getStockSetupDialog();
        palette.onButtonStockSetupClicked();
        EXPECT_EQ(palette.getStockSetupDialog(), first);
    }
}

TEST_F(PaletteCNCTest, ContourNeedsASelectionAndGoesToTheSelectedObjects)
{
    LayerDrawing drawing({{0}});
    auto* line = new RS_Line(&drawing.drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    drawing.drawing.addEntity(line);
    PaletteCNC palette;

    palette.onButtonContourClicked();
    EXPECT_EQ(window.calls, QStringList{"notifySelectEntity"});
    EXPECT_EQ(palette.getContourDialog(), nullptr);

    window.selectedCount = 1;
    line->setSelected(true);
    palette.onButtonContourClicked();
    ASSERT_NE(palette.getContourDialog(), nullptr);
    palette.getContourDialog()->accept();
    palette.getContourDialog()->accept();
    ASSERT_EQ(toolpaths(drawing).size(), 2U);
    const RS_ToolpathConfig* config = toolpaths(drawing).back();
    EXPECT_EQ(config->type, 0);
    EXPECT_EQ(config->name, "Contour Toolpath1");
    EXPECT_EQ(config->toolId, 2);
    EXPECT_EQ(config->contourDirection, RS2::ContourInside);
    EXPECT_TRUE(config->tabsEnabled);
    EXPECT_DOUBLE_EQ(config->tabsHeight, 1.5);
    EXPECT_EQ(config->tabsCount, 6);
    EXPECT_EQ(line->getToolpathConfig(false), config);
    EXPECT_EQ(palette.getToolpathModel()->rowCount(), 2);
}

TEST_F(PaletteCNCTest, PocketAngleIsTruncatedToWholeDegrees)
{
    const double cases[][2] = {{45.8, 45}, {-30.5, -30}, {-0.9, 0}, {90, 90}};
    for (const auto& c : cases) {
        LayerDrawing drawing({{0}});
        pocketAngle = c[0];
        PaletteCNC palette;
        palette.onButtonPocketClicked();
        ASSERT_NE(palette.getPocketDialog(), nullptr);
        palette.getPocketDialog()->accept();
        ASSERT_EQ(toolpaths(drawing).size(), 1U);
        EXPECT_DOUBLE_EQ(toolpaths(drawing)[0]->scanAngle, c[1]) << c[0];
        EXPECT_EQ(toolpaths(drawing)[0]->name, "口袋 1");
        EXPECT_EQ(toolpaths(drawing)[0]->pocketDirection, RS2::PocketOffsetFill);
        EXPECT_EQ(palette.getToolpathModel()->data(palette.getToolpathModel()->index(0, 0)).toString(),
                  QStringLiteral("口袋 1"));
    }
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
