// The mill's toolpath forms on the Drumlin's design page, through the real main window: the contour form opens on a
// new toolpath's depths, goes when Workflow brings the mill's job page, stays gone back on the design page, and
// comes back from its button with the values the user left in it.
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "dlgcontour.h"
#include "fluappbar.h"
#include "flutoolbutton.h"
#include "fluwindowbutton.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "palettecnc.h"
#include "rs_toolpathconfig.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace millforms {
constexpr int kWaitMs = 20000;
// "Drumlin T2/T2S" in the preset list.
constexpr int kDrumlin = 3;

class MillFormsRoadTest : public LaserWindowTest {};

// The app bar's Workflow button, as the user sees it.
FluWindowButton* workflowButton(MainWindow& window)
{
    for (FluWindowButton* button : window.getAppBar()->findChildren<FluWindowButton*>()) {
        if (button->text() == FluAppBar::tr("Workflow") && button->isVisible())
            return button;
    }
    return nullptr;
}

TEST_F(MillFormsRoadTest, TheContourFormGoesWithTheDesignPage)
{
    restartWindow(false);
    window->addDeviceFromPresetList(kDrumlin);
    window->selectDeviceFromDeviceList(0);
    clickNewProject(*window);
    ASSERT_NE(shownCanvas(*window, kWaitMs), nullptr);
    ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    RS_Graphic* drawing = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawOneRectangle(*window, kWaitMs, drawing));
    PaletteCNC* palette = onPage<PaletteCNC>(*window);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->isVisible(); }, kWaitMs));

    // The palette's picture buttons: contour, then pocket.
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    ASSERT_TRUE(contour->isVisible());
    const RS_ToolpathConfig fresh;
    EXPECT_DOUBLE_EQ(contour->getStartDepth(), fresh.startDepth);
    EXPECT_DOUBLE_EQ(contour->getMaxDepth(), fresh.maxDepth) << "a first cut of no depth";
    typeIntoField(formField<ClampedSpinBox>(contour, "MaxDepth"), QStringLiteral("3"));
    ClampedSpinBox::commitAll(contour);

    FluWindowButton* workflow = workflowButton(*window);
    ASSERT_NE(workflow, nullptr);
    QTest::mouseClick(workflow, Qt::LeftButton);
    QStackedWidget* stack = window->getCurrentProjectStack();
    ASSERT_NE(qobject_cast<MainCNCWorkflow*>(stack->currentWidget()), nullptr) << "Workflow brought no job page";
    EXPECT_FALSE(contour->isVisible()) << "the contour form stayed over the job page";

    // Back on the design page it stays gone until asked for, and holds what the user typed.
    stack->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(contour->isVisible());
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    EXPECT_TRUE(contour->isVisible());
    EXPECT_DOUBLE_EQ(contour->getMaxDepth(), 3.0);
    contour->hide();
    drawing->setModified(false);
}
} // namespace millforms
