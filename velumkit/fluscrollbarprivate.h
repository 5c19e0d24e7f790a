// State of a scroll bar: wheel animation and its target, range animation, hover timer, the mirrored bar.
#pragma once

#include <QObject>

// Holds the changing state a scroll bar works with and announces one part of it, the target
// maximum, by signal. That value is a Qt property, so an animation can drive it by name, each step
// going through the setter.
class FluScrollBar;
class FluScrollBarStyle;
class QAbstractScrollArea;
class QPropertyAnimation;
class QScrollBar;
class QTimer;

class FluScrollBarPrivate : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pTargetMaximum READ getTargetMaximum WRITE setTargetMaximum NOTIFY pTargetMaximumChanged)
public:
    // No QObject parent is set: the bar's unique_ptr is the sole owner, and a parent would be a
    // second one.
    explicit FluScrollBarPrivate(FluScrollBar* q) : q_ptr(q) {}

    int getTargetMaximum() const { return targetMaximum; }
    void setTargetMaximum(int maximum)
    {
        // Writing the value already held emits nothing, so listeners hear real changes only.
        if (maximum == targetMaximum)
            return;
        targetMaximum = maximum;
        emit pTargetMaximumChanged();
    }

    void _scroll(Qt::KeyboardModifiers modifiers, int delta);
    int _pixelPosToRangeValue(int position) const;
    void _initAllConfig();
    void _handleScrollBarRangeChanged(int minimum, int maximum);
    void _handleScrollBarValueChanged(QScrollBar* bar, int value);
    void _handleScrollBarGeometry();

    FluScrollBar* q_ptr = nullptr;
    bool isAnimation = false;
    double speedLimit = 20.0;
    int targetMaximum = 0;
    QScrollBar* originBar = nullptr;
    QAbstractScrollArea* area = nullptr;
    QTimer* expandTimer = nullptr;
    bool expanded = false;
    QPropertyAnimation* valueAnimation = nullptr;
    int targetValue = -1;
    FluScrollBarStyle* style = nullptr;

public slots:
    void onRangeChanged(int minimum, int maximum);

signals:
    void pTargetMaximumChanged();
};
