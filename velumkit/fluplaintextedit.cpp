// Multi-line text input that reports entering, leaving and finishing an edit (Escape finishes).
#include "fluplaintextedit.h"

#include <QKeyEvent>
#include <QPointer>

#include "fluplaintexteditprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// The same thin frame in both themes and every state.
const char* const kPlainTextEditSheet = "#FluPlainTextEdit{border:1px solid #E8E8E8;border-radius:2px;}";
constexpr int kPlainTextPixelSize = 14;
} // namespace

FluPlainTextEdit::FluPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), d(std::make_unique<FluPlainTextEditPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluPlainTextEdit"));
    setFont(FluScale::withPixelSize(parent ? parent->font() : QFont(), FluScale::scaled(kPlainTextPixelSize)));
    installEventFilter(this);
}

FluPlainTextEdit::~FluPlainTextEdit() = default;

void FluPlainTextEdit::applyStyleSheet() { FluStyleSheet::apply(this, QString::fromLatin1(kPlainTextEditSheet)); }

bool FluPlainTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && d->state.track(event->type()))
        applyStyleSheet();
    return QPlainTextEdit::eventFilter(watched, event);
}

void FluPlainTextEdit::focusInEvent(QFocusEvent* event)
{
    QPointer<FluPlainTextEdit> self(this);
    emit focusIn();
    if (self)
        QPlainTextEdit::focusInEvent(event);
}

void FluPlainTextEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<FluPlainTextEdit> self(this);
    emit focusOut();
    if (self)
        QPlainTextEdit::focusOutEvent(event);
}

void FluPlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    QPointer<FluPlainTextEdit> self(this);
    if (event->key() == Qt::Key_Escape)
        emit editFinished(toPlainText());
    // Escape stays unhandled here, so a dialog holding the editor still receives it.
    if (self)
        QPlainTextEdit::keyPressEvent(event);
}
