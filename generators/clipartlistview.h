// The clip-art panel's grid of thumbnails; pressing on a thumbnail drags its SVG file at once, for the canvas
// to place, and a double-click chooses it to be placed without a drag.
#pragma once

#include <QString>
#include <memory>

#include "flulistview.h"

class ClipartListViewPrivate;
class QMimeData;

class ClipartListView : public FluListView {
    Q_OBJECT
public:
    explicit ClipartListView(QWidget* parent = nullptr);
    ~ClipartListView() override;

    int getSpacing() const { return spacing(); }

    // What a drag of that SVG file carries: the canvas's clip-art type with the file's path.
    static QMimeData* clipartMimeData(const QString& svgPath);

signals:
    // A thumbnail was double-clicked: its SVG file is to be placed.
    void clipartChosen(const QString& svgPath);

protected:
    // A press on a thumbnail starts its drag without waiting for a move, and returns once it is dropped or given
    // up; then the press selects as usual.
    void mousePressEvent(QMouseEvent* event) override;
    // Each press of a double-click ran its own drag, dropped nowhere; the double-click itself chooses the drawing.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<ClipartListViewPrivate> d;
};
