// The CNC job page and the G-code visualizer on a display without OpenGL (a child process on the offscreen
// platform): the 3D view's place holds the reason, on the page's colours, in both themes and languages.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cnc_program_file.h"
#include "dlggcodevisualizer.h"
#include "dlggcodevisualizerprivate.h"
#include "fake_windows.h"
#include "flutabbar.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "no_opengl_looks.h"

TEST(CncPageNoOpenGL, ThePageAndTheVisualizerShowTheReasonInTheViewsPlace)
{
    const ChildRun run = runWithoutOpenGL(QStringLiteral("CncPageNoOpenGLChild.*"));
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

TEST(CncPageNoOpenGLChild, EveryLookWithAProgramLoaded)
{
    if (!inNoOpenGLChild())
        GTEST_SKIP() << "runs in a child process";
    FakeWindows windows;
    QTemporaryDir folder;
    const QString program = writeCncProgram(folder, QStringLiteral("pocket.nc"), kPocketProgram);
    expectReasonInEveryLook(
        QStringLiteral("MainCNCWorkflow_no_opengl"),
        [&] {
            auto* page = new MainCNCWorkflow;
            page->loadFile(program);
            // The 3D view's tab, where the message stands.
            page->form()->previewTabs->setCurrentIndex(1);
            page->form()->previewTabs->currentChanged(1);
            return page;
        },
        QSize(1400, 900));
    expectReasonInEveryLook(
        QStringLiteral("DlgGCodeVisualizer_no_opengl"),
        [&] {
            auto* dialog = new DlgGCodeVisualizer;
            dialog->loadFile(program);
            return dialog;
        },
        QSize(),
        [](QWidget* window, QWidget* panel) {
            // The view's buttons float in the corner of the view's place, not over the table.
            const QWidget* buttons = static_cast<DlgGCodeVisualizer*>(window)->form()->cameraWidget;
            const QRect place(panel->mapTo(window, QPoint()), panel->size());
            EXPECT_TRUE(place.contains(QRect(buttons->mapTo(window, QPoint()), buttons->size())));
        });
}
