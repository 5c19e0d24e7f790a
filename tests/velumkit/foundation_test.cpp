// Theme, locale, colour text, shadow painting and singleton access of the widget library.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <vector>

#include "flulocale.h"
#include "flutheme.h"
#include "fluutils.h"
#include "testoutput.h"

TEST(FluUtils, ColorToArgbTable)
{
    // QColor takes the opacity last while the text has it first, so QColor(1, 2, 3, 4) becomes
    // #04010203. That row also checks that each part is padded to two digits. Qt::transparent is
    // black with opacity 0.
    const struct {
        QColor color;
        const char* text;
    } cases[] = {
        {QColor(255, 0, 0), "#FFFF0000"},  {QColor(255, 0, 0, 128), "#80FF0000"},
        {QColor(0, 0, 0, 0), "#00000000"}, {QColor(0xab, 0xcd, 0xef), "#FFABCDEF"},
        {QColor(1, 2, 3, 4), "#04010203"}, {QColor(Qt::transparent), "#00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FluUtils::colorToARGB(c.color).toStdString(), c.text) << c.text;
}

TEST(FluTheme, SetThemeModeAlwaysEmitsAndStores)
{
    FluTheme* theme = FluTheme::getInstance();
    ASSERT_EQ(theme, FluTheme::getInstance());
    QSignalSpy spy(theme, &FluTheme::themeModeChanged);
    // Read and not assumed, since an earlier test may have left either mode behind.
    const FluThemeType::ThemeMode before = theme->getThemeMode();
    // Sets the mode that is already set. The signal must come all the same, which makes three
    // signals for the three calls in this test.
    theme->setThemeMode(before);
    theme->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(theme->getThemeMode(), FluThemeType::Dark);
    theme->setThemeMode(FluThemeType::Light);
    // Has to hold before the spy is indexed below, as a missing signal would put at(1) out of
    // range.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).value<FluThemeType::ThemeMode>(), before);
    EXPECT_EQ(spy.at(1).at(0).value<FluThemeType::ThemeMode>(), FluThemeType::Dark);
    EXPECT_EQ(theme->getThemeMode(), FluThemeType::Light);
}

TEST(FluLocale, StartsEnglishAndAlwaysEmits)
{
    FluLocale* locale = FluLocale::getInstance();
    // Needs a locale that no earlier test in this process has changed, since the object is shared.
    // For the same reason the test sets English again at its end.
    EXPECT_EQ(locale->getLocaleMode(), FluLocaleType::en_US);
    QSignalSpy spy(locale, &FluLocale::localeModeChanged);
    locale->setLocaleMode(FluLocaleType::en_US);
    locale->setLocaleMode(FluLocaleType::zh_CN);
    EXPECT_EQ(locale->getLocaleMode(), FluLocaleType::zh_CN);
    EXPECT_EQ(spy.count(), 2);
    locale->setLocaleMode(FluLocaleType::en_US);
}

TEST(FluEnums, MetaEnumerationsConvertNamesAndValues)
{
    const QMetaEnum locale = QMetaEnum::fromType<FluLocaleType::LocaleMode>();
    // The pinned count and values catch a key that is added, dropped or moved.
    EXPECT_EQ(locale.keyCount(), 59);
    EXPECT_EQ(locale.keyToValue("en_US"), 3);
    EXPECT_EQ(locale.keyToValue("my"), 58);
    EXPECT_EQ(locale.keyToValue("iw_IL"), 30);
    EXPECT_STREQ(QMetaEnum::fromType<FluThemeType::ThemeMode>().valueToKey(1), "Dark");
    // Queued signals need the types known to the meta-type system once the singletons exist.
    FluTheme::getInstance();
    FluLocale::getInstance();
    EXPECT_TRUE(QMetaType::fromName("FluThemeType::ThemeMode").isValid());
    EXPECT_TRUE(QMetaType::fromName("FluLocaleType::LocaleMode").isValid());
}

TEST(FluTheme, ThemeChangeFromWorkerThreadReachesGuiThreadQueued)
{
    FluTheme* theme = FluTheme::getInstance();
    // Belongs to the thread of the test. Given as the receiver, it makes Qt queue the call when
    // the signal comes from another thread; without a receiver the lambda would run on the worker.
    QObject context;
    QThread* deliveredOn = nullptr;
    FluThemeType::ThemeMode delivered = FluThemeType::Light;
    QObject::connect(theme, &FluTheme::themeModeChanged, &context, [&](FluThemeType::ThemeMode mode) {
        deliveredOn = QThread::currentThread();
        delivered = mode;
    });
    std::unique_ptr<QThread> worker(QThread::create([theme] { theme->setThemeMode(FluThemeType::Dark); }));
    worker->start();
    // wait() blocks without running the event loop, so the queued call is still pending when the
    // next line checks that nothing was delivered.
    worker->wait();
    EXPECT_EQ(deliveredOn, nullptr); // not run on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(delivered, FluThemeType::Dark);
    // Comes after the checks because this emission is on the receiver's own thread and runs the
    // lambda at once, which overwrites both variables.
    theme->setThemeMode(FluThemeType::Light);
}

TEST(FluTheme, ConcurrentFirstAccessGivesOneInstance)
{
    // FluTheme may already exist; the locale, too. The lock must still hand every thread the same pointer.
    std::vector<std::unique_ptr<QThread>> threads;
    // The threads only count differences, and the single expectation runs on the test's thread
    // once all of them have ended.
    std::atomic<int> differing{0};
    FluTheme* expected = FluTheme::getInstance();
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back(QThread::create([&] {
            for (int k = 0; k < 1000; ++k)
                if (FluTheme::getInstance() != expected)
                    ++differing;
        }));
        threads.back()->start();
    }
    // The lambdas hold references to the locals of this test, and a QThread must not be destroyed
    // while it runs, so each thread is waited for before the function goes on.
    for (auto& t : threads)
        t->wait();
    EXPECT_EQ(differing.load(), 0);
}

TEST(FluTheme, DrawEffectShadow)
{
    FluTheme* theme = FluTheme::getInstance();
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::red);
        // With 0 in place of the 8 used below nothing may be drawn, and the loop that follows
        // finds every pixel still white. The pen and the render hints must come back as they were.
        theme->drawEffectShadow(&painter, QRect(0, 0, 120, 80), 0, 4);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red)); // state restored
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));

    for (FluThemeType::ThemeMode mode : {FluThemeType::Light, FluThemeType::Dark}) {
        theme->setThemeMode(mode);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            theme->drawEffectShadow(&painter, QRect(0, 0, 120, 80), 8, 4);
        }
        // The inner outlines are stroked most often and come out darkest; the corner stays clear.
        const int outer = qGray(image.pixel(60, 1));
        const int inner = qGray(image.pixel(60, 8));
        EXPECT_LT(inner, outer);
        EXPECT_LT(inner, 250);
        // The middle of the rectangle lies inside all the outlines and must not be tinted.
        EXPECT_EQ(image.pixel(60, 40), qRgb(255, 255, 255));
        saveTestImage(image, mode == FluThemeType::Light ? "shadow_light.png" : "shadow_dark.png");
    }
    theme->setThemeMode(FluThemeType::Light);
}
