// The 3D preview placeholder: its triangle and fixed window, and what every OpenGL view of the folder does on a
// context older than it needs (Mesa told to offer less, in a child process): it draws, or says why; no crash.
#include <QOpenGLContext>
#include <QTest>
#include <gtest/gtest.h>

#include "../velumkit/childrun.h"
#include "dlgembossvisualizer.h"
#include "dlgpreview3d.h"
#include "gcodedrawer.h"
#include "gcodescene.h"
#include "glembosswidget.h"
#include "glgcodewidget.h"
#include "preview3dwidget.h"

namespace {
// Set in the child: the OpenGL version Mesa was told to offer.
const char* const kOlderGLVariable = "TK_PREVIEW_OLDER_GL";

bool reddish(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
bool greenish(const QColor& c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; }
bool bluish(const QColor& c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }

// Pixels that are not the cleared black: the message's letters.
int litPixels(const QImage& frame)
{
    int lit = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            lit += qGray(frame.pixel(x, y)) > 128;
    return lit;
}

ChildRun runOnOlderGL(const QString& version)
{
    return runChild(
        QStringLiteral("OlderGLChild.*"),
        {{QString::fromLatin1(kOlderGLVariable), version}, {QStringLiteral("MESA_GL_VERSION_OVERRIDE"), version}});
}
} // namespace

TEST(DlgPreview3D, ATriangleInTheMiddleOfAFixedWindow)
{
    // Opened twice, as the main window does: a fresh view each time.
    for (int opening = 0; opening < 2; ++opening) {
        DlgPreview3D dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("3D预览"));
        EXPECT_EQ(dialog.minimumSize(), QSize(800, 600));
        EXPECT_EQ(dialog.maximumSize(), QSize(800, 600));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QImage frame = dialog.view()->grabFramebuffer();
        ASSERT_EQ(frame.size(), QSize(800, 600));
        if (opening == 0)
            frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview3D.png"));
        EXPECT_TRUE(dialog.view()->unsupportedReason().isEmpty()) << dialog.view()->unsupportedReason().toStdString();
        // Clip -0.5..0.5: corners at a quarter of the view in from its edges, the apex at the top centre.
        EXPECT_TRUE(reddish(frame.pixelColor(205, 447)));
        EXPECT_TRUE(greenish(frame.pixelColor(595, 447)));
        EXPECT_TRUE(bluish(frame.pixelColor(400, 153)));
        for (const QPoint outside : {QPoint(190, 447), QPoint(400, 140), QPoint(400, 460), QPoint(10, 10)})
            EXPECT_EQ(qGray(frame.pixel(outside)), 0) << outside.x() << "," << outside.y();
    }
}

TEST(DlgPreview3D, OnOlderOpenGLEveryViewDrawsOrSaysWhy)
{
    // 3.3: only the placeholder lacks what it needs; 1.5: nothing has shaders.
    for (const char* version : {"3.3", "1.5"}) {
        const ChildRun run = runOnOlderGL(QString::fromLatin1(version));
        EXPECT_TRUE(run.passed(1)) << version << "\n" << run.output.toStdString();
    }
}

TEST(OlderGLChild, EachViewDrawsOrSaysWhy)
{
    const QString version = qEnvironmentVariable(kOlderGLVariable);
    if (version.isEmpty())
        GTEST_SKIP() << "runs in a child process";
    const bool shaders = version.toDouble() >= 2.0;
    const auto saysWhy = [&](const QString& reason, const QImage& frame, const char* needed) {
        EXPECT_TRUE(reason.contains(QString::fromLatin1(needed))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(version)) << reason.toStdString();
        EXPECT_GT(litPixels(frame), 200) << needed;
    };

    // The placeholder needs 4.5 and says so, with what the display offers.
    DlgPreview3D dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage frame = dialog.view()->grabFramebuffer();
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview3D_gl%1.png").arg(version));
    saysWhy(dialog.view()->unsupportedReason(), frame, "OpenGL 4.5");
    EXPECT_FALSE(reddish(frame.pixelColor(205, 447)));

    // The toolpath view and the relief need shaders and buffers only.
    ParsedProgram program(sampleJob());
    GCodeDrawer drawer;
    drawer.setViewParser(&program.view);
    drawer.setColorNormal(Qt::white);
    CountingView view;
    view.resize(400, 300);
    view.addDrawable(&drawer);
    view.fitDrawable(&drawer);
    view.setUpdatesEnabled(true);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.painted > 0; }));
    const QImage toolpath = view.grabFramebuffer();
    toolpath.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/GLGCodeWidget_gl%1.png").arg(version));
    DlgEmbossVisualizer relief;
    relief.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&relief));
    const QImage reliefFrame = relief.view()->grabFramebuffer();
    if (shaders) {
        EXPECT_TRUE(view.unsupportedReason().isEmpty()) << view.unsupportedReason().toStdString();
        EXPECT_EQ(view.vertexCount(), drawer.getVertexCount());
        EXPECT_TRUE(relief.view()->unsupportedReason().isEmpty()) << relief.view()->unsupportedReason().toStdString();
    } else {
        saysWhy(view.unsupportedReason(), toolpath, "OpenGL 2.0");
        EXPECT_EQ(view.vertexCount(), 0);
        saysWhy(relief.view()->unsupportedReason(), reliefFrame, "OpenGL 2.0");
    }
}
