// The design page's whole road, once, through the real widgets of the real main window under Xvfb: a new
// project, a rectangle drawn with the drawing bar and a text placed in view from the text panel on layer C01, the
// layer's speed and power typed in the palette, saved with the main bar, the program closed, reopened from the main
// menu over a new, unsaved drawing (asked first, then nothing of it left behind), and exported as G-code that an
// outside reader accepts with the drawing's bounds.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "alert_answer.h"
#include "appdirs.h"
#include "bounded_run.h"
#include "canvaswidget.h"
#include "designwidget.h"
#include "drawingtoolbar.h"
#include "engravelayeritem.h"
#include "file_dialog_answer.h"
#include "fluappbar.h"
#include "flulayerbutton.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "fluwindowbutton.h"
#include "main_window_road.h"
#include "lc_device.h"
#include "lc_filefilters.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "maintoolbar.h"
#include "palettelaser.h"
#include "pool_gate.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "statuswidget.h"
#include "textwidget.h"
#include "test_user_dirs.h"

namespace {
// Set in the child that runs the road on the X server; the parent only starts it.
constexpr char kRoadChild[] = "TK_DESIGN_ROAD_CHILD";
constexpr int kRoadTimeoutMs = 180000;
constexpr int kWriteTimeoutMs = 30000;

QC_ApplicationWindow* roadFacade() { return QC_ApplicationWindow::getAppWindow(); }


void typeInto(FluLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

struct DrawingSummary {
    int entities = 0;
    // The engrave layers of the drawn pieces; a text is kept in the project file as the group of its outlines.
    std::set<int> layerIds;
    RS_Vector min;
    RS_Vector max;
};

DrawingSummary summarise(RS_Graphic* drawing)
{
    DrawingSummary s;
    s.entities = static_cast<int>(drawing->count());
    for (RS_Entity* e = drawing->firstEntity(RS2::ResolveAll); e; e = drawing->nextEntity(RS2::ResolveAll))
        if (const RS_EngraveConfig* c = e->getEngraveConfig(true))
            s.layerIds.insert(c->id);
    drawing->calculateBorders();
    s.min = drawing->getMin();
    s.max = drawing->getMax();
    return s;
}

void runRoad()
{
    QTemporaryDir scratch;
    const ScratchUserDirs userDirs;
    installScratchProgram(scratch.path());
    LC_FileFilters::registerAll();
    const QString project = scratch.filePath(QStringLiteral("road.kep"));
    const QString job = scratch.filePath(QStringLiteral("road.nc"));
    constexpr int kLayerC01 = 2;
    DrawingSummary drawn;

    {
        auto window = std::make_unique<MainWindow>();
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        clickNewProject(*window);
        ASSERT_NE(window->getCurrentMainProjectTab(), nullptr);
        auto* canvas = onPage<CanvasWidget>(*window);
        ASSERT_NE(canvas, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(canvas->isInitialised(), 5000);

        // Layer C01 becomes the active layer from the status bar.
        const auto layerButtons = onPage<StatusWidget>(*window)->findChildren<FluLayerButton*>();
        QTest::mouseClick(layerButtons.at(1), Qt::LeftButton);

        // Basic starts the rectangle tool; a drag on the canvas draws it.
        FluToolButton* basic = onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().at(2);
        QTest::mousePress(basic, Qt::LeftButton);
        QTest::mouseRelease(basic, Qt::LeftButton);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->hide();
        const QPoint centre = canvas->rect().center();
        dragOnCanvas(canvas, centre - QPoint(120, 80), centre + QPoint(60, 40));
        // The status bar shows where the drag ended, in drawing coordinates through the device matrix.
        double endX = centre.x() + 60;
        double endY = centre.y() + 40;
        roadFacade()->getGraphicPosition(endX, endY);
        EXPECT_EQ(window->getGraphicCoord(), QPointF(endX, endY));
        QStringList shown;
        for (QLabel* label : onPage<StatusWidget>(*window)->findChildren<QLabel*>())
            shown << label->text();
        EXPECT_TRUE(shown.contains(QString::asprintf("X: %.3f", endX))) << shown.join(' ').toStdString();
        EXPECT_TRUE(shown.contains(QString::asprintf("Y: %.3f", endY))) << shown.join(' ').toStdString();
        RS_Graphic* drawing = roadFacade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->count(), 1u);

        // Speed and power of C01 typed in the palette's row.
        canvas->repaint();
        QCoreApplication::processEvents();
        EngraveLayerItem* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = laserPaletteRow(*window, kLayerC01)) != nullptr, 5000);
        const QList<FluLineEdit*> fields = row->findChildren<FluLineEdit*>();
        ASSERT_GE(fields.size(), 2);
        typeInto(fields[0], QStringLiteral("25"));
        typeInto(fields[1], QStringLiteral("55"));
        const RS_EngraveConfig* layer = drawing->getEngraveLayerList()->getLayerParam(kLayerC01);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->speed, 25 * 60);
        EXPECT_EQ(layer->maxPower, 55);

        // Text opens the text panel; typed content placed with Add, pictured, then the panel closed with Text again.
        FluToolButton* text = onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().at(3);
        QTest::mouseClick(text, Qt::LeftButton);
        auto* panel = onPage<TextWidget>(*window);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        auto* content = panel->findChild<FluPlainTextEdit*>();
        content->setFocus();
        content->selectAll();
        QTest::keyClicks(content, QStringLiteral("Road"));
        QTest::mouseClick(panel->findChild<FluPushButton*>(), Qt::LeftButton);
        ASSERT_EQ(drawing->count(), 2u);
        EXPECT_EQ(drawing->entityAt(1)->rtti(), RS2::EntityText);
        // No machine is chosen, so there is no work area yet: the text lands in the middle of what the canvas shows.
        double left = 0.0;
        double top = 0.0;
        double right = canvas->width();
        double bottom = canvas->height();
        roadFacade()->getGraphicPosition(left, top);
        roadFacade()->getGraphicPosition(right, bottom);
        const RS_Entity* placed = drawing->entityAt(1);
        EXPECT_GT(placed->getMin().x, std::min(left, right));
        EXPECT_LT(placed->getMax().x, std::max(left, right));
        EXPECT_GT(placed->getMin().y, std::min(top, bottom));
        EXPECT_LT(placed->getMax().y, std::max(top, bottom));
        pictureWindowLooks(*window, QStringLiteral("designpage"));
        QTest::mouseClick(text, Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        drawn = summarise(drawing);
        EXPECT_EQ(drawn.layerIds, std::set<int>{kLayerC01});

        // The main bar's save button writes the project.
        answerNextFileDialog(project);
        QTest::mouseClick(onPage<MainToolBar>(*window)->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
        waitForExportWritten(kWriteTimeoutMs);
        ASSERT_TRUE(QFile::exists(project));
        EXPECT_FALSE(drawing->isModified());
    }

    {
        auto window = std::make_unique<MainWindow>();
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        clickNewProject(*window);
        // A rectangle drawn in the new project stays selected, its values in the bar above the canvas.
        auto* canvas = onPage<CanvasWidget>(*window);
        ASSERT_NE(canvas, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(canvas->isInitialised(), 5000);
        pickBasicShape(*window, QStringLiteral("Rectangle"));
        dragOnCanvas(canvas, QPoint(80, 80), QPoint(180, 140));
        auto* bar = onPage<DesignWidget>(*window);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        // Pixels along the rectangle's left side unlike its empty inside.
        const auto sidePixels = [canvas] {
            const QImage picture = canvas->grab().toImage();
            const QRgb inside = picture.pixel(130, 110);
            int differ = 0;
            for (int x = 74; x <= 86; ++x)
                for (int y = 95; y <= 125; ++y)
                    differ += picture.pixel(x, y) != inside ? 1 : 0;
            return differ;
        };
        EXPECT_GT(sidePixels(), 20);

        // Opening the project replaces the drawing once the user lets the unsaved rectangle go: nothing of it
        // stays painted, listed or in the bar.
        SeenFileDialog opened;
        answerNextFileDialog(project, &opened);
        CaughtAlert unsaved;
        answerNextAlert(unsaved, AlertAnswer::Extra);
        pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened.seen);
        EXPECT_TRUE(unsaved.seen) << "the unsaved rectangle was replaced without asking";
        RS_Graphic* drawing = roadFacade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(sidePixels(), 0);
        EXPECT_FALSE(bar->isVisible());
        const DrawingSummary reopened = summarise(drawing);
        EXPECT_EQ(reopened.entities, drawn.entities);
        EXPECT_EQ(reopened.layerIds, drawn.layerIds);
        EXPECT_NEAR(reopened.min.x, drawn.min.x, 1e-4);
        EXPECT_NEAR(reopened.min.y, drawn.min.y, 1e-4);
        EXPECT_NEAR(reopened.max.x, drawn.max.x, 1e-4);
        EXPECT_NEAR(reopened.max.y, drawn.max.y, 1e-4);
        const RS_EngraveConfig* layer = drawing->getEngraveLayerList()->getLayerParam(kLayerC01);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->speed, 25 * 60);
        EXPECT_EQ(layer->maxPower, 55);

        answerNextFileDialog(job);
        pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Export"));
        waitForExportWritten(kWriteTimeoutMs);
        ASSERT_TRUE(QFile::exists(job));
        drawing->setModified(false);
    }
    AppDirs::setProgramDir(QString());

    // The outside reader reads every line, and the cuts span the drawing's box in machine coordinates.
    const BoundedRun reader = runBounded(QStandardPaths::findExecutable(QStringLiteral("node")),
                                         {QStringLiteral(TK_SOURCE_DIR "/tests/tools/gcode_extent.js"), job}, 60000);
    ASSERT_TRUE(reader.succeeded()) << "the outside G-code reader " << reader.report();
    const QJsonObject reading = QJsonDocument::fromJson(reader.output.toUtf8()).object();
    ASSERT_FALSE(reading.isEmpty()) << "the outside G-code reader printed no record: " << reader.report();
    EXPECT_EQ(reading.value(QStringLiteral("unread")).toInt(), 0);
    EXPECT_GT(reading.value(QStringLiteral("feedMoves")).toInt(), 0);
    const QJsonObject extent = reading.value(QStringLiteral("extent")).toObject();
    const RS_Matrix toMachine = LC_Device::getMatrix();
    const RS_Vector a = toMachine.map(drawn.min);
    const RS_Vector b = toMachine.map(drawn.max);
    EXPECT_NEAR(extent.value(QStringLiteral("minX")).toDouble(), std::min(a.x, b.x), 1e-3);
    EXPECT_NEAR(extent.value(QStringLiteral("maxX")).toDouble(), std::max(a.x, b.x), 1e-3);
    EXPECT_NEAR(extent.value(QStringLiteral("minY")).toDouble(), std::min(a.y, b.y), 1e-3);
    EXPECT_NEAR(extent.value(QStringLiteral("maxY")).toDouble(), std::max(a.y, b.y), 1e-3);
}
} // namespace

TEST(DesignRoadTest, NewProjectDrawLayerSaveReopenExport)
{
    if (!qEnvironmentVariableIsEmpty(kRoadChild)) {
        runRoad();
        return;
    }
    for (const char* tool : {"Xvfb", "node"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    if (!QFile::exists(QStringLiteral(TK_SOURCE_DIR "/tests/tools/node_modules/gcode-toolpath/package.json")))
        GTEST_SKIP() << "the npm package gcode-toolpath is not installed in tests/tools (run scripts/setup.sh)";
    runRoadUnderXvfb(kRoadChild, QStringLiteral("DesignRoadTest.NewProjectDrawLayerSaveReopenExport"), kRoadTimeoutMs);
}

// A picture inserted with the drawing bar's image button: a placeholder on the canvas at once, and the picture
// painted there once it has been decoded, without the user doing anything more.
TEST(DesignRoadTest, AnInsertedPictureShowsAPlaceholderUntilItsPictureIsPainted)
{
    QTemporaryDir scratch;
    QImage red(400, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    // 10000 dots per metre: 40 × 20 mm, inside any work area.
    red.setDotsPerMeterX(10000);
    red.setDotsPerMeterY(10000);
    const QString photo = scratch.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(red.save(photo));

    auto window = std::make_unique<MainWindow>();
    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    clickNewProject(*window);
    auto* canvas = onPage<CanvasWidget>(*window);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, 5000));
    RS_Graphic* drawing = roadFacade()->getCurrentWindowDocument();

    tktest::PoolGate gate(RS_Image::decodingPool());
    answerNextFileDialog(photo);
    QTest::mouseClick(onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    ASSERT_EQ(drawing->count(), 1u);
    ASSERT_EQ(drawing->first()->rtti(), RS2::EntityImage);
    const auto* image = static_cast<const RS_Image*>(drawing->first());
    EXPECT_TRUE(image->isDecoding());
    const RS_Vector middle =
        roadFacade()->getCurrentWindowGraphicView()->toGui((image->getMin() + image->getMax()) * 0.5);
    const QPoint at(static_cast<int>(middle.x), static_cast<int>(middle.y));
    const auto shown = [canvas, at] { return canvas->grab().toImage().pixelColor(at); };
    QCoreApplication::processEvents();
    EXPECT_NE(shown(), QColor(Qt::red));

    gate.open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QColor(Qt::red); }, 5000));
    drawing->setModified(false);
}
