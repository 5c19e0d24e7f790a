// One-line text input that reports entering, leaving and finishing an edit, with a border that shows focus.
#pragma once

#include <QLineEdit>
#include <memory>

#include "velumkit_global.h"

class FluLineEditPrivate;

class VELUMKIT_EXPORT FluLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FluLineEdit(QWidget* parent = nullptr);
    ~FluLineEdit() override;

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void focusIn();
    void focusOut();
    void editFinished(QString text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<FluLineEditPrivate> d;
};
