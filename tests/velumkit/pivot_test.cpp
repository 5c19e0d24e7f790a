// Pivot: its model under Qt's model tester, the current tab and its signals, the accent bar's animations, tab
// widths, text colours and the style sheet.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "flupivot.h"
#include "flupivotmodel.h"
#include "flupivotview.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Covers the model alone, the pivot's settings, and the shown pivot with its animated bar. The
// tests drive the pivot through its setters or through mouse events on the view's viewport, then
// compare signal counts, the bar's position and width, and grabbed pixels.
class FluPivotTest : public ThemedTest {};

// A pivot that is filled, sized and shown, together with its view and model. Both pointers refer
// to children of the pivot and are valid only as long as this object lives.
struct ShownPivot {
    explicit ShownPivot(const QStringList& tabs)
    {
        for (const QString& tab : tabs)
            pivot.appendPivot(tab);
        pivot.resize(420, 40);
        pivot.show();
        // The tabs must be laid out before a test asks for their rectangles.
        QCoreApplication::processEvents();
        view = pivot.findChild<FluPivotView*>();
        model = pivot.findChild<FluPivotModel*>();
    }
    // The rectangle is in viewport coordinates, so it serves both for mouse events sent to the
    // viewport and for pictures grabbed from it.
    QRect tab(int row) const { return view->visualRect(model->index(row, 0)); }
    // The midpoint is rounded down to a whole pixel. A tab from 10 to 59 has its centre at 34, and
    // a bar 40 wide then starts at 14.
    int centre(int row) const { return (tab(row).left() + tab(row).right()) / 2; }
    FluPivot pivot;
    FluPivotView* view = nullptr;
    FluPivotModel* model = nullptr;
};

// The darkest pixel of a tab: its text colour.
QColor darkestIn(const QImage& image, const QRect& area)
{
    // Starts at white, so an area with nothing darker in it gives white.
    QColor darkest(Qt::white);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, QPoint(x, y)).lightness() < darkest.lightness())
                darkest = pixel(image, QPoint(x, y));
    return darkest;
}
} // namespace

TEST_F(FluPivotTest, ModelAddsRemovesAndPassesTheTester)
{
    FluPivotModel model;
    // Watches the model's signals through all the changes below. In Fatal mode a broken model rule
    // ends the whole test program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // An empty text adds no tab.
    model.appendPivot(QString());
    EXPECT_EQ(model.getPivotListCount(), 0);
    for (const char* text : {"A", "B", "A"})
        model.appendPivot(QString::fromLatin1(text));
    EXPECT_EQ(model.rowCount(), 3);
    // A list: no row has children.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    // Removes one match, and the last one: A, B, A becomes A, B. Taking the first match would have
    // left B, A.
    model.removePivot(QStringLiteral("A"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("B"));
    // The comparison minds upper and lower case, and a text that is not there removes nothing.
    model.removePivot(QStringLiteral("a"));
    model.removePivot(QStringLiteral("C"));
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(FluPivotTest, ConstructionAndSheet)
{
    FluPivot pivot;
    EXPECT_EQ(pivot.objectName(), QStringLiteral("FluPivot"));
    EXPECT_EQ(pivot.height(), 40);
    EXPECT_EQ(pivot.getTextPixelSize(), 20);
    EXPECT_EQ(pivot.getPivotSpacing(), 5);
    EXPECT_EQ(pivot.getMarkWidth(), 40);
    EXPECT_EQ(pivot.getCurrentIndex(), -1);
    auto* view = pivot.findChild<FluPivotView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("ListView"));
    EXPECT_EQ(view->flow(), QListView::LeftToRight);
    EXPECT_EQ(view->font().pixelSize(), 20);
    EXPECT_EQ(pivot.styleSheet(), QStringLiteral("#FluPivot{background:transparent;}#ListView{background:#FFF7F7F7;}"));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(pivot.styleSheet(), QStringLiteral("#FluPivot{background:transparent;}#ListView{background:#FF363636;}"));

    QSignalSpy sizes(&pivot, &FluPivot::pTextPixelSizeChanged);
    QSignalSpy spacings(&pivot, &FluPivot::pPivotSpacingChanged);
    QSignalSpy marks(&pivot, &FluPivot::pMarkWidthChanged);
    // Values out of range are dropped without a signal. For the text size 0 is already too small,
    // while the spacing may be 0.
    pivot.setTextPixelSize(0);
    pivot.setPivotSpacing(-1);
    pivot.setMarkWidth(-1);
    EXPECT_EQ(sizes.count() + spacings.count() + marks.count(), 0);
    pivot.setTextPixelSize(16);
    EXPECT_EQ(pivot.getTextPixelSize(), 16);
    EXPECT_EQ(view->font().pixelSize(), 16);
    EXPECT_EQ(view->font().weight(), QFont::Bold);
    pivot.setMarkWidth(24);
    pivot.setMarkWidth(24);
    // The setter signals even when the width stays the same, unlike the current index, which
    // reports only real changes.
    EXPECT_EQ(marks.count(), 2);
    EXPECT_EQ(pivot.getMarkWidth(), 24);
}

TEST_F(FluPivotTest, SpacingSetsTheTabMargins)
{
    ShownPivot shown({QStringLiteral("Laser"), QStringLiteral("Camera")});
    const int wide = shown.tab(0).width();
    QSignalSpy spacings(&shown.pivot, &FluPivot::pPivotSpacingChanged);
    shown.pivot.setPivotSpacing(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(spacings.count(), 1);
    // Each side loses its 5 pixels of spacing: the tab is its text plus 2.
    EXPECT_EQ(shown.tab(0).width(), wide - 10);
    // One pixel of tolerance allows for rounding of the text's width.
    EXPECT_NEAR(shown.tab(0).width(), QFontMetrics(shown.view->font()).horizontalAdvance(QStringLiteral("Laser")) + 2,
                1);
}

TEST_F(FluPivotTest, BarGrowsSlidesAndShrinks)
{
    ManualAnimationClock clock;
    ShownPivot shown({QStringLiteral("Line"), QStringLiteral("Fill"), QStringLiteral("Image")});
    QSignalSpy current(&shown.pivot, &FluPivot::pCurrentIndexChanged);
    EXPECT_EQ(shown.view->getMarkAnimationWidth(), 0);

    // The first tab marked: the bar grows out of its centre.
    shown.pivot.setCurrentIndex(1);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(shown.pivot.getCurrentIndex(), 1);
    // At 150 the bar is still growing; 200 more bring it to 350, past the end of the animation.
    clock.advanceBy(150);
    EXPECT_GT(shown.view->getMarkAnimationWidth(), 0);
    EXPECT_LT(shown.view->getMarkAnimationWidth(), 40);
    clock.advanceBy(200);
    EXPECT_EQ(shown.view->getMarkAnimationWidth(), 40);
    // The bar is 40 wide and centred, so its left edge lies 20 before the tab's centre.
    EXPECT_EQ(shown.view->getMarkX(), shown.centre(1) - 20);
    const QImage marked = shown.view->viewport()->grab().toImage();
    // 3 pixels high, its top 4 above the viewport's last line.
    const int barY = shown.view->viewport()->height() - 1 - 4 + 1;
    EXPECT_TRUE(near(pixel(marked, QPoint(shown.centre(1), barY)), QColor(0x34, 0xAE, 0xFF)));
    EXPECT_FALSE(near(pixel(marked, QPoint(shown.centre(0), barY)), QColor(0x34, 0xAE, 0xFF)));
    saveTestImage(shown.pivot.grab().toImage(), QStringLiteral("pivot_marked.png"));

    // Another tab: the bar slides, keeping its width.
    shown.pivot.setCurrentIndex(2);
    clock.advanceBy(150);
    EXPECT_EQ(shown.view->getMarkAnimationWidth(), 40);
    clock.advanceBy(200);
    EXPECT_EQ(shown.view->getMarkX(), shown.centre(2) - 20);
    EXPECT_EQ(current.count(), 2);
    // The same tab again changes nothing that is reported.
    shown.pivot.setCurrentIndex(2);
    EXPECT_EQ(current.count(), 2);
    // One past the last tab is ignored.
    shown.pivot.setCurrentIndex(3);
    EXPECT_EQ(shown.pivot.getCurrentIndex(), 2);

    // No tab: the bar shrinks into the centre of the tab it marked.
    shown.pivot.setCurrentIndex(-1);
    EXPECT_EQ(current.count(), 3);
    EXPECT_EQ(shown.pivot.getCurrentIndex(), -1);
    clock.advanceBy(350);
    EXPECT_EQ(shown.view->getMarkAnimationWidth(), 0);
    // At width 0 the left edge has moved all the way to the centre, so no 20 is taken off here.
    EXPECT_EQ(shown.view->getMarkX(), shown.centre(2));
}

TEST_F(FluPivotTest, ClicksPickTabsAndReportThem)
{
    ManualAnimationClock clock;
    ShownPivot shown({QStringLiteral("Line"), QStringLiteral("Fill"), QStringLiteral("Image")});
    QSignalSpy current(&shown.pivot, &FluPivot::pCurrentIndexChanged);
    QSignalSpy clicked(&shown.pivot, &FluPivot::pivotClicked);
    QSignalSpy doubled(&shown.pivot, &FluPivot::pivotDoubleClicked);
    // An item view receives its mouse events on the viewport, so the clicks go there and not to
    // the view.
    click(shown.view->viewport(), shown.tab(2).center());
    clock.advanceBy(350);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(shown.pivot.getCurrentIndex(), 2);
    EXPECT_EQ(shown.view->getMarkAnimationWidth(), 40);
    // The current tab again: reported as clicked, not as a change.
    click(shown.view->viewport(), shown.tab(2).center());
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(current.count(), 1);
    // A double click follows a press and release on the same tab.
    click(shown.view->viewport(), shown.tab(0).center());
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(shown.tab(0).center()),
                      shown.view->viewport()->mapToGlobal(QPointF(shown.tab(0).center())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.view->viewport(), &twice);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 0);
}

TEST_F(FluPivotTest, TextColoursByState)
{
    ManualAnimationClock clock;
    ShownPivot shown({QStringLiteral("Line"), QStringLiteral("Fill"), QStringLiteral("Image")});
    shown.pivot.setCurrentIndex(0);
    clock.advanceBy(350);
    // Grabs a new picture at each call, so the result follows the present theme, current tab and
    // pressed state. The darkest pixel stands for the text only while the background is lighter
    // than the text.
    auto textOf = [&](int row) {
        const QImage image = shown.view->viewport()->grab().toImage();
        // Above the bar.
        return darkestIn(image, shown.tab(row).adjusted(0, 0, 0, -8));
    };
    EXPECT_TRUE(near(textOf(0), Qt::black, 40)) << describe(textOf(0)).toStdString();
    EXPECT_TRUE(near(textOf(1), QColor(0x86, 0x86, 0x8A), 12)) << describe(textOf(1)).toStdString();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    const QImage dark = shown.view->viewport()->grab().toImage();
    // In the dark theme the text is lighter than its background, so the search is turned round: it
    // starts at black and keeps the lightest pixel.
    QColor lightest(Qt::black);
    const QRect first = shown.tab(0).adjusted(0, 0, 0, -8);
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x)
            if (pixel(dark, QPoint(x, y)).lightness() > lightest.lightness())
                lightest = pixel(dark, QPoint(x, y));
    EXPECT_TRUE(near(lightest, Qt::white, 40)) << describe(lightest).toStdString();
    // textOf() looks for dark text, so the light theme has to be back before it is used again.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);

    // A double click holds the tab's pressed colour until the button comes up.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(shown.tab(1).center()),
                      shown.view->viewport()->mapToGlobal(QPointF(shown.tab(1).center())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.view->viewport(), &twice);
    EXPECT_TRUE(near(textOf(1), QColor(0x5A, 0x5A, 0x5A), 12)) << describe(textOf(1)).toStdString();
    sendMouse(shown.view->viewport(), QEvent::MouseButtonRelease, shown.tab(1).center());
    EXPECT_FALSE(near(textOf(1), QColor(0x5A, 0x5A, 0x5A), 12));
}

TEST_F(FluPivotTest, RemovingTheCurrentTabMovesTheMark)
{
    ManualAnimationClock clock;
    ShownPivot shown({QStringLiteral("Line"), QStringLiteral("Fill")});
    shown.pivot.setCurrentIndex(1);
    clock.advanceBy(350);
    // Created after the first selection, so it counts only what the removal brings about.
    QSignalSpy current(&shown.pivot, &FluPivot::pCurrentIndexChanged);
    shown.pivot.removePivot(QStringLiteral("Fill"));
    clock.advanceBy(350);
    // The view moved its current tab; the mark follows it.
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(shown.pivot.getCurrentIndex(), 0);
    EXPECT_EQ(shown.view->getMarkX(), shown.centre(0) - 20);
    // A tab added at the end leaves the current one alone, so nothing more is reported.
    shown.pivot.appendPivot(QStringLiteral("Image"));
    EXPECT_EQ(current.count(), 1);
}
