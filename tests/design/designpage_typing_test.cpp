// The design page over the real facade as a user drives it: a value typed into the transform bar and
// confirmed with Return, then a shape tool chosen and dragged on the canvas, the bar's fields after edits, the
// selection after the pen and the offset, undo from a field, refused and anchored sizes.
#include <QApplication>
#include <QGridLayout>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "lc_devicetestdoor.h"
#include "canvaswidget.h"
#include "designwidget.h"
#include "drawingtoolbar.h"
#include "facade_tab.h"
#include "fake_machine_roles.h"
#include "flubasepoint.h"
#include "fake_project_window.h"
#include "fake_view_window.h"
#include "flulineedit.h"
#include "flumenu.h"
#include "flutoolbutton.h"
#include "mainprojecttab.h"
#include "selection_frames.h"

namespace {
// The project role whose drawing-tool commands start the facade's tools, as the main window's do.
class ToolStartingWindow : public FakeProjectWindow {
public:
    using FakeProjectWindow::FakeProjectWindow;
    void onDrawLine() override { facade()->slotDrawLine(); }
    void onDrawLineRectangle() override { facade()->slotDrawLineRectangle(); }
    void onDrawEllipse() override { facade()->slotDrawEllipse(); }
    void onDrawBezier() override { facade()->slotDrawBezier(); }
    void onEditUndo() override { facade()->slotEditUndo(); }
    void onEditRedo() override { facade()->slotEditRedo(); }
    // The page first, then the canvas's tools, as the main window ends them.
    void onEditKillAllActions() override
    {
        if (page)
            page->onEditKillAllActions();
        facade()->slotEditKillAllActions();
    }
    // The offset dialog confirmed with 2 mm, kept sources and mitred corners.
    void onModifyOffset() override
    {
        for (int step : {QC_ApplicationWindow::DialogStepStart, QC_ApplicationWindow::DialogStepPreview,
                         QC_ApplicationWindow::DialogStepApply})
            facade()->slotModifyOffset(2, 0, true, step);
    }
    MainProjectTab* page = nullptr;
};

// The facade's published boxes reach the page, as the main window hands them on.
class PageForwarder : public BoxRecorder {
public:
    explicit PageForwarder(MainProjectTab& page) : page(page) {}
    void setEntityParams(double x, double y, double w, double h, double count, double u, double i) override
    {
        BoxRecorder::setEntityParams(x, y, w, h, count, u, i);
        page.setEntityParams(x, y, w, h, count, u, i);
    }
    void setParamsWidgetShow(bool show) override { page.setParamsWidgetShow(show); }
    void switchSelectTool() override { page.switchSelectTool(); }

private:
    MainProjectTab& page;
};

class DesignPageTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.resize(1300, 900);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        tab.facade->setMainWindowX(&forwarder);
        LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
        canvas = page.findChild<CanvasWidget*>();
        bar = page.findChild<DesignWidget*>();
        ASSERT_TRUE(canvas && bar);
        project.page = &page;
    }
    // The page goes before the drawing: nothing may publish to it after this.
    void TearDown() override { tab.facade->setMainWindowX(nullptr); }

    // The bar's fields by their place in its grid, as the user sees them: X, Y, W, H.
    FluLineEdit* field(int index) const { return bar->findChildren<FluLineEdit*>().value(index); }
    FluLineEdit* fieldX() const { return field(0); }
    FluLineEdit* fieldW() const { return field(1); }
    FluLineEdit* fieldY() const { return field(2); }
    FluLineEdit* fieldH() const { return field(3); }
    FluLineEdit* fieldR() const { return field(4); }

    // The shape selected as a click on it would: the bar shows and fills in.
    void publish()
    {
        const auto [min, max] = tab.selectionBox();
        tab.facade->setAppWinParamsWidgetShow(true);
        tab.facade->setAppWinEntityParams(min.x, min.y, max.x - min.x, max.y - min.y,
                                          static_cast<double>(tab.selected().size()), 0, 0);
    }
    // A click into the field, a fresh value and Return, as a user types it.
    static void type(FluLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A press on the Basic button starts the shape it remembers, the rectangle at first.
    void chooseRectangleTool()
    {
        auto* basic = page.findChild<DrawingToolBar*>()->findChildren<FluToolButton*>().value(2);
        QTest::mousePress(basic, Qt::LeftButton);
        QTest::mouseRelease(basic, Qt::LeftButton);
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->hide();
    }
    void dragOnCanvas(QPoint from, QPoint to)
    {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }
    // The drawing bar's buttons in their order: Select, Image, Basic, Text, Pen, Node, Offset, Clipart, ...
    FluToolButton* drawingBarButton(int index) const
    {
        return page.findChild<DrawingToolBar*>()->findChildren<FluToolButton*>().value(index);
    }
    // The canvas pixel of a drawing point.
    QPoint at(const RS_Vector& p) const
    {
        const RS_Vector s = tab.view->toGui(p);
        return QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
    // What the user sees of the selection: the bar while something is selected, its values, and one frame
    // around it on the canvas; neither bar nor frame without a selection.
    void expectOneSelection(const char* step) const
    {
        SCOPED_TRACE(step);
        const auto frames = shownSelectionFrames(*tab.view);
        if (tab.selected().empty()) {
            EXPECT_FALSE(bar->isVisible()) << "the bar without a selection";
            EXPECT_TRUE(frames.empty()) << "a frame without a selection";
            return;
        }
        const auto [min, max] = tab.selectionBox();
        EXPECT_TRUE(bar->isVisible()) << "a selection without the bar";
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames.front().first, min);
        EXPECT_EQ(frames.front().second, max);
        expectFieldsShow(min, max);
    }
    void deselectAll()
    {
        tab.view->killAllActions();
        for (RS_Entity* e : tab.selected())
            e->setSelected(false);
    }
    void expectFieldsShow(const RS_Vector& min, const RS_Vector& max) const
    {
        EXPECT_EQ(fieldX()->text(), QString::asprintf("%.2f", min.x));
        EXPECT_EQ(fieldY()->text(), QString::asprintf("%.2f", min.y));
        EXPECT_EQ(fieldW()->text(), QString::asprintf("%.2f", max.x - min.x));
        EXPECT_EQ(fieldH()->text(), QString::asprintf("%.2f", max.y - min.y));
    }

    RecordedCalls log;
    ToolStartingWindow project{&log};
    FakeMachineRoles machine{&log};
    FakeViewWindow view{&log};
    FacadeTab tab;
    MainProjectTab page;
    PageForwarder forwarder{page};
    CanvasWidget* canvas = nullptr;
    DesignWidget* bar = nullptr;
};
} // namespace

TEST_F(DesignPageTyping, AfterReturnTheNextDragWithAShapeToolDrawsAndSelectsTheNewShape)
{
    // Each field in turn, with its Return, before the tool is chosen.
    struct Case {
        const char* what;
        int field;
        const char* typed;
    };
    const Case cases[] = {{"X", 0, "7"}, {"Y", 2, "9"}, {"W", 1, "12"}, {"H", 3, "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tab.addRectangle(RS_Vector(10, 10), 20, 10);
        publish();
        type(field(c.field), QLatin1String(c.typed));
        // An edit puts a copy in the shape's place.
        ASSERT_EQ(tab.selected().size(), 1u);
        RS_Entity* old = tab.selected().front();
        const std::size_t before = tab.visible().size();
        const auto [oldMin, oldMax] = tab.selectionBox();

        chooseRectangleTool();
        dragOnCanvas(QPoint(300, 400), QPoint(500, 560));

        ASSERT_EQ(tab.visible().size(), before + 1) << "the drag drew nothing";
        const std::vector<RS_Entity*> selected = tab.selected();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_NE(selected.front(), old);
        // The old shape stayed where the typed value put it.
        EXPECT_EQ(old->getMin(), oldMin);
        EXPECT_EQ(old->getMax(), oldMax);
        expectFieldsShow(selected.front()->getMin(), selected.front()->getMax());

        // A value typed now goes to the new shape.
        type(fieldX(), QStringLiteral("3"));
        ASSERT_EQ(tab.selected().size(), 1u);
        EXPECT_NEAR(tab.selected().front()->getMin().x, 3, 1e-9);
        EXPECT_EQ(old->getMin(), oldMin);
        tab.view->killAllActions();
        for (RS_Entity* e : tab.selected())
            e->setSelected(false);
    }
}

TEST_F(DesignPageTyping, FieldsShowTheSelectionAfterEveryEditMadeThroughTheBar)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
        int shapes; // 49.5 × 33 rectangles, the second 100 mm to the right and 20 up
    };
    const Case cases[] = {
        {"a turn by 90°", [this] { type(fieldR(), QStringLiteral("90")); }, 1},
        {"a turn by -45°", [this] { type(fieldR(), QStringLiteral("-45")); }, 1},
        {"align right", [this] { bar->findChildren<FluMenu*>().value(0)->actions().value(2)->trigger(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < c.shapes; ++k)
            tab.addRectangle(RS_Vector(10 + 100 * k, 10 + 20 * k), 49.5, 33);
        publish();
        c.edit();
        const auto [min, max] = tab.selectionBox();
        ASSERT_EQ(tab.selected().size(), static_cast<std::size_t>(c.shapes));
        expectFieldsShow(min, max);
        EXPECT_EQ(fieldR()->text(), QStringLiteral("0°"));
        for (RS_Entity* e : tab.selected())
            e->setSelected(false);
    }
}

TEST_F(DesignPageTyping, AfterThePenOrTheOffsetTheSelectionItsFrameAndTheBarAreOneState)
{
    struct Case {
        const char* what;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"a pen curve",
         [this] {
             // Longer and higher than the rectangle: a frame around both would reach past the curve's end.
             QTest::mouseClick(drawingBarButton(4), Qt::LeftButton);
             QTest::mouseClick(canvas, Qt::LeftButton, {}, at(RS_Vector(80, 20)));
             QTest::mouseMove(canvas, at(RS_Vector(140, 90)));
             QTest::mouseClick(canvas, Qt::LeftButton, {}, at(RS_Vector(140, 90)));
             QTest::mouseClick(canvas, Qt::RightButton, {}, at(RS_Vector(140, 90)));
         }},
        {"the offset", [this] { QTest::mouseClick(drawingBarButton(6), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Entity* rectangle = tab.addRectangle(RS_Vector(10, 10), 40, 30);
        publish();
        c.use();
        ASSERT_FALSE(tab.selected().empty());
        EXPECT_NE(tab.selected().front(), rectangle);
        expectOneSelection("right after");
        const RS_Vector corner = tab.selectionBox().second;

        QTest::mouseClick(drawingBarButton(0), Qt::LeftButton);
        expectOneSelection("after the select tool");
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at(RS_Vector(170, 130)));
        expectOneSelection("after a click on empty canvas");
        // A drag from where the frame's corner was: whatever it picks up shows with its frame and values.
        dragOnCanvas(at(corner), at(corner + RS_Vector(10, 10)));
        expectOneSelection("after a drag from the old corner");
        deselectAll();
        for (RS_Entity* e : tab.visible())
            e->setUndoState(true);
    }
}

TEST_F(DesignPageTyping, CtrlZInAFieldAfterReturnUndoesTheEditAndTheFieldsShowWhatCameBack)
{
    RS_Entity* rectangle = tab.addRectangle(RS_Vector(10, 10), 40, 20);
    publish();
    type(fieldW(), QStringLiteral("80"));
    ASSERT_TRUE(fieldW()->hasFocus());
    ASSERT_EQ(tab.undoSteps(), 1);

    QTest::keyClick(fieldW(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tab.selected(), std::vector<RS_Entity*>{rectangle});
    expectOneSelection("after Ctrl+Z");
    EXPECT_EQ(fieldW()->text(), QStringLiteral("40.00"));
    QTest::keyClick(fieldW(), Qt::Key_Y, Qt::ControlModifier);
    expectOneSelection("after Ctrl+Y");
    EXPECT_EQ(fieldW()->text(), QStringLiteral("80.00"));

    // While a typed value waits for its Return, the keys take back the typing, not the drawing.
    const auto before = tab.selectionBox();
    QTest::mouseClick(fieldX(), Qt::LeftButton);
    fieldX()->selectAll();
    QTest::keyClicks(fieldX(), QStringLiteral("77"));
    QTest::keyClick(fieldX(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fieldX()->text(), QStringLiteral("10.00"));
    EXPECT_EQ(tab.selectionBox(), before);
    EXPECT_EQ(tab.undoSteps(), 1);
}

TEST_F(DesignPageTyping, AnEditThatMovesNothingLeavesNoUndoStep)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"0° and Return", [this] { type(fieldR(), QStringLiteral("0")); }},
        {"Return on the turn field as it stands",
         [this] {
             QTest::mouseClick(fieldR(), Qt::LeftButton);
             QTest::keyClick(fieldR(), Qt::Key_Return);
         }},
        {"align right on one shape", [this] { bar->findChildren<FluMenu*>().value(0)->actions().value(2)->trigger(); }},
        {"the X it shows, typed again", [this] { type(fieldX(), fieldX()->text()); }},
        {"the W it shows, typed again", [this] { type(fieldW(), fieldW()->text()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Entity* rectangle = tab.addRectangle(RS_Vector(10, 10), 49.5, 33);
        publish();
        const int steps = tab.undoSteps();
        c.edit();
        EXPECT_EQ(tab.undoSteps(), steps);
        EXPECT_EQ(tab.selected(), std::vector<RS_Entity*>{rectangle});
        deselectAll();
    }
}

TEST_F(DesignPageTyping, ANegativeOrZeroSizeIsRefusedAndTheShownSizeComesBack)
{
    struct Case {
        const char* what;
        int field;
        const char* typed;
    };
    const Case cases[] = {{"W -30", 1, "-30"}, {"H -5", 3, "-5"}, {"W 0", 1, "0"}, {"H -0.001", 3, "-0.001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tab.addRectangle(RS_Vector(10, 10), 60, 30);
        publish();
        const auto before = tab.selectionBox();
        const QString shown = field(c.field)->text();
        type(field(c.field), QLatin1String(c.typed));
        EXPECT_EQ(field(c.field)->text(), shown);
        EXPECT_EQ(tab.selectionBox(), before);
        EXPECT_EQ(tab.undoSteps(), 0);
        deselectAll();
    }
}

TEST_F(DesignPageTyping, EveryTypedSizeKeepsTheReferencePointWhereTheFieldsShowIt)
{
    // Each anchor with its place across the box (0 left or bottom, 1 right or top).
    struct Anchor {
        FluAnchorPoint::AnchorPoint anchor;
        double across;
        double up;
    };
    const Anchor anchors[] = {
        {FluAnchorPoint::TopLeft, 0, 1},    {FluAnchorPoint::Top, 0.5, 1},      {FluAnchorPoint::TopRight, 1, 1},
        {FluAnchorPoint::Left, 0, 0.5},     {FluAnchorPoint::Center, 0.5, 0.5}, {FluAnchorPoint::Right, 1, 0.5},
        {FluAnchorPoint::BottomLeft, 0, 0}, {FluAnchorPoint::Bottom, 0.5, 0},   {FluAnchorPoint::BottomRight, 1, 0},
    };
    struct Matrix {
        const char* what;
        double a, d, e, f;
    };
    // The laser presets' bed runs against the drawing's axes.
    const Matrix matrices[] = {{"identity", 1, 1, 0, 0}, {"mirrored", -1, -1, 400, 300}};
    const RS_Vector corner(250, 100);
    const RS_Vector size(60, 40);
    for (const Matrix& m : matrices) {
        LC_DeviceTestDoor::setMatrix(m.a, 0, 0, m.d, m.e, m.f);
        for (const Anchor& a : anchors) {
            for (const bool lock : {true, false}) {
                for (const int sizeField : {1, 3}) {
                    SCOPED_TRACE(testing::Message()
                                 << m.what << ", anchor " << a.anchor << (lock ? ", locked" : ", free")
                                 << (sizeField == 1 ? ", W" : ", H"));
                    tab.addRectangle(corner, size.x, size.y);
                    publish();
                    auto* lockButton =
                        qobject_cast<FluToolButton*>(bar->findChild<QGridLayout*>()->itemAtPosition(1, 3)->widget());
                    if (lockButton->isChecked() != lock)
                        QTest::mouseClick(lockButton, Qt::LeftButton);
                    bar->findChild<FluBasePoint*>()->setSelectedAnchor(a.anchor);
                    const QString shownX = fieldX()->text();
                    const QString shownY = fieldY()->text();

                    type(field(sizeField), QStringLiteral("30"));

                    EXPECT_EQ(fieldX()->text(), shownX);
                    EXPECT_EQ(fieldY()->text(), shownY);
                    EXPECT_EQ(field(sizeField)->text(), QStringLiteral("30.00"));
                    const auto [min, max] = tab.selectionBox();
                    const RS_Vector kept(min.x + a.across * (max.x - min.x), min.y + a.up * (max.y - min.y));
                    EXPECT_NEAR(kept.x, corner.x + a.across * size.x, 1e-9);
                    EXPECT_NEAR(kept.y, corner.y + a.up * size.y, 1e-9);
                    deselectAll();
                }
            }
        }
    }
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
}
