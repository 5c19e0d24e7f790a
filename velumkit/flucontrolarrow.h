// Small arrow box: the end of a combo box and the step buttons of a spin box.
#pragma once

#include <QFrame>
#include <memory>

#include "velumkit_global.h"

class FluControlArrowPrivate;

class VELUMKIT_EXPORT FluControlArrow : public QFrame {
    Q_OBJECT
public:
    explicit FluControlArrow(bool up, QWidget* parent = nullptr);
    ~FluControlArrow() override;

    void setArrow(bool up);
    // Whether the pointer over the arrow changes its colours; does not restyle.
    void setEnableHover(bool enable);
    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();

private:
    std::unique_ptr<FluControlArrowPrivate> d;
};
