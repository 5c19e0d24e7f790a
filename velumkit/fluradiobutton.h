// Radio button with the library's font size and a ring indicator painted by its own style.
#pragma once

#include <QRadioButton>
#include <memory>

#include "velumkit_global.h"

class FluRadioButtonPrivate;

class VELUMKIT_EXPORT FluRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit FluRadioButton(QWidget* parent = nullptr);
    explicit FluRadioButton(const QString& text, QWidget* parent = nullptr);
    ~FluRadioButton() override;

private:
    std::unique_ptr<FluRadioButtonPrivate> d;
};
