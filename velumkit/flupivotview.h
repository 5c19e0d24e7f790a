// The pivot's row of tabs, laid out left to right, with the accent bar under the current tab.
#pragma once

#include <QListView>

#include "velumkit_global.h"

class FluPivotStyle;

class VELUMKIT_EXPORT FluPivotView : public QListView {
    Q_OBJECT
    Q_PROPERTY(int pMarkX READ getMarkX WRITE setMarkX NOTIFY pMarkXChanged)
    Q_PROPERTY(int pMarkAnimationWidth READ getMarkAnimationWidth WRITE setMarkAnimationWidth NOTIFY
                   pMarkAnimationWidthChanged)
public:
    explicit FluPivotView(QWidget* parent = nullptr);

    // Grows the bar out of a first tab's centre, slides it to another tab, or shrinks it into the marked tab's
    // centre for an invalid index; then makes index the current one.
    void doCurrentIndexChangedAnimation(const QModelIndex& index);

    int getMarkX() const;
    void setMarkX(int markX);
    int getMarkAnimationWidth() const;
    void setMarkAnimationWidth(int width);
    // The bar's full width, in pixels.
    int markWidth = 0;
    FluPivotStyle* pivotStyle = nullptr;

signals:
    void pMarkXChanged();
    void pMarkAnimationWidthChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void animate(const char* property, int from, int to, bool repaint);

    int m_markX = 0;
    int m_markAnimationWidth = 0;
};
