// The job preview dialog: the time text, the slider over the job's vertices, and its looks in both themes.
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "dlgpreview.h"
#include "flutheme.h"
#include "previewwidget.h"

TEST(DlgPreview, EstimatedTimeShowsHoursMinutesSeconds)
{
    const struct {
        long seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},  {3725, "01:02:05"},    {3661, "01:01:01"},
        {59, "00:00:59"}, {360000, "100:00:00"}, // hours are not wrapped
        {-5, "00:00:00"},                        // a negative estimate shows as none
    };
    DlgPreview dialog;
    for (const auto& c : cases) {
        EXPECT_EQ(DlgPreview::formatDuration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
        dialog.setEstimatedTime(c.seconds);
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](QLabel* l) { return l->text() == QString::fromLatin1(c.text); }));
    }
}

TEST(DlgPreview, SliderRunsOverTheVerticesAndDrivesTheProgress)
{
    std::vector<float> positions(4 * 3, 10.0f);
    std::vector<float> colours(4 * 3, 0.0f);
    DlgPreview dialog;
    dialog.setPosition(&positions, &colours);
    auto* slider = dialog.findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 4);
    EXPECT_EQ(slider->value(), 4);
    slider->setValue(2);
    EXPECT_FLOAT_EQ(dialog.previewWidget()->progress(), 0.5f);
    EXPECT_EQ(dialog.previewWidget()->drawnVertexCount(), 2);

    // An empty job: range 0..0, and the progress stays a number.
    std::vector<float> none;
    dialog.setPosition(&none, &none);
    EXPECT_EQ(slider->maximum(), 0);
    dialog.onSliderValueChanged(0);
    EXPECT_FLOAT_EQ(dialog.previewWidget()->progress(), 0.0f);
}

TEST(DlgPreview, LooksRightInBothThemes)
{
    std::vector<float> positions{100, 100, 0, 900, 100, 0, 900, 500, 0};
    std::vector<float> colours{1, 0, 0, 1, 0, 0, 0, 0, 1};
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    for (FluThemeType::ThemeMode mode : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(mode);
        DlgPreview dialog;
        dialog.setPosition(&positions, &colours);
        dialog.setEstimatedTime(3725);
        EXPECT_EQ(dialog.size(), QSize(800, 600));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("预览"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QString name = mode == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview_%1.png").arg(name)));
        const QColor body = dialog.grab().toImage().pixelColor(5, 595);
        EXPECT_EQ(body, mode == FluThemeType::Dark ? QColor(0x43, 0x43, 0x43) : QColor(Qt::white));
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}
