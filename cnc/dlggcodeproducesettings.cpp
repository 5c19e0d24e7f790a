// The mill's produce settings.
#include "dlggcodeproducesettings.h"

#include <QIntValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVector3D>
#include <algorithm>
#include <array>

#include "cncform.h"
#include "fluscale.h"
#include "dialogbody.h"
#include "dlgchangetool.h"
#include "dlggcodecentering.h"
#include "dlggcodeproducesettingsprivate.h"
#include "flucheckbox.h"
#include "flugridlayout.h"
#include "flulineedit.h"
#include "fluutils.h"
#include "formfollow.h"
#include "jogwidget.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "devicelistwindow.h"
#include "machinecommandwindow.h"
#include "machinereadoutfeed.h"
#include "millcommandwindow.h"
#include "originpreview.h"
#include "spindlescale.h"

namespace {
// Builds the mill's produce settings panel and turns its controls into calls on the command
// windows. Data comes in from a MachineReadoutFeed: positions go to the coordinate cells and on to
// the preview, and spindle reports go to the box and the percentage with signals blocked, so that
// showing them sends nothing back. Commands go out from click handlers, which look up the command
// windows at the click and do nothing when one is missing. The program's extents have to be set
// before the dialog is shown, because showEvent hands them to the preview.
constexpr int kPanelWidth = 1400;
constexpr int kPanelHeight = 700;
constexpr int kLeftColumnWidth = 396;
constexpr int kCellHeight = 48;
constexpr int kValueTextSize = 16;
constexpr int kSpindleMaxPercent = 100;
// Change Tool Pos: the middle of the X travel, at the front.
constexpr double kToolPositionShare = 0.5;

// Right-aligned, so that a cell's work and machine values end at the same edge although their text
// sizes differ.
FluText* valueText(QWidget* parent, const QString& text)
{
    auto* value = new FluText(text, parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

// Makes the frame shared by the axis cells and the tool cell. The row and the letter are handed
// back through the reference arguments, overwriting what the caller had there, so that the caller
// can append its values to the right of the letter.
QWidget* cellWidget(QWidget* parent, FluHBoxLayout*& row, FluText*& letter, const QString& name)
{
    auto* cell = new QWidget(parent);
    // The #CoordWidget rule in applyStyleSheet finds the cells by this name; they share it, so one
    // rule colours them all.
    cell->setObjectName(QStringLiteral("CoordWidget"));
    // A plain widget draws a style sheet's border only when asked to.
    cell->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(cell, kCellHeight);
    row = new FluHBoxLayout(cell);
    row->setSpacing(0);
    row->setContentsMargins(8, 6, 8, 6);
    letter = CncForm::boldText(cell);
    letter->setText(name);
    row->addWidget(letter);
    return cell;
}

// The returned struct holds plain pointers. The widgets belong to their Qt parent, so copying or
// dropping a CoordCell neither copies nor deletes a widget.
DlgGCodeProduceSettingsPrivate::CoordCell coordCell(QWidget* parent, const QString& name)
{
    DlgGCodeProduceSettingsPrivate::CoordCell cell;
    FluHBoxLayout* row = nullptr;
    cell.widget = cellWidget(parent, row, cell.letter, name);
    auto* values = new FluVBoxLayout();
    values->setSpacing(0);
    values->setContentsMargins(0, 0, 0, 0);
    // X, Y and Z show this text until showPosition writes their first position, then with three
    // decimals.
    cell.work = valueText(cell.widget, QStringLiteral("0.00"));
    cell.work->setTextSize(kValueTextSize, true);
    cell.machine = valueText(cell.widget, QStringLiteral("0.00"));
    values->addWidget(cell.work);
    values->addWidget(cell.machine);
    row->addLayout(values);
    return cell;
}

// Left without a caption, because retranslateUi sets the text both at the first build and after a
// change of language.
FluPushButton* commandButton(QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedHeight(button, 32);
    return button;
}

// The first three axes (X, Y, Z) of a read-out.
QVector3D firstThree(const std::array<double, 4>& values)
{
    // QVector3D stores floats of about seven significant digits, so a value such as 1234.567 still
    // keeps the three decimals that showPosition prints.
    return QVector3D(static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]));
}
} // namespace

// The order matters at the end: retranslateUi and applyStyleSheet follow the child pointers
// without a null test, so they come after the last widget is made. A new widget that either of
// them touches has to be created above those calls.
void DlgGCodeProduceSettingsPrivate::setupUi(QWidget* panel)
{
    body = addDialogBody(panel);
    auto* columns = new FluHBoxLayout(body);
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);

    leftColumn = new QWidget(body);
    // At least its set width, and wider when a language's button captions need it: none is cut.
    leftColumn->setMinimumWidth(FluScale::scaled(kLeftColumnWidth));
    // The fixed policy holds the column at its size hint or its minimum width, whichever is
    // larger. Extra window width therefore goes to the right column, where the preview expands.
    leftColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* left = new FluVBoxLayout(leftColumn);
    left->setSpacing(16);
    left->setContentsMargins(20, 24, 20, 24);
    textMove = CncForm::boldText(leftColumn);

    auto* coordGrid = new FluGridLayout();
    coordGrid->setHorizontalSpacing(16);
    coordGrid->setVerticalSpacing(8);
    coordGrid->setContentsMargins(0, 0, 0, 0);
    cellX = coordCell(leftColumn, QStringLiteral("X"));
    cellY = coordCell(leftColumn, QStringLiteral("Y"));
    cellZ = coordCell(leftColumn, QStringLiteral("Z"));
    cellA = coordCell(leftColumn, QStringLiteral("A"));
    FluHBoxLayout* toolRow = nullptr;
    cellT = cellWidget(leftColumn, toolRow, letterT, QStringLiteral("T"));
    valueT = valueText(cellT, QStringLiteral("Laser"));
    valueT->setTextSize(kValueTextSize, true);
    toolRow->addWidget(valueT);
    coordGrid->addWidget(cellX.widget, 0, 0);
    coordGrid->addWidget(cellY.widget, 0, 1);
    coordGrid->addWidget(cellZ.widget, 0, 2);
    coordGrid->addWidget(cellA.widget, 1, 0);
    coordGrid->addWidget(cellT, 1, 1);

    // Parented to the body at first; adding it to the left column's layout below moves it under
    // leftColumn, as a Qt layout does with the widgets it takes.
    jogWidget = new JogWidget(body);

    auto* spindleRow = new FluHBoxLayout();
    spindleRow->setSpacing(0);
    spindleRow->setContentsMargins(0, 0, 0, 0);
    checkSpindle = new FluCheckBox(leftColumn);
    checkSpindle->setObjectName(QStringLiteral("Spindle"));
    // Set before createConnections connects stateChanged, so the starting value sends nothing to
    // the machine.
    checkSpindle->setChecked(false);
    editSpindle = new FluLineEdit(leftColumn);
    editSpindle->setObjectName(QStringLiteral("SpindlePercent"));
    FluScale::setFixedSize(editSpindle, 107, 32);
    editSpindle->setText(QStringLiteral("10%"));
    editSpindle->setValidator(new QIntValidator(editSpindle));
    spindleRow->addStretch();
    spindleRow->addWidget(checkSpindle);
    spindleRow->addWidget(editSpindle);

    // applyStyleSheet restyles the buttons it finds under this container. A command button placed
    // outside it would have to be restyled separately after a theme change.
    commandWidget = new QWidget(leftColumn);
    auto* commands = new FluGridLayout(commandWidget);
    commands->setHorizontalSpacing(16);
    commands->setVerticalSpacing(8);
    commands->setContentsMargins(0, 0, 0, 0);
    textControl = CncForm::boldText(commandWidget);
    buttonHome = commandButton(commandWidget);
    buttonFrame = commandButton(commandWidget);
    buttonCalibrate = commandButton(commandWidget);
    buttonZeroXY = commandButton(commandWidget);
    buttonZeroZ = commandButton(commandWidget);
    buttonChangeTool = commandButton(commandWidget);
    textFastMove = CncForm::boldText(commandWidget);
    buttonMoveMaterial = commandButton(commandWidget);
    buttonMoveTool = commandButton(commandWidget);
    buttonLastOrigin = commandButton(commandWidget);
    textProbe = CncForm::boldText(commandWidget);
    buttonProbe = commandButton(commandWidget);
    buttonCentering = commandButton(commandWidget);
    // Each heading has a row to itself and spans two of the three columns, so that a long one does
    // not widen the first button column alone.
    commands->addWidget(textControl, 0, 0, 1, 2);
    commands->addWidget(buttonHome, 1, 0);
    commands->addWidget(buttonFrame, 1, 1);
    commands->addWidget(buttonCalibrate, 1, 2);
    commands->addWidget(buttonZeroXY, 2, 0);
    commands->addWidget(buttonZeroZ, 2, 1);
    commands->addWidget(buttonChangeTool, 2, 2);
    commands->addWidget(textFastMove, 3, 0, 1, 2);
    commands->addWidget(buttonMoveMaterial, 4, 0);
    commands->addWidget(buttonMoveTool, 4, 1);
    commands->addWidget(buttonLastOrigin, 4, 2);
    commands->addWidget(textProbe, 5, 0, 1, 2);
    commands->addWidget(buttonProbe, 6, 0);
    commands->addWidget(buttonCentering, 6, 1);

    left->addWidget(textMove);
    left->addLayout(coordGrid);
    left->addWidget(jogWidget);
    left->addLayout(spindleRow);
    left->addWidget(commandWidget);
    left->addStretch();

    rightColumn = new QWidget(body);
    auto* right = new FluVBoxLayout(rightColumn);
    right->setSpacing(16);
    right->setContentsMargins(20, 24, 20, 24);
    textPreview = CncForm::boldText(rightColumn);
    preview = new OriginPreview(rightColumn);
    preview->setObjectName(QStringLiteral("PreviewArea"));
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->addWidget(textPreview);
    right->addWidget(preview);

    columns->addWidget(leftColumn);
    columns->addWidget(rightColumn);
    panel->resize(FluScale::scaled(kPanelWidth), FluScale::scaled(kPanelHeight));
    retranslateUi(panel);
    applyStyleSheet(panel);
}

// The texts are looked up with the dialog's tr, so their translation context is
// DlgGCodeProduceSettings and not this private class. Catalogue entries filed under another
// context would not be found.
void DlgGCodeProduceSettingsPrivate::retranslateUi(QWidget* panel)
{
    textMove->setText(DlgGCodeProduceSettings::tr("Move"));
    checkSpindle->setText(DlgGCodeProduceSettings::tr("Spindle"));
    textControl->setText(DlgGCodeProduceSettings::tr("Control"));
    buttonHome->setText(DlgGCodeProduceSettings::tr("Home"));
    buttonFrame->setText(DlgGCodeProduceSettings::tr("Frame"));
    buttonCalibrate->setText(DlgGCodeProduceSettings::tr("Calibrate"));
    buttonZeroXY->setText(DlgGCodeProduceSettings::tr("ZeroXY0"));
    buttonZeroZ->setText(DlgGCodeProduceSettings::tr("ZeroZ0"));
    buttonChangeTool->setText(DlgGCodeProduceSettings::tr("Change Tool"));
    textFastMove->setText(DlgGCodeProduceSettings::tr("Fast Move"));
    buttonMoveMaterial->setText(DlgGCodeProduceSettings::tr("Change Material Pos"));
    buttonMoveTool->setText(DlgGCodeProduceSettings::tr("Change Tool Pos"));
    buttonLastOrigin->setText(DlgGCodeProduceSettings::tr("Last Origin"));
    textProbe->setText(DlgGCodeProduceSettings::tr("3D Probe"));
    buttonProbe->setText(DlgGCodeProduceSettings::tr("Probe"));
    buttonCentering->setText(DlgGCodeProduceSettings::tr("Centering"));
    textPreview->setText(DlgGCodeProduceSettings::tr("Preview"));
    panel->setWindowTitle(DlgGCodeProduceSettings::tr("Produce Settings"));
}

// The sheet set on the panel reaches the body and the cells by object name. The Flu widgets carry
// an applyStyleSheet of their own and are therefore called one by one afterwards.
void DlgGCodeProduceSettingsPrivate::applyStyleSheet(QWidget* panel)
{
    const bool dark = themeMode == FluThemeType::Dark;
    // The second colour fills both places marked %2, so a cell's border has the colour of its
    // background and does not stand out.
    panel->setStyleSheet(QStringLiteral("#Body{background:%1;}#CoordWidget{background:%2;border:1px solid %2;"
                                        "border-radius:2px;}")
                             .arg(FluUtils::colorToARGB(QColor(dark ? 0x434343 : 0xFFFFFF)),
                                  FluUtils::colorToARGB(QColor(dark ? 0x585858 : 0xF8F8F8))));
    // findChildren searches the whole tree below the body, so texts nested in the coordinate cells
    // are reached without being listed.
    for (FluText* text : body->findChildren<FluText*>())
        text->applyStyleSheet();
    for (FluPushButton* button : commandWidget->findChildren<FluPushButton*>())
        button->applyStyleSheet();
    editSpindle->applyStyleSheet();
}

// The work value is the machine value less the stored offset: a machine X of 120.5 with an offset
// of 100 shows 20.500 above 120.500.
void DlgGCodeProduceSettingsPrivate::showPosition(const MachinePosition& position)
{
    const QVector3D machine = firstThree(position.machine);
    const QVector3D stored = firstThree(position.offset);
    const CoordCell* cells[] = {&cellX, &cellY, &cellZ};
    for (int k = 0; k < 3; ++k) {
        cells[k]->work->setText(QString::asprintf("%.3f", machine[k] - stored[k]));
        cells[k]->machine->setText(QString::asprintf("%.3f", machine[k]));
    }
    // Goes through the dialog's public setPositions, which leads back to previewPositions here.
    // Feed reports and outside callers thus reach the preview the same way, and both vectors come
    // from one report.
    q_ptr->setPositions(machine, stored);
}

void DlgGCodeProduceSettingsPrivate::showSpindleSwitch(bool on)
{
    // Without the blocker, a changed box would emit stateChanged, and
    // onChkSpindleSpeedStateChanged would send speed and switch back to the machine that was just
    // told them.
    const QSignalBlocker block(checkSpindle);
    checkSpindle->setChecked(on);
}

void DlgGCodeProduceSettingsPrivate::showSpindleSpeed(int speed)
{
    const int scale = spindleScale();
    // A speed has no percentage without the value of full speed, so the text stays as it was.
    if (scale < 0)
        return;
    const QSignalBlocker block(editSpindle);
    editSpindle->setText(QString::asprintf("%d%%", SpindleScale::percentOf(speed, scale)));
}

// Worked out at each call and not kept, because the current device and its mode can change while
// the panel is open. Callers take any negative result as having no scale. The shared pointer keeps
// the device alive while its settings are read.
int DlgGCodeProduceSettingsPrivate::spindleScale()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    if (!device)
        return -1;
    const LaserDeviceSettings settings = device->getDeviceSettings();
    return SpindleScale::of(settings, settings.getCurrentMode());
}

// One trailing percent sign is dropped and the rest is read in base 10. "150%" gives 150, is held
// to 100 and shown as "100%"; "-5" ends as "0%". "12.5" or an empty text fails, and then neither
// the edit nor percent is touched, so callers must check the result before they use percent.
bool DlgGCodeProduceSettingsPrivate::readSpindlePercent(const QString& text, int& percent)
{
    QString number = text;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok)
        return false;
    percent = std::clamp(value, 0, kSpindleMaxPercent);
    // The earlier blocking state is put back instead of simply unblocking, so a caller that had
    // already blocked the edit keeps its block.
    const bool blocked = editSpindle->blockSignals(true);
    editSpindle->setText(QString::asprintf("%d%%", percent));
    editSpindle->blockSignals(blocked);
    return true;
}

void DlgGCodeProduceSettingsPrivate::previewDevice(const LaserDevice& device, const QVector3D& minimum,
                                                   const QVector3D& maximum)
{
    // The device's geometry and the program's extents go in before calculatePreviewRect and
    // redraw, so that both work on one complete set and not on a mix of old and new values. The
    // extents lose their Z, since the preview is given flat points.
    preview->setOrigin(device.getLaserOrigin());
    preview->setXAxisStroke(device.getXAxisStroke());
    preview->setYAxisStroke(device.getYAxisStroke());
    preview->setReverseXAxis(device.getReverseXAxis());
    preview->setReverseYAxis(device.getReverseYAxis());
    preview->setModelExtremes(QPointF(minimum.x(), minimum.y()), QPointF(maximum.x(), maximum.y()));
    preview->calculatePreviewRect();
    preview->redraw();
}

void DlgGCodeProduceSettingsPrivate::previewPositions(const QVector3D& machine, const QVector3D& workOffset)
{
    preview->setPositions(machine, workOffset);
}

DlgGCodeProduceSettings::DlgGCodeProduceSettings(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgGCodeProduceSettingsPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    // The widgets must exist before the feed is connected and before createConnections runs: the
    // slots and the connects follow the child pointers without a null test.
    d->setupUi(this);
    // A child of the private object, so it is deleted together with it.
    d->feed = new MachineReadoutFeed(d.get());
    connect(d->feed, &MachineReadoutFeed::positionChanged, d.get(), &DlgGCodeProduceSettingsPrivate::showPosition);
    connect(d->feed, &MachineReadoutFeed::machineStateChanged, this,
            [this](int state) { setMachineState(static_cast<LaserDef::MachineState>(state)); });
    connect(d->feed, &MachineReadoutFeed::spindleSwitched, d.get(), &DlgGCodeProduceSettingsPrivate::showSpindleSwitch);
    connect(d->feed, &MachineReadoutFeed::spindleSpeedTold, d.get(), &DlgGCodeProduceSettingsPrivate::showSpindleSpeed);
    createConnections();
}

// Defined here, where the private class is complete: the header only forward-declares it, and a
// unique_ptr cannot delete an incomplete type.
DlgGCodeProduceSettings::~DlgGCodeProduceSettings() = default;

void DlgGCodeProduceSettings::setPositions(const QVector3D& machine, const QVector3D& workOffset)
{
    d->previewPositions(machine, workOffset);
}

void DlgGCodeProduceSettings::setMachineState(LaserDef::MachineState state)
{
    // A report of any other state leaves the flag alone, so isFraming() stays true while the head
    // is still going round.
    if (state == LaserDef::IDLE && framing)
        framing = false;
}

// The constructor calls this once. A second call would connect the buttons again, and one click
// would then send its command twice.
void DlgGCodeProduceSettings::createConnections()
{
    connect(d->checkSpindle, &FluCheckBox::stateChanged, this, &DlgGCodeProduceSettings::onChkSpindleSpeedStateChanged);
    connect(d->editSpindle, &FluLineEdit::editFinished, this, &DlgGCodeProduceSettings::onEdtSpindleEditFinished);
    // The command window is looked up at the click and not when connecting, so the panel can be
    // built before that window exists.
    connect(d->buttonHome, &FluPushButton::clicked, this, [] {
        if (MachineCommandWindow* main = MachineCommandWindow::get())
            main->onDeviceHomeClicked();
    });
    connect(d->buttonFrame, &FluPushButton::clicked, this, [this] {
        // Both windows are required before anything changes, so the framing flag is not set for a
        // command that cannot be passed on.
        MachineCommandWindow* main = MachineCommandWindow::get();
        MillCommandWindow* mill = MillCommandWindow::get();
        if (main == nullptr || mill == nullptr)
            return;
        // Without an open device nothing moves, so there is no framing to end.
        if (main->checkDeviceValid(false))
            framing = true;
        // Called with or without an open device; only the flag depends on that. The flag is set
        // first, so an Idle report that arrives during this call already finds it.
        mill->onDeviceFrameProgramClicked(codeProgram);
    });
    connect(d->buttonZeroXY, &FluPushButton::clicked, this, [] {
        if (MillCommandWindow* main = MillCommandWindow::get())
            main->onDeviceZeroXYClicked();
    });
    connect(d->buttonZeroZ, &FluPushButton::clicked, this, [] {
        if (MillCommandWindow* main = MillCommandWindow::get())
            main->onDeviceZeroZClicked();
    });
    connect(d->buttonChangeTool, &FluPushButton::clicked, this, &DlgGCodeProduceSettings::onBtnChangeToolClicked);
    connect(d->buttonMoveMaterial, &FluPushButton::clicked, this, &DlgGCodeProduceSettings::onBtnMoveMaterialClicked);
    connect(d->buttonMoveTool, &FluPushButton::clicked, this, &DlgGCodeProduceSettings::onBtnMoveToolClicked);
    connect(d->buttonLastOrigin, &FluPushButton::clicked, this, [] {
        if (MillCommandWindow* main = MillCommandWindow::get())
            main->onDeviceMoveOriginClicked();
    });
    connect(d->buttonCentering, &FluPushButton::clicked, this, &DlgGCodeProduceSettings::onBtnCenteringClicked);
}

void DlgGCodeProduceSettings::onChkSpindleSpeedStateChanged(int state)
{
    int percent = 0;
    // Read before the device is checked. This also tidies the text, so "150" becomes "100%" even
    // when the click is then taken back.
    const bool read = d->readSpindlePercent(d->editSpindle->text(), percent);
    MachineCommandWindow* main = MachineCommandWindow::get();
    // One click, one question: without an open device neither the speed nor the switch goes out, and the box
    // goes back to what the spindle is.
    if (main == nullptr || !main->checkDeviceValid(true)) {
        // The slot is given the state after the click, so its opposite is the state before it. The
        // signals are blocked while it is set, which keeps this slot from running again.
        d->showSpindleSwitch(state != Qt::Checked);
        return;
    }
    MillCommandWindow* mill = MillCommandWindow::get();
    // The speed goes out before the switch, so a spindle being turned on does not start with the
    // earlier speed. When the text is no whole number or the mode gives no scale, the switch still
    // goes out alone.
    if (const int scale = DlgGCodeProduceSettingsPrivate::spindleScale(); read && scale >= 0 && mill)
        mill->onDeviceSpindleSpeedChanged(SpindleScale::speedOf(percent, scale));
    main->onDeviceSpindleStateChanged(state == Qt::Checked);
}

void DlgGCodeProduceSettings::onEdtSpindleEditFinished(const QString& text)
{
    int percent = 0;
    // The result can be ignored: percent is a local that nothing reads, and an unreadable text
    // simply stays as typed.
    d->readSpindlePercent(text, percent);
}

void DlgGCodeProduceSettings::onBtnChangeToolClicked()
{
    MachineCommandWindow* main = MachineCommandWindow::get();
    // The head is chosen only for a machine that can take the change.
    if (main == nullptr || !main->checkDeviceValid(true))
        return;
    // exec blocks this slot until the dialog closes but runs an event loop of its own, so the
    // read-outs behind it go on changing.
    DlgChangeTool dialog;
    dialog.moveToCenter();
    dialog.exec();
}

void DlgGCodeProduceSettings::onBtnMoveMaterialClicked()
{
    // The target is fixed, so unlike the tool position it needs no stroke and no device lookup
    // here.
    if (MillCommandWindow* main = MillCommandWindow::get())
        main->onDeviceMovePositionClicked(0.0, 0.0);
}

void DlgGCodeProduceSettings::onBtnMoveToolClicked()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    MachineCommandWindow* main = MachineCommandWindow::get();
    MillCommandWindow* mill = MillCommandWindow::get();
    if (list == nullptr || main == nullptr || mill == nullptr)
        return;
    const std::shared_ptr<LaserDevice> device = list->getCurrentDevice();
    if (!device) {
        // Without a device there is no stroke to work out a target from. The check is called for
        // its effect alone: its result is dropped, and no move follows from this click.
        main->checkDeviceValid(true);
        return;
    }
    // With an X stroke of 400 the target is X 200, Y 0. The stroke is read at the click, so the
    // target fits the device that is current then.
    mill->onDeviceMovePositionClicked(device->getXAxisStroke() * kToolPositionShare, 0.0);
}

void DlgGCodeProduceSettings::onBtnCenteringClicked()
{
    DlgGCodeCentering dialog;
    dialog.moveToCenter();
    dialog.exec();
}

void DlgGCodeProduceSettings::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    const DeviceListWindow* main = DeviceListWindow::get();
    if (main == nullptr)
        return;
    const QList<std::shared_ptr<LaserDevice>> devices = main->getDeviceList();
    // The list can be empty and its first entry can be null, and in both cases the preview keeps
    // what it had. This runs at each showing, so extents set between two showings are picked up.
    if (!devices.isEmpty() && devices.first())
        d->previewDevice(*devices.first(), codeMinimum, codeMaximum);
}
