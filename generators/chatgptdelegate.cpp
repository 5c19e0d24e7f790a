// Paints the chat model's entries.
#include "chatgptdelegate.h"

#include <QPainter>
#include <QPainterPath>

#include "chatgptmodel.h"
#include "chattextsize.h"
#include "generatedimage.h"

namespace {
// Draws and sizes each chat row from the model's roles alone, keeping no state between rows. The
// sender picks the branch: "user" gives a text bubble, "ai" a picture, and for other senders
// nothing is painted. paint and sizeHint share measureContentSize, so the bubble and the row's
// height follow the same wrapping.
constexpr int kIndent = 40;
constexpr int kTextPadding = 12;
constexpr int kBubbleRadius = 8;
// The row's width less the indent on both sides and the bubble's padding.
constexpr int kWrapMargin = 80 + 24;
// Of these 48 pixels, 24 are the bubble's top and bottom padding and 24 the gap below it.
constexpr int kUserRowExtra = 48;
const QColor kBubbleColour(243, 243, 243);
const QColor kActionBoxColour(102, 103, 97);
// Measured from the row's corner, not the picture's: with the indent of 40, the box starts 172
// pixels into the picture.
const QRect kActionBox(212, 12, 96, 32);

bool isUser(const QModelIndex& index)
{
    return index.data(ChatGPTModel::SenderRole).toString() == QLatin1String("user");
}

bool isPicture(const QModelIndex& index)
{
    return index.data(ChatGPTModel::SenderRole).toString() == QLatin1String("ai");
}
} // namespace

ChatGPTDelegate::ChatGPTDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// A row 600 wide leaves 496 for the text.
QSize ChatGPTDelegate::measureContentSize(const QStyleOptionViewItem& option, const QString& text) const
{
    return ChatTextSize::measure(option.font, option.rect.width() - kWrapMargin, text);
}

void ChatGPTDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const int x = option.rect.left();
    const int y = option.rect.top();
    if (isUser(index)) {
        const QString text = index.data(ChatGPTModel::ContentRole).toString();
        const QSize size = measureContentSize(option, text);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kBubbleColour);
        painter->drawRoundedRect(
            QRect(x + kIndent, y, size.width() + 2 * kTextPadding, size.height() + 2 * kTextPadding), kBubbleRadius,
            kBubbleRadius);
        // The bubble was filled without a pen, and text needs one to be visible.
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->setFont(option.font);
        painter->drawText(QRect(x + kIndent + kTextPadding, y + kTextPadding, size.width(), size.height()),
                          Qt::TextWordWrap, text);
    } else if (isPicture(index)) {
        // The content is a file path here; if it can't be read, the image is null and the square
        // stays empty.
        const QImage picture(index.data(ChatGPTModel::ContentRole).toString());
        const QRect square(x + kIndent, y, GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(square), kBubbleRadius, kBubbleRadius);
        // Rounds the corners of the picture; the restore at the end lifts the clip, so that it
        // doesn't carry over to what is painted next.
        painter->setClipPath(clip);
        if (!picture.isNull())
            painter->drawImage(square, picture);
        if (index.data(ChatGPTModel::ActionsShownRole).toBool()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(kActionBoxColour);
            painter->drawRoundedRect(kActionBox.translated(x, y), kBubbleRadius, kBubbleRadius);
        }
    }
    painter->restore();
}

QSize ChatGPTDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (isPicture(index))
        return {option.rect.width(), kPictureRowHeight};
    const QSize text = measureContentSize(option, index.data(ChatGPTModel::ContentRole).toString());
    return {option.rect.width(), text.height() + kUserRowExtra};
}
