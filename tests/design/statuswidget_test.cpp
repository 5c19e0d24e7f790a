// The status bar: its layer buttons activate engrave layers and its labels show the cursor position.
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "fake_project_window.h"
#include "flueventbus.h"
#include "flulayerbutton.h"
#include "fluzoomspinbox.h"
#include "page_pictures.h"
#include "statuswidget.h"

namespace {
// Buttons come in the order findChildren yields them, and the tests use that position as the
// button's number: 0 to 5 are layers, 6 is the add button.
QList<FluLayerButton*> layerButtonsOf(StatusWidget& bar) { return bar.findChildren<FluLayerButton*>(); }

QList<bool> checkedStates(StatusWidget& bar)
{
    QList<bool> states;
    for (FluLayerButton* button : layerButtonsOf(bar))
        states << button->isChecked();
    return states;
}

// Labels are picked by their "X:" or "Y:" prefix, so any other label in the bar is ignored. The
// comparisons also fix the order, X before Y.
QStringList coordTexts(StatusWidget& bar)
{
    QStringList texts;
    for (QLabel* label : bar.findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("X:")) || label->text().startsWith(QLatin1String("Y:")))
            texts << label->text();
    return texts;
}
} // namespace

TEST(StatusWidgetTest, StartsOnLayerZeroWithZeroCoordinatesAndHidesAddAndZoom)
{
    // Declared before the bar, so it is destroyed after it.
    FakeProjectWindow window;
    StatusWidget bar;
    // A child of a window that was not shown reports itself invisible, so without this the two
    // visibility checks below would pass for any bar.
    bar.show();
    ASSERT_EQ(layerButtonsOf(bar).size(), 7);
    EXPECT_EQ(checkedStates(bar), (QList<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(coordTexts(bar), (QStringList{QStringLiteral("X: 0.000"), QStringLiteral("Y: 0.000")}));
    EXPECT_FALSE(layerButtonsOf(bar).last()->isVisible());
    EXPECT_FALSE(bar.findChild<FluZoomSpinBox*>()->isVisible());
}

TEST(StatusWidgetTest, LayerButtonsCheckThemselvesAndActivateTheirLayer)
{
    FakeProjectWindow window;
    StatusWidget bar;
    bar.show();
    struct Case {
        int button;
        QStringList calls;
    };
    // Clicking the checked button again keeps it checked and activates it once more.
    const Case cases[] = {{3, {QStringLiteral("onLayerActivate(3)")}},
                          {3, {QStringLiteral("onLayerActivate(3)")}},
                          {0, {QStringLiteral("onLayerActivate(0)")}},
                          {5, {QStringLiteral("onLayerActivate(5)")}}};
    for (const Case& c : cases) {
        // The recorder is emptied for each case, so the comparison sees this click alone.
        window.calls.clear();
        QTest::mouseClick(layerButtonsOf(bar)[c.button], Qt::LeftButton);
        EXPECT_EQ(window.calls, c.calls) << c.button;
        // Comparing all seven states also proves that the button checked before has lost its
        // check.
        QList<bool> expected(7, false);
        expected[c.button] = true;
        EXPECT_EQ(checkedStates(bar), expected) << c.button;
    }
    // The add button only takes the check.
    window.calls.clear();
    // The first test finds this button hidden, so it is selected by a call instead of a click.
    bar.changeLayerButton(6);
    EXPECT_EQ(checkedStates(bar), (QList<bool>{false, false, false, false, false, false, true}));
    EXPECT_TRUE(window.calls.isEmpty());
}

// The bar shows the layer new shapes go to: a pair's button for its line and its image layer alike, none for a layer
// beyond the six buttons; a layer button clicked before keeps no check of its own.
TEST(StatusWidgetTest, ShowsTheButtonOfTheLayerNewShapesGoTo)
{
    FakeProjectWindow window;
    StatusWidget bar;
    bar.show();
    // Leaves button 5 checked, so the first case, layer 0, must take that check away.
    QTest::mouseClick(layerButtonsOf(bar)[5], Qt::LeftButton);
    struct Case {
        int layerId;
        int button; // -1: none checked
    };
    // Two layers share a button, so the button is the id halved: 10 and 11 give 5, 4 gives 2. The
    // edges need care: 12 halves to 6, the add button, and -1 / 2 is 0 in C++, yet neither may
    // check anything.
    const Case cases[] = {{0, 0}, {10, 5}, {11, 5}, {1, 0}, {4, 2}, {12, -1}, {-1, -1}, {2, 1}};
    for (const Case& c : cases) {
        window.calls.clear();
        bar.showActiveLayer(c.layerId);
        QList<bool> expected(7, false);
        if (c.button >= 0)
            expected[c.button] = true;
        EXPECT_EQ(checkedStates(bar), expected) << c.layerId;
        EXPECT_TRUE(window.calls.isEmpty()) << "showing the layer activates nothing";
    }
}

TEST(StatusWidgetTest, CursorPositionIsShownToThreeDecimals)
{
    FakeProjectWindow window;
    StatusWidget bar;
    struct Case {
        QPointF position;
        QStringList texts;
    };
    // The third decimal is rounded, 12.34567 to 12.346, and a small negative value keeps its sign
    // as "-0.000".
    const Case cases[] = {
        {{12.34567, -3.5}, {QStringLiteral("X: 12.346"), QStringLiteral("Y: -3.500")}},
        {{0.0004, -0.0004}, {QStringLiteral("X: 0.000"), QStringLiteral("Y: -0.000")}},
        {{1234.5, 0}, {QStringLiteral("X: 1234.500"), QStringLiteral("Y: 0.000")}},
    };
    for (const Case& c : cases) {
        // The event is posted with empty data, so the position has to be in the window before the
        // post. The labels are read straight afterwards, without running an event loop.
        window.graphicCoord = c.position;
        FluEventBus::getInstance()->post(QStringLiteral("GraphicCoordInfo"), {});
        EXPECT_EQ(coordTexts(bar), c.texts) << c.position.x();
    }
}

TEST(StatusWidgetTest, Pictures)
{
    FakeProjectWindow window;
    window.graphicCoord = QPointF(12.34567, -3.5);
    EXPECT_EQ(grabPagePictures(QStringLiteral("statuswidget"), QSize(600, 88),
                               [] {
                                   // A new bar starts at zero coordinates, so the event must
                                   // follow its construction for the picture to show the position.
                                   auto* bar = new StatusWidget();
                                   FluEventBus::getInstance()->post(QStringLiteral("GraphicCoordInfo"), {});
                                   return bar;
                               })
                  .size(),
              4);
}
