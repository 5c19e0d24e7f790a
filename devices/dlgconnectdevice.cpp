// The modal dialog in which the user picks a device and a serial port before connecting.
#include "dlgconnectdevice.h"

#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QStackedWidget>

#include "connectip.h"
#include "connectusb.h"
#include "connectwifi.h"
#include "dialogbody.h"
#include "dlgconnectdeviceprivate.h"
#include "dlgcreatedevice.h"
#include "fluscale.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "machinemodel.h"
#include "devicelistwindow.h"

namespace {
// Builds a dialog of fixed size around a stack of three pages, and turns the position chosen on
// the serial page into a listed port or a path to open. refreshPorts fills portList from the
// system and foundPaths from a folder scan, then hands the page one row of names: "(Choose)",
// portList, foundPaths. The getters undo that order by arithmetic on the position, so both lists
// and the names must keep it. Showing the dialog reads the old choice first, then refreshes ports
// and devices.
constexpr int kConnectWidth = 560;
constexpr int kConnectHeight = 420;

} // namespace

void DlgConnectDevicePrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(20, 24, 20, 32);

    auto* tabRow = new FluHBoxLayout();
    tabRow->setContentsMargins(0, 0, 0, 24);
    tabBar = new FluTabBar(body);
    FluScale::setFixedSize(tabBar, 264, 28);
    // The serial page is the only one shown: the bar stays hidden on its first tab.
    tabBar->addTab(QStringLiteral("USB"));
    tabBar->addTab(QStringLiteral("WiFi"));
    tabBar->addTab(QStringLiteral("IP"));
    tabBar->setCurrentIndex(0);
    tabBar->hide();
    tabRow->addStretch();
    tabRow->addWidget(tabBar);
    tabRow->addStretch();
    column->addLayout(tabRow);

    pages = new QStackedWidget(body);
    usbPage = new ConnectUSB(body);
    wifiPage = new ConnectWiFi(body);
    ipPage = new ConnectIP(body);
    // The pages go in the same order as the tabs, because onTabConnectCurrentChanged uses the
    // tab's index as the page's. getDeviceIndex also counts on the serial page being page 0.
    pages->addWidget(usbPage);
    pages->addWidget(wifiPage);
    pages->addWidget(ipPage);
    pages->setCurrentIndex(0);
    column->addWidget(pages);
    column->addStretch();

    unknownRow = new QWidget(body);
    auto* unknownLayout = new FluHBoxLayout(unknownRow);
    unknownLayout->setContentsMargins(0, 0, 0, 20);
    unknownText = new FluText(unknownRow);
    // applyStyleSheet colours the text through this name, so the two must stay the same.
    unknownText->setObjectName(QStringLiteral("UnknownText"));
    createButton = new FluPushButton(unknownRow);
    createButton->setButtonType(FluPushButtonType::CreateManually);
    unknownLayout->addStretch();
    unknownLayout->addWidget(unknownText);
    unknownLayout->addWidget(createButton);
    unknownLayout->addStretch();
    column->addWidget(unknownRow);

    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(12);
    cancelButton = new FluPushButton(body);
    cancelButton->setButtonType(FluPushButtonType::General);
    FluScale::setFixedSize(cancelButton, 80, 32);
    okButton = new FluPushButton(body);
    okButton->setButtonType(FluPushButtonType::Highlight);
    FluScale::setFixedSize(okButton, 80, 32);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    buttons->addStretch();
    column->addLayout(buttons);

    // This button is in no layout; resizeEvent places it. It is made before the dialog gets its
    // fixed size below, so it exists by the time a resize event moves it.
    findButton = new FluPushButton(body);
    findButton->setButtonType(FluPushButtonType::SearchDevice);
    FluScale::setFixedSize(findButton, 90, 32);
    findButton->hide();

    FluScale::setFixedSize(q_ptr, kConnectWidth, kConnectHeight);
    q_ptr->setIsFixedSize(true);
    // These two come last because they use the labels and buttons made above without a null check.
    retranslateUi();
    applyStyleSheet();
}

void DlgConnectDevicePrivate::retranslateUi()
{
    unknownText->setText(DlgConnectDevice::tr("Unknown device?"));
    createButton->setText(DlgConnectDevice::tr("Create manually"));
    findButton->setText(DlgConnectDevice::tr("Find device"));
    cancelButton->setText(DlgConnectDevice::tr("Cancel"));
    // Accepting connects the chosen port, or only disconnects without one: the plain label fits both.
    okButton->setText(DlgConnectDevice::tr("Ok"));
    q_ptr->setWindowTitle(DlgConnectDevice::tr("Device Connect"));
}

void DlgConnectDevicePrivate::applyStyleSheet()
{
    const bool dark = themeMode == FluThemeType::Dark;
    const QString background = dark ? QStringLiteral("#434343") : FluUtils::colorToARGB(Qt::white);
    const QString text = FluUtils::colorToARGB(dark ? Qt::white : Qt::black);
    // Both places marked %2 take the text colour; arg with two strings fills them in one pass.
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:%1;}#Body QLabel{ color:%2; }#UnknownText{ color:%2; }")
                             .arg(background, text));
    // The sheet above has rules for the body and its labels, so the buttons are told to make their
    // own again.
    for (FluPushButton* button : {createButton, findButton, cancelButton, okButton})
        button->applyStyleSheet();
}

// Needs the widgets of setupUi. The theme and language handlers have this object as their context,
// so Qt drops them when it is destroyed. Each stores the new mode first; applyStyleSheet reads the
// stored theme, not the signal's argument.
void DlgConnectDevicePrivate::createConnections()
{
    connect(tabBar, &FluTabBar::currentChanged, q_ptr, &DlgConnectDevice::onTabConnectCurrentChanged);
    connect(usbPage, &ConnectUSB::refreshSerial, q_ptr, &DlgConnectDevice::onPortRefreshClicked);
    connect(usbPage, &ConnectUSB::refreshDevice, q_ptr, &DlgConnectDevice::onDeviceRefreshClicked);
    connect(createButton, &FluPushButton::clicked, q_ptr, &DlgConnectDevice::onCreateDeviceClicked);
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    connect(okButton, &FluPushButton::clicked, q_ptr, &QDialog::accept);
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this](FluThemeType::ThemeMode mode) {
        themeMode = mode;
        applyStyleSheet();
    });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this](FluLocaleType::LocaleMode mode) {
        localeMode = mode;
        retranslateUi();
    });
}

DlgConnectDevice::DlgConnectDevice(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgConnectDevicePrivate>(this))
{
    // Read before setupUi, which ends by applying the style sheet for themeMode; otherwise a
    // dialog opened in the dark theme would start with the light default.
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    d->localeMode = FluLocale::getInstance()->getLocaleMode();
    d->setupUi();
    // Connected after the set-up, so adding tabs and choosing the first one there does not reach
    // the slot.
    d->createConnections();
}

// Defined here, where DlgConnectDevicePrivate is a complete type: the unique_ptr cannot delete it
// from the header, which merely declares it.
DlgConnectDevice::~DlgConnectDevice() = default;

ConnectUSB* DlgConnectDevice::getUsbPage() const { return d->usbPage; }

ConnectWiFi* DlgConnectDevice::getWiFiPage() const { return d->wifiPage; }

ConnectIP* DlgConnectDevice::getIPPage() const { return d->ipPage; }

int DlgConnectDevice::getSerialIndex() const { return d->usbPage->getSerialIndex(); }

// The device list belongs to the serial page, so with another page in front the answer is -1, no
// device.
int DlgConnectDevice::getDeviceIndex() const
{
    return d->pages->currentIndex() == 0 ? d->usbPage->getDeviceIndex() : -1;
}

QString DlgConnectDevice::getDeviceName() const { return d->usbPage->getDeviceName(); }

// Looks at the listed ports alone and takes no notice of a typed path. A caller has to ask
// getSerialPortPath first and use this port when that is empty.
QSerialPortInfo DlgConnectDevice::getSerialPortInfo() const
{
    if (MachineModel::isOwnLinkName(getDeviceName()))
        return QSerialPortInfo();
    const int position = d->usbPage->getSerialIndex();
    // Position 0 is "(Choose)": it names no port.
    if (position < 1 || position > portList.size())
        return QSerialPortInfo();
    // With two listed ports, position 2 gives portList.at(1), while position 3 is a found path and
    // has already returned an empty port above.
    return portList.at(position - 1);
}

void DlgConnectDevice::onTabConnectCurrentChanged(int index)
{
    // An index outside the stack, such as -1, leaves the page as it is.
    if (index >= 0 && index < d->pages->count())
        d->pages->setCurrentIndex(index);
}

QString DlgConnectDevice::getSerialPortPath() const
{
    // The model reached over its own link takes no port, typed or listed.
    if (MachineModel::isOwnLinkName(getDeviceName()))
        return QString();
    // A typed path wins over whatever is chosen in the list.
    const QString typed = d->usbPage->getTypedPath();
    if (!typed.isEmpty())
        return typed;
    // Counts past "(Choose)" and the listed ports. With two listed ports and one found path,
    // position 3 gives 3 - 1 - 2 = 0, the first found path; positions 0 to 2 give -3 to -1 and so
    // an empty path.
    const int found = d->usbPage->getSerialIndex() - 1 - static_cast<int>(portList.size());
    return found >= 0 && found < foundPaths.size() ? foundPaths.at(found) : QString();
}

QStringList DlgConnectDevice::serialDevicePaths(const QString& folder)
{
    // USB serial adapters, USB boards (CDC ACM), on-board UARTs of small computers, Bluetooth serial links.
    static const QStringList kKnownNames{QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"),
                                         QStringLiteral("ttyAMA*"), QStringLiteral("rfcomm*")};
    QStringList paths;
    const QDir dir(folder);
    // Device nodes are not regular files, so without QDir::System they would be left out. A folder
    // that does not exist gives an empty list.
    for (const QString& name : dir.entryList(kKnownNames, QDir::System | QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// Rebuilds portList and foundPaths before the names are handed over, so that positions on the page
// match them. With ttyS0 listed and /dev/ttyUSB0 found, the names are "(Choose)", "ttyS0",
// "ttyUSB0", and position 2 leads to foundPaths.at(0).
void DlgConnectDevice::refreshPorts(bool keepSelection)
{
    portList = QSerialPortInfo::availablePorts();
    QList<QString> names{ConnectUSB::tr("(Choose)")};
    QStringList listed;
    for (const QSerialPortInfo& port : portList) {
        names.append(port.portName());
        // Links are resolved on both sides of the comparison, so a device known under two paths is
        // not offered twice.
        listed.append(QFileInfo(port.systemLocation()).canonicalFilePath());
    }
    // Serial devices the system's list leaves out (where it reads no device database) come after it.
    foundPaths.clear();
    for (const QString& path : serialDevicePaths(deviceFolder)) {
        if (!listed.contains(QFileInfo(path).canonicalFilePath())) {
            foundPaths.append(path);
            names.append(QFileInfo(path).fileName());
        }
    }
    showPortNames(names, keepSelection);
}

void DlgConnectDevice::showPortNames(const QList<QString>& names, bool keepSelection)
{
    // The port is kept by its name: one plugged in before it moves it down, one gone leaves nothing chosen.
    const QString shown = d->usbPage->getSerialName();
    // indexOf gives -1 for a name that is gone, which max turns into 0, "(Choose)". If "ttyUSB0"
    // stood at 1 and "ttyACM0" now comes before it, the position becomes 2. The shown name is read
    // before setSerialNames replaces the list.
    const int position = keepSelection ? std::max<int>(0, names.indexOf(shown)) : 0;
    d->usbPage->setSerialNames(names);
    d->usbPage->setSerialIndex(position);
}

// Unlike getSerialPortPath this covers listed ports too and leaves typed text aside. A position
// counts when the name at that place in the lists equals the shown one; otherwise the page is
// showing something these lists do not describe, and the path is empty.
QString DlgConnectDevice::chosenPortPath() const
{
    const int position = d->usbPage->getSerialIndex();
    const QString shown = d->usbPage->getSerialName();
    // Position 0 is "(Choose)"; a device reached without a port shows its automatic choice there, not a port.
    if (position >= 1 && position <= portList.size() && portList.at(position - 1).portName() == shown)
        return portList.at(position - 1).systemLocation();
    // The same count as in getSerialPortPath, past "(Choose)" and the listed ports.
    const int found = position - 1 - static_cast<int>(portList.size());
    if (found >= 0 && found < foundPaths.size() && QFileInfo(foundPaths.at(found)).fileName() == shown)
        return foundPaths.at(found);
    return QString();
}

// A refresh asked for by the user puts the choice back on "(Choose)".
void DlgConnectDevice::onPortRefreshClicked() { refreshPorts(false); }

void DlgConnectDevice::onDeviceRefreshClicked()
{
    // Stays empty when there is no device window, which clears the names on the page.
    QList<QString> names;
    if (const DeviceListWindow* window = DeviceListWindow::get()) {
        for (const std::shared_ptr<LaserDevice>& device : window->getDeviceList())
            names.append(device->getDisplayName());
    }
    d->usbPage->setDeviceNames(names);
}

void DlgConnectDevice::onCreateDeviceClicked()
{
    DlgCreateDevice dialog(this);
    dialog.moveToCenter();
    // After a cancelled dialog the names are not read again and nothing is saved here.
    if (dialog.exec() != QDialog::Accepted)
        return;
    onDeviceRefreshClicked();
    if (DeviceListWindow* window = DeviceListWindow::get())
        window->saveSettings();
}

void DlgConnectDevice::showEvent(QShowEvent* event)
{
    // Must be read before refreshPorts, which replaces both lists and may move the choice to
    // "(Choose)".
    const QString chosen = chosenPortPath();
    refreshPorts(true);
    onDeviceRefreshClicked();
    // A port chosen last time and gone from the list since (unplugged, its link closed: the connection broke) stays
    // offered, typed: Ok connects it again once it is back, and says so when it is not.
    ConnectUSB* page = d->usbPage;
    // Text the user typed is not overwritten. If /dev/ttyUSB0 was chosen and is gone, the position
    // is 0 and the path is typed in, where getSerialPortPath finds it. The device names are
    // refreshed before this test because it reads the device's name.
    if (!chosen.isEmpty() && page->getSerialIndex() == 0 && page->getTypedPath().isEmpty()
        && !MachineModel::isOwnLinkName(getDeviceName()))
        page->setTypedPath(chosen);
    FluDialog::showEvent(event);
}

void DlgConnectDevice::resizeEvent(QResizeEvent* event)
{
    FluDialog::resizeEvent(event);
    // 64 is the button's height of 32 plus a bottom margin of 32, the same margin the column has.
    // At scale 1 and a height of 420 the top lies at 356.
    d->findButton->move(FluScale::scaled(20), height() - FluScale::scaled(64));
}
