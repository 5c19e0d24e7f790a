// The preferences: the feed captions follow the length unit, Cancel changes nothing in the window, and Ok in
// inches turns the status bar, the transform bar and the layer palette to inches at once.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "canvaswidget.h"
#include "designwidget.h"
#include "dlgpreferences.h"
#include "engravelayeritem.h"
#include "flulineedit.h"
#include "flupushbutton.h"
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
