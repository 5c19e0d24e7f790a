// The prompt box of the image-generation dialog: announces the focus before the edit shows its cursor.
#include "promptedit.h"

PromptEdit::PromptEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void PromptEdit::focusInEvent(QFocusEvent* event)
{
    emit focusIn();
    QPlainTextEdit::focusInEvent(event);
}

void PromptEdit::focusOutEvent(QFocusEvent* event)
{
    emit focusOut();
    QPlainTextEdit::focusOutEvent(event);
}
