// The program's one main window: construction, showing, closing and destruction.
#include "mainwindow.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include "cnctoollibrary.h"
#include "appdatabase.h"
#include "appdirs.h"
#include "camerastation.h"
#include "dlgcamerasettings.h"
#include "devicestation.h"
#include "dlgconsole.h"
#include "dlgembossvisualizer.h"
#include "maincncworkflow.h"
#include "dlgdevicemove.h"
#include "dlgnotification.h"
#include "dlgpreferences.h"
#include "dlgtoast.h"
#include "dlgusernotice.h"
#include "fluappbar.h"
#include "fluapplication.h"
#include "fludimension.h"
#include "fluscale.h"
#include "flulocale.h"
#include "flutheme.h"
#include "laserdevice.h"
#include "machineboxes.h"
#include "msgtype.h"
#include "mainlaserworkflow.h"
#include "mainprojecttab.h"
#include "mainwindowhost.h"
#include "mainwindowprivate.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qc_mdiwindow.h"
#include "rs_document.h"

namespace {
const char* const kLogo = ":/res/drawable/img_logo.png";
// Side of the square window icon before the constructor scales it by the pixel ratio.
constexpr int kLogoSide = 28;
// The notice waits until the window has settled on the screen.
constexpr int kNoticeDelayMs = 300;
} // namespace

// Hands out the owning pointer itself, not the window, so main() can end the window with reset()
// while the application object still lives. The created flag stays set after that: a later call
// gets the empty pointer and does not build a second window. Callers must therefore test it for
// null during construction and from the reset on, since unique_ptr empties itself before it runs
// the destructor.
std::unique_ptr<MainWindow>& MainWindow::getWindow()
{
    static std::unique_ptr<MainWindow> owner;
    static bool created = false;
    if (!created) {
        // Set first: anything the constructor calls that asks for the window finds the empty owner.
        created = true;
        // The window is made in a separate step, after both statics are initialised. Were it built
        // in the initialiser of owner, a nested getWindow() from the constructor would enter that
        // initialisation again, which the language leaves undefined.
        owner.reset(new MainWindow(nullptr));
    }
    return owner;
}

// The order of the steps matters: the widgets come before the code that reads them, the folders
// and the settings path before the settings are loaded, and the station before loadSettings()
// fills it. The drawing core learns of the window near the end, once those are in place.
MainWindow::MainWindow(QWidget* parent)
    : FluWindow(parent),
      d(std::make_unique<MainWindowPrivate>()),
      controllerHost(std::make_unique<MainWindowHost>(this))
{
    tabRedrawTimer = new QTimer(this);
    FluApplication::getInstance()->init();
    d->q_ptr = this;

    const float r = FluDimension::getInstance()->getLogicPixelRatio();
    const int logoSide = FluScale::scaled(kLogoSide, r);
    setWindowIcon(QPixmap(QString::fromLatin1(kLogo))
                      .scaled(logoSide, logoSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setWindowTitle(QStringLiteral("Tavrinkep"));

    // The signal tells of later changes, so the mode in force now has to be read here; the locale
    // below is handled the same way.
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this](FluThemeType::ThemeMode mode) {
        d->themeMode = mode;
        d->applyStyleSheet(this);
    });
    d->localeMode = FluLocale::getInstance()->getLocaleMode();
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this](FluLocaleType::LocaleMode mode) {
        d->localeMode = mode;
        d->retranslateUi(this);
    });

    // From here on the tab widget and the central widget can be used; getProjectTabCount() and
    // getCurrentProjectStack() read the tab widget through d.
    d->setupUi(this);
    FluAppBar* appBar = getAppBar();
    makeEndAndBoxes();
    appBar->setIsDefaultClosed(false);
    appBar->setProjectHomeTabEnabled(false);
    appBar->setProjectTabsClosable(false);
    appBar->setProjectAddButtonVisible(false);
    setCentralWidget(d->centralWidget);

    createConnections();
    initDataDir();
    initDatabase();
    storeShippedMaterials();
    lastFolder = AppDirs::documentsDir();
    settingsFilePath = AppDirs::configDir() + QStringLiteral("/settings.json");
    // The settings bring the device list, which the station keeps; the machine's port is the station's.
    station = std::make_unique<DeviceStation>(*controllerHost, *controllerHost, controllerHost.get());
    loadSettings();
    // Whatever gathered in the list up to here, the loading of the settings included, is dropped,
    // so the run begins with an empty one.
    notifications.clear();
    // The tool library of the last run, read before any project names its tools.
    CncToolLibrary::getInstance();


    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->setMainWindowX(this);
    // The destructor has a matching uninstall for every install in this block. A new interface
    // added here needs its pair there, or it would go on pointing at a destroyed window.
    ProjectWindow::install(this);
    DeviceListWindow::install(this);
    MachineReadoutWindow::install(this);
    MachineModeWindow::install(this);
    JogWindow::install(this);
    MachineCommandWindow::install(this);
    MillCommandWindow::install(this);
    ViewWindow::install(this);
    CameraWindow::install(this);
    MaterialWindow::install(this);
    FolderWindow::install(this);
    camera = std::make_unique<CameraStation>(*this);
    // The count of windows open now is also the index, counted from 0, that the next one would
    // take: with one already open, the value is 1.
    firstDocumentWindow = facade->getWindowCount();
    // The paths cross as byte strings in the system's local 8-bit encoding, which need not be
    // UTF-8; the receiving side has to read them as such.
    facade->setDataDir(getDataDir().toLocal8Bit().toStdString());
    facade->setFilesDir(getFilesDir().toLocal8Bit().toStdString());
    facade->setCacheDir(getCacheDir().toLocal8Bit().toStdString());
    facade->setDatabasesDir(getDatabasesDir().toLocal8Bit().toStdString());
    facade->setSharedPrefsDir(getSharedPrefsDir().toLocal8Bit().toStdString());
    facade->setAdditionalLibsDir(getAdditionalLibsDir().toLocal8Bit().toStdString());
    facade->setPixelRatio(r);
}

// Gives both helpers callbacks instead of values, so what they ask is read at the moment of
// asking: the tab count, the current device and its link may all have changed since.
void MainWindow::makeEndAndBoxes()
{
    // Both ask the station only when they act: it is made once the settings have brought the device list.
    windowEnd = std::make_unique<WindowEnd>(WindowEnd::Needs{
        *this,
        [this] { return getProjectTabCount(); },
        [this](int tab) {
            // A tab without a window or without a document counts as unmodified, so it raises no
            // question about saving.
            const QC_MDIWindow* window = facade()->getMDIWindow(documentWindowOf(tab));
            return window && window->getDocument() && window->getDocument()->isModified();
        },
        [this](int tab) { onProjectTabCurrentChanged(tab); },
        [this] { return dialogFileNotSave(); },
        [this](std::function<void()> then) { saveThen(std::move(then)); },
        [this] { return station ? station->workOnMachine() : DeviceStation::Work::None; },
        [this] { station->stopHeld(); },
        [this] { return station && station->stoppingAfterHold(); },
        [this](std::function<void()> ask) { askInTurn(std::move(ask)); },
    });
    // The entries are matched to the fields of Needs by position alone. Home, unlock and reset
    // share one type, so swapping two of them would still compile and send the wrong command to
    // the machine.
    machineBoxes = std::make_unique<MachineBoxes>(MachineBoxes::Needs{
        *this,
        [this]() -> Controller* {
            // Null both before the station exists and while no device is current. A controller is
            // given even when its link is closed; the next entry answers for the link.
            const DevicePtr device = station ? station->getCurrentDevice() : nullptr;
            return device ? device->getController() : nullptr;
        },
        [this] { return station && station->isDeviceOpen(); },
        [this] { return station ? station->machineLock() : std::nullopt; },
        [this] { onDeviceHomeClicked(); },
        [this] { unlockDevice(); },
        [this] { onDeviceResetClicked(); },
        [this](std::function<void()> ask) { askInTurn(std::move(ask)); },
        [this](int icon, const QString& text) { makeToastText(icon, text, MsgLengthShort); },
    });
}

// Takes the window apart from the outside in: first the interfaces through which other code
// reaches it, then the drawing core, the pages and dialogs, the database and the translators, and
// the station last, since the pages may still use it while they go.
MainWindow::~MainWindow()
{
    ProjectWindow::uninstall(this);
    DeviceListWindow::uninstall(this);
    MachineReadoutWindow::uninstall(this);
    MachineModeWindow::uninstall(this);
    JogWindow::uninstall(this);
    MachineCommandWindow::uninstall(this);
    MillCommandWindow::uninstall(this);
    ViewWindow::uninstall(this);
    CameraWindow::uninstall(this);
    MaterialWindow::uninstall(this);
    FolderWindow::uninstall(this);
    // A file being written reports to this window; the drawing core must not call back into it either.
    QC_ApplicationWindow::getAppWindow()->getExportRunner().wait();
    QC_ApplicationWindow::getAppWindow()->setMainWindowX(nullptr);
    // Deleting a null pointer does nothing, so pages and dialogs that were not opened in this run
    // need no test. Each pointer is cleared at once, so code run by the later steps finds null and
    // not a dead object.
    delete toast;
    toast = nullptr;
    delete embossView;
    embossView = nullptr;
    delete cncPage;
    cncPage = nullptr;
    delete laserPage;
    laserPage = nullptr;
    delete console;
    console = nullptr;
    delete preferences;
    preferences = nullptr;
    delete userNotice;
    userNotice = nullptr;
    delete deviceControlPanel;
    deviceControlPanel = nullptr;
    delete cameraSettings;
    cameraSettings = nullptr;
    camera.reset();
    if (database)
        database->close();
    // A QTranslator takes itself out of the application when it is destroyed, so no separate
    // removal is needed.
    delete translator;
    translator = nullptr;
    delete qtTranslator;
    qtTranslator = nullptr;
    station->closeDevice();
    // Saved after the link is closed but before releaseAll(), while the station still keeps its
    // devices.
    saveSettings();
    station->releaseAll();
}

// Qt can send this event more than once in a run, so everything here has to bear repeating.
void MainWindow::showEvent(QShowEvent* event)
{
    FluWindow::showEvent(event);
    if (const QScreen* onScreen = screen()) {
        const QRect area = onScreen->availableGeometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    if (maximizedFlag)
        showMaximized();
    // Started at every show; the three calls decide for themselves whether anything is left to
    // tell. With the window as its context, the timer does nothing if the window has gone by then.
    QTimer::singleShot(kNoticeDelayMs, this, [this] {
        showPendingSettingsNotice();
        showPendingToolLibraryNotice();
        showUserNotice();
    });
}

void MainWindow::showUserNotice()
{
    if (!userNoticePending)
        return;
    // Cleared before the notice opens, so a further show event finds nothing pending.
    userNoticePending = false;
    if (!userNotice)
        userNotice = new DlgUserNotice(this, [this](qint64 now) {
            // Written to the settings at once, so the start time does not depend on the program
            // ending normally.
            setUserNoticeStart(now);
            saveSettings();
        });
    // Half of the leftover space goes on either side: a window 1200 wide and a notice 500 wide
    // give x = 350.
    userNotice->move((width() - userNotice->width()) / 2, (height() - userNotice->height()) / 2);
    userNotice->show();
}

void MainWindow::showPendingSettingsNotice()
{
    if (!settingsUnreadable || unreadableSettingsNoticeShown)
        return;
    // Set before the notice runs, so a second show event while it is open does not raise another.
    // settingsUnreadable itself stays as it was.
    unreadableSettingsNoticeShown = true;
    // An empty copy path means the file could not be moved aside. The parentheses around the
    // choice make the reason follow either text, on a line of its own.
    const QString message = (unreadableSettingsCopy.isEmpty()
                                 ? tr("The settings file could not be read and could not be moved aside. It is left "
                                      "unchanged; this run starts with default settings and will not overwrite it.")
                                 : tr("The settings file could not be read. It was kept as %1; this run starts "
                                      "with default settings.")
                                       .arg(unreadableSettingsCopy))
        + QStringLiteral("\n") + unreadableSettingsReason;
    runNotice(tr("Settings"), MsgWarningYellow, tr("Settings file unreadable"), message);
}

void MainWindow::showPendingToolLibraryNotice()
{
    // No flag is kept here: an empty note opens nothing.
    const QString note = CncToolLibrary::getInstance()->takeLoadNote();
    if (!note.isEmpty())
        runNotice(tr("Tool Library"), MsgWarningYellow, tr("Tool library file unreadable"), note);
}

QC_ApplicationWindow* MainWindow::facade() const { return QC_ApplicationWindow::getAppWindow(); }

// The project tab is the first widget of the current stack. Null on the home tab, for an empty
// stack, or if that widget is of another type, so callers must test the result.
MainProjectTab* MainWindow::getCurrentMainProjectTab() const
{
    const QStackedWidget* stack = getCurrentProjectStack();
    if (!stack || stack->count() == 0)
        return nullptr;
    return qobject_cast<MainProjectTab*>(stack->widget(0));
}

// Tab 0 is the home tab and has no project stack, hence null there as well as with no tabs.
QStackedWidget* MainWindow::getCurrentProjectStack() const
{
    QTabWidget* tabs = d->tabWidget;
    if (!tabs || tabs->count() == 0 || tabs->currentIndex() == 0)
        return nullptr;
    return qobject_cast<QStackedWidget*>(tabs->currentWidget());
}

// Leaves out the home tab: four tabs mean three projects.
int MainWindow::getProjectTabCount() const { return d->tabWidget->count() - 1; }

FluMenu* MainWindow::getMenuMain() const { return d->menuMain; }

FluMenu* MainWindow::getContextMenu() const { return d->contextMenu; }

QAction* MainWindow::getAction(int index) const
{
    // Valid indexes run from 0 to ActionCount - 1; others give null instead of reading outside the
    // array.
    if (index < 0 || index >= MainWindowPrivate::ActionCount)
        return nullptr;
    return d->actions[index];
}
