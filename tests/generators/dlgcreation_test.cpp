// The one-click creation dialog over the facade's creation preview: the groove field and its slider, the gear's
// numbers in their own places, switching pages, refusals shown in the user's language with the dialog kept
// open, and "确定" putting the shape into the drawing.
#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include "creationgear.h"
#include "creationrectanglebox.h"
#include "creationroundbox.h"
#include "dlgcreation.h"
#include "facade_tab.h"
#include "flucheckbox.h"
#include "fludoublespinbox.h"
#include "fluslider.h"
#include "rs_polyline.h"

namespace {

// Forwards the facade's creation-redraw requests to the dialog, as the main window does.
class CreationWindow : public TestMainWindowX {
public:
    void requestCreationRedraw() override
    {
        ++redraws;
        if (dialog)
            dialog->requestRedraw();
    }
    DlgCreation* dialog = nullptr;
    int redraws = 0;
};

class DlgCreationTest : public ::testing::Test {
protected:
    DlgCreationTest()
    {
        tab.facade->setMainWindowX(&window);
        dialog = std::make_unique<DlgCreation>(*tab.facade);
        window.dialog = dialog.get();
    }
    ~DlgCreationTest() override
    {
        dialog.reset();
        tab.facade->slotCreationDestroy();
        tab.facade->setMainWindowX(&tab.recorder);
    }
    void show()
    {
        dialog->show();
        QCoreApplication::processEvents();
    }
    void selectPage(int page) { QMetaObject::invokeMethod(dialog.get(), "onTabBarCurrentChanged", Q_ARG(int, page)); }
    template <class Form> QList<FluDoubleSpinBox*> fieldsOf() const
    {
        return dialog->findChild<Form*>()->template findChildren<FluDoubleSpinBox*>();
    }
    RS_Graphic& preview() const { return *tab.facade->getCreationGraphic(); }
    std::size_t previewShapes() const { return preview().count(); }
    void confirm() { QMetaObject::invokeMethod(dialog.get(), "onBtnConfirmClicked"); }

    FacadeTab tab;
    CreationWindow window;
    std::unique_ptr<DlgCreation> dialog;
};

// The vertices of the preview's gear outline at a distance from the centre above and below r.
std::pair<int, int> gearVerticesAroundRadius(const RS_EntityContainer& preview, double r)
{
    int above = 0;
    int below = 0;
    for (RS_Entity* e : preview) {
        if (e->rtti() != RS2::EntityPolyline)
            continue;
        std::vector<RS_Vector> points{static_cast<RS_Polyline*>(e)->getStartpoint()};
        for (RS_Entity* segment : *static_cast<RS_Polyline*>(e))
            points.push_back(segment->getEndpoint());
        for (const RS_Vector& p : points) {
            const double distance = p.magnitude();
            above += distance > r + 1e-6;
            below += distance < r - 1e-6;
        }
    }
    return {above, below};
}

} // namespace

TEST_F(DlgCreationTest, ShowingMakesTheBoxAndTheGrooveFollowsItsSlider)
{
    show();
    ASSERT_NE(tab.facade->getCreationView(), nullptr);
    EXPECT_GT(previewShapes(), 0u);
    EXPECT_GT(window.redraws, 0);
    EXPECT_TRUE(dialog->refusalText().isEmpty());

    auto* form = dialog->findChild<CreationRectangleBox*>();
    auto* slider = form->findChild<FluSlider*>();
    FluDoubleSpinBox* groove = fieldsOf<CreationRectangleBox>()[3];
    EXPECT_EQ(slider->value(), 1250);
    const int before = window.redraws;
    slider->setValue(800);
    EXPECT_DOUBLE_EQ(groove->value(), 8.0);
    EXPECT_EQ(window.redraws, before + 1) << "the box is made once for the move";
    // The field reaches 25, the slider stops at 12.5 mm.
    groove->setValue(20);
    EXPECT_EQ(slider->value(), 1250);
    EXPECT_DOUBLE_EQ(groove->value(), 20.0);
}

TEST_F(DlgCreationTest, EachGearSegmentCountSetsItsOwnSide)
{
    show();
    selectPage(2);
    QList<FluDoubleSpinBox*> numbers = fieldsOf<CreationGear>();
    QList<FluCheckBox*> checks = dialog->findChild<CreationGear*>()->findChildren<FluCheckBox*>();
    ASSERT_EQ(numbers.size(), 9);
    ASSERT_EQ(checks.size(), 9);
    // One flank of one tooth: nothing mirrored, no circles.
    checks[1]->setChecked(false);
    for (int c : {2, 4, 6})
        checks[c]->setChecked(false);
    // 20 teeth of modulus 1: the pitch circle has radius 10. The tip side takes the addendum segments, the
    // root side the dedendum segments and the root point.
    const double pitch = 10.0;
    EXPECT_EQ(gearVerticesAroundRadius(preview(), pitch), std::make_pair(16, 17));
    numbers[6]->setValue(4); // "齿顶线段数"
    EXPECT_EQ(gearVerticesAroundRadius(preview(), pitch), std::make_pair(4, 17));
    numbers[7]->setValue(6); // "齿根线段数"
    EXPECT_EQ(gearVerticesAroundRadius(preview(), pitch), std::make_pair(4, 7));
}

TEST_F(DlgCreationTest, PagesRedrawWithTheirOwnValues)
{
    auto extent = [this] {
        preview().calculateBorders();
        return QRectF(QPointF(preview().getMin().x, preview().getMin().y),
                      QPointF(preview().getMax().x, preview().getMax().y));
    };
    show();
    fieldsOf<CreationRectangleBox>()[0]->setValue(120);
    const QRectF box = extent();
    selectPage(2);
    EXPECT_NE(extent(), box);
    // Back on the first page the box has the length entered there.
    selectPage(0);
    EXPECT_EQ(extent(), box);
    selectPage(1);
    EXPECT_GT(previewShapes(), 0u);
    EXPECT_TRUE(dialog->refusalText().isEmpty());
}

TEST_F(DlgCreationTest, ARefusalIsShownTranslatedAndKeepsTheDialogOpen)
{
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral("Tavrinkep_zh_CN"), QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
    QCoreApplication::installTranslator(&chinese);
    show();
    // Sides of 10 with a thickness of 10 leave no box.
    fieldsOf<CreationRectangleBox>()[4]->setValue(10);
    for (int side : {0, 1, 2})
        fieldsOf<CreationRectangleBox>()[side]->setValue(10);
    EXPECT_EQ(previewShapes(), 0u);
    EXPECT_EQ(dialog->refusalText(), QStringLiteral("长、宽、高必须大于厚度的两倍。"));
    QCoreApplication::removeTranslator(&chinese);
    EXPECT_EQ(DlgCreation::translatedReason(
                  QStringLiteral("Length, width and height must be more than twice the thickness.")),
              QStringLiteral("Length, width and height must be more than twice the thickness."));

    confirm();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(tab.visible().empty());

    // A thinner wall makes the box again, and the message goes.
    fieldsOf<CreationRectangleBox>()[4]->setValue(3);
    EXPECT_GT(previewShapes(), 0u);
    EXPECT_TRUE(dialog->refusalText().isEmpty());
}

TEST_F(DlgCreationTest, ConfirmPutsTheShapeInTheDrawingAndReopeningMakesItAgain)
{
    show();
    selectPage(2);
    const std::size_t shapes = previewShapes();
    ASSERT_GT(shapes, 0u);
    confirm();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(tab.visible().size(), shapes);
    EXPECT_EQ(previewShapes(), 0u);
    EXPECT_EQ(tab.undoSteps(), 1);

    // Reopened on the gear page with the values left in its form.
    show();
    EXPECT_EQ(previewShapes(), shapes);
}
