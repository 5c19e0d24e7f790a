// File ▸ Open over a drawing with unsaved work, on the KivoT3's design page through the window's own widgets: the
// drawing bar draws, the main menu opens, and the question about the modified project is answered by its buttons.
// Cancel keeps the drawing as it is, Don't Save opens the file in its place, and Save writes the project first and
// opens the file once it is written; the question is pictured in both themes and languages.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "alert_answer.h"
#include "alertrecorder.h"
#include "fluappbar.h"
#include "laserwindowtest.h"
#include "main_window_road.h"
#include "maintoolbar.h"
#include "qc_applicationwindow.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "test_output_folder.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace openmodified {
constexpr int kCanvasWaitMs = 10000;
constexpr int kSaveWaitMs = 30000;
// KivoT3 in the preset list.
constexpr int kKivoT3 = 2;

// A drawing of two lines, in millimetres.
const char* const kTwoLinesDxf = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
                                 "0\nSECTION\n2\nENTITIES\n"
                                 "0\nLINE\n8\n0\n10\n20\n20\n20\n30\n0\n11\n120\n21\n20\n31\n0\n"
                                 "0\nLINE\n8\n0\n10\n20\n20\n60\n30\n0\n11\n120\n21\n60\n31\n0\n"
                                 "0\nENDSEC\n0\nEOF\n";

class OpenModifiedRoadTest : public LaserWindowTest {
protected:
    void SetUp() override
    {
        LaserWindowTest::SetUp();
        restartWindow(false);
        window->addDeviceFromPresetList(kKivoT3);
        window->selectDeviceFromDeviceList(0);
        clickNewProject(*window);
        ASSERT_NE(shownCanvas(*window, kCanvasWaitMs), nullptr);
        QFile dxf(drawingFile());
        ASSERT_TRUE(dxf.open(QIODevice::WriteOnly));
        dxf.write(kTwoLinesDxf);
    }
    void TearDown() override
    {
        if (RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument())
            drawing->setModified(false);
        LaserWindowTest::TearDown();
    }
    QString drawingFile() const { return files.filePath(QStringLiteral("two lines.dxf")); }
    // File ▸ Open through the main menu, in the interface's language, choosing the drawing file.
    void openTheDrawingFile(const std::function<void(const QFileDialog&)>& seen = {})
    {
        answerNextFileDialogWith(drawingFile(), seen);
        pickFileMenuItem(onPage<MainToolBar>(*window), window->getAction(0)->text());
        QCoreApplication::processEvents();
    }

    QTemporaryDir files;
};

TEST_F(OpenModifiedRoadTest, OpenOnAModifiedDrawingAsksFirst)
{
    RS_Graphic* drawing = nullptr;
    drawOneRectangle(*window, kCanvasWaitMs, drawing);
    ASSERT_TRUE(drawing->isModified());
    const QString untitled = window->getAppBar()->getProjectTabTitle(1);

    // Cancel keeps the rectangle, still unsaved, in every look of the question.
    const QString pictures = testOutputFolder();
    for (const bool chinese : {false, true}) {
        for (const bool dark : {false, true}) {
            const QString look = QStringLiteral("%1_%2").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                             chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            SCOPED_TRACE(look.toStdString());
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            QCoreApplication::processEvents();
            CaughtAlert cancelled;
            grabThenAnswerNextAlert(cancelled, pictures + QStringLiteral("/open_modified_question_%1.png").arg(look),
                                    AlertAnswer::Cancel);
            openTheDrawingFile();
            ASSERT_TRUE(cancelled.seen) << "Open replaced the drawing without asking";
            EXPECT_EQ(cancelled.message,
                      MainWindow::tr("The current project has been modified. Do you want to save it?"));
            ASSERT_EQ(cancelled.buttons.size(), 3);
            EXPECT_EQ(cancelled.buttons.first(), MainWindow::tr("Don't Save"));
            EXPECT_EQ(cancelled.buttons.last(), MainWindow::tr("Save"));
            EXPECT_EQ(drawing->count(), 1u);
            EXPECT_TRUE(drawing->isModified());
        }
    }
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    EXPECT_EQ(window->getAppBar()->getProjectTabTitle(1), untitled);

    // Don't Save: the file takes the drawing's place, and nothing is written.
    CaughtAlert discarded;
    answerNextAlert(discarded, AlertAnswer::Extra);
    openTheDrawingFile();
    ASSERT_TRUE(discarded.seen);
    EXPECT_EQ(drawing->count(), 2u);
    EXPECT_FALSE(drawing->isModified());
    EXPECT_EQ(window->getAppBar()->getProjectTabTitle(1), QStringLiteral("two lines.dxf"));
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList({QStringLiteral("two lines.dxf")}));

    // Save: a rectangle drawn over it is written to the project first, then the file is opened.
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(onPage<CanvasWidget>(*window), QPoint(300, 300), QPoint(420, 380));
    ASSERT_EQ(drawing->count(), 3u);
    ASSERT_TRUE(drawing->isModified());
    const QString project = files.filePath(QStringLiteral("kept.kep"));
    CaughtAlert saving;
    answerNextAlert(saving, AlertAnswer::Confirm);
    SeenFileDialog saveDialog;
    // The save dialog follows the question, which follows the open dialog.
    openTheDrawingFile([&](const QFileDialog&) { answerNextFileDialog(project, &saveDialog); });
    ASSERT_TRUE(saving.seen);
    EXPECT_TRUE(saveDialog.seen);
    waitForExportWritten(kSaveWaitMs);
    RS_Graphic kept;
    ASSERT_TRUE(RS_FileIO::instance()->fileImport(kept, project.toStdString(), RS2::FormatKEP));
    EXPECT_EQ(kept.count(), 3u) << "the project holds the lines and the rectangle drawn over them";
    EXPECT_EQ(drawing->count(), 2u) << "the file was opened once the project was written";
    EXPECT_FALSE(drawing->isModified());
    EXPECT_EQ(window->getAppBar()->getProjectTabTitle(1), QStringLiteral("two lines.dxf"));
}

// An open whose save is cancelled, or that adds an SVG to the drawing, leaves the drawing's work where it is.
TEST_F(OpenModifiedRoadTest, ASaveCancelledOpensNothingAndAnSvgAsksNothing)
{
    RS_Graphic* drawing = nullptr;
    drawOneRectangle(*window, kCanvasWaitMs, drawing);
    CaughtAlert saving;
    answerNextAlert(saving, AlertAnswer::Confirm);
    SeenFileDialog saveDialog;
    openTheDrawingFile([&](const QFileDialog&) { answerNextFileDialog(QString(), &saveDialog); });
    ASSERT_TRUE(saving.seen);
    EXPECT_TRUE(saveDialog.seen);
    EXPECT_EQ(drawing->count(), 1u);
    EXPECT_TRUE(drawing->isModified());
    // A later save of the project opens nothing.
    answerNextFileDialog(files.filePath(QStringLiteral("later.kep")));
    window->onFileSaveClicked();
    waitForExportWritten(kSaveWaitMs);
    EXPECT_EQ(drawing->count(), 1u);

    // An SVG joins the drawing: nothing is replaced, so nothing is asked.
    drawing->setModified(true);
    QFile svg(files.filePath(QStringLiteral("mark.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='10mm' viewBox='0 0 20 10'>"
              "<rect x='1' y='1' width='18' height='8' fill='none' stroke='#000'/></svg>");
    svg.close();
    AlertRecorder alerts;
    answerNextFileDialog(svg.fileName());
    pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.titles.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(drawing->count(), 2u);
}
} // namespace openmodified
