// The input and photo glue of the marker previews.
#include "markerinput.h"

#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QWheelEvent>
#include <QWidget>
#include <utility>

// Sits as an event filter in front of the view: each wheel or mouse event goes to the canvas, and
// the change it reports goes straight to apply. The view and the canvas are held by reference and
// must outlive the input's use of them. Loading a photo refits the canvas to the view's size at
// that moment.
MarkerInput::MarkerInput(QWidget& view, MarkerCanvas& canvas, Apply apply)
    : view(view), canvas(canvas), apply(std::move(apply))
{
    view.installEventFilter(this);
}

bool MarkerInput::loadPhoto(const QString& path, QImage& photo) const
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return false;
    }
    QImage image(path);
    if (image.isNull()) {
        return false;
    }
    // Written only after the file has decoded, which keeps the old photo and its fit together on
    // failure.
    photo = image;
    canvas.fit(photo.size(), view.size());
    return true;
}

bool MarkerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &view) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        apply(canvas.wheelTurn(wheel->position(), wheel->angleDelta().y()));
        wheel->accept();
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        apply(canvas.mousePress(mouse->button(), mouse->position()));
        // True ends the event here, so the view's own mouse handlers do not run, even when the
        // canvas reports Nothing.
        return true;
    }
    case QEvent::MouseMove:
        apply(canvas.mouseMove(static_cast<QMouseEvent*>(event)->position()));
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        apply(canvas.mouseRelease(mouse->button(), mouse->position()));
        return true;
    }
    default:
        return false;
    }
}
