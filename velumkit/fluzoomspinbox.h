// Integer spin box drawn as a light rounded box: decrease at the left, increase at the right, the number between.
#pragma once

#include <QSpinBox>
#include <memory>

#include "velumkit_global.h"

class FluZoomSpinBoxPrivate;

class VELUMKIT_EXPORT FluZoomSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit FluZoomSpinBox(QWidget* parent = nullptr);
    ~FluZoomSpinBox() override;

protected:
    // The spin box's own menu: the edit commands, then increase and decrease.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class FluZoomSpinBoxPrivate;
    std::unique_ptr<FluZoomSpinBoxPrivate> d;
};
