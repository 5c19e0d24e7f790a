// Mode and material combo boxes: popup sizes and placement, check marks on the current item, widening text,
// pictures, and their fixed looks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>

#include "flumaterialcombobox.h"
#include "flumaterialpopup.h"
#include "flumaterialpopupitem.h"
#include "flumodecombobox.h"
#include "flumodepopup.h"
#include "flumodepopupitem.h"
#include "fluscale.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Groups the tests of both combo boxes. A test typically builds a combo box on the stack, shows
// it, opens its popup with a click and then looks up the popup, rows and labels as child objects.
// The checks therefore rest on child order and object names as well as on the getters.
class FluModeMaterialTest : public ThemedTest {};

QStringList modeTexts(int count)
{
    // A row's index is its place in this list, so index 2 is Camera. mid() stops at the end: a
    // count above 6 still gives six names.
    const QStringList all = {QStringLiteral("Laser"),  QStringLiteral("CNC"),         QStringLiteral("Camera"),
                             QStringLiteral("Rotary"), QStringLiteral("Pen plotter"), QStringLiteral("Drag knife")};
    return all.mid(0, count);
}

// Finds the row by getIndex(), not by its place among the children. A missing index is recorded as
// a failure, but the calling test runs on.
template <typename Row> void clickPopupRow(QWidget* popup, int index)
{
    for (auto* row : popup->findChildren<Row*>()) {
        if (row->getIndex() == index) {
            click(row, row->rect().center());
            return;
        }
    }
    ADD_FAILURE() << "no row " << index;
}

// Which rows show their check mark, by index.
template <typename Row> QList<int> checkedRows(QWidget* popup)
{
    QList<int> checked;
    for (auto* row : popup->findChildren<Row*>()) {
        // isVisibleTo(row) tells whether the mark would show if its row did, so the answer also
        // holds once a pick has closed the popup. isVisible() would be false for all rows then.
        if (row->template findChild<QLabel*>(QStringLiteral("Check"))->isVisibleTo(row))
            checked << row->getIndex();
    }
    return checked;
}

// A small picture file for the material items, written once per test.
QString pictureFile(const QString& name, const QColor& colour)
{
    // One flat colour survives scaling, so a single pixel from the middle of the shown picture
    // tells which file it came from.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = testOutputPath(name);
    picture.save(path);
    return path;
}

// Pending events run after the click, so whatever the opening has posted is handled before the
// caller measures the popup.
template <typename Combo> void openCombo(Combo* combo)
{
    click(combo);
    QCoreApplication::processEvents();
}
} // namespace

TEST_F(FluModeMaterialTest, ModePopupShowsEveryRowAtThePopupWidth)
{
    // A width of 0 means the setter is not called. When both widths are set, the later call
    // decides: 140 and then 160 gives 160, while 160 and then 140 gives 140. With neither set, the
    // popup is 180 wide.
    const struct {
        int fixedWidth, popupWidth;
        bool popupLast;
        int expectedWidth;
    } cases[] = {{0, 0, false, 180}, {140, 160, true, 160}, {140, 160, false, 140}};
    for (const auto& c : cases) {
        FluModeComboBox combo;
        combo.setItemTexts(modeTexts(5));
        if (!c.popupLast && c.popupWidth)
            combo.setPopupFixedWidth(c.popupWidth);
        if (c.fixedWidth)
            FluScale::setFixedWidth(&combo, c.fixedWidth);
        if (c.popupLast && c.popupWidth)
            combo.setPopupFixedWidth(c.popupWidth);
        combo.show();
        openCombo(&combo);
        auto* popup = combo.findChild<FluModePopup*>();
        ASSERT_NE(popup, nullptr);
        // Five rows of 32 pixels and a fixed 34 make 194, so the rows fit without scrolling.
        EXPECT_EQ(popup->height(), 5 * 32 + 34);
        EXPECT_EQ(popup->width(), c.expectedWidth);
        EXPECT_EQ(popup->findChild<QListWidget*>()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        popup->close();
    }
}

TEST_F(FluModeMaterialTest, ModePopupAlignsLeftOrRight)
{
    for (Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
        FluModeComboBox combo;
        combo.setItemTexts(modeTexts(3));
        // The fixed width has to come first, because the later of these two calls sets the popup's
        // width. In the other order both would be 140 wide, and left and right could not be told
        // apart.
        FluScale::setFixedWidth(&combo, 140);
        combo.setPopupFixedWidth(160);
        combo.setPopupAlignment(alignment);
        combo.show();
        openCombo(&combo);
        auto* popup = combo.findChild<FluModePopup*>();
        // Right alignment brings the right edges together: 140 - 160 = -20. Centring is not a case
        // of its own; the popup then sits at the left edge, as with AlignLeft. In each case it
        // hangs 4 pixels below the combo box.
        const int x = alignment == Qt::AlignRight ? -20 : 0;
        EXPECT_EQ(popup->pos(), combo.mapToGlobal(QPoint(x, combo.height() + 4))) << int(alignment);
        popup->close();
    }
}

TEST_F(FluModeMaterialTest, ModeTextWidensButNeverNarrows)
{
    FluModeComboBox combo;
    FluScale::setFixedWidth(&combo, 60);
    combo.setText(QStringLiteral("A much longer mode name"));
    const int widened = combo.width();
    EXPECT_GT(widened, 60);
    // The width becomes exactly the advance of the text in the label's own font, with no margin
    // added. The second label child is the one that holds the text.
    EXPECT_EQ(widened,
              QFontMetrics(combo.findChildren<QLabel*>().at(1)->font())
                  .horizontalAdvance(QStringLiteral("A much longer mode name")));
    // A short text needs less than the present width, so the width reached with the long one
    // stays.
    combo.setText(QStringLiteral("CNC"));
    EXPECT_EQ(combo.width(), widened);
}

TEST_F(FluModeMaterialTest, ModePickMarksTheRowAndReopensMarked)
{
    FluModeComboBox combo;
    combo.setItemIcons({FluIconType::ToolPen, FluIconType::Camera, FluIconType::ToolText, FluIconType::ToolArray,
                        FluIconType::Settings});
    combo.setItemTexts(modeTexts(5));
    combo.setItemIconSize(20);
    FluScale::setFixedWidth(&combo, 140);
    QSignalSpy changed(&combo, SIGNAL(indexChanged(int)));
    QSignalSpy clicked(&combo, SIGNAL(clicked()));
    combo.show();
    QCoreApplication::processEvents();
    // Shown, the combo box shows its current item.
    EXPECT_EQ(combo.findChildren<QLabel*>().at(1)->text(), QStringLiteral("Laser"));
    openCombo(&combo);
    auto* popup = combo.findChild<FluModePopup*>();
    // No index was set, yet row 0 is marked: the first item is current from the start.
    EXPECT_EQ(checkedRows<FluModePopupItem>(popup), QList<int>{0});
    clickPopupRow<FluModePopupItem>(popup, 2);
    // The pick moves the mark at once, without the popup being opened again.
    EXPECT_EQ(checkedRows<FluModePopupItem>(popup), QList<int>{2});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(combo.getIndex(), 2);
    EXPECT_EQ(combo.findChildren<QLabel*>().at(1)->text(), QStringLiteral("Camera"));
    EXPECT_FALSE(popup->isVisible());
    openCombo(&combo);
    EXPECT_EQ(checkedRows<FluModePopupItem>(popup), QList<int>{2});
    // The rows' glyphs take the item glyph size, scaled by the rows.
    const auto rows = popup->findChildren<FluModePopupItem*>();
    EXPECT_EQ(rows.first()->findChildren<QLabel*>().first()->font().pixelSize(), 20);
    // Two openings and one pick have been clicked by now, and none of them counts as a click of
    // the combo box itself.
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(FluModeMaterialTest, ModeLabelsStayWhitePopupFollowsTheTheme)
{
    FluModeComboBox combo;
    combo.applyStyleSheet();
    EXPECT_EQ(combo.styleSheet(), QStringLiteral("#Text{color:#FFF;}"));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    // The text colour is a fixed white, so the sheet is the same string in both themes.
    EXPECT_EQ(combo.styleSheet(), QStringLiteral("#Text{color:#FFF;}"));

    FluModePopup popup;
    popup.applyStyleSheet();
    EXPECT_EQ(popup.styleSheet(),
              QStringLiteral("#Body{background:#FF363636;border:1px solid #FF363636;"
                             "border-radius:4px;}#FluModePopup QListWidget{background:#FF363636;"
                             "border:none;}"));
    // The popup was styled under the dark theme. It has to follow this change by itself, since
    // applyStyleSheet() is not called again.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    EXPECT_TRUE(popup.styleSheet().startsWith(
        QStringLiteral("#Body{background:#FFFFFFFF;border:1px solid #FFE8E8E8;border-radius:4px;}")));

    FluModePopupItem row;
    row.applyStyleSheet();
    EXPECT_TRUE(row.styleSheet().endsWith(QStringLiteral("#FluModePopupItem #Check{Color:#FF34AEFF;}")));
    // Entering swaps the two colours: the row's background turns accent blue, and the check mark,
    // blue until now, turns white so that it still stands out.
    sendEnter(&row);
    EXPECT_TRUE(row.styleSheet().startsWith(QStringLiteral("#FluModePopupItem {background:#FF34AEFF;}")));
    EXPECT_TRUE(row.styleSheet().endsWith(QStringLiteral("#Check{Color:#FFFFFFFF;}")));
}

TEST_F(FluModeMaterialTest, MaterialPopupIsSizedForTheCandidatesWhateverTheCount)
{
    // The height depends on the candidate number alone: 6 * 56 + 2 = 338 for two materials and for
    // nine, 3 * 56 + 2 = 170 for three. Only nine rows in the space of six leave the scroll bar a
    // range above 0.
    const struct {
        int count, candidate;
        bool scrolls;
    } cases[] = {{2, 6, false}, {9, 6, true}, {3, 3, false}};
    for (const auto& c : cases) {
        FluMaterialComboBox combo;
        FluScale::setFixedSize(&combo, 220, 56);
        QStringList materials;
        for (int i = 0; i < c.count; ++i)
            materials << QStringLiteral("Material %1").arg(i);
        combo.setItemTexts(materials);
        combo.setPopupFixedCandidate(c.candidate);
        combo.setPopupFixedWidth(200);
        combo.show();
        openCombo(&combo);
        auto* popup = combo.findChild<FluMaterialPopup*>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->height(), c.candidate * 56 + 2);
        // The stored popup width plays no part: the popup is as wide as the combo box.
        EXPECT_EQ(popup->width(), 220);
        EXPECT_EQ(popup->findChild<QListWidget*>()->verticalScrollBar()->maximum() > 0, c.scrolls) << c.count;
        popup->close();
    }
}

TEST_F(FluModeMaterialTest, MaterialPicturesPicksAndMarks)
{
    const QString red = pictureFile(QStringLiteral("material_red.png"), Qt::red);
    const QString blue = pictureFile(QStringLiteral("material_blue.png"), Qt::blue);
    FluMaterialComboBox combo;
    FluScale::setFixedSize(&combo, 220, 56);
    combo.addItem(red, QStringLiteral("Plywood"));
    combo.addItem(blue, QStringLiteral("Acrylic"));
    combo.addItem(QStringLiteral("/no/such/picture.png"), QStringLiteral("Leather"));
    combo.setIconSize(20);
    combo.setIndex(0);
    auto* icon = combo.findChild<QLabel*>(QStringLiteral("Icon"));
    ASSERT_NE(icon, nullptr);
    // The label stays 40 x 40; the icon size of 20 applies only to the picture inside it.
    EXPECT_EQ(icon->size(), QSize(40, 40));
    EXPECT_EQ(icon->pixmap().size(), QSize(20, 20));
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));

    // Created after setIndex(0), so that the spy counts the pick alone.
    QSignalSpy changed(&combo, SIGNAL(indexChanged(int)));
    combo.show();
    openCombo(&combo);
    auto* popup = combo.findChild<FluMaterialPopup*>();
    ASSERT_NE(popup, nullptr);
    // Styled at its first opening, not only after a theme change.
    EXPECT_TRUE(popup->styleSheet().startsWith(QStringLiteral("#FluModePopup QListWidget{background:#FFFFFFFF;")));
    // The material popup carries the mode popup's object name, and the #FluModePopup selector in
    // its sheet matches by that name. Changing only one of the two would leave the list unstyled.
    EXPECT_EQ(popup->objectName(), QStringLiteral("FluModePopup"));
    EXPECT_EQ(checkedRows<FluMaterialPopupItem>(popup), QList<int>{0});
    const auto rows = popup->findChildren<FluMaterialPopupItem*>();
    ASSERT_EQ(rows.size(), 3);
    // The rows draw their pictures at 40 x 40 and do not take the combo box's icon size of 20.
    EXPECT_EQ(rows.at(1)->findChildren<QLabel*>().first()->pixmap().size(), QSize(40, 40));
    // A picture that does not load shows nothing.
    EXPECT_TRUE(rows.at(2)->findChildren<QLabel*>().first()->pixmap().isNull());

    clickPopupRow<FluMaterialPopupItem>(popup, 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(combo.getIndex(), 1);
    // This is the label found before the popup opened. The pick gives it a new pixmap and does not
    // replace the label.
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(checkedRows<FluMaterialPopupItem>(popup), QList<int>{1});
    openCombo(&combo);
    EXPECT_EQ(checkedRows<FluMaterialPopupItem>(popup), QList<int>{1});

    combo.applyStyleSheet();
    EXPECT_EQ(combo.styleSheet(), QStringLiteral("#FluMaterialComboBox{border:1px solid #E8E8E8;border-radius:2px;}"));
}
