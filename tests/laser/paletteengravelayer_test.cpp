// The engrave-layer palette over a real drawing through the facade: speeds as the facade keeps them, the row
// commands on the highlighted row, the moved row kept current until another layer is, and how it looks.
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "engravelayeritem.h"
#include "fake_windows.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "layer_drawing.h"
#include "page_pictures.h"
#include "paletteengravelayer.h"

namespace {
QListWidget* layerList(PaletteEngraveLayer& palette)
{
    return palette.findChild<QListWidget*>(QStringLiteral("ListWidget"));
}

EngraveLayerItem* layerRow(PaletteEngraveLayer& palette, int i)
{
    return qobject_cast<EngraveLayerItem*>(layerList(palette)->itemWidget(layerList(palette)->item(i)));
}

// Up, Down, Delete: the strip's three buttons in order.
void clickLayerStrip(PaletteEngraveLayer& palette, int index)
{
    QWidget* strip = palette.findChild<QWidget*>(QStringLiteral("Control"));
    QTest::mouseClick(strip->findChildren<FluToolButton*>().value(index), Qt::LeftButton);
}
} // namespace

TEST(PaletteEngraveLayerTest, SpeedsShowAsTheFacadeKeepsThemWhateverTheUnits)
{
    FakeWindows window;
    for (const bool mm : {true, false}) {
        window.view.mm = mm;
        window.view.feedSec = mm;
        LayerDrawing drawing({{0, 1000}, {2, 4800, 55}});
        PaletteEngraveLayer palette;
        palette.updateLayerInfos();
        ASSERT_EQ(palette.getRowCount(), 2);
        EXPECT_EQ(layerRow(palette, 1)->getLayerId(), 2);
        const QList<FluLineEdit*> fields = layerRow(palette, 1)->findChildren<FluLineEdit*>();
        EXPECT_EQ(fields.value(0)->text(), QStringLiteral("4800.00")) << mm;
        EXPECT_EQ(fields.value(1)->text(), QStringLiteral("55.00"));
    }

    // Without a drawing: no rows, and the commands do nothing.
    PaletteEngraveLayer empty;
    empty.updateLayerInfos();
    EXPECT_EQ(empty.getRowCount(), 0);
    EXPECT_EQ(empty.getSelectedRow(), -1);
    for (int button : {0, 1, 2})
        clickLayerStrip(empty, button);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST(PaletteEngraveLayerTest, CommandsActOnTheHighlightedRowAndAMovedRowStaysCurrent)
{
    FakeWindows window;
    LayerDrawing drawing({{0}, {2}, {4}});
    PaletteEngraveLayer palette;
    palette.show();
    palette.updateLayerInfos();
    // The active layer's row is highlighted, and it is the one the buttons act on.
    EXPECT_EQ(layerList(palette)->currentRow(), 0);
    EXPECT_EQ(palette.getSelectedRow(), 0);
    clickLayerStrip(palette, 2);
    EXPECT_EQ(window.calls, QStringList{"onDlgDeleteLayer(0)"});

    // Up on the first row and Down on the last do nothing.
    clickLayerStrip(palette, 0);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 2, 4}));
    emit layerList(palette)->itemClicked(layerList(palette)->item(2));
    clickLayerStrip(palette, 1);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 2, 4}));

    // Up on the last row moves layer 4 before layer 2; after the rebuild its new row is current.
    clickLayerStrip(palette, 0);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 4, 2}));
    palette.updateLayerInfos();
    EXPECT_EQ(layerRow(palette, 1)->getLayerId(), 4);
    EXPECT_EQ(layerList(palette)->currentRow(), 1);
    clickLayerStrip(palette, 1);
    palette.updateLayerInfos();
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(layerList(palette)->currentRow(), 2);
    // Until another layer is to be current, as in the laser palette: one made active takes the current row.
    drawing.drawing.getEngraveLayerList()->activate(drawing.layer(2));
    palette.updateLayerInfos();
    EXPECT_EQ(layerList(palette)->currentRow(), 1);

    // A double-click opens that layer's settings.
    window.calls.clear();
    emit layerList(palette)->itemDoubleClicked(layerList(palette)->item(1));
    EXPECT_EQ(window.calls, QStringList{"onLayerPropertiesClicked(2)"});
}

TEST(PaletteEngraveLayerTest, APairsImageRowReadsApartAndTheActiveLayersRowIsCurrent)
{
    FakeWindows window;
    LayerDrawing drawing({{0}, {2}, {3, 4800, 40, 2}});
    // Made with no place of its own in the layer order, as a photo's image layer is, and active.
    drawing.layer(3)->order = 0;
    drawing.drawing.getEngraveLayerList()->activate(drawing.layer(3));
    PaletteEngraveLayer palette;
    palette.updateLayerInfos();
    ASSERT_EQ(palette.getRowCount(), 3);
    const auto name = [&palette](int i) { return layerRow(palette, i)->findChild<QLabel*>(QStringLiteral("Text")); };
    EXPECT_EQ(name(1)->text(), QStringLiteral("01"));
    EXPECT_TRUE(name(2)->text().isEmpty());
    EXPECT_FALSE(name(2)->pixmap().isNull());
    EXPECT_EQ(layerList(palette)->currentRow(), 2);
    EXPECT_EQ(palette.getSelectedRow(), 2);
}

TEST(PaletteEngraveLayerTest, PicturesInBothThemesAndLanguages)
{
    FakeWindows window;
    LayerDrawing drawing({{0}, {2, 1200, 80, 1}, {5, 3000, 30, 2}});
    const QStringList saved = grabPagePictures(QStringLiteral("paletteengravelayer"), QSize(360, 220), [] {
        auto* palette = new PaletteEngraveLayer();
        palette->updateLayerInfos();
        return palette;
    });
    EXPECT_EQ(saved.size(), 4);
}
