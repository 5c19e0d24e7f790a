// Scroll bar that plays wheel steps smoothly, widens under a resting pointer, can grow its range smoothly, and can
// mirror another scroll area's bar as a thin overlay along its edge.
#pragma once

#include <QScrollBar>
#include <memory>

#include "velumkit_global.h"

class FluScrollBarPrivate;
class QAbstractScrollArea;

class VELUMKIT_EXPORT FluScrollBar : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(bool pIsAnimation READ getIsAnimation WRITE setIsAnimation NOTIFY pIsAnimationChanged)
    Q_PROPERTY(double pSpeedLimit READ getSpeedLimit WRITE setSpeedLimit NOTIFY pSpeedLimitChanged)
public:
    explicit FluScrollBar(QWidget* parent = nullptr);
    FluScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    // An overlay over area that hides origin (the area's own bar of the same orientation) and keeps value and
    // range in step with it; with a null origin or area it stays a plain bar.
    FluScrollBar(QScrollBar* origin, QAbstractScrollArea* parent);
    ~FluScrollBar() override;

    // Whether range changes climb smoothly to the new maximum.
    void setIsAnimation(bool animation);
    bool getIsAnimation() const;
    // How many wheel steps the pending scroll may run ahead before it restarts from the current value.
    void setSpeedLimit(double limit);
    double getSpeedLimit() const;

signals:
    void pIsAnimationChanged();
    void pSpeedLimitChanged();
    void rangeAnimationFinished();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class FluScrollBarPrivate;
    std::unique_ptr<FluScrollBarPrivate> d;
};
