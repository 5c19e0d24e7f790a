// The canvas host: event forwarding to the facade, the shortcut key map and file drops.
#include "canvaswidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "clipartdrag.h"
#include "filekind.h"
#include "lc_designlog.h"
#include "machinemodewindow.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "viewwindow.h"


namespace {
// Qt's keyboard modifier bits start at bit 25; the facade numbers them from bit 0.
constexpr int kModifierShift = 25;
constexpr int kModifierMask = 0xF;
// Cursor shapes the view draws itself (Qt::CursorShape numbers).
constexpr int kCursorArrow = Qt::ArrowCursor;
constexpr int kCursorOpenHand = Qt::OpenHandCursor;
constexpr int kCursorClosedHand = Qt::ClosedHandCursor;
// Arrow-key moves in drawing units: fine with Control, coarse with Shift.
constexpr double kFineStep = 0.1;
constexpr double kCoarseStep = 10.0;
constexpr double kPlainStep = 1.0;

// A dropped file the canvas opens: a local file of a kind that opens into the project.
bool isOpenedFile(const QUrl& url) { return url.isLocalFile() && opensIntoProject(fileKindOf(url.toLocalFile())); }

// The clip-art panel's picture, when the drag carries one: only an SVG file is placed as clip-art.
QString clipartPathOf(const QMimeData* mime)
{
    if (!mime->hasFormat(ClipartDrag::mimeType()))
        return {};
    const QString path = QString::fromUtf8(mime->data(ClipartDrag::mimeType()));
    return fileKindOf(path) == FileKind::Svg ? path : QString();
}

bool isAcceptedDrop(const QMimeData* mime)
{
    if (mime == nullptr)
        return false;
    if (!clipartPathOf(mime).isEmpty())
        return true;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), isOpenedFile);
}
} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_MouseTracking); }

int CanvasWidget::getKeyboradModifiers(const QInputEvent* event)
{
    return (static_cast<int>(event->modifiers()) >> kModifierShift) & kModifierMask;
}

double CanvasWidget::roundPixel(double value) { return std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5); }

void CanvasWidget::init(int w, int h)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!facade)
        return;
    facade->initGraphicView(w, h);
    MachineModeWindow* machine = MachineModeWindow::get();
    if (machine)
        machine->applyDeviceRect();
    double pw = 0.0;
    double ph = 0.0;
    facade->getPageRectGuiSize(pw, ph);
    if (machine)
        machine->setPageRectInitedSize(pw, ph);
}

void CanvasWidget::responseRedraw() { update(); }

void CanvasWidget::showEvent(QShowEvent*)
{
    if (initialised)
        return;
    init(width(), height());
    initialised = true;
    initialisedSize = size();
}

void CanvasWidget::resizeEvent(QResizeEvent*)
{
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->resizeEvent(width(), height());
}

void CanvasWidget::paintEvent(QPaintEvent*)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!facade)
        return;
    // Shown before its window was laid out (the first project at start), the canvas fitted the work area to a size
    // it no longer has: its first picture fits it to the size it is painted at, as a new project's canvas is.
    if (!painted && initialised && size() != initialisedSize)
        init(width(), height());
    painted = true;
    QPainter painter(this);
    facade->onGraphicDraw(&painter);
    painter.end();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!facade)
        return;
    if (event->button() == Qt::MiddleButton) {
        facade->slotZoomPan(true);
        facade->slotChangeCursor(kCursorClosedHand);
        panning = true;
    }
    pressedButtons = static_cast<int>(event->buttons());
    const QPointF p = event->position();
    facade->mousePressEvent(roundPixel(p.x()), roundPixel(p.y()), pressedButtons, getKeyboradModifiers(event));
    if (panning)
        facade->slotChangeCursor(kCursorClosedHand);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!facade)
        return;
    // The tools read a release as the end of the press they saw, so it carries the press's buttons.
    const QPointF p = event->position();
    facade->mouseReleaseEvent(roundPixel(p.x()), roundPixel(p.y()), pressedButtons, getKeyboradModifiers(event));
    if (event->button() == Qt::MiddleButton) {
        facade->slotChangeCursor(kCursorArrow);
        panning = false;
    } else if (panning) {
        facade->slotChangeCursor(kCursorOpenHand);
    }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    const double x = roundPixel(p.x());
    const double y = roundPixel(p.y());
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->mouseMoveEvent(x, y, static_cast<int>(event->buttons()), getKeyboradModifiers(event));
    emit mousePositionChanged(x, y);
}

void CanvasWidget::wheelEvent(QWheelEvent* event)
{
    const QPointF p = event->position();
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->wheelEvent(p.x(), p.y(), static_cast<double>(event->angleDelta().y()));
}

void CanvasWidget::enterEvent(QEnterEvent*)
{
    if (ViewWindow* window = ViewWindow::get())
        window->canvasMouseEnter();
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->enterEvent();
}

void CanvasWidget::leaveEvent(QEvent*)
{
    if (ViewWindow* window = ViewWindow::get())
        window->canvasMouseLeave();
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->leaveEvent();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event)
{
    // Holding a key runs its command once.
    if (event->isAutoRepeat())
        return;
    ProjectWindow* window = ProjectWindow::get();
    if (window == nullptr)
        return;
    const int key = event->key();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Space:
        window->onZoomPan();
        window->facade()->slotChangeCursor(kCursorOpenHand);
        panning = true;
        return;
    case Qt::Key_Escape:
        window->onEditKillAllActions();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        window->onModifyDeleteQuick();
        return;
    default:
        break;
    }
    if (ProjectWindow::runUndoKey(key, event->modifiers()))
        return;
    if (control) {
        switch (key) {
        case Qt::Key_G:
            window->onEditGroup();
            return;
        case Qt::Key_U:
            window->onEditUnGroup();
            return;
        case Qt::Key_C:
            window->onEditCopy();
            return;
        case Qt::Key_X:
            // Cutting is not offered on the canvas.
            qCDebug(lcDesign) << "Control+X ignored";
            return;
        case Qt::Key_V:
            window->onEditPaste();
            return;
        case Qt::Key_A:
            window->onSelectAll();
            return;
        default:
            break;
        }
    }
    const double step = control ? kFineStep : shift ? kCoarseStep : kPlainStep;
    switch (key) {
    case Qt::Key_Up:
        window->onModifyMoveOffset(0.0, step);
        return;
    case Qt::Key_Down:
        window->onModifyMoveOffset(0.0, -step);
        return;
    case Qt::Key_Left:
        window->onModifyMoveOffset(-step, 0.0);
        return;
    case Qt::Key_Right:
        window->onModifyMoveOffset(step, 0.0);
        return;
    default:
        return;
    }
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat())
        return;
    panning = false;
    ProjectWindow* window = ProjectWindow::get();
    if (window == nullptr)
        return;
    window->onEditKillAllActions();
    window->facade()->slotChangeCursor(kCursorArrow);
}

void CanvasWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Only files the project opens and the clip-art panel's pictures: dropped text is no path.
    if (isAcceptedDrop(event->mimeData()))
        event->acceptProposedAction();
}

void CanvasWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (isAcceptedDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CanvasWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    ProjectWindow* window = ProjectWindow::get();
    if (mime == nullptr || window == nullptr)
        return;
    if (const QString clipart = clipartPathOf(mime); !clipart.isEmpty()) {
        window->placeClipart(clipart);
        event->acceptProposedAction();
        return;
    }
    bool opened = false;
    for (const QUrl& url : mime->urls()) {
        if (isOpenedFile(url)) {
            window->loadFile(url.toLocalFile());
            opened = true;
        }
    }
    if (opened)
        event->acceptProposedAction();
}
