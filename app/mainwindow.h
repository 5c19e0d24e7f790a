// The program's one main window: frame, menus, project tabs, settings, database, language, status topics,
// alerts, toasts and notifications, and the device list it keeps.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QSerialPort>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

#include "flulocaletype.h"
#include "fluwindow.h"
#include "laserdef.h"
#include "materiallibrary.h"
#include "materialwindow.h"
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
class QSerialPortInfo;
class QTimer;
class QTranslator;
class LaserDeviceMode;
class LaserDeviceSettings;

class MainWindow : public FluWindow, public QC_MainWindowX, public PageWindow, public MaterialWindow {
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
    // --- Material library ---
    MaterialLibrary* getDeviceMaterialLibrary() const override { return materialLibrary.get(); }
    void loadMaterialLibrary() override;
    void onDeviceMaterialImportClicked() override;
    bool restoreMaterialData(const QList<MaterialRecord>& records, QString* error) override;
    // Imports a ".clb" material library (with copy, first copied into the "files" folder and remembered as the
    // last library) or a ".lbdev" camera calibration; other files are refused. A file that cannot be read is shown with its reason.
    bool loadDeviceFile(const QString& path, bool copy);
    // The camera calibration of a ".lbdev" profile's first device into the current device.
    bool loadDeviceCamera(const QString& path);
    QString getLastDevLibraryPath() const { return libraryPath; }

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
    FluMenu* getMenuMain() const override;
    FluMenu* getContextMenu() const;
    // An action by its place in the action table (0 "Open" to 23 "Image Trace").
    QAction* getAction(int index) const;
    void createConnections();

    // --- Status publication ---
    void updateConnectStateInfo(LaserDef::ConnectType type);
    void updateCoordInfo();
    void updateProduceStateInfo();
    void updateMachineStateInfo();
    // Coalesced: at most one post per short interval, the latest count always posted.
    void updateFileLineCountInfo();
    void updateProbeCoordInfo(double x, double y, double z);
    void updateMessageResponseInfo(const QString& request, const QString& response);
    void updateProduceEstimatedInfo(long estimated);
    void updateSendFileCountInfo(qint64 maximum, qint64 value);
    void updateTableDataInfo(int index, const QString& response);
    int getDeviceConnectType() const;
    QList<double> getDeviceMachineCoord() const override;
    QList<double> getDeviceStoredCoord() const override;
    ProduceState getDeviceProduceState() const override;
    int getDeviceMachineState() const override;
    QList<int> getDeviceFileLineCount() const override;
    QString getDeviceThumbnailPath() const override;
    QPointF getGraphicCoord() const override;
    static void appVersion(int* major, int* minor, int* patch);
    QRect getWindowRect() const;
    int getSelectedEntityCount() const override { return selectedCount; }

    // --- Devices kept by the window ---
    QList<DevicePtr> getDeviceList() const override { return deviceList; }
    DevicePtr getCurrentDevice() const override { return currentDevice; }
    bool getDeviceSwitchLaser() const override { return laserMode; }
    QRectF getDeviceRect() const { return laserPageRect; }
    QTransform getDeviceMatrix() const { return laserPageMatrix; }
    QList<QString> getDeviceModeNames() const override { return modeNames; }
    bool getDeviceModeVisible() const override { return modeSelectorVisible; }
    int getDeviceCurrentMode() const override { return currentModeIndex; }
    bool getDeviceCameraButtonsVisible() const override { return cameraButtonsVisible; }
    bool getDeviceTouchButtonVisible() const { return touchButtonVisible; }

    // --- Device list, presets and page records ---
    // The four built-in machines, made on the first call and kept.
    QList<DevicePtr> getPresetDeviceList();
    // Appends a copy of the preset with its own identifier.
    void addDeviceFromPresetList(int index);
    void addDeviceToDeviceList(const QString& controlType, const QString& deviceType, const QString& displayName,
                               double width, double height, LaserDef::LaserOrigin origin);
    void modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                    const QString& displayName, double width, double height,
                                    LaserDef::LaserOrigin origin);
    void removeDeviceFromDeviceList(int index);
    void selectDeviceFromDeviceList(int index);
    void modifyDeviceCutOrigin(int index, int cutOrigin) override;
    void modifyDeviceJobOrigin(int index, int alignH, int alignV) override;
    void setDeviceSwitchLaser(bool laser);
    QRectF getCncDeviceRect() const { return cncPageRect; }

    // --- Connection and serial port ---
    void connectUSBDevice(int deviceIndex, const QSerialPortInfo& port);
    // The same through a port given by its device path, for ports the system does not list (a link made by a
    // device rule, a pseudo-terminal).
    void connectUSBDevice(int deviceIndex, const QString& portPath);
    void reconnectUSBDevice();
    void disconnectUSBDevice();
    // The only way the serial controllers send bytes; dropped while the port is closed.
    void serialPortWrite(const QByteArray& bytes);
    QSerialPort* getSerialPort() const { return serialPort.get(); }
    void setDeviceSendFile(bool on) { deviceSendFile = on; }
    bool getDeviceSendFile() const { return deviceSendFile; }
    void setDeviceFlash(bool on) { deviceFlash = on; }
    bool getDeviceFlash() const { return deviceFlash; }
    void setDeviceReconnect(bool on) { deviceReconnect = on; }
    bool getDeviceReconnect() const { return deviceReconnect; }
    // The probe feed in mm/min of a probe speed choice.
    static int probeFeedOf(int speed);

    // --- Project tabs ---
    // The design page of the current project tab, or null while the home page is current or none exists.
    MainProjectTabBase* getCurrentMainProjectTab() const;
    int getProjectTabCount() const;
    // The page stack of the current project (its design page first, then the job pages made in it), or null.
    QStackedWidget* getCurrentProjectStack() const;
    void onLayerPropertiesClicked(int id) override;
    // Hands the facade the active page record's rectangle (the canvas asks when it initialises).
    void applyDeviceRect() override;
    void setParamsWidgetDoneShow(bool show) override;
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
    void onModifyArray() override;
    void onModifyArrayCircular() override;
    void onLayerActivate(int layer) override;
    void onDlgDeleteLayer(int layerId) override;
    void onMainLaserWorkflow() override;
    void onDrawLine() override;
    void onDrawLineRectangle() override;
    void onDrawEllipse() override;
    void onDrawBezier() override;
    void onModifyRefPoint() override;
    void onDrawImage(const QString& path) override;
    void onDrawText(bool checked) override;
    void onDrawClipart(bool checked) override;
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
    // A machine report held the running job: 1 goes on, 0 stops it.
    int dialogJobHeld(const QString& kind, int code);
    // A device command that was refused or went wrong, with its reason.
    int dialogDeviceProblem(const QString& text);
    // The machine's S range differs from the device mode's: 1 takes the machine's for the mode, 0 keeps it.
    int dialogPowerScale(int machineScale, int deviceScale);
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
    void onFileSaveClicked() override;
    void onFileSaveAsClicked();
    void onFileExportClicked();
    void onFileExportGCodeClicked() override;
    void onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds) override;
    // Opens a project or DXF drawing into the current project; true when it was read.
    bool loadFile(const QString& path) override;

    bool checkDeviceValid(bool alert = false) override;
    bool checkCameraValid(bool alert = false);
    void onDlgConnectDevice() override;
    void onNotificationAccepted();
    void closeDevice();

    void onSerialPortReadyRead();
    void onSerialPortError(QSerialPort::SerialPortError error);

    // --- Device commands; each needs a connected device and otherwise asks to connect one ---
    void onDeviceHoldClicked(bool hold);
    void onDeviceResetClicked();
    void onDeviceUnlockClicked();
    void onDeviceZeroXYClicked();
    void onDeviceZeroXClicked(double x);
    void onDeviceZeroYClicked(double y);
    void onDeviceZeroZClicked();
    void onDeviceZeroZClicked(double z);
    void onDeviceChangeToolClicked(int index);
    void onDeviceMovePositionClicked(double x, double y);
    void onDeviceFrameClicked(double startX, double startY, double minX, double minY, double maxX, double maxY);
    // Frames the drawing's bounding box from its lower-left corner.
    void onDeviceFrameClicked() override;
    void onDeviceMoveOriginClicked();
    void onDeviceMoveOriginXClicked();
    void onDeviceMoveOriginYClicked();
    void onDeviceMoveOriginZClicked();
    void onDeviceActiveLaserClicked(bool on) override;
    void onDeviceAxisMoveLaserOnClicked(bool on) override;
    void onDeviceSendFileClicked(const QString& filename = QString(), const QString& target = QString());
    void onDeviceFlashClicked(const QString& filename);
    void onDeviceProbeStepChanged(double step);
    void onDeviceProbeSafeHeightChanged(double height);
    void onDeviceProbeSpeedChanged(LaserDef::ProbeSpeed speed);
    void onDeviceProbeXMinusClicked();
    void onDeviceProbeXPlusClicked();
    void onDeviceProbeYMinusClicked();
    void onDeviceProbeYPlusClicked();
    void onDeviceProbeZMinusClicked();
    void onDeviceProbeZPlusClicked();
    void onDeviceSpindleStateChanged(bool check) override;
    void onDeviceSpindleSpeedChanged(int speed);
    // Writes the current drawing's job (for the G-code machines, when no file is given) and starts it.
    void onDeviceProduceStartClicked(const QString& filename = QString()) override;
    void onDeviceProducePauseClicked() override;
    void onDeviceProduceResumeClicked() override;
    void onDeviceProduceStopClicked() override;
    void onDeviceSendMessageClicked(const QString& message);
    // The connected machine's settings ("$n" by number): a maximum S ($30) other than the current mode's S
    // scale is offered as the mode's scale, since every power would otherwise come out scaled wrong.
    void onDeviceSettingsRead(const QMap<int, QString>& settings);
    // Works on the selected device (the first of the list); needs no connection.
    void onDeviceModeIndexChanged(int index) override;
    // Shows the console, made on first use and kept.
    void onConsoleClicked();
    // Shows the device control panel, made on first use with the selected device's origins and kept.
    void onDeviceProduceMoveClicked();
    // Runs the job preview of the current drawing modally: its path, a slider that plays it, and its time.
    void onViewPreviewClicked();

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
    // Runs the command on the current device when it is connected; otherwise asks to connect one.
    bool withOpenDevice(const std::function<void(LaserDeviceBase&)>& command);
    void connectDevicePort(int deviceIndex, const QSerialPortInfo& port, const QString& portPath);
    // The active page record's rectangle and matrix handed to the facade.
    void applyActivePageRecord(bool zoom);
    void showDeviceModes(const LaserDeviceSettings& settings);
    void applyDeviceMode(const LaserDeviceBase& device, const LaserDeviceMode& mode);
    void applyRotarySettings(const LaserDeviceBase& device);
    // The device the jobs are made for from now on: named in their header, and the kind of job the preview follows.
    void applyJobDevice(const LaserDeviceBase& device);
    // The drawing-to-machine matrix of a device: its known models by type, the others by their mirror flags. The
    // device-list selection also knows the models whose type decides the mode selector or the mirroring.
    static QTransform deviceMatrixOf(const LaserDeviceBase& device, bool byModel, bool* selectorShown);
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
    QDialog* deviceControlPanel = nullptr;
    LayerSettingsDialogBase* layerSettingsDialog = nullptr;
    bool maximizedFlag = false;
    QList<DevicePtr> deviceList;
    QList<DevicePtr> presetList;
    DevicePtr currentDevice;
    QString libraryPath;
    std::unique_ptr<MaterialLibrary> materialLibrary;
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
    QString rememberedPortName;
    QString firmwarePath;
    bool deviceSendFile = false;
    bool deviceFlash = false;
    bool deviceReconnect = false;
    // Progress of a streaming job is posted at most once per interval.
    static constexpr qint64 kLineCountPostIntervalMs = 50;
    QElapsedTimer lineCountClock;
    bool lineCountPostPending = false;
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
