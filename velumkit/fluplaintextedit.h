// Multi-line text input that reports entering, leaving and finishing an edit (Escape finishes).
#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "velumkit_global.h"

// Extends a plain text editor with signals for focus and Escape, and restyles it from an event
// filter that it installs on itself.
class FluPlainTextEditPrivate;

class VELUMKIT_EXPORT FluPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FluPlainTextEdit(QWidget* parent = nullptr);
    ~FluPlainTextEdit() override;

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void focusIn();
    void focusOut();
    // Carries the whole text when Escape is pressed; leaving the editor emits focusOut only.
    void editFinished(QString text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<FluPlainTextEditPrivate> d;
};
