// The prompt box of the image-generation dialog: a plain-text edit that reports gaining and losing the focus,
// so the dialog can restyle its frame for either state.
#pragma once

#include <QPlainTextEdit>

class PromptEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PromptEdit(QWidget* parent = nullptr);

signals:
    void focusIn();
    void focusOut();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
