// The Wi-Fi page of the connect dialog.
#include "connectwifi.h"

#include <QLabel>

#include "connectpagerow.h"
#include "connectwifiprivate.h"
#include "flucombobox.h"
#include "flulocale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "machinemodel.h"
#include "devicelistwindow.h"

// Builds the page from two combo rows, a network card and a device, and keeps the first in step
// with the second. The constructor creates the widgets before it connects them. Names come in
// through the two setters, and a click on a refresh button only emits the page's signal. A chosen
// device goes to onDeviceIndexChanged, which looks it up by position in the device list and either
// locks the network row on "(Auto)" or gives it back.
void ConnectWiFiPrivate::setupUi()
{
    auto* column = new FluVBoxLayout(q_ptr);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    const ConnectPageRow network = addConnectPageRow(q_ptr, column, QStringLiteral("None"), 20);
    networkCaption = network.caption;
    networkCombo = network.combo;
    networkRefresh = network.refresh;
    const ConnectPageRow device = addConnectPageRow(q_ptr, column, QStringLiteral("None"), 0);
    deviceCaption = device.caption;
    deviceCombo = device.combo;
    deviceRefresh = device.refresh;
    column->addStretch();
    retranslateUi();
    applyStyleSheet();
}

void ConnectWiFiPrivate::retranslateUi()
{
    networkCaption->setText(ConnectWiFi::tr("Select Local Network Card"));
    deviceCaption->setText(ConnectWiFi::tr("Select Device"));
}

void ConnectWiFiPrivate::applyStyleSheet()
{
    networkCombo->applyStyleSheet();
    deviceCombo->applyStyleSheet();
    networkRefresh->applyStyleSheet();
    deviceRefresh->applyStyleSheet();
}

void ConnectWiFiPrivate::setNetworkEnabled(bool enabled)
{
    networkCombo->setEnabled(enabled);
    networkRefresh->setEnabled(enabled);
    applyStyleSheet();
}

void ConnectWiFiPrivate::createConnections()
{
    connect(networkRefresh, &FluToolButton::clicked, q_ptr, &ConnectWiFi::refreshNetwork);
    connect(deviceRefresh, &FluToolButton::clicked, q_ptr, &ConnectWiFi::refreshDevice);
    connect(deviceCombo, &FluComboBox::indexChanged, q_ptr, &ConnectWiFi::onDeviceIndexChanged);
    // The private object is the context, so the connection ends with it and the lambda never runs
    // on captions that are gone.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this](FluLocaleType::LocaleMode mode) {
        localeMode = mode;
        retranslateUi();
    });
}

ConnectWiFi::ConnectWiFi(QWidget* parent) : QWidget(parent), d(std::make_unique<ConnectWiFiPrivate>(this))
{
    d->localeMode = FluLocale::getInstance()->getLocaleMode();
    d->setupUi();
    d->createConnections();
}

// Defaulted here, where the private class is complete, because unique_ptr needs the full type to
// delete it.
ConnectWiFi::~ConnectWiFi() = default;

void ConnectWiFi::setNetworkNames(const QList<QString>& names)
{
    networkNames = names;
    d->networkCombo->setItemIcons(QList<FluIconType::IconName>(names.size(), FluIconType::Wifi));
    d->networkCombo->setItemTexts(names);
    d->networkCombo->setIndex(0);
    // Selecting position 0 can replace the "(Auto)" shown for a device with its own link, so it is
    // put back.
    if (MachineModel::isOwnLinkName(d->deviceCombo->getText()))
        d->networkCombo->setText(tr("(Auto)"));
}

void ConnectWiFi::setDeviceNames(const QList<QString>& names)
{
    d->deviceCombo->setItemIcons(QList<FluIconType::IconName>(names.size(), FluIconType::Device));
    d->deviceCombo->setItemTexts(names);
    d->deviceCombo->setIndex(0);
    // Called directly, so the network row fits the first device even if setIndex signals nothing.
    onDeviceIndexChanged(0);
}

QString ConnectWiFi::getNetworkName() const { return d->networkCombo->getText(); }

QString ConnectWiFi::getDeviceName() const { return d->deviceCombo->getText(); }

int ConnectWiFi::getNetworkIndex() const { return d->networkCombo->getIndex(); }

int ConnectWiFi::getDeviceIndex() const { return d->deviceCombo->getIndex(); }

bool ConnectWiFi::isNetworkEnabled() const { return d->networkCombo->isEnabled(); }

bool ConnectWiFi::isNetworkRefreshEnabled() const { return d->networkRefresh->isEnabled(); }

void ConnectWiFi::onDeviceIndexChanged(int index)
{
    DeviceListWindow* window = DeviceListWindow::get();
    // Without a window the list is empty, so the bounds test below fails and the device counts as
    // an ordinary one. With two devices, index 2 fails it too, and at() is not reached.
    const QList<std::shared_ptr<LaserDevice>> devices =
        window ? window->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
    // The vendor's controllers find their network card themselves.
    if (index >= 0 && index < devices.size() && devices.at(index)->getControlType() == LaserDef::VELTRA) {
        d->networkCombo->setText(tr("(Auto)"));
        d->setNetworkEnabled(false);
        return;
    }
    // With no names the combo keeps its text and enabled state; the refresh button is enabled
    // either way.
    if (!networkNames.isEmpty()) {
        d->networkCombo->setText(networkNames.constFirst());
        d->networkCombo->setEnabled(true);
    }
    d->networkRefresh->setEnabled(true);
    d->applyStyleSheet();
}
