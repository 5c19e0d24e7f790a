// The chat's wait spinner: a ring of dots whose brightest dot goes round while a picture is awaited.
#pragma once

#include <QColor>
#include <QWidget>

class ChatGPTDotWaitSpinner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(int dotCount READ dotCount WRITE setDotCount)
    Q_PROPERTY(int dotSize READ dotSize WRITE setDotSize)
    Q_PROPERTY(int innerRadius READ innerRadius WRITE setInnerRadius)
public:
    // One step of the ring.
    static constexpr int kStepMs = 60;

    explicit ChatGPTDotWaitSpinner(QWidget* parent = nullptr);

    void start();
    void stop();
    bool isSpinning() const { return timerId != -1; }
    int currentDot() const { return current; }

    QColor color() const { return dotColour; }
    void setColor(const QColor& colour);
    int dotCount() const { return dots; }
    // At least 3.
    void setDotCount(int count);
    int dotSize() const { return size; }
    // At least 1.
    void setDotSize(int side);
    int innerRadius() const { return radius; }
    // At least 5.
    void setInnerRadius(int innerRadius);
    void updateSizeHint();
    // The alpha of a dot: brightest at the current dot, fading with the difference of the indexes (it does not
    // wrap round), never below 30.
    static int dotAlpha(int dot, int currentDot, int dotCount);

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int current = 0;
    int timerId = -1;
    QColor dotColour = QColor(QStringLiteral("#34aeff"));
    int dots = 8;
    int size = 6;
    int radius = 20;
};
