// Paints a clip-art item as a rounded tile with its thumbnail, three to a row of the clip-art list.
#pragma once

#include <QStyledItemDelegate>

class IconDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit IconDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // In a clip-art list a square of (list width - 30 × ratio - 3 × spacing) / 3; elsewhere the base size.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
