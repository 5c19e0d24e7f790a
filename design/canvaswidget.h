// The canvas host of a design page: hands its painter, size, mouse, wheel, enter and leave events to the facade,
// turns its shortcut keys into the main window's edit commands and opens the files dropped on it.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QInputEvent;

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    // Initialises the current view for a canvas of w × h pixels and records the page's size on screen.
    void init(int w, int h);
    // Repaints (the project tab's redraw request).
    void responseRedraw();
    bool isInitialised() const { return initialised; }
    bool isPanning() const { return panning; }

    // The facade's modifier code of an input event: Qt's modifier bits moved down to 1 Shift, 2 Control, 4 Alt,
    // 8 Meta.
    static int getKeyboradModifiers(const QInputEvent* event);
    // Half away from zero, to a whole pixel.
    static double roundPixel(double value);

signals:
    void mousePositionChanged(double x, double y);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool initialised = false;
    bool painted = false;
    // The size the view was first fitted to.
    QSize initialisedSize;
    bool panning = false;
    int pressedButtons = 0;
};
