// The serial page of the connect dialog.
#include "connectusb.h"

#include <QLabel>

#include "connectpagerow.h"
#include "connectusbprivate.h"
#include "flucombobox.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "machinemodel.h"
#include "devicelistwindow.h"

// Builds the serial page and keeps its port list, typed path and device list consistent with each
// other. Choosing a device decides whether a path can be typed and which one is offered; choosing
// a port clears the typed path, and choosing row 0 asks the device window to disconnect. The page
// doesn't search for ports or devices: it signals refreshSerial or refreshDevice and is given
// names through setSerialNames and setDeviceNames. Signals are connected after the widgets are set
// up, so the set-up itself can't trigger the handlers.
void ConnectUSBPrivate::setupUi()
{
    auto* column = new FluVBoxLayout(q_ptr);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    const ConnectPageRow serial = addConnectPageRow(q_ptr, column, ConnectUSB::tr("(Choose)"), 8);
    serialCaption = serial.caption;
    serialCombo = serial.combo;
    serialRefresh = serial.refresh;
    pathEdit = new FluLineEdit(q_ptr);
    FluScale::setFixedHeight(pathEdit, 32);
    auto* pathRow = new FluHBoxLayout();
    // The right margin of 32 is the refresh button's 24 plus the row spacing of 8, so the field
    // ends where the lists above and below it end.
    pathRow->setContentsMargins(0, 0, 32, 20);
    pathRow->addWidget(pathEdit);
    column->addLayout(pathRow);
    const ConnectPageRow device = addConnectPageRow(q_ptr, column, QStringLiteral("None"), 0);
    deviceCaption = device.caption;
    deviceCombo = device.combo;
    deviceRefresh = device.refresh;
    serialRefresh->setEnabled(false);
    retranslateUi();
    applyStyleSheet();
}

void ConnectUSBPrivate::retranslateUi()
{
    serialCaption->setText(ConnectUSB::tr("Select Serial Port"));
    // The placeholder depends on ownLink as well as on the language, so it has its own method that
    // onDeviceIndexChanged calls too.
    showPathField();
    deviceCaption->setText(ConnectUSB::tr("Select Device"));
}

void ConnectUSBPrivate::showPathField()
{
    pathEdit->setEnabled(!ownLink);
    pathEdit->setPlaceholderText(ownLink ? ConnectUSB::tr("Reached through its own USB link: no port to type")
                                         : ConnectUSB::tr("Or type the port's path, e.g. /dev/ttyUSB0"));
    pathEdit->applyStyleSheet();
}

void ConnectUSBPrivate::applyStyleSheet()
{
    serialCombo->applyStyleSheet();
    deviceCombo->applyStyleSheet();
    serialRefresh->applyStyleSheet();
    deviceRefresh->applyStyleSheet();
    pathEdit->applyStyleSheet();
}

void ConnectUSBPrivate::createConnections()
{
    connect(serialRefresh, &FluToolButton::clicked, q_ptr, &ConnectUSB::refreshSerial);
    connect(deviceRefresh, &FluToolButton::clicked, q_ptr, &ConnectUSB::refreshDevice);
    connect(deviceCombo, &FluComboBox::indexChanged, q_ptr, &ConnectUSB::onDeviceIndexChanged);
    connect(serialCombo, &FluComboBox::indexChanged, q_ptr, &ConnectUSB::onSerialIndexChanged);
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this](FluLocaleType::LocaleMode mode) {
        localeMode = mode;
        retranslateUi();
    });
}

ConnectUSB::ConnectUSB(QWidget* parent) : QWidget(parent), d(std::make_unique<ConnectUSBPrivate>(this))
{
    d->localeMode = FluLocale::getInstance()->getLocaleMode();
    d->setupUi();
    d->createConnections();
}

ConnectUSB::~ConnectUSB() = default;

void ConnectUSB::setSerialNames(const QList<QString>& names)
{
    serialNames = names;
    d->serialCombo->setItemIcons(QList<FluIconType::IconName>(names.size(), FluIconType::USB));
    d->serialCombo->setItemTexts(names);
    d->serialCombo->setIndex(0);
    shownSerialIndex = 0;
    // A device on its own link needs no port, so the box reads "(Auto)" in place of the first
    // name.
    if (MachineModel::isOwnLinkName(d->deviceCombo->getText()))
        d->serialCombo->setText(tr("(Auto)"));
}

QString ConnectUSB::getSerialName() const { return d->serialCombo->getText(); }

int ConnectUSB::getSerialIndex() const { return d->serialCombo->getIndex(); }

QString ConnectUSB::getTypedPath() const { return d->pathEdit->text().trimmed(); }

void ConnectUSB::setTypedPath(const QString& path) { d->pathEdit->setText(path); }

void ConnectUSB::setSerialIndex(int index)
{
    d->serialCombo->setIndex(index);
    // Read back from the list, so the remembered row is the one it really has.
    shownSerialIndex = d->serialCombo->getIndex();
}

// The names must be in the order of DeviceListWindow::getDeviceList, because onDeviceIndexChanged
// uses the row as an index into that list.
void ConnectUSB::setDeviceNames(const QList<QString>& names)
{
    d->deviceCombo->setItemIcons(QList<FluIconType::IconName>(names.size(), FluIconType::Device));
    d->deviceCombo->setItemTexts(names);
    d->deviceCombo->setIndex(0);
    // Called directly so that the page is brought up to date even if row 0 was already selected.
    onDeviceIndexChanged(0);
}

QString ConnectUSB::getDeviceName() const { return d->deviceCombo->getText(); }

int ConnectUSB::getDeviceIndex() const { return d->deviceCombo->getIndex(); }

void ConnectUSB::setDeviceIndex(int index) { d->deviceCombo->setIndex(index); }

void ConnectUSB::setSerialRefreshEnabled(bool enabled)
{
    d->serialRefresh->setEnabled(enabled);
    d->serialRefresh->applyStyleSheet();
}

void ConnectUSB::onDeviceIndexChanged(int index)
{
    const DeviceListWindow* window = DeviceListWindow::get();
    const QList<std::shared_ptr<LaserDevice>> devices =
        window ? window->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
    // With three devices, rows 0 to 2 pass. Without a window the list is empty, so any row ends
    // here with only the refresh button turned on.
    if (index < 0 || index >= devices.size()) {
        setSerialRefreshEnabled(true);
        return;
    }
    // Every kind of device takes a typed port (the vendor's controllers a port name or an address too); the one
    // typed for this device last time is offered again. The model reached over the controller's own USB link has
    // no port to type.
    d->ownLink = MachineModel::isOwnLinkName(devices.at(index)->getDisplayName());
    d->pathEdit->setText(d->ownLink ? QString() : devices.at(index)->getTypedPort());
    d->showPathField();
    // This kind gets a fixed list of two entries with the second, "(Auto)", selected, and there is
    // nothing to refresh.
    if (devices.at(index)->getControlType() == LaserDef::VELTRA) {
        vendorDevice = true;
        const QList<QString> automatic{tr("(Choose)"), tr("(Auto)")};
        d->serialCombo->setItemIcons(QList<FluIconType::IconName>(automatic.size(), FluIconType::USB));
        d->serialCombo->setItemTexts(automatic);
        d->serialCombo->setIndex(1);
        shownSerialIndex = 1;
        d->serialCombo->applyStyleSheet();
        setSerialRefreshEnabled(false);
        return;
    }
    // The list was last cut to those two entries, so the real ports are asked for once. Going from
    // such a device to A and then to B signals for A only.
    if (vendorDevice) {
        emit refreshSerial();
        vendorDevice = false;
    }
    setSerialRefreshEnabled(true);
}

void ConnectUSB::onSerialIndexChanged(int index)
{
    // Saved before it is overwritten, so a refused disconnect can restore it.
    const int previous = shownSerialIndex;
    shownSerialIndex = index;
    // A port picked from the list is the one to connect: a typed path would be taken before it.
    if (index != 0) {
        d->pathEdit->clear();
        return;
    }
    DeviceListWindow* window = DeviceListWindow::get();
    if (!window)
        return;
    // Judged as every change of the link: refused (and told) while a job is on the machine, the port stays shown.
    window->disconnectUSBDevice();
    // A device still open means the disconnect was refused. With the port in row 2 and row 0
    // picked, previous is 2 and row 2 is selected again.
    if (const std::shared_ptr<LaserDevice> device = window->getCurrentDevice(); device && device->isOpen())
        setSerialIndex(previous);
}
