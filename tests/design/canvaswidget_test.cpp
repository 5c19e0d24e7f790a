// The canvas host: shortcut keys, pan state, rounding, enter and leave, initialisation and drops, against a
// stand-in main window.
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "canvaswidget.h"
#include "clipartdrag.h"
#include "fake_windows.h"

namespace {
// sendEvent delivers at once, so whatever the canvas calls is already recorded when this returns.
// With autoRepeat set, the event looks like one from a key that is being held down.
void pressKey(CanvasWidget& canvas, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(&canvas, &event);
}

// Sent without modifiers; autoRepeat marks a release that belongs to a held key rather than to the
// finger leaving it.
void releaseKey(CanvasWidget& canvas, int key, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&canvas, &event);
}

// The event only points at mime, which stays the caller's and must outlive the call. The answer is
// the accepted flag the canvas leaves on the event.
bool dragAccepted(CanvasWidget& canvas, QMimeData* mime)
{
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
    return event.isAccepted();
}

// Does not look at the answer to the drag enter: the tests also send a drop after a refused one,
// to check that no command comes of it.
void drop(CanvasWidget& canvas, QMimeData* mime)
{
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
}
} // namespace

TEST(CanvasWidgetTest, ShortcutKeysReachTheMainWindowCommands)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* call; // empty: nothing
    };
    // For the arrows, Ctrl moves by 0.1, Shift by 10, and no modifier or Alt by 1. Ctrl wins over
    // Shift, so Ctrl+Shift+Up gives 0.1. Up is positive y.
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, "onEditKillAllActions"},
        {Qt::Key_Escape, ctrl, "onEditKillAllActions"},
        {Qt::Key_Delete, Qt::NoModifier, "onModifyDeleteQuick"},
        {Qt::Key_Backspace, shift, "onModifyDeleteQuick"},
        {Qt::Key_Z, ctrl, "onEditUndo"},
        {Qt::Key_Y, ctrl, "onEditRedo"},
        {Qt::Key_G, ctrl, "onEditGroup"},
        {Qt::Key_U, ctrl, "onEditUnGroup"},
        {Qt::Key_C, ctrl, "onEditCopy"},
        {Qt::Key_X, ctrl, ""},
        {Qt::Key_V, ctrl, "onEditPaste"},
        {Qt::Key_A, ctrl, "onSelectAll"},
        {Qt::Key_A, ctrl | shift, "onSelectAll"},
        {Qt::Key_Z, Qt::NoModifier, ""},
        {Qt::Key_B, ctrl, ""},
        {Qt::Key_Up, ctrl, "onModifyMoveOffset(0,0.1)"},
        {Qt::Key_Down, ctrl, "onModifyMoveOffset(0,-0.1)"},
        {Qt::Key_Left, ctrl, "onModifyMoveOffset(-0.1,0)"},
        {Qt::Key_Right, ctrl, "onModifyMoveOffset(0.1,0)"},
        {Qt::Key_Up, ctrl | shift, "onModifyMoveOffset(0,0.1)"},
        {Qt::Key_Up, shift, "onModifyMoveOffset(0,10)"},
        {Qt::Key_Left, shift, "onModifyMoveOffset(-10,0)"},
        {Qt::Key_Down, shift, "onModifyMoveOffset(0,-10)"},
        {Qt::Key_Right, Qt::AltModifier, "onModifyMoveOffset(1,0)"},
        {Qt::Key_Up, Qt::NoModifier, "onModifyMoveOffset(0,1)"},
        {Qt::Key_Down, Qt::NoModifier, "onModifyMoveOffset(0,-1)"},
        {Qt::Key_Left, Qt::NoModifier, "onModifyMoveOffset(-1,0)"},
    };
    // Declared before the canvas, so the canvas is destroyed first, while the window that records
    // its calls still exists.
    FakeWindows window;
    CanvasWidget canvas;
    for (const Case& c : cases) {
        window.calls.clear();
        pressKey(canvas, c.key, c.modifiers);
        // An empty name must become an empty list; a list holding one empty string would not equal
        // a window that got no call. The whole list is compared, so an extra command fails the
        // case too.
        const QStringList expected = *c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList{};
        EXPECT_EQ(window.calls, expected) << c.key << " " << int(c.modifiers);
    }
    // Holding an arrow moves once: the repeats are ignored.
    window.calls.clear();
    // A real first press, without the repeat flag, is what makes the single expected move.
    pressKey(canvas, Qt::Key_Right, Qt::NoModifier);
    for (int i = 0; i < 5; ++i)
        pressKey(canvas, Qt::Key_Right, Qt::NoModifier, true);
    EXPECT_EQ(window.calls, QStringList{"onModifyMoveOffset(1,0)"});
}

TEST(CanvasWidgetTest, SpaceAndTheMiddleButtonPan)
{
    FakeWindows window;
    CanvasWidget canvas;
    canvas.resize(200, 100);
    pressKey(canvas, Qt::Key_Space, Qt::NoModifier);
    // The repeat of the held key must not start a second pan: onZoomPan is expected once.
    pressKey(canvas, Qt::Key_Space, Qt::NoModifier, true);
    EXPECT_EQ(window.calls, QStringList{"onZoomPan"});
    EXPECT_TRUE(canvas.isPanning());
    // A left click during the pan keeps the panning state.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(canvas.isPanning());
    // A held key can also deliver releases marked as repeats. Taking one for the real release
    // would end the pan while Space is still down.
    releaseKey(canvas, Qt::Key_Space, true);
    EXPECT_TRUE(canvas.isPanning());
    releaseKey(canvas, Qt::Key_Space);
    EXPECT_FALSE(canvas.isPanning());
    // Checks the complete history: one call starts the pan and one ends it, and neither the left
    // click nor the repeated release adds any.
    EXPECT_EQ(window.calls, (QStringList{"onZoomPan", "onEditKillAllActions"}));

    QTest::mousePress(&canvas, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_TRUE(canvas.isPanning());
    // Released 20 pixels from the press, so the pan has to end wherever the pointer is by then.
    QTest::mouseRelease(&canvas, Qt::MiddleButton, {}, QPoint(30, 10));
    EXPECT_FALSE(canvas.isPanning());
}

TEST(CanvasWidgetTest, PositionsAreRoundedHalfAwayFromZeroAndModifiersCoded)
{
    // Input, then expected value. The negative half tells the rule apart from floor(x + 0.5),
    // which would turn -2.5 into -2 instead of -3. For -0.4 a result of negative zero passes as
    // well, since it compares equal to 0.
    const double rounding[][2] = {{10.5, 11}, {-2.5, -3}, {10.49, 10}, {-0.4, 0}, {0, 0}, {-7.5001, -8}};
    for (const auto& row : rounding)
        EXPECT_DOUBLE_EQ(CanvasWidget::roundPixel(row[0]), row[1]) << row[0];

    // Each modifier has its own bit and combinations add up: Shift 1 and Ctrl 2 give 3. The keypad
    // flag in the last row must add nothing.
    const std::pair<Qt::KeyboardModifiers, int> codes[] = {
        {Qt::NoModifier, 0},      {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2}, {Qt::AltModifier, 4},
        {Qt::MetaModifier, 8},    {Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier, 3}};
    for (const auto& [modifiers, code] : codes) {
        QMouseEvent event(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, modifiers);
        EXPECT_EQ(CanvasWidget::getKeyboradModifiers(&event), code) << int(modifiers);
    }

    FakeWindows window;
    CanvasWidget canvas;
    // The spy has to be connected before the move is sent, as it sees only later signals.
    QSignalSpy moved(&canvas, &CanvasWidget::mousePositionChanged);
    QMouseEvent move(QEvent::MouseMove, QPointF(10.5, -2.5), QPointF(10.5, -2.5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &move);
    // Stops the test here if no signal came, because the lines below read the first entry.
    ASSERT_EQ(moved.count(), 1);
    // The signal carries rounded values: 10.5 arrives as 11 and -2.5 as -3.
    EXPECT_DOUBLE_EQ(moved.at(0).at(0).toDouble(), 11.0);
    EXPECT_DOUBLE_EQ(moved.at(0).at(1).toDouble(), -3.0);
}

TEST(CanvasWidgetTest, ShowInitialisesOnceAndEnterLeaveReachTheWindow)
{
    FakeWindows window;
    CanvasWidget canvas;
    canvas.resize(320, 200);
    canvas.show();
    // Lets events queued by the first show arrive before the canvas is hidden. The second show
    // must then add no further initialisation calls.
    QCoreApplication::processEvents();
    canvas.hide();
    canvas.show();
    EXPECT_TRUE(canvas.isInitialised());
    // No project is current: the page has no size on screen yet. Showing under the pointer may also enter.
    window.calls.removeAll(QStringLiteral("canvasMouseEnter"));
    // Each call appears once although the canvas was shown twice.
    EXPECT_EQ(window.calls, (QStringList{"applyDeviceRect", "setPageRectInitedSize(0,0)"}));

    // Drops the initialisation calls, so that the list below holds only what the two events sent
    // by hand cause.
    window.calls.clear();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&canvas, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
    EXPECT_EQ(window.calls, (QStringList{"canvasMouseEnter", "canvasMouseLeave"}));
}

TEST(CanvasWidgetTest, OnlyFilesAndClipartPicturesAreDropped)
{
    FakeWindows window;
    CanvasWidget canvas;
    // The project tab lets drops reach its canvas.
    canvas.setAcceptDrops(true);

    QMimeData text;
    // Looks like a file address but is set as plain text, without a URL list, so it must not count
    // as a file.
    text.setText(QStringLiteral("file:///tmp/drawing.dxf"));
    EXPECT_FALSE(dragAccepted(canvas, &text));
    drop(canvas, &text);
    EXPECT_TRUE(window.calls.isEmpty());

    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.invalid/a.svg"))});
    EXPECT_FALSE(dragAccepted(canvas, &web));

    QMimeData files;
    // A mixed drop: the two local files are loaded in their order and the web address between them
    // is skipped. The upper-case suffix must be recognised, and the space in the name must reach
    // loadFile unchanged.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/My Drawing.DXF")),
                   QUrl(QStringLiteral("https://example.invalid/b.svg")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/project.kep"))});
    EXPECT_TRUE(dragAccepted(canvas, &files));
    drop(canvas, &files);
    EXPECT_EQ(window.calls, (QStringList{"loadFile(/tmp/My Drawing.DXF)", "loadFile(/tmp/project.kep)"}));

    window.calls.clear();
    QMimeData clipart;
    // The clip-art payload is a path in UTF-8; the non-ASCII name checks that it is decoded as
    // such. It leads to placeClipart, not to loadFile.
    clipart.setData(ClipartDrag::mimeType(), QStringLiteral("/data/clipart/星星.svg").toUtf8());
    EXPECT_TRUE(dragAccepted(canvas, &clipart));
    drop(canvas, &clipart);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("placeClipart(/data/clipart/星星.svg)")});

    // Only files of the kinds a project opens: a note or a job file is no drop, and a picture from the clip-art
    // panel is an SVG drawing, never a project.
    window.calls.clear();
    QMimeData others;
    others.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")),
                    QUrl::fromLocalFile(QStringLiteral("/tmp/job.nc")),
                    QUrl::fromLocalFile(QStringLiteral("/tmp/no-suffix"))});
    EXPECT_FALSE(dragAccepted(canvas, &others));
    drop(canvas, &others);
    QMimeData mixed;
    // One file that can be opened is enough for the drag to be accepted; the drop then loads a.SVG
    // and passes over the note.
    mixed.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/a.SVG"))});
    EXPECT_TRUE(dragAccepted(canvas, &mixed));
    drop(canvas, &mixed);
    QMimeData projectAsClipart;
    // The same path was accepted above as a file URL; under the clip-art type its suffix must get
    // it refused.
    projectAsClipart.setData(ClipartDrag::mimeType(), QByteArrayLiteral("/tmp/project.kep"));
    EXPECT_FALSE(dragAccepted(canvas, &projectAsClipart));
    drop(canvas, &projectAsClipart);
    // Covers all three drops since the last clear: only the SVG file of the mixed one may have
    // reached the window.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("loadFile(/tmp/a.SVG)")});
}
