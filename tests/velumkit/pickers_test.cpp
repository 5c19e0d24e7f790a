// Anchor-point pickers and the origin picker: cells, rotation, hit tests, reported selections, painted marks and
// the origin items' looks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>

#include "flubasefourpoint.h"
#include "flubasepoint.h"
#include "fluglyph.h"
#include "fluorigin.h"
#include "fluoriginleft.h"
#include "fluoriginright.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Colour of the dot in a hovered or selected cell while the picker is enabled. The tests look for
// it in painted pixels.
const QColor kMarkBlue(0x34, 0xAE, 0xFF);
const QColor kRingGrey(0xA2, 0xA2, 0xA2);

// Covers the two anchor pickers and the origin picker. Anchor tests send mouse events at cell
// centres, then read the selection, the signal count or single pixels of a rendered image. Origin
// tests read the glyphs, texts and style sheets of the four child items instead.
class FluPickersTest : public ThemedTest {};

// Centres of the cells at ratio 1: 1 to 12, 21 to 32 and 41 to 52 in each direction.
QPoint cellCentre(int row, int column) { return QPoint(1 + column * 20 + 6, 1 + row * 20 + 6); }

void moveOver(QWidget* widget, QPoint at)
{
    // Neither a button nor a held button is given, so the picker sees plain hovering and not a
    // drag. The event is delivered before sendEvent() returns, so a picture taken next shows its
    // effect.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QImage paintPicker(QWidget* picker)
{
    // A new QImage has undefined pixels, so it is filled before the picker is drawn over it.
    QImage image(picker->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    picker->render(&image);
    return image;
}

// The icon is a character of a glyph font in a label, so comparing its text tells which icon is
// shown.
QString originGlyphOf(FluOriginItem* item) { return item->findChild<QLabel*>(QStringLiteral("Icon"))->text(); }

// The tests index this list by position: rear left, rear right, front left, front right. They rely
// on findChildren() returning the items in that order.
QList<FluOriginItem*> originItems(FluOrigin& origin) { return origin.findChildren<FluOriginItem*>(); }
} // namespace

TEST_F(FluPickersTest, NineAnchorsClickedRowByRow)
{
    FluBasePoint picker;
    EXPECT_EQ(picker.size(), QSize(54, 54));
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopLeft);
    QSignalSpy clicked(&picker, SIGNAL(buttonClicked(FluAnchorPoint::AnchorPoint)));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            click(&picker, cellCentre(row, column));
            // The anchors are numbered row by row from 1: row 1, column 2 gives 3 * 1 + 2 + 1 = 6.
            const auto expected = static_cast<FluAnchorPoint::AnchorPoint>(3 * row + column + 1);
            EXPECT_EQ(picker.selectedAnchor(), expected);
            EXPECT_EQ(clicked.last().at(0).value<FluAnchorPoint::AnchorPoint>(), expected);
        }
    }
    EXPECT_EQ(clicked.count(), 9);
    // Cell edges count; the gap between two cells hits nothing and reports the unchanged selection.
    click(&picker, QPoint(12, 12));
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopLeft);
    // In x, 16 lies between the first cell's last pixel, 12, and the second cell's first, 21.
    click(&picker, QPoint(16, 6));
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopLeft);
    EXPECT_EQ(clicked.count(), 11);
    EXPECT_EQ(clicked.last().at(0).value<FluAnchorPoint::AnchorPoint>(), FluAnchorPoint::TopLeft);
}

TEST_F(FluPickersTest, ReleaseReportsOnlyAfterAPress)
{
    FluBasePoint picker;
    QSignalSpy clicked(&picker, &FluBasePoint::buttonClicked);
    sendMouse(&picker, QEvent::MouseButtonRelease, cellCentre(1, 1));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopLeft);
    // Once pressed, any later release reports, with any button.
    sendMouse(&picker, QEvent::MouseButtonPress, cellCentre(1, 1), Qt::RightButton);
    sendMouse(&picker, QEvent::MouseButtonRelease, cellCentre(2, 2), Qt::RightButton);
    // No new press comes before this release, yet it reports too, as the picker does not forget
    // the press after the first release. The cell under the release decides, not the one under the
    // press, so the selection ends at BottomLeft.
    sendMouse(&picker, QEvent::MouseButtonRelease, cellCentre(2, 0));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::BottomLeft);
}

TEST_F(FluPickersTest, SelectionSetByTheOwnerIsReportedEveryTime)
{
    FluBasePoint picker;
    QSignalSpy clicked(&picker, SIGNAL(buttonClicked(FluAnchorPoint::AnchorPoint)));
    // TopLeft is already selected, but the setter does not compare: two calls give two signals.
    picker.setSelectedAnchor(FluAnchorPoint::TopLeft);
    picker.setSelectedAnchor(FluAnchorPoint::TopLeft);
    EXPECT_EQ(clicked.count(), 2);
    FluBaseFourPoint other;
    // A string-based connection is matched by its text at run time, so both signatures must spell
    // the enum alike. A mismatch would only print a warning, hence the check of the result.
    ASSERT_TRUE(QObject::connect(&picker, SIGNAL(buttonClicked(FluAnchorPoint::AnchorPoint)), &other,
                                 SLOT(setSelectedAnchor(FluAnchorPoint::AnchorPoint))));
    picker.setSelectedAnchor(FluAnchorPoint::Center);
    EXPECT_EQ(other.selectedAnchor(), FluAnchorPoint::Center);

    // None shows no mark: only grey rings remain.
    picker.setSelectedAnchor(FluAnchorPoint::None);
    EXPECT_EQ(countNear(paintPicker(&picker), kMarkBlue, picker.rect(), 30), 0);
}

TEST_F(FluPickersTest, RotatedGridFollowsClicks)
{
    FluBasePoint picker;
    picker.setAngle(90);
    // The setter turns the sign round, so 90 is kept and returned as -90.
    EXPECT_EQ(picker.angle(), -90);
    // Turned a quarter anticlockwise: the top left cell is drawn at the bottom left, and a click there picks it.
    EXPECT_EQ(picker.mapToTransformation(cellCentre(2, 0)), cellCentre(0, 0));
    click(&picker, cellCentre(2, 0));
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopLeft);
    click(&picker, cellCentre(0, 0));
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopRight);
    const QImage image = paintPicker(&picker);
    // TopRight is selected and is drawn at the top left of the turned grid. Its unturned place, at
    // the top right, must stay without a dot.
    EXPECT_TRUE(near(pixel(image, cellCentre(0, 0)), kMarkBlue));
    EXPECT_FALSE(near(pixel(image, cellCentre(0, 2)), kMarkBlue));
    picker.setAngle(0);
    EXPECT_EQ(picker.angle(), 0);
    EXPECT_EQ(picker.mapToTransformation(QPoint(5, 7)), QPoint(5, 7));
}

TEST_F(FluPickersTest, HoverAndSelectionMarksAndDisabledColours)
{
    FluBasePoint picker;
    picker.setSelectedAnchor(FluAnchorPoint::BottomRight);
    moveOver(&picker, cellCentre(0, 1));
    QImage image = paintPicker(&picker);
    // The window's own background, between the cells.
    const QColor background = pixel(image, QPoint(16, 16));
    // Dots of diameter 5 in the hovered and the selected cell; a bare ring elsewhere.
    EXPECT_TRUE(near(pixel(image, cellCentre(0, 1)), kMarkBlue));
    EXPECT_TRUE(near(pixel(image, cellCentre(2, 2)), kMarkBlue));
    EXPECT_TRUE(near(pixel(image, cellCentre(1, 1)), background));
    // The first cell starts at x = 1, so this is the left edge of its ring at mid-height. The
    // wider tolerance of 40 leaves room for an edge blended with the background.
    EXPECT_TRUE(near(pixel(image, QPoint(1, 7)), kRingGrey, 40));
    // Leaving clears the hover mark.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&picker, &leave);
    EXPECT_TRUE(near(pixel(paintPicker(&picker), cellCentre(0, 1)), background));

    picker.setEnabled(false);
    image = paintPicker(&picker);
    // Disabling keeps the selection but draws its dot in grey, and no blue may remain anywhere on
    // the picker.
    EXPECT_TRUE(near(pixel(image, cellCentre(2, 2)), QColor(0x66, 0x66, 0x66)));
    EXPECT_EQ(countNear(image, kMarkBlue, picker.rect(), 30), 0);
    saveTestImage(image, QStringLiteral("anchor_disabled.png"));
}

TEST_F(FluPickersTest, FourAnchorsInTheUpperLeft)
{
    FluBaseFourPoint picker;
    EXPECT_EQ(picker.size(), QSize(54, 54));
    const struct {
        QPoint at;
        FluAnchorPoint::AnchorPoint anchor;
    } cases[] = {{cellCentre(0, 0), FluAnchorPoint::TopLeft},
                 {cellCentre(0, 1), FluAnchorPoint::Top},
                 {cellCentre(1, 0), FluAnchorPoint::Left},
                 {cellCentre(1, 1), FluAnchorPoint::Center},
                 {cellCentre(2, 2), FluAnchorPoint::Center}};
    // The cases build on each other. The last point, (47, 47), lies outside the 2 x 2 grid and
    // hits nothing, so Center is merely left over from the case before it.
    for (const auto& c : cases) {
        click(&picker, c.at);
        EXPECT_EQ(picker.selectedAnchor(), c.anchor);
    }
    // Top marks the top right cell of the 2 x 2 grid.
    picker.setSelectedAnchor(FluAnchorPoint::Top);
    const QImage image = paintPicker(&picker);
    EXPECT_TRUE(near(pixel(image, cellCentre(0, 1)), kMarkBlue));
    EXPECT_TRUE(near(pixel(image, cellCentre(2, 2)), pixel(image, QPoint(53, 53))));
    EXPECT_FALSE(near(pixel(image, cellCentre(0, 0)), kMarkBlue));
}

TEST_F(FluPickersTest, OriginStartsRearLeftAndPressesPick)
{
    QWidget parent;
    FluOrigin origin(&parent);
    EXPECT_EQ(origin.getCurrentItem(), 0);
    const auto items = originItems(origin);
    ASSERT_EQ(items.size(), 4);
    // The default texts are Chinese for rear left, rear right, front left and front right, in the
    // order of the items.
    const QStringList texts = {QStringLiteral("左后方"), QStringLiteral("右后方"), QStringLiteral("正面左侧"),
                               QStringLiteral("正面右侧")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->findChildren<QLabel*>().at(1)->text(), texts[i]);
        EXPECT_EQ(originGlyphOf(items[i]), FluGlyph::text(i == 0 ? FluIconType::RadioOn : FluIconType::RadioOff));
        EXPECT_TRUE(items[i]->styleSheet().startsWith(i == 0 ? QStringLiteral("#Icon{color:#FF34AEFF}")
                                                             : QStringLiteral("#Icon{color:#FF999999}")));
    }
    // Left column: glyph after the text; right column: glyph before it.
    auto glyphFirst = [](FluOriginItem* item) {
        // The glyph label is the first child and the text label the second in both kinds of item.
        // Only their places in the layout differ, so those are compared.
        const auto labels = item->findChildren<QLabel*>();
        return item->layout()->indexOf(labels.at(0)) < item->layout()->indexOf(labels.at(1));
    };
    EXPECT_FALSE(glyphFirst(items[0]));
    EXPECT_TRUE(glyphFirst(items[1]));
    EXPECT_FALSE(glyphFirst(items[2]));
    EXPECT_TRUE(glyphFirst(items[3]));

    // A press alone picks an item; no release is sent.
    sendMouse(items[3], QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(origin.getCurrentItem(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(originGlyphOf(items[i]), FluGlyph::text(i == 3 ? FluIconType::RadioOn : FluIconType::RadioOff));
    // Pressing the current item keeps it current.
    sendMouse(items[3], QEvent::MouseButtonPress, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(origin.getCurrentItem(), 3);
    EXPECT_EQ(originGlyphOf(items[3]), FluGlyph::text(FluIconType::RadioOn));
    EXPECT_TRUE(items[3]->styleSheet().startsWith(QStringLiteral("#Icon{color:#FF34AEFF}")));

    // The number is stored as given. As 9 belongs to none of the four items, all of them show the
    // empty radio glyph.
    origin.setCurrentItem(9);
    EXPECT_EQ(origin.getCurrentItem(), 9);
    for (FluOriginItem* item : items)
        EXPECT_EQ(originGlyphOf(item), FluGlyph::text(FluIconType::RadioOff));
}

TEST_F(FluPickersTest, OriginTextsAndThemeAndGuards)
{
    FluOrigin origin;
    const auto items = originItems(origin);
    auto textOf = [](FluOriginItem* item) { return item->findChildren<QLabel*>().at(1)->text(); };
    // The fifth text has no item to go to and is ignored.
    origin.setOriginTexts({QStringLiteral("Rear left"), QStringLiteral("Rear right"), QStringLiteral("Front left"),
                           QStringLiteral("Front right"), QStringLiteral("extra")});
    EXPECT_EQ(textOf(items[3]), QStringLiteral("Front right"));
    // A shorter list sets what it has and leaves the rest.
    origin.setOriginTexts({QStringLiteral("Back left")});
    EXPECT_EQ(textOf(items[0]), QStringLiteral("Back left"));
    EXPECT_EQ(textOf(items[1]), QStringLiteral("Rear right"));
    origin.setOriginTexts({});
    EXPECT_EQ(textOf(items[0]), QStringLiteral("Back left"));

    EXPECT_TRUE(items[1]->styleSheet().endsWith(QStringLiteral("QLabel {color:#FF000000}")));
    // The items restyle themselves on the theme change. Only the text colour at the end of the
    // sheet differs; the accent colour of the checked glyph is the same in both themes.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    for (FluOriginItem* item : items)
        EXPECT_TRUE(item->styleSheet().endsWith(QStringLiteral("QLabel {color:#FFDDDEE0}")));
    EXPECT_TRUE(items[0]->styleSheet().startsWith(QStringLiteral("#Icon{color:#FF34AEFF}")));

    // An item without a parent takes its own font; setChecked shows the glyph at once, the colour only later.
    FluOriginRight lone;
    lone.applyStyleSheet();
    lone.setChecked(true);
    EXPECT_EQ(originGlyphOf(&lone), FluGlyph::text(FluIconType::RadioOn));
    EXPECT_TRUE(lone.styleSheet().startsWith(QStringLiteral("#Icon{color:#FF999999}")));
    lone.applyStyleSheet();
    EXPECT_TRUE(lone.styleSheet().startsWith(QStringLiteral("#Icon{color:#FF34AEFF}")));
    // Replaces the glyph directly, so a checked item need not show the radio glyph.
    lone.setIcon(FluIconType::Check);
    EXPECT_EQ(originGlyphOf(&lone), FluGlyph::text(FluIconType::Check));
    EXPECT_EQ(lone.findChild<QLabel*>(QStringLiteral("Icon"))->font().pixelSize(), 15);
}
