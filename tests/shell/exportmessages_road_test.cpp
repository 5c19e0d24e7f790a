// Exports through the real main window's File menu with its file dialogs answered: an export of nothing (an empty
// project, one a DXF of only texts and points was refused into) writes no file of any kind and says so and why, once,
// in a notice that stays until read; a photo is left out of a DXF export and the message names it, in a box that only
// tells; shapes on layers the user hid, or on layers switched off in the file they came from, are said as such. Each
// message is grabbed in both themes and both languages for a person to look at.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "alert_answer.h"
#include "alertrecorder.h"
#include "dlgalertdialog.h"
#include "dlgtoast.h"
#include "engravelayeritem.h"
#include "flulayerbutton.h"
#include "flulocale.h"
#include "flutheme.h"
#include "lc_filefilters.h"
#include "main_window_road.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qc_mdiwindow.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "shell_test_support.h"
#include "statuswidget.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace exportmessages {
constexpr int kExportWaitMs = 30000;

QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }

// The window's File menu command of that text, in the interface language.
void trigger(MainWindow& window, const char* text)
{
    const QString shown = MainWindow::tr(text);
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == shown) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu command " << shown.toStdString();
}

QString picturePath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}

class ExportMessagesRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        LC_FileFilters::registerAll();
        window = std::make_unique<MainWindow>();
        window->switchLocale(FluLocaleType::en_US);
        window->onProjectTabAddClicked();
        ASSERT_NE(facade()->getCurrentWindowDocument(), nullptr);
    }
    void TearDown() override
    {
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        for (int i = 0; i < facade()->getWindowCount(); ++i) {
            if (RS_Graphic* drawing = facade()->getMDIWindow(i) ? facade()->getMDIWindow(i)->getGraphic() : nullptr)
                drawing->setModified(false);
        }
    }
    QString file(const QString& name) const { return files.filePath(name); }

    // File > Export to that name; returns once the file is written or refused and the window has said so.
    void exportTo(const QString& path)
    {
        answerNextFileDialog(path);
        trigger(*window, "Export");
        ASSERT_TRUE(QTest::qWaitFor([] { return !facade()->getExportRunner().isRunning(); }, kExportWaitMs))
            << "the export to " << path.toStdString() << " did not end within " << kExportWaitMs << " ms";
        QCoreApplication::processEvents();
    }

    QString toastText() const { return window->getToast() ? window->getToast()->getText() : QString(); }

    // An export to path that writes nothing: no file, and one notice that says so and why (word), with Confirm alone.
    void expectNothingWritten(const QString& path, const QString& word)
    {
        AlertRecorder alerts;
        exportTo(path);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(alerts.titles, QStringList{MainWindow::tr("No file was written.")});
        EXPECT_EQ(alerts.messages, QStringList{word});
    }

    // The notice of an export of nothing to a file of that suffix, in each look (word() in its language), pictured
    // as name_look.png as it shows, then confirmed.
    void pictureWord(const QString& name, const char* suffix, const std::function<QString()>& word)
    {
        forEachLook([&](const QString& look) {
            const QString picture = picturePath(QStringLiteral("%1_%2.png").arg(name, look));
            QFile::remove(picture);
            CaughtAlert notice;
            grabThenAnswerNextAlert(notice, picture, AlertAnswer::Confirm);
            exportTo(file(QStringLiteral("%1_%2.%3").arg(name, look, QLatin1String(suffix))));
            ASSERT_TRUE(QTest::qWaitFor([&notice] { return notice.seen; }, kExportWaitMs)) << "nothing was said";
            EXPECT_EQ(notice.windowTitle, MainWindow::tr("Export"));
            EXPECT_EQ(notice.title, MainWindow::tr("No file was written."));
            EXPECT_EQ(notice.message, word());
            EXPECT_EQ(notice.buttons, QStringList{DlgAlertDialog::tr("Confirm")});
            EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
        });
    }

    // Runs show(look) in each theme and interface language; look names them, as "dark_zh".
    void forEachLook(const std::function<void(const QString& look)>& show)
    {
        for (const FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            FluTheme::getInstance()->setThemeMode(theme);
            for (const FluLocaleType::LocaleMode language : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
                window->switchLocale(language);
                const QString look = QStringLiteral("%1_%2")
                                         .arg(theme == FluThemeType::Dark ? "dark" : "light")
                                         .arg(language == FluLocaleType::zh_CN ? "zh" : "en");
                SCOPED_TRACE(look.toStdString());
                show(look);
            }
        }
    }

    ScratchDataDir data;
    QTemporaryDir files;
    std::unique_ptr<MainWindow> window;
};

// An empty project holds nothing any export writes, nor does one a DXF drawing of only texts and points (which the
// drawing does not take) was refused into: no file of any kind is made, and one notice says so and why.
TEST_F(ExportMessagesRoadTest, AnExportOfNothingWritesNoFileAndSaysWhy)
{
    {
        QFile dxf(file(QStringLiteral("texts.dxf")));
        ASSERT_TRUE(dxf.open(QIODevice::WriteOnly));
        dxf.write("0\nSECTION\n2\nENTITIES\n"
                  "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\nPart 7\n"
                  "0\nMTEXT\n8\n0\n10\n0\n20\n10\n40\n5\n1\nNotes\n"
                  "0\nPOINT\n8\n0\n10\n3\n20\n3\n"
                  "0\nENDSEC\n0\nEOF\n");
    }
    const QString empty = MainWindow::tr("There is nothing to export: the drawing is empty.");
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "texts and points refused from a DXF" : "empty project");
        if (opened) {
            AlertRecorder alerts;
            answerNextFileDialog(file(QStringLiteral("texts.dxf")));
            trigger(*window, "Open");
            ASSERT_EQ(alerts.titles, QStringList{MainWindow::tr("The file could not be opened.")});
        }
        ASSERT_EQ(facade()->getCurrentWindowDocument()->count(), 0u);
        for (const char* suffix : {"svg", "dxf", "nc", "vt"}) {
            SCOPED_TRACE(suffix);
            expectNothingWritten(file(QStringLiteral("nothing_%1.%2").arg(opened).arg(QLatin1String(suffix))), empty);
        }
    }

    // How it looks, for a person.
    pictureWord(QStringLiteral("export_nothing"), "dxf",
                [] { return MainWindow::tr("There is nothing to export: the drawing is empty."); });
}

// A photo in a DXF export: the file holds the drawing's line and no frame for the photo, which a CAM program would
// cut, and the message names the picture left out, as an open names what it did not take. A photo alone is nothing
// to export, and the short word says why.
TEST_F(ExportMessagesRoadTest, APhotoIsLeftOutOfADxfExportAndTheMessageSaysSo)
{
    // 400 x 300 pixels at 10 a millimetre: a 40 x 30 mm photo.
    const QString photo = file(QStringLiteral("photo.png"));
    QImage pixels(400, 300, QImage::Format_RGB32);
    pixels.fill(QColor(120, 90, 60));
    pixels.setDotsPerMeterX(10000);
    pixels.setDotsPerMeterY(10000);
    ASSERT_TRUE(pixels.save(photo));
    answerNextFileDialog(photo);
    window->onDrawImage(QString());
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    ASSERT_EQ(drawing->count(), 1u);

    pictureWord(QStringLiteral("export_photo_only"), "dxf", [] {
        return MainWindow::tr(
                   "There is nothing to export: %1 files hold no pictures, and the drawing holds nothing else.")
            .arg(QStringLiteral("DXF"));
    });
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("export_photo_only_light_en.dxf"))));

    drawing->addEntity(new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(40, 30)));
    forEachLook([&](const QString& look) {
        const QString path = file(QStringLiteral("photo_and_line_%1.dxf").arg(look));
        // The alert is grabbed as it shows, then read and answered.
        const QString picture = picturePath(QStringLiteral("export_left_out_") + look + QStringLiteral(".png"));
        QFile::remove(picture);
        CaughtAlert alert;
        grabThenAnswerNextAlert(alert, picture);
        exportTo(path);
        ASSERT_TRUE(QTest::qWaitFor([&alert] { return alert.seen; }, kExportWaitMs)) << "no alert after the export";
        EXPECT_EQ(alert.windowTitle, MainWindow::tr("Exported"));
        EXPECT_EQ(alert.title, MainWindow::tr("Part of the drawing was not exported."));
        // The file is written: there is nothing left to cancel.
        EXPECT_EQ(alert.buttons, QStringList{DlgAlertDialog::tr("Confirm")});
        EXPECT_EQ(
            alert.message,
            MainWindow::tr("\"%1\" is written, but it does not hold all of the drawing:\n%2")
                .arg(QFileInfo(path).fileName(),
                     MainWindow::tr("not exported: 1 picture (%1 files hold no pictures)").arg(QStringLiteral("DXF"))));
        EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();

        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        EXPECT_TRUE(text.contains("\nLINE\n"));
        EXPECT_FALSE(text.contains("POLYLINE")) << "the photo's frame was written";
    });
}

// An export to a folder that is not there: the file is not written, and the box says so and why with the path, with
// Confirm alone (nothing was done that could be cancelled). Grabbed in each look.
TEST_F(ExportMessagesRoadTest, AFailedWriteIsToldInABoxThatOnlyTells)
{
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    drawing->addEntity(new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(40, 30)));
    forEachLook([&](const QString& look) {
        const QString path = file(QStringLiteral("not_there/line_%1.svg").arg(look));
        const QString picture = picturePath(QStringLiteral("export_not_written_") + look + QStringLiteral(".png"));
        QFile::remove(picture);
        CaughtAlert alert;
        grabThenAnswerNextAlert(alert, picture);
        exportTo(path);
        ASSERT_TRUE(QTest::qWaitFor([&alert] { return alert.seen; }, kExportWaitMs)) << "no alert after the export";
        EXPECT_EQ(alert.windowTitle, MainWindow::tr("Save failed"));
        EXPECT_EQ(alert.title, MainWindow::tr("The file could not be written."));
        EXPECT_EQ(alert.buttons, QStringList{DlgAlertDialog::tr("Confirm")});
        EXPECT_TRUE(alert.message.endsWith(QDir::toNativeSeparators(path))) << alert.message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    });
    drawing->setModified(false);
}

// Layers the user hid in the layer list: a job cuts what the canvas shows, so the G-code and vendor job exports make
// no file and say that the layers are hidden (the drawing is not empty); SVG and DXF write every shape, hidden or
// not. A DXF opened with its one shape on a layer its author switched off holds that shape, but no export writes
// it: every kind says so. Each message is grabbed in both themes and languages.
TEST_F(ExportMessagesRoadTest, HiddenLayersAreSaidAsTheyAre)
{
    CanvasWidget* canvas = shownCanvas(*window, kExportWaitMs);
    ASSERT_NE(canvas, nullptr);
    // A rectangle on 00; then, nothing selected, 01 picked in the layer bar and a rectangle drawn on it.
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(420, 380));
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::mouseClick(onPage<StatusWidget>(*window)->findChildren<FluLayerButton*>().at(1), Qt::LeftButton);
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(500, 300), QPoint(620, 380));
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    ASSERT_EQ(drawing->count(), 2u);
    ASSERT_NE(drawing->entityAt(0)->getEngraveConfig(true), drawing->entityAt(1)->getEngraveConfig(true));
    // Both layers' eyes turned off in the layer list.
    for (const int layer : {0, 2}) {
        EngraveLayerItem* row = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (row = laserPaletteRow(*window, layer)) != nullptr; }, kExportWaitMs))
            << "no row for layer " << layer;
        QTest::mouseClick(row->findChild<QWidget*>(QStringLiteral("NameWidget"))->findChild<FluToolButton*>(),
                          Qt::LeftButton);
        EXPECT_FALSE(facade()->getLayerView(layer)) << layer;
    }

    const auto hiddenText = [] {
        return MainWindow::tr("There is nothing to export: the layers that hold the drawing's shapes are hidden. "
                              "Turn a layer's eye on in the layer list to export its shapes.");
    };
    for (const char* suffix : {"nc", "vt"}) {
        SCOPED_TRACE(suffix);
        expectNothingWritten(file(QStringLiteral("hidden.%1").arg(QLatin1String(suffix))), hiddenText());
    }
    // The drawing files hold both rectangles, as they hold every shape whatever its layer's eye.
    const struct {
        const char* suffix;
        const char* shape;
    } drawingFiles[] = {{"svg", "<path"}, {"dxf", "\nLWPOLYLINE\n"}};
    for (const auto& f : drawingFiles) {
        SCOPED_TRACE(f.suffix);
        const QString path = file(QStringLiteral("hidden.%1").arg(QLatin1String(f.suffix)));
        exportTo(path);
        EXPECT_EQ(toastText(), MainWindow::tr("Export completed"));
        window->getToast()->close();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().count(f.shape), 2) << f.shape;
    }
    pictureWord(QStringLiteral("export_hidden_layers"), "nc", hiddenText);

    // A DXF whose one line is on a layer switched off (a negative colour) in the file.
    window->switchLocale(FluLocaleType::en_US);
    {
        QFile dxf(file(QStringLiteral("off.dxf")));
        ASSERT_TRUE(dxf.open(QIODevice::WriteOnly));
        dxf.write("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
                  "0\nLAYER\n2\nOFF\n70\n0\n62\n-7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                  "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nOFF\n10\n0\n20\n0\n11\n40\n21\n30\n0\nENDSEC\n0\nEOF\n");
    }
    {
        // The unsaved rectangles are let go; then the open says what it did not take.
        CaughtAlert unsaved;
        CaughtAlert told;
        answerNextAlert(unsaved, AlertAnswer::Extra, [&told] { answerNextAlert(told); });
        answerNextFileDialog(file(QStringLiteral("off.dxf")));
        trigger(*window, "Open");
        EXPECT_EQ(unsaved.title, MainWindow::tr("Close project"));
        ASSERT_TRUE(told.seen);
        ASSERT_EQ(told.title, MainWindow::tr("Part of the file was not imported."));
    }
    ASSERT_EQ(facade()->getCurrentWindowDocument()->count(), 1u);
    const auto offText = [] {
        return MainWindow::tr(
            "There is nothing to export: the drawing's shapes are on layers hidden in the file they came from.");
    };
    for (const char* suffix : {"svg", "dxf", "nc", "vt"}) {
        SCOPED_TRACE(suffix);
        expectNothingWritten(file(QStringLiteral("off_export.%1").arg(QLatin1String(suffix))), offText());
    }
    pictureWord(QStringLiteral("export_layers_off"), "svg", offText);
}

} // namespace exportmessages
