// Paints each row of the font popup: the font's name in its own typeface.
#pragma once

#include <QStyledItemDelegate>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluFontDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FluFontDelegate(QObject* parent = nullptr);

    // The option's width and 42 pixels, unscaled.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
