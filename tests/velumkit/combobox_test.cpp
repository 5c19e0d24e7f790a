// Combo box, its popup and rows, and the control arrow: opening, sizes, picks, closing, looks by state and theme.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>

#include "flucombobox.h"
#include "flucontrolarrow.h"
#include "fluglyph.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "fluscale.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Several cases compare light colours without choosing a theme, while others leave the shared
// FluTheme instance dark at their end. They depend on each test starting in the light theme,
// whatever ran before it.
class FluComboBoxTest : public ThemedTest {};

// Texts are numbered from zero, so the text of a row names its index: index 3 reads "Item 3". A
// count of 0 gives an empty list, which is how the empty combo box is made.
QStringList texts(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Item %1").arg(i);
    return list;
}

// Takes the first label inside the arrow and reads it without a null check, so the arrow must
// exist and hold its label.
QString arrowGlyphOf(FluControlArrow* arrow) { return arrow->findChild<QLabel*>()->text(); }

// Clicks the popup row that stands for index, the way a pointer does: on the row widget, which passes the press
// and release on to the list.
void clickRow(QWidget* popup, int index)
{
    // Rows are matched by the index they report, not by their place among the children. The
    // function returns straight after the click, so the row list is not touched again once the
    // pick has been handled.
    for (auto* row : popup->findChildren<FluPopupItem*>()) {
        if (row->getIndex() == index) {
            click(row, row->rect().center());
            return;
        }
    }
    // Records a failure without ending the test, so the caller's own checks still run and fail on
    // their own terms.
    ADD_FAILURE() << "no row " << index;
}

// A press outside a popup window closes it, as a click anywhere else on the screen does.
void pressOutside(QWidget* popup) { sendMouse(popup, QEvent::MouseButtonPress, QPoint(-20, -20)); }

// A combo box already on screen with a given number of texts. The popup is found as a child of the
// combo box, so it lives no longer than this struct, and pointers returned by open() must not be
// kept past it.
struct ShownCombo {
    explicit ShownCombo(int count)
    {
        // The height of 32 matters to the position check: the popup sits 4 units lower, at y = 36
        // from the top of the combo box.
        FluScale::setFixedSize(&combo, 200, 32);
        combo.setItemTexts(texts(count));
        combo.applyStyleSheet();
        combo.show();
        // Lets the show be handled before a test sends its first click.
        QCoreApplication::processEvents();
    }
    // Returns the popup child whether or not this click showed it, and null if none was ever
    // created. After a first opening a non-null result therefore proves little, and visibility has
    // to be checked separately.
    FluPopup* open()
    {
        click(&combo);
        QCoreApplication::processEvents();
        return combo.findChild<FluPopup*>();
    }
    FluComboBox combo;
};
} // namespace

TEST_F(FluComboBoxTest, NewComboShowsLabelAndSetIndexShowsQuietly)
{
    FluComboBox combo;
    EXPECT_EQ(combo.objectName(), QStringLiteral("FluComboBox"));
    EXPECT_EQ(combo.getText(), QStringLiteral("label"));
    // Index 0 is also the starting value, so it does not mean that the first item was chosen: the
    // text is still the placeholder, even after the item texts arrive.
    EXPECT_EQ(combo.getIndex(), 0);
    EXPECT_TRUE(combo.styleSheet().isEmpty());
    QSignalSpy changed(&combo, SIGNAL(indexChanged(int)));
    combo.setItemTexts({QStringLiteral("Cut"), QStringLiteral("Fill"), QStringLiteral("Image")});
    EXPECT_EQ(combo.getText(), QStringLiteral("label"));
    combo.setIndex(2);
    EXPECT_EQ(combo.getText(), QStringLiteral("Image"));
    EXPECT_EQ(combo.getIndex(), 2);
    // Beyond the lists or negative: stored, nothing shown changes.
    combo.setIndex(7);
    EXPECT_EQ(combo.getIndex(), 7);
    EXPECT_EQ(combo.getText(), QStringLiteral("Image"));
    combo.setIndex(-1);
    EXPECT_EQ(combo.getText(), QStringLiteral("Image"));
    // Setting the index from code is silent; the signal is expected for picks made in the popup.
    EXPECT_EQ(changed.count(), 0);
    // The popup is made on opening, so a combo box that was never clicked has none.
    EXPECT_EQ(combo.findChild<FluPopup*>(), nullptr);
}

TEST_F(FluComboBoxTest, PopupHeightFollowsCountAndCandidate)
{
    // Height is 24 per visible row plus 2, where the visible rows are the smaller of count and
    // candidate. Five items with candidate 3 give 3 * 24 + 2 = 74, two items give 2 * 24 + 2 = 50,
    // and candidate 0 leaves just the 2.
    const struct {
        int count, candidate, height;
    } cases[] = {{5, 3, 74}, {2, 3, 50}, {3, 3, 74}, {5, 5, 122}, {1, 3, 26}, {4, 0, 2}};
    for (const auto& c : cases) {
        ShownCombo shown(c.count);
        shown.combo.setPopupFixedCandidate(c.candidate);
        FluPopup* popup = shown.open();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->height(), c.height) << c.count << " items, candidate " << c.candidate;
        EXPECT_EQ(popup->width(), shown.combo.width());
        // The candidate limits the height alone. Five items with candidate 3 still get five row
        // widgets, and the ones beyond the third are reached by scrolling.
        EXPECT_EQ(popup->findChildren<FluPopupItem*>().size(), c.count);
        // Under the combo box, 4 units below its bottom edge.
        EXPECT_EQ(popup->pos(), shown.combo.mapToGlobal(QPoint(0, 36)));
        popup->close();
    }
}

TEST_F(FluComboBoxTest, PickEmitsIndexAndTurnsTheArrowDown)
{
    ShownCombo shown(5);
    // The SIGNAL form looks the signal up by its text at run time. Expecting a count of one below
    // therefore also holds the signature indexChanged(int) in place for string-based connections.
    QSignalSpy changed(&shown.combo, SIGNAL(indexChanged(int)));
    QSignalSpy clicked(&shown.combo, SIGNAL(clicked()));
    auto* arrow = shown.combo.findChild<FluControlArrow*>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrowGlyphOf(arrow), FluGlyph::text(FluIconType::DownArrow2));

    FluPopup* popup = shown.open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(arrowGlyphOf(arrow), FluGlyph::text(FluIconType::UpArrow2));
    // The spy needs the popup object, so it can be set up only after the first opening has created
    // it.
    QSignalSpy collapsed(popup, &FluPopup::collapsed);
    clickRow(popup, 3);
    // Must be a fatal check, because the next line reads the first recorded emission and there
    // would be none to read.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
    EXPECT_EQ(shown.combo.getIndex(), 3);
    EXPECT_EQ(shown.combo.getText(), QStringLiteral("Item 3"));
    EXPECT_FALSE(popup->isVisible());
    // A pick ends the opening through the same collapsed signal as a press outside, and exactly
    // once, so the arrow has one event to follow.
    EXPECT_EQ(collapsed.count(), 1);
    EXPECT_EQ(arrowGlyphOf(arrow), FluGlyph::text(FluIconType::DownArrow2));
}

TEST_F(FluComboBoxTest, ClickOutsideClosesWithoutAPick)
{
    ShownCombo shown(4);
    QSignalSpy changed(&shown.combo, &FluComboBox::indexChanged);
    FluPopup* popup = shown.open();
    ASSERT_NE(popup, nullptr);
    QSignalSpy collapsed(popup, &FluPopup::collapsed);
    pressOutside(popup);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(collapsed.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(arrowGlyphOf(shown.combo.findChild<FluControlArrow*>()), FluGlyph::text(FluIconType::DownArrow2));
    // The same popup opens again.
    EXPECT_EQ(shown.open(), popup);
    // One popup child after two openings shows that the combo box reuses its popup instead of
    // adding another.
    EXPECT_EQ(shown.combo.findChildren<FluPopup*>().size(), 1);
}

TEST_F(FluComboBoxTest, DisabledOrEmptyComboOpensNothing)
{
    ShownCombo disabled(3);
    QSignalSpy clicked(&disabled.combo, &FluComboBox::clicked);
    // Disabled after it was shown and styled, so the click meets a widget that had been working
    // normally.
    disabled.combo.setEnabled(false);
    disabled.open();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(disabled.combo.findChild<FluPopup*>(), nullptr);
    // The release still restyles: the press state is gone.
    EXPECT_TRUE(disabled.combo.styleSheet().contains(QStringLiteral("solid #FFD7D7D7")));

    ShownCombo empty(0);
    QSignalSpy emptyClicked(&empty.combo, &FluComboBox::clicked);
    EXPECT_EQ(empty.open(), nullptr);
    // The click is reported even though there is nothing to open, so code listening to clicked()
    // cannot take it as a sign that a popup is showing.
    EXPECT_EQ(emptyClicked.count(), 1);
}

TEST_F(FluComboBoxTest, RowsAreRebuiltNotPiledUp)
{
    ShownCombo shown(6);
    for (int opening = 0; opening < 3; ++opening) {
        FluPopup* popup = shown.open();
        ASSERT_NE(popup, nullptr);
        // Counts row widgets that still exist, not just visible ones. Old rows that were merely
        // hidden or taken out of the list would make this 12 at the second opening.
        EXPECT_EQ(popup->findChildren<FluPopupItem*>().size(), 6);
        EXPECT_EQ(popup->findChild<QListWidget*>()->count(), 6);
        popup->close();
    }
    // Lists replaced while the popup exists reach it at the next opening; applyPopupItemData rebuilds from the
    // lists of the last opening.
    shown.combo.setItemTexts(texts(2));
    shown.combo.applyPopupItemData();
    auto* popup = shown.combo.findChild<FluPopup*>();
    // Still six: the two new texts are stored in the combo box, but the popup works from the lists
    // it was given at the third opening.
    EXPECT_EQ(popup->findChildren<FluPopupItem*>().size(), 6);
    shown.open();
    EXPECT_EQ(popup->findChildren<FluPopupItem*>().size(), 2);
}

TEST_F(FluComboBoxTest, GlyphsOfTheFirstOpeningDecidePicks)
{
    // With icons at the first opening a pick shows the picked item's glyph.
    ShownCombo withIcons(0);
    // Starting from an empty combo box means texts and icons come from addItem alone, so both
    // lists have the same length and order.
    withIcons.combo.addItem(FluIconType::ToolPen, QStringLiteral("Pen"));
    withIcons.combo.addItem(FluIconType::ToolText, QStringLiteral("Text"));
    FluPopup* popup = withIcons.open();
    clickRow(popup, 1);
    // Direct children only, because the arrow inside the combo box has a label of its own. Taking
    // the first relies on the glyph label being created before the text label.
    auto* glyph = withIcons.combo.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).first();
    EXPECT_TRUE(glyph->isVisible());
    EXPECT_EQ(glyph->text(), FluGlyph::text(FluIconType::ToolText));

    // Icons set after the first opening show in the rows but a pick leaves the combo box's glyph alone.
    ShownCombo late(2);
    // This opening, made without icons, is what settles that later picks leave the glyph alone;
    // without it the case would behave like the one above.
    late.open()->close();
    late.combo.setItemIcons({FluIconType::ToolPen, FluIconType::ToolText});
    popup = late.open();
    auto rows = popup->findChildren<FluPopupItem*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first()->findChildren<QLabel*>().first()->text(), FluGlyph::text(FluIconType::ToolPen));
    clickRow(popup, 1);
    EXPECT_EQ(late.combo.getIndex(), 1);
    EXPECT_FALSE(late.combo.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).first()->isVisible());
}

TEST_F(FluComboBoxTest, PopupVisibleFlagHidesWithoutCollapsing)
{
    ShownCombo shown(3);
    FluPopup* popup = shown.open();
    QSignalSpy collapsed(popup, &FluPopup::collapsed);
    // Hiding this way is not an end to the opening as a pick or an outside press is, so listeners
    // to collapsed() hear nothing.
    shown.combo.setPopupVisible(false);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(collapsed.count(), 0);
    // An opening after it shows the popup all the same.
    shown.open();
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(FluComboBoxTest, FrameSheetByStateAndTheme)
{
    // Shows the order of precedence: disabled beats pressed, and pressed beats hovered. The fourth
    // row is hovered, pressed and disabled, and gets the resting border #FFD7D7D7. Colours are
    // written with alpha first, so FF at the front means opaque.
    const struct {
        FluThemeType::ThemeMode theme;
        bool enabled, hovered, pressed;
        const char *border, *label;
    } cases[] = {
        {FluThemeType::Light, true, false, false, "#FFD7D7D7", "#FF333333"},
        {FluThemeType::Light, true, true, false, "#FF34AEFF", "#FF333333"},
        {FluThemeType::Light, true, true, true, "#FF0084FF", "#FF333333"},
        {FluThemeType::Light, false, true, true, "#FFD7D7D7", "#FF999999"},
        {FluThemeType::Dark, true, false, false, "#FF363636", "#FFDDDEE0"},
        {FluThemeType::Dark, true, false, true, "#FF34AEFF", "#FFDDDEE0"},
        {FluThemeType::Dark, false, false, false, "#FF363636", "#FF888888"},
    };
    for (const auto& c : cases) {
        FluTheme::getInstance()->setThemeMode(c.theme);
        FluComboBox combo;
        if (c.hovered)
            sendEnter(&combo);
        if (c.pressed)
            sendMouse(&combo, QEvent::MouseButtonPress, QPoint(2, 2));
        // Disabling comes after the pointer events because Qt does not deliver mouse presses to a
        // disabled widget. The other order would leave nothing for the disabled state to override.
        combo.setEnabled(c.enabled);
        // A new combo box has an empty sheet, and the rows without hover or press send no event
        // that could fill it.
        combo.applyStyleSheet();
        // The background depends on the theme alone. In the dark theme it equals the resting
        // border, so the frame shows only on hover or press.
        const QString background =
            c.theme == FluThemeType::Dark ? QStringLiteral("#FF363636") : QStringLiteral("#FFFFFFFF");
        EXPECT_EQ(combo.styleSheet(),
                  QStringLiteral("#FluComboBox{background:%1;border:1px solid %2;border-radius:2px;}"
                                 "#FluComboBox QLabel{color:%3;}")
                      .arg(background, QLatin1String(c.border), QLatin1String(c.label)))
            << int(c.theme) << c.enabled << c.hovered << c.pressed;
    }
}

TEST_F(FluComboBoxTest, PopupSheetsFollowTheTheme)
{
    ShownCombo shown(8);
    FluPopup* popup = shown.open();
    const QString light = popup->styleSheet();
    EXPECT_EQ(light,
              QStringLiteral("#FluPopup QListWidget{background:#FFFFFFFF;border:1px solid #FFD7D7D7;"
                             "border-radius:2px;}"));
    // Fetched once and kept, so the checks after the theme change look at the same scroll bar
    // rather than a rebuilt one.
    auto* bar = popup->findChild<QListWidget*>()->verticalScrollBar();
    EXPECT_TRUE(bar->styleSheet().startsWith(QStringLiteral("QScrollBar{width:8px;background:#FFFFFFFF;}")));
    EXPECT_TRUE(bar->styleSheet().contains(QStringLiteral("background:#FFEBEBEB;border:1px solid #FFEBEBEB")));
    // Nothing is reopened or restyled by hand after this: the open popup and its scroll bar have
    // to follow the theme change by themselves.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_TRUE(popup->styleSheet().contains(QStringLiteral("background:#FF363636;border:1px solid #FF363636")));
    EXPECT_TRUE(bar->styleSheet().contains(QStringLiteral("background:#FF707070")));
}

TEST_F(FluComboBoxTest, RowTurnsBlueUnderThePointer)
{
    const struct {
        FluThemeType::ThemeMode theme;
        bool hovered;
        // A background of #00000000 is fully transparent, so a resting row lets the list behind it
        // show through in both themes.
        const char *background, *text;
    } cases[] = {
        {FluThemeType::Light, false, "#00000000", "#FF333333"},
        {FluThemeType::Light, true, "#FF34AEFF", "#FFFFFFFF"},
        {FluThemeType::Dark, false, "#00000000", "#FFFFFFFF"},
        {FluThemeType::Dark, true, "#FF34AEFF", "#FFFFFFFF"},
    };
    for (const auto& c : cases) {
        FluTheme::getInstance()->setThemeMode(c.theme);
        FluPopupItem row;
        EXPECT_EQ(row.objectName(), QStringLiteral("FluPopupItem"));
        // Entering has to restyle the row without help, so applyStyleSheet is called just for the
        // resting rows, which receive no event.
        if (c.hovered)
            sendEnter(&row);
        else
            row.applyStyleSheet();
        EXPECT_EQ(row.styleSheet(),
                  QStringLiteral("#FluPopupItem {background:%1;}#FluPopupItem QLabel{color:%2;"
                                 "border:none;background:transparent;}")
                      .arg(QLatin1String(c.background), QLatin1String(c.text)));
    }
}

TEST_F(FluComboBoxTest, ArrowGlyphsStatesAndClicks)
{
    FluControlArrow arrow(false);
    EXPECT_EQ(arrow.objectName(), QStringLiteral("FluControlArrow"));
    auto* glyph = arrow.findChild<QLabel*>();
    // The code points are written out instead of going through FluGlyph, so a shifted entry in the
    // icon table fails here. They lie in the private use area and have no standard shape, which is
    // why the font family is checked too.
    EXPECT_EQ(glyph->text(), QString(QChar(0xE996)));
    arrow.setArrow(true);
    EXPECT_EQ(glyph->text(), QString(QChar(0xE997)));
    EXPECT_EQ(glyph->font().weight(), QFont::Bold);
    EXPECT_EQ(glyph->font().family(), QStringLiteral("FluAwesome"));

    QSignalSpy clicked(&arrow, SIGNAL(clicked()));
    arrow.applyStyleSheet();
    // Kept whole, so that later steps can prove a full return to this sheet and not just one
    // matching colour.
    const QString resting = arrow.styleSheet();
    EXPECT_TRUE(resting.contains(QStringLiteral("background:#FFF7F7F7;border:1px solid #FFF7F7F7")));
    sendEnter(&arrow);
    EXPECT_TRUE(arrow.styleSheet().contains(QStringLiteral("background:#FFF2F1F1")));
    // Without hover the resting colour stays under the pointer; a press still darkens it.
    arrow.setEnableHover(false);
    arrow.applyStyleSheet();
    EXPECT_EQ(arrow.styleSheet(), resting);
    sendMouse(&arrow, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_TRUE(arrow.styleSheet().contains(QStringLiteral("background:#FFE5E5E5")));
    sendMouse(&arrow, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_EQ(clicked.count(), 1);
    // The pointer never left the arrow, so this equals the resting sheet only because hover is
    // switched off.
    EXPECT_EQ(arrow.styleSheet(), resting);
    arrow.setEnabled(false);
    arrow.applyStyleSheet();
    EXPECT_TRUE(arrow.styleSheet().contains(QStringLiteral("QLabel{color:#FF999999;}")));
}
