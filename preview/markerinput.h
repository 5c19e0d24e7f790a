// What both marker previews put between Qt and their MarkerCanvas: the view's wheel and mouse events go to the
// canvas and what they changed back to the view, and the photo both show is loaded and fitted the same way.
#pragma once

#include <QObject>
#include <functional>

#include "markercanvas.h"

class QImage;
class QString;
class QWidget;

class MarkerInput : public QObject {
public:
    using Apply = std::function<void(MarkerCanvas::Change)>;

    // Hears the view's input from now on and hands apply what each input changed (Nothing included).
    MarkerInput(QWidget& view, MarkerCanvas& canvas, Apply apply);

    // Loads the picture at path into photo and fits it into the view at zoom 1; false, with photo and the canvas
    // as they were, for an empty path or a file that is not there or no picture.
    bool loadPhoto(const QString& path, QImage& photo) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& view;
    MarkerCanvas& canvas;
    Apply apply;
};
