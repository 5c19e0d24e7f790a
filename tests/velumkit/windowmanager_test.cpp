// A frameless window under a real X server with a window manager: moved by dragging its app bar, resized from
// every edge and corner, closed through the window manager, all with pointer and key events of the X server.
// The offscreen suite starts this program again under Xvfb for the X11Child tests.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>
#include <string>

#include "childrun.h"
#include "fluappbar.h"
#include "fludialog.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluwindow.h"
#include "testoutput.h"
#include "widgettesting.h"
#include "x11server.h"

namespace {
using namespace WidgetTesting;

const char* const kX11ChildVariable = "TK_VELUMKIT_X11";
const char* const kWindowManagerReady = "tk-window-manager-ready";
constexpr int kWindowManagerTimeoutMs = 30000;
constexpr int kSettleTimeoutMs = 10000;
constexpr int kKeyAttempts = 3;

bool inX11Child() { return qEnvironmentVariableIsSet(kX11ChildVariable); }

// One xdotool command through the X server's test extension.
bool xdo(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(kSettleTimeoutMs) && tool.exitCode() == 0;
}

bool pointerTo(QPoint global)
{
    return xdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

// Records the presses anywhere in the program, and on one window its hover positions and the close requests of
// the window system, ahead of the app bar's filters (application filters run first). An F4 press reaching the
// program tells that alt+F4 went past the window manager.
class WindowEvents : public QObject {
public:
    explicit WindowEvents(QWidget* window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    int presses = 0;
    QPoint lastHover{-1, -1};
    int closeRequests = 0;
    int f4Presses = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            ++presses;
        else if (event->type() == QEvent::HoverMove && watched == m_window)
            lastHover = static_cast<QHoverEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::Close && watched == m_window && event->spontaneous())
            ++closeRequests;
        else if (event->type() == QEvent::KeyPress && watched->isWindowType() && event->spontaneous()
                 && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4)
            ++f4Presses;
        return false;
    }

private:
    QWidget* m_window;
};

// Lets the button go whatever happens to the test, so a failed drag does not hold the pointer for the next.
struct ButtonRelease {
    bool down = false;
    ~ButtonRelease()
    {
        if (down)
            xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
};

// A window with some content, shown and placed where the test wants it.
class FrameUnderTest : public FluWindow {
public:
    FrameUnderTest()
    {
        auto* content = new QWidget();
        auto* layout = new QVBoxLayout(content);
        auto* title = new FluText(QStringLiteral("Bracket.tkp"));
        title->setTextSize(18, true);
        title->applyStyleSheet();
        layout->addWidget(title);
        auto* row = new QHBoxLayout();
        auto* edit = new FluLineEdit();
        edit->setText(QStringLiteral("1200 mm/min"));
        FluScale::setFixedSize(edit, 200, 32);
        edit->applyStyleSheet();
        auto* start = new FluPushButton();
        start->setButtonType(FluPushButtonType::ProduceStart);
        start->setText(QStringLiteral("Start"));
        start->setIcon(FluIconType::Start);
        FluScale::setFixedSize(start, 110, 32);
        start->applyStyleSheet();
        row->addWidget(edit);
        row->addWidget(start);
        row->addStretch();
        layout->addLayout(row);
        layout->addStretch();
        setCentralWidget(content);
        getAppBar()->addProjectTab(QStringLiteral("Bracket.tkp"));
        getAppBar()->addProjectTab(QString::fromUtf8("\xe6\x9c\xa8\xe7\x9b\x92"));
    }
};

class X11Child : public ThemedTest {
public:
    static void SetUpTestSuite()
    {
        if (!inX11Child())
            return;
        s_windowManager = std::make_unique<QProcess>();
        // The start-up command runs once the manager manages the screen; its standard output tells us so (the
        // manager's own warnings go to its error channel, shown when it does not start).
        s_windowManager->start(QStringLiteral("openbox"),
                               {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                QStringLiteral("echo ") + QLatin1String(kWindowManagerReady)});
        QByteArray output;
        QByteArray errors;
        const bool managing = waitUntil(
            [&] {
                output += s_windowManager->readAllStandardOutput();
                errors += s_windowManager->readAllStandardError();
                return output.contains(kWindowManagerReady);
            },
            kWindowManagerTimeoutMs);
        if (!managing) {
            s_notReady = "openbox did not manage the screen within " + std::to_string(kWindowManagerTimeoutMs)
                + " ms; its output:\n" + output.toStdString() + "\nits error output:\n" + errors.toStdString();
            return;
        }
        s_server = std::make_unique<X11Server>();
        if (!s_server->available()) {
            s_notReady = "the X server did not answer";
            return;
        }
        // The first synthetic key switches the X server's keyboard to the test device; the window manager then
        // drops and takes again its key grabs, and a key pressed meanwhile reaches the window instead. Switch now,
        // while no window waits for a key.
        if (!xdo({QStringLiteral("key"), QStringLiteral("shift")})) {
            s_notReady = "xdotool did not press shift within " + std::to_string(kSettleTimeoutMs) + " ms";
            return;
        }
        if (!s_server->windowManagerCaughtUp(kWindowManagerTimeoutMs)) {
            s_notReady = "the window manager did not take its key grabs again within "
                + std::to_string(kWindowManagerTimeoutMs) + " ms";
            return;
        }
        s_ready = true;
    }
    static void TearDownTestSuite()
    {
        if (!s_windowManager)
            return;
        s_windowManager->terminate();
        if (!s_windowManager->waitForFinished(kSettleTimeoutMs))
            s_windowManager->kill();
        s_windowManager.reset();
        s_server.reset();
    }

protected:
    void SetUp() override
    {
        if (!inX11Child())
            GTEST_SKIP() << "runs under Xvfb in a child process";
        ThemedTest::SetUp();
        ASSERT_TRUE(s_ready) << s_notReady;
    }

    static std::string describe(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    // A point of the window (window coordinates) on the screen, where the X server has the window now: the
    // program moves its idea of the window before the window manager has moved the window.
    static QPoint onScreen(const QWidget* window, QPoint at)
    {
        return s_server->geometry(window->winId()).topLeft() + at;
    }

    // Shows the window at the geometry and waits until the window manager has put it there and the program has
    // seen it done.
    static void placeAndShow(QWidget* window, const QRect& geometry)
    {
        window->setGeometry(geometry);
        window->show();
        ASSERT_TRUE(
            waitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, kSettleTimeoutMs));
        window->setGeometry(geometry);
        ASSERT_TRUE(waitUntil([&] { return s_server->geometry(window->winId()) == geometry; }, kSettleTimeoutMs))
            << "the X server has the window at " << describe(s_server->geometry(window->winId()));
        ASSERT_TRUE(s_server->programCaughtUp(kSettleTimeoutMs));
        ASSERT_EQ(window->geometry(), geometry) << "the program has the window at " << describe(window->geometry());
    }

    // Presses at a point of the window (window coordinates), drags by delta and releases, through the X server;
    // done says when the window got where it should. The window manager takes the pointer over when it has
    // handled the program's request that follows the press: the pointer moves only after that.
    template <typename Done> static void drag(QWidget* window, WindowEvents* events, QPoint at, QPoint delta, Done done)
    {
        const QPoint start = onScreen(window, at);
        ASSERT_TRUE(pointerTo(start - QPoint(1, 1)));
        ASSERT_TRUE(pointerTo(start));
        ASSERT_TRUE(waitUntil([&] { return events->lastHover == at; }, kSettleTimeoutMs))
            << "hover at " << events->lastHover.x() << "," << events->lastHover.y();
        const int pressesBefore = events->presses;
        ButtonRelease release;
        ASSERT_TRUE(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}));
        release.down = true;
        ASSERT_TRUE(waitUntil([&] { return events->presses > pressesBefore; }, kSettleTimeoutMs));
        ASSERT_TRUE(s_server->windowManagerCaughtUp(kSettleTimeoutMs));
        ASSERT_TRUE(pointerTo(start + delta / 2));
        ASSERT_TRUE(pointerTo(start + delta));
        release.down = false;
        ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
        EXPECT_TRUE(waitUntil(done, kSettleTimeoutMs))
            << "the window did not follow the drag: " << describe(window->geometry()) << ", the X server has "
            << describe(s_server->geometry(window->winId()));
    }

    // Activates the window and waits until the X server has the keyboard on it, the window manager announces it
    // active and has handled all that, and the program knows it is active.
    static void activate(QWidget* window)
    {
        const WId id = window->winId();
        ASSERT_TRUE(xdo({QStringLiteral("windowactivate"), QString::number(id)}));
        ASSERT_TRUE(waitUntil(
            [&] { return s_server->inputFocus() == id && s_server->activeWindow() == id && window->isActiveWindow(); },
            kSettleTimeoutMs))
            << "focus " << s_server->inputFocus() << ", active " << s_server->activeWindow() << ", window " << id;
        ASSERT_TRUE(s_server->windowManagerCaughtUp(kSettleTimeoutMs));
    }

    // Presses alt+F4 on the active window until the window manager asks it to close. A press that reached the
    // window instead went past the window manager's grab: that input was lost, so it is pressed again.
    static void closeWithAltF4(QWidget* window, WindowEvents* events)
    {
        for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(activate(window));
            const int requestsBefore = events->closeRequests;
            const int keysBefore = events->f4Presses;
            ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("alt+F4")}));
            ASSERT_TRUE(
                waitUntil([&] { return events->closeRequests > requestsBefore || events->f4Presses > keysBefore; },
                          kSettleTimeoutMs))
                << "the window manager did not ask the window to close, and the key did not reach the window";
            if (events->closeRequests > requestsBefore)
                return;
        }
        ADD_FAILURE() << "alt+F4 reached the window instead of the window manager " << kKeyAttempts << " times";
    }

    static std::unique_ptr<QProcess> s_windowManager;
    static std::unique_ptr<X11Server> s_server;
    static bool s_ready;
    // Which step of the start failed, and what it printed.
    static std::string s_notReady;
};

std::unique_ptr<QProcess> X11Child::s_windowManager;
std::unique_ptr<X11Server> X11Child::s_server;
bool X11Child::s_ready = false;
std::string X11Child::s_notReady;
} // namespace

TEST(FluWindowOnX11, RunsUnderXvfbWithAWindowManager)
{
    if (inX11Child())
        GTEST_SKIP() << "inside the child";
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            << tool << " is missing: scripts/setup.sh installs it";
    const ChildRun run = runChild(QStringLiteral("X11Child.*"),
                                  {{QString::fromLatin1(kX11ChildVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}},
                                  {QStringLiteral(TK_SOURCE_DIR "/tests/tools/xvfb_run_free.sh"), QStringLiteral("-a"),
                                   QStringLiteral("-s"), QStringLiteral("-screen 0 1440x900x24")},
                                  300000);
    EXPECT_TRUE(run.passed(4)) << run.output.toStdString();
}

TEST_F(X11Child, DraggingTheBarMovesTheWindow)
{
    FrameUnderTest window;
    WindowEvents events(&window);
    placeAndShow(&window, QRect(100, 100, 800, 500));
    const QPoint before = window.pos();
    // The free bar area between the add button and the workflow button.
    drag(&window, &events, QPoint(450, 20), QPoint(120, 80), [&] { return window.pos() == before + QPoint(120, 80); });
    EXPECT_EQ(window.pos(), before + QPoint(120, 80));
    EXPECT_EQ(window.size(), QSize(800, 500));

    // A press on a tab selects it and does not move the window.
    const QPoint placed = window.pos();
    auto* tabs = window.getAppBar()->findChild<QTabBar*>(QStringLiteral("ProjectTabBar"));
    const QPoint onFirstProject = tabs->mapTo(&window, tabs->tabRect(1).center());
    ASSERT_TRUE(pointerTo(onScreen(&window, onFirstProject)));
    ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(waitUntil([&] { return tabs->currentIndex() == 1; }, kSettleTimeoutMs));
    EXPECT_EQ(window.pos(), placed);
}

TEST_F(X11Child, EveryEdgeAndCornerResizesTheWindow)
{
    const struct {
        const char* grip;
        QPoint at;
        Qt::CursorShape cursor;
        QPoint delta;
        QRect expected;
    } cases[] = {
        {"left", {3, 250}, Qt::SizeHorCursor, {-40, 0}, {160, 150, 840, 500}},
        {"right", {796, 250}, Qt::SizeHorCursor, {40, 0}, {200, 150, 840, 500}},
        {"top", {450, 3}, Qt::SizeVerCursor, {0, -30}, {200, 120, 800, 530}},
        {"bottom", {450, 496}, Qt::SizeVerCursor, {0, 30}, {200, 150, 800, 530}},
        {"top-left", {3, 3}, Qt::SizeFDiagCursor, {-40, -30}, {160, 120, 840, 530}},
        {"top-right", {796, 3}, Qt::SizeBDiagCursor, {40, -30}, {200, 120, 840, 530}},
        {"bottom-left", {3, 496}, Qt::SizeBDiagCursor, {-40, 30}, {160, 150, 840, 530}},
        {"bottom-right", {796, 496}, Qt::SizeFDiagCursor, {40, 30}, {200, 150, 840, 530}},
    };
    FrameUnderTest window;
    WindowEvents events(&window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grip);
        placeAndShow(&window, QRect(200, 150, 800, 500));
        // Hovering the grip shows the resize cursor of its edges.
        ASSERT_TRUE(pointerTo(onScreen(&window, c.at)));
        EXPECT_TRUE(waitUntil([&] { return window.cursor().shape() == c.cursor; }, kSettleTimeoutMs))
            << "cursor " << window.cursor().shape();
        drag(&window, &events, c.at, c.delta, [&] { return window.geometry() == c.expected; });
        EXPECT_EQ(window.geometry(), c.expected)
            << window.geometry().x() << "," << window.geometry().y() << " " << window.width() << "x" << window.height();
    }
}

TEST_F(X11Child, WindowManagerCloseAsksTheOwnerWhenNotClosingByDefault)
{
    FrameUnderTest window;
    WindowEvents events(&window);
    window.getAppBar()->setIsDefaultClosed(false);
    placeAndShow(&window, QRect(300, 200, 700, 420));
    QSignalSpy closeClicked(window.getAppBar(), &FluAppBar::closeButtonClicked);
    ASSERT_NO_FATAL_FAILURE(closeWithAltF4(&window, &events));
    EXPECT_TRUE(closeClicked.count() == 1 || closeClicked.wait(kSettleTimeoutMs))
        << "the window manager asked to close, the owner was not asked";
    EXPECT_TRUE(window.isVisible());

    window.getAppBar()->setIsDefaultClosed(true);
    ASSERT_NO_FATAL_FAILURE(closeWithAltF4(&window, &events));
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }, kSettleTimeoutMs));
    EXPECT_EQ(closeClicked.count(), 1);
}

TEST_F(X11Child, ScreenshotsOfTheFrameAndADialogInBothThemes)
{
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        const QString mode = theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light");
        FrameUnderTest window;
        window.setStyleSheet(theme == FluThemeType::Dark ? QStringLiteral("QMainWindow{background:#2B2B2B;}")
                                                         : QStringLiteral("QMainWindow{background:#FFFFFF;}"));
        placeAndShow(&window, QRect(40, 40, 900, 420));
        FluDialog dialog(&window);
        dialog.setWindowTitle(QStringLiteral("Connect device"));
        dialog.setStyleSheet(theme == FluThemeType::Dark ? QStringLiteral("QDialog{background:#2B2B2B;}")
                                                         : QStringLiteral("QDialog{background:#FFFFFF;}"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* ok = new FluPushButton();
        ok->setButtonType(FluPushButtonType::Highlight);
        ok->setText(QStringLiteral("Connect"));
        FluScale::setFixedSize(ok, 96, 32);
        ok->applyStyleSheet();
        layout->addStretch();
        layout->addWidget(ok, 0, Qt::AlignRight);
        placeAndShow(&dialog, QRect(500, 300, 380, 200));
        // What the X server shows: both frameless windows with their bars and buttons.
        ASSERT_TRUE(waitUntil([&] { return dialog.windowHandle()->isExposed(); }, kSettleTimeoutMs));
        QCoreApplication::processEvents();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, 20, 20, 940, 500);
        EXPECT_TRUE(saveTestImage(screen.toImage(), QStringLiteral("frame_x11_%1.png").arg(mode)));
        // The bar's dark strip along the window's top edge, and the dialog's light bar.
        const QImage image = screen.toImage();
        EXPECT_TRUE(near(pixel(image, QPoint(40 - 20 + 450, 40 - 20 + 5)), QColor(0x2D, 0x2F, 0x33), 3));
        EXPECT_TRUE(near(pixel(image, QPoint(500 - 20 + 200, 300 - 20 + 3)), QColor(0xF7, 0xF7, 0xF7), 3));
    }
}
