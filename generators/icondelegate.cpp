// Paints a clip-art item as a rounded tile with its thumbnail.
#include "icondelegate.h"

#include <QPainter>

#include "clipartlistview.h"
#include "fluscale.h"
#include "iconmodel.h"

namespace {
const char* const kTileColour = "#F7F7F7";
constexpr int kTileRadius = 12;
// Room the list keeps beside the three tiles of a row (its scroll bar and margins).
constexpr int kRowReserve = 30;
constexpr int kTilesPerRow = 3;
} // namespace

IconDelegate::IconDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void IconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    initStyleOption(&plain, index);
    // Selection and hover show as the list's borders; no focus frame.
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);

    const QPixmap thumbnail = IconModel::thumbnailPixmap(index.data(IconModel::ThumbnailRole).toString());
    const int radius = FluScale::scaled(kTileRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QString::fromLatin1(kTileColour)));
    painter->drawRoundedRect(option.rect, radius, radius, Qt::AbsoluteSize);
    if (!thumbnail.isNull())
        painter->drawPixmap(option.rect, thumbnail);
    painter->restore();
}

QSize IconDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const ClipartListView*>(option.widget);
    if (list == nullptr)
        return QStyledItemDelegate::sizeHint(option, index);
    const int side = (list->width() - FluScale::scaled(kRowReserve) - kTilesPerRow * list->getSpacing()) / kTilesPerRow;
    return {side, side};
}
