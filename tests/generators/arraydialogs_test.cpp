// The array, circular-array and offset dialogs against a real project tab of the facade: what they start and
// preview while open, what commit() applies or aborts after the modal run, the coupled angle fields of the
// circular array, and the offset's sign and corner codes.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

#include "dlgarray.h"
#include "dlgarraycircular.h"
#include "dlgoffset.h"
#include "facade_tab.h"
#include "fludoublespinbox.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "qg_actionhandler.h"
#include "rs_preview.h"
#include "rs_selectedoverlaybox.h"

namespace {

// A dialog's number fields in the order it builds them.
QList<FluDoubleSpinBox*> numberFields(const QWidget& dialog) { return dialog.findChildren<FluDoubleSpinBox*>(); }

class ParamsDialogTest : public ::testing::Test {
protected:
    RS_ActionInterface* currentTool() const { return tab.facade->getActionHandler()->getCurrentAction(); }
    RS2::ActionType currentToolType() const
    {
        RS_ActionInterface* tool = currentTool();
        return tool ? tool->rtti() : RS2::ActionNone;
    }
    // The preview of the dialog's tool: the copies, and the selection's frame drawn with them.
    RS_EntityContainer* preview() const
    {
        auto* tool = dynamic_cast<RS_PreviewActionInterface*>(currentTool());
        return tool ? tool->getPreview() : nullptr;
    }
    // The copies the preview shows, without the selection's frame.
    std::size_t previewCopies() const
    {
        std::size_t copies = 0;
        for (RS_Entity* e : *preview())
            copies += dynamic_cast<RS_SelectedOverlayBox*>(e) == nullptr;
        return copies;
    }
    void show(QWidget& dialog)
    {
        dialog.show();
        QCoreApplication::processEvents();
    }

    FacadeTab tab;
};

} // namespace

TEST_F(ParamsDialogTest, ArrayPreviewsWhileOpenAndCommitEndsTheTool)
{
    tab.addRectangle(RS_Vector(0, 0), 10, 5);
    {
        DlgArray dialog(*tab.facade);
        // Nothing is sent before the dialog shows.
        EXPECT_EQ(currentToolType(), RS2::ActionDefault);
        show(dialog);
        // Showing started the array tool and previewed one copy with gaps of 5.
        ASSERT_EQ(currentToolType(), RS2::ActionModifyArray);
        EXPECT_EQ(dialog.getArrayRow(), 1);
        EXPECT_EQ(dialog.getArrayColumn(), 1);
        EXPECT_DOUBLE_EQ(dialog.getArrayRowSpace(), 5.0);
        EXPECT_DOUBLE_EQ(dialog.getArrayColumnSpace(), 5.0);
        ASSERT_NE(preview(), nullptr);
        EXPECT_EQ(previewCopies(), 1u);

        // X count 2.7 means two columns: the preview follows every change.
        numberFields(dialog)[0]->setValue(2.7);
        EXPECT_EQ(dialog.getArrayColumn(), 2);
        EXPECT_EQ(previewCopies(), 2u);
        preview()->calculateBorders();
        EXPECT_NEAR(preview()->getMax().x, 25.0, 1e-6);

        // A result other than accepted or rejected sends nothing; rejecting aborts with the drawing unchanged.
        dialog.commit(7);
        EXPECT_EQ(currentToolType(), RS2::ActionModifyArray);
        dialog.commit(QDialog::Rejected);
        EXPECT_EQ(currentToolType(), RS2::ActionDefault);
        EXPECT_EQ(tab.visible().size(), 1u);
        EXPECT_EQ(tab.undoSteps(), 0);
    }

    // Three columns and two rows, accepted: six shapes in one undo step, and one undo brings back the one.
    DlgArray dialog(*tab.facade);
    show(dialog);
    numberFields(dialog)[0]->setValue(3);
    numberFields(dialog)[2]->setValue(2);
    numberFields(dialog)[3]->setValue(1);
    dialog.commit(QDialog::Accepted);
    EXPECT_EQ(currentToolType(), RS2::ActionDefault);
    ASSERT_EQ(tab.visible().size(), 6u);
    const auto [min, max] = tab.selectionBox();
    EXPECT_NEAR(max.x, 3 * 10 + 2 * 5, 1e-6);
    EXPECT_NEAR(max.y, 2 * 5 + 1, 1e-6);
    EXPECT_EQ(tab.undoSteps(), 1);
    tab.facade->slotEditUndo();
    EXPECT_EQ(tab.visible().size(), 1u);
}

TEST_F(ParamsDialogTest, TheModalRunEndsByItsButtons)
{
    tab.addRectangle(RS_Vector(0, 0), 10, 5);
    const struct {
        const char* button;
        int result;
        size_t shapes;
    } cases[] = {{"取消", QDialog::Rejected, 1}, {"确定", QDialog::Accepted, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        DlgArray dialog(*tab.facade);
        QTimer::singleShot(0, &dialog, [&dialog, &c] {
            numberFields(dialog)[2]->setValue(2);
            for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
                if (button->text() == QString::fromUtf8(c.button))
                    QMetaObject::invokeMethod(button, "clicked");
            }
        });
        const int result = dialog.exec();
        EXPECT_EQ(result, c.result);
        dialog.commit(result);
        EXPECT_EQ(currentToolType(), RS2::ActionDefault);
        EXPECT_EQ(tab.visible().size(), c.shapes);
    }

    // Esc rejects.
    DlgArray dialog(*tab.facade);
    QTimer::singleShot(0, &dialog, [&dialog] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &esc);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(ParamsDialogTest, CircularAngleFieldsFollowOneAnother)
{
    DlgArrayCircular dialog(*tab.facade);
    QList<FluDoubleSpinBox*> fields = numberFields(dialog);
    FluDoubleSpinBox* start = fields[0];
    FluDoubleSpinBox* end = fields[1];
    FluDoubleSpinBox* step = fields[2];
    FluDoubleSpinBox* copies = fields[3];
    EXPECT_DOUBLE_EQ(dialog.getStartAngle(), 0.0);
    EXPECT_DOUBLE_EQ(dialog.getEndAngle(), 360.0);
    EXPECT_DOUBLE_EQ(dialog.getStepAngle(), 45.0);
    EXPECT_DOUBLE_EQ(dialog.getCopiesNum(), 8.0);

    // Each row: a field changed to a value, then start, end, step and copies as they stand afterwards.
    const struct {
        FluDoubleSpinBox* field;
        double value;
        double start, end, step, copies;
    } steps[] = {
        {end, 180, 0, 180, 22.5, 8},  // end over copies
        {step, 30, 0, 240, 30, 8},    // start + copies × step
        {copies, 4, 0, 240, 60, 4},   // (end - start) / copies
        {copies, 3, 0, 240, 80, 3},   //
        {end, 360, 0, 360, 120, 3},   // a third of a turn is a step the field holds
        {start, 90, 90, 360, 120, 3}, // the start moves nothing else
        {step, 360, 90, 999, 360, 3}, // an end past 999 stays at 999
        {copies, 0, 90, 999, 360, 0}, // no copies: no step to derive, it stays
        {end, 450, 90, 450, 360, 0},  // and stays while there are none
        {step, 10, 90, 90, 10, 0},    // the end is start + 0 × step
        {copies, 2, 90, 90, 0, 2},    // an end at the start gives no step
        {end, 30, 90, 30, 0, 2},      // nor does one before it: the step stays within its range
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.value));
        s.field->setValue(s.value);
        EXPECT_DOUBLE_EQ(dialog.getStartAngle(), s.start);
        EXPECT_DOUBLE_EQ(dialog.getEndAngle(), s.end);
        EXPECT_DOUBLE_EQ(dialog.getStepAngle(), s.step);
        EXPECT_DOUBLE_EQ(dialog.getCopiesNum(), s.copies);
    }
    for (FluDoubleSpinBox* field : {start, end, step, copies})
        EXPECT_TRUE(std::isfinite(field->value()));
}

TEST_F(ParamsDialogTest, CircularCentreAndCopiesReachTheTool)
{
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    tab.addLine(RS_Vector(10, 0), RS_Vector(20, 0));
    DlgArrayCircular dialog(*tab.facade);
    // The centre set before the run sends nothing, and a negative one stays as it is.
    dialog.setEntityCenter(-10, 0);
    EXPECT_EQ(currentToolType(), RS2::ActionDefault);
    EXPECT_DOUBLE_EQ(dialog.getCenterX(), -10.0);
    show(dialog);
    ASSERT_EQ(currentToolType(), RS2::ActionModifyArrayCircular);
    // Four copies a quarter turn apart about (-10, 0): the farthest end lies 30 from the centre on every side.
    numberFields(dialog)[3]->setValue(4);
    numberFields(dialog)[2]->setValue(90);
    dialog.commit(QDialog::Accepted);
    EXPECT_EQ(currentToolType(), RS2::ActionDefault);
    ASSERT_EQ(tab.visible().size(), 4u);
    const auto [min, max] = tab.selectionBox();
    EXPECT_NEAR(min.x, -40, 1e-6);
    EXPECT_NEAR(max.x, 20, 1e-6);
    EXPECT_NEAR(min.y, -30, 1e-6);
    EXPECT_NEAR(max.y, 30, 1e-6);
    EXPECT_EQ(tab.undoSteps(), 1);
}

TEST_F(ParamsDialogTest, OffsetSignCornerAndOutline)
{
    tab.addRectangle(RS_Vector(0, 0), 10, 10);
    DlgOffset dialog(*tab.facade);
    QList<FluRadioButton*> radios = dialog.findChildren<FluRadioButton*>();
    ASSERT_EQ(radios.size(), 5);
    FluRadioButton* inward = radios[1];
    FluRadioButton* corner = radios[2];
    FluRadioButton* bevel = radios[3];
    // Outward and round by default.
    EXPECT_DOUBLE_EQ(dialog.getOffset(), 20.0);
    EXPECT_EQ(dialog.getCorner(), 2);
    inward->click();
    EXPECT_DOUBLE_EQ(dialog.getOffset(), -20.0);
    bevel->click();
    EXPECT_EQ(dialog.getCorner(), 1);
    corner->click();
    EXPECT_EQ(dialog.getCorner(), 0);
    radios[0]->click();

    show(dialog);
    ASSERT_EQ(currentToolType(), RS2::ActionModifyOffset);
    numberFields(dialog)[0]->setValue(1);
    ASSERT_NE(preview(), nullptr);
    EXPECT_GT(preview()->count(), 0u);
    // Mitred by 1 outward: a 12 × 12 outline beside the kept original, in one undo step.
    dialog.commit(QDialog::Accepted);
    EXPECT_EQ(currentToolType(), RS2::ActionDefault);
    EXPECT_EQ(tab.visible().size(), 2u);
    RS_EntityContainer box(nullptr, false);
    for (RS_Entity* e : tab.visible())
        box.addEntity(e);
    EXPECT_NEAR(box.getMin().x, -1, 0.01);
    EXPECT_NEAR(box.getMax().y, 11, 0.01);
    EXPECT_EQ(tab.undoSteps(), 1);
}
