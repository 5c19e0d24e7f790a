// The clip-art panel's grid of thumbnails.
#include "clipartlistview.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "clipartdrag.h"
#include "clipartlistviewprivate.h"
#include "iconmodel.h"

// Turns a press on a thumbnail into a drag of its SVG path, and a left double-click into a signal
// with the same path. Both handlers map the pointer to a model index and read the path from its
// display role.
ClipartListView::ClipartListView(QWidget* parent) : FluListView(parent), d(std::make_unique<ClipartListViewPrivate>())
{}

ClipartListView::~ClipartListView() = default;

QMimeData* ClipartListView::clipartMimeData(const QString& svgPath)
{
    auto* mime = new QMimeData();
    mime->setData(ClipartDrag::mimeType(), svgPath.toUtf8());
    return mime;
}

void ClipartListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        auto* drag = new QDrag(this);
        // The drag takes ownership of the mime data, so nothing here deletes it.
        drag->setMimeData(clipartMimeData(index.data(Qt::DisplayRole).toString()));
        const QPixmap thumbnail = IconModel::thumbnailPixmap(index.data(IconModel::ThumbnailRole).toString());
        if (!thumbnail.isNull())
            drag->setPixmap(thumbnail);
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    }
    FluListView::mousePressEvent(event);
}

void ClipartListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        event->accept();
        emit clipartChosen(index.data(Qt::DisplayRole).toString());
        // Returning here keeps the base list from handling this double-click too; other buttons
        // and empty space still reach it.
        return;
    }
    FluListView::mouseDoubleClickEvent(event);
}
