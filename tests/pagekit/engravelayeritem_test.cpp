// Engrave-layer rows editing the layers of a real drawing through the facade, which they reach through the main
// window's project role (a stand-in here).
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "engravelayerheader.h"
#include "engravelayeritem.h"
#include "fake_project_window.h"
#include "flucombobox.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "layer_drawing.h"
#include "page_pictures.h"

namespace {
// The edits are told apart only by their order among the row's children: speed first, power
// second. Another FluLineEdit placed before them in the row would shift both helpers. With too few
// edits, value() gives a null pointer.
FluLineEdit* speedEdit(EngraveLayerItem& row) { return row.findChildren<FluLineEdit*>().value(0); }
FluLineEdit* powerEdit(EngraveLayerItem& row) { return row.findChildren<FluLineEdit*>().value(1); }

// A row bound to layer id as the palette fills it, with the speed shown in the given unit.
void fillRow(EngraveLayerItem& row, LayerDrawing& drawing, int id, double scale = 60.0)
{
    row.setLayerId(id);
    row.setLayerMode(static_cast<int>(drawing.layer(id)->mode));
    row.setSpeedUnitScale(scale);
    // The layer keeps mm/min while the row is given the shown unit: with the default scale of 60,
    // a stored 4800 is passed as 80.
    row.setLayerSpeed(drawing.layer(id)->speed / scale);
    row.setLayerPower(drawing.layer(id)->maxPower);
}
} // namespace

TEST(EngraveLayerItemTest, BindingShowsTheSlotNumberAndSwatch)
{
    struct Case {
        int id;
        const char* name;
        QRgb swatch;
    };
    // Ids go in pairs, an even one and the next odd one, and the name is the id halved without
    // remainder: 2 and 3 both show 01, and 11 shows 05. Both ids of a pair share the swatch, as 2
    // and 3 do here.
    const Case cases[] = {{0, "00", 0x000000}, {2, "01", 0xFF0000}, {3, "01", 0xFF0000},  {4, "02", 0xFF8000},
                          {6, "03", 0x8800F2}, {8, "04", 0x0000FB}, {11, "05", 0xFB00FB}, {12, "06", 0x000000}};
    for (const Case& c : cases) {
        EngraveLayerItem row;
        row.setLayerId(c.id);
        EXPECT_EQ(row.getLayerId(), c.id);
        EXPECT_EQ(row.findChild<QLabel*>(QStringLiteral("Text"))->text(), QLatin1String(c.name)) << c.id;
        // rgb() sets the alpha byte to FF, which the table leaves out, so it is masked off before
        // comparing.
        EXPECT_EQ(EngraveLayerItem::swatchColor(c.id).rgb() & 0xFFFFFF, c.swatch) << c.id;
        // Padding to six digits keeps leading zeros: 0x0000FB becomes #FF0000FB, where an unpadded
        // number would give #FFFB.
        const QString hex = QStringLiteral("#FF%1").arg(c.swatch, 6, 16, QLatin1Char('0')).toUpper();
        const QString sheet = row.findChild<QLabel*>(QStringLiteral("Text"))->styleSheet();
        EXPECT_TRUE(sheet.contains(QStringLiteral("background:") + hex)) << sheet.toStdString();
    }
}

TEST(EngraveLayerItemTest, ModeShownAndChangedOnVectorLayersOnly)
{
    FakeProjectWindow project;
    // Modes 7 and -1 are outside the known range and fall back to the text of mode 0.
    const std::pair<int, const char*> shown[] = {{0, "线条"}, {1, "填充"}, {2, "图像"}, {7, "线条"}, {-1, "线条"}};
    EngraveLayerItem row;
    for (const auto& [mode, text] : shown) {
        row.setLayerMode(mode);
        EXPECT_EQ(row.findChild<FluComboBox*>()->getText(), QString::fromUtf8(text)) << mode;
    }

    LayerDrawing drawing({{2}, {3, 4800, 40, 2}});
    EngraveLayerItem vector;
    fillRow(vector, drawing, 2);
    // Emitting the signal by hand reaches the row's handler without opening the list; index 1 is
    // the fill mode.
    emit vector.findChild<FluComboBox*>()->indexChanged(1);
    EXPECT_EQ(drawing.layer(2)->mode, RS2::EngraveFill);
    // An image layer's selector offers nothing; a stray index changes nothing either.
    EngraveLayerItem image;
    fillRow(image, drawing, 3);
    auto* combo = image.findChild<FluComboBox*>();
    image.show();
    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(combo->getText(), QStringLiteral("图像"));
    emit combo->indexChanged(1);
    EXPECT_EQ(drawing.layer(3)->mode, RS2::EngraveImage);
}

TEST(EngraveLayerItemTest, TypedSpeedAndPowerAreRoundedClampedAndStored)
{
    FakeProjectWindow project;
    struct Case {
        const char* typed;
        const char* shown;
        int stored; // speed in mm/min or power in percent
    };
    // The limit of 1000 mm/s is 60000 mm/min, so 2000 is cut to that, and a negative speed becomes
    // 0. Text that is no number stays in the field and leaves the layer at its default of 4800.
    const Case speeds[] = {{"12.3456", "12.35", 741}, {"-5", "0.00", 0},    {"2000", "1000.00", 60000},
                           {"80", "80.00", 4800},     {"abc", "abc", 4800}, {" 90.5 ", "90.50", 5430}};
    for (const Case& c : speeds) {
        // A new drawing for each case, because the abc rows expect the default value and not what
        // the case before stored.
        LayerDrawing drawing({{2}});
        EngraveLayerItem row;
        fillRow(row, drawing, 2);
        speedEdit(row)->setText(QString::fromLatin1(c.typed));
        // The signal carries the text as typed; the row then rewrites the field, which is why the
        // shown text is read again afterwards.
        emit speedEdit(row)->editFinished(speedEdit(row)->text());
        EXPECT_EQ(speedEdit(row)->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(drawing.layer(2)->speed, c.stored) << c.typed;
    }
    // The field shows the whole percent the layer keeps and the job writes.
    const Case powers[] = {{"55.555", "55.00", 55}, {"40.70", "40.00", 40}, {"99.99", "99.00", 99},
                           {"150", "100.00", 100},  {"-1", "0.00", 0},      {"-0.5", "0.00", 0},
                           {"abc", "abc", 40}};
    for (const Case& c : powers) {
        LayerDrawing drawing({{4}});
        EngraveLayerItem row;
        fillRow(row, drawing, 4);
        powerEdit(row)->setText(QString::fromLatin1(c.typed));
        emit powerEdit(row)->editFinished(powerEdit(row)->text());
        EXPECT_EQ(powerEdit(row)->text(), QLatin1String(c.shown)) << c.typed;
        // Power loses its fraction where speed is rounded: 99.99 is stored as 99, not 100.
        EXPECT_EQ(drawing.layer(4)->maxPower, c.stored) << c.typed;
    }
}

TEST(EngraveLayerItemTest, TypingReturnSendsOnceInTheShownUnit)
{
    FakeProjectWindow project;
    // mm/min per shown unit: mm/min 1, inch/min 25.4, inch/s 1524.
    struct Case {
        double scale;
        const char* typed;
        int stored;
    };
    // The upper limit holds for the stored mm/min and not for the number typed: 90000 at scale 1
    // ends at 60000, the same limit that 1000 mm/s meets. In inches per minute, 200 times 25.4
    // gives 5080.
    const Case cases[] = {{1.0, "6000", 6000}, {25.4, "200", 5080}, {1524.0, "2", 3048}, {1.0, "90000", 60000}};
    for (const Case& c : cases) {
        LayerDrawing drawing({{2}});
        EngraveLayerItem row;
        fillRow(row, drawing, 2, c.scale);
        row.show();
        FluLineEdit* edit = speedEdit(row);
        // With the old speed selected, the first key replaces it; otherwise the digits would be
        // added to the text already there.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(drawing.layer(2)->speed, c.stored) << c.scale << c.typed;
    }
}

TEST(EngraveLayerItemTest, ClickingInAndOutOfAnEditChangesNothing)
{
    FakeProjectWindow project;
    // 4800 mm/min shown per minute and in inches per minute: leaving the edit must not rewrite the layer.
    for (const double scale : {1.0, 25.4, 60.0, 1524.0}) {
        LayerDrawing drawing({{2, 4800, 55}});
        EngraveLayerItem row;
        fillRow(row, drawing, 2, scale);
        // Cleared after filling, so that a modified flag seen below can only come from the focus
        // signals.
        drawing.drawing.setModified(false);
        for (int i = 0; i < 3; ++i) {
            emit speedEdit(row)->focusOut();
            emit powerEdit(row)->focusOut();
        }
        // Sending the shown text back could shift the value: 4800 mm/min is about 3.1496 inch/s,
        // shown with two decimals as 3.15, and 3.15 times 1524 is 4800.6.
        EXPECT_EQ(drawing.layer(2)->speed, 4800) << scale;
        EXPECT_EQ(drawing.layer(2)->maxPower, 55) << scale;
        EXPECT_FALSE(drawing.drawing.isModified()) << scale;
    }

    // An edit is sent once: leaving the field afterwards does not send it again over a newer value.
    LayerDrawing drawing({{2}});
    EngraveLayerItem row;
    fillRow(row, drawing, 2);
    speedEdit(row)->setText(QStringLiteral("90"));
    emit speedEdit(row)->focusOut();
    EXPECT_EQ(drawing.layer(2)->speed, 5400);
    // The layer is changed behind the row's back while the field still holds 90. A second send
    // would put 5400 back over the 3000.
    drawing.layer(2)->speed = 3000;
    emit speedEdit(row)->focusOut();
    EXPECT_EQ(drawing.layer(2)->speed, 3000);
}

TEST(EngraveLayerItemTest, VisibilityToggleAndEnteredRow)
{
    FakeProjectWindow project;
    LayerDrawing drawing({{2}});
    EngraveLayerItem row;
    fillRow(row, drawing, 2);
    // The row starts as visible, so the single click below has to turn the layer off.
    row.setLayerView(true);
    row.show();
    // The visibility toggle is found by position, as the first FluToolButton in the row.
    auto* toggle = row.findChildren<FluToolButton*>().value(0);
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(drawing.layer(2)->visible);
    EXPECT_FALSE(toggle->isChecked());

    QSignalSpy entered(&row, &EngraveLayerItem::itemEntered);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers before it returns, so the spy can be read without waiting.
    QCoreApplication::sendEvent(&row, &enter);
    row.setRow(3);
    QCoreApplication::sendEvent(&row, &enter);
    ASSERT_EQ(entered.count(), 2);
    // A row reports -1 until setRow gives it a position.
    EXPECT_EQ(entered.at(0).at(0).toInt(), -1);
    EXPECT_EQ(entered.at(1).at(0).toInt(), 3);
}

TEST(EngraveLayerItemTest, RoundsHalvesAwayFromZero)
{
    // Columns are value, decimals and expected result. Rounding halves to even would give 2 for
    // 2.5 and -2 for -2.5; here they become 3 and -3.
    const double table[][3] = {{12.3456, 2, 12.35}, {55.555, 2, 55.56}, {-2.5, 0, -3},
                               {2.5, 0, 3},         {-0.125, 2, -0.13}, {1.0049, 2, 1.0}};
    for (const auto& row : table)
        EXPECT_DOUBLE_EQ(EngraveLayerItem::mRound(row[0], static_cast<int>(row[1])), row[2]) << row[0];
}

TEST(EngraveLayerItemTest, PicturesInBothThemesAndLanguages)
{
    FakeProjectWindow project;
    LayerDrawing drawing({{2}, {5, 1200, 80, 2}});
    QStringList saved =
        grabPagePictures(QStringLiteral("engravelayerheader"), QSize(330, 28), [] { return new EngraveLayerHeader(); });
    saved += grabPagePictures(QStringLiteral("engravelayeritem"), QSize(330, 28), [&drawing] {
        auto* row = new EngraveLayerItem();
        // Layer 5 is an image layer, and its 1200 mm/min is passed to the row as 20 at the default
        // scale.
        fillRow(*row, drawing, 5);
        return row;
    });
    // Two grabs, header and row, with four pictures each: two themes times two languages.
    EXPECT_EQ(saved.size(), 8);
}
