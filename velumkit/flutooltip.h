// Frameless translucent pop-up showing one text on a body panel.
#pragma once

#include <QDialog>
#include <memory>

#include "velumkit_global.h"

class FluToolTipPrivate;

class VELUMKIT_EXPORT FluToolTip : public QDialog {
    Q_OBJECT
public:
    explicit FluToolTip(QWidget* parent = nullptr);
    ~FluToolTip() override;

    void setText(const QString& text);
    void applyStyleSheet();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<FluToolTipPrivate> d;
};
