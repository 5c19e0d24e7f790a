// The clip-art road through the real main window under Xvfb, the pointer moved by xdotool through the X server: a
// drawing of the program's own (read-only) library double-clicked in the clip-art panel's list is placed in the
// middle of the work area as one undo step, and one dragged onto the canvas and dropped is placed too, without an
// alert, also after an undo; the folder the file dialogs start in stays the user's, and the thumbnails go to the
// user's cache folder, not into the library.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "alertrecorder.h"
#include "canvaswidget.h"
#include "clipartlistview.h"
#include "clipartwidget.h"
#include "devicewindowtest.h"
#include "fixture_file.h"
#include "iconmodel.h"
#include "laserdef.h"
#include "lc_filefilters.h"
#include "mainprojecttab.h"
#include "qc_applicationwindow.h"
#include "rs_clipart.h"
#include "rs_graphic.h"

namespace {
constexpr int kClipartRoadWaitMs = 30000;
// The pointer's step within the canvas that makes a second drag move there.
constexpr int kDragNudge = 6;

const char* const kHeart = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<path d="M50 90 L12 45 A20 20 0 0 1 50 20 A20 20 0 0 1 88 45 Z" fill="none" stroke="#000" stroke-width="3"/></svg>)";
const char* const kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="10" y="10" width="80" height="80" fill="none" stroke="#000" stroke-width="3"/></svg>)";

// The mouse events a widget receives and the drag events that reach another, counted as they come.
class PointerSeen : public QObject {
public:
    explicit PointerSeen(QObject* watched) { watched->installEventFilter(this); }
    int presses = 0;
    int doubleClicks = 0;
    int releasesAfterDoubleClick = 0;
    int dragMoves = 0;
    int drops = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ++presses;
            break;
        case QEvent::MouseButtonDblClick:
            ++doubleClicks;
            releasesAfterDoubleClick = 0;
            break;
        case QEvent::MouseButtonRelease:
            ++releasesAfterDoubleClick;
            break;
        case QEvent::DragMove:
            ++dragMoves;
            break;
        case QEvent::Drop:
            ++drops;
            break;
        default:
            break;
        }
        return false;
    }
};

// xdotool commands run one after another, each once what the one before did has arrived: the steps are driven by a
// timer, so they go on inside the drag's own event loop, which the press that starts a drag runs until the drop.
class PointerScript : public QObject {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<QStringList()> command;
    };
    explicit PointerScript(std::vector<Step> steps) : steps(std::move(steps))
    {
        connect(&tick, &QTimer::timeout, this, [this] { advance(); });
        tick.start(5);
    }
    bool done() const { return next == steps.size() && !running; }
    bool failed = false;

private:
    void advance()
    {
        if (running) {
            if (tool.state() != QProcess::NotRunning)
                return;
            running = false;
            failed = failed || tool.exitCode() != 0;
        }
        if (next == steps.size() || !steps[next].ready())
            return;
        tool.start(QStringLiteral("xdotool"), steps[next].command());
        running = true;
        ++next;
    }

    std::vector<Step> steps;
    std::size_t next = 0;
    bool running = false;
    QProcess tool;
    QTimer tick;
};

QStringList pointerAt(const QPoint& at)
{
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
}

class ClipartRoadTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing: scripts/setup.sh installs it";
        // The program's own library, beside it, as an installed program has it: read-only.
        library = data.filesDir() + QStringLiteral("/library");
        for (const auto& [name, text] :
             {std::pair{"shapes/heart.svg", kHeart}, std::pair{"shapes/square.svg", kSquare},
              std::pair{"shapes/frame.svg", kSquare}, std::pair{"shapes/plate.svg", kSquare}}) {
            const QString path = library + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        for (const QString& dir : {library, library + QStringLiteral("/shapes")})
            QFile::setPermissions(dir, kReadOnly);
        listedBefore = folderListing(library);
        data.postponeUserNotice();
        DeviceWindowTest::SetUp();
    }
    void TearDown() override
    {
        DeviceWindowTest::TearDown();
        for (const QString& dir : {library, library + QStringLiteral("/shapes")})
            QFile::setPermissions(dir, kReadOnly | QFileDevice::WriteOwner);
    }

    static int placedCliparts()
    {
        int count = 0;
        for (RS_Entity* e : *QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument())
            count += e->rtti() == RS2::EntityClipart && e->isVisible() ? 1 : 0;
        return count;
    }
    static QString lastPlacedFile()
    {
        QString file;
        for (RS_Entity* e : *QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()) {
            if (e->rtti() == RS2::EntityClipart && e->isVisible())
                file = QString::fromStdString(static_cast<RS_Clipart*>(e)->getData().file);
        }
        return file;
    }

    // A new project tab on the shown window with the clip-art panel open and every thumbnail drawn.
    void showPanel()
    {
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->onProjectTabAddClicked();
        MainProjectTab* tab = window->getCurrentMainProjectTab();
        ASSERT_NE(tab, nullptr);
        shownCanvas = tab->findChild<CanvasWidget*>();
        ASSERT_NE(shownCanvas, nullptr);
        CanvasWidget* canvas = shownCanvas;
        ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, kClipartRoadWaitMs));
        window->onDrawClipart(true);
        shownPanel = tab->findChild<ClipartWidget*>();
        ASSERT_NE(shownPanel, nullptr);
        IconModel* model = shownPanel->model();
        ASSERT_TRUE(QTest::qWaitFor([model] { return model->thumbnailsReady(); }, kClipartRoadWaitMs));
    }
    CanvasWidget* shownCanvas = nullptr;
    ClipartWidget* shownPanel = nullptr;

    // Moves the pointer onto the drawing's tile and clicks there as the pointer tool's words say, until the list
    // shows the click arrived.
    void clickTileWith(ClipartWidget* panel, const QModelIndex& tile, const QStringList& click,
                       const std::function<bool(const PointerSeen&)>& arrived)
    {
        ClipartListView* list = panel->listView();
        PointerSeen onList(list->viewport());
        const auto tileCentre = [list, tile] { return list->viewport()->mapToGlobal(list->visualRect(tile).center()); };
        PointerScript script({
            {[] { return true; }, [&] { return pointerAt(tileCentre()); }},
            {[&] { return QCursor::pos() == tileCentre(); }, [click] { return click; }},
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.done() && arrived(onList); }, kClipartRoadWaitMs))
            << click.join(QLatin1Char(' ')).toStdString() << ": presses " << onList.presses << ", double-clicks "
            << onList.doubleClicks;
        EXPECT_FALSE(script.failed);
        QCoreApplication::processEvents();
    }

    // A double-click on the drawing's tile.
    void doubleClickTile(ClipartWidget* panel, const QModelIndex& tile)
    {
        clickTileWith(panel, tile, {"click", "--repeat", "2", "--delay", "80", "1"}, [](const PointerSeen& seen) {
            return seen.doubleClicks == 1 && seen.releasesAfterDoubleClick > 0;
        });
    }

    // A single click on the drawing's tile, which highlights it.
    void clickTile(ClipartWidget* panel, const QModelIndex& tile)
    {
        ClipartListView* list = panel->listView();
        clickTileWith(panel, tile, {"click", "1"},
                      [list, tile](const PointerSeen&) { return list->currentIndex() == tile; });
    }

    // A drag of the drawing's tile onto the canvas, dropped in its middle.
    void dropOnCanvas(ClipartWidget* panel, CanvasWidget* canvas, const QModelIndex& tile)
    {
        ClipartListView* list = panel->listView();
        const QPoint tileCentre = list->viewport()->mapToGlobal(list->visualRect(tile).center());
        PointerScript aim({{[] { return true; }, [&] { return pointerAt(tileCentre); }}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return aim.done() && QCursor::pos() == tileCentre; }, kClipartRoadWaitMs))
            << "moving to the tile";
        dropFromPointer(panel, canvas);
    }
    // A drag from where the pointer is onto the canvas, dropped in its middle.
    void dropFromPointer(ClipartWidget* panel, CanvasWidget* canvas)
    {
        ClipartListView* list = panel->listView();
        PointerSeen onList(list->viewport());
        PointerSeen onCanvas(canvas);
        const auto canvasCentre = [canvas] { return canvas->mapToGlobal(canvas->rect().center()); };
        const QPoint midway = (QCursor::pos() + canvasCentre()) / 2;
        const QPoint nudged = canvasCentre() + QPoint(kDragNudge, kDragNudge);
        PointerScript script({
            {[] { return true; },
             [] {
                 return QStringList{"mousedown", "1"};
             }},
            // The press started the drag, whose loop runs the rest.
            {[&] { return onList.presses >= 1; }, [&] { return pointerAt(midway); }},
            {[&] { return QCursor::pos() == midway; }, [&] { return pointerAt(canvasCentre()); }},
            {[&] { return onCanvas.dragMoves > 0; }, [&] { return pointerAt(nudged); }},
            {[&] { return onCanvas.dragMoves > 1; },
             [] {
                 return QStringList{"mouseup", "1"};
             }},
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.done() && onCanvas.drops > 0; }, kClipartRoadWaitMs))
            << "presses " << onList.presses << ", drag moves " << onCanvas.dragMoves;
        EXPECT_FALSE(script.failed);
        EXPECT_EQ(onCanvas.drops, 1);
    }
    // The middle of the last placed drawing's box.
    static RS_Vector lastPlacedMiddle()
    {
        RS_Vector middle(false);
        for (RS_Entity* e : *QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()) {
            if (e->rtti() == RS2::EntityClipart && e->isVisible())
                middle = (e->getMin() + e->getMax()) * 0.5;
        }
        return middle;
    }

    static constexpr QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QString library;
    QStringList listedBefore;
};
} // namespace

TEST_F(ClipartRoadTest, ADoubleClickedOrDroppedDrawingIsPlacedAndLeavesTheUsersFolders)
{
    AlertRecorder alerts;
    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A laser of 400 × 300 mm is chosen: its work area's middle is (200, 150).
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->selectDeviceFromDeviceList(0);
    window->onProjectTabAddClicked();
    MainProjectTab* tab = window->getCurrentMainProjectTab();
    ASSERT_NE(tab, nullptr);
    auto* canvas = tab->findChild<CanvasWidget*>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, kClipartRoadWaitMs));
    const QString userFolder = window->getLastFolderName();
    window->onDrawClipart(true);
    auto* panel = tab->findChild<ClipartWidget*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    IconModel* model = panel->model();
    ASSERT_EQ(QDir::cleanPath(model->libraryDir()), library);
    ASSERT_TRUE(QTest::qWaitFor([model] { return model->thumbnailsReady(); }, kClipartRoadWaitMs));
    QModelIndex heart;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row).data().toString().endsWith(QStringLiteral("/heart.svg")))
            heart = model->index(row);
    }
    ASSERT_TRUE(heart.isValid());

    // The thumbnails are in the user's cache folder, whole; nothing was written into the library.
    const QString thumbnail = heart.data(IconModel::ThumbnailRole).toString();
    EXPECT_TRUE(thumbnail.startsWith(window->getCacheDir() + QLatin1Char('/'))) << thumbnail.toStdString();
    EXPECT_FALSE(IconModel::thumbnailPixmap(thumbnail).isNull());
    EXPECT_EQ(folderListing(library), listedBefore);

    // A double-click places the drawing in the middle of the work area, as one undo step.
    doubleClickTile(panel, heart);
    ASSERT_EQ(placedCliparts(), 1) << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(lastPlacedFile(), heart.data().toString());
    EXPECT_NEAR(lastPlacedMiddle().x, 200.0, 1e-6);
    EXPECT_NEAR(lastPlacedMiddle().y, 150.0, 1e-6);
    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.titles.join(u'|').toStdString() << " "
                                         << alerts.messages.join(u'|').toStdString();
    // The next Save and Open start where the user was, not in the program's library.
    EXPECT_EQ(window->getLastFolderName(), userFolder);
    window->onEditUndo();
    ASSERT_EQ(placedCliparts(), 0);
    QCoreApplication::processEvents();

    // Undone, then dropped: the new undo step drops the undone drawing, and the new one is placed, without an alert.
    dropOnCanvas(panel, canvas, heart);
    EXPECT_EQ(placedCliparts(), 1);
    EXPECT_EQ(lastPlacedFile(), heart.data().toString());
    // A second double-click places a second one.
    doubleClickTile(panel, heart);
    EXPECT_EQ(placedCliparts(), 2);
    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.titles.join(u'|').toStdString() << " "
                                         << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(window->getLastFolderName(), userFolder);
    EXPECT_EQ(folderListing(library), listedBefore);
}

// The tile pressed is the one placed, whichever tile was highlighted before: the drag carries the pressed tile's
// drawing, not the highlighted one's.
TEST_F(ClipartRoadTest, TheDraggedTileIsPlacedWhileAnotherIsHighlighted)
{
    ASSERT_NO_FATAL_FAILURE(showPanel());
    CanvasWidget* canvas = shownCanvas;
    ClipartWidget* panel = shownPanel;
    IconModel* model = panel->model();
    QModelIndex heart;
    QModelIndex square;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString file = model->index(row).data().toString();
        (file.endsWith(QStringLiteral("/heart.svg")) ? heart : square) = model->index(row);
    }
    ASSERT_TRUE(heart.isValid() && square.isValid());

    struct Case {
        const char* how;
        std::function<void()> highlight;
    };
    const std::vector<Case> cases{
        {"clicked", [&] { clickTile(panel, square); }},
        {"double-clicked", [&] { doubleClickTile(panel, square); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.highlight();
        ASSERT_EQ(panel->listView()->currentIndex(), square);
        const int before = placedCliparts();
        dropOnCanvas(panel, canvas, heart);
        EXPECT_EQ(placedCliparts(), before + 1);
        EXPECT_EQ(lastPlacedFile(), heart.data().toString());
    }
}

// The panel stays where it is while the bar above the canvas comes and goes with the selection: the pointer held
// over a tile while an undo takes the selection away still presses that tile, not the one that moved under it.
TEST_F(ClipartRoadTest, TheTileUnderThePointerStaysWhenTheSelectionGoes)
{
    ASSERT_NO_FATAL_FAILURE(showPanel());
    CanvasWidget* canvas = shownCanvas;
    ClipartWidget* panel = shownPanel;
    IconModel* model = panel->model();
    ClipartListView* list = panel->listView();
    // A tile with another one in the row below it: a panel moved by a row shows that one under the pointer.
    QModelIndex aimed;
    for (int row = 0; row < model->rowCount() && !aimed.isValid(); ++row) {
        const QRect tile = list->visualRect(model->index(row));
        if (list->indexAt(tile.center() + QPoint(0, tile.height() + list->spacing())).isValid())
            aimed = model->index(row);
    }
    ASSERT_TRUE(aimed.isValid());

    // Placed: selected, with the bar above the canvas shown.
    doubleClickTile(panel, aimed);
    ASSERT_EQ(placedCliparts(), 1);
    const QPoint panelAt = panel->mapToGlobal(QPoint(0, 0));
    const QPoint tileCentre = list->viewport()->mapToGlobal(list->visualRect(aimed).center());
    PointerScript aim({{[] { return true; }, [&] { return pointerAt(tileCentre); }}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return aim.done() && QCursor::pos() == tileCentre; }, kClipartRoadWaitMs))
        << "moving to the tile";
    // Undone: nothing is selected and the bar goes; the pointer has not moved.
    window->onEditUndo();
    QCoreApplication::processEvents();
    ASSERT_EQ(placedCliparts(), 0);
    EXPECT_EQ(panel->mapToGlobal(QPoint(0, 0)), panelAt);
    dropFromPointer(panel, canvas);
    EXPECT_EQ(placedCliparts(), 1);
    EXPECT_EQ(lastPlacedFile().toStdString(), aimed.data().toString().toStdString());
}
