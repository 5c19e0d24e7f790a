// Acts that make nothing, walked through the real window's menus: an SVG or DXF export of an empty drawing writes no
// file and says so and why, once, in a notice that stays until read; a DXF that ezdxf wrote of nothing but lines of
// no length is refused as an SVG of only shapes of no length is, naming them, and the drawing stays as it was. Each
// notice is pictured in English and Chinese.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "alert_answer.h"
#include "bounded_run.h"
#include "dlgalertdialog.h"
#include "dlgtoast.h"
#include "ezdxf_read.h"
#include "file_dialog_answer.h"
#include "flulocale.h"
#include "importnotewords.h"
#include "laserwindowtest.h"
#include "lc_filefilters.h"
#include "main_window_road.h"
#include "maintoolbar.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace actsofnothing {
constexpr int kWaitMs = 30000;

class ActsOfNothingRoadTest : public LaserWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        LC_FileFilters::registerAll();
        restartWindow(false);
        clickNewProject(*window);
        ASSERT_NE(shownCanvas(*window, kWaitMs), nullptr);
    }
    void TearDown() override
    {
        if (RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument())
            drawing->setModified(false);
        window->switchLocale(FluLocaleType::en_US);
    }

    // File > item through the main bar's menus, with the file dialog answered with path; the notice that follows
    // is read, pictured as it shows and confirmed.
    CaughtAlert fileMenu(const char* item, const QString& path, const QString& picture)
    {
        CaughtAlert notice;
        QFile::remove(picture);
        grabThenAnswerNextAlert(notice, picture, AlertAnswer::Confirm);
        answerNextFileDialog(path);
        pickFileMenuItem(onPage<MainToolBar>(*window), MainWindow::tr(item));
        waitForExportWritten(kWaitMs);
        EXPECT_TRUE(QTest::qWaitFor([&notice] { return notice.seen; }, kWaitMs)) << "nothing was said";
        EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
        // Said once: no second notice, and no short word beside it.
        EXPECT_EQ(openAlert(), nullptr);
        EXPECT_TRUE(window->getToast() == nullptr || !window->getToast()->isVisible());
        return notice;
    }
    QString picture(const QString& name) const
    {
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png");
    }

    QTemporaryDir files;
};

TEST_F(ActsOfNothingRoadTest, AnExportOfAnEmptyDrawingThroughTheMenusSaysWhyInANoticeThatStays)
{
    for (const char* suffix : {"svg", "dxf"}) {
        for (const bool chinese : {false, true}) {
            const QString language = QLatin1String(chinese ? "zh" : "en");
            SCOPED_TRACE((QLatin1String(suffix) + QLatin1Char(' ') + language).toStdString());
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString path = files.filePath(QStringLiteral("empty_%1.%2").arg(language, QLatin1String(suffix)));
            const CaughtAlert notice =
                fileMenu("Export", path,
                         picture(QStringLiteral("ActsOfNothing_export_%1_%2").arg(QLatin1String(suffix), language)));
            EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_EQ(notice.windowTitle, MainWindow::tr("Export"));
            EXPECT_EQ(notice.title, MainWindow::tr("No file was written."));
            EXPECT_EQ(notice.message, MainWindow::tr("There is nothing to export: the drawing is empty."));
            EXPECT_EQ(notice.buttons, QStringList{DlgAlertDialog::tr("Confirm")});
            if (chinese)
                EXPECT_NE(notice.title, QLatin1String("No file was written.")) << "said in English";
        }
    }
}

// The two readers treat a file of nothing alike: ezdxf's DXF of only lines of no length, in each version it writes,
// and an SVG of only shapes of no length are not opened, and the notice names what the file held; the rectangle
// drawn before stays.
TEST_F(ActsOfNothingRoadTest, AFileOfOnlyShapesOfNoLengthIsRefusedAlikeWhicheverReaderReadsIt)
{
    if (!ezdxfInstalledOrFail())
        return;
    const BoundedRun written =
        runBounded(kEzdxfPython, {QStringLiteral(TK_SOURCE_DIR "/tests/tools/dxf_no_length.py"), files.path()}, 120000);
    ASSERT_TRUE(written.succeeded()) << "writing the files with ezdxf: " << written.report();
    const QJsonArray nothing = QJsonDocument::fromJson(written.output.toUtf8()).object()["nothing"].toArray();
    ASSERT_EQ(nothing.size(), 3) << written.report();
    const QString svg = files.filePath(QStringLiteral("dots.svg"));
    {
        QFile dots(svg);
        ASSERT_TRUE(dots.open(QIODevice::WriteOnly));
        dots.write("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>\n"
                   "<path d='M 30 60 L 30 60'/>\n"
                   "<line x1='90' y1='18' x2='90' y2='18'/>\n"
                   "<circle cx='60' cy='12' r='0'/>\n"
                   "</svg>\n");
    }
    RS_Graphic* drawing = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawOneRectangle(*window, kWaitMs, drawing));
    // Nothing to save first: the open goes straight to the file.
    drawing->setModified(false);
    const RS_Vector corner = drawing->entityAt(0)->getMin();

    struct File {
        QString path;
        QString notes; // the reader's notes, in its own words
    };
    std::vector<File> opened{{svg,
                              QStringLiteral("line 2: <path> left out: it has no length\n"
                                             "line 3: <line> left out: it has no length\n"
                                             "line 4: <circle> left out: it has no length")}};
    for (const QJsonValue& v : nothing) {
        ASSERT_EQ(v.toObject()["noLength"].toInt(), 3) << "ezdxf reads three lines of no length";
        opened.push_back({v.toObject()["file"].toString(), QStringLiteral("not imported: 3 shapes of no length")});
    }
    for (const bool chinese : {false, true}) {
        window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        for (const File& f : opened) {
            const QString name = QFileInfo(f.path).completeBaseName();
            SCOPED_TRACE((name + (chinese ? QStringLiteral(" zh") : QStringLiteral(" en"))).toStdString());
            const CaughtAlert notice = fileMenu(
                "Open", f.path,
                picture(QStringLiteral("ActsOfNothing_open_%1_%2").arg(name, QLatin1String(chinese ? "zh" : "en"))));
            EXPECT_EQ(notice.windowTitle, MainWindow::tr("Open failed"));
            EXPECT_EQ(notice.title, MainWindow::tr("The file could not be opened."));
            EXPECT_EQ(notice.message,
                      MainWindow::tr("The file holds no shape that can be imported:\n%1")
                              .arg(ImportNoteWords::translated(f.notes))
                          + QLatin1Char('\n') + QDir::toNativeSeparators(f.path));
            if (chinese)
                EXPECT_FALSE(notice.message.contains(QLatin1String("no length"))) << "named in English";
            ASSERT_EQ(QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument(), drawing);
            ASSERT_EQ(drawing->count(), 1u) << "the drawing open before stays as it was";
            EXPECT_EQ(drawing->entityAt(0)->getMin(), corner);
        }
    }
}
} // namespace actsofnothing
