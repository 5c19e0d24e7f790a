// Paints the chat model's entries: prompts as grey bubbles, pictures as rounded squares with their action box.
#pragma once

#include <QStyledItemDelegate>

class ChatGPTDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // A picture entry's height: the picture and the gap below it.
    static constexpr int kPictureRowHeight = 304;

    explicit ChatGPTDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The text's size wrapped to the row's width less the bubble's indent and padding; one line measures its
    // advance.
    QSize measureContentSize(const QStyleOptionViewItem& option, const QString& text) const;
};
