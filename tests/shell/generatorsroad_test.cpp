// The generators' road, once, through the real widgets of the real main window under Xvfb: a rectangle drawn and
// selected, a 3 × 2 array from the transform bar undone from the main bar, a circular array of 6, a picture
// inserted and traced from the context menu, a box from the creation dialog, a clip-art drawing dropped from the
// panel onto the canvas; saved, reopened over a new drawing, and the same shapes are back.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "appdirs.h"
#include "canvaswidget.h"
#include "clipartlistview.h"
#include "clipartwidget.h"
#include "designwidget.h"
#include "dlgarray.h"
#include "dlgarraycircular.h"
#include "dlgcreation.h"
#include "dlgimagetrace.h"
#include "drawingtoolbar.h"
#include "file_dialog_answer.h"
#include "fludoublespinbox.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "iconmodel.h"
#include "imagetraceview.h"
#include "lc_filefilters.h"
#include "main_window_road.h"
#include "mainprojecttab.h"
#include "modalanswer.h"
#include "maintoolbar.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qg_actionhandler.h"
#include "rs_previewactioninterface.h"
#include "rs_preview.h"
#include "rs_constants.h"
#include "rs_graphic.h"
#include "test_user_dirs.h"

namespace {
// Set in the child that runs the road on the X server; the parent only starts it.
constexpr char kGeneratorsRoadChild[] = "TK_GENERATORS_ROAD_CHILD";
constexpr int kGeneratorsRoadTimeoutMs = 240000;
constexpr int kGeneratorsWaitMs = 30000;

// The star the clip-art library holds.
const char* const kRoadStar =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40mm" height="40mm" viewBox="0 0 100 100">
<polygon points="50,5 61,38 95,38 67,59 78,92 50,72 22,92 33,59 5,38 39,38" fill="#000000"/></svg>)";

QC_ApplicationWindow* generatorsFacade() { return QC_ApplicationWindow::getAppWindow(); }

// Clicks the dialog's button that shows the text, as its context translates it.
void clickButton(QWidget& dialog, const char* context, const char* text)
{
    const QString shown = QCoreApplication::translate(context, text);
    for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
        if (button->text() == shown) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << shown.toStdString();
}

FluToolButton* drawingButton(MainWindow& window, int index)
{
    return onPage<DrawingToolBar>(window)->findChildren<FluToolButton*>().value(index);
}

FluToolButton* transformButton(MainWindow& window, int row, int column)
{
    auto* grid = onPage<DesignWidget>(window)->findChild<QGridLayout*>();
    QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? qobject_cast<FluToolButton*>(item->widget()) : nullptr;
}

void newProject(MainWindow& window)
{
    clickNewProject(window);
    auto* canvas = onPage<CanvasWidget>(window);
    ASSERT_NE(canvas, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(canvas->isInitialised(), 5000);
}

// Rectangle from the basic shapes' list, dragged on the canvas; it stays selected.
void drawRectangle(MainWindow& window, QPoint from, QPoint to)
{
    FluToolButton* basic = drawingButton(window, 2);
    QTest::mousePress(basic, Qt::LeftButton);
    QTest::mouseRelease(basic, Qt::LeftButton);
    QMenu* shapes = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&shapes] { return (shapes = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
    for (QAction* action : shapes->actions())
        if (action->text() == QLatin1String("Rectangle"))
            action->trigger();
    shapes->close();
    dragOnCanvas(onPage<CanvasWidget>(window), from, to);
}

// Ctrl+A on the canvas.
void selectEverything(MainWindow& window)
{
    auto* canvas = onPage<CanvasWidget>(window);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

void waitForGeneratorsWrite()
{
    QTRY_VERIFY_WITH_TIMEOUT(!generatorsFacade()->getExportRunner().isRunning(), kGeneratorsWaitMs);
    QCoreApplication::processEvents();
}

// The shapes a person sees: edits leave the shapes they replace in the drawing, hidden, for undo.
struct RoadShapes {
    int entities = 0;
    RS_Vector min{RS_Const::NoDistance, RS_Const::NoDistance};
    RS_Vector max{-RS_Const::NoDistance, -RS_Const::NoDistance};
};

RoadShapes roadShapes(RS_Graphic* drawing)
{
    RoadShapes s;
    for (RS_Entity* e : *drawing) {
        if (!e->isVisible())
            continue;
        ++s.entities;
        e->calculateBorders();
        s.min = RS_Vector::minimum(s.min, e->getMin());
        s.max = RS_Vector::maximum(s.max, e->getMax());
    }
    return s;
}

int shownShapes(RS_Graphic* drawing) { return roadShapes(drawing).entities; }

// A dark disc and bar on white, for the trace.
QString writeTracePicture(const QString& folder)
{
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(70, 80), 45, 45);
    painter.drawRect(140, 40, 70, 80);
    painter.end();
    const QString path = folder + QStringLiteral("/trace.png");
    picture.save(path);
    return path;
}

void runGeneratorsRoad()
{
    QTemporaryDir scratch;
    const ScratchUserDirs userDirs;
    installScratchProgram(scratch.path());
    LC_FileFilters::registerAll();
    const QString picture = writeTracePicture(scratch.path());
    const QString project = scratch.filePath(QStringLiteral("road.kep"));
    RoadShapes made;

    {
        auto window = std::make_unique<MainWindow>();
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The user's clip-art library holds a star.
        const QString library = window->getFilesDir() + QStringLiteral("/library");
        QDir().mkpath(library);
        QFile star(library + QStringLiteral("/star.svg"));
        ASSERT_TRUE(star.open(QIODevice::WriteOnly));
        star.write(kRoadStar);
        star.close();
        newProject(*window);
        auto* canvas = onPage<CanvasWidget>(*window);
        const QPoint centre = canvas->rect().center();
        drawRectangle(*window, centre - QPoint(200, 150), centre - QPoint(150, 110));
        RS_Graphic* drawing = generatorsFacade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(shownShapes(drawing), 1);
        const int undoBefore = drawing->countUndoCycles();

        // The transform bar's array previews while its dialog is open; its Cancel leaves the drawing as it was.
        int previewedCopies = 0;
        answerNextModal<DlgArray>([&previewedCopies](DlgArray& dialog) {
            dialog.findChildren<FluDoubleSpinBox*>()[0]->setValue(4);
            auto* tool =
                dynamic_cast<RS_PreviewActionInterface*>(generatorsFacade()->getActionHandler()->getCurrentAction());
            if (tool && tool->getPreview())
                for (RS_Entity* e : *tool->getPreview())
                    previewedCopies += e->rtti() != RS2::EntitySelectedOverlayBox;
            clickButton(dialog, "DlgArray", "取消");
        });
        QTest::mouseClick(transformButton(*window, 0, 13), Qt::LeftButton);
        EXPECT_EQ(previewedCopies, 4);
        EXPECT_EQ(shownShapes(drawing), 1);
        EXPECT_EQ(drawing->countUndoCycles(), undoBefore);

        // Three columns and two rows, one undo step; the main bar's undo takes it back.
        answerNextModal<DlgArray>([](DlgArray& dialog) {
            const QList<FluDoubleSpinBox*> fields = dialog.findChildren<FluDoubleSpinBox*>();
            fields[0]->setValue(3);
            fields[2]->setValue(2);
            clickButton(dialog, "DlgArray", "确定");
        });
        QTest::mouseClick(transformButton(*window, 0, 13), Qt::LeftButton);
        EXPECT_EQ(shownShapes(drawing), 6);
        EXPECT_EQ(drawing->countUndoCycles(), undoBefore + 1);
        QTest::mouseClick(onPage<MainToolBar>(*window)->findChildren<FluToolButton*>().at(2), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownShapes(drawing), 1);

        // The circular array of 6 about the selection's centre: 60° apart.
        selectEverything(*window);
        answerNextModal<DlgArrayCircular>([](DlgArrayCircular& dialog) {
            dialog.findChildren<FluDoubleSpinBox*>()[3]->setValue(6);
            EXPECT_DOUBLE_EQ(dialog.getStepAngle(), 60.0);
            clickButton(dialog, "DlgArrayCircular", "确定");
        });
        QTest::mouseClick(transformButton(*window, 1, 13), Qt::LeftButton);
        const int afterCircular = shownShapes(drawing);
        EXPECT_GE(afterCircular, 6);

        // A picture from the drawing bar, traced from the context menu's "Image Trace"; a click on empty canvas
        // first lets the arrays go, so the picture alone is selected.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 40, canvas->height() - 40));
        answerNextFileDialog(picture);
        QTest::mouseClick(drawingButton(*window, 1), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(shownShapes(drawing), afterCircular + 1);
        QAction* trace = nullptr;
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == QLatin1String("Image Trace"))
                trace = action;
        ASSERT_NE(trace, nullptr);
        EXPECT_TRUE(trace->isEnabled());
        // The dialog shows the picture's outlines before anything is accepted.
        answerNextModal<DlgImageTrace>([](DlgImageTrace& dialog) {
            EXPECT_FALSE(dialog.traceView()->tracedPath().isEmpty());
            clickButton(dialog, "DlgImageTrace", "确定");
        });
        trace->trigger();
        QCoreApplication::processEvents();
        const int afterTrace = shownShapes(drawing);
        EXPECT_GT(afterTrace, afterCircular + 1);

        // A finger-joint box from the creation dialog.
        answerNextModal<DlgCreation>([](DlgCreation& dialog) {
            EXPECT_TRUE(dialog.refusalText().isEmpty());
            clickButton(dialog, "DlgCreation", "确定");
        });
        QTest::mouseClick(drawingButton(*window, 8), Qt::LeftButton);
        QCoreApplication::processEvents();
        const int afterBox = shownShapes(drawing);
        EXPECT_GT(afterBox, afterTrace);

        // The clip-art panel opens over the canvas; its star dropped on the canvas is placed.
        QTest::mouseClick(drawingButton(*window, 7), Qt::LeftButton);
        auto* panel = onPage<ClipartWidget>(*window);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(panel->model()->thumbnailsReady(), kGeneratorsWaitMs);
        ASSERT_EQ(panel->model()->rowCount(), 1);
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/generatorsroad_window.png")));
        std::unique_ptr<QMimeData> mime(
            ClipartListView::clipartMimeData(panel->model()->index(0).data(Qt::DisplayRole).toString()));
        const QPointF at(canvas->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &drop);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownShapes(drawing), afterBox + 1);
        QTest::mouseClick(drawingButton(*window, 7), Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        made = roadShapes(drawing);

        answerNextFileDialog(project);
        QTest::mouseClick(onPage<MainToolBar>(*window)->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
        waitForGeneratorsWrite();
        ASSERT_TRUE(QFile::exists(project));
    }

    {
        auto window = std::make_unique<MainWindow>();
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        newProject(*window);
        SeenFileDialog opened;
        answerNextFileDialog(project, &opened);
        pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened.seen);
        RS_Graphic* drawing = generatorsFacade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        const RoadShapes reopened = roadShapes(drawing);
        EXPECT_EQ(reopened.entities, made.entities);
        EXPECT_NEAR(reopened.min.x, made.min.x, 1e-3);
        EXPECT_NEAR(reopened.min.y, made.min.y, 1e-3);
        EXPECT_NEAR(reopened.max.x, made.max.x, 1e-3);
        EXPECT_NEAR(reopened.max.y, made.max.y, 1e-3);
        drawing->setModified(false);
    }
    AppDirs::setProgramDir(QString());
}
} // namespace

TEST(GeneratorsRoadTest, ArrayUndoCircularTraceBoxClipartSaveReopen)
{
    if (!qEnvironmentVariableIsEmpty(kGeneratorsRoadChild)) {
        runGeneratorsRoad();
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    runRoadUnderXvfb(kGeneratorsRoadChild,
                     QStringLiteral("GeneratorsRoadTest.ArrayUndoCircularTraceBoxClipartSaveReopen"),
                     kGeneratorsRoadTimeoutMs);
}
