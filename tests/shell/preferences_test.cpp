// The preferences: the feed captions follow the length unit, Cancel changes nothing in the window, Ok in inches turns
// the status bar, the transform bar and the layer palette to inches at once, and the job page's jog pad names inches
// in the interface language, its steps rounded as inch fields are.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "canvaswidget.h"
#include "designwidget.h"
#include "dlgpreferences.h"
#include "flucombobox.h"
#include "engravelayeritem.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "jobcontrolview.h"
#include "jogwidget.h"
#include "mainlaserworkflow.h"
#include "fluradiobutton.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "shell_test_support.h"
#include "statuswidget.h"

namespace {
// The radios in their order: mm, inch, CNC per second, per minute, laser per second, per minute.
QList<FluRadioButton*> radiosOf(const DlgPreferences& dialog) { return dialog.findChildren<FluRadioButton*>(); }

QStringList feedCaptions(const DlgPreferences& dialog)
{
    QStringList captions;
    for (FluRadioButton* radio : radiosOf(dialog).mid(2))
        captions << radio->text();
    return captions;
}

// Runs inside the next preferences loop: acts on the dialog, then presses Ok or Cancel.
void answerPreferences(const std::function<void(DlgPreferences&)>& act, bool ok)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act, ok] {
        auto* dialog = qobject_cast<DlgPreferences*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        // Created in this order: Cancel, Ok.
        const QList<FluPushButton*> buttons =
            dialog->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluPushButton*>();
        emit buttons.at(ok ? 1 : 0)->clicked();
    });
    poll->start();
}

QStringList labelTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

class PreferencesTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};
} // namespace

TEST_F(PreferencesTest, FeedCaptionsFollowTheLengthUnit)
{
    const QString perSecond = DlgPreferences::tr("mm/s");
    const QString perMinute = DlgPreferences::tr("mm/min");
    DlgPreferences fresh;
    // Checking the radio already checked reports nothing: the first captions stay.
    fresh.setCanvasUnitMm(true);
    EXPECT_TRUE(fresh.getCanvasUnitMm());
    EXPECT_EQ(feedCaptions(fresh), (QStringList{perSecond, perMinute, perSecond, perMinute}));

    const struct {
        bool mm;
        QStringList captions;
    } cases[] = {
        {false, {"inch/sec", "inch/min", "inch/sec", "inch/min"}},
        {true, {"mm/sec", "mm/min", "mm/sec", "mm/min"}},
    };
    for (const auto& c : cases) {
        radiosOf(fresh).at(c.mm ? 0 : 1)->click();
        EXPECT_EQ(fresh.getCanvasUnitMm(), c.mm);
        EXPECT_EQ(feedCaptions(fresh), c.captions) << c.mm;
    }
    // The pairs are exclusive each in its own group.
    fresh.setCNCFeedUnitSec(false);
    fresh.setLaserFeedUnitSec(true);
    EXPECT_FALSE(fresh.getCNCFeedUnitSec());
    EXPECT_TRUE(fresh.getLaserFeedUnitSec());
}

TEST_F(PreferencesTest, CancelKeepsTheWindowsUnitsAndTheDialogKeepsTheChoice)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    answerPreferences([](DlgPreferences& dialog) { radiosOf(dialog).at(1)->click(); }, false);
    window.onPreferences();
    EXPECT_TRUE(window.canvasUnitMm());
    EXPECT_TRUE(window.facade()->getCanvasUnitMm());

    bool inchShown = false;
    answerPreferences([&inchShown](DlgPreferences& dialog) { inchShown = !dialog.getCanvasUnitMm(); }, false);
    window.onPreferences();
    EXPECT_TRUE(inchShown);
    EXPECT_EQ(window.findChildren<DlgPreferences*>().size(), 1);
}

TEST_F(PreferencesTest, OkInInchesTurnsTheDesignPageToInchesAtOnce)
{
    data.postponeUserNotice();
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1300, 984);
    window.show();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    auto* layer = new RS_EngraveConfig(2);
    layer->speed = 4800;
    drawing->getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    line->setEngraveConfig(layer);
    drawing->addEntity(line);
    window.requestLayerInfos();
    // The pointer somewhere over the canvas, and a selection 25.4 mm wide.
    emit window.findChild<CanvasWidget*>()->mousePositionChanged(300, 200);
    window.setParamsWidgetShow(true);
    window.setEntityParams(0, 0, 25.4, 12.7, 1, 0, 0);

    auto* status = window.findChild<StatusWidget*>();
    auto* bar = window.findChild<DesignWidget*>();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(bar, nullptr);
    const QPointF pointer = window.getGraphicCoord();
    ASSERT_NE(pointer.x(), 0.0);
    ASSERT_TRUE(labelTexts(status).contains(QString::asprintf("X: %.3f", pointer.x())));
    ASSERT_EQ(labelTexts(bar).count(QStringLiteral("mm")), 4);
    const auto speedText = [&window] {
        auto* row = window.findChild<EngraveLayerItem*>();
        QStringList texts;
        for (const FluLineEdit* edit : row ? row->findChildren<FluLineEdit*>() : QList<FluLineEdit*>())
            texts << edit->text();
        return texts;
    };
    ASSERT_TRUE(speedText().contains(QStringLiteral("80.00")));

    answerPreferences([](DlgPreferences& dialog) { radiosOf(dialog).at(1)->click(); }, true);
    window.onPreferences();
    EXPECT_FALSE(window.canvasUnitMm());
    EXPECT_FALSE(window.facade()->getCanvasUnitMm());
    EXPECT_TRUE(labelTexts(status).contains(QString::asprintf("X: %.3f", pointer.x() / 25.4)))
        << labelTexts(status).join(',').toStdString();
    EXPECT_TRUE(labelTexts(status).contains(QString::asprintf("Y: %.3f", pointer.y() / 25.4)));
    EXPECT_EQ(labelTexts(bar).count(QStringLiteral("inch")), 4);
    QStringList fields;
    for (const FluLineEdit* edit : bar->findChildren<FluLineEdit*>())
        fields << edit->text();
    EXPECT_TRUE(fields.contains(QStringLiteral("1.00"))) << fields.join(',').toStdString();
    EXPECT_TRUE(fields.contains(QStringLiteral("0.50")));
    // 4800 mm/min in inches per second.
    EXPECT_TRUE(QTest::qWaitFor([&speedText] { return speedText().contains(QStringLiteral("3.15")); }, 5000))
        << speedText().join(',').toStdString();
    drawing->setModified(false);
}

// With inches chosen, the laser job page's jog pad names its units as the canvas bar does, in the interface language
// ("英寸" in Chinese), its feed per second or per minute as chosen, and shows its steps to four places: 10 mm is
// 0.3937 inch, not 0.393701.
TEST_F(PreferencesTest, InInchesTheJogPadSpeaksTheInterfaceLanguageAndRoundsItsSteps)
{
    data.postponeUserNotice();
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1300, 984);
    window.show();
    const struct {
        int laserFeedRadio; // per second, per minute
        const char* english;
        const char* chinese;
    } feeds[] = {{4, "inch/sec", "英寸/秒"}, {5, "inch/min", "英寸/分钟"}};
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const auto& feed : feeds) {
        SCOPED_TRACE(feed.english);
        window.switchLocale(FluLocaleType::en_US);
        // From the design page, as the preferences are chosen there; the job page shows them when it opens.
        window.getCurrentProjectStack()->setCurrentIndex(0);
        answerPreferences(
            [&feed](DlgPreferences& dialog) {
                radiosOf(dialog).at(1)->click();
                radiosOf(dialog).at(feed.laserFeedRadio)->click();
            },
            true);
        window.onPreferences();
        window.onMainLaserWorkflow();
        auto* page = window.findChild<MainLaserWorkflow*>();
        ASSERT_NE(page, nullptr);
        auto* jog = page->body()->findChild<JogWidget*>();
        ASSERT_NE(jog, nullptr);
        for (const bool chinese : {false, true}) {
            window.switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            QCoreApplication::processEvents();
            QStringList units;
            for (const FluText* unit : jog->findChildren<FluText*>(QStringLiteral("JogUnit")))
                units << unit->text();
            EXPECT_EQ(units,
                      QStringList({QString::fromUtf8(chinese ? "英寸" : "inch"),
                                   QString::fromUtf8(chinese ? feed.chinese : feed.english)}));
            auto* steps = jog->findChild<FluComboBox*>();
            ASSERT_NE(steps, nullptr);
            EXPECT_DOUBLE_EQ(JogWidget::getStepFromIndex(steps->getIndex()), 10.0);
            EXPECT_EQ(steps->getText(), QStringLiteral("0.3937"));
            const QString shot = QStringLiteral(TK_TEST_OUTPUT_DIR "/jog_inch_%1_%2.png")
                                     .arg(feed.laserFeedRadio == 4 ? "sec" : "min", chinese ? "zh" : "en");
            EXPECT_TRUE(jog->grab().save(shot)) << shot.toStdString();
            // No unit is cut short.
            for (const FluText* unit : jog->findChildren<FluText*>(QStringLiteral("JogUnit")))
                EXPECT_LE(unit->fontMetrics().horizontalAdvance(unit->text()), unit->width())
                    << unit->text().toStdString();
        }
    }
    window.switchLocale(FluLocaleType::en_US);
    window.facade()->getCurrentWindowDocument()->setModified(false);
}
