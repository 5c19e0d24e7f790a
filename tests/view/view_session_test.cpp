// A small canvas program: a drawing shown in a view inside a widget, zoomed with the wheel, panned with
// the middle button and selected by click and by window, driven by synthetic events.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "rs_actionzoompan.h"
#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_line.h"
#include "rs_selection.h"
#include "view_test_support.h"

namespace {

// A selection tool for the program: a click selects the entity under the mouse alone, a drag selects by
// window (right to left also what the window crosses).
class SessionSelectTool : public RS_ActionInterface {
public:
    SessionSelectTool(RS_EntityContainer& c, QG_GraphicView& v) : RS_ActionInterface("Session select", c, v)
    {
        actionType = RS2::ActionDefault;
    }

    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers) override
    {
        if (buttons & RS2::LeftButton) {
            pressed = RS_Vector(x, y);
        }
    }
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers) override
    {
        if (!(buttons & RS2::LeftButton) || !pressed.valid) {
            return;
        }
        RS_Selection selection(container, &graphicView);
        if (pressed.distanceTo(RS_Vector(x, y)) < 10) {
            selection.selectAll(false, false);
            selection.selectSingle(catchEntity(graphicView.toGraph(RS_Vector(x, y)), RS2::ResolveNone));
        } else {
            const bool crossing = x < pressed.x;
            selection.selectWindow(graphicView.toGraph(pressed), graphicView.toGraph(RS_Vector(x, y)), true, crossing,
                                   false);
        }
        pressed = RS_Vector(false);
    }

private:
    RS_Vector pressed;
};

RS2::MouseButtons sessionButtons(Qt::MouseButtons b)
{
    int bits = 0;
    bits |= (b & Qt::LeftButton) ? RS2::LeftButton : 0;
    bits |= (b & Qt::RightButton) ? RS2::RightButton : 0;
    bits |= (b & Qt::MiddleButton) ? RS2::MidButton : 0;
    return static_cast<RS2::MouseButtons>(bits);
}

// The canvas host: forwards the widget's events to the view and repaints when the view asks.
class SessionCanvas : public QWidget, public ViewMainWindowSpy {
public:
    explicit SessionCanvas(QG_GraphicView& v) : view(v) { setMouseTracking(true); }

    void requestRedraw() override
    {
        ViewMainWindowSpy::requestRedraw();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        view.onDraw(&painter);
    }
    void resizeEvent(QResizeEvent*) override { view.resizeEvent(width(), height()); }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The middle button pans, as the tool bar's pan tool would.
        if (e->button() == Qt::MiddleButton && view.getContainer() != nullptr) {
            view.setCurrentAction(new RS_ActionZoomPan(*view.getContainer(), view));
        }
        view.mousePressEvent(e->position().x(), e->position().y(), sessionButtons(e->buttons() | e->button()),
                             RS2::NoModifier);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        view.mouseMoveEvent(e->position().x(), e->position().y(), sessionButtons(e->buttons()), RS2::NoModifier);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        view.mouseReleaseEvent(e->position().x(), e->position().y(), sessionButtons(e->button()), RS2::NoModifier);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        view.wheelEvent(e->position().x(), e->position().y(), e->angleDelta().y());
    }
    void enterEvent(QEnterEvent*) override { view.enterEvent(); }
    void leaveEvent(QEvent*) override { view.leaveEvent(); }

private:
    QG_GraphicView& view;
};

class ViewSession : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        auto* red = new RS_EngraveConfig(2);
        auto* orange = new RS_EngraveConfig(4);
        graphic.getEngraveLayerList()->add(red);
        graphic.getEngraveLayerList()->add(orange);
        line = new RS_Line(&graphic, RS_Vector(20, 20), RS_Vector(80, 60));
        line->setEngraveConfig(red);
        graphic.addEntity(line);
        small = new RS_Circle(&graphic, RS_CircleData(RS_Vector(120, 40), 10));
        small->setEngraveConfig(orange);
        graphic.addEntity(small);
        large = new RS_Circle(&graphic, RS_CircleData(RS_Vector(150, 70), 25));
        large->setEngraveConfig(orange);
        graphic.addEntity(large);

        view->setDefaultAction(new SessionSelectTool(graphic, *view));
        view->setPageRect(RS_RectF{0, 0, 200, 120});
        canvas = std::make_unique<SessionCanvas>(*view);
        QC_ApplicationWindow::getAppWindow()->setMainWindowX(canvas.get());
        canvas->resize(640, 400);
        view->initView(640, 400);
    }
    void TearDown() override
    {
        QC_ApplicationWindow::getAppWindow()->setMainWindowX(nullptr);
        canvas.reset();
        ViewTest::TearDown();
    }

    void mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &event);
    }
    void click(const QPointF& at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void drag(const QPointF& from, const QPointF& to, Qt::MouseButton button)
    {
        mouse(QEvent::MouseButtonPress, from, button, button);
        for (int i = 1; i <= 4; ++i) {
            mouse(QEvent::MouseMove, from + (to - from) * (i / 4.0), Qt::NoButton, button);
        }
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
    void wheel(const QPointF& at, int delta)
    {
        QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas.get(), &event);
    }
    QPointF screenOf(const RS_Vector& p) const
    {
        const RS_Vector s = view->toGui(p);
        return QPointF(s.x, s.y);
    }
    void snapshot(const char* step)
    {
        canvas->grab().save(viewOutputPath(QStringLiteral("ViewSession_%1.png").arg(QLatin1String(step))));
    }

    RS_Line* line = nullptr;
    RS_Circle* small = nullptr;
    RS_Circle* large = nullptr;
    std::unique_ptr<SessionCanvas> canvas;
};

} // namespace

TEST_F(ViewSession, ShowsZoomsPansAndSelects)
{
    QEnterEvent enter(QPointF(300, 200), QPointF(300, 200), canvas->mapToGlobal(QPointF(300, 200)));
    QApplication::sendEvent(canvas.get(), &enter);
    mouse(QEvent::MouseMove, QPointF(300, 200), Qt::NoButton, Qt::NoButton);
    snapshot("1_shown");
    // The page's height decides: 400 pixels less the ruler (20), the rotate handle's room above the page with the
    // border (52) and the border below (10), for 120 mm.
    const double fit = (400.0 - 20 - 52 - 10) / 120.0;
    EXPECT_DOUBLE_EQ(view->getFactor().x, fit);

    // Two wheel steps in over the small circle: it stays under the mouse's side of the view.
    const QPointF over = screenOf(RS_Vector(120, 40));
    wheel(over, 120);
    wheel(over, 120);
    EXPECT_NEAR(view->getFactor().x, fit * 1.1 * 1.1, 1e-6);
    snapshot("2_zoomed");

    // Pan with the middle button: the drawing follows the mouse.
    const QPointF before = screenOf(RS_Vector(120, 40));
    drag(QPointF(400, 250), QPointF(300, 200), Qt::MiddleButton);
    const QPointF after = screenOf(RS_Vector(120, 40));
    EXPECT_NEAR(after.x() - before.x(), -100, 8);
    EXPECT_NEAR(after.y() - before.y(), -50, 8);
    EXPECT_FALSE(view->isPanning());
    snapshot("3_panned");

    // A click on the small circle's rim selects it alone.
    click(screenOf(RS_Vector(130, 40)));
    EXPECT_TRUE(small->isSelected());
    EXPECT_FALSE(large->isSelected());
    EXPECT_FALSE(line->isSelected());
    snapshot("4_clicked");

    // Back to the whole page; a window from left to right around the line selects only it.
    view->zoomPage(true, true, true);
    click(screenOf(RS_Vector(5, 110)));
    EXPECT_FALSE(small->isSelected());
    drag(screenOf(RS_Vector(10, 10)), screenOf(RS_Vector(100, 65)), Qt::LeftButton);
    EXPECT_TRUE(line->isSelected());
    EXPECT_FALSE(small->isSelected());
    // Right to left, crossing the large circle's edge, picks it up too.
    drag(screenOf(RS_Vector(160, 100)), screenOf(RS_Vector(140, 30)), Qt::LeftButton);
    EXPECT_TRUE(large->isSelected());
    EXPECT_FALSE(small->isSelected());
    snapshot("5_window");

    // What is shown: the selected line in the selection colour.
    const QImage shown = canvas->grab().toImage();
    const QPointF mid = screenOf(RS_Vector(50, 40));
    bool cyan = false;
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor c = shown.pixelColor(static_cast<int>(mid.x()), static_cast<int>(mid.y()) + dy);
        cyan = cyan || (c.blue() > 200 && c.red() < 120);
    }
    EXPECT_TRUE(cyan);
}
