// The device card: picture, name and connection look, refreshed on "WindowConnect", on changes of the device list
// and when shown; the status text follows the machine's state.
#include "palettecard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPixmap>

#include "fludimension.h"
#include "fluscale.h"
#include "fluevent.h"
#include "fluhboxlayout.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "formfollow.h"
#include "dlgdevicemanage.h"
#include "iconbutton.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "machinemodel.h"
#include "devicelistwindow.h"
#include "machinereadoutfeed.h"
#include "palettecardprivate.h"

namespace {
// Builds the device card and keeps its picture, name, connect button and status text in step with
// the machine. Both event handlers end in showCurrentDevice, which asks DeviceListWindow for the
// current device and takes no name from the event, while MachineReadoutFeed drives the status text
// on its own. The name row's state is deviceName: code that changes the row stores the name there
// first, so that a language change can write the row again. The handlers write to widgets that
// setupUi creates, so they depend on it having run.
constexpr int kBodyHeight = 120;
constexpr int kPictureSide = 96;
// The name row's invitation while no device is current; one text, whichever road last set the row.
const char* const kConnectInvitation = QT_TRANSLATE_NOOP("PaletteCardPrivate", "连接设备");

// Looked up on each call, so the text is in the language of the moment. The context must stay the
// one given to QT_TRANSLATE_NOOP above, or the lookup finds no translation and returns the source
// text.
QString connectInvitation() { return QCoreApplication::translate("PaletteCardPrivate", kConnectInvitation); }
} // namespace

void PaletteCardPrivate::setupUi(QWidget* card)
{
    auto* outer = new FluHBoxLayout(card);
    outer->setSpacing(0);
    outer->setContentsMargins(16, 20, 16, 0);
    body = new QWidget(card);
    body->setObjectName(QStringLiteral("Body"));
    FluScale::setFixedHeight(body, kBodyHeight);
    outer->addWidget(body);

    auto* bodyLayout = new FluHBoxLayout(body);
    bodyLayout->setSpacing(24);
    bodyLayout->setContentsMargins(20, 0, 20, 0);
    picture = new FluText(body);
    // Given in screen pixels to a setter that scales again, as the card has always been laid out.
    FluScale::setFixedSize(picture, FluScale::scaled(kPictureSide), FluScale::scaled(kPictureSide));
    showPicture(LaserDevice::unknownThumbnailPath());
    bodyLayout->addWidget(picture);

    auto* column = new FluVBoxLayout();
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one that closes the column share the spare height, which centres the
    // name, status and button rows beside the picture.
    column->addStretch();
    auto* nameBlock = new FluVBoxLayout();
    nameBlock->setSpacing(6);
    auto* nameRow = new FluHBoxLayout();
    nameRow->setSpacing(8);
    textName = new FluText(body);
    textName->setTextSize(14, true);
    textName->setBold(true);
    buttonConnect = IconButton::make(body, FluIconType::Connect, 20, 18, FluToolButtonType::ConnectNone);
    nameRow->addWidget(textName);
    nameRow->addWidget(buttonConnect);
    nameRow->addStretch();
    nameBlock->addLayout(nameRow);
    column->addLayout(nameBlock);
    textStatus = new FluText(body);
    column->addWidget(textStatus);
    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(16);
    buttonManage = IconButton::make(body, FluIconType::Settings, 20, 18, FluToolButtonType::General);
    buttonRow->addWidget(buttonManage);
    buttonRow->addStretch();
    column->addLayout(buttonRow);
    column->addStretch();
    bodyLayout->addLayout(column);

    // Both calls write to the texts and buttons made above, so they come last.
    retranslateUi(card);
    applyStyleSheet(card);
}

void PaletteCardPrivate::retranslateUi(QWidget*)
{
    // A machine's name reads the same in every language; only the invitation to connect is translated.
    textName->setText(deviceName.isEmpty() ? connectInvitation() : deviceName);
    // The status is read through a static call, because the first call comes from setupUi, before
    // the constructor has made the feed.
    textStatus->setText(MachineReadoutFeed::status().text());
}

void PaletteCardPrivate::applyStyleSheet(QWidget* card)
{
    const float r = FluDimension::getInstance()->getLogicPixelRatio();
    const QColor colour = themeMode == FluThemeType::Dark ? QColor(0x33, 0x33, 0x33) : QColor(0xF9, 0xF9, 0xF9);
    // The ratio is applied twice and truncated each time: at 1.5 the border is int(1.5 × 1) = 1
    // and the radius int(1.5 × 3) = 4; at 2 they are 4 and 8.
    const int border = static_cast<int>(r * static_cast<int>(r));
    const int radius = static_cast<int>(r * static_cast<int>(2 * r));
    card->setStyleSheet(QStringLiteral("#Body{background:%1;border:%2px solid %1;border-radius:%3px;}")
                            .arg(FluUtils::colorToARGB(colour))
                            .arg(border)
                            .arg(radius));
    for (FluText* text : {textName, textStatus})
        text->applyStyleSheet();
    buttonConnect->applyStyleSheet();
    buttonManage->applyStyleSheet();
}

void PaletteCardPrivate::showPicture(const QString& path)
{
    const int side = FluScale::scaled(kPictureSide);
    // The picture is stretched to the square whatever its own proportions. A path that does not
    // load gives a null pixmap, and scaling that gives a null one again.
    picture->setPixmap(QPixmap(path).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PaletteCardPrivate::onWindowConnectEvent(QVariantMap data)
{
    // An event without the key, or with a value that is no number, reads as 0 and so as
    // disconnected. A state other than 0 and 1 leaves the button as it is but still refreshes the
    // picture and name below.
    const int state = data.value(QStringLiteral("ConnectState"), 0).toInt();
    if (state == 0) {
        buttonConnect->setIcon(FluIconType::Connect);
        buttonConnect->setButtonType(FluToolButtonType::ConnectNone);
        buttonConnect->applyStyleSheet();
    } else if (state == 1) {
        buttonConnect->setIcon(FluIconType::USB);
        buttonConnect->setButtonType(FluToolButtonType::ConnectWiFi);
        buttonConnect->applyStyleSheet();
    }
    showCurrentDevice();
}

void PaletteCardPrivate::onDeviceListInfoEvent(QVariantMap) { showCurrentDevice(); }

void PaletteCardPrivate::showCurrentDevice()
{
    DeviceListWindow* window = DeviceListWindow::get();
    // The thumbnail is asked of the window even when it has no current device; only without a
    // window does the card choose the unknown picture itself.
    showPicture(window ? window->getDeviceThumbnailPath() : LaserDevice::unknownThumbnailPath());
    const std::shared_ptr<LaserDevice> device = window ? window->getCurrentDevice() : nullptr;
    // No device and a device with an empty display name end alike: deviceName is empty and the row
    // shows the invitation.
    deviceName = device ? device->getDisplayName() : QString();
    textName->setText(deviceName.isEmpty() ? connectInvitation() : deviceName);
}

PaletteCard::PaletteCard(QWidget* parent) : QFrame(parent), d(std::make_unique<PaletteCardPrivate>(this))
{
    d->connectEvent = new FluEvent(QStringLiteral("WindowConnect"), QStringLiteral("onWindowConnectEvent"), d.get());
    d->connectEvent->registerAndInit();
    d->listEvent = new FluEvent(QStringLiteral("DeviceListInfo"), QStringLiteral("onDeviceListInfoEvent"), d.get());
    d->listEvent->registerAndInit();
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // Made after setupUi, because its signal writes to textStatus. The private object is the
    // connection's context, so the connection ends with it.
    d->feed = new MachineReadoutFeed(d.get());
    connect(d->feed, &MachineReadoutFeed::statusChanged, d.get(),
            [this](const MachineStatus& status) { d->textStatus->setText(status.text()); });
    connect(d->buttonConnect, &FluToolButton::clicked, this, [] {
        if (DeviceListWindow* window = DeviceListWindow::get())
            window->onDlgConnectDevice();
    });
    // window() is evaluated at the click, so the dialog gets the top-level window the card is in
    // by then.
    connect(d->buttonManage, &FluToolButton::clicked, this, [this] { DlgDeviceManage::runFor(window()); });
}

// Defined here because the header only declares PaletteCardPrivate, and unique_ptr needs the
// complete type to delete it.
PaletteCard::~PaletteCard() = default;

void PaletteCard::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    DeviceListWindow* window = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = window ? window->getCurrentDevice() : nullptr;
    if (!device)
        return;
    // Only the models the card knows change its picture and name.
    const MachineModel& model = MachineModel::of(*device);
    if (!model.showsCardPicture)
        return;
    // This is the model's own picture, not the window's thumbnail that showCurrentDevice uses; the
    // next event puts the thumbnail back.
    d->showPicture(QLatin1String(model.picture));
    d->deviceName = device->getDisplayName();
    d->textName->setText(d->deviceName);
}
