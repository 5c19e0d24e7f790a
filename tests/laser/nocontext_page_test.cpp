// The laser job page and the device control panel on a display without OpenGL (a child process on the offscreen
// platform): the job preview's place holds the reason, on the page's colours, in both themes and languages.
#include <QString>
#include <gtest/gtest.h>

#include "dlgdevicemove.h"
#include "fake_windows.h"
#include "mainlaserworkflow.h"
#include "no_opengl_looks.h"

TEST(LaserPageNoOpenGL, ThePageAndThePanelShowTheReasonInThePreviewsPlace)
{
    const ChildRun run = runWithoutOpenGL(QStringLiteral("LaserPageNoOpenGLChild.*"));
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

TEST(LaserPageNoOpenGLChild, EveryLook)
{
    if (!inNoOpenGLChild())
        GTEST_SKIP() << "runs in a child process";
    FakeWindows windows;
    expectReasonInEveryLook(
        QStringLiteral("MainLaserWorkflow_no_opengl"), [] { return new MainLaserWorkflow; }, QSize(1280, 800));
    expectReasonInEveryLook(QStringLiteral("DlgDeviceMove_no_opengl"), [] { return new DlgDeviceMove; });
}
