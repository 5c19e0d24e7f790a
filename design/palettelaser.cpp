// The laser palette: its buttons, the engrave-layer list rebuilt from the facade, and the row commands.
#include "palettelaser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>

#include "cameracommands.h"
#include "camerawindow.h"
#include "engravelayerheader.h"
#include "engravelayeritem.h"
#include "fluevent.h"
#include "fluscale.h"
#include "flugridlayout.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "formfollow.h"
#include "layercommandstrip.h"
#include "layerrowcommands.h"
#include "iconbutton.h"
#include "fluvboxlayout.h"
#include "laserdef.h"
#include "machinecommandwindow.h"
#include "machinereadoutwindow.h"
#include "palettelaserprivate.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_units.h"
#include "viewwindow.h"

namespace {
constexpr int kLaserRowHeight = 28;

FluPushButton* makeGridButton(QWidget* parent, FluIconType::IconName icon)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedHeight(button, 32);
    button->setIcon(icon);
    button->setIconSize(20);
    button->applyStyleSheet();
    return button;
}

// mm/min per shown speed unit, by the preferences: per second or minute, millimetres or inches.
double laserSpeedScale()
{
    // The two factors multiply: inches per second give 25.4 * 60 = 1524, so a layer speed of 3048
    // mm/min is shown as 2. With millimetres per minute the scale is 1.
    const double unit = ViewWindow::installedUnitMm() ? 1.0 : RS_Units::MillimetresPerInch;
    const double time = ViewWindow::installedLaserFeedSec() ? RS_Units::SecondsPerMinute : 1.0;
    return unit * time;
}
} // namespace

// Builds three blocks from top to bottom: the machine and camera buttons, the layer list under its
// header, and the strip of row commands. Has to run before createConnections, which connects these
// widgets.
void PaletteLaserPrivate::setupUi(QWidget* palette)
{
    auto* outer = new FluVBoxLayout(palette);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(palette);
    // The name applyStyleSheet selects as #LaserBody; change both together or the background and
    // border are lost.
    body->setObjectName(QStringLiteral("LaserBody"));
    outer->addWidget(body);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(24);
    bodyLayout->setContentsMargins(16, 20, 16, 24);

    auto* buttonBlock = new FluVBoxLayout();
    buttonBlock->setSpacing(12);
    buttonBlock->setContentsMargins(0, 0, 0, 0);
    auto* grid = new FluGridLayout();
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    buttonOverlay = makeGridButton(body, FluIconType::Camera);
    buttonTrace = makeGridButton(body, FluIconType::ImageTrace);
    buttonCamera = IconButton::make(body, FluIconType::Settings, 24, 18, FluToolButtonType::General);
    buttonMove = makeGridButton(body, FluIconType::Location2);
    buttonHome = makeGridButton(body, FluIconType::Reset2);
    buttonFocus = makeGridButton(body, FluIconType::Focus2);
    grid->addWidget(buttonOverlay, 0, 0);
    grid->addWidget(buttonTrace, 0, 1);
    grid->addWidget(buttonCamera, 0, 2);
    grid->addWidget(buttonMove, 1, 0);
    grid->addWidget(buttonHome, 1, 1);
    grid->addWidget(buttonFocus, 2, 0);
    buttonBlock->addLayout(grid);
    bodyLayout->addLayout(buttonBlock);

    auto* layerBlock = new FluVBoxLayout();
    layerBlock->setSpacing(6);
    layerBlock->setContentsMargins(0, 0, 0, 0);
    header = new EngraveLayerHeader(body);
    layerBlock->addWidget(header);
    listWidget = new QListWidget(body);
    listWidget->setObjectName(QStringLiteral("ListWidget"));
    // The row commands act on one selected row, so the list allows no more than that.
    listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    layerBlock->addWidget(listWidget);
    bodyLayout->addLayout(layerBlock);

    // The strip object is a local that hands over the widgets it made. The pointers are kept in
    // members because createConnections and applyStyleSheet need the buttons later.
    const LayerCommandStrip strip(body);
    control = strip.strip;
    buttonUp = strip.up;
    buttonDown = strip.down;
    buttonDelete = strip.remove;
    bodyLayout->addWidget(control);
    bodyLayout->addStretch();

    // Texts and styles come last, since both calls dereference the buttons made above.
    retranslateUi(palette);
    applyStyleSheet(palette);
}

// Looks the texts up afresh on each call, so it can be repeated after a change of language. The
// camera settings button carries an icon without text and is left out.
void PaletteLaserPrivate::retranslateUi(QWidget*)
{
    buttonOverlay->setText(QCoreApplication::translate("PaletteLaser", "Update Overlay"));
    buttonTrace->setText(QCoreApplication::translate("PaletteLaser", "Trace"));
    buttonMove->setText(QCoreApplication::translate("PaletteLaser", "Fast move"));
    buttonHome->setText(QCoreApplication::translate("PaletteLaser", "Home"));
    buttonFocus->setText(QCoreApplication::translate("PaletteLaser", "Focus"));
}

void PaletteLaserPrivate::applyStyleSheet(QWidget* palette)
{
    const bool dark = themeMode == FluThemeType::Dark;
    palette->setStyleSheet(QStringLiteral("#LaserBody{background:%1;border-bottom:1px solid #F3F3F3;}")
                               .arg(LayerListLook::background(dark))
                           + LayerListLook::rules(dark));
    for (FluPushButton* button : {buttonOverlay, buttonTrace, buttonMove, buttonHome, buttonFocus})
        button->applyStyleSheet();
    for (FluToolButton* button : {buttonCamera, buttonUp, buttonDown, buttonDelete})
        button->applyStyleSheet();
}

// Collects what the list shows into one value that can be compared with the last one built.
// Without a facade the result has no rows but still has the speed scale. Speeds stay in the
// facade's unit here and are divided by the scale when they go to a row.
PaletteLaserPrivate::LayerSnapshot PaletteLaserPrivate::readLayers()
{
    LayerSnapshot snapshot;
    snapshot.speedScale = laserSpeedScale();
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!facade)
        return snapshot;
    snapshot.currentLayerId = facade->getSelectionLayerId();
    for (int id : facade->getAllValidLayerIds()) {
        snapshot.rows.push_back({id, facade->getLayerMode(id), facade->getLayerSpeed(id), facade->getLayerPower(id),
                                 facade->getLayerView(id), facade->getLayerOutput(id)});
    }
    return snapshot;
}

// Tells whether the existing row widgets can be kept. Ids are compared by position, so layers 3, 5
// against 5, 3 count as different. The scale matters because a row receives its unit scale in
// setLayerIds only, so new units need new rows.
bool PaletteLaserPrivate::sameRows(const LayerSnapshot& snapshot) const
{
    if (snapshot.speedScale != built.speedScale || snapshot.rows.size() != built.rows.size())
        return false;
    for (size_t i = 0; i < snapshot.rows.size(); ++i) {
        if (snapshot.rows[i].id != built.rows[i].id)
            return false;
    }
    return true;
}

bool PaletteLaserPrivate::editingRow() const
{
    const QWidget* focus = QApplication::focusWidget();
    // True for a focused widget inside the list, such as a row's field. isAncestorOf does not
    // count the list itself, so focus on the bare list does not hold back an update.
    return focus != nullptr && listWidget->isAncestorOf(focus);
}

void PaletteLaserPrivate::onProduceStateInfoEvent(QVariantMap)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    // The event's own data is ignored; the state is read from the readout window, and any finished
    // value other than 1 is passed over. Without that window nothing happens.
    if (window && window->getDeviceProduceState().finished == 1)
        q_ptr->produceFinish();
}

PaletteLaser::PaletteLaser(QWidget* parent) : QWidget(parent), d(std::make_unique<PaletteLaserPrivate>(this))
{
    // The slot is given by name as a string, so renaming onProduceStateInfoEvent means changing
    // this text too; the compiler will not notice a mismatch.
    d->produceEvent =
        new FluEvent(QStringLiteral("ProduceStateInfo"), QStringLiteral("onProduceStateInfoEvent"), d.get());
    d->produceEvent->registerAndInit();
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    createConnections();
}

PaletteLaser::~PaletteLaser() = default;

int PaletteLaser::getRowCount() const { return d->listWidget->count(); }

// Brings the list in line with the facade by the cheapest way that fits: nothing when the snapshot
// equals the built one, a postponement while a row is being edited, new values in the kept rows
// when the layers and units are the same, and otherwise a rebuild through setLayerIds.
void PaletteLaser::updateLayerInfos()
{
    PaletteLaserPrivate::LayerSnapshot snapshot = PaletteLaserPrivate::readLayers();
    // The flag forces the first build; otherwise a first snapshot equal to the default one would
    // pass for a list already shown.
    if (d->everBuilt && snapshot == d->built)
        return;
    // Rebuilding would drop the text being typed; the rows follow once the focus leaves the list.
    if (d->editingRow()) {
        // The built snapshot is left as it was, so the call made by the focusChanged handler still
        // sees the difference and carries out the update.
        d->rebuildPending = true;
        return;
    }
    d->rebuildPending = false;
    // The same layers in the same order and units: the rows take the new values in place, which costs a small
    // part of making them again, and the highlighted row stays.
    if (d->everBuilt && d->sameRows(snapshot) && getRowCount() == static_cast<int>(snapshot.rows.size())) {
        for (int i = 0; i < getRowCount(); ++i) {
            auto* row = qobject_cast<EngraveLayerItem*>(d->listWidget->itemWidget(d->listWidget->item(i)));
            const PaletteLaserPrivate::LayerRowValues& values = snapshot.rows[static_cast<size_t>(i)];
            // Rows whose values did not change are skipped, which leaves their widgets untouched.
            if (row == nullptr || values == d->built.rows[static_cast<size_t>(i)])
                continue;
            row->setLayerMode(values.mode);
            row->setLayerSpeed(values.speed / snapshot.speedScale);
            row->setLayerPower(values.power);
            row->setLayerView(values.view);
            row->setLayerOutput(values.output);
        }
        const bool currentChanged = rowCommands->currentLayerChanged(snapshot.currentLayerId);
        // Replaced only after the loop, which compares each row with the old values. The snapshot
        // is moved from here, so the lines below read from d->built.
        d->built = std::move(snapshot);
        // The highlight is set again only when the current layer changed, so an update of mere
        // values does not move it.
        if (currentChanged)
            setCurrentLayerIndex(rowCommands->currentRowFor(d->built.currentLayerId, rowCommands->selectedRow()));
        return;
    }
    d->everBuilt = true;
    // The ids are copied out before the snapshot is moved into d->built.
    std::vector<int> ids;
    ids.reserve(snapshot.rows.size());
    for (const auto& row : snapshot.rows)
        ids.push_back(row.id);
    // Made again, the rows have no selected row of their own.
    const int keptRow = rowCommands->selectedRow();
    d->built = std::move(snapshot);
    setLayerIds(ids);
    setCurrentLayerIndex(rowCommands->currentRowFor(d->built.currentLayerId, keptRow));
}

void PaletteLaser::setLayerIds(const std::vector<int>& ids)
{
    QListWidget* list = d->listWidget;
    // Removing rows can change the current row, and each change would reach
    // LayerRowCommands::select through currentRowChanged while the list is half cleared. With the
    // signals blocked, the selection has to be cleared by hand below.
    const QSignalBlocker blocker(list);
    // Goes from the last row to the first, so a removal does not shift the rows still to be
    // visited.
    for (int row = list->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = list->item(row);
        delete list->itemWidget(item);
        // takeItem passes ownership of the item to the caller, so it has to be deleted here.
        delete list->takeItem(row);
    }
    rowCommands->select(-1);
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // Without a facade the list stays empty, with no row selected.
    if (!facade)
        return;
    const double scale = laserSpeedScale();
    const int rowHeight = FluScale::scaled(kLaserRowHeight);
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        const int id = ids[static_cast<size_t>(i)];
        auto* rowWidget = new EngraveLayerItem(list);
        // Constructed with the list as parent, the item appends itself. The list was emptied
        // above, so the item's row equals i, the number given to its widget.
        auto* item = new QListWidgetItem(list);
        rowWidget->setRow(i);
        rowWidget->setLayerId(id);
        rowWidget->setLayerMode(facade->getLayerMode(id));
        rowWidget->setSpeedUnitScale(scale);
        // The row gets the speed in the shown unit, together with the scale that leads back: 3000
        // mm/min at scale 60 is passed as 50.
        rowWidget->setLayerSpeed(facade->getLayerSpeed(id) / scale);
        rowWidget->setLayerPower(facade->getLayerPower(id));
        rowWidget->setLayerView(facade->getLayerView(id));
        rowWidget->setLayerOutput(facade->getLayerOutput(id));
        // The height alone matters in this hint: it gives the row its scaled height, while the
        // width is left at 0.
        item->setSizeHint(QSize(0, rowHeight));
        list->setItemWidget(item, rowWidget);
    }
    rowCommands->nameRows();
}

void PaletteLaser::setCurrentLayerIndex(int row) { rowCommands->setCurrentRow(row); }

int PaletteLaser::getSelectedRow() const { return rowCommands->selectedRow(); }

void PaletteLaser::setCameraButtonsVisible(bool visible)
{
    d->buttonOverlay->setVisible(visible);
    d->buttonTrace->setVisible(visible);
    d->buttonCamera->setVisible(visible);
}

void PaletteLaser::setTouchButtonVisible(bool visible) { d->buttonFocus->setVisible(visible); }

void PaletteLaser::produceFinish() {}

void PaletteLaser::createConnections()
{
    // Made here, after setupUi, because it works on the list widget. updateLayerInfos and
    // setLayerIds dereference it, so neither may run before this line.
    rowCommands = new LayerRowCommands(d->listWidget);
    // The highlighted row is the one the commands act on, however it became current.
    connect(d->listWidget, &QListWidget::currentRowChanged, rowCommands, &LayerRowCommands::select);
    connect(d->buttonUp, &FluToolButton::clicked, rowCommands, &LayerRowCommands::moveUp);
    connect(d->buttonDown, &FluToolButton::clicked, rowCommands, &LayerRowCommands::moveDown);
    connect(d->buttonDelete, &FluToolButton::clicked, rowCommands, &LayerRowCommands::removeSelected);
    // The application object outlives the palette, so the context is d: once d is destroyed the
    // connection ends, and a later focus change cannot run the lambda on a palette that is going
    // away.
    connect(qApp, &QApplication::focusChanged, d.get(), [this] {
        // Moving from one field to another inside the list keeps the update waiting; it runs once
        // the focus is outside the rows.
        if (d->rebuildPending && !d->editingRow())
            updateLayerInfos();
    });
    // Connects a button to a command of the machine window. The window is looked up at each click,
    // so it may appear or go after the palette is made, and a click without one does nothing. The
    // command is captured by value because the lambda outlives this call.
    const auto forward = [this](FluPushButton* button, void (MachineCommandWindow::*command)()) {
        connect(button, &FluPushButton::clicked, this, [command] {
            if (MachineCommandWindow* window = MachineCommandWindow::get())
                (window->*command)();
        });
    };
    // The camera buttons reach the main window's camera.
    connect(d->buttonOverlay, &FluPushButton::clicked, this, [] {
        if (CameraWindow* window = CameraWindow::get())
            window->getCamera().onDeviceOverlayClicked();
    });
    connect(d->buttonTrace, &FluPushButton::clicked, this, [] {
        if (CameraWindow* window = CameraWindow::get())
            window->getCamera().onDeviceTraceClicked();
    });
    connect(d->buttonCamera, &FluToolButton::clicked, this, [] {
        // Unlike the two buttons above, this one calls the window itself and not its camera.
        if (CameraWindow* window = CameraWindow::get())
            window->onDeviceCameraSetingClicked();
    });
    forward(d->buttonMove, &MachineCommandWindow::onDeviceMove);
    forward(d->buttonHome, &MachineCommandWindow::onDeviceHomeClicked);
    forward(d->buttonFocus, &MachineCommandWindow::onDeviceFocusClicked);
}
