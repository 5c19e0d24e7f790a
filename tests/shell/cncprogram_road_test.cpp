// The road a mill user takes to look at a G-code program: the CNC palette's G-code button of the real main window,
// the file dialog answered with a small program, and the CNC job page showing it in its table and its 3D view.
#include <QFile>
#include <QGridLayout>
#include <QLayoutItem>
#include <QStackedWidget>
#include <QTest>
#include <QVector2D>
#include <QVector3D>
#include <gtest/gtest.h>

#include "devicewindowtest.h"
#include "flutoolbutton.h"
#include "gcodedrawer.h"
#include "gcodetableitem.h"
#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "glgcodewidget.h"
#include "linesegment.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "palettecnc.h"

namespace {
// A 30 × 20 mm rectangle cut at 1 mm depth.
const char* const kProgram = "G21 G90\n"
                             "G0 X0 Y0 Z2\n"
                             "G1 Z-1 F300\n"
                             "G1 X30 Y0 F600\n"
                             "G1 X30 Y20\n"
                             "G1 X0 Y20\n"
                             "G1 X0 Y0\n";
constexpr int kProgramLines = 7;

class CncProgramRoadTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        // The user notice would lay its mask over the window the road drives.
        data.postponeUserNotice();
        DeviceWindowTest::SetUp();
    }
    QString writeProgram() const
    {
        const QString path = window->getCacheDir() + QStringLiteral("/rectangle.nc");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kProgram);
        return path;
    }
    // The palette's G-code button: the generator grid's third row.
    static FluToolButton* gcodeButton(PaletteCNC* palette)
    {
        auto* grid = palette->findChild<QGridLayout*>();
        QLayoutItem* cell = grid ? grid->itemAtPosition(2, 0) : nullptr;
        return cell ? qobject_cast<FluToolButton*>(cell->widget()) : nullptr;
    }
};
} // namespace

TEST_F(CncProgramRoadTest, ThePalettesGCodeButtonShowsTheProgramOnTheCncPage)
{
    window->resize(1400, 1000);
    window->show();
    clickNewProject(*window);
    ASSERT_NE(window->getCurrentMainProjectTab(), nullptr);
    window->setDeviceSwitchLaser(false);
    PaletteCNC* palette = onPage<PaletteCNC>(*window);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return palette->isVisible(); }, 5000));
    FluToolButton* button = gcodeButton(palette);
    ASSERT_NE(button, nullptr);

    const QString program = writeProgram();
    SeenFileDialog seen;
    answerNextFileDialog(program, &seen);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QStringLiteral("Open"));

    // The page is shown in the project's stack with the program in it.
    MainCNCWorkflow* page = window->getCNCPage();
    ASSERT_NE(page, nullptr);
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget(), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->fileName(), program);
    EXPECT_EQ(window->getLastFolderName(), window->getCacheDir());

    // The table: one row per line and the blank entry row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->tableModel().rowCount() == kProgramLines + 1; }, 5000))
        << page->tableModel().rowCount();
    EXPECT_EQ(page->tableModel().item(3).command, QStringLiteral("G1 X30 Y0 F600"));

    // The 3D view holds the program's drawable, made of its segments, whose far corner is the rectangle's.
    GLGCodeWidget* view = page->form()->view;
    ASSERT_NE(view, nullptr);
    GCodeDrawer* drawer = page->codeDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(view->drawables().contains(drawer));
    ASSERT_EQ(drawer->viewParser(), &page->viewParser());
    QList<QVector3D> ends;
    for (const LineSegment* segment : page->viewParser().getLines())
        ends << segment->getEnd();
    for (const QVector3D corner : {QVector3D(30, 0, -1), QVector3D(30, 20, -1), QVector3D(0, 20, -1)})
        EXPECT_TRUE(ends.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_EQ(drawer->getMaximumExtremes().toVector2D(), QVector2D(30, 20));
}
