// The toast tells and goes by itself: while it shows, a person's clicks still reach the window's buttons; its card
// holds its whole text, whatever comes after the text was set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "dlgalertdialog.h"
#include "dlgtoast.h"
#include "fluapplication.h"
#include "msgtype.h"

namespace {
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override { FluApplication::getInstance()->init(); }
};

// The four lines an export of hidden layers tells, and a short text.
const char* const kLongToast = "There is nothing to export: the layers that hold the drawing's shapes are hidden. "
                               "Turn a layer's eye on in the layer list to export its shapes.";

QLabel* toastLabel(const DlgToast& toast)
{
    for (QLabel* label : toast.findChildren<QLabel*>()) {
        if (label->text() == toast.getText())
            return label;
    }
    return nullptr;
}

// What the toast's widgets asked for has reached it: a change travels up from the label one layout a turn.
void settle()
{
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
}

// Every line of the toast's text shows: the label is as tall as its wrapped lines (measured from the top, as the
// label measures itself) and lies inside the card.
void expectWholeText(const DlgToast& toast, const char* step)
{
    QLabel* label = toastLabel(toast);
    ASSERT_NE(label, nullptr) << step;
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, label->width(), 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, toast.getText());
    EXPECT_LE(needed.height(), label->height()) << step;
    EXPECT_LE(needed.width(), label->width()) << step;
    const QRect onToast(label->mapTo(&toast, QPoint(0, 0)), label->size());
    EXPECT_TRUE(toast.rect().contains(onToast)) << step;
}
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

// The card is made for the text it is given, and follows what comes after: a font that needs more room, a longer
// text while it shows. A card sized once would keep the old height and cut the first and last lines.
TEST_F(ToastTest, TheCardHoldsItsWholeTextWhateverComesAfterTheTextWasSet)
{
    QWidget window;
    window.resize(1300, 984);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window never showed";

    // The first toast of a window, at once the longest.
    DlgToast toast(&window);
    toast.makeToast(MsgWarningYellow, QString::fromLatin1(kLongToast), MsgLengthShort);
    toast.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toast)) << "the toast never showed";
    QCoreApplication::processEvents();
    expectWholeText(toast, "first toast");
    const int fourLines = toast.height();

    // A larger font after the text was set: more room for the same lines.
    QFont larger = toast.font();
    larger.setPixelSize(24);
    toastLabel(toast)->setFont(larger);
    settle();
    expectWholeText(toast, "larger font");
    EXPECT_GT(toast.height(), fourLines);

    // The font back, and at once a short text, then the long one again while the toast shows: the card is right
    // as soon as the text is, before the layouts have heard of the font.
    toastLabel(toast)->setFont(toast.font());
    toast.makeToast(MsgAgree, QStringLiteral("Export completed"), MsgLengthShort);
    expectWholeText(toast, "short text");
    settle();
    toast.makeToast(MsgWarningYellow, QString::fromLatin1(kLongToast), MsgLengthShort);
    toast.show();
    expectWholeText(toast, "long text while it shows");
    settle();
    expectWholeText(toast, "long text, settled");
    toast.onTimerShow();
}

// A toast never covers an alert's text and buttons, whichever opens first: it moves clear of the alert on its
// screen, above it where there is room, else below or beside it, and hides where no place is clear; with no alert
// open it shows where its window put it.
TEST_F(ToastTest, TheToastKeepsClearOfAnOpenAlert)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window never showed";
    const QRect screenArea = window.screen()->availableGeometry();
    enum class Place { Home, Above, Below, Hidden };
    enum class Stands { Bottom, Top, WholeHeight };
    const struct {
        const char* name;
        Stands stands;
        bool alertFirst;
        Place place;
    } cases[] = {
        {"an alert opening at the bottom over the toast", Stands::Bottom, false, Place::Above},
        {"the toast showing over an alert at the bottom", Stands::Bottom, true, Place::Above},
        {"an alert opening at the top over the toast", Stands::Top, false, Place::Below},
        {"a long alert as tall as the screen", Stands::WholeHeight, false, Place::Hidden},
        {"the toast showing over a long alert", Stands::WholeHeight, true, Place::Hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DlgAlertDialog alert(&window);
        alert.setTitle(QStringLiteral("The machine is locked (alarm)"));
        QString message = QStringLiteral("Alarm 3: Reset while in motion.");
        if (c.stands == Stands::WholeHeight)
            message += QStringLiteral("\nline").repeated(80);
        alert.setMessage(message);
        const int alertTop = c.stands == Stands::Bottom ? screenArea.bottom() + 1 - alert.height()
            : c.stands == Stands::Top                   ? screenArea.top()
                                                        : screenArea.center().y() - alert.height() / 2;
        alert.move(screenArea.center().x() - alert.width() / 2, alertTop);
        DlgToast toast(&window);
        toast.makeToast(MsgWarningYellow, QStringLiteral("The job was stopped."), MsgLengthShort);
        // Its window puts it over the alert's middle.
        const QPoint home(screenArea.center().x() - toast.width() / 2,
                          alertTop + alert.height() / 2 - toast.height() / 2);
        toast.setHome(home);
        if (c.alertFirst) {
            alert.show();
            toast.show();
        } else {
            toast.show();
            EXPECT_TRUE(toast.isVisible());
            EXPECT_EQ(toast.pos(), home) << "no alert open: the toast shows where its window put it";
            alert.show();
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(alert.isVisible());
        const QRect alertArea = alert.frameGeometry();
        ASSERT_TRUE(alertArea.intersects(QRect(home, toast.size()))) << "the case puts the toast over the alert";
        EXPECT_EQ(toast.isVisible(), c.place != Place::Hidden);
        if (toast.isVisible()) {
            const QRect toastArea = toast.frameGeometry();
            EXPECT_FALSE(toastArea.intersects(alertArea));
            EXPECT_TRUE(screenArea.contains(toastArea));
            if (c.place == Place::Above)
                EXPECT_LT(toastArea.bottom(), alertArea.top());
            if (c.place == Place::Below)
                EXPECT_GT(toastArea.top(), alertArea.bottom());
        }
        alert.close();
        toast.onTimerShow();
    }
}
