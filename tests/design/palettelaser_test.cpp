// The laser palette over a real drawing through the facade: rows and units, the row commands on the current
// row, rebuilds only on change and never under an edit, and the machine's job state, which changes nothing.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "engravelayeritem.h"
#include "fake_camera_window.h"
#include "fake_windows.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "laserdef.h"
#include "layer_drawing.h"
#include "messagecatcher.h"
#include "page_pictures.h"
#include "palettelaser.h"
#include "rs_group.h"
#include "rs_line.h"

namespace {
class PaletteLaserTest : public ::testing::Test {
protected:
    static QListWidget* list(PaletteLaser& palette)
    {
        return palette.findChild<QListWidget*>(QStringLiteral("ListWidget"));
    }
    static EngraveLayerItem* row(PaletteLaser& palette, int i)
    {
        return qobject_cast<EngraveLayerItem*>(list(palette)->itemWidget(list(palette)->item(i)));
    }
    static QString shownSpeed(PaletteLaser& palette, int i)
    {
        return row(palette, i)->findChildren<FluLineEdit*>().value(0)->text();
    }
    static void clickStrip(PaletteLaser& palette, int index)
    {
        // Up, Down, Delete: the three tool buttons of the strip, in order.
        QWidget* strip = palette.findChild<QWidget*>(QStringLiteral("Control"));
        FluToolButton* button = strip->findChildren<FluToolButton*>().value(index);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    FakeWindows window;
};
} // namespace

TEST_F(PaletteLaserTest, RowsShowTheLayersInTheUnitsOfThePreferences)
{
    struct Case {
        bool mm;
        bool perSecond;
        int speed;
        const char* shown;
    };
    const Case cases[] = {{true, true, 4800, "80.00"},
                          {true, false, 4800, "4800.00"},
                          {false, false, 4800, "188.98"},
                          {false, false, 2540, "100.00"},
                          {false, true, 1524, "1.00"}};
    for (const Case& c : cases) {
        LayerDrawing drawing({{0, 1000}, {2, c.speed, 55}});
        window.view.mm = c.mm;
        window.view.feedSec = c.perSecond;
        PaletteLaser palette;
        palette.updateLayerInfos();
        ASSERT_EQ(palette.getRowCount(), 2);
        EXPECT_EQ(shownSpeed(palette, 1), QLatin1String(c.shown)) << c.mm << c.perSecond << c.speed;
        EXPECT_EQ(row(palette, 1)->getLayerId(), 2);
        EXPECT_EQ(row(palette, 1)->getRow(), 1);
        EXPECT_EQ(row(palette, 1)->findChildren<FluLineEdit*>().value(1)->text(), QStringLiteral("55.00"));
    }

    // No current drawing: no rows and no current row.
    PaletteLaser empty;
    empty.updateLayerInfos();
    EXPECT_EQ(empty.getRowCount(), 0);
    EXPECT_EQ(list(empty)->currentRow(), -1);
    EXPECT_EQ(empty.getSelectedRow(), -1);
}

TEST_F(PaletteLaserTest, CommandsActOnTheHighlightedRow)
{
    LayerDrawing drawing({{0}, {2}, {4}});
    PaletteLaser palette;
    palette.show();
    palette.updateLayerInfos();
    // Before any click the highlighted row is the active layer's, and that is the row the commands act on.
    EXPECT_EQ(list(palette)->currentRow(), 0);
    EXPECT_EQ(palette.getSelectedRow(), 0);
    clickStrip(palette, 2);
    EXPECT_EQ(window.calls, QStringList{"onDlgDeleteLayer(0)"});

    // Up from the first row and Down from the last do nothing.
    window.calls.clear();
    clickStrip(palette, 0);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 2, 4}));
    list(palette)->setCurrentRow(2);
    clickStrip(palette, 1);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 2, 4}));

    // Up on row 2 moves layer 4 to index 1; the redraw's rebuild keeps the moved row current.
    clickStrip(palette, 0);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 4, 2}));
    EXPECT_EQ(drawing.layer(4)->order, 1);
    palette.updateLayerInfos();
    EXPECT_EQ(row(palette, 1)->getLayerId(), 4);
    EXPECT_EQ(list(palette)->currentRow(), 1);
    clickStrip(palette, 1);
    EXPECT_EQ(drawing.order(), (std::vector<int>{0, 2, 4}));
    palette.updateLayerInfos();
    EXPECT_EQ(list(palette)->currentRow(), 2);
    EXPECT_EQ(row(palette, 2)->getLayerId(), 4);

    // A click makes its row the one acted on; a double-click opens that layer's settings.
    window.calls.clear();
    QListWidgetItem* first = list(palette)->item(0);
    emit list(palette)->itemClicked(first);
    EXPECT_EQ(palette.getSelectedRow(), 0);
    emit list(palette)->itemDoubleClicked(list(palette)->item(1));
    clickStrip(palette, 2);
    EXPECT_EQ(window.calls, (QStringList{"onLayerPropertiesClicked(2)", "onDlgDeleteLayer(0)"}));
}

// A photo lands on the image layer of the active pair, which shares the pair's number with the pair's line or fill
// layer: the two rows must read apart, and the photo's row is the current one, as its layer is the active one.
TEST_F(PaletteLaserTest, APairsImageRowReadsApartFromItsLineRowAndTheActiveLayersRowIsCurrent)
{
    const auto nameOf = [](EngraveLayerItem* r) { return r->findChild<QLabel*>(QStringLiteral("Text")); };
    struct Case {
        const char* what;
        std::initializer_list<LayerSpec> layers;
        int active;
        std::vector<bool> pictures; // per row: a picture in place of the number
        std::vector<const char*> numbers;
        int currentRow;
    };
    const Case cases[] = {
        {"line and image layer of pair 01", {{0}, {2}, {3, 4800, 40, 2}}, 3, {false, false, true}, {"00", "01", ""}, 2},
        {"an image layer alone", {{0}, {3, 4800, 40, 2}}, 3, {false, false}, {"00", "01"}, 1},
        {"another pair's line layer", {{2}, {5, 4800, 40, 2}}, 2, {false, false}, {"01", "02"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerDrawing drawing(c.layers);
        // An image layer is made with no place of its own in the layer order, as a photo's is.
        for (const LayerSpec& spec : c.layers)
            drawing.layer(spec.id)->order = (spec.id & 1) != 0 ? 0 : drawing.layer(spec.id)->order;
        drawing.drawing.getEngraveLayerList()->activate(drawing.layer(c.active));
        PaletteLaser palette;
        palette.updateLayerInfos();
        ASSERT_EQ(palette.getRowCount(), static_cast<int>(c.pictures.size()));
        for (int i = 0; i < palette.getRowCount(); ++i) {
            QLabel* name = nameOf(row(palette, i));
            EXPECT_EQ(!name->pixmap().isNull(), c.pictures[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(name->text(), QLatin1String(c.numbers[static_cast<size_t>(i)])) << i;
        }
        EXPECT_EQ(list(palette)->currentRow(), c.currentRow);
        EXPECT_EQ(palette.getSelectedRow(), c.currentRow);
    }
}

// The current row is the layer of the selected shapes (a group's members each count, an undone shape none), none
// while they span layers, and the active layer's without a selection; a moved row stays current until another
// layer is to be.
TEST_F(PaletteLaserTest, TheCurrentRowFollowsTheLayerOfTheSelectedShapes)
{
    LayerDrawing drawing({{0}, {2}, {4}});
    drawing.drawing.getEngraveLayerList()->activate(drawing.layer(4));
    const auto shape = [&drawing](RS_EntityContainer* parent, int layerId) {
        auto* line = new RS_Line(parent, RS_Vector(0, 0), RS_Vector(10, 0));
        line->setEngraveConfig(drawing.layer(layerId));
        parent->addEntity(line);
        return line;
    };
    RS_Line* on0 = shape(&drawing.drawing, 0);
    RS_Line* on2 = shape(&drawing.drawing, 2);
    auto* mixed = new RS_Group(&drawing.drawing, true);
    shape(mixed, 2);
    shape(mixed, 4);
    drawing.drawing.addEntity(mixed);
    auto* alike = new RS_Group(&drawing.drawing, true);
    shape(alike, 2);
    shape(alike, 2);
    drawing.drawing.addEntity(alike);
    RS_Line* undone = shape(&drawing.drawing, 0);
    undone->setUndoState(true);

    struct Case {
        const char* what;
        std::vector<RS_Entity*> selected;
        int currentRow;
    };
    const Case cases[] = {
        {"nothing: the active layer's", {}, 2},
        {"a shape on 00", {on0}, 0},
        {"a shape on 01", {on2}, 1},
        {"a group of 01 and 02", {mixed}, -1},
        {"a group all on 01", {alike}, 1},
        {"shapes on 00 and 01", {on0, on2}, -1},
        {"a shape on 01 beside an undone one on 00", {on2, undone}, 1},
        {"an undone shape alone", {undone}, 2},
    };
    PaletteLaser palette;
    palette.show();
    for (const Case& c : cases) {
        for (RS_Entity* e : drawing.drawing)
            e->setSelected(false);
        for (RS_Entity* e : c.selected)
            e->setSelected(true);
        palette.updateLayerInfos();
        EXPECT_EQ(list(palette)->currentRow(), c.currentRow) << c.what;
        EXPECT_EQ(palette.getSelectedRow(), c.currentRow) << c.what;
    }

    // The user's click on a row holds while the selection stays; Up keeps the moved row current through the
    // rebuild; a shape of another layer picked then makes its row current.
    on0->setSelected(true);
    palette.updateLayerInfos();
    list(palette)->setCurrentRow(2);
    palette.updateLayerInfos();
    EXPECT_EQ(palette.getSelectedRow(), 2);
    clickStrip(palette, 0);
    palette.updateLayerInfos();
    ASSERT_EQ(drawing.order(), (std::vector<int>{0, 4, 2}));
    EXPECT_EQ(list(palette)->currentRow(), 1);
    on0->setSelected(false);
    on2->setSelected(true);
    palette.updateLayerInfos();
    EXPECT_EQ(list(palette)->currentRow(), 2);
    EXPECT_EQ(row(palette, 2)->getLayerId(), 2);
}

TEST_F(PaletteLaserTest, RebuildsOnlyOnChangeAndNeverUnderAnEdit)
{
    LayerDrawing drawing({{0}, {2}});
    PaletteLaser palette;
    palette.resize(360, 500);
    palette.show();
    palette.updateLayerInfos();
    EngraveLayerItem* before = row(palette, 1);
    palette.updateLayerInfos();
    EXPECT_EQ(row(palette, 1), before);

    // A changed layer updates its row, unless a row's field has the focus: then the update waits for the focus
    // to leave, so the text being typed stays.
    drawing.layer(2)->maxPower = 70;
    FluLineEdit* edit = before->findChildren<FluLineEdit*>().value(0);
    FluLineEdit* power = before->findChildren<FluLineEdit*>().value(1);
    palette.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->setText(QStringLiteral("12"));
    palette.updateLayerInfos();
    EXPECT_EQ(power->text(), QStringLiteral("40.00"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    palette.setFocus();
    QCoreApplication::processEvents();
    // Leaving the field sent the typed speed; the rows then show the layer as it is, in the same widgets.
    EXPECT_EQ(drawing.layer(2)->speed, 720);
    EXPECT_EQ(row(palette, 1), before);
    EXPECT_EQ(power->text(), QStringLiteral("70.00"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.00"));

    // Other layers or other units make the rows again.
    window.view.feedSec = false;
    palette.updateLayerInfos();
    EngraveLayerItem* again = row(palette, 1);
    EXPECT_NE(again, before);
    EXPECT_EQ(shownSpeed(palette, 1), QStringLiteral("720.00"));
    drawing.drawing.getEngraveLayerList()->add(new RS_EngraveConfig(4));
    palette.updateLayerInfos();
    EXPECT_EQ(palette.getRowCount(), 3);
    EXPECT_NE(row(palette, 1), again);
}

TEST_F(PaletteLaserTest, ButtonsReachTheWindowAndHide)
{
    PaletteLaser palette;
    palette.show();
    const QList<FluPushButton*> buttons = palette.findChildren<FluPushButton*>();
    ASSERT_EQ(buttons.size(), 5);
    // Update Overlay, Trace, Fast move, Home, Focus.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    QTest::mouseClick(buttons[3], Qt::LeftButton);
    QTest::mouseClick(buttons[4], Qt::LeftButton);
    EXPECT_EQ(window.calls, (QStringList{"onDeviceMove", "onDeviceHomeClicked", "onDeviceFocusClicked"}));

    // The camera buttons reach the camera: without a stream it asks to switch the camera first.
    FakeCameraWindow camera(QStringLiteral(TK_TEST_OUTPUT_DIR "/palette_camera"));
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QTest::mouseClick(palette.findChildren<FluToolButton*>().value(0), Qt::LeftButton);
    EXPECT_EQ(camera.calls, (QStringList{"alert change camera", "alert change camera", "camera settings"}));

    palette.setCameraButtonsVisible(false);
    EXPECT_FALSE(buttons[0]->isVisible());
    EXPECT_FALSE(buttons[1]->isVisible());
    EXPECT_TRUE(buttons[2]->isVisible());
    EXPECT_TRUE(buttons[4]->isVisible());
    palette.setTouchButtonVisible(false);
    EXPECT_FALSE(buttons[4]->isVisible());
    EXPECT_TRUE(buttons[3]->isVisible());
}

// The palette hears the machine's job state on the event bus; nothing it shows or offers depends on a job, so
// neither a running job nor its end, completed or not, changes what the user sees or can press.
TEST_F(PaletteLaserTest, AJobRunningOrEndingLeavesThePaletteAsItWas)
{
    const QString topic = QStringLiteral("ProduceStateInfo");
    const bool heardBefore = FluEventBus::getInstance()->getRegisteredEventsName().contains(topic);
    {
        LayerDrawing drawing({{0}, {2, 1200, 80}, {4}});
        PaletteLaser palette;
        palette.resize(360, 520);
        palette.updateLayerInfos();
        list(palette)->setCurrentRow(2);
        palette.setTouchButtonVisible(false);
        palette.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
        ASSERT_EQ(palette.getRowCount(), 3);
        EXPECT_TRUE(FluEventBus::getInstance()->getRegisteredEventsName().contains(topic));
        const QImage shown = palette.grab().toImage();

        struct Case {
            const char* what;
            ProduceState state;
        };
        const Case cases[] = {
            {"running", {1, 0, 0}},
            {"completed", {0, ProduceState::kJobCompleted, 1}},
            {"stopped or refused", {0, 0, 1}},
            {"idle again", {0, 0, 0}},
        };
        for (const Case& c : cases) {
            window.machine.produce = c.state;
            const MessageCatcher catcher;
            // Delivered on this thread before post returns.
            FluEventBus::getInstance()->post(topic, {});
            EXPECT_TRUE(catcher.all().isEmpty()) << c.what << ": " << catcher.all().join(' ').toStdString();
            EXPECT_EQ(palette.getRowCount(), 3) << c.what;
            EXPECT_EQ(list(palette)->currentRow(), 2) << c.what;
            EXPECT_EQ(palette.getSelectedRow(), 2) << c.what;
            EXPECT_EQ(shownSpeed(palette, 1), QStringLiteral("20.00")) << c.what;
            for (QWidget* button : palette.findChildren<FluPushButton*>())
                EXPECT_TRUE(button->isEnabled()) << c.what;
            for (QWidget* button : palette.findChildren<FluToolButton*>())
                EXPECT_TRUE(button->isEnabled()) << c.what;
            EXPECT_FALSE(palette.findChildren<FluPushButton*>().value(4)->isVisible()) << c.what;
            EXPECT_EQ(palette.grab().toImage(), shown) << c.what;
            EXPECT_TRUE(window.calls.isEmpty()) << c.what;
        }
    }
    // The subscription goes with the palette.
    EXPECT_EQ(FluEventBus::getInstance()->getRegisteredEventsName().contains(topic), heardBefore);
}

TEST_F(PaletteLaserTest, PicturesInBothThemesAndLanguages)
{
    LayerDrawing drawing({{0}, {2, 1200, 80, 1}, {5, 3000, 30, 2}, {8}});
    const QStringList saved = grabPagePictures(QStringLiteral("palettelaser"), QSize(360, 520), [] {
        auto* palette = new PaletteLaser();
        palette->updateLayerInfos();
        return palette;
    });
    EXPECT_EQ(saved.size(), 4);
}
