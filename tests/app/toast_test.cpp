// The toast tells and goes by itself: while it shows, a person's clicks still reach the window's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "dlgtoast.h"
#include "fluapplication.h"
#include "msgtype.h"

namespace {
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override { FluApplication::getInstance()->init(); }
};
} // namespace

// A click meant for Start or Stop that a message took away would leave a job running or unstarted without a word.
TEST_F(ToastTest, ClicksOnTheWindowReachItsButtonsWhileTheToastShows)
{
    QWidget window;
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    auto* start = new QPushButton(QStringLiteral("Start"), &window);
    layout->addWidget(start, 0, Qt::AlignRight | Qt::AlignTop);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window never showed";

    DlgToast toast(&window);
    toast.makeToast(MsgAgree, QStringLiteral("Connection successful"), MsgLengthShort);
    toast.move(window.mapToGlobal(QPoint(200, 215)));
    toast.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toast)) << "the toast never showed";

    int clicks = 0;
    QObject::connect(start, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Through the window system, as a person's press comes, where a window that holds the pointer takes it.
    const QPoint onStart = start->mapTo(&window, start->rect().center());
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onStart);
    EXPECT_EQ(clicks, 2) << "a click went to the toast instead of the button";
    // Only its own time ends the toast.
    EXPECT_TRUE(toast.isVisible());
    EXPECT_TRUE(toast.getTimer()->isActive());
    toast.onTimerShow();
    EXPECT_FALSE(toast.isVisible());
}
