// The dialog that creates a device of the user's own making or edits one of the device list, with its kept
// laser-mode answers.
#include "dlgcreatedevice.h"

#include <QDoubleValidator>
#include <QLabel>
#include <QShowEvent>

#include "dialogbody.h"
#include "dialogbuttonsize.h"
#include "dlgcreatedeviceabstract.h"
#include "dlgcreatedeviceprivate.h"
#include "flucombobox.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "fluorigin.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "laserdevicejson.h"
#include "laserdevicesettings.h"
#include "lasermodeanswers.h"
#include "machinemodel.h"
#include "devicelistwindow.h"

namespace {
// Builds the dialog that adds a device or edits a listed one, and passes the result to
// DeviceListWindow on confirm. The private class creates, styles and connects the widgets; the
// dialog class holds the edited index and decides what a confirm does. A new dialog creates;
// setModifyDeviceIndex turns it to editing and has to be called before the dialog is shown,
// because showEvent resets the controller in create mode. Creating passes through a summary page
// first, while an edit goes straight to the window.
constexpr int kCreateSide = 560;
// Editing, the dialog grows by the laser-mode answers below the origin.
constexpr int kAnswersHeight = 150;
constexpr int kFieldHeight = 32;
constexpr int kAreaFieldWidth = 160;
} // namespace

// Untranslated texts, built once on first use and handed out by reference. Their order is a
// contract with shownControllerTexts: the combo box shows that list and a confirm looks its index
// up in this one, so an entry added, moved or dropped here must be so there too.
const QStringList& DlgCreateDevice::controllerTexts()
{
    static const QStringList kTexts{QStringLiteral("GRBL"), QStringLiteral("Veltra"), QStringLiteral("Laser"),
                                    QStringLiteral("Orrel"), QStringLiteral("None")};
    return kTexts;
}

// Built anew at each call, so that tr gives the words of the language in use at that moment; a
// static list would keep the first language.
QStringList DlgCreateDevice::shownControllerTexts()
{
    return {QStringLiteral("GRBL"), QStringLiteral("Veltra"), tr("Laser"), QStringLiteral("Orrel"), tr("None")};
}

int DlgCreateDevice::controllerPosition(LaserDef::ControlType type)
{
    const QStringList& texts = controllerTexts();
    // The first match wins. A type that only "Orrel" maps to fails at positions 0 to 2 and returns
    // 3.
    for (int position = 0; position < texts.size(); ++position) {
        if (LaserDeviceJson::controlTypeFromText(texts.at(position)) == type)
            return position;
    }
    // The mill, which speaks GRBL, shows as the first entry.
    return 0;
}

void DlgCreateDevicePrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setContentsMargins(20, 24, 20, 32);
    column->setSpacing(20);
    auto caption = [this](const QString& text) { return new QLabel(text, body); };
    controllerCaption = caption(DlgCreateDevice::tr("Choose the laser or controller of the device"));
    column->addWidget(controllerCaption);
    auto* controllerRow = new FluHBoxLayout();
    controllerRow->setSpacing(8);
    controllerCombo = new FluComboBox(body);
    FluScale::setFixedHeight(controllerCombo, kFieldHeight);
    controllerCombo->setText(QStringLiteral("GRBL"));
    refreshButton = new FluToolButton(body);
    FluScale::setFixedSize(refreshButton, 24, 24);
    refreshButton->setIcon(FluIconType::Refresh);
    refreshButton->setIconSize(20);
    refreshButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    refreshButton->hide();
    controllerRow->addWidget(controllerCombo, 1);
    controllerRow->addWidget(refreshButton);
    column->addLayout(controllerRow);

    nameCaption = caption(DlgCreateDevice::tr("Device name"));
    column->addWidget(nameCaption);
    nameEdit = new FluLineEdit(body);
    FluScale::setFixedHeight(nameEdit, kFieldHeight);
    nameEdit->setText(QStringLiteral("Kivo-K20"));
    column->addWidget(nameEdit);

    areaCaption = caption(DlgCreateDevice::tr("Set the work area"));
    column->addWidget(areaCaption);
    auto* areaRow = new FluHBoxLayout();
    areaRow->setSpacing(6);
    auto areaField = [this] {
        auto* field = new FluLineEdit(body);
        FluScale::setFixedSize(field, kAreaFieldWidth, kFieldHeight);
        field->setText(QStringLiteral("400"));
        field->setValidator(new QDoubleValidator(field));
        return field;
    };
    widthEdit = areaField();
    byLabel = new QLabel(QStringLiteral("mm    X"), body);
    heightEdit = areaField();
    mmLabel = new QLabel(QStringLiteral("mm"), body);
    areaRow->addWidget(widthEdit);
    areaRow->addWidget(byLabel);
    areaRow->addWidget(heightEdit);
    areaRow->addWidget(mmLabel);
    areaRow->addStretch();
    column->addLayout(areaRow);

    originCaption = caption(DlgCreateDevice::tr("Set the work origin"));
    column->addWidget(originCaption);
    origin = new FluOrigin(body);
    origin->setCurrentItem(LaserDef::FRONT_LEFT);
    column->addWidget(origin);
    laserModeAnswers = new LaserModeAnswers(body);
    // Hidden until setModifyDeviceIndex finds a device whose controller can have answers; a new
    // device has no index to look them up by.
    laserModeAnswers->hide();
    column->addWidget(laserModeAnswers);
    column->addStretch();

    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(12);
    cancelButton = new FluPushButton(body);
    cancelButton->setText(DlgCreateDevice::tr("Cancel"));
    FluScale::setFixedSize(cancelButton, kDialogButtonWidth, kFieldHeight);
    cancelButton->setButtonType(FluPushButtonType::General);
    confirmButton = new FluPushButton(body);
    confirmButton->setText(DlgCreateDevice::tr("Next"));
    FluScale::setFixedSize(confirmButton, kDialogButtonWidth, kFieldHeight);
    confirmButton->setButtonType(FluPushButtonType::Highlight);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(confirmButton);
    buttons->addStretch();
    column->addLayout(buttons);

    q_ptr->setWindowTitle(DlgCreateDevice::tr("Create Device"));
    FluScale::setFixedSize(q_ptr, kCreateSide, kCreateSide);
    q_ptr->setIsFixedSize(true);
    applyStyleSheet();
}

// Puts the title and the confirm button into their edit form whatever the mode, so it is called
// only once setModifyDeviceIndex has accepted an index. The language switch therefore picks its
// texts itself.
void DlgCreateDevicePrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgCreateDevice::tr("Modify Device"));
    confirmButton->setText(DlgCreateDevice::tr("Ok"));
}

void DlgCreateDevicePrivate::applyStyleSheet()
{
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    const QString background = dark ? QStringLiteral("#434343") : FluUtils::colorToARGB(Qt::white);
    const QString text = FluUtils::colorToARGB(dark ? Qt::white : Qt::black);
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:%1;}#Body QLabel{color:%2;}").arg(background, text));
    controllerCombo->applyStyleSheet();
    for (FluLineEdit* field : {nameEdit, widthEdit, heightEdit})
        field->applyStyleSheet();
    cancelButton->applyStyleSheet();
    confirmButton->applyStyleSheet();
}

void DlgCreateDevicePrivate::createConnections()
{
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    // Confirm goes to the slot and not straight to accept, because an edit can be refused and the
    // summary cancelled, and both leave this dialog open.
    connect(confirmButton, &FluPushButton::clicked, q_ptr, &DlgCreateDevice::onBtnConfirmClicked);
    // Forgotten at once and kept so, as the manager's edits are: the next laser mode that does not fit the work asks.
    connect(laserModeAnswers, &LaserModeAnswers::askAgainClicked, this, [this] {
        DeviceListWindow* window = DeviceListWindow::get();
        if (!window)
            return;
        // Forget, save, then read back from the window: the display shows what the list holds now.
        // The answers are visible in edit mode only, so the index is not the -1 of create mode.
        window->forgetLaserModeAnswers(q_ptr->getModifyDeviceIndex());
        window->saveSettings();
        showLaserModeAnswers();
    });
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
    // The captions follow a language switch while the dialog is open; the title and confirm button keep the
    // form it was opened in (creating or modifying).
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this] {
        controllerCaption->setText(DlgCreateDevice::tr("Choose the laser or controller of the device"));
        nameCaption->setText(DlgCreateDevice::tr("Device name"));
        areaCaption->setText(DlgCreateDevice::tr("Set the work area"));
        originCaption->setText(DlgCreateDevice::tr("Set the work origin"));
        cancelButton->setText(DlgCreateDevice::tr("Cancel"));
        const bool modifying = q_ptr->getModifyDeviceIndex() >= 0;
        q_ptr->setWindowTitle(modifying ? DlgCreateDevice::tr("Modify Device") : DlgCreateDevice::tr("Create Device"));
        confirmButton->setText(modifying ? DlgCreateDevice::tr("Ok") : DlgCreateDevice::tr("Next"));
        // Filled again because the shown words are translated; the same position goes back in, so
        // the choice survives. Without a chosen entry there is no position to restore.
        if (controllerCombo->getIndex() >= 0)
            fillControllers(controllerCombo->getIndex());
    });
}

void DlgCreateDevicePrivate::showLaserModeAnswers()
{
    DeviceListWindow* window = DeviceListWindow::get();
    const QList<std::shared_ptr<LaserDevice>> devices =
        window ? window->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
    const int index = q_ptr->getModifyDeviceIndex();
    if (index < 0 || index >= devices.size())
        return;
    const LaserDeviceSettings settings = devices.at(index)->getDeviceSettings();
    laserModeAnswers->showAnswers(settings.getLaserModeChoice(), settings.getLaserModeOffChoice());
}

void DlgCreateDevicePrivate::fillControllers(int position)
{
    controllerCombo->setItemTexts(DlgCreateDevice::shownControllerTexts());
    controllerCombo->setIndex(position);
}

// The private part only stores the pointer when it is made, so the widgets are built in the body;
// createConnections has to come second because it connects the widgets that setupUi creates.
DlgCreateDevice::DlgCreateDevice(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgCreateDevicePrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

// Defined here, where the private class is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
DlgCreateDevice::~DlgCreateDevice() = default;

void DlgCreateDevice::setModifyDeviceIndex(int index)
{
    DeviceListWindow* window = DeviceListWindow::get();
    const QList<std::shared_ptr<LaserDevice>> devices =
        window ? window->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
    if (index < 0 || index >= devices.size())
        return;
    const std::shared_ptr<LaserDevice>& device = devices.at(index);
    // Set before showLaserModeAnswers, which asks for this index, and before the dialog is shown,
    // so that showEvent keeps the device's controller.
    modifyIndex = index;
    shownPosition = controllerPosition(device->getControlType());
    d->retranslateUi();
    d->fillControllers(shownPosition);
    d->nameEdit->setText(device->getDisplayName());
    // Two decimals are shown and a confirm reads the field back, so a stroke of 300.456 appears as
    // 300.46 and 300.46 is what is passed on.
    d->widthEdit->setText(QString::asprintf("%.2f", device->getXAxisStroke()));
    d->heightEdit->setText(QString::asprintf("%.2f", device->getYAxisStroke()));
    // The device's own corner: a controller that fixes its axes keeps flags that stand for another one, and a
    // confirm writes back what is shown.
    d->origin->setCurrentItem(device->getLaserOrigin());
    // Only a GRBL machine has a laser mode ($32) to keep answers about; the vendor controller has none.
    const bool answers = device->getControlType() != LaserDef::VELTRA;
    d->showLaserModeAnswers();
    d->laserModeAnswers->setVisible(answers);
    // With the answers the height is 560 + 150 = 710 before scaling; without them it stays at the
    // 560 that setupUi set.
    FluScale::setFixedSize(this, kCreateSide, kCreateSide + (answers ? kAnswersHeight : 0));
}

void DlgCreateDevice::showEvent(QShowEvent* event)
{
    // Creating starts at position 0, GRBL, each time the dialog is shown. An edited device already
    // has its position, which this would overwrite.
    if (modifyIndex < 0)
        d->fillControllers(0);
    FluDialog::showEvent(event);
}

// Reads the fields once, then takes one of two ways: an edit is offered to the window and closes
// the dialog if taken; a new device needs the summary accepted before it is added. Without a
// window nothing happens and the dialog stays open.
void DlgCreateDevice::onBtnConfirmClicked()
{
    DeviceListWindow* window = DeviceListWindow::get();
    if (!window)
        return;
    const int position = d->controllerCombo->getIndex();
    // The control type by its position: the list shows the words translated.
    QString controller = controllerTexts().value(position);
    const QString name = d->nameEdit->text();
    const double width = d->widthEdit->text().toDouble();
    const double height = d->heightEdit->text().toDouble();
    const auto corner = static_cast<LaserDef::LaserOrigin>(d->origin->getCurrentItem());
    if (modifyIndex >= 0) {
        const QList<std::shared_ptr<LaserDevice>> devices = window->getDeviceList();
        // Checked again, since the list is read afresh and may be shorter than when the edit
        // began.
        if (modifyIndex >= devices.size())
            return;
        // The list shows the mill as "GRBL": left at what it showed, the device keeps its own control type (an
        // empty text changes none), so editing a mill's name never turns it into a plain GRBL laser.
        if (position == shownPosition)
            controller.clear();
        // Refused (a job on the connected machine), the dialog stays open with what was typed.
        if (window->modifyDeviceFromDeviceList(modifyIndex, controller, devices.at(modifyIndex)->getDeviceType(), name,
                                               width, height, corner))
            accept();
        // An edit ends here whether taken or refused; going on would add the device a second time
        // as a new one.
        return;
    }
    DlgCreateDeviceAbstract summary(this);
    // The summary gets the word as the user saw it, while addDeviceToDeviceList below gets the
    // untranslated text, so what the window receives does not depend on the interface language.
    summary.setControl(d->controllerCombo->getText());
    summary.setName(name);
    summary.setDimension(width, height);
    summary.setOrigin(corner);
    summary.moveToCenter();
    if (summary.exec() != QDialog::Accepted)
        return;
    window->addDeviceToDeviceList(controller, QLatin1String(MachineModel::kOwnDeviceType), name, width, height, corner);
    accept();
}
