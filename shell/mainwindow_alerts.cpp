// The main window's alerts, validity checks, toast and notifications.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "camerastation.h"
#include "dlgalertdialog.h"
#include "dlgnotification.h"
#include "dlgtoast.h"
#include "importnotewords.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_shelllog.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"

namespace {
struct CodeText {
    int code;
    const char* text;
};

// What a serial port's error means to the user, by QSerialPort's error code; the port's own words are the system's.
const CodeText kSerialPortTexts[] = {
    {QSerialPort::DeviceNotFoundError, QT_TRANSLATE_NOOP("MainWindow", "The port was not found.")},
    {QSerialPort::PermissionError,
     QT_TRANSLATE_NOOP("MainWindow", "Another program holds the port, or you may not open it.")},
    {QSerialPort::OpenError, QT_TRANSLATE_NOOP("MainWindow", "The port is open already.")},
    {QSerialPort::WriteError, QT_TRANSLATE_NOOP("MainWindow", "Writing to the port failed.")},
    {QSerialPort::ReadError, QT_TRANSLATE_NOOP("MainWindow", "Reading from the port failed.")},
    {QSerialPort::ResourceError,
     QT_TRANSLATE_NOOP("MainWindow", "The port is gone: its cable was unplugged or the machine switched off.")},
    {QSerialPort::UnsupportedOperationError,
     QT_TRANSLATE_NOOP("MainWindow", "The port cannot do what was asked of it.")},
    {QSerialPort::TimeoutError, QT_TRANSLATE_NOOP("MainWindow", "The port did not answer in time.")},
    {QSerialPort::NotOpenError, QT_TRANSLATE_NOOP("MainWindow", "The port is not open.")},
};

// Notifications stack downwards from this height, this far apart.
constexpr int kNotificationTop = 100;
constexpr int kNotificationGap = 10;

// Every alert of the window, its buttons as buttons() leaves them; its result.
int runWindowAlert(QWidget* window, const QString& windowTitle, int icon, const QString& title, const QString& message,
                   const std::function<void(DlgAlertDialog&)>& buttons)
{
    DlgAlertDialog dialog(window);
    dialog.setWindowTitle(windowTitle);
    dialog.setIcon(icon);
    dialog.setTitle(title);
    dialog.setMessage(message);
    buttons(dialog);
    dialog.moveToCenter();
    return dialog.exec();
}
} // namespace

// --- Alerts ---

int MainWindow::runAlert(const QString& windowTitle, int icon, const QString& title, const QString& message,
                         const QString& positiveText, std::function<void()> positive)
{
    return runWindowAlert(this, windowTitle, icon, title, message, [&](DlgAlertDialog& dialog) {
        if (positiveText.isEmpty())
            return;
        dialog.setPositiveButton(positiveText, std::move(positive));
        // Its positive answer acts: Return takes the one that changes nothing.
        dialog.setDefault(DlgAlertDialog::Default::Negative);
    });
}

int MainWindow::runNotice(const QString& windowTitle, int icon, const QString& title, const QString& message)
{
    return DlgAlertDialog::tell(this, {windowTitle, icon, title, message});
}

int MainWindow::dialogConnectDevice()
{
    return runAlert(tr("Device Connection"), MsgWarningYellow, tr("Device not connected"),
                    tr("The current device is not connected. Please connect the device first."), tr("Confirm"),
                    [this] { onDlgConnectDevice(); });
}

int MainWindow::dialogChangeCamera()
{
    return runNotice(tr("Switch camera"), MsgWarningYellow, tr("Camera invalid"),
                     tr("The current camera is invalid. Please switch the camera first."));
}

int MainWindow::dialogCapturingImage()
{
    return runNotice(tr("Camera is busy"), MsgWarningYellow, tr("The camera is occupied"),
                     tr("The camera is capturing photos. Please wait a moment."));
}

int MainWindow::dialogCameraAlignFinished()
{
    return runNotice(tr("Camera alignment wizard"), MsgWarningBlue, tr("Tip"),
                     tr("The camera alignment operation has been completed."));
}

int MainWindow::dialogDefaultFontMissing()
{
    return runNotice(tr("Font file is missing"), MsgError, tr("Error"),
                     tr("The default font file is missing. Please reinstall the software."));
}

int MainWindow::dialogImageResize()
{
    return runAlert(tr("The image is oversized"), MsgWarningBlue, tr("Tip"),
                    tr("The size of the imported image is too large and exceeds the canvas area. Do you want to "
                       "scale it?"));
}

int MainWindow::dialogTabMaxLimit()
{
    return runNotice(tr("Create prompt"), MsgWarningBlue, tr("Create prompt"),
                     tr("You can open a maximum of 6 projects. Please close some projects before opening new ones."));
}

MainWindow::SaveAnswer MainWindow::dialogFileNotSave()
{
    SaveAnswer answer = SaveAnswer::Cancel;
    runWindowAlert(this, tr("Close project"), MsgWarningBlue, tr("Close project"),
                   tr("The current project has been modified. Do you want to save it?"),
                   [&answer](DlgAlertDialog& dialog) {
                       dialog.setPositiveButton(tr("Save"), [&answer] { answer = SaveAnswer::Save; });
                       dialog.setExtraButton(tr("Don't Save"), [&answer] { answer = SaveAnswer::DontSave; });
                   });
    return answer;
}

int MainWindow::dialogDeviceListEmpty()
{
    return runNotice(tr("No available device"), MsgWarningBlue, tr("No available device"),
                     tr("No available device, please add device."));
}

QString MainWindow::serialPortErrorText(int error, const QString& systemText)
{
    for (const CodeText& entry : kSerialPortTexts) {
        if (entry.code == error)
            return tr(entry.text);
    }
    // An error the port names no cause for is told in the system's words.
    return systemText;
}

int MainWindow::dialogDeviceBreakConnect(int error, const QString& text)
{
    qCWarning(lcShell) << "serial port error" << error << text;
    return runAlert(tr("Device break connect"), MsgWarningBlue, tr("Serial port error"),
                    tr("Error") + QString::number(error) + QStringLiteral(": ") + serialPortErrorText(error, text),
                    tr("Reconnect"), [this] { onDlgConnectDevice(); });
}

void MainWindow::askInTurn(std::function<void()> ask)
{
    // A click meant for the open question must never answer the next one: it waits until that one is gone. Nor
    // does it open while a mouse button is held (a jog acts on its press): the release would go to the question
    // under the pointer, or be lost to the page's button that had the press.
    constexpr int kRetryMs = 50;
    const auto busy = [] { return QApplication::activeModalWidget() || QApplication::mouseButtons() != Qt::NoButton; };
    QTimer::singleShot(busy() ? kRetryMs : 0, this, [this, busy, ask = std::move(ask)]() mutable {
        if (busy())
            askInTurn(std::move(ask));
        else
            ask();
    });
}

int MainWindow::dialogDeviceProblem(const QString& text)
{
    // The reason names what was not done: the box needs no heading of its own.
    return runNotice(tr("Device"), MsgWarningYellow, QString(), text);
}

int MainWindow::dialogMaterialLibraryRefused(const QString& reason)
{
    return runNotice(tr("Material Library"), MsgWarningYellow, tr("Material library not imported"), reason);
}

QString MainWindow::fileFailureText(LC_FileFailure failure, const std::string& detail)
{
    switch (failure) {
    case LC_FileFailure::DiskFull:
        return tr("The disk is full. Free some space or choose another disk.");
    case LC_FileFailure::ReadOnly:
        return tr("The folder is read-only, or you may not write to it. Choose another folder.");
    case LC_FileFailure::NoFolder:
        return tr("The folder does not exist.");
    case LC_FileFailure::PictureMissing:
        return tr("A picture of the drawing could not be embedded: its file cannot be read.");
    case LC_FileFailure::NotAProject:
        return tr("The file is not a project file, or it is damaged.");
    case LC_FileFailure::NothingToWrite:
        return tr("There is nothing to export: the drawing is empty.");
    case LC_FileFailure::NothingToRead:
        return tr("The file holds no shape that can be imported.");
    case LC_FileFailure::SpindleStopped:
        return tr("A layer at 0 % power mills: its cutter would enter the stock with the spindle stopped. Give the "
                  "layer a spindle speed.");
    default:
        // The readers' words in the interface's language; the system's own words stay as it gave them.
        return detail.empty()
            ? tr("The reason is not known.")
            : tr("The system reported: %1").arg(ImportNoteWords::failure(QString::fromStdString(detail)));
    }
}

namespace {
// The name of the file format an export of that kind writes; format names are not translated.
QString exportFormatName(FileKind kind)
{
    switch (kind) {
    case FileKind::Dxf:
        return QStringLiteral("DXF");
    case FileKind::Svg:
        return QStringLiteral("SVG");
    case FileKind::GCode:
        return QStringLiteral("G-code");
    case FileKind::VendorJob:
        return QStringLiteral("Veltra");
    default:
        return QStringLiteral("project");
    }
}
} // namespace

QString MainWindow::nothingToExportText(const LC_ExportContent& content, FileKind kind)
{
    switch (content.nothing()) {
    case LC_ExportContent::Nothing::OnlyPictures:
        return tr("There is nothing to export: %1 files hold no pictures, and the drawing holds nothing else.")
            .arg(exportFormatName(kind));
    case LC_ExportContent::Nothing::NoneTaken:
        return tr("There is nothing to export: %1 files hold none of the drawing's shapes.")
            .arg(exportFormatName(kind));
    case LC_ExportContent::Nothing::HiddenLayers:
        // Not empty: a job leaves out what the canvas does not show, and the user can show it again.
        return tr("There is nothing to export: the layers that hold the drawing's shapes are hidden. Turn a layer's "
                  "eye on in the layer list to export its shapes.");
    case LC_ExportContent::Nothing::NoToolpaths:
        // A mill's job cuts only what carries a toolpath.
        return tr("There is nothing to export: none of the drawing's shapes has a toolpath. Select shapes and give "
                  "them a contour or pocket toolpath to mill them.");
    case LC_ExportContent::Nothing::ToolpathsOff:
        // Switched off in the toolpath list, where the same entry switches them on.
        return tr("There is nothing to export: the toolpaths of the drawing's shapes are disabled. Choose Disable "
                  "again on a toolpath in the toolpath list to enable it.");
    case LC_ExportContent::Nothing::LayersOff:
        return tr("There is nothing to export: the drawing's shapes are on layers hidden in the file they came from.");
    default:
        return fileFailureText(LC_FileFailure::NothingToWrite, {});
    }
}

int MainWindow::dialogFileNotWritten(const QString& path, LC_FileFailure failure, const std::string& detail)
{
    return runNotice(tr("Save failed"), MsgWarningYellow, tr("The file could not be written."),
                     fileFailureText(failure, detail) + QStringLiteral("\n") + QDir::toNativeSeparators(path));
}

int MainWindow::dialogFileNotOpened(const QString& path, const QString& reason)
{
    // The file is named once: a reader's own words may name it already.
    const QString shown = QDir::toNativeSeparators(path);
    return runNotice(tr("Open failed"), MsgWarningYellow, tr("The file could not be opened."),
                     reason.contains(shown) || reason.contains(path) ? reason : reason + QStringLiteral("\n") + shown);
}

int MainWindow::dialogFilePartlyOpened(const QString& path, const QString& notes)
{
    // The file is open already: the box only tells.
    return runNotice(tr("Opened"), MsgWarningBlue, tr("Part of the file was not imported."),
                     tr("\"%1\" is open, but the program did not take all of it:\n%2")
                         .arg(QFileInfo(path).fileName(), ImportNoteWords::translated(notes)));
}

namespace {
// A unit stays whole at the end of a line: no break after its solidus, none between a number and its unit.
QString keptWhole(QString text)
{
    static const QRegularExpression numberThenSpace(QStringLiteral("(\\d) "));
    text.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
    return text.replace(numberThenSpace, QStringLiteral("\\1\u00A0"));
}

// One line per toolpath to check: its name, the tool it keeps and why it is named.
QString toolsToCheckLines(const std::vector<QC_ApplicationWindow::ToolToCheck>& checks)
{
    QStringList lines;
    for (const QC_ApplicationWindow::ToolToCheck& check : checks) {
        const QString toolpath = QString::fromStdString(check.toolpath);
        const QString tool =
            keptWhole(MainWindow::tr("#%1 %2 (%3 mm, feed %4 mm/min, plunge %5 mm/min)")
                          .arg(QString::number(check.kept.number), QString::fromStdString(check.kept.name),
                               QString::number(check.kept.diameter), QString::number(check.kept.feedRate),
                               QString::number(check.kept.plungeRate)));
        if (check.guessed)
            lines.append(
                MainWindow::tr("\"%1\" was saved without its tool; it takes the library's %2. Make sure it is the "
                               "tool meant, or make the toolpath again.")
                    .arg(toolpath, tool));
        else if (check.missing)
            lines.append(
                MainWindow::tr("\"%1\" cuts with %2, which the tool library does not hold.").arg(toolpath, tool));
        else
            lines.append(MainWindow::tr("\"%1\" cuts with %2; the library's tool #%3 is not that tool.")
                             .arg(toolpath, tool)
                             .arg(check.kept.number));
    }
    return lines.join(QStringLiteral("\n"));
}
} // namespace

int MainWindow::dialogToolsToCheck(const QString& path)
{
    const std::vector<QC_ApplicationWindow::ToolToCheck> checks = facade()->getToolsToCheck();
    if (checks.empty())
        return 0;
    return runNotice(tr("Opened"), MsgWarningBlue, tr("Check the tools before cutting"),
                     tr("\"%1\" is open. Its toolpaths cut with the tools the project keeps; the machine is "
                        "asked for each by its number:\n%2")
                         .arg(QFileInfo(path).fileName(), toolsToCheckLines(checks)));
}

bool MainWindow::toolsCheckedBeforeStart(DrawingJobRoad road)
{
    // Only a mill's job cuts the toolpaths.
    if (!LC_Device::snapshot().mills())
        return true;
    const std::vector<QC_ApplicationWindow::ToolToCheck> checks = facade()->getToolsToCheck();
    if (checks.empty())
        return true;
    // The road's button goes on, named as the button the user pressed.
    const bool store = road == DrawingJobRoad::SendFile;
    const QString goOn = store ? tr("Send File") : tr("Start");
    const QString message = store
        ? tr("The job cuts each toolpath with the tool the project keeps, not with the library's tool as it is now; "
             "the machine is asked for each by its number:\n%1\nSend the job to the machine with these tools?")
        : tr("The job cuts each toolpath with the tool the project keeps, not with the library's tool as it is now; "
             "the machine is asked for each by its number:\n%1\nStart the job with these tools?");
    return runAlert(goOn, MsgWarningBlue, tr("Check the tools before cutting"), message.arg(toolsToCheckLines(checks)),
                    goOn)
        == QDialog::Accepted;
}

int MainWindow::dialogFilePartlyExported(const QString& path, FileKind kind, std::size_t pictures)
{
    // Named as an open names what it did not take.
    const QString leftOut = pictures == 1
        ? tr("not exported: 1 picture (%1 files hold no pictures)").arg(exportFormatName(kind))
        : tr("not exported: %1 pictures (%2 files hold no pictures)").arg(pictures).arg(exportFormatName(kind));
    return runNotice(
        tr("Exported"), MsgWarningBlue, tr("Part of the drawing was not exported."),
        tr("\"%1\" is written, but it does not hold all of the drawing:\n%2").arg(QFileInfo(path).fileName(), leftOut));
}

int MainWindow::dialogGCodeNotOpened(const QString& path)
{
    return runNotice(tr("Open failed"), MsgWarningBlue, tr("This file is a G-code program"),
                     tr("\"%1\" is a G-code program for a machine, not a drawing, so it is not opened into the "
                        "project. G-code programs are opened on the CNC page: select a mill (CNC) device, press "
                        "Workflow and load the program with the page's Open button.")
                         .arg(QFileInfo(path).fileName()));
}

int MainWindow::dialogPowerScale(int machineScale, int deviceScale, bool spindle)
{
    DlgAlertDialog dialog(this);
    dialog.setWindowTitle(spindle ? tr("Spindle Speed Scale") : tr("Power Scale"));
    dialog.setIcon(MsgWarningYellow);
    if (spindle) {
        dialog.setTitle(tr("The machine's spindle speed scale differs"));
        dialog.setMessage(tr("The machine takes spindle speed as S0 to S%1 ($30), but this device sends up to S%2, so "
                             "the spindle would turn at a speed other than the one set. Use the machine's S%1 for "
                             "this device?")
                              .arg(machineScale)
                              .arg(deviceScale));
    } else {
        dialog.setTitle(tr("The machine's power scale differs"));
        dialog.setMessage(tr("The machine takes power as S0 to S%1 ($30), but this device sends up to S%2, so every "
                             "layer would burn at a power other than the one set. Use the machine's S%1 for this "
                             "device?")
                              .arg(machineScale)
                              .arg(deviceScale));
    }
    dialog.setPositiveButton(tr("Use S%1").arg(machineScale), {});
    dialog.setNegativeButton(tr("Keep S%1").arg(deviceScale), {});
    // Return changes nothing of the device or the machine.
    dialog.setDefault(DlgAlertDialog::Default::Negative);
    dialog.moveToCenter();
    return dialog.exec();
}

namespace {
// The answer to a laser-mode question: its positive button, its negative one, or none (closed).
enum class LaserModeAnswer { Change, Keep, None };

LaserModeAnswer askLaserMode(QWidget* parent, const QString& title, const QString& message, const QString& change,
                             const QString& keep)
{
    DlgAlertDialog dialog(parent);
    dialog.setWindowTitle(MainWindow::tr("Laser Mode"));
    dialog.setIcon(MsgWarningYellow);
    dialog.setTitle(title);
    dialog.setMessage(message);
    // Closing the question is no answer: only a button is one.
    LaserModeAnswer answer = LaserModeAnswer::None;
    dialog.setPositiveButton(change, [&answer] { answer = LaserModeAnswer::Change; });
    dialog.setNegativeButton(keep, [&answer] { answer = LaserModeAnswer::Keep; });
    // Return writes nothing to the machine.
    dialog.setDefault(DlgAlertDialog::Default::Negative);
    dialog.moveToCenter();
    dialog.exec();
    return answer;
}
} // namespace

LaserDeviceSettings::LaserModeChoice MainWindow::dialogLaserMode()
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    switch (askLaserMode(this, tr("The machine's laser mode is off"),
                         tr("The machine's laser mode is off ($32=0): it keeps the beam on during rapid moves and "
                            "while the job is held, and stops at every power change along a fill row. Turn laser mode "
                            "on for this device?"),
                         tr("Turn on laser mode ($32=1)"), tr("Keep it off"))) {
    case LaserModeAnswer::Change:
        return Choice::TurnOn;
    case LaserModeAnswer::Keep:
        return Choice::KeepOff;
    default:
        return Choice::Ask;
    }
}

bool MainWindow::dialogLaserModeOff()
{
    // Kept on, or closed, nothing mills: only the button turns it off.
    return askLaserMode(this, tr("The machine's laser mode is on"),
                        tr("The machine's laser mode is on ($32=1) while this device mills: it stops the spindle on "
                           "every rapid move and starts it again only as the next cut begins, so the cutter plunges "
                           "into the stock while it spins up. Turn laser mode off for this device?"),
                        tr("Turn off laser mode ($32=0)"), tr("Keep it on"))
        == LaserModeAnswer::Change;
}

bool MainWindow::checkDeviceValid(bool alert)
{
    if (isDeviceOpen())
        return true;
    if (alert)
        dialogConnectDevice();
    return false;
}

bool MainWindow::checkCameraValid(bool alert) { return camera->checkCameraValid(alert); }

// --- Toast and notifications ---

void MainWindow::makeToastText(int icon, const QString& text, int length)
{
    if (!toast) {
        toast = new DlgToast(this);
        // Placed once: later toasts appear where the first one did, unless an alert stands there.
        toast->setHome(mapToGlobal(QPoint((width() - toast->width()) / 2, (height() - toast->height()) / 2)));
    }
    toast->makeToast(icon, text, length);
    toast->show();
}

void MainWindow::notifySelectEntity()
{
    const int index = notifications.size();
    auto* notification = new DlgNotification(this);
    notification->build(MsgWarningBlue, tr("Please first select one or more elements on the canvas."));
    notification->move((width() - notification->width()) / 2,
                       kNotificationTop + index * (notification->height() + kNotificationGap), false);
    notification->show();
    connect(notification, &QDialog::accepted, this, &MainWindow::onNotificationAccepted);
    notifications.append(notification);
}

void MainWindow::onNotificationAccepted()
{
    if (notifications.isEmpty())
        return;
    // All live equally long and were made in order, so the oldest is the one that expired.
    notifications.takeFirst()->deleteLater();
    for (int j = 0; j < notifications.size(); ++j) {
        DlgNotification* notification = notifications.at(j);
        notification->move((width() - notification->width()) / 2,
                           kNotificationTop + j * (notification->height() + kNotificationGap), true);
    }
}
