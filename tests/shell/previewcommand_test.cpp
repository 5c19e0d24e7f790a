// The main window's preview command: the dialog it runs shows the current drawing's path and time, and is gone
// with its arrays when it closes, for a drawn job, an empty drawing and no project at all; a drawing whose job would
// cut nothing says why instead, as an export of it would, in a notice; "Produce Preview" opens the job page and says
// the same over it, an empty drawing's too, in a notice that stays until read; with something to cut it says
// nothing.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

#include "alertrecorder.h"
#include "dlgalertdialog.h"
#include "dlgpreview.h"
#include "open_alert.h"
#include "flupushbutton.h"
#include "mainprojecttab.h"
#include "mainlaserworkflow.h"
#include "previewwidget.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_line.h"
#include "shell_test_support.h"

namespace {
// The notice standing over the job page, read and confirmed: the one notice open, which stayed until then.
QStringList toldOverThePage(const QString& picture = QString())
{
    const QStringList said = confirmOpenNotice(picture);
    EXPECT_EQ(openAlert(), nullptr) << "a second notice stands";
    return said;
}

// What the dialog showed while it ran.
struct SeenPreview {
    bool seen = false;
    int vertices = -1;
    int sliderMaximum = -1;
    int sliderValue = -1;
    QString time;
    bool pathDrawn = false;
    QPointer<DlgPreview> dialog;
};

// Reads the preview dialog inside its modal loop, grabs it, and closes it as its window's close button does.
void readAndCloseNextPreview(QTimer& poll, SeenPreview& seen, const QString& pictureName)
{
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &seen, pictureName] {
        auto* dialog = qobject_cast<DlgPreview*>(QApplication::activeModalWidget());
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        poll.stop();
        seen.seen = true;
        seen.dialog = dialog;
        seen.vertices = dialog->previewWidget()->vertexCount();
        const auto* slider = dialog->findChild<QSlider*>();
        seen.sliderMaximum = slider->maximum();
        seen.sliderValue = slider->value();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().count(QLatin1Char(':')) == 2)
                seen.time = label->text();
        }
        const QImage frame = dialog->previewWidget()->grabFramebuffer();
        for (int y = 0; y < frame.height() && !seen.pathDrawn; ++y) {
            for (int x = 0; x < frame.width() && !seen.pathDrawn; ++x)
                seen.pathDrawn = frame.pixelColor(x, y) != QColor(Qt::white);
        }
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        dialog->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/%1.png").arg(pictureName));
        dialog->close();
    });
    poll.start();
}

class PreviewCommandTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};
} // namespace

TEST_F(PreviewCommandTest, OpensTheDrawingsPathAndTimeAndLeavesNothingBehind)
{
    enum class Drawing { Drawn, Empty, NoProject };
    const struct {
        Drawing drawing;
        const char* picture;
    } cases[] = {
        {Drawing::NoProject, "PreviewCommand_noproject"},
        {Drawing::Empty, "PreviewCommand_empty"},
        {Drawing::Drawn, "PreviewCommand_drawn"},
    };
    for (const auto& c : cases) {
        MainWindow window;
        QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
        RS_Graphic* drawing = nullptr;
        if (c.drawing != Drawing::NoProject) {
            window.onProjectTabAddClicked();
            drawing = facade->getCurrentWindowDocument();
            ASSERT_NE(drawing, nullptr);
        }
        if (c.drawing == Drawing::Drawn) {
            auto* layer = new RS_EngraveConfig(2);
            layer->name = "C01";
            drawing->getEngraveLayerList()->add(layer);
            const RS_Vector corners[] = {{100, 100}, {400, 100}, {400, 300}, {100, 300}};
            for (int i = 0; i < 4; ++i) {
                auto* line = new RS_Line(drawing, corners[i], corners[(i + 1) % 4]);
                line->setEngraveConfig(layer);
                drawing->addEntity(line);
            }
        }
        // What the command should show: the same export, run here.
        std::vector<float> positions;
        std::vector<float> colours;
        long estimate = 0;
        facade->slotFileExportPosition(&positions, &colours, &estimate);
        const int vertices = static_cast<int>(positions.size() / 3);

        QTimer poll;
        SeenPreview seen;
        readAndCloseNextPreview(poll, seen, QString::fromLatin1(c.picture));
        window.onViewPreviewClicked();
        ASSERT_TRUE(seen.seen) << c.picture;
        EXPECT_EQ(seen.vertices, vertices) << c.picture;
        EXPECT_EQ(seen.sliderMaximum, vertices) << c.picture;
        EXPECT_EQ(seen.sliderValue, vertices) << c.picture;
        EXPECT_EQ(seen.time, DlgPreview::formatDuration(estimate)) << c.picture;
        EXPECT_TRUE(seen.dialog.isNull()) << "the dialog is deleted when it closes: " << c.picture;
        EXPECT_TRUE(window.findChildren<DlgPreview*>().isEmpty()) << c.picture;
        if (c.drawing == Drawing::Drawn) {
            EXPECT_GT(vertices, 4);
            EXPECT_GT(estimate, 0);
            EXPECT_TRUE(seen.pathDrawn) << "the job's path is drawn";
        }
        if (c.drawing == Drawing::NoProject) {
            // Nothing to export: an empty view, the range 0..0 and no time.
            EXPECT_EQ(vertices, 0);
            EXPECT_EQ(seen.time, QStringLiteral("00:00:00"));
            EXPECT_FALSE(seen.pathDrawn);
        }
        if (drawing)
            drawing->setModified(false);
    }
}

// Every layer's eye off, or the shapes on a CAD layer switched off in the file they came from: the job would cut
// nothing, so the preview command opens no empty preview and says why in the export's words; "Produce Preview"
// says the same and leaves the design page shown, where the layers can be put right.
TEST_F(PreviewCommandTest, AJobOfNothingSaysWhyInsteadOfAnEmptyPreview)
{
    enum class Hidden { EyesOff, LayerOff };
    const struct {
        Hidden hidden;
        const char* said;
    } cases[] = {
        {Hidden::EyesOff,
         "There is nothing to export: the layers that hold the drawing's shapes are hidden. Turn a layer's eye on in "
         "the layer list to export its shapes."},
        {Hidden::LayerOff,
         "There is nothing to export: the drawing's shapes are on layers hidden in the file they came from."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        MainWindow window;
        window.onProjectTabAddClicked();
        window.resize(1300, 984);
        window.show();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        auto* layer = new RS_EngraveConfig(2);
        layer->name = "C01";
        layer->visible = c.hidden != Hidden::EyesOff;
        drawing->getEngraveLayerList()->add(layer);
        auto* line = new RS_Line(drawing, RS_Vector(100, 100), RS_Vector(400, 300));
        line->setEngraveConfig(layer);
        if (c.hidden == Hidden::LayerOff) {
            auto* off = new RS_Layer("notes");
            off->freeze(true);
            drawing->getLayerList()->add(off);
            line->setLayer(off);
        }
        drawing->addEntity(line);

        // An empty preview, were one opened, is closed at once and counted.
        int previews = 0;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&previews] {
            if (auto* dialog = qobject_cast<DlgPreview*>(QApplication::activeModalWidget())) {
                ++previews;
                dialog->close();
            }
        });
        poll.start();
        {
            AlertRecorder alerts;
            window.onViewPreviewClicked();
            poll.stop();
            EXPECT_EQ(previews, 0) << "an empty preview opened";
            EXPECT_EQ(alerts.titles, QStringList{MainWindow::tr("There is no job to preview.")});
            EXPECT_EQ(alerts.messages, QStringList{MainWindow::tr(c.said)});
        }

        // The design page's "Produce Preview" button: the job page opens (its machine buttons need no job) and says
        // over it why its preview is empty, until read.
        FluPushButton* produce = nullptr;
        for (FluPushButton* button : window.getCurrentMainProjectTab()->findChildren<FluPushButton*>()) {
            if (button->text() == QStringLiteral("Produce Preview") && button->isVisible())
                produce = button;
        }
        ASSERT_NE(produce, nullptr);
        QTest::mouseClick(produce, Qt::LeftButton);
        EXPECT_NE(qobject_cast<MainLaserWorkflow*>(window.getCurrentProjectStack()->currentWidget()), nullptr)
            << "the job page did not open";
        EXPECT_EQ(toldOverThePage(), (QStringList{MainWindow::tr("There is no job to run."), MainWindow::tr(c.said)}));
        if (auto* open = window.findChild<MainLaserWorkflow*>())
            emit open->buttonBackClicked();
        // The eye turned on again: the job page opens on what it cuts, saying nothing.
        if (c.hidden == Hidden::EyesOff) {
            layer->visible = true;
            QTest::mouseClick(produce, Qt::LeftButton);
            EXPECT_NE(qobject_cast<MainLaserWorkflow*>(window.getCurrentProjectStack()->currentWidget()), nullptr)
                << "the job page did not open";
        }
        drawing->setModified(false);
    }
}

// "Produce Preview" on an empty drawing: the job page opens (its machine buttons need no job) and says at once why
// its preview is empty; once the drawing holds a shape, it opens saying nothing.
TEST_F(PreviewCommandTest, ProducePreviewOfAnEmptyDrawingSaysWhyOnTheJobPage)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1300, 984);
    window.show();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    FluPushButton* produce = nullptr;
    for (FluPushButton* button : window.getCurrentMainProjectTab()->findChildren<FluPushButton*>()) {
        if (button->text() == QStringLiteral("Produce Preview") && button->isVisible())
            produce = button;
    }
    ASSERT_NE(produce, nullptr);
    QTest::mouseClick(produce, Qt::LeftButton);
    EXPECT_NE(qobject_cast<MainLaserWorkflow*>(window.getCurrentProjectStack()->currentWidget()), nullptr)
        << "the job page did not open";
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    window.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/PreviewCommand_produce_empty.png"));
    EXPECT_EQ(toldOverThePage(QStringLiteral(TK_TEST_OUTPUT_DIR "/PreviewCommand_produce_empty_notice.png")),
              (QStringList{MainWindow::tr("There is no job to run."),
                           MainWindow::tr("There is nothing to export: the drawing is empty.")}));

    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    drawing->getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(drawing, RS_Vector(100, 100), RS_Vector(400, 300));
    line->setEngraveConfig(layer);
    drawing->addEntity(line);
    // Back on the design page, where the button is.
    if (auto* open = window.findChild<MainLaserWorkflow*>())
        emit open->buttonBackClicked();
    QTest::mouseClick(produce, Qt::LeftButton);
    EXPECT_NE(qobject_cast<MainLaserWorkflow*>(window.getCurrentProjectStack()->currentWidget()), nullptr)
        << "the job page did not open";
    EXPECT_EQ(openAlert(), nullptr) << "a job was told empty";
    drawing->setModified(false);
}
