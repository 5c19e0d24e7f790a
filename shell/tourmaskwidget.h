// The guided tour's mask: dark over the whole window except a green-framed hole over the place shown.
#pragma once

#include <QRect>
#include <QWidget>

class TourMaskWidget : public QWidget {
    Q_OBJECT
public:
    explicit TourMaskWidget(QWidget* parent = nullptr);

    int getMaskAlpha() const { return maskAlpha; }
    // Takes effect at the next repaint.
    void setMaskAlpha(int alpha);
    QRect getTargetRect() const { return targetRect; }
    // An empty rectangle leaves no hole.
    void setTargetRect(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maskAlpha = 90;
    QRect targetRect;
};
