// The OpenGL views on a display that gives no OpenGL context at all (the offscreen platform, in a child process):
// the window holding one shows, with the reason where the view would be, and the view neither crashes nor claims to
// draw; every view and every dialog of this folder holding one does so in both themes and languages.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "../velumkit/childrun.h"
#include "cameramarker3dpreview.h"
#include "dlgembossvisualizer.h"
#include "dlgpreview.h"
#include "dlgpreview3d.h"
#include "flutheme.h"
#include "gcodedrawer.h"
#include "gcodescene.h"
#include "glembosswidget.h"
#include "glgcodewidget.h"
#include "glsupport.h"
#include "no_opengl_looks.h"
#include "preview3dwidget.h"
#include "previewwidget.h"

namespace {
// Set in the child, which runs on the offscreen platform without an X display.
const char* const kNoContextVariable = "TK_PREVIEW_NO_CONTEXT";

// Pixels of the grabbed window that differ from its background: the message's letters.
int pixelsUnlike(const QImage& frame, const QRect& area, QRgb background)
{
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them: QRect(40, 110, 320, 80) covers rows 110 to 189 and columns 40 to 359. The area
    // must lie within the frame.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += frame.pixel(x, y) != background;
    return count;
}
} // namespace

TEST(GLGCodeWidgetNoContext, AWindowWithTheViewShowsWhyItDrawsNothing)
{
    // A child process is needed because Qt picks its platform plugin when the application object
    // is built, too early for this process to change it. The suite name in the filter is the one
    // used by the test below, and does not match NoContextViewsChild.
    const ChildRun run = runChild(QStringLiteral("NoContextChild.*"),
                                  {{QString::fromLatin1(kNoContextVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                   {QStringLiteral("DISPLAY"), QString()},
                                   {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

TEST(NoContextChild, TheViewSaysWhyAndDrawsNothing)
{
    // In an ordinary run of the test program the variable is unset, so the test skips itself; only
    // the run started above goes on.
    if (qEnvironmentVariableIsEmpty(kNoContextVariable))
        GTEST_SKIP() << "runs in a child process";
    ASSERT_FALSE(GLSupport::contextAvailable());

    // Declared before the drawer, which is given the address of its view: locals are destroyed in
    // reverse order, so the program outlives the drawer.
    ParsedProgram program(sampleJob());
    GCodeDrawer drawer;
    drawer.setViewParser(&program.view);
    QWidget window;
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view = new CountingView;
    view->setParent(&window);
    // The layout must get the widget that placed() returns, not the view. Without a context the
    // two differ, as checked below.
    QWidget* placed = GLSupport::placed(view);
    column->addWidget(placed);
    view->addDrawable(&drawer);
    view->fitDrawable(&drawer);
    // With updates on, a paint count of zero cannot be put down to disabled updates.
    view->setUpdatesEnabled(true);
    // The spy is connected before the show, or a frame swapped during the first exposure would go
    // uncounted.
    QSignalSpy swapped(view, &OffscreenGLWidget::frameSwapped);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A repaint the view asks for goes nowhere.
    view->update();
    const QImage frame = window.grab().toImage();
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/GLGCodeWidget_no_context.png"));

    EXPECT_NE(placed, view);
    EXPECT_EQ(placed->window(), &window);
    // The view stays outside the window's widget tree as a hidden top level of its own, and the
    // returned widget takes its place on screen.
    EXPECT_TRUE(view->isWindow());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->unsupportedReason(), GLSupport::noContextMessage());
    EXPECT_TRUE(view->unsupportedReason().contains(QStringLiteral("OpenGL")));
    EXPECT_EQ(view->painted, 0);
    EXPECT_EQ(view->vertexCount(), 0);
    EXPECT_TRUE(swapped.isEmpty());
    const QRgb background = frame.pixel(5, 5);
    // The band lies across the middle of the 400 by 300 window, clear of the corner pixel taken as
    // background. An empty window would count 0 of its 25600 pixels.
    EXPECT_GT(pixelsUnlike(frame, QRect(40, 110, 320, 80), background), 100);
}

namespace {
// A bare window around one OpenGL view, placed as its owners place theirs.
template <class View> QWidget* windowAroundPlaced()
{
    // The caller owns the returned window. The view starts as its child, and placed() then decides
    // which widget goes into the layout.
    auto* window = new QWidget;
    window->resize(480, 320);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(GLSupport::placed(new View(window)));
    return window;
}

struct NoContextWindow {
    const char* name;
    // A factory rather than a finished widget, so that the code checking a look can build the
    // window itself.
    std::function<QWidget*()> make;
};
} // namespace

TEST(GLViewsNoContext, EveryViewAndEveryDialogHoldingOneShowsTheReason)
{
    // The count passed below has to follow the number of tests in the NoContextViewsChild suite,
    // now three.
    const ChildRun run = runWithoutOpenGL(QStringLiteral("NoContextViewsChild.*"));
    EXPECT_TRUE(run.passed(3)) << run.output.toStdString();
}

TEST(NoContextViewsChild, EachViewAndItsDialogsShowTheReasonInEveryLook)
{
    if (!inNoOpenGLChild())
        GTEST_SKIP() << "runs in a child process";
    ASSERT_FALSE(GLSupport::contextAvailable());
    // The five bare views are wrapped by the template above, while the three dialogs are built
    // directly and so test their own placing of the view.
    const NoContextWindow windows[] = {
        {"NoContext_GLGCodeWidget", windowAroundPlaced<GLGCodeWidget>},
        {"NoContext_GLEmbossWidget", windowAroundPlaced<GLEmbossWidget>},
        {"NoContext_PreviewWidget", windowAroundPlaced<PreviewWidget>},
        {"NoContext_Preview3DWidget", windowAroundPlaced<Preview3DWidget>},
        {"NoContext_CameraMarker3DPreview", windowAroundPlaced<CameraMarker3DPreview>},
        {"NoContext_DlgPreview", [] { return new DlgPreview; }},
        {"NoContext_DlgPreview3D", [] { return new DlgPreview3D; }},
        {"NoContext_DlgEmbossVisualizer", [] { return new DlgEmbossVisualizer; }},
    };
    for (const NoContextWindow& window : windows)
        expectReasonInEveryLook(QString::fromLatin1(window.name), window.make);
}

TEST(NoContextViewsChild, TheReasonIsOneSentenceInEachLanguage)
{
    if (!inNoOpenGLChild())
        GTEST_SKIP() << "runs in a child process";
    // The theme argument is left unnamed because the wording depends on the language alone; the
    // comparison still runs for every look.
    forEachLook([](bool, bool chinese) {
        EXPECT_EQ(GLSupport::noContextMessage(),
                  chinese ? QStringLiteral("此视图需要 OpenGL，但当前显示环境不提供 OpenGL。")
                          : QStringLiteral("This view needs OpenGL, which this display does not offer."));
    });
}

TEST(NoContextViewsChild, AShownReasonTurnsWithTheTheme)
{
    if (!inNoOpenGLChild())
        GTEST_SKIP() << "runs in a child process";
    // Starting from light makes the first step of the loop a real change of theme.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    std::unique_ptr<QWidget> window(windowAroundPlaced<GLGCodeWidget>());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The same window is turned to dark and back, so a message that follows only the first change
    // fails in the second pass. The theme ends as light.
    for (const bool dark : {true, false}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        // Lets posted events, such as queued repaints, run before the window is grabbed.
        QCoreApplication::processEvents();
        const QImage frame = window->grab().toImage();
        EXPECT_EQ(frame.pixel(2, 2), dark ? qRgb(0x43, 0x43, 0x43) : qRgb(0xFF, 0xFF, 0xFF)) << dark;
        // Letters are counted against the background just read, so text that kept a colour equal
        // to the new background would count as none.
        EXPECT_GT(letterPixelsIn(frame, frame.rect(), frame.pixel(2, 2)), 150) << dark;
    }
}
