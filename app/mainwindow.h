// The program's one main window: frame, menus, project tabs, settings, database, language, status topics,
// alerts, toasts and notifications, and the device list it keeps.
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QSerialPort>
#include <QTransform>
#include <memory>
#include <optional>

#include "flulocaletype.h"
#include "fluwindow.h"
#include "laserdef.h"
#include "msgtype.h"
#include "pagewindow.h"
#include "qc_mainwindowx.h"

class AppDatabase;
class DlgNotification;
class DlgToast;
class FluMenu;
class LaserDeviceBase;
class LayerSettingsDialogBase;
class WorkflowPageBase;
class MainProjectTabBase;
class MainWindowPrivate;
class QStackedWidget;
class RS_Graphic;
class QTimer;
class QTranslator;

class MainWindow : public FluWindow, public QC_MainWindowX, public PageWindow {
    Q_OBJECT
public:
    using DevicePtr = std::shared_ptr<LaserDeviceBase>;
    // What a file is, by its extension in any letter case.
    enum class FileKind { Project, Dxf, Svg, GCode, VendorJob, Other };

    // The process-wide owner of the main window; the first call creates the window.
    static std::unique_ptr<MainWindow>& getWindow();

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Data directories and settings file ---
    QString getDataDir() const;
    QString getFilesDir() const;
    QString getCacheDir() const;
    QString getDatabasesDir() const;
    QString getSharedPrefsDir() const;
    QString getAdditionalLibsDir() const;
    // An installed read-only data file below "files" (see AppDirs::findDataFile).
    QString findDataFile(const QString& relativePath) const;
    void initDataDir();
    void loadSettings();
    void saveSettings();
    QString getLastFolderName() const { return lastFolder; }
    void setLastFolderName(const QString& folder) { lastFolder = folder; }
    bool canvasUnitMm() const override { return canvasUnitIsMm; }
    bool cncFeedUnitSec() const { return cncFeedIsPerSec; }
    bool laserFeedUnitSec() const override { return laserFeedIsPerSec; }
    void setUserNoticeStart(qint64 seconds) { userNoticeStart = seconds; }
    bool isUserNoticePending() const { return userNoticePending; }
    QString getSettingsFilePath() const { return settingsFilePath; }

    // --- Database ---
    bool initDatabase();
    bool databaseBegin();
    bool databaseCommit();
    void insertMaterialData(const QString& id, bool visible, const QString& model, const QString& material,
                            const QString& thickness, const QString& action, int power, int speed, int cycles,
                            const QString& remarks);
    // The database itself, for the table operations that no command of the window uses.
    AppDatabase* getDatabase() const { return database.get(); }
    static QString getHardwareOriginStr(int origin);

    // --- Interface language ---
    void switchLocale(FluLocaleType::LocaleMode mode);
    // Exact code, letter case counting; anything else is en_US.
    static FluLocaleType::LocaleMode strToLocale(const QString& code);
    static QString localeToStr(FluLocaleType::LocaleMode mode);

    // --- Menus ---
    FluMenu* getMenuMain() const;
    FluMenu* getContextMenu() const;
    // An action by its place in the action table (0 "Open" to 23 "Image Trace").
    QAction* getAction(int index) const;
    void createConnections();

    // --- Status publication ---
    void updateConnectStateInfo(LaserDef::ConnectType type);
    void updateCoordInfo();
    void updateProduceStateInfo();
    void updateMachineStateInfo();
    void updateFileLineCountInfo();
    void updateProbeCoordInfo(double x, double y, double z);
    void updateMessageResponseInfo(const QString& request, const QString& response);
    void updateProduceEstimatedInfo(long estimated);
    void updateSendFileCountInfo(qint64 maximum, qint64 value);
    void updateTableDataInfo(int index, const QString& response);
    int getDeviceConnectType() const;
    QList<double> getDeviceMachineCoord() const;
    QList<double> getDeviceStoredCoord() const;
    ProduceState getDeviceProduceState() const override;
    int getDeviceMachineState() const;
    QList<int> getDeviceFileLineCount() const override;
    QString getDeviceThumbnailPath() const override;
    QPointF getGraphicCoord() const;
    static void appVersion(int* major, int* minor, int* patch);
    QRect getWindowRect() const;
    int getSelectedEntityCount() const override { return selectedCount; }

    // --- Devices kept by the window ---
    QList<DevicePtr> getDeviceList() const { return deviceList; }
    DevicePtr getCurrentDevice() const override { return currentDevice; }
    bool getDeviceSwitchLaser() const { return laserMode; }
    QRectF getDeviceRect() const { return laserPageRect; }
    QTransform getDeviceMatrix() const { return laserPageMatrix; }
    QList<QString> getDeviceModeNames() const { return modeNames; }
    bool getDeviceModeVisible() const { return modeSelectorVisible; }
    int getDeviceCurrentMode() const { return currentModeIndex; }
    bool getDeviceCameraButtonsVisible() const { return cameraButtonsVisible; }
    bool getDeviceTouchButtonVisible() const { return touchButtonVisible; }

    // --- Project tabs ---
    // The design page of the current project tab, or null while the home page is current or none exists.
    MainProjectTabBase* getCurrentMainProjectTab() const;
    int getProjectTabCount() const;
    // The page stack of the current project (its design page first, then the job pages made in it), or null.
    QStackedWidget* getCurrentProjectStack() const;
    void onLayerPropertiesClicked(int id) override;
    // Hands the facade the active page record's rectangle (the canvas asks when it initialises).
    void applyDeviceRect() override;
    void setParamsWidgetDoneShow(bool show);
    void setDeviceModeNames(const QList<QString>& names);
    void setDeviceModeVisible(bool visible);
    void setDeviceCurrentMode(int index);
    void setDeviceCameraButtonsVisible(bool visible);
    void setDeviceTouchButtonVisible(bool visible);

    // --- What the pages ask of the window (PageWindow) ---
    void onJogXPlusPressed() override;
    void onJogXPlusReleased() override;
    void onJogXMinusPressed() override;
    void onJogXMinusReleased() override;
    void onJogYPlusPressed() override;
    void onJogYPlusReleased() override;
    void onJogYMinusPressed() override;
    void onJogYMinusReleased() override;
    void onJogZPlusPressed() override;
    void onJogZPlusReleased() override;
    void onJogZMinusPressed() override;
    void onJogZMinusReleased() override;
    void onJogAPlusPressed() override;
    void onJogAPlusReleased() override;
    void onJogAMinusPressed() override;
    void onJogAMinusReleased() override;
    void onJogStopClicked() override;
    void onJogXYStepValueChanged(double step) override;
    void onJogZStepValueChanged(double step) override;
    void onJogSpeedValueChanged(double feed) override;
    void onDeviceMove() override;
    void onDeviceHomeClicked() override;
    void onDeviceFocusClicked() override;
    void applyDeviceMatrix() override;
    void setPageRectInitedSize(double w, double h) override;
    QSizeF getPageRectInitedSize() const { return pageRectInitedSize; }
    void canvasMouseEnter() override;
    void canvasMouseLeave() override;
    void onZoomPan() override;
    void onEditKillAllActions() override;
    void onModifyDeleteQuick() override;
    void onEditUndo() override;
    void onEditRedo() override;
    void onEditGroup() override;
    void onEditUnGroup() override;
    void onEditCopy() override;
    void onEditPaste() override;
    void onSelectAll() override;
    void onModifyMoveOffset(double dx, double dy) override;
    void onDlgDeleteLayer(int layerId) override;
    void onMainLaserWorkflow() override;
    void setDeviceRect(double x, double y, double w, double h) override;
    void setDeviceMatrix(double a, double b, double c, double d, double e, double f) override;

    static FileKind fileKindOf(const QString& path);
    // Starts writing the current drawing on the export worker; false when nothing was started.
    bool writeFile(const QString& path, FileKind kind);

    // --- Alerts; each returns the dialog's result (1 accepted, 0 rejected) ---
    int dialogConnectDevice();
    int dialogChangeCamera();
    int dialogCapturingImage();
    int dialogCameraAlignFinished();
    int dialogDefaultFontMissing();
    int dialogImageResize();
    int dialogTabMaxLimit();
    int dialogFileNotSave();
    int dialogDeviceListEmpty();
    int dialogDeviceBreakConnect(int error, const QString& text);
    int dialogDeviceError(const QString& kind, int code);
    int dialogDeviceHome();
    int dialogFrameOutOfBounds();
    int dialogFlashCompleted();
    // The message of a device error: kind, ": ", the code, ", " and the code's text.
    static QString deviceErrorText(const QString& kind, int code);

    // --- Toasts and notifications ---
    void makeToastText(int icon, const QString& text, int length);
    void notifySelectEntity() override;
    DlgToast* getToast() const { return toast; }
    QList<DlgNotification*> getNotifications() const { return notifications; }

    // The devices folder registers what opens its connect dialog; the connect alert's Confirm runs it.
    static void setConnectDeviceHandler(std::function<void()> handler);

    // --- Callbacks of the drawing core ---
    void setUndoEnable(bool enable) override;
    void setRedoEnable(bool enable) override;
    void setParamsWidgetShow(bool show) override;
    void setEntityParams(double x, double y, double w, double h, double count, double isUngroup,
                         double isImage) override;
    void setContextMenuShow(bool show) override;
    void switchSelectTool() override;
    void requestRedraw() override;
    void requestCreationRedraw() override;
    void requestLayerInfos() override;
    void requestDeviceMove(double x, double y) override;

public slots:
    void onCloseButtonClicked() override;
    void onProjectTabAddClicked() override;
    void onProjectTabCurrentChanged(int index) override;
    void onWorkflowButtonClicked() override;

    void onFileOpenClicked();
    void onFileImportClicked();
    void onFileSaveClicked();
    void onFileSaveAsClicked();
    void onFileExportClicked();
    // Opens a project or DXF drawing into the current project; true when it was read.
    bool loadFile(const QString& path) override;

    bool checkDeviceValid(bool alert = false);
    bool checkCameraValid(bool alert = false);
    void onDlgConnectDevice() override;
    void onNotificationAccepted();
    void closeDevice();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class MainWindowPrivate;

    void applySettingsLanguage(const QString* code);
    // Makes the job page of that kind once, in the current project's page stack, and shows it.
    void showWorkflowPage(bool laser);
    void layoutFirstDevice();
    void onFileWritten(bool ok, FileKind kind, RS_Graphic* graphic, bool wasModified);
    bool isProjectDrawing(const RS_Graphic* graphic) const;
    // Asks about the first modified project from that tab on (1 the first project); closes when none is left.
    void askCloseFrom(int tab);
    // The facade's document window of a project tab (tab 1 is the first project).
    int documentWindowOf(int tab) const { return firstDocumentWindow + tab - 1; }
    void applySettingsSnapMode(std::optional<int> bits);
    void showPendingSettingsNotice();
    int runAlert(const QString& windowTitle, int icon, const QString& title, const QString& message,
                 const QString& positiveText = QString(), std::function<void()> positive = {});

    std::unique_ptr<MainWindowPrivate> d;
    QTranslator* translator = nullptr;
    std::unique_ptr<AppDatabase> database;
    QString dataDir;
    QString settingsFilePath;
    QString lastFolder;
    // Set when the settings file could not be read and was moved aside (the new name), or could not be
    // moved (then the file is not overwritten at exit).
    QString unreadableSettingsCopy;
    bool settingsUnreadable = false;
    bool unreadableSettingsNoticeShown = false;
    double selectedX = 0.0;
    double selectedY = 0.0;
    double selectedW = 0.0;
    double selectedH = 0.0;
    int selectedCount = 0;
    QList<DlgNotification*> notifications;
    DlgToast* toast = nullptr;
    WorkflowPageBase* cncPage = nullptr;
    int cncPageIndex = 1;
    WorkflowPageBase* laserPage = nullptr;
    int laserPageIndex = 2;
    QDialog* console = nullptr;
    LayerSettingsDialogBase* layerSettingsDialog = nullptr;
    bool maximizedFlag = false;
    QList<DevicePtr> deviceList;
    QList<DevicePtr> presetList;
    DevicePtr currentDevice;
    QString libraryPath;
    bool laserMode = true;
    QRectF laserPageRect;
    QTransform laserPageMatrix;
    QRectF cncPageRect;
    QTransform cncPageMatrix;
    QSizeF pageRectInitedSize;
    QList<QString> modeNames;
    bool modeSelectorVisible = false;
    int currentModeIndex = 0;
    bool cameraButtonsVisible = true;
    bool touchButtonVisible = true;
    std::unique_ptr<QSerialPort> serialPort;
    int cameraStreamId = -1;
    bool cameraCapturing = false;
    QTimer* tabRedrawTimer = nullptr;
    bool closingAfterSave = false;
    int closeCheckTab = -1;
    // The facade's windows of this main window's tabs follow any made before it (none in the program).
    int firstDocumentWindow = 0;
    bool userNoticePending = true;
    qint64 userNoticeStart = 0;
    bool canvasUnitIsMm = true;
    bool cncFeedIsPerSec = true;
    bool laserFeedIsPerSec = true;
};
