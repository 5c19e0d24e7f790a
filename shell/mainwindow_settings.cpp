// The main window's data directories, settings file, database and interface language.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QTranslator>
#include <QCoreApplication>

#include "appdatabase.h"
#include "devicestation.h"
#include "appdirs.h"
#include "flulocale.h"
#include "laserdevice.h"
#include "mainwindow.h"
#include "mainwindowprivate.h"
#include "lc_device.h"
#include "qc_applicationwindow.h"
#include "qg_actionhandler.h"
#include "rs_snapmode.h"
#include "settingsfile.h"
#include "lc_shelllog.h"


namespace {
// A notice postponed less than three days ago stays postponed.
constexpr qint64 kNoticePostponeSeconds = 259200;
// Relative to a data folder: switchLocale first asks findDataFile for the path, then looks for the
// same relative path below getFilesDir.
const char* const kCatalogueZh = "i18n/Tavrinkep_zh_CN.qm";
const char* const kCatalogueEn = "i18n/Tavrinkep_en_US.qm";
} // namespace

// --- Data directories ---

QString MainWindow::getDataDir() const { return dataDir.isEmpty() ? AppDirs::dataDir() : dataDir; }

QString MainWindow::getFilesDir() const { return getDataDir() + QStringLiteral("/files"); }

// Unlike the folders around it, this one does not lie below getDataDir, so a change to dataDir
// does not move it.
QString MainWindow::getCacheDir() const { return AppDirs::cacheDir(); }

QString MainWindow::getDatabasesDir() const { return getDataDir() + QStringLiteral("/databases"); }

QString MainWindow::getSharedPrefsDir() const { return getDataDir() + QStringLiteral("/shared_prefs"); }

QString MainWindow::getAdditionalLibsDir() const { return getDataDir() + QStringLiteral("/lib"); }

QString MainWindow::findDataFile(const QString& relativePath) const { return AppDirs::findDataFile(relativePath); }

// Fixes dataDir for the getters below; before this call getDataDir asks AppDirs each time. The
// order matters: the folders derived from dataDir come last because they need it to exist.
void MainWindow::initDataDir()
{
    dataDir = AppDirs::dataDir();
    qCInfo(lcShell) << "data directory:" << dataDir;
    // The user's folders may need their parents too; the folders below the data folder are made one level at a
    // time.
    for (const QString& dir : {dataDir, AppDirs::configDir(), getCacheDir()})
        QDir().mkpath(dir);
    // QDir::mkdir does not create missing parents, so these calls rely on the mkpath loop above
    // having made the data folder.
    for (const QString& dir : {getFilesDir(), getDatabasesDir(), getSharedPrefsDir()}) {
        if (!QFileInfo::exists(dir))
            QDir().mkdir(dir);
    }
}

// --- Settings file ---

void MainWindow::loadSettings()
{
    SettingsFile::Values values;
    SettingsFile::Unreadable why = SettingsFile::Unreadable::NotSettings;
    QString reason;
    // Only the Read case goes on to the values below. A missing file still gets a language, chosen
    // from the system; an unreadable one returns before any language is applied.
    switch (SettingsFile::read(settingsFilePath, values, &why, &reason)) {
    case SettingsFile::ReadResult::Missing:
        applySettingsLanguage(nullptr);
        return;
    case SettingsFile::ReadResult::Unreadable:
        // Nothing is applied; the file is moved aside so that the exit does not overwrite the device list.
        settingsUnreadable = true;
        unreadableSettingsReason = why == SettingsFile::Unreadable::NotSettings
            ? tr("Its text is not a settings file.")
            : tr("The system reported: %1").arg(reason);
        // An empty result means that the file could not be kept. Together with settingsUnreadable
        // it makes saveSettings refuse to write for the rest of the session, while a kept copy
        // lets it write again.
        unreadableSettingsCopy = SettingsFile::keepUnreadable(settingsFilePath);
        qCWarning(lcShell) << "unreadable settings file" << settingsFilePath << "kept as" << unreadableSettingsCopy;
        return;
    case SettingsFile::ReadResult::Read:
        break;
    }

    if (values.hasWindow) {
        restoreGeometry(values.geometry);
        maximizedFlag = values.maximized;
    }
    applySettingsSnapMode(values.snapMode);
    // A remembered folder that has since gone, such as one on a removed drive, is replaced by the
    // documents folder. Without a stored value the member keeps what it had.
    if (values.lastFolder)
        lastFolder = QFileInfo::exists(*values.lastFolder) ? *values.lastFolder : AppDirs::documentsDir();
    if (values.lastDevLibraryPath)
        libraryPath = *values.lastDevLibraryPath;
    // A null pointer stands for "no language stored" and lets the system language decide. The
    // pointer refers into the local values, so it is good only during this call.
    applySettingsLanguage(values.language ? &*values.language : nullptr);
    if (values.userNoticeStart) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // With a stored start of 1000000, the notice stays postponed up to and including second
        // 1259200 and is pending from 1259201. Once pending, the start is reset to 0, and the next
        // saveSettings writes that 0.
        userNoticePending = now - *values.userNoticeStart > kNoticePostponeSeconds;
        userNoticeStart = userNoticePending ? 0 : *values.userNoticeStart;
    }
    if (values.canvasUnitMm) {
        canvasUnitIsMm = *values.canvasUnitMm;
        QC_ApplicationWindow::getAppWindow()->setCanvasUnitMm(canvasUnitIsMm);
    }
    if (values.cncFeedUnitSec)
        cncFeedIsPerSec = *values.cncFeedUnitSec;
    if (values.laserFeedUnitSec)
        laserFeedIsPerSec = *values.laserFeedUnitSec;
    if (values.laserMode)
        laserMode = *values.laserMode;
    // The devices are added to the list rather than replacing it, so loading twice in one session
    // would list them twice. The layout of the first device needs the list filled, hence the
    // order.
    station->devices().append(values.devices);
    if (!station->getDeviceList().isEmpty())
        layoutFirstDevice();
}

// Restores the snap bits, then brings the two toolbar actions in line with the handler. Without
// stored bits, only the free-snapping flag changes and the actions are left alone.
void MainWindow::applySettingsSnapMode(std::optional<int> bits)
{
    QG_ActionHandler* handler = QC_ApplicationWindow::getAppWindow()->getActionHandler();
    // The free-snapping flag is inverted after every restore, also when nothing was stored.
    if (bits)
        handler->slotSetSnaps(RS_SnapMode::fromInt(static_cast<unsigned>(*bits)));
    handler->slotSnapFree();
    if (bits) {
        // Read back from the handler after the inversion, not taken from the stored bits, so that
        // the buttons show the state really in force.
        const RS_SnapMode mode = handler->getSnaps();
        d->actions[MainWindowPrivate::SnapGrid]->setChecked(mode.snapGrid);
        d->actions[MainWindowPrivate::SnapEntity]->setChecked(mode.snapEndpoint);
    }
}

// Turns a stored code, or the system language when there is none, into a locale and switches to
// it. A system name such as "zh-Hans-CN" starts with "zh" and gives Chinese; every other one gives
// English.
void MainWindow::applySettingsLanguage(const QString* code)
{
    FluLocaleType::LocaleMode mode;
    if (code) {
        mode = strToLocale(*code);
    } else {
        mode =
            QLocale::system().bcp47Name().startsWith(QLatin1String("zh")) ? FluLocaleType::zh_CN : FluLocaleType::en_US;
    }
    switchLocale(mode);
    // The two actions are set from complementary tests, so exactly one of them is asked to be
    // checked.
    d->actions[MainWindowPrivate::LanguageEnglish]->setChecked(mode != FluLocaleType::zh_CN);
    d->actions[MainWindowPrivate::LanguageChinese]->setChecked(mode == FluLocaleType::zh_CN);
}

void MainWindow::layoutFirstDevice() { station->layOutStartDevice(); }

// Gathers the current state into a snapshot and writes it whole. Returns false, with a warning in
// the log, when writing is refused or fails.
bool MainWindow::saveSettings()
{
    if (settingsUnreadable && unreadableSettingsCopy.isEmpty()) {
        qCWarning(lcShell) << "settings not written: the unreadable file could not be kept";
        return false;
    }
    SettingsFile::Snapshot s;
    s.maximized = isMaximized();
    s.geometry = saveGeometry();
    s.lastFolder = lastFolder;
    s.lastDevLibraryPath = libraryPath;
    s.snapMode =
        static_cast<int>(RS_SnapMode::toInt(QC_ApplicationWindow::getAppWindow()->getActionHandler()->getSnaps()));
    // Taken from the FluLocale singleton, which switchLocale sets, so a language changed during
    // the session is the one stored.
    s.language = localeToStr(FluLocale::getInstance()->getLocaleMode());
    s.userNoticeStart = userNoticeStart;
    s.canvasUnitMm = canvasUnitIsMm;
    s.cncFeedUnitSec = cncFeedIsPerSec;
    s.laserFeedUnitSec = laserFeedIsPerSec;
    s.devices = station->getDeviceList();
    if (!SettingsFile::write(settingsFilePath, s)) {
        qCWarning(lcShell) << "settings not written to" << settingsFilePath;
        return false;
    }
    return true;
}

// --- Database ---

bool MainWindow::initDatabase()
{
    // The object remains even when open fails, so a non-null database does not mean an open one;
    // the material methods therefore test isOpen as well.
    database = std::make_unique<AppDatabase>();
    return database->open(getDatabasesDir());
}

// False also before initDatabase has run, as the pointer is tested first; the commit and the
// insertion below do the same.
bool MainWindow::databaseBegin() { return database && database->begin(); }

bool MainWindow::databaseCommit() { return database && database->commit(); }

bool MainWindow::insertMaterialData(const QString& id, bool visible, const QString& model, const QString& material,
                                    const QString& thickness, const QString& action, int power, int speed, int cycles,
                                    const QString& remarks)
{
    return database
        && database->insertMaterialData(id, visible, model, material, thickness, action, power, speed, cycles, remarks);
}

QString MainWindow::getHardwareOriginStr(int origin) { return AppDatabase::getHardwareOriginStr(origin); }

// --- Interface language ---

void MainWindow::switchLocale(FluLocaleType::LocaleMode mode)
{
    FluLocale* locale = FluLocale::getInstance();
    locale->setLocaleMode(mode);
    // Both old catalogues are taken out of the application before they are deleted, so that texts
    // of the former language do not remain.
    for (QTranslator* old : {translator, qtTranslator}) {
        if (old) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    }
    // Qt's own words (the file dialogs' labels and buttons) from the system's catalogue of Qt; English is built in.
    qtTranslator = nullptr;
    if (mode == FluLocaleType::zh_CN) {
        qtTranslator = new QTranslator(this);
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (qtTranslator->load(QStringLiteral("qtbase_zh_CN"), qtFolder)) {
            QCoreApplication::installTranslator(qtTranslator);
        } else {
            qCWarning(lcShell) << "Qt's catalogue not loaded from" << qtFolder;
            delete qtTranslator;
            // Cleared after the delete because the loop above deletes whatever this member holds
            // on the next switch; a stale pointer would be deleted twice.
            qtTranslator = nullptr;
        }
    }
    // Made for either language. If its catalogue does not load, the object stays uninstalled and
    // is deleted at the next switch.
    translator = new QTranslator(this);
    const QString name = QString::fromLatin1(mode == FluLocaleType::zh_CN ? kCatalogueZh : kCatalogueEn);
    QString path = findDataFile(name);
    if (path.isEmpty())
        path = getFilesDir() + QLatin1Char('/') + name;
    if (translator->load(path)) {
        // Qt searches the translator installed last first, so the application's own catalogue
        // takes precedence over Qt's.
        QCoreApplication::installTranslator(translator);
        // Windows re-translate on this second announcement, now with the new catalogue in place.
        locale->setLocaleMode(mode);
    } else {
        qCWarning(lcShell) << "translation catalogue not loaded:" << path;
    }
    QC_ApplicationWindow::getAppWindow()->setUseChinese(mode == FluLocaleType::zh_CN);
}

// Reads a code as localeToStr writes it; anything unknown, including an empty string, gives
// English.
FluLocaleType::LocaleMode MainWindow::strToLocale(const QString& code)
{
    const QMetaEnum codes = QMetaEnum::fromType<FluLocaleType::LocaleMode>();
    bool ok = false;
    // The value is turned back into its key and compared with the input: "zh_CN" comes back
    // unchanged and is accepted, while "FluLocaleType::zh_CN" comes back as "zh_CN", differs, and
    // falls to English.
    const int value = codes.keyToValue(code.toLatin1().constData(), &ok);
    // Only the bare code itself: the meta-enumeration would also take a scoped name.
    if (!ok || code != QLatin1String(codes.valueToKey(value)))
        return FluLocaleType::en_US;
    return static_cast<FluLocaleType::LocaleMode>(value);
}

// The enumerator's name is itself the stored code, so renaming an enumerator would make
// strToLocale read older settings as English.
QString MainWindow::localeToStr(FluLocaleType::LocaleMode mode)
{
    return QString::fromLatin1(QMetaEnum::fromType<FluLocaleType::LocaleMode>().valueToKey(mode));
}
