// The device, path and library-insert tools through the facade's handler: head moves from canvas clicks (left
// button only), cut and job origins and the process type, contour and pocket toolpaths of the selection.
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_actiondevicemodifycutorigin.h"
#include "rs_actiondevicemodifyjoborigin.h"
#include "rs_actiondevicemodifyprocesstype.h"
#include "rs_actiondevicemove.h"
#include "rs_actionlibraryinsert.h"
#include "rs_actionpathcontour.h"
#include "rs_actionpathpocket.h"
#include "rs_line.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "lc_devicetestdoor.h"

namespace {

// FacadeToolTest brings the drawing, view, handler and main window; this fixture adds only a look
// at the newest toolpath. The tests start a tool through the handler, feed it clicks or setter
// values, and read the outcome from the main window's recorded moves, from LC_Device or from the
// drawing.
class DevicePathTools : public FacadeToolTest {
protected:
    // Valid as "the one just made" only while new toolpaths are appended to the list, so a test
    // has to take it before it triggers the next path tool.
    RS_ToolpathConfig* lastToolpath() const { return graphic->getToolpathList()->last(); }
};

} // namespace

TEST_F(DevicePathTools, AClickSendsTheHeadToThePointInMachineCoordinates)
{
    ASSERT_NE(start<RS_ActionDeviceMove>(RS2::ActionDeviceMove), nullptr);
    EXPECT_EQ(view->getCursorShape(), RS2::LocationCursor);
    click(RS_Vector(12, 34));
    ASSERT_EQ(mainWindow.deviceMoves.size(), 1u);
    // The first click arrives unchanged, so the matrix in force when the test begins must act as
    // the identity.
    EXPECT_EQ(mainWindow.deviceMoves[0], RS_Vector(12, 34));

    // Through the machine's matrix: y mirrored on a 300 mm bed.
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 300);
    click(RS_Vector(100, 50));
    ASSERT_EQ(mainWindow.deviceMoves.size(), 2u);
    // With the matrix (1, 0, 0, -1, 0, 300) x is 1 * 100 + 0 = 100 and y is -1 * 50 + 300 = 250.
    EXPECT_EQ(mainWindow.deviceMoves[1], RS_Vector(100, 250));
    // The tool stays for the next click.
    EXPECT_EQ(handler().getCurrentAction()->rtti(), RS2::ActionDeviceMove);
}

TEST_F(DevicePathTools, OnlyTheLeftButtonMovesTheHead)
{
    ASSERT_NE(start<RS_ActionDeviceMove>(RS2::ActionDeviceMove), nullptr);
    for (RS2::MouseButtons button : {RS2::RightButton, RS2::MidButton}) {
        click(RS_Vector(12, 34), button);
    }
    EXPECT_TRUE(mainWindow.deviceMoves.empty());
    // A marker follows the pointer.
    move(RS_Vector(40, 40));
    // The overlay has to hold exactly one entity after the move, so a marker that piled up from
    // the two clicks before would show here.
    EXPECT_EQ(view->getOverlayContainer(RS2::ActionPreview)->count(), 1u);
}

TEST_F(DevicePathTools, AnyOtherToolEndsTheHeadMovesAndBringsTheArrowBack)
{
    // One successor is another tool and the other is the command that ends all tools. The move
    // tool is started afresh in each pass because the pass before has ended it.
    for (RS2::ActionType next : {RS2::ActionZoomIn, RS2::ActionEditKillAllActions}) {
        ASSERT_NE(start<RS_ActionDeviceMove>(RS2::ActionDeviceMove), nullptr);
        handler().setCurrentAction(next);
        EXPECT_EQ(view->getCursorShape(), RS2::ArrowCursor) << next;
        click(RS_Vector(12, 34));
    }
    // The recorded moves add up over both passes, so one check after the loop covers both clicks.
    EXPECT_TRUE(mainWindow.deviceMoves.empty());
    // Starting it again keeps the running one.
    RS_ActionInterface* running = start<RS_ActionDeviceMove>(RS2::ActionDeviceMove);
    handler().setCurrentAction(RS2::ActionDeviceMove);
    // The first instance itself is asked, because a replacement would report the same tool type
    // and go unnoticed.
    EXPECT_FALSE(running->isFinished());
}

TEST_F(DevicePathTools, OriginsAndProcessTypeGoToTheMachineSettings)
{
    auto* cutOrigin = start<RS_ActionDeviceModifyCutOrigin>(RS2::ActionDeviceModifyCutOrigin);
    ASSERT_NE(cutOrigin, nullptr);
    // The choice has to be set before trigger(), which finishes the tool. The value is then read
    // back through LC_Device's static getter, not from the drawing.
    cutOrigin->setTargetCutOrigin(RS2::CutOriginUser);
    cutOrigin->trigger();
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
    EXPECT_TRUE(onlyDefaultToolLeft());

    auto* jobOrigin = start<RS_ActionDeviceModifyJobOrigin>(RS2::ActionDeviceModifyJobOrigin);
    ASSERT_NE(jobOrigin, nullptr);
    jobOrigin->setTargetJobOrigin(RS2::JobOriginCenter);
    jobOrigin->trigger();
    EXPECT_EQ(LC_Device::getJobOrigin(), RS2::JobOriginCenter);
    EXPECT_TRUE(onlyDefaultToolLeft());

    // A CNC machine's origin marker sits on the machine's zero; the page is fitted again.
    view->setPageRect(RS_RectF{0.0, 0.0, 100.0, 50.0});
    auto* process = start<RS_ActionDeviceModifyProcessType>(RS2::ActionDeviceModifyProcessType);
    ASSERT_NE(process, nullptr);
    process->setTargetProcessType(RS2::ProcessCNC);
    process->trigger();
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(0, 0));
    // Any factor other than Zoom counts as the sign of the new fit; the exact value is left open.
    EXPECT_NE(view->getFactor().x, Zoom);
    EXPECT_TRUE(onlyDefaultToolLeft());
}

TEST_F(DevicePathTools, EachPathIsANewToolpathGivenToTheSelection)
{
    RS_Line* chosen = add(new RS_Line(graphic, RS_Vector(0, 0), RS_Vector(10, 0)));
    // The unselected line is the control: it must come out of the contour step without a toolpath.
    RS_Line* other = add(new RS_Line(graphic, RS_Vector(0, 5), RS_Vector(10, 5)));
    chosen->setSelected(true);

    auto* contour = start<RS_ActionPathContour>(RS2::ActionPathContour);
    ASSERT_NE(contour, nullptr);
    contour->setPathName("Outline");
    contour->setTool(LC_MillCut{6.0, 800.0, 150.0, 3, "Flat 6"});
    contour->setFeaturesMode(RS2::FeaturesByLayer);
    // The four lengths differ from one another (0.5, 3.0, 4.0 and 1.0), so a value stored in the
    // wrong field makes a check below fail.
    contour->setStartDepth(0.5);
    contour->setMaxDepth(3.0);
    contour->setContourDirection(RS2::ContourInside);
    contour->setEnableTabs(true);
    contour->setTabsWidth(4.0);
    contour->setTabsHeight(1.0);
    contour->setTabsCount(6);
    contour->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    RS_ToolpathConfig* first = lastToolpath();
    ASSERT_NE(first, nullptr);
    // The two path tools are told apart by this number: 0 for a contour, 1 for the pocket further
    // down.
    EXPECT_EQ(first->type, 0);
    EXPECT_EQ(first->name, "Outline");
    EXPECT_EQ(first->tool, (LC_MillCut{6.0, 800.0, 150.0, 3, "Flat 6"}));
    // The name is compared by itself, so this check does not depend on what the equality of
    // LC_MillCut takes into account.
    EXPECT_EQ(first->tool.name, "Flat 6");
    EXPECT_EQ(first->featuresMode, RS2::FeaturesByLayer);
    EXPECT_DOUBLE_EQ(first->startDepth, 0.5);
    EXPECT_DOUBLE_EQ(first->maxDepth, 3.0);
    EXPECT_EQ(first->contourDirection, RS2::ContourInside);
    EXPECT_TRUE(first->tabsEnabled);
    EXPECT_DOUBLE_EQ(first->tabsWidth, 4.0);
    EXPECT_DOUBLE_EQ(first->tabsHeight, 1.0);
    EXPECT_EQ(first->tabsCount, 6);
    // Pointers are compared: the line must refer to the listed toolpath itself, not to an equal
    // copy.
    EXPECT_EQ(chosen->getToolpathConfig(false), first);
    EXPECT_EQ(other->getToolpathConfig(false), nullptr);

    // The line is still selected from the contour step, so this tool works on the same selection.
    auto* pocket = start<RS_ActionPathPocket>(RS2::ActionPathPocket);
    ASSERT_NE(pocket, nullptr);
    pocket->setPathName("Clear");
    pocket->setPocketDirection(RS2::PocketOffsetFill);
    pocket->setScanAngle(30.0);
    pocket->trigger();
    RS_ToolpathConfig* second = lastToolpath();
    ASSERT_NE(second, nullptr);
    // The first toolpath is read again after the second was added, so the list must leave earlier
    // entries where they are.
    EXPECT_NE(second->getId(), first->getId());
    EXPECT_EQ(second->type, 1);
    EXPECT_EQ(second->pocketDirection, RS2::PocketOffsetFill);
    EXPECT_DOUBLE_EQ(second->scanAngle, 30.0);
    // An entity refers to one toolpath at a time: the pocket takes the place of the contour.
    EXPECT_EQ(chosen->getToolpathConfig(false), second);

    // With nothing selected the toolpath is still listed; nothing refers to it.
    chosen->setSelected(false);
    // Counted just before the trigger, so the check is on the growth by one, whatever the list
    // held already.
    const unsigned listed = graphic->getToolpathList()->count();
    start<RS_ActionPathContour>(RS2::ActionPathContour)->trigger();
    EXPECT_EQ(graphic->getToolpathList()->count(), listed + 1);
    EXPECT_EQ(chosen->getToolpathConfig(false), second);
}

TEST_F(DevicePathTools, ALibraryInsertPlacesNothingAndTheToolWaits)
{
    // This line gives the later count something to compare with: one visible entity before the
    // insert and one after.
    add(new RS_Line(graphic, RS_Vector(0, 0), RS_Vector(10, 0)));
    auto* insert = start<RS_ActionLibraryInsert>(RS2::ActionLibraryInsert);
    ASSERT_NE(insert, nullptr);
    insert->setInsertFile(viewOutputPath("no_such_library.dxf").toStdString());
    insert->trigger();
    EXPECT_EQ(insert->getData().insertionPoint, RS_Vector(0, 0));
    EXPECT_EQ(visible().size(), 1u);
    // Unlike the origin and path tools, this one remains the current tool after trigger().
    EXPECT_EQ(handler().getCurrentAction(), insert);
    // A false result means the history is empty: neither the insert nor the fixture's way of
    // adding the line recorded a step.
    EXPECT_FALSE(graphic->undo());
}
