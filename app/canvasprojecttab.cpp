// The project tab the program shows until the design page is registered: the project's canvas alone, its
// paint, size, mouse and wheel events handed to the project's view.
#include "canvasprojecttab.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "flueventbus.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"

namespace {
// Qt's keyboard modifier bits start at bit 25; the drawing core numbers them from bit 0.
constexpr int kModifierShift = 25;
// Keeps four bits, Shift, Control, Alt and Meta as 1, 2, 4 and 8; the keypad bit above them is
// dropped.
constexpr int kModifierMask = 0xF;

// Control with Shift is 0x06000000 in Qt; shifted right by 25 it becomes 3.
RS2::Modifiers modifiersOf(const QInputEvent* event)
{
    return static_cast<RS2::Modifiers>((static_cast<int>(event->modifiers()) >> kModifierShift) & kModifierMask);
}

RS2::MouseButtons buttonsOf(const QMouseEvent* event)
{
    // A press or release names its own button; a move names the held ones.
    const int buttons = event->type() == QEvent::MouseMove ? int(event->buttons()) : int(event->button());
    // Other buttons, such as back and forward, are masked out and give 0. The cast passes Qt's own
    // bit values on unchanged.
    return static_cast<RS2::MouseButtons>(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}
} // namespace

CanvasProjectTab::CanvasProjectTab(QWidget* parent) : MainProjectTabBase(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and the shown coordinates
    // would stand still between clicks.
    setMouseTracking(true);
    // Qt no longer clears the background first, so paintEvent() has to cover the whole widget,
    // also when there is no view.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Looked up anew for each event, so no pointer outlives a change of project; null when there is no
// view, which each handler checks.
QG_GraphicView* CanvasProjectTab::view() const
{
    return QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
}

void CanvasProjectTab::updateGraphicCoordInfo()
{
    // The event carries no values, so graphicCoord must be up to date before it is posted.
    FluEventBus::getInstance()->post(QStringLiteral("GraphicCoordInfo"), {});
}

void CanvasProjectTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (QG_GraphicView* v = view())
        v->onDraw(&painter);
    else
        painter.fillRect(rect(), palette().window());
}

void CanvasProjectTab::resizeEvent(QResizeEvent* event)
{
    MainProjectTabBase::resizeEvent(event);
    // A hidden tab can be resized too, and the current view may then belong to another tab, so it
    // passes no size on.
    if (QG_GraphicView* v = isVisible() ? view() : nullptr)
        v->resizeEvent(width(), height());
}

void CanvasProjectTab::mousePressEvent(QMouseEvent* event)
{
    if (QG_GraphicView* v = view()) {
        const QPointF p = event->position();
        // Positions can be fractional; the view gets the nearest whole pixel, 10.6 as 11.
        v->mousePressEvent(std::round(p.x()), std::round(p.y()), buttonsOf(event), modifiersOf(event));
    }
}

void CanvasProjectTab::mouseReleaseEvent(QMouseEvent* event)
{
    if (QG_GraphicView* v = view()) {
        const QPointF p = event->position();
        v->mouseReleaseEvent(std::round(p.x()), std::round(p.y()), buttonsOf(event), modifiersOf(event));
    }
}

void CanvasProjectTab::mouseMoveEvent(QMouseEvent* event)
{
    if (QG_GraphicView* v = view()) {
        const QPointF p = event->position();
        v->mouseMoveEvent(std::round(p.x()), std::round(p.y()), buttonsOf(event), modifiersOf(event));
        // Converted from the same rounded pixel the view was just given, after the view has
        // handled the move.
        graphicCoord = QPointF(v->toGraphX(std::round(p.x())), v->toGraphY(std::round(p.y())));
        updateGraphicCoordInfo();
    }
}

void CanvasProjectTab::wheelEvent(QWheelEvent* event)
{
    if (QG_GraphicView* v = view()) {
        const QPointF p = event->position();
        // Only the vertical turn is passed on, in eighths of a degree: 120 for a usual wheel
        // notch.
        v->wheelEvent(p.x(), p.y(), event->angleDelta().y());
    }
}

void CanvasProjectTab::enterEvent(QEnterEvent*)
{
    if (QG_GraphicView* v = view())
        v->enterEvent();
}

void CanvasProjectTab::leaveEvent(QEvent*)
{
    if (QG_GraphicView* v = view())
        v->leaveEvent();
}
