// The guided tour: its card walks the steps with Previous, Next and Done, sits under each target without running
// past the window's edge, and its mask leaves a clear, green-framed hole over the target.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "dlgtour.h"
#include "fluappbar.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "shell_test_support.h"
#include "tourmaskwidget.h"

namespace {
// The card's buttons in the order made: Skip, Previous, Next.
QList<FluPushButton*> tourButtons(const DlgTour& tour) { return tour.findChildren<FluPushButton*>(); }

// The footer's "Current" and "Total".
QPair<FluText*, FluText*> tourCount(const DlgTour& tour)
{
    // Looked up by object name; either pointer is null if no label bears that name.
    return {tour.findChild<FluText*>(QStringLiteral("Current")), tour.findChild<FluText*>(QStringLiteral("Total"))};
}

// All three targets end at y = 10 + 30 = 40, so the card's height on the window is the same at
// each step. Only the third, at x = 700, lies too near the right edge of an 800 wide host for the
// card to start at its left side.
QList<TourStep> threeSteps()
{
    return {{QStringLiteral("One"), QStringLiteral("First"), QRect(10, 10, 40, 30)},
            {QStringLiteral("Two"), QStringLiteral("Second"), QRect(100, 10, 40, 30)},
            {QStringLiteral("Three"), QStringLiteral("Third"), QRect(700, 10, 40, 30)}};
}

// How much darker a pixel became, in grey levels: from 200 to 130 gives 70, unchanged gives 0, and
// a lighter pixel gives a negative number.
int darkness(const QImage& before, const QImage& after, const QPoint& at)
{
    return qGray(before.pixel(at)) - qGray(after.pixel(at));
}
} // namespace

// Each pass checks the card as it stands at one step and then presses the third button, so the row
// for a step is valid only if the press before it moved the tour on by one.
TEST(TourTest, NextNextDoneWalksTheStepsAndKeepsTheCardInsideTheWindow)
{
    QWidget host;
    host.resize(800, 600);
    // A child widget counts as visible only when its parents are shown, so the host comes first.
    host.show();
    DlgTour tour(&host);
    tour.setSteps(threeSteps());
    tour.applyStepsData(true);
    tour.show();
    TourMaskWidget* mask = tour.getMask();
    EXPECT_TRUE(mask->isVisible());
    const QList<FluPushButton*> buttons = tourButtons(tour);
    ASSERT_EQ(buttons.size(), 3);
    // The card's expected place is the target's left side and its bottom edge at 40 plus a gap of
    // 10; the last row is held back by the card's width of 500.
    const struct {
        QString current;
        QString total;
        bool previousShown;
        QString next;
        QPoint at;
    } steps[] = {
        {QStringLiteral("1"), QStringLiteral("/3"), false, DlgTour::tr("Next"), QPoint(10, 40 + 10)},
        {QStringLiteral("2"), QStringLiteral("/3"), true, DlgTour::tr("Next"), QPoint(100, 40 + 10)},
        // 700 + 500 runs past 800: flush with the right edge.
        {QStringLiteral("3"), QStringLiteral("/3"), true, DlgTour::tr("Done"), QPoint(800 - 500, 40 + 10)},
    };
    for (const auto& s : steps) {
        // Lets pending layout work finish, since the label and card positions are read next.
        QCoreApplication::processEvents();
        const auto count = tourCount(tour);
        EXPECT_EQ(count.first->text(), s.current);
        EXPECT_EQ(count.second->text(), s.total);
        // The two labels sit side by side without a gap.
        EXPECT_EQ(count.first->geometry().right() + 1, count.second->geometry().left());
        EXPECT_EQ(buttons.at(1)->isVisible(), s.previousShown) << s.current.toStdString();
        EXPECT_EQ(buttons.at(2)->text(), s.next);
        EXPECT_EQ(tour.pos(), s.at) << s.current.toStdString();
        // The footer counts from 1 and the step list from 0, hence the subtraction.
        EXPECT_EQ(mask->getTargetRect(), threeSteps().at(s.current.toInt() - 1).targetRect);
        // Emitting the signal runs the connected slots without a mouse event. On the third pass
        // this is Done, which hides the card and mask checked after the loop.
        emit buttons.at(2)->clicked();
    }
    EXPECT_FALSE(tour.isVisible());
    EXPECT_FALSE(mask->isVisible());
}

TEST(TourTest, PreviousGoesBackAndSkipHidesCardAndMaskAtOnce)
{
    QWidget host;
    host.resize(800, 600);
    host.show();
    DlgTour tour(&host);
    tour.setSteps(threeSteps());
    tour.applyStepsData(true);
    tour.show();
    const QList<FluPushButton*> buttons = tourButtons(tour);
    emit buttons.at(2)->clicked();
    // Next went from step 0 to 1, so Previous has to land on 0 again, where it is hidden itself.
    emit buttons.at(1)->clicked();
    EXPECT_EQ(tour.getStepIndex(), 0);
    EXPECT_FALSE(buttons.at(1)->isVisibleTo(&tour));
    emit buttons.at(0)->clicked();
    EXPECT_FALSE(tour.isVisible());
    EXPECT_FALSE(tour.getMask()->isVisible());
}

// The mask alone, drawn over nothing.
QImage maskPicture(TourMaskWidget& mask)
{
    QImage picture(mask.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting fully transparent makes each alpha value read
    // later the mask's own painting.
    picture.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's background out of the picture,
    // which would otherwise cover the transparent fill.
    mask.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

TEST(TourTest, AnEmptyTargetDarkensEverythingWithoutAFrame)
{
    TourMaskWidget mask;
    mask.resize(200, 100);
    QImage shot = maskPicture(mask);
    // The corner is the reference shade for the rest of the test; an alpha of 90 out of 255 is
    // roughly 35 percent cover.
    const QRgb corner = shot.pixel(0, 0);
    EXPECT_EQ(qAlpha(corner), 90);
    for (const QPoint& at : {QPoint(100, 50), QPoint(199, 99), QPoint(20, 80)})
        EXPECT_EQ(shot.pixel(at), corner);

    // A target: clear inside, green on its edge, dark around it.
    mask.setTargetRect(QRect(50, 20, 60, 40));
    // The target spans x 50 to 109 and y 20 to 59, so (80, 40) is well inside, (50, 40) on its
    // left edge and (20, 80) outside.
    shot = maskPicture(mask);
    EXPECT_EQ(qAlpha(shot.pixel(80, 40)), 0);
    const QColor edge = shot.pixelColor(50, 40);
    EXPECT_GT(edge.green(), edge.red() + 60);
    EXPECT_EQ(shot.pixel(20, 80), corner);
}

// The tour runs inside the menu's slot, so a timer started beforehand reads and advances it from
// within; the collected values are checked once the slot has returned.
TEST(TourTest, TheHelpMenusTourLeavesTheAppBarButtonsClear)
{
    ScratchDataDir data;
    data.postponeUserNotice();
    MainWindow window;
    window.resize(1300, 984);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The untouched window, against which each step's picture is compared.
    const QImage before = window.grab().toImage();
    const FluAppBar* appBar = window.getAppBar();
    const QRect buttons[] = {appBar->getMinButtonRect(), appBar->getMaxButtonRect(), appBar->getCloseButtonRect()};
    QStringList titles;
    QList<int> inside;
    QList<int> outside;
    auto* poll = new QTimer();
    // An interval of 0 fires whenever the event loop has nothing else to do, including a loop
    // running inside the slot.
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* tour = window.findChild<DlgTour*>();
        // Ticks before the card is up are skipped, as there is nothing to measure yet.
        if (!tour || !tour->isVisible())
            return;
        // Read before the press below, which changes it; it picks the button rectangle and tells
        // when the last step is done.
        const int step = tour->getStepIndex();
        const QImage during = window.grab().toImage();
        // The rectangle is in the app bar's coordinates while the picture is of the whole window,
        // so the point is mapped over.
        const QPoint centre = appBar->mapTo(&window, buttons[step].center());
        inside << darkness(before, during, centre);
        // The window's centre lies far from the app bar, so it must be under the mask at every
        // step.
        outside << darkness(before, during, QPoint(window.width() / 2, window.height() / 2));
        titles << tour->findChild<FluText*>()->text();
        emit tourButtons(*tour).at(2)->clicked();
        if (step == 2)
            poll->stop();
    });
    poll->start();
    window.onHelpTourClicked();
    delete poll;
    EXPECT_EQ(titles,
              (QStringList{MainWindow::tr("Minimum Button"), MainWindow::tr("Maximum Button"),
                           MainWindow::tr("Close Button")}));
    // Stops here unless each step was measured once, because the loop below indexes both lists up
    // to 2.
    ASSERT_EQ(inside.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Two grey levels of tolerance inside the hole, against a drop of more than 20 outside it.
        EXPECT_LE(std::abs(inside.at(i)), 2) << i;
        EXPECT_GT(outside.at(i), 20) << i;
    }
    // The tour must be gone from the window's children afterwards, not merely hidden.
    EXPECT_EQ(window.findChild<DlgTour*>(), nullptr);
}
