// The 3D view on a display that gives no OpenGL context at all (the offscreen platform, in a child process): the
// window holding it shows, with the reason where the view would be, and the view neither crashes nor claims to draw.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "../velumkit/childrun.h"
#include "gcodedrawer.h"
#include "gcodescene.h"
#include "glsupport.h"

namespace {
// Set in the child, which runs on the offscreen platform without an X display.
const char* const kNoContextVariable = "TK_PREVIEW_NO_CONTEXT";

// Pixels of the grabbed window that differ from its background: the message's letters.
int pixelsUnlike(const QImage& frame, const QRect& area, QRgb background)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += frame.pixel(x, y) != background;
    return count;
}
} // namespace

TEST(GLGCodeWidgetNoContext, AWindowWithTheViewShowsWhyItDrawsNothing)
{
    const ChildRun run = runChild(QStringLiteral("NoContextChild.*"),
                                  {{QString::fromLatin1(kNoContextVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                   {QStringLiteral("DISPLAY"), QString()},
                                   {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

TEST(NoContextChild, TheViewSaysWhyAndDrawsNothing)
{
    if (qEnvironmentVariableIsEmpty(kNoContextVariable))
        GTEST_SKIP() << "runs in a child process";
    ASSERT_FALSE(GLSupport::contextAvailable());

    ParsedProgram program(sampleJob());
    GCodeDrawer drawer;
    drawer.setViewParser(&program.view);
    QWidget window;
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view = new CountingView;
    view->setParent(&window);
    QWidget* placed = GLSupport::placed(view);
    column->addWidget(placed);
    view->addDrawable(&drawer);
    view->fitDrawable(&drawer);
    view->setUpdatesEnabled(true);
    QSignalSpy swapped(view, &QOpenGLWidget::frameSwapped);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A repaint the view asks for goes nowhere.
    view->update();
    const QImage frame = window.grab().toImage();
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/GLGCodeWidget_no_context.png"));

    EXPECT_NE(placed, view);
    EXPECT_EQ(placed->window(), &window);
    EXPECT_TRUE(view->isWindow());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->unsupportedReason(), GLSupport::noContextMessage());
    EXPECT_TRUE(view->unsupportedReason().contains(QStringLiteral("OpenGL")));
    EXPECT_EQ(view->painted, 0);
    EXPECT_EQ(view->vertexCount(), 0);
    EXPECT_TRUE(swapped.isEmpty());
    const QRgb background = frame.pixel(5, 5);
    EXPECT_GT(pixelsUnlike(frame, QRect(40, 110, 320, 80), background), 100);
}
