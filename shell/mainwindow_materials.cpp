// The main window's imports of outside files (the ".clb" material library into the library it
// owns, the ".lbdev" camera calibration into the current device) and the standard material records: given to the
// database once on its first start, restored into it, and offered as the library until one is imported.
#include <QFile>
#include <QFileInfo>

#include "appdatabase.h"
#include "appdirs.h"
#include "filedialogs.h"
#include "laserdevice.h"
#include "laserdevicejson.h"
#include "lc_shelllog.h"
#include "mainwindow.h"
#include "materialrecord.h"

namespace {
const char* const kLibraryFilter = QT_TRANSLATE_NOOP("MainWindow", "All Support Files(*.clb);;Material Library(*.clb)");
const char* const kCameraFilter =
    QT_TRANSLATE_NOOP("MainWindow", "All Support Files(*.lbdev);;Device Profile(*.lbdev)");

// Copies source over target through a temporary file beside it, so that a failed copy keeps the old target.
bool replaceFile(const QString& source, const QString& target, QString* error)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QFile from(source);
    if (!from.copy(part)) {
        *error = MainWindow::tr("%1 could not be copied: %2").arg(QFileInfo(source).fileName(), from.errorString());
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        *error = MainWindow::tr("%1 could not be copied.").arg(QFileInfo(source).fileName());
        return false;
    }
    return true;
}
} // namespace

bool MainWindow::loadDeviceFile(const QString& path, bool copy)
{
    if (path.endsWith(QStringLiteral(".lbdev"), Qt::CaseInsensitive))
        return loadDeviceCamera(path);
    if (!path.endsWith(QStringLiteral(".clb"), Qt::CaseInsensitive))
        return false;
    if (copy && !QFileInfo::exists(path))
        return false;
    MaterialLibrary read;
    QString error;
    // Told in an alert that stays until it is read: the import runs from inside the layer settings dialog.
    if (!read.readClb(path, &error)) {
        dialogMaterialLibraryRefused(error);
        return false;
    }
    if (copy) {
        const QString target = getFilesDir() + QLatin1Char('/') + QFileInfo(path).fileName();
        const QString from = QFileInfo(path).canonicalFilePath();
        const QString to = QFileInfo(target).canonicalFilePath();
        if (from.compare(to, Qt::CaseInsensitive) != 0 && !replaceFile(path, target, &error)) {
            dialogMaterialLibraryRefused(error);
            return false;
        }
        libraryPath = target;
        saveSettings();
    }
    // The library object stays for the process: readers take it afresh from the window each time.
    if (!materialLibrary)
        materialLibrary = std::make_unique<MaterialLibrary>();
    std::swap(materialLibrary->materials, read.materials);
    return true;
}

bool MainWindow::loadDeviceCamera(const QString& path)
{
    const DevicePtr currentDevice = getCurrentDevice();
    if (!currentDevice)
        return false;
    LaserDeviceSettings settings = currentDevice->getDeviceSettings();
    QString error;
    if (!LaserDeviceJson::readLbdevCamera(path, settings, &error)) {
        makeToastText(MsgWarningYellow, error, MsgLengthShort);
        return false;
    }
    currentDevice->setDeviceSettings(settings);
    // The listed device of the same type keeps the calibration for the settings file.
    for (const DevicePtr& device : getDeviceList()) {
        if (device->getDeviceType() == currentDevice->getDeviceType()) {
            if (device != currentDevice)
                device->setDeviceSettings(settings);
            break;
        }
    }
    return true;
}

void MainWindow::loadMaterialLibrary()
{
    if (!libraryPath.isEmpty() && QFileInfo::exists(libraryPath)) {
        loadDeviceFile(libraryPath, false);
        return;
    }
    // Until the user imports a library, the layer settings offer the materials the store holds.
    QList<MaterialRecord> records;
    QString error;
    if (!storedMaterialData(&records, &error)) {
        qCWarning(lcShell) << "stored materials not read:" << error;
        return;
    }
    if (!materialLibrary)
        materialLibrary = std::make_unique<MaterialLibrary>();
    materialLibrary->setRecords(records);
}

void MainWindow::storeShippedMaterials()
{
    if (!database || !database->isOpen() || database->hasShippedMaterials())
        return;
    const QString path = AppDirs::findDataFile(QStringLiteral("StandardMaterials.psh"));
    if (path.isEmpty()) {
        qCWarning(lcShell) << "shipped materials not stored: StandardMaterials.psh is not among the data files";
        return;
    }
    QList<MaterialRecord> records;
    QString error;
    // The store is left unmarked on a failure: the next start tries again.
    if (!MaterialRecord::readFile(path, &records, &error) || !database->storeShippedMaterials(records, &error))
        qCWarning(lcShell) << "shipped materials not stored:" << error;
}

void MainWindow::onDeviceMaterialImportClicked()
{
    const QString path = FileDialogs::openFile(this, tr("打开文件"), tr(kLibraryFilter));
    if (!path.isEmpty())
        loadDeviceFile(path, true);
}

void MainWindow::onDeviceCameraImportClicked()
{
    if (!checkDeviceValid(true))
        return;
    const QString path = FileDialogs::openFile(this, tr("打开文件"), tr(kCameraFilter));
    if (!path.isEmpty())
        loadDeviceFile(path, true);
}

bool MainWindow::restoreMaterialData(const QList<MaterialRecord>& records, QList<MaterialRecord>* refused,
                                     QString* error)
{
    if (!database || !database->isOpen()) {
        *error = tr("The database is not open.");
        return false;
    }
    return database->restoreMaterials(records, refused, error);
}

bool MainWindow::storedMaterialData(QList<MaterialRecord>* records, QString* error) const
{
    if (!database || !database->isOpen()) {
        *error = tr("The database is not open.");
        return false;
    }
    return database->storedMaterials(records, error);
}
