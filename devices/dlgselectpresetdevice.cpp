// The list of machines known in advance, one of which is added to the device list.
#include "dlgselectpresetdevice.h"

#include <QListWidget>

#include "deviceitem.h"
#include "dialogbody.h"
#include "dialogbuttonsize.h"
#include "dlgselectpresetdeviceprivate.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "devicelistwindow.h"

namespace {
// Lists the window's preset machines and adds the chosen one to the device list. Each time the
// dialog is shown the list is filled again from the window, with the earlier choice put back.
// Clicks and highlight changes both end in selectedIndex, which Ok passes to the window before
// closing. That index is a position in the window's preset list, so the rows have to stay in the
// same order as the presets.
constexpr int kPresetWidth = 360;
constexpr int kPresetHeight = 400;
} // namespace

void DlgSelectPresetDevicePrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(12);
    column->setContentsMargins(20, 24, 20, 32);
    header = new FluText(body);
    column->addWidget(header);
    list = new QListWidget(body);
    // The name ties the list to the #PresetList rules, including the one that colours the selected
    // row.
    list->setObjectName(QStringLiteral("PresetList"));
    column->addWidget(list);
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    cancelButton = new FluPushButton(body);
    FluScale::setFixedSize(cancelButton, kDialogButtonWidth, kDialogButtonHeight);
    okButton = new FluPushButton(body);
    FluScale::setFixedSize(okButton, kDialogButtonWidth, kDialogButtonHeight);
    okButton->setButtonType(FluPushButtonType::Highlight);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    column->addLayout(buttons);
    FluScale::setFixedSize(q_ptr, kPresetWidth, kPresetHeight);
    q_ptr->setIsFixedSize(true);
    retranslateUi();
    applyStyleSheet();
}

void DlgSelectPresetDevicePrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgSelectPresetDevice::tr("Select Preset Device"));
    header->setText(DlgSelectPresetDevice::tr("Preset Device List"));
    cancelButton->setText(DlgSelectPresetDevice::tr("Cancel"));
    okButton->setText(DlgSelectPresetDevice::tr("Ok"));
}

void DlgSelectPresetDevicePrivate::applyStyleSheet()
{
    // The texts take the theme's colour, so the body follows the theme to keep them readable.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    // The list is a little darker than the body in the dark theme, with a border of its own
    // colour; in the light theme both are white and the grey border separates them.
    const QString background = dark ? QStringLiteral("#434343") : QStringLiteral("#FFF");
    const QString listBackground = dark ? QStringLiteral("#3B3B3B") : QStringLiteral("#FFF");
    const QString border = dark ? QStringLiteral("#3B3B3B") : QStringLiteral("#E8E8E8");
    q_ptr->setStyleSheet(
        QStringLiteral("#Body{background:%1;}#PresetList{background:%2;border:1px solid %3;}"
                       "#PresetList::item:selected{background:%4;}")
            .arg(background, listBackground, border, dark ? QStringLiteral("#555555") : QStringLiteral("#CCE8FF")));
    header->applyStyleSheet();
    cancelButton->applyStyleSheet();
    okButton->applyStyleSheet();
}

void DlgSelectPresetDevicePrivate::createConnections()
{
    connect(list, &QListWidget::itemClicked, q_ptr, &DlgSelectPresetDevice::onListItemClicked);
    // Ok adds the highlighted preset, however it came to be highlighted.
    connect(list, &QListWidget::currentRowChanged, q_ptr, [this](int row) {
        // Row -1 means that no row is current, as when the list is emptied; it is ignored, so the
        // last real choice stays.
        if (row >= 0)
            q_ptr->selectedIndex = row;
    });
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    // Ok goes to the slot and not straight to accept, because the preset has to be added before
    // the dialog closes.
    connect(okButton, &FluPushButton::clicked, q_ptr, &DlgSelectPresetDevice::onButtonConfirmClicked);
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
}

DlgSelectPresetDevice::DlgSelectPresetDevice(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgSelectPresetDevicePrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

DlgSelectPresetDevice::~DlgSelectPresetDevice() = default;

QListWidget* DlgSelectPresetDevice::getList() const { return d->list; }

// Without a window the names stay empty and the list is shown empty.
void DlgSelectPresetDevice::loadPresetDeviceList()
{
    QStringList names;
    if (DeviceListWindow* window = DeviceListWindow::get()) {
        // Appending in the window's order is what makes a row number usable as a preset index.
        for (const std::shared_ptr<LaserDevice>& preset : window->getPresetDeviceList())
            names.append(preset->getDisplayName());
    }
    // Emptying the list moves the highlight row by row: the choice is the one before.
    const int chosen = selectedIndex;
    DeviceItem::fillList(d->list, names);
    // With row 2 chosen, emptying the list can report rows 1 and 0 to the currentRowChanged
    // handler, which stores them; this puts the 2 back.
    selectedIndex = chosen;
    // The row Ok adds shows highlighted.
    if (chosen < d->list->count())
        d->list->setCurrentRow(chosen);
}

void DlgSelectPresetDevice::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, and again at each showing, so presets
    // changed in the meantime appear.
    loadPresetDeviceList();
    FluDialog::showEvent(event);
}

// Stores the row even when it is already the current one, a click that currentRowChanged does not
// report.
void DlgSelectPresetDevice::onListItemClicked(QListWidgetItem* item) { selectedIndex = d->list->row(item); }

// Closes as accepted even when there is no window and nothing was added, so an accepted result
// alone does not prove that a device was added.
void DlgSelectPresetDevice::onButtonConfirmClicked()
{
    // Every preset added is a copy with an identifier of its own.
    if (DeviceListWindow* window = DeviceListWindow::get())
        window->addDeviceFromPresetList(selectedIndex);
    accept();
}
