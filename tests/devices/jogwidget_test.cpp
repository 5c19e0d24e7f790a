// The jog pad: what it hands the main window in every unit setting, its buttons, and its look.
#include <QGridLayout>
#include <QTest>
#include <gtest/gtest.h>

#include "fake_jog_window.h"
#include "fake_view_window.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flutoolbutton.h"
#include "jogwidget.h"
#include "page_pictures.h"

namespace {
// The grid is found by type, so this relies on the pad's first QGridLayout being the one that
// holds the buttons. The cell must be occupied, since its item is used unchecked; a widget of
// another type gives null.
FluToolButton* padButton(JogWidget& pad, int row, int column)
{
    auto* grid = pad.findChild<QGridLayout*>();
    return grid ? qobject_cast<FluToolButton*>(grid->itemAtPosition(row, column)->widget()) : nullptr;
}
} // namespace

TEST(JogWidgetTest, FeedReachesTheWindowInMillimetresPerMinute)
{
    struct Case {
        bool mm;
        bool perSecond;
        double typed;
        const char* sent;
    };
    // The feed is sent in mm/min: 50 mm/s times 60 is 3000, 10 in/min times 25.4 is 254, and 1
    // in/s times both is 1524. The last case, 9999 times 1524, needs eight digits and must arrive
    // in full, not rounded or with an exponent.
    const Case cases[] = {
        {true, true, 50, "onJogSpeedValueChanged(3000)"},        {true, false, 50, "onJogSpeedValueChanged(50)"},
        {false, false, 10, "onJogSpeedValueChanged(254)"},       {false, true, 1, "onJogSpeedValueChanged(1524)"},
        {false, true, 9999, "onJogSpeedValueChanged(15238476)"},
    };
    for (const Case& c : cases) {
        FakeJogWindow window;
        FakeViewWindow units;
        units.mm = c.mm;
        JogWidget pad;
        // Set before the value is typed; the single call expected below also proves that this
        // switch sends nothing itself.
        pad.setJogSpeedSec(c.perSecond);
        auto* feed = pad.findChild<FluDoubleSpinBox*>();
        ASSERT_NE(feed, nullptr);
        feed->setValue(c.typed);
        EXPECT_EQ(window.calls, QStringList{QString::fromLatin1(c.sent)}) << c.mm << c.perSecond << c.typed;
    }
}

TEST(JogWidgetTest, ChangingUnitsShowsTheStoredFeedAndSendsNothing)
{
    FakeJogWindow window;
    FakeViewWindow units;
    JogWidget pad;
    auto* feed = pad.findChild<FluDoubleSpinBox*>();
    EXPECT_DOUBLE_EQ(feed->value(), 100.0);
    // The stored feed stays in mm/min whatever is shown: 100 mm/s is 6000.
    EXPECT_DOUBLE_EQ(pad.getJogFeed(), 6000.0);
    pad.setJogSpeedSec(true);
    EXPECT_DOUBLE_EQ(feed->value(), 100.0);
    units.mm = false;
    pad.setJogSpeedSec(false);
    // 6000 / 25.4 is 236.2205, shown to two places.
    EXPECT_DOUBLE_EQ(feed->value(), 236.22);
    EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(QLatin1Char(' ')).toStdString();

    // A typed value becomes the stored feed that the next unit change shows.
    feed->setValue(100.0);
    EXPECT_DOUBLE_EQ(pad.getJogFeed(), 2540.0);
    units.mm = true;
    pad.setJogSpeedSec(true);
    // 2540 / 60 is 42.333; the tight tolerance demands the rounded 42.33.
    EXPECT_NEAR(feed->value(), 42.33, 1e-9);
}

TEST(JogWidgetTest, StepsAreMillimetresWhateverTheComboShows)
{
    // Index and step in mm. The indexes just outside the list, -1 and 6, fall back to 10, the step
    // of index 4.
    const double table[][2] = {{-1, 10}, {0, 0.01}, {1, 0.1}, {2, 1}, {3, 5}, {4, 10}, {5, 50}, {6, 10}};
    for (const auto& row : table)
        EXPECT_DOUBLE_EQ(JogWidget::getStepFromIndex(static_cast<int>(row[0])), row[1]) << row[0];

    FakeJogWindow window;
    FakeViewWindow units;
    units.mm = false;
    JogWidget pad;
    pad.setJogSpeedSec(true);
    auto* steps = pad.findChild<FluComboBox*>();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->getIndex(), 4);
    // Shown in inches to the places inch fields show, 10 mm as 0.3937; sent in millimetres, unrounded.
    EXPECT_EQ(steps->getText(), QStringLiteral("0.3937"));
    EXPECT_EQ(steps->getItemTexts(), (QList<QString>{"0.0004", "0.0039", "0.0394", "0.1969", "0.3937", "1.9685"}));
    emit steps->indexChanged(4);
    EXPECT_EQ(window.calls, (QStringList{"onJogXYStepValueChanged(10)", "onJogZStepValueChanged(10)"}));
    window.calls.clear();
    // The combo was left at index 4, so 0.01 shows that the step follows the signal's index.
    // Converting the shown 0.0004 in back would give 0.01016 instead.
    emit steps->indexChanged(0);
    EXPECT_EQ(window.calls, (QStringList{"onJogXYStepValueChanged(0.01)", "onJogZStepValueChanged(0.01)"}));
}

TEST(JogWidgetTest, EveryButtonReportsItsAxisDirectionAndEdge)
{
    struct Case {
        int row;
        int column;
        const char* axis;
    };
    // The middle cell is left out because it holds Stop, which is checked after the loop.
    const Case cases[] = {{0, 0, "AMinus"}, {0, 1, "YPlus"}, {0, 2, "APlus"},  {1, 0, "XMinus"},
                          {1, 2, "XPlus"},  {2, 0, "ZPlus"}, {2, 1, "YMinus"}, {2, 2, "ZMinus"}};
    FakeJogWindow window;
    JogWidget pad;
    pad.show();
    for (const Case& c : cases) {
        // One pad and one window serve all the buttons, so earlier calls must go before the exact
        // comparison.
        window.calls.clear();
        FluToolButton* button = padButton(pad, c.row, c.column);
        ASSERT_NE(button, nullptr);
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_EQ(window.calls,
                  (QStringList{QStringLiteral("onJog%1Pressed").arg(QLatin1String(c.axis)),
                               QStringLiteral("onJog%1Released").arg(QLatin1String(c.axis))}));
    }
    window.calls.clear();
    FluToolButton* stop = padButton(pad, 1, 1);
    EXPECT_EQ(stop->text(), QStringLiteral("Stop"));
    QTest::mousePress(stop, Qt::LeftButton);
    QTest::mouseRelease(stop, Qt::LeftButton);
    // Unlike an axis button, Stop makes one call for the whole press and release.
    EXPECT_EQ(window.calls, QStringList{"onJogStopClicked"});
}

TEST(JogWidgetTest, PicturesInBothThemesAndLanguages)
{
    FakeViewWindow units;
    const QStringList saved = grabPagePictures(QStringLiteral("jogwidget"), QSize(300, 130), [&units] {
        auto* pad = new JogWidget();
        units.mm = false;
        pad->setJogSpeedSec(false);
        return pad;
    });
    // One picture for each pairing of two themes with two languages.
    EXPECT_EQ(saved.size(), 4);
}
