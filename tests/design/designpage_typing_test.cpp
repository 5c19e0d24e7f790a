// The design page over the real facade as a user drives it: a value typed into the transform bar and
// confirmed with Return, then a shape tool chosen and dragged on the canvas, and the bar's fields after edits.
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "lc_devicetestdoor.h"
#include "canvaswidget.h"
#include "designwidget.h"
#include "drawingtoolbar.h"
#include "facade_tab.h"
#include "fake_machine_roles.h"
#include "fake_project_window.h"
#include "fake_view_window.h"
#include "flulineedit.h"
#include "flumenu.h"
#include "flutoolbutton.h"
#include "mainprojecttab.h"

namespace {
// The project role whose drawing-tool commands start the facade's tools, as the main window's do.
class ToolStartingWindow : public FakeProjectWindow {
public:
    using FakeProjectWindow::FakeProjectWindow;
    void onDrawLine() override { facade()->slotDrawLine(); }
    void onDrawLineRectangle() override { facade()->slotDrawLineRectangle(); }
    void onDrawEllipse() override { facade()->slotDrawEllipse(); }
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
