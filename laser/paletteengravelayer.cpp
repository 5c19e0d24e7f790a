// The engrave-layer palette.
#include "paletteengravelayer.h"

#include <QListWidget>

#include "dialogbody.h"
#include "engravelayerheader.h"
#include "engravelayeritem.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "layercommandstrip.h"
#include "layerrowcommands.h"
#include "paletteengravelayerprivate.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kLayerPaletteRowHeight = 28;
// The facade's speeds are mm/min; this palette shows them so.
constexpr double kLayerPaletteSpeedScale = 1.0;

} // namespace

void PaletteEngraveLayerPrivate::setupUi(QWidget* palette)
{
    body = addDialogBody(palette);
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    header = new EngraveLayerHeader(body);
    listWidget = new QListWidget(body);
    listWidget->setObjectName(QStringLiteral("ListWidget"));
    listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    const LayerCommandStrip strip(body);
    control = strip.strip;
    control->setAttribute(Qt::WA_StyledBackground);
    buttonUp = strip.up;
    buttonDown = strip.down;
    buttonDelete = strip.remove;

    column->addWidget(header);
    column->addWidget(listWidget);
    column->addWidget(control);
    applyStyleSheet(palette);
}

void PaletteEngraveLayerPrivate::applyStyleSheet(QWidget* palette)
{
    const bool dark = themeMode == FluThemeType::Dark;
    palette->setStyleSheet(QStringLiteral("#Body{background:%1;}").arg(LayerListLook::background(dark))
                           + LayerListLook::rules(dark));
    for (FluToolButton* button : {buttonUp, buttonDown, buttonDelete})
        button->applyStyleSheet();
}

void PaletteEngraveLayerPrivate::createConnections()
{
    rowCommands = new LayerRowCommands(listWidget);
    // Until the first move the list's own changes select the changed row; after it they leave the selection alone.
    connect(listWidget, &QListWidget::itemChanged, rowCommands, [this](QListWidgetItem* item) {
        if (!rowCommands->moved())
            rowCommands->select(listWidget->row(item));
    });
    connect(buttonUp, &FluToolButton::clicked, rowCommands, &LayerRowCommands::moveUp);
    connect(buttonDown, &FluToolButton::clicked, rowCommands, &LayerRowCommands::moveDown);
    connect(buttonDelete, &FluToolButton::clicked, rowCommands, &LayerRowCommands::removeSelected);
}

PaletteEngraveLayer::PaletteEngraveLayer(QWidget* parent)
    : QWidget(parent), d(std::make_unique<PaletteEngraveLayerPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
}

PaletteEngraveLayer::~PaletteEngraveLayer() = default;

int PaletteEngraveLayer::getRowCount() const { return d->listWidget->count(); }

void PaletteEngraveLayer::updateLayerInfos()
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    const int keptRow = d->rowCommands->selectedRow();
    setLayerIds(facade->getAllValidLayerIds());
    // The rows list only the layers in use: the selection's (or the active) layer's row is found by its
    // identifier.
    setCurrentLayerIndex(d->rowCommands->currentRowFor(facade->getSelectionLayerId(), keptRow));
}

void PaletteEngraveLayer::setLayerIds(const std::vector<int>& ids)
{
    QListWidget* list = d->listWidget;
    for (int row = list->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = list->item(row);
        delete list->itemWidget(item);
        delete list->takeItem(row);
    }
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    const int rowHeight = FluScale::scaled(kLayerPaletteRowHeight);
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        const int id = ids[static_cast<size_t>(i)];
        auto* item = new QListWidgetItem(list);
        auto* row = new EngraveLayerItem(list);
        row->setRow(i);
        row->setLayerId(id);
        row->setLayerMode(facade->getLayerMode(id));
        row->setSpeedUnitScale(kLayerPaletteSpeedScale);
        row->setLayerSpeed(facade->getLayerSpeed(id));
        row->setLayerPower(facade->getLayerPower(id));
        row->setLayerView(facade->getLayerView(id));
        row->setLayerOutput(facade->getLayerOutput(id));
        item->setSizeHint(QSize(0, rowHeight));
        list->setItemWidget(item, row);
    }
    d->rowCommands->nameRows();
}

void PaletteEngraveLayer::setCurrentLayerIndex(int row)
{
    // The row the buttons act on is the one the user sees highlighted: building the rows announced each new
    // one as changed, which would otherwise leave the last row selected behind the current one.
    d->rowCommands->setCurrentRow(row);
}

int PaletteEngraveLayer::getSelectedRow() const { return d->rowCommands->selectedRow(); }
