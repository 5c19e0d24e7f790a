// A mill user's contour kept with the project, through the real main window: a rectangle drawn and given a contour
// with tabs from the CNC palette, the job exported and the project saved, the program closed, the project opened
// in a new one: the palette lists the contour again and the job exported then is the same. A second toolpath on
// the shape is asked for before it takes the contour's place.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

#include "alert_answer.h"
#include "canvaswidget.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "flucheckbox.h"
#include "flulocale.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "lc_device.h"
#include "lc_filefilters.h"
#include "main_window_road.h"
#include "palettecnc.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "rs_toolpathconfig.h"
#include "shell_test_support.h"
#include "toolpathtreeviewmodel.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace toolpathsave {
constexpr int kWriteWaitMs = 30000;
constexpr int kShowWaitMs = 5000;

QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }

void waitForWrite()
{
    QTRY_VERIFY_WITH_TIMEOUT(!facade()->getExportRunner().isRunning(), kWriteWaitMs);
    QCoreApplication::processEvents();
}

// The job file's lines that move or set the machine: its comments name the file and the time.
QStringList jobMoves(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList moves;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1Char(';')))
            moves << text;
    }
    return moves;
}

void exportJob(MainWindow& window, const QString& path)
{
    answerNextFileDialog(path);
    window.onFileExportGCodeClicked();
    waitForWrite();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
}

class ToolpathSaveRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user notice would lay its mask over the window the road drives.
        data.postponeUserNotice();
        LC_FileFilters::registerAll();
        ASSERT_TRUE(files.isValid());
    }
    QString file(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    ScratchDataDir data;
    QTemporaryDir files;
};

TEST_F(ToolpathSaveRoadTest, AContourGivenInThePaletteComesBackWithTheProjectAndMillsTheSame)
{
    QString contourName;
    {
        auto window = std::make_unique<MainWindow>();
        PaletteCNC* palette = newMillProject(*window, kShowWaitMs);
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(toolpathRowsOf(palette).isEmpty());

        // A rectangle drawn with the drawing bar stays selected.
        pickBasicShape(*window, QStringLiteral("Rectangle"));
        dragOnCanvas(onPage<CanvasWidget>(*window), QPoint(300, 300), QPoint(500, 420));
        RS_Graphic* drawing = facade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->count(), 1u);
        ASSERT_EQ(window->getSelectedEntityCount(), 1);

        // The palette's contour: inside the outline, 0.5 to 3 mm deep, four tabs.
        QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
        DlgContour* contour = palette->getContourDialog();
        ASSERT_NE(contour, nullptr);
        ASSERT_TRUE(contour->isVisible());
        contourName = contour->getName();
        typeIntoField(formField<ClampedSpinBox>(contour, "StartDepth"), QStringLiteral("0.5"));
        typeIntoField(formField<ClampedSpinBox>(contour, "MaxDepth"), QStringLiteral("3"));
        QTest::mouseClick(formField<FluToolButton>(contour, "PathInside"), Qt::LeftButton);
        formField<FluCheckBox>(contour, "Tabs")->setChecked(true);
        typeIntoField(formField<ClampedSpinBox>(contour, "TabsWidth"), QStringLiteral("4"));
        typeIntoField(formField<ClampedSpinBox>(contour, "TabsHeight"), QStringLiteral("1.5"));
        typeIntoField(formField<ClampedSpinBox>(contour, "TabsCount"), QStringLiteral("4"));
        clickFormButton(contour, QStringLiteral("Ok"));
        ASSERT_NE(drawing->entityAt(0)->getToolpathConfig(false), nullptr);
        EXPECT_EQ(toolpathRowsOf(palette), QStringList{contourName});

        exportJob(*window, file("before.nc"));
        answerNextFileDialog(file("milled.kep"));
        pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Save"));
        waitForWrite();
        ASSERT_TRUE(QFile::exists(file("milled.kep")));
        EXPECT_FALSE(drawing->isModified());
    }

    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = newMillProject(*window, kShowWaitMs);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(toolpathRowsOf(palette).isEmpty());
    answerNextFileDialog(file("milled.kep"));
    pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
    // The canvas paints what was read, and the palette follows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolpathRowsOf(palette) == QStringList{contourName}; }, 5000))
        << toolpathRowsOf(palette).join(QLatin1Char(',')).toStdString();
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->count(), 1u);
    const RS_ToolpathConfig* read = drawing->entityAt(0)->getToolpathConfig(false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->contourDirection, RS2::ContourInside);
    EXPECT_TRUE(read->tabsEnabled);
    EXPECT_EQ(read->tabsCount, 4);

    exportJob(*window, file("after.nc"));
    const QStringList before = jobMoves(file("before.nc"));
    EXPECT_GT(before.filter(QStringLiteral("Z-")).size(), 1) << "the job mills in passes";
    EXPECT_EQ(jobMoves(file("after.nc")), before);
    drawing->setModified(false);
}
} // namespace toolpathsave

namespace toolpathsave {
// A second toolpath on a shape through the real window: a rectangle given a contour with tabs, then a pocket. The
// user is asked first; Cancel keeps the contour, Replace puts the pocket in its place, and the list shows what the
// shape holds, its row current while the shape is selected. The question is grabbed in both themes and languages.
TEST_F(ToolpathSaveRoadTest, ASecondToolpathOnAShapeIsAskedForAndTheListShowsWhatTheShapeHolds)
{
    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = newMillProject(*window, kShowWaitMs);
    ASSERT_NE(palette, nullptr);
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(onPage<CanvasWidget>(*window), QPoint(300, 300), QPoint(500, 420));
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(window->getSelectedEntityCount(), 1);
    const QList<FluToolButton*> generators = palette->findChildren<FluToolButton*>();
    QTest::mouseClick(generators.at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    const QString contourName = contour->getName();
    formField<FluCheckBox>(contour, "Tabs")->setChecked(true);
    typeIntoField(formField<ClampedSpinBox>(contour, "TabsCount"), QStringLiteral("4"));
    clickFormButton(contour, QStringLiteral("Ok"));
    const RS_ToolpathConfig* first = drawing->entityAt(0)->getToolpathConfig(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(toolpathRowsOf(palette), QStringList{contourName});

    const auto pocketAnswered = [&](AlertAnswer answer) {
        QTest::mouseClick(generators.at(1), Qt::LeftButton);
        DlgPocket* pocket = palette->getPocketDialog();
        EXPECT_NE(pocket, nullptr);
        CaughtAlert asked;
        answerNextAlert(asked, answer);
        if (pocket)
            clickFormButton(pocket, QStringLiteral("Ok"));
        EXPECT_TRUE(asked.seen) << "no question before the contour's place was taken";
        return asked;
    };
    const CaughtAlert kept = pocketAnswered(AlertAnswer::Cancel);
    EXPECT_EQ(kept.title, PaletteCNC::tr("Replace the toolpath?"));
    EXPECT_TRUE(kept.message.contains(contourName)) << kept.message.toStdString();
    EXPECT_EQ(drawing->entityAt(0)->getToolpathConfig(false), first);
    EXPECT_TRUE(first->tabsEnabled);
    EXPECT_EQ(toolpathRowsOf(palette), QStringList{contourName});

    // How the question looks, for a person: the pocket asked for over the contour, grabbed, and the contour kept; and
    // the list with the contour's row.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        for (const FluLocaleType::LocaleMode language : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
            window->switchLocale(language);
            const QString picture = QStringLiteral(TK_TEST_OUTPUT_DIR "/toolpath_replace_%1_%2.png")
                                        .arg(theme == FluThemeType::Dark ? "dark" : "light")
                                        .arg(language == FluLocaleType::zh_CN ? "zh" : "en");
            QFile::remove(picture);
            // Grabbed as it shows, then answered.
            CaughtAlert shown;
            grabThenAnswerNextAlert(shown, picture);
            QTest::mouseClick(generators.at(1), Qt::LeftButton);
            clickFormButton(palette->getPocketDialog(), DlgPocket::tr("Ok"));
            EXPECT_TRUE(shown.seen);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            // The list beside it, the contour's row current while its shape is selected.
            QCoreApplication::processEvents();
            EXPECT_TRUE(palette->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/toolpath_list_%1_%2.png")
                                                 .arg(theme == FluThemeType::Dark ? "dark" : "light")
                                                 .arg(language == FluLocaleType::zh_CN ? "zh" : "en")));
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    window->switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(drawing->entityAt(0)->getToolpathConfig(false), first);

    pocketAnswered(AlertAnswer::Confirm);
    const RS_ToolpathConfig* held = drawing->entityAt(0)->getToolpathConfig(false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, RS_ToolpathConfig::PocketType);
    // Once the canvas has painted the change, the list shows the pocket once, current while the shape is selected.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return toolpathRowsOf(palette) == QStringList{QString::fromStdString(held->name)}; }, 5000))
        << toolpathRowsOf(palette).join(QLatin1Char(',')).toStdString();
    auto* view = palette->findChild<QTreeView*>(QStringLiteral("TreeToolpath"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_TRUE(view->selectionModel()->isSelected(view->currentIndex()));
    drawing->setModified(false);
}
} // namespace toolpathsave
