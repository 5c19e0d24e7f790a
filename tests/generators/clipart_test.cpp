// The clip-art panel: the library's SVG files listed with thumbnails drawn off the GUI thread (checked against
// rsvg-convert) into the user's cache, never into the library, thumbnails made once and kept, the three-to-a-row
// tiles, the drag a press starts, a missing or unreadable library, and Esc.
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "clipartdrag.h"
#include "clipartlistview.h"
#include "clipartwidget.h"
#include "fake_windows.h"
#include "fixture_file.h"
#include "fluscale.h"
#include "icondelegate.h"
#include "iconmodel.h"
#include "svg_raster.h"
#include "test_wait.h"

namespace {

const char* const kStar = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<polygon points="50,5 61,38 95,38 67,59 78,92 50,72 22,92 33,59 5,38 39,38" fill="#204080"/></svg>)";
const char* const kWideBar = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 50">
<rect x="10" y="10" width="180" height="30" fill="#C03020"/><circle cx="100" cy="25" r="12" fill="#FFFFFF"/></svg>)";
const char* const kRing = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<circle cx="50" cy="50" r="40" fill="none" stroke="#000000" stroke-width="12"/></svg>)";

// A fresh folder of the test's own under its scratch folder.
QString testFolder(const char* name)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString dir =
        QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_%1/%2").arg(QString::fromLatin1(info->name()), QLatin1String(name));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QString clipartLibrary() { return testFolder("library"); }
// Where the thumbnails of the test's library go.
QString thumbnailFolder() { return testFolder("thumbnails"); }

void writeFile(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Runs the GUI thread's events until the model's workers are done.
bool waitForThumbnails(const IconModel& model)
{
    return tktest::eventually([&model] {
        QCoreApplication::processEvents();
        return model.thumbnailsReady();
    });
}

// Counts the drags a widget starts: each is made as its child.
QStringList column(const IconModel& model, int role)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), role).toString();
    out.sort();
    return out;
}

// The library with a star in it, before a panel lists it.
QString withStar(const QString& library)
{
    writeFile(library + "/a.svg", kStar);
    return library;
}

// A panel over a library of one star, shown.
struct ShownPanel {
    explicit ShownPanel(const QString& library) : panel(withStar(library), testFolder("cache"))
    {
        panel.resize(300, 600);
        panel.show();
    }
    // Its thumbnail is drawn and its tile laid out.
    bool ready()
    {
        if (!waitForThumbnails(*panel.model()))
            return false;
        QCoreApplication::processEvents();
        return panel.listView()->visualRect(panel.model()->index(0)).isValid();
    }
    ClipartWidget panel;
};
} // namespace

TEST(IconModelTest, ListsTheLibraryWithThumbnailsLikeAnotherRenderer)
{
    const QString library = clipartLibrary();
    writeFile(library + "/a.svg", kStar);
    writeFile(library + "/sub/b.SVG", kWideBar);
    writeFile(library + "/notes.txt", "not a drawing");
    writeFile(library + "/.hidden.svg", kRing);

    const QString thumbs = thumbnailFolder();
    IconModel model(library, thumbs);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.libraryState(), IconModel::Library::Read);
    EXPECT_EQ(column(model, Qt::DisplayRole), (QStringList{library + "/a.svg", library + "/sub/b.SVG"}));
    EXPECT_EQ(column(model, IconModel::ThumbnailRole), (QStringList{thumbs + "/a.png", thumbs + "/sub/b.png"}));
    // Other roles and rows outside the list give nothing.
    EXPECT_FALSE(model.data(model.index(0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(5), Qt::DisplayRole).isValid());

    ASSERT_TRUE(waitForThumbnails(model));
    if (svgraster::rsvgConvert().isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed (scripts/setup.sh installs it)";
    for (const char* name : {"a", "sub/b"}) {
        SCOPED_TRACE(name);
        const QImage ours(thumbs + "/" + name + ".png");
        ASSERT_EQ(ours.size(), QSize(80, 80));
        EXPECT_TRUE(ours.hasAlphaChannel());
        const QString source = QFileInfo::exists(library + "/" + name + ".svg") ? library + "/" + name + ".svg"
                                                                                : library + "/" + name + ".SVG";
        const QImage theirs =
            svgraster::rasterize(source, QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_rsvg.png"), 80, 80, false);
        ASSERT_FALSE(theirs.isNull());
        const svgraster::Mask a = svgraster::coverMask(ours.convertToFormat(QImage::Format_ARGB32));
        const svgraster::Mask b = svgraster::coverMask(theirs);
        EXPECT_GT(svgraster::countSet(a), 400);
        EXPECT_LE(svgraster::strayPixels(a, b, 80, 80), 2);
        EXPECT_LE(svgraster::strayPixels(b, a, 80, 80), 2);
    }
}

TEST(IconModelTest, ThumbnailsAreMadeOnceAndUnreadableDrawingsStayListed)
{
    const QString library = clipartLibrary();
    writeFile(library + "/a.svg", kStar);
    writeFile(library + "/broken.svg", "<svg this is not");
    const QString thumbs = thumbnailFolder();
    {
        IconModel model(library, thumbs);
        ASSERT_TRUE(waitForThumbnails(model));
    }
    const QImage first(thumbs + "/a.png");
    // A drawing that cannot be read keeps a blank thumbnail and its place in the list.
    const QImage blank(thumbs + "/broken.png");
    ASSERT_EQ(blank.size(), QSize(80, 80));
    EXPECT_EQ(svgraster::countSet(svgraster::coverMask(blank.convertToFormat(QImage::Format_ARGB32), 1)), 0);

    // Another drawing under the same name: the thumbnail made before stays in use.
    writeFile(library + "/a.svg", kRing);
    IconModel again(library, thumbs);
    EXPECT_EQ(again.rowCount(), 2);
    ASSERT_TRUE(waitForThumbnails(again));
    EXPECT_EQ(QImage(thumbs + "/a.png"), first);
}

// The library may be the program's own, installed read-only: the panel writes nothing into it, keeps the
// thumbnails in the cache folder it is given, one folder per library (two libraries may hold drawings of the same
// name), and shows them.
TEST(IconModelTest, ThumbnailsGoToTheCacheAndAReadOnlyLibraryShowsThem)
{
    const QString shipped = clipartLibrary();
    writeFile(shipped + "/shapes/heart.svg", kStar);
    const QString own = testFolder("own/library");
    writeFile(own + "/shapes/heart.svg", kRing);
    const QString cache = testFolder("cache");
    const QStringList shippedBefore = folderListing(shipped);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const QString& dir : {shipped, shipped + "/shapes"})
        QFile::setPermissions(dir, readOnly);

    QImage shippedHeart;
    {
        ClipartWidget panel(shipped, cache);
        panel.resize(300, 600);
        panel.show();
        IconModel* model = panel.model();
        ASSERT_TRUE(waitForThumbnails(*model));
        EXPECT_EQ(model->thumbnailDir(), IconModel::thumbnailFolder(cache, shipped));
        EXPECT_TRUE(model->thumbnailDir().startsWith(cache + "/"));
        const QString thumb = model->index(0).data(IconModel::ThumbnailRole).toString();
        EXPECT_EQ(thumb, model->thumbnailDir() + "/shapes/heart.png");
        EXPECT_TRUE(QFileInfo::exists(thumb));
        shippedHeart = IconModel::thumbnailPixmap(thumb).toImage();
        EXPECT_FALSE(shippedHeart.isNull());
    }
    for (const QString& dir : {shipped, shipped + "/shapes"})
        QFile::setPermissions(dir, readOnly | QFileDevice::WriteOwner);
    EXPECT_EQ(folderListing(shipped), shippedBefore);

    // The user's own library of the same names gets thumbnails of its own drawings.
    IconModel ownModel(own, IconModel::thumbnailFolder(cache, own));
    ASSERT_TRUE(waitForThumbnails(ownModel));
    EXPECT_NE(ownModel.thumbnailDir(), IconModel::thumbnailFolder(cache, shipped));
    const QImage ownHeart(ownModel.index(0).data(IconModel::ThumbnailRole).toString());
    ASSERT_FALSE(ownHeart.isNull());
    EXPECT_NE(ownHeart.convertToFormat(QImage::Format_ARGB32), shippedHeart.convertToFormat(QImage::Format_ARGB32));
}

TEST(IconModelTest, AMissingOrUnreadableLibraryListsNothing)
{
    IconModel missing(QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere/library"),
                      QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere/thumbnails"));
    EXPECT_EQ(missing.rowCount(), 0);
    EXPECT_EQ(missing.libraryState(), IconModel::Library::Missing);
    EXPECT_TRUE(missing.thumbnailsReady());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere")));

    ClipartWidget panel(QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere/library"),
                        QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere/cache"));
    panel.resize(300, 600);
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.message().contains(QStringLiteral("clipart_nowhere")));

    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, every folder can be read";
    const QString library = clipartLibrary();
    writeFile(library + "/a.svg", kStar);
    QFile::setPermissions(library, QFileDevice::WriteOwner);
    IconModel unreadable(library, thumbnailFolder());
    EXPECT_EQ(unreadable.rowCount(), 0);
    EXPECT_EQ(unreadable.libraryState(), IconModel::Library::Unreadable);
    QFile::setPermissions(library, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ClipartWidgetTest, ThreeTilesToARow)
{
    const QString library = clipartLibrary();
    writeFile(library + "/a.svg", kStar);
    ClipartListView list;
    list.resize(300, 400);
    list.setSpacing(8);
    IconModel model(library, thumbnailFolder());
    IconDelegate delegate;
    QStyleOptionViewItem option;
    option.widget = &list;
    // (300 - 30 × ratio - 3 × 8) / 3 at ratio 1.
    const int reserve = FluScale::scaled(30);
    const int side = (300 - reserve - 24) / 3;
    EXPECT_EQ(delegate.sizeHint(option, model.index(0)), QSize(side, side));
    if (reserve == 30)
        EXPECT_EQ(side, 82);
    // Elsewhere the plain size.
    option.widget = nullptr;
    EXPECT_NE(delegate.sizeHint(option, model.index(0)), QSize(side, side));
    ASSERT_TRUE(waitForThumbnails(model));
}

TEST(ClipartWidgetTest, APressOnAThumbnailDragsItsDrawing)
{
    const QString library = clipartLibrary();
    ShownPanel shown(library);
    ASSERT_TRUE(shown.ready());
    ClipartListView* list = shown.panel.listView();
    const QRect tile = list->visualRect(shown.panel.model()->index(0));

    // What the drag carries: the canvas's clip-art type with the file's path, which the canvas takes.
    std::unique_ptr<QMimeData> mime(ClipartListView::clipartMimeData(library + "/a.svg"));
    EXPECT_EQ(QString::fromUtf8(mime->data(ClipartDrag::mimeType())), library + "/a.svg");

    // A press between the tiles starts nothing; a press on a tile starts its drag at once, which the release ends.
    // The drag is the list's child until the event loop deletes it after the drop.
    auto press = [list](QPoint at) {
        QTimer::singleShot(0, list, [list, at] { QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at); });
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        const auto drags = list->findChildren<QDrag*>(Qt::FindDirectChildrenOnly).size();
        QCoreApplication::processEvents();
        return drags;
    };
    EXPECT_EQ(press(QPoint(list->viewport()->width() - 2, list->viewport()->height() - 2)), 0);
    EXPECT_EQ(press(tile.center()), 1);
}

// A double-click on a thumbnail asks the project window to place its drawing, as a drop does; one between the tiles
// asks nothing. Each press of it starts a drag of its own, which its release ends where nothing takes it.
TEST(ClipartWidgetTest, ADoubleClickedThumbnailIsPlaced)
{
    FakeWindows window;
    const QString library = clipartLibrary();
    ShownPanel shown(library);
    ASSERT_TRUE(shown.ready());
    ClipartListView* list = shown.panel.listView();
    const QRect tile = list->visualRect(shown.panel.model()->index(0));
    auto doubleClick = [list](QPoint at) {
        for (int press = 0; press < 2; ++press) {
            QTimer::singleShot(0, list, [list, at] { QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at); });
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
        }
        // The event the second press brings, sent alone: a press would start another drag.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &twice);
        QCoreApplication::processEvents();
    };
    doubleClick(QPoint(list->viewport()->width() - 2, list->viewport()->height() - 2));
    EXPECT_TRUE(window.calls.filter(QStringLiteral("placeClipart")).isEmpty()) << window.calls.join(u'|').toStdString();
    doubleClick(tile.center());
    EXPECT_EQ(window.calls.filter(QStringLiteral("placeClipart")),
              QStringList{QStringLiteral("placeClipart(%1)").arg(library + "/a.svg")})
        << window.calls.join(u'|').toStdString();
}

TEST(ClipartWidgetTest, EscapeEndsTheCanvasToolsAndOtherKeysStop)
{
    FakeWindows window;
    ClipartWidget panel(QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere/library"),
                        QStringLiteral(TK_TEST_OUTPUT_DIR "/clipart_nowhere/cache"));
    panel.show();
    EXPECT_EQ(panel.focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(&panel, Qt::Key_A);
    EXPECT_TRUE(window.calls.isEmpty());
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onEditKillAllActions")});
    panel.hide();
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

// With the focus on the thumbnails, Control+Z and Control+Y undo and redo the project as on the canvas, so a drawing
// just placed from here is taken back from here.
TEST(ClipartWidgetTest, ControlZAndControlYUndoAndRedoFromTheThumbnails)
{
    FakeWindows window;
    const QString library = clipartLibrary();
    ShownPanel shown(library);
    ASSERT_TRUE(shown.ready());
    ClipartListView* list = shown.panel.listView();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* call;
    } keys[] = {{Qt::Key_Z, Qt::ControlModifier, "onEditUndo"},
                {Qt::Key_Y, Qt::ControlModifier, "onEditRedo"},
                {Qt::Key_Z, Qt::NoModifier, nullptr}};
    for (const auto& k : keys) {
        window.calls.clear();
        QTest::keyClick(list, k.key, k.modifiers);
        EXPECT_EQ(window.calls, k.call ? QStringList{QLatin1String(k.call)} : QStringList())
            << window.calls.join(u'|').toStdString();
    }
}
