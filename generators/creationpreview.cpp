// The creation dialog's preview pane.
#include "creationpreview.h"

#include <QPainter>

#include "qc_applicationwindow.h"

// Shows the facade's creation drawing in a widget. Each time the pane is shown it hands its
// current size to the facade, and each repaint lets the facade draw over the styled background.
CreationPreview::CreationPreview(QC_ApplicationWindow& facade, QWidget* parent) : QWidget(parent), facade(facade)
{
    setObjectName(QStringLiteral("CreationPreview"));
    setAttribute(Qt::WA_StyledBackground);
}

void CreationPreview::responseRedraw() { update(); }

void CreationPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    facade.slotCreationInit(width(), height());
}

void CreationPreview::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    facade.slotCreationDraw(&painter);
}
