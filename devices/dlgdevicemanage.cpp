// The device manager: the configured machines, added, edited, removed, imported, exported and selected.
#include "dlgdevicemanage.h"

#include <QDir>
#include <QList>
#include <QListWidget>
#include <memory>

#include "deviceitem.h"
#include "deviceprofile.h"
#include "dialogbody.h"
#include "dialogbuttonsize.h"
#include "dlgalertdialog.h"
#include "dlgcreatedevice.h"
#include "dlgdevicemanageprivate.h"
#include "dlgselectpresetdevice.h"
#include "filedialogs.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "laserdevice.h"
#include "devicelistwindow.h"
#include "msgtype.h"

namespace {
// Lists the devices held by DeviceListWindow and runs the actions on them. The window's list is
// the real one; the rows only mirror it in the same order, so a row number doubles as a device
// index, and selectedRow tells which device is meant. The handlers that change the list have the
// window or a further dialog make the change, bring the rows up to date, set the selection and
// then save. Rebuilding the rows drops the highlight, which is why the selection is set after it.
constexpr int kManageWidth = 560;
constexpr int kManageHeight = 520;
constexpr int kListHeight = 240;
constexpr int kWideButton = 130;
// The file dialogs' filters, in the interface language.
const char* const kProfileFilter = QT_TRANSLATE_NOOP("DlgDeviceManage", "TavrinKep Device Profile(*.tkdev)");
// Marked here for the translators and looked up by tr when the file dialog opens; the context name
// has to match the class whose tr is used. Two semicolons part the filters.
const char* const kImportFilter =
    QT_TRANSLATE_NOOP("DlgDeviceManage",
                      "All Supported(*.tkdev *.lbdev *.vcdev);;TavrinKep Device Profile(*.tkdev);;"
                      "Laser Device Profile(*.lbdev);;Brindle Device Profile (*.vcdev)");

FluPushButton* gridButton(int width, QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedSize(button, width, kDialogButtonHeight);
    return button;
}
} // namespace

void DlgDeviceManagePrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(16);
    column->setContentsMargins(20, 24, 20, 32);
    auto* headerRow = new FluHBoxLayout();
    headerRow->setSpacing(0);
    headerRow->setContentsMargins(0, 0, 0, 0);
    header = new FluText(body);
    refreshButton = new FluToolButton(body);
    FluScale::setFixedSize(refreshButton, 24, 24);
    refreshButton->setIcon(FluIconType::Refresh);
    refreshButton->setIconSize(18);
    refreshButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    refreshButton->hide();
    headerRow->addWidget(header);
    headerRow->addStretch();
    headerRow->addWidget(refreshButton);
    column->addLayout(headerRow);

    list = new QListWidget(body);
    list->setObjectName(QStringLiteral("DeviceList"));
    FluScale::setFixedHeight(list, kListHeight);
    column->addWidget(list);
    column->addStretch();

    auto* grid = new FluGridLayout(nullptr);
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    presetButton = gridButton(kWideButton, body);
    editButton = gridButton(kDialogButtonWidth, body);
    importButton = gridButton(kDialogButtonWidth, body);
    createButton = gridButton(kWideButton, body);
    removeButton = gridButton(kDialogButtonWidth, body);
    exportButton = gridButton(kDialogButtonWidth, body);
    okButton = gridButton(kDialogButtonWidth, body);
    okButton->setButtonType(FluPushButtonType::Highlight);
    grid->addWidget(presetButton, 0, 0);
    grid->addWidget(editButton, 0, 1);
    grid->addWidget(importButton, 0, 2);
    grid->addWidget(createButton, 1, 0);
    grid->addWidget(removeButton, 1, 1);
    grid->addWidget(exportButton, 1, 2);
    // Takes the spare width of the second row, so that Ok stands at the right edge apart from the
    // other buttons.
    grid->addItem(new QSpacerItem(FluScale::scaled(24), FluScale::scaled(24), QSizePolicy::Expanding), 1, 3);
    grid->addWidget(okButton, 1, 4);
    column->addLayout(grid);
    // No row is chosen yet. setEditEnabled turns both on; Export stays enabled and checks the
    // selection when clicked.
    editButton->setEnabled(false);
    removeButton->setEnabled(false);

    FluScale::setFixedSize(q_ptr, kManageWidth, kManageHeight);
    q_ptr->setIsFixedSize(true);
    retranslateUi();
    applyStyleSheet();
}

// The fitting at the end depends on the captions, so it comes after they are set. setupUi calls
// this once the widgets exist.
void DlgDeviceManagePrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgDeviceManage::tr("Device Manage"));
    header->setText(DlgDeviceManage::tr("Device list"));
    presetButton->setText(DlgDeviceManage::tr("Select Preset Laser"));
    editButton->setText(DlgDeviceManage::tr("Edit"));
    importButton->setText(DlgDeviceManage::tr("Import"));
    createButton->setText(DlgDeviceManage::tr("Create"));
    removeButton->setText(DlgDeviceManage::tr("Remove"));
    exportButton->setText(DlgDeviceManage::tr("Export"));
    okButton->setText(DlgDeviceManage::tr("Ok"));
    // The wide buttons show their whole captions in every language.
    presetButton->fitWidthToText(kWideButton);
    createButton->fitWidthToText(kWideButton);
}

void DlgDeviceManagePrivate::applyStyleSheet()
{
    // The texts take the theme's colour, so the body follows the theme to keep them readable.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    const QString background = dark ? QStringLiteral("#434343") : FluUtils::colorToARGB(Qt::white);
    const QString listBackground = dark ? QStringLiteral("#3B3B3B") : FluUtils::colorToARGB(Qt::white);
    const QString border = dark ? QStringLiteral("#3B3B3B") : QStringLiteral("#E8E8E8");
    q_ptr->setStyleSheet(
        QStringLiteral("#Body{background:%1;}#DeviceList{background:%2;border:1px solid %3;}"
                       "#DeviceList::item:selected{background:%4;}")
            .arg(background, listBackground, border, dark ? QStringLiteral("#555555") : QStringLiteral("#CCE8FF")));
    header->applyStyleSheet();
    for (FluPushButton* button :
         {presetButton, editButton, importButton, createButton, removeButton, exportButton, okButton})
        button->applyStyleSheet();
}

// Edit and Remove both need a row, so they switch together; styling them again makes their look
// follow the new state.
void DlgDeviceManagePrivate::setEditEnabled(bool enabled)
{
    editButton->setEnabled(enabled);
    removeButton->setEnabled(enabled);
    editButton->applyStyleSheet();
    removeButton->applyStyleSheet();
}

void DlgDeviceManagePrivate::createConnections()
{
    // A click on the row that is already current changes no row and so gives no currentRowChanged;
    // this connection still catches it.
    connect(list, &QListWidget::itemClicked, q_ptr, &DlgDeviceManage::onListItemClicked);
    // The chosen row is the highlighted one, however it came to be highlighted (a click, the keys, a device
    // added); none after the list was rebuilt or a row removed.
    connect(list, &QListWidget::currentRowChanged, q_ptr, [this](int row) {
        q_ptr->selectedRow = row;
        setEditEnabled(row >= 0);
    });
    connect(presetButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonSelectClicked);
    connect(createButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonCreateClicked);
    connect(editButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonEditClicked);
    connect(removeButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonRemoveClicked);
    connect(exportButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonExportClicked);
    connect(importButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonImportClicked);
    connect(okButton, &FluPushButton::clicked, q_ptr, &DlgDeviceManage::onButtonConfirmClicked);
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
}

DlgDeviceManage::DlgDeviceManage(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgDeviceManagePrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

DlgDeviceManage::~DlgDeviceManage() = default;

// Runs the dialog modally and returns when it is closed. The result is not needed, as the actions
// have reached the window's list by then.
void DlgDeviceManage::runFor(QWidget* window)
{
    DlgDeviceManage dialog(window);
    dialog.moveToCenter();
    dialog.exec();
}

QListWidget* DlgDeviceManage::getList() const { return d->list; }

// Row n has to be device n of the window, since the handlers use the row as an index; so the names
// go in unsorted and unfiltered. Without a window the list is filled with no names.
void DlgDeviceManage::loadDeviceList()
{
    QStringList names;
    if (DeviceListWindow* window = DeviceListWindow::get()) {
        for (const std::shared_ptr<LaserDevice>& device : window->getDeviceList())
            names.append(device->getDisplayName());
    }
    DeviceItem::fillList(d->list, names);
}

void DlgDeviceManage::showEvent(QShowEvent* event)
{
    // Read at each showing, so the rows match the window's list as it is then.
    loadDeviceList();
    FluDialog::showEvent(event);
}

void DlgDeviceManage::selectLastRow()
{
    // With three rows this is row 2; with none it is -1, which stands for no selection.
    selectedRow = d->list->count() - 1;
    d->list->setCurrentRow(selectedRow);
}

void DlgDeviceManage::showProblem(const QString& title, const QString& message)
{
    DlgAlertDialog::tell(this, {tr("Device Manage"), MsgWarningYellow, title, message});
}

// Called after the change has been made in memory: a failed write is told to the user but undoes
// nothing, so the device list goes on in its changed form.
void DlgDeviceManage::saveDeviceList()
{
    DeviceListWindow* window = DeviceListWindow::get();
    if (window && !window->saveSettings()) {
        showProblem(tr("Device list not saved"),
                    tr("The device list could not be written to %1; the file there is unchanged.")
                        .arg(QDir::toNativeSeparators(window->getSettingsFilePath())));
    }
}

void DlgDeviceManage::onListItemClicked(QListWidgetItem* item)
{
    selectedRow = d->list->row(item);
    d->setEditEnabled(true);
}

void DlgDeviceManage::onButtonSelectClicked()
{
    DlgSelectPresetDevice dialog(this);
    dialog.moveToCenter();
    if (dialog.exec() != QDialog::Accepted)
        return;
    loadDeviceList();
    selectLastRow();
    saveDeviceList();
}

void DlgDeviceManage::onButtonCreateClicked()
{
    DlgCreateDevice dialog(this);
    dialog.moveToCenter();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // DlgCreateDevice adds the device itself before it accepts, so here only the rows are to be
    // brought up to date and the file written.
    loadDeviceList();
    selectLastRow();
    d->setEditEnabled(true);
    saveDeviceList();
}

void DlgDeviceManage::onButtonEditClicked()
{
    // Copied because the reload moves selectedRow through currentRowChanged; the edited row is
    // highlighted again from this copy.
    const int row = selectedRow;
    DlgCreateDevice dialog(this);
    // Before exec: the dialog has to be in edit mode when its showEvent runs.
    dialog.setModifyDeviceIndex(row);
    dialog.moveToCenter();
    if (dialog.exec() != QDialog::Accepted)
        return;
    loadDeviceList();
    d->list->setCurrentRow(row);
    saveDeviceList();
}

// Asks and changes nothing; closing the alert in any way other than accepting it counts as no.
bool DlgDeviceManage::confirmRemoval(const QString& name, bool connected)
{
    DlgAlertDialog alert(this);
    alert.setWindowTitle(tr("Device Manage"));
    alert.setIcon(MsgWarningYellow);
    alert.setTitle(tr("Remove device"));
    alert.setMessage(
        connected ? tr("Remove %1 from the device list? It is connected and will be disconnected first.").arg(name)
                  : tr("Remove %1 from the device list?").arg(name));
    alert.setNegativeButton(tr("Cancel"), {});
    alert.setPositiveButton(tr("Remove"), {});
    alert.moveToCenter();
    return alert.exec() == QDialog::Accepted;
}

// Asks first, then has the window remove the device, and takes the row out only if that succeeded,
// so a refusal leaves rows and devices matching.
void DlgDeviceManage::onButtonRemoveClicked()
{
    DeviceListWindow* window = DeviceListWindow::get();
    // Taking the row out moves the highlight: the row chosen is the one before.
    const int row = selectedRow;
    if (!window || row < 0 || row >= d->list->count())
        return;
    const QList<std::shared_ptr<LaserDevice>> devices = window->getDeviceList();
    if (row >= devices.size())
        return;
    const std::shared_ptr<LaserDevice> device = devices.at(row);
    // Both are needed: the current device can be closed, and a device other than the current one
    // is not counted as connected.
    const bool connected = device == window->getCurrentDevice() && device->isOpen();
    if (!confirmRemoval(device->getDisplayName(), connected))
        return;
    // A machine that is no longer listed must not stay connected behind the user's back: its link is closed with
    // it, unless a job on it keeps both (told).
    if (!window->removeDeviceFromDeviceList(row))
        return;
    // The widget goes before its item, as itemWidget finds it through the item. takeItem hands the
    // item over to the caller, hence the second delete.
    delete d->list->itemWidget(d->list->item(row));
    delete d->list->takeItem(row);
    // The row that moved up is not the one the user chose: nothing is selected until a row is chosen again.
    d->list->setCurrentRow(-1);
    // Set by hand too: if the list has no current row already, setCurrentRow(-1) gives no signal
    // to do it.
    selectedRow = -1;
    d->setEditEnabled(false);
    saveDeviceList();
}

// Returns true once the device is in the list, even when the save after it failed, which
// saveDeviceList tells the user itself. An unreadable profile is told and leaves the list as it
// was.
bool DlgDeviceManage::importProfile(const QString& path)
{
    DeviceListWindow* window = DeviceListWindow::get();
    if (!window)
        return false;
    const DeviceProfile::ReadResult result = DeviceProfile::read(path);
    if (!result.device) {
        showProblem(tr("Device profile not imported"), result.error);
        return false;
    }
    window->appendDeviceToDeviceList(result.device);
    loadDeviceList();
    selectLastRow();
    saveDeviceList();
    return true;
}

// Returns false without a message for a row outside the list, which includes a missing window, and
// with one when the write failed. An empty text from write means success.
bool DlgDeviceManage::exportProfile(int row, const QString& path)
{
    DeviceListWindow* window = DeviceListWindow::get();
    const QList<std::shared_ptr<LaserDevice>> devices =
        window ? window->getDeviceList() : QList<std::shared_ptr<LaserDevice>>();
    if (row < 0 || row >= devices.size())
        return false;
    const QString error = DeviceProfile::write(*devices.at(row), path);
    if (!error.isEmpty()) {
        showProblem(tr("Device profile not exported"), error);
        return false;
    }
    return true;
}

void DlgDeviceManage::onButtonImportClicked()
{
    const QString path = FileDialogs::openFile(this, tr("Open File"), tr(kImportFilter));
    if (!path.isEmpty())
        importProfile(path);
}

void DlgDeviceManage::onButtonExportClicked()
{
    DeviceListWindow* window = DeviceListWindow::get();
    // Tested before the file dialog opens, so no name is asked for when there is nothing to
    // export.
    if (!window || selectedRow < 0 || selectedRow >= window->getDeviceList().size())
        return;
    // A name typed without the extension still becomes a profile.
    const QString path = FileDialogs::saveFile(this, tr("Save File"), tr(kProfileFilter), QStringLiteral("tkdev"));
    if (!path.isEmpty())
        exportProfile(selectedRow, path);
}

void DlgDeviceManage::onButtonConfirmClicked()
{
    DeviceListWindow* window = DeviceListWindow::get();
    // With no row chosen Ok merely closes the dialog and the current device stays as it was.
    if (window && selectedRow != -1) {
        window->selectDeviceFromDeviceList(selectedRow);
        saveDeviceList();
    }
    // Reached even if the save failed; the user has been told by then.
    accept();
}
