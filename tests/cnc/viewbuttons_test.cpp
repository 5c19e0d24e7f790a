// The view buttons the CNC page and the visualizer float over their 3D view: each turns the view to its preset.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "gcodeviewbuttons.h"
#include "glgcodewidget.h"

TEST(GCodeViewButtonsTest, EachButtonTurnsTheViewToItsPresetAndNoneActsWithoutAView)
{
    QWidget panel;
    auto* column = new FluVBoxLayout(&panel);
    const GCodeViewButtons::Buttons buttons = GCodeViewButtons::make(&panel, column, 22);
    GLGCodeWidget view;
    view.resize(800, 600);
    GCodeViewButtons::connect(buttons, &view);
    struct Case {
        GCodeViewButtons::Button button;
        double x;
        double y;
    };
    // Each from the one before: the turns go the short way.
    const Case cases[] = {{GCodeViewButtons::Top, 90, 0},
                          {GCodeViewButtons::Front, 0, 0},
                          {GCodeViewButtons::Left, 0, 90},
                          {GCodeViewButtons::Isometric, 45, 45}};
    for (const Case& c : cases) {
        QTest::mouseClick(buttons[c.button], Qt::LeftButton);
        ASSERT_TRUE(view.isViewAnimating()) << c.button;
        for (int step = 0; step < 1000 && view.isViewAnimating(); ++step)
            QMetaObject::invokeMethod(&view, "viewAnimation");
        EXPECT_EQ(view.xRotation(), c.x) << c.button;
        EXPECT_EQ(view.yRotation(), c.y) << c.button;
    }

    // A display that cannot draw has no view: the buttons are there and a click does nothing.
    QWidget bare;
    auto* bareColumn = new FluVBoxLayout(&bare);
    const GCodeViewButtons::Buttons without = GCodeViewButtons::make(&bare, bareColumn, 22);
    GCodeViewButtons::connect(without, nullptr);
    for (FluToolButton* button : without)
        QTest::mouseClick(button, Qt::LeftButton);
}
