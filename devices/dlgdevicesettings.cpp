// The device settings form: the basic page and the G-code page of the selected device.
#include "dlgdevicesettings.h"

#include <QStackedWidget>

#include "devicesettingsbase.h"
#include "devicesettingsgcode.h"
#include "dialogbody.h"
#include "dialogbuttons.h"
#include "dlgdevicesettingsprivate.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutabbar.h"
#include "flutheme.h"
#include "fluthemefollow.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "devicelistwindow.h"
#include "laserdevice.h"
#include "lasermodeanswers.h"

namespace {
// Builds a fixed-size form with two tabbed pages and fills it from the first device of the main
// window's list. The entry point is runFor: it checks that a device is there, then constructs the
// form, fills it and runs it modally. The constructor copies the theme and language first, because
// the styling at the end of setupUi reads the copied theme, and connects signals last, when the
// widgets exist. Asking again about laser modes clears the kept answers through the window and
// then refills the pages from it.
constexpr int kSettingsSide = 800;
} // namespace

void DlgDeviceSettingsPrivate::setupUi()
{
    // With no margins or spacing the body covers the whole dialog, so the #Body rule of the style
    // sheet colours all of it.
    auto* outer = new FluVBoxLayout(q_ptr);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(q_ptr);
    body->setObjectName(QStringLiteral("Body"));
    outer->addWidget(body);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(10);
    column->setContentsMargins(20, 15, 20, 32);

    auto* functionRow = new FluHBoxLayout();
    functionRow->setSpacing(0);
    functionRow->setContentsMargins(0, 0, 0, 0);
    functionBody = new QWidget(body);
    functionBody->setObjectName(QStringLiteral("FunctionBody"));
    auto* functionColumn = new FluVBoxLayout(functionBody);
    functionColumn->setSpacing(0);
    functionColumn->setContentsMargins(20, 25, 20, 0);
    tabBar = new FluTabBar(functionBody);
    FluScale::setFixedSize(tabBar, 132, 28);
    // Tabs and pages are matched by index alone: tab 0 belongs to basePage and tab 1 to gcodePage,
    // so a new tab needs its page added at the same position.
    tabBar->addTab(QString::fromUtf8("基础设置"));
    tabBar->addTab(QStringLiteral("GCode"));
    tabBar->applyItemData();
    tabBar->setCurrentIndex(0);
    pages = new QStackedWidget(functionBody);
    basePage = new DeviceSettingsBase(pages);
    gcodePage = new DeviceSettingsGCode(pages);
    pages->addWidget(basePage);
    pages->addWidget(gcodePage);
    // Set by hand because the tab bar is not connected to the stack until createConnections runs.
    pages->setCurrentIndex(0);
    functionColumn->addWidget(tabBar);
    functionColumn->addWidget(pages);
    functionRow->addWidget(functionBody);
    column->addLayout(functionRow);

    cancelButton = dialogButton(FluPushButtonType::General, body);
    cancelButton->setText(QString::fromUtf8("取消"));
    okButton = dialogButton(FluPushButtonType::Highlight, body);
    okButton->setText(QString::fromUtf8("确定"));
    column->addLayout(centredDialogButtons(cancelButton, okButton));

    q_ptr->setWindowTitle(DlgDeviceSettings::tr("Device Settings"));
    FluScale::setFixedSize(q_ptr, kSettingsSide, kSettingsSide);
    q_ptr->setIsFixedSize(true);
    applyStyleSheet();
}

void DlgDeviceSettingsPrivate::applyStyleSheet()
{
    // Reads the kept copy of the mode, not FluTheme, so the copy has to be current before this is
    // called.
    const bool dark = themeMode == FluThemeType::Dark;
    const auto colour = [](const char* name) { return FluUtils::colorToARGB(QColor(QLatin1String(name))); };
    // The colours fill %1 to %4 in order: body, label text, function area, its border. In the dark
    // theme area and border are both #3F3F3F, so the frame disappears; in the light theme #E8E8E8
    // stays visible on white.
    q_ptr->setStyleSheet(
        QStringLiteral(
            "#Body {background:%1;}#Body QLabel{color:%2;}#FunctionBody {background: %3; border:1px solid %4;}")
            .arg(colour(dark ? "#434343" : "#FFFFFF"), colour(dark ? "#FFFFFF" : "#000000"),
                 colour(dark ? "#3F3F3F" : "#FFFFFF"), colour(dark ? "#3F3F3F" : "#E8E8E8")));
    tabBar->applyStyleSheet();
    cancelButton->applyStyleSheet();
    okButton->applyStyleSheet();
}

void DlgDeviceSettingsPrivate::createConnections()
{
    connect(tabBar, &FluTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    // Forgotten at once, as the device manager's edits are: the next laser mode that does not fit the work asks.
    connect(basePage->getLaserModeAnswers(), &LaserModeAnswers::askAgainClicked, this, [this] {
        if (DeviceListWindow* window = DeviceListWindow::get()) {
            // Index 0 is the same device that showSelectedDevice reads, so the answers forgotten
            // are those on display; the refill after it makes the page show the cleared state.
            window->forgetLaserModeAnswers(0);
            q_ptr->showSelectedDevice();
        }
    });
    // Hands over the address of themeMode along with the callback, since applyStyleSheet takes the
    // theme from that field.
    FluThemeFollow::follow(this, &themeMode, [this] { applyStyleSheet(); });
    // Its texts are fixed; the language is only kept.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this,
            [this](FluLocaleType::LocaleMode mode) { localeMode = mode; });
}

DlgDeviceSettings::DlgDeviceSettings(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgDeviceSettingsPrivate>(this))
{
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    d->localeMode = FluLocale::getInstance()->getLocaleMode();
    d->setupUi();
    d->createConnections();
}

// Defaulted here, where the private class is complete; the unique_ptr could not delete it from the
// header, which only declares it.
DlgDeviceSettings::~DlgDeviceSettings() = default;

DeviceSettingsBase* DlgDeviceSettings::getBasePage() const { return d->basePage; }

DeviceSettingsGCode* DlgDeviceSettings::getGCodePage() const { return d->gcodePage; }

// Can be called again on an open form, as the ask-again handler does. Without a window or a device
// it returns early and the pages keep what they showed.
void DlgDeviceSettings::showSelectedDevice()
{
    DeviceListWindow* window = DeviceListWindow::get();
    // A missing window becomes an empty list, so the one check below covers both cases.
    const QList<std::shared_ptr<LaserDevice>> devices =
        window ? window->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
    if (devices.isEmpty())
        return;
    const std::shared_ptr<LaserDevice>& device = devices.first();
    d->basePage->showWorkArea(device->getXAxisStroke(), device->getYAxisStroke());
    const LaserDeviceSettings settings = device->getDeviceSettings();
    // A device without a current mode leaves the G-code page as it was; the laser-mode answers are
    // still shown, as they come from the settings and not from the mode.
    if (const LaserDeviceMode* mode = settings.currentDeviceMode())
        d->gcodePage->showGCode(mode->startGCode(), mode->endGCode());
    d->basePage->getLaserModeAnswers()->showAnswers(settings.getLaserModeChoice(), settings.getLaserModeOffChoice());
}

// A missing window ends this silently, while an empty list is told to the user. The result of exec
// is not used.
void DlgDeviceSettings::runFor(QWidget* parent)
{
    DeviceListWindow* window = DeviceListWindow::get();
    if (!window)
        return;
    if (window->getDeviceList().isEmpty()) {
        window->dialogDeviceListEmpty();
        return;
    }
    // Lives on the stack: exec blocks until the form is closed, and the form with its pages is
    // destroyed on return.
    DlgDeviceSettings dialog(parent);
    dialog.showSelectedDevice();
    dialog.moveToCenter();
    dialog.exec();
}
