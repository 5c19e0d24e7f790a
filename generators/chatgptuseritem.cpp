// A message bubble of the image-generation chat.
#include "chatgptuseritem.h"

#include <QLabel>

#include "chatgptuseritemprivate.h"
#include "fluhboxlayout.h"
#include "fluthemefollow.h"
#include "fluutils.h"

// Builds a bubble from one wrapped label and colours it by theme. The constructor registers a
// callback with FluThemeFollow that reapplies the style sheet, and setupUi applies it once itself.
void ChatGPTUserItemPrivate::setupUi()
{
    q_ptr->setObjectName(QStringLiteral("ChatGPTUserItem"));
    layout = new FluHBoxLayout(q_ptr);
    layout->setSpacing(0);
    layout->setContentsMargins(12, 12, 12, 12);
    textLabel = new QLabel(q_ptr);
    textLabel->setWordWrap(true);
    // A prompt is shown as typed, never read as markup.
    textLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(textLabel);
    applyStyleSheet();
}

// The selector matches the object name set in setupUi, so the border and fill go to the bubble and
// not to its label; the one arg call fills both %1.
void ChatGPTUserItemPrivate::applyStyleSheet()
{
    // The text takes the panel's label colour.
    const QColor fill(themeMode == FluThemeType::Dark ? QStringLiteral("#34aeff") : QStringLiteral("#F3F3F3"));
    q_ptr->setStyleSheet(QStringLiteral("#ChatGPTUserItem{border:1px solid %1;border-radius:8px;background:%1;}")
                             .arg(FluUtils::colorToARGB(fill)));
}

ChatGPTUserItem::ChatGPTUserItem(QWidget* parent) : QFrame(parent), d(std::make_unique<ChatGPTUserItemPrivate>(this))
{
    // The callback uses only q_ptr and themeMode, so it can be registered before setupUi has made
    // the label.
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(); });
    d->setupUi();
}

ChatGPTUserItem::~ChatGPTUserItem() = default;

void ChatGPTUserItem::setText(const QString& text) { d->textLabel->setText(text); }

QString ChatGPTUserItem::text() const { return d->textLabel->text(); }
