// The windows around start-up: the splash that plays its animation once and then shows the main window, the user
// notice with its countdown and postponement, and the About box with the change log of the interface language.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMovie>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "dlgabout.h"
#include "dlgusernotice.h"
#include "dlgvideosplash.h"
#include "flulocale.h"
#include "flumaskwidget.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "shell_test_support.h"
#include "visible_texts.h"

namespace {
class StartWindowsTest : public ::testing::Test {
protected:
    ScratchDataDir data;

    void writeDataFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(data.filesDir() + QStringLiteral("/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// The notice's buttons in the order made: title bar close, "Don't show in 3 days", "I Agree".
struct NoticeButtons {
    FluToolButton* close;
    FluPushButton* later;
    FluPushButton* agree;
};

NoticeButtons noticeButtons(const DlgUserNotice& notice)
{
    const QList<FluPushButton*> pushes = notice.findChildren<FluPushButton*>();
    return {notice.findChild<FluToolButton*>(), pushes.value(0), pushes.value(1)};
}

qint64 storedNoticeStart(const ScratchDataDir& data)
{
    return static_cast<qint64>(
        QJsonDocument::fromJson(data.readSettings()).object().value(QStringLiteral("UserNoticeStart")).toDouble(-1));
}
} // namespace

TEST_F(StartWindowsTest, TheSplashPlaysOnceAndThenShowsTheMainWindow)
{
    QFile::copy(QStringLiteral(TK_SOURCE_DIR "/res/data/files/splash.gif"),
                data.filesDir() + QStringLiteral("/splash.gif"));
    QMainWindow window;
    DlgVideoSplash splash;
    splash.setMainWindow(&window);
    splash.show();
    QMovie* movie = splash.getMovie();
    ASSERT_NE(movie, nullptr);
    ASSERT_GT(movie->frameCount(), 1);
    movie->setSpeed(1000);
    ASSERT_TRUE(QTest::qWaitFor([movie] { return movie->state() == QMovie::NotRunning; }, 20000));
    EXPECT_EQ(movie->currentFrameNumber(), movie->frameCount() - 1);
    const QLabel* frame = splash.findChild<QLabel*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->pixmap().isNull());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(window.isVisible());

    // The 5-second close, brought forward.
    ASSERT_NE(splash.getCloseTimer(), nullptr);
    EXPECT_EQ(splash.getCloseTimer()->interval(), 5000);
    splash.getCloseTimer()->start(0);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isVisible(); }, 5000));
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(StartWindowsTest, WithoutAnAnimationTheSplashShowsItsBackgroundOnly)
{
    DlgVideoSplash splash;
    splash.show();
    EXPECT_EQ(splash.getMovie(), nullptr);
    const QImage shot = splash.grab().toImage();
    // The background picture's dark face in the middle of the window.
    EXPECT_LT(qGray(shot.pixel(shot.width() / 2, shot.height() / 2)), 100);
}

TEST_F(StartWindowsTest, TheNoticeCountsDownBeforeItsButtonsWork)
{
    MainWindow window;
    window.resize(1300, 984);
    window.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&window] { return window.getUserNotice() && window.getUserNotice()->isVisible(); }, 5000));
    DlgUserNotice* notice = window.getUserNotice();
    EXPECT_EQ(notice->pos(), QPoint((window.width() - notice->width()) / 2, (window.height() - notice->height()) / 2));
    FluMaskWidget* mask = window.findChild<FluMaskWidget*>();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->getMaskAlpha(), 90);

    const QString agree = DlgUserNotice::tr("I Agree");
    EXPECT_EQ(notice->getAgreeText(), QStringLiteral("15s ") + agree);
    EXPECT_FALSE(notice->buttonsEnabled());
    notice->onTimerAgree();
    EXPECT_EQ(notice->getAgreeText(), QStringLiteral("14s ") + agree);
    while (notice->getCountdown() > 1)
        notice->onTimerAgree();
    EXPECT_EQ(notice->getAgreeText(), QStringLiteral("1s ") + agree);
    EXPECT_FALSE(notice->buttonsEnabled());
    notice->onTimerAgree();
    EXPECT_EQ(notice->getAgreeText(), agree);
    EXPECT_TRUE(notice->buttonsEnabled());

    // Postponed: the moment goes into the settings.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    emit noticeButtons(*notice).later->clicked();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(mask->isVisible());
    ASSERT_TRUE(window.saveSettings());
    EXPECT_GE(storedNoticeStart(data), before);
    EXPECT_LE(storedNoticeStart(data), QDateTime::currentSecsSinceEpoch());
}

// The countdown runs over something worth reading: the notes on working safely with a laser and a mill, in the
// interface language, read-only, with every caption of the card shown whole.
TEST_F(StartWindowsTest, TheNoticeCountsDownOverTheSafetyNotesInTheInterfaceLanguage)
{
    data.postponeUserNotice();
    MainWindow window;
    window.resize(1300, 984);
    window.show();
    for (const FluLocaleType::LocaleMode mode : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
        window.switchLocale(mode);
        SCOPED_TRACE(mode == FluLocaleType::zh_CN ? "Chinese" : "English");
        DlgUserNotice notice(&window, {});
        notice.show();
        QCoreApplication::processEvents();
        const auto* box = notice.findChild<QPlainTextEdit*>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isReadOnly());
        const QString notes = box->toPlainText();
        for (const char* heading : {"Laser machines", "CNC mills", "What the program sends to the machine"})
            EXPECT_TRUE(notes.contains(DlgUserNotice::tr(heading))) << heading;
        EXPECT_GT(notes.size(), mode == FluLocaleType::zh_CN ? 300 : 800);
        if (mode == FluLocaleType::zh_CN)
            EXPECT_TRUE(hasCjk(notes));
        else
            EXPECT_FALSE(hasCjk(notes));
        // Shown while the buttons wait.
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(notice.buttonsEnabled());
        for (const QLabel* label : notice.findChildren<QLabel*>()) {
            if (label->isVisible())
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << label->text().toStdString();
        }
    }
    window.switchLocale(FluLocaleType::en_US);
}

// The window may grow after the notice shows (maximized again at a restart, as the window manager gets to it): the
// mask keeps covering the whole window, and the notice its middle.
TEST_F(StartWindowsTest, TheNoticeMaskCoversTheWholeWindowAsItGrows)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&window] { return window.getUserNotice() && window.getUserNotice()->isVisible(); }, 5000));
    DlgUserNotice* notice = window.getUserNotice();
    FluMaskWidget* mask = window.findChild<FluMaskWidget*>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->geometry(), window.rect());
    // Larger than the window starts (its smallest size), then back a little.
    for (const QSize size : {window.size() + QSize(300, 200), window.size() + QSize(100, 50)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.size(), size);
        EXPECT_EQ(mask->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(notice->pos(), QPoint((size.width() - notice->width()) / 2, (size.height() - notice->height()) / 2));
    }
    emit noticeButtons(*notice).close->clicked();
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(StartWindowsTest, ClosingTheNoticeDuringTheCountdownPostponesNothing)
{
    {
        MainWindow window;
        window.show();
        ASSERT_TRUE(
            QTest::qWaitFor([&window] { return window.getUserNotice() && window.getUserNotice()->isVisible(); }, 5000));
        DlgUserNotice* notice = window.getUserNotice();
        EXPECT_FALSE(notice->buttonsEnabled());
        emit noticeButtons(*notice).close->clicked();
        EXPECT_FALSE(notice->isVisible());
        // Shown once per run.
        EXPECT_FALSE(window.isUserNoticePending());
    }
    EXPECT_EQ(storedNoticeStart(data), 0);
    MainWindow next;
    EXPECT_TRUE(next.isUserNoticePending());
}

TEST_F(StartWindowsTest, AboutShowsTheVersionAndTheChangeLogOfTheLanguage)
{
    writeDataFile(QStringLiteral("UPDATEDETAIL_en_US"), "English log");
    writeDataFile(QStringLiteral("UPDATEDETAIL_zh_CN"), "中文日志");
    MainWindow window;
    const struct {
        FluLocaleType::LocaleMode mode;
        QString log;
    } cases[] = {{FluLocaleType::en_US, QStringLiteral("English log")},
                 {FluLocaleType::zh_CN, QStringLiteral("中文日志")}};
    for (const auto& c : cases) {
        window.switchLocale(c.mode);
        DlgAbout about(&window);
        EXPECT_EQ(about.getChangelogText(), c.log);
        EXPECT_EQ(about.getVersionText(), DlgAbout::tr("Version") + QStringLiteral(" v0.9.8"));
    }

    // Bytes that are not UTF-8 show as replacement characters; no file leaves the box empty.
    writeDataFile(QStringLiteral("UPDATEDETAIL_en_US"), QByteArray("bad \xff byte"));
    window.switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(DlgAbout(&window).getChangelogText(), QStringLiteral("bad \uFFFD byte"));
    QFile::remove(data.filesDir() + QStringLiteral("/UPDATEDETAIL_en_US"));
    EXPECT_EQ(DlgAbout(&window).getChangelogText(), QString());
}
