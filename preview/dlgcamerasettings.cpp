// The camera settings.
#include "dlgcamerasettings.h"

#include <QLabel>
#include <algorithm>

#include "cameracommands.h"
#include "camerawindow.h"
#include "dialogbody.h"
#include "dlgcamerasettingsprivate.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "iconbutton.h"

namespace {
// Lets the user pick the bed camera and the opacity of its picture, and passes each choice
// straight to the CameraWindow, which must exist for as long as the dialog is used. Entry 0 of the
// camera list is "None" and entry n stands for device n - 1; choosing one closes or opens a camera
// at once. cameraIndex remembers the last handled entry, and initialised keeps the first filling
// of the list from touching a camera. Opacity text, from the edit or on ticking the box, goes
// through opacityOf() before it is sent.
constexpr int DialogWidth = 560;
constexpr int DialogHeight = 340;
constexpr int ControlHeight = 32;
constexpr int PromptPixels = 13;
constexpr int DefaultOpacity = 50;
constexpr int MaximumOpacity = 100;
} // namespace

void DlgCameraSettingsPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(14);
    column->setContentsMargins(20, 24, 20, 32);
    prompt = new QLabel(body);
    prompt->setObjectName(QStringLiteral("Prompt"));
    prompt->setFont(FluScale::withPixelSize(q_ptr->font(), FluScale::scaled(PromptPixels)));

    auto* grid = new FluGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    camera = new FluComboBox(body);
    FluScale::setFixedHeight(camera, ControlHeight);
    camera->setIcon(FluIconType::Camera);
    // Placeholder until the constructor reads the camera list.
    camera->setText(DlgCameraSettings::tr("None"));
    refresh = IconButton::make(body, FluIconType::Refresh, 24, 20, FluToolButtonType::General);

    auto* opacityRow = new FluHBoxLayout();
    opacityRow->setSpacing(0);
    opacityRow->setContentsMargins(0, 0, 0, 0);
    opacityCheck = new FluCheckBox(body);
    // Ticked before createConnections() has run, so building the dialog sends no opacity to the
    // window.
    opacityCheck->setChecked(true);
    opacityEdit = new FluLineEdit(body);
    FluScale::setFixedSize(opacityEdit, 115, ControlHeight);
    // Gives "50%": arg() replaces only a percent sign followed by a number, so the last one stays
    // as text.
    opacityEdit->setText(QStringLiteral("%1%").arg(DefaultOpacity));
    opacityRow->addWidget(opacityCheck);
    opacityRow->addWidget(opacityEdit);
    opacityRow->addStretch();

    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(12);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    alignButton = new FluPushButton(body);
    importButton = new FluPushButton(body);
    for (FluPushButton* b : {alignButton, importButton}) {
        FluScale::setFixedHeight(b, ControlHeight);
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch();

    grid->addWidget(camera, 0, 0);
    grid->addWidget(refresh, 0, 1);
    // Spans both columns, as the button row below does, so that its width does not push the
    // refresh button away from the camera list.
    grid->addLayout(opacityRow, 1, 0, 1, 2);
    grid->addLayout(buttonRow, 2, 0, 1, 2);
    column->addWidget(prompt);
    column->addLayout(grid);
    column->addStretch();

    FluScale::setFixedSize(q_ptr, DialogWidth, DialogHeight);
    q_ptr->setIsFixedSize(true);
    // Both calls reach into the child widgets, so they come once all of those exist.
    retranslateUi();
    applyStyleSheet();
}

// The tr() of DlgCameraSettings is used so that the texts are found in the dialog's translation
// context, not in that of this helper.
void DlgCameraSettingsPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgCameraSettings::tr("Camera settings"));
    prompt->setText(DlgCameraSettings::tr("Please select your camera from the list below"));
    opacityCheck->setText(DlgCameraSettings::tr("Background opacity"));
    alignButton->setText(DlgCameraSettings::tr("Camera alignment"));
    importButton->setText(DlgCameraSettings::tr("Import parameters"));
}

void DlgCameraSettingsPrivate::applyStyleSheet()
{
    // The body follows the theme so that the texts, which do, stay readable.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    q_ptr->setStyleSheet(
        dark ? QStringLiteral("#Body{background:#434343;}#Prompt{color:#FFFFFF;}FluCheckBox{color:#FFFFFF;}")
             : QStringLiteral("#Body{background:#FFF;}#Prompt{color:#000000;}FluCheckBox{color:#000000;}"));
    // These controls restyle themselves and have to be told of each theme change; the prompt and
    // the check box get their colours from the sheet above.
    camera->applyStyleSheet();
    refresh->applyStyleSheet();
    opacityEdit->applyStyleSheet();
    for (FluPushButton* b : {alignButton, importButton}) {
        b->applyStyleSheet();
    }
}

DlgCameraSettings::DlgCameraSettings(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgCameraSettingsPrivate>(this))
{
    // The order matters: the connections need the widgets, and the list is filled while
    // initialised is still false, so an index change it causes is ignored by
    // onComboCameraIndexChanged().
    d->setupUi();
    createConnections();
    refreshCameraNames();
    initialised = true;
}

// Defined here because deleting the private object needs its complete type, which the header does
// not have.
DlgCameraSettings::~DlgCameraSettings() = default;

void DlgCameraSettings::createConnections()
{
    // Tied to the private object, so the connections end together with the widgets the lambdas
    // touch.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, d.get(), [this] { d->applyStyleSheet(); });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
    connect(d->camera, &FluComboBox::clicked, this, &DlgCameraSettings::onComboCameraClicked);
    connect(d->camera, &FluComboBox::indexChanged, this, &DlgCameraSettings::onComboCameraIndexChanged);
    connect(d->refresh, &FluToolButton::clicked, this, &DlgCameraSettings::refreshCameraNames);
    connect(d->opacityCheck, &QCheckBox::stateChanged, this,
            [this](int state) { onTransparentCheckStateChanged(state != 0); });
    connect(d->opacityEdit, &FluLineEdit::editFinished, this, &DlgCameraSettings::onTransparentEditFinished);
    connect(d->alignButton, &FluPushButton::clicked, this, [] { CameraWindow::get()->onDeviceCameraAlignClicked(); });
    connect(d->importButton, &FluPushButton::clicked, this, [] { CameraWindow::get()->onDeviceCameraImportClicked(); });
}

FluComboBox* DlgCameraSettings::cameraCombo() const { return d->camera; }
FluToolButton* DlgCameraSettings::refreshButton() const { return d->refresh; }
FluCheckBox* DlgCameraSettings::opacityCheck() const { return d->opacityCheck; }
FluLineEdit* DlgCameraSettings::opacityEdit() const { return d->opacityEdit; }

// "150%" gives 100 and "-5" gives 0, while "50%%" fails because only one sign is dropped. Empty
// text fails, and so does a number too large for an int, which is not clamped to 100. On failure
// percent keeps the caller's value.
bool DlgCameraSettings::opacityOf(const QString& text, int& percent)
{
    QString number = text;
    if (number.endsWith(QLatin1Char('%'))) {
        number.chop(1);
    }
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok) {
        return false;
    }
    percent = std::clamp(value, 0, MaximumOpacity);
    return true;
}

void DlgCameraSettings::refreshCameraNames()
{
    // A camera plugged in, or a picture put into the picture folder, since the list was last read is listed too.
    CameraCommands& station = CameraWindow::get()->getCamera();
    // Comes before the names are asked for, so that they are read from the new context.
    station.renewContext();
    // "None" takes entry 0 and shifts the cameras by one: with two cameras the entries are 0 for
    // none, 1 for device 0 and 2 for device 1.
    QList<QString> texts{tr("None")};
    for (const QString& name : station.availableCameraNames()) {
        texts << name.trimmed();
    }
    d->camera->setItemTexts(texts);
    // One icon for each text, so both lists have the same length; the parentheses choose the
    // constructor that repeats a value.
    d->camera->setItemIcons(QList<FluIconType::IconName>(texts.size(), FluIconType::Camera));
    d->camera->setIndex(0);
    d->camera->applyStyleSheet();
    // Set after setIndex(), so that an indexChanged(0) sent from there is still compared with the
    // old entry: if a camera was selected, the slot sees a change and closes it. Set earlier, the
    // slot would take it for a repeat and return.
    cameraIndex = 0;
}

void DlgCameraSettings::refreshCameraFormats() { CameraWindow::get()->getCamera().availableCameraFormats(); }

// Reading the list anew also puts the selection back to "None", so a camera chosen before has to
// be chosen again.
void DlgCameraSettings::onComboCameraClicked() { refreshCameraNames(); }

void DlgCameraSettings::onComboCameraIndexChanged(int index)
{
    // Passes over an empty selection, signals sent while the constructor fills the list, and a
    // repeat of the current entry, which would otherwise open the same camera a second time.
    if (index == -1 || !initialised || index == cameraIndex) {
        return;
    }
    cameraIndex = index;
    CameraCommands& camera = CameraWindow::get()->getCamera();
    if (index == 0) {
        camera.closeCamera();
        return;
    }
    // Entry 3 is device 2, as "None" takes the first place. The device has to be set first, since
    // the format is chosen for the selected camera, and the format has to be settled before the
    // camera opens.
    camera.setCameraDeviceID(index - 1);
    camera.availableCameraFormats();
    camera.openCamera();
}

void DlgCameraSettings::onTransparentCheckStateChanged(bool state)
{
    int percent = 0;
    // Ticking sends the opacity now in the edit, including one typed while the box was off.
    // Unticking, or text that is no number, sends nothing.
    if (state && opacityOf(d->opacityEdit->text(), percent)) {
        CameraWindow::get()->setCameraOverlayOpacity(percent);
    }
}

void DlgCameraSettings::onTransparentEditFinished(const QString& text)
{
    int percent = 0;
    // Text that is no number counts as 0, unlike in the check box slot, which ignores it.
    if (!opacityOf(text, percent)) {
        percent = 0;
    }
    // Writes back the value in use, even with the box off: "150" becomes "100%" and "abc" becomes
    // "0%". The edit therefore holds valid text when the box is ticked later.
    d->opacityEdit->setText(QStringLiteral("%1%").arg(percent));
    if (d->opacityCheck->isChecked()) {
        CameraWindow::get()->setCameraOverlayOpacity(percent);
    }
}
