// Overlay that dims what lies under it with black at an animated alpha, behind modal content.
#pragma once

#include <QWidget>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluMaskWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int pMaskAlpha READ getMaskAlpha WRITE setMaskAlpha NOTIFY pMaskAlphaChanged)
public:
    // The owner gives the mask its geometry and shows it before animating it in.
    explicit FluMaskWidget(QWidget* parent = nullptr);

    int getMaskAlpha() const;
    // Notifies only on a change.
    void setMaskAlpha(int alpha);

    // Fades to alpha; a mask faded to 0 hides itself.
    void doMaskAnimation(int alpha);

signals:
    void pMaskAlphaChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_maskAlpha = 0;
};
