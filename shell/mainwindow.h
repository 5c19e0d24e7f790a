// The program's one main window: frame, menus, project tabs with their design and job pages, settings, database,
// language, status topics, alerts, toasts and notifications, and the device list it keeps. The pages reach it in
// their roles (project, the machine's device list, read-outs, modes, jog and commands, view), in which it installs
// itself.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "camerastation.h"
#include "camerastationwindow.h"
#include "controllerhost.h"
#include "devicelistwindow.h"
#include "filedialogs.h"
#include "filekind.h"
#include "flulocaletype.h"
#include "fluwindow.h"
#include "jogwindow.h"
#include "laserdef.h"
#include "laserdevicesettings.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_gcodejob.h"
#include "machinecommandwindow.h"
#include "machinemodewindow.h"
#include "machineprogrammeasure.h"
#include "machinereadoutwindow.h"
#include "materiallibrary.h"
#include "materialwindow.h"
#include "millcommandwindow.h"
#include "msgtype.h"
#include "projectwindow.h"
#include "qc_mainwindowx.h"
#include "viewwindow.h"
#include "windowend.h"

class AppDatabase;
class DlgAlertDialog;
class DlgCameraSettings;
class DlgConnectDevice;
class DlgConsole;
class DlgCreation;
class DlgEmbossVisualizer;
class MainCNCWorkflow;
class DlgDeviceMove;
class DeviceStation;
class DlgNotification;
class DlgPreferences;
class DlgProduceSettings;
class DlgRotationAxisSettings;
class DlgUserNotice;
class DlgToast;
class FluMenu;
class LaserDevice;
class MachineBoxes;
class MainLaserWorkflow;
class MainProjectTab;
class MainWindowHost;
class MainWindowPrivate;
class QStackedWidget;
class RS_Entity;
class RS_Graphic;
class QSerialPortInfo;
class QTimer;
class QTranslator;
class LaserDeviceMode;
class LaserDeviceSettings;
struct LC_ExportResult;

class MainWindow : public FluWindow,
                   public QC_MainWindowX,
                   public ProjectWindow,
                   public DeviceListWindow,
                   public MachineReadoutWindow,
                   public MachineModeWindow,
                   public JogWindow,
                   public MachineCommandWindow,
                   public MillCommandWindow,
                   public ViewWindow,
                   public CameraStationWindow,
                   public MaterialWindow,
                   public FolderWindow {
    Q_OBJECT
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;
    using FileKind = ::FileKind;

    // The process-wide owner of the main window; the first call creates the window.
    static std::unique_ptr<MainWindow>& getWindow();

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Data directories and settings file ---
    QString getDataDir() const;
    QString getFilesDir() const override;
    QString getCacheDir() const override;
    QString getDatabasesDir() const;
    QString getSharedPrefsDir() const;
    QString getAdditionalLibsDir() const;
    // An installed read-only data file below "files" (see AppDirs::findDataFile).
    QString findDataFile(const QString& relativePath) const override;
    void initDataDir();
    void loadSettings();
    // Writes the settings file whole or not at all (the old file stays on a failure); false when not written.
    bool saveSettings() override;
    // The file dialogs' folder (FileDialogs).
    QString getLastFolderName() const override { return lastFolder; }
    void setLastFolderName(const QString& folder) override { lastFolder = folder; }
    bool canvasUnitMm() const override { return canvasUnitIsMm; }
    bool cncFeedUnitSec() const override { return cncFeedIsPerSec; }
    bool laserFeedUnitSec() const override { return laserFeedIsPerSec; }
    void setUserNoticeStart(qint64 seconds) { userNoticeStart = seconds; }
    bool isUserNoticePending() const { return userNoticePending; }
    QString getSettingsFilePath() const override { return settingsFilePath; }

    // --- Database ---
    bool initDatabase();
    // Gives the store the shipped material records the first time it is opened; a failure is logged.
    void storeShippedMaterials();
    // --- Material library ---
    MaterialLibrary* getDeviceMaterialLibrary() const override { return materialLibrary.get(); }
    // The last imported library read again; before any import, the stored material records.
    void loadMaterialLibrary() override;
    void onDeviceMaterialImportClicked() override;
    bool restoreMaterialData(const QList<MaterialRecord>& records, QList<MaterialRecord>* refused,
                             QString* error) override;
    bool storedMaterialData(QList<MaterialRecord>* records, QString* error) const override;
    // Imports a ".clb" material library (with copy, first copied into the "files" folder and remembered as the
    // last library) or a ".lbdev" camera calibration; other files are refused. A file that cannot be read is shown with its reason.
    bool loadDeviceFile(const QString& path, bool copy);
    // The camera calibration of a ".lbdev" profile's first device into the current device.
    bool loadDeviceCamera(const QString& path);
    QString getLastDevLibraryPath() const { return libraryPath; }

    bool databaseBegin();
    bool databaseCommit();
    // False when the row was not stored (its identifier is taken, or there is no database).
    bool insertMaterialData(const QString& id, bool visible, const QString& model, const QString& material,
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
    // The device list changed, and with it perhaps the current device.
    void updateDeviceListInfo();
    // Coalesced: at most one post per short interval, the latest count always posted.
    void updateFileLineCountInfo();
    void updateProbeCoordInfo(double x, double y, double z);
    void updateMessageResponseInfo(const QString& request, const QString& response);
    // A line the program sends to the machine on its own, and why ("MachineOwnLineInfo": "Line", "Why").
    void updateOwnLineInfo(const QString& line, const QString& why);
    void updateProduceEstimatedInfo(long estimated);
    void updateMachineSettingsInfo();
    // How far the job for the machine has been written (0 to 1), or -1 when none is being written.
    void updateJobWriteInfo(double share);
    // The spindle's switch as the machine was last told ("SpindleStateInfo": "On").
    void updateSpindleStateInfo(bool on);
    // The spindle's speed as the machine was last told ("SpindleSpeedInfo": "Speed", S).
    void updateSpindleSpeedInfo(int speed);
    // The machine's laser mode as last known ("LaserModeInfo": "On").
    void updateLaserModeInfo(bool on);
    void updateSendFileCountInfo(qint64 maximum, qint64 value);
    // An upload is over, stored or not, or ended before it began ("SendFileEndInfo": "Stored").
    void updateSendFileEndInfo(bool stored);
    // A console line was not sent, and why ("ConsoleRefusalInfo": "Reason").
    void updateConsoleRefusalInfo(const QString& reason);
    void updateTableDataInfo(int index, const QString& response);
    int getDeviceConnectType() const override;
    QList<double> getDeviceMachineCoord() const override;
    QList<double> getDeviceStoredCoord() const override;
    ProduceState getDeviceProduceState() const override;
    int getDeviceMachineState() const override;
    bool isMachineLaserModeOn() const override;
    QList<int> getDeviceFileLineCount() const override;
    QString getDeviceJobFile() const override;
    QString getDeviceThumbnailPath() const override;
    QPointF getGraphicCoord() const override;
    static void appVersion(int* major, int* minor, int* patch);
    QRect getWindowRect() const;
    int getSelectedEntityCount() const override { return selectedCount; }

    // --- Devices kept by the window ---
    QList<DevicePtr> getDeviceList() const override;
    DevicePtr getCurrentDevice() const override;
    bool getDeviceSwitchLaser() const override { return laserMode; }
    QRectF getDeviceRect() const override { return laserPageRect; }
    // The machine's matrix as the device station wrote it for the active page record.
    QTransform getDeviceMatrix() const override;
    QList<QString> getDeviceModeNames() const override { return modeNames; }
    bool getDeviceModeVisible() const override { return modeSelectorVisible; }
    int getDeviceCurrentMode() const override { return currentModeIndex; }
    bool getDeviceCameraButtonsVisible() const override { return cameraButtonsVisible; }
    bool getDeviceTouchButtonVisible() const override { return touchButtonVisible; }

    // --- Device list, presets and page records ---
    // The four built-in machines, made on the first call and kept.
    QList<DevicePtr> getPresetDeviceList() override;
    // Appends a copy of the preset with its own identifier.
    void addDeviceFromPresetList(int index) override;
    void addDeviceToDeviceList(const QString& controlType, const QString& deviceType, const QString& displayName,
                               double width, double height, LaserDef::LaserOrigin origin) override;
    bool modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                    const QString& displayName, double width, double height,
                                    LaserDef::LaserOrigin origin) override;
    bool removeDeviceFromDeviceList(int index) override;
    // A device made elsewhere (read from a profile) joins the end of the list.
    void appendDeviceToDeviceList(const DevicePtr& device) override;
    void selectDeviceFromDeviceList(int index) override;
    void modifyDeviceCutOrigin(int index, int cutOrigin) override;
    void modifyDeviceJobOrigin(int index, int alignH, int alignV) override;
    void forgetLaserModeAnswers(int index) override;
    void setDeviceSwitchLaser(bool laser);
    QRectF getCncDeviceRect() const { return cncPageRect; }

    // --- Connection and serial port ---
    void connectUSBDevice(int deviceIndex, const QSerialPortInfo& port);
    // The same through a port given by its device path, for ports the system does not list (a link made by a
    // device rule, a pseudo-terminal).
    void connectUSBDevice(int deviceIndex, const QString& portPath);
    void disconnectUSBDevice() override;
    // The machines: the device list, the connection and the job start.
    DeviceStation& getDeviceStation() { return *station; }
    // The probe feed in mm/min of a probe speed choice.
    static int probeFeedOf(int speed);

    // The current project's drawing: the process's one facade.
    QC_ApplicationWindow* facade() const override;

    // --- Project tabs ---
    // The design page of the current project tab, or null while the home page is current or none exists.
    MainProjectTab* getCurrentMainProjectTab() const;
    int getProjectTabCount() const;
    // The page stack of the current project (its design page first, then the job pages made in it), or null.
    QStackedWidget* getCurrentProjectStack() const;
    // Makes the job page of the current mode in the current project's page stack as its first entry would, without
    // showing it (nothing when it is made already); null without a project shown.
    QWidget* makeJobPage();
    void onLayerPropertiesClicked(int id) override;
    // Hands the facade the active page record's rectangle (the canvas asks when it initialises).
    void applyDeviceRect() override;
    void setParamsWidgetDoneShow(bool show) override;
    void setDeviceModeNames(const QList<QString>& names);
    void setDeviceModeVisible(bool visible);
    void setDeviceCurrentMode(int index);
    void setDeviceCameraButtonsVisible(bool visible);
    void setDeviceTouchButtonVisible(bool visible);

    // --- What the pages ask of the window in its roles ---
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
    void onModifyOffset() override;
    void onDrawCreation() override;
    // Traces the selected picture into outlines through the trace dialog.
    void onImageTraceSelected();
    void onLayerActivate(int layer) override;
    void onDlgDeleteLayer(int layerId) override;
    void onMainLaserWorkflow() override;
    // Asks for a G-code file and shows it on the CNC job page, made on first use and kept.
    void onMainCNCWorkflow() override;
    // Asks for a picture and shows its relief in the relief view, made on first use and kept.
    void onCNCEmbossVisualizer() override;
    MainCNCWorkflow* getCNCPage() const { return cncPage; }
    DlgEmbossVisualizer* getEmbossView() const { return embossView; }
    void onDrawLine() override;
    void onDrawLineRectangle() override;
    void onDrawLineTriangle() override;
    void onDrawEllipse() override;
    void onDrawBezier() override;
    void onModifyRefPoint() override;
    void onDrawImage(const QString& path) override;
    void onDrawText(bool checked) override;
    void onDrawClipart(bool checked) override;
    QWidget* makeClipartPanel(QWidget* parent) override;
    // The current mode's work area, handed to the facade, and its drawing-to-machine matrix, handed to the device
    // station, which writes the machine's settings.
    void setDeviceRect(double x, double y, double w, double h) override;

    // The units the pages show; the open pages follow at once.
    void setUnits(bool canvasMm, bool cncFeedSec, bool laserFeedSec);
    // The circular array's preset centre: the selection's centre along the machine's axes.
    QPointF circularArrayCentre() const;
    // The picture insertion's size in whole millimetres, fitted inside the work area (aspect kept) when the user
    // accepts the scaling; empty when the picture cannot be read.
    std::optional<QSizeF> pictureInsertSize(const QString& path);
    // Inserts a picture the user chose: copied into the cache under the MD5 of its bytes (once), then placed.
    void insertChosenPicture(const QString& chosen);
    // loadFile without touching the last folder.
    bool openFile(const QString& path);
    // Shows again the hidden engrave layers that an entity just placed (a container's contents included) landed
    // on, and tells the user.
    void revealImported(const RS_Entity* added);

    static FileKind fileKindOf(const QString& path) { return ::fileKindOf(path); }
    // Starts writing the current drawing on the export worker; false when nothing was started.
    bool writeFile(const QString& path, FileKind kind);
    // Asks for a job file of that kind (suffix: its extension) from the last folder and writes it.
    void exportJobFile(const QString& filter, const QString& suffix, FileKind kind);

    // --- Alerts; each returns the dialog's result (1 accepted, 0 rejected) ---
    int dialogConnectDevice() override;
    int dialogChangeCamera() override;
    int dialogCapturingImage() override;
    int dialogCameraAlignFinished() override;
    int dialogDefaultFontMissing();
    int dialogImageResize();
    int dialogTabMaxLimit();
    // What the user answered when asked whether to save the modified project shown.
    using SaveAnswer = WindowEnd::SaveAnswer;
    // The one question before a modified project is closed or replaced by an opened file.
    SaveAnswer dialogFileNotSave();
    int dialogDeviceListEmpty() override;
    int dialogDeviceBreakConnect(int error, const QString& text);
    // A serial port's error in the interface language; the system's words where the code names no cause.
    static QString serialPortErrorText(int error, const QString& systemText);
    // The boxes of the machine's link: its reports, its lock, a job's questions and end, the problems met.
    MachineBoxes& getMachineBoxes() { return *machineBoxes; }
    // The window's end: every close takes its road.
    WindowEnd& getWindowEnd() { return *windowEnd; }
    // Opens a question once no other modal dialog is open, so that two never lie one over the other.
    void askInTurn(std::function<void()> ask);
    // A refusal in answer to the click being handled, once it is handled, over the dialog it was made in.
    void tellRefusalOfClick(const QString& text);
    // A device command that was refused or went wrong, with its reason.
    int dialogDeviceProblem(const QString& text) override;
    // A material library file that was refused, with the reason (its name and line).
    int dialogMaterialLibraryRefused(const QString& reason);
    // A save or export that failed: the reason the user can act on, and the file.
    int dialogFileNotWritten(const QString& path, LC_FileFailure failure, const std::string& detail);
    // An open that failed or was refused: the reason and the file.
    int dialogFileNotOpened(const QString& path, const QString& reason);
    // Once after an open that left part of the file out: what, and why, the reader's notes (English) told in
    // the interface's language; it only tells, with Confirm.
    int dialogFilePartlyOpened(const QString& path, const QString& notes);
    // Once after a project is opened whose toolpaths keep tools this program's library does not hold as they are
    // (none of the number, or one that cuts otherwise), or that kept no tool: which toolpaths, and with what they
    // cut. Nothing when every kept tool is the library's.
    int dialogToolsToCheck(const QString& path);
    // The roads that hand the drawing's job to a machine: Start runs it, Send File stores it on the mill.
    enum class DrawingJobRoad { Start, SendFile };
    // Before a mill is handed the drawing's job, on every road: the same toolpaths named again, as the library stands
    // now (a tool edited since the project opened), and whether to go on, in the road's words. True with nothing to
    // name.
    bool toolsCheckedBeforeStart(DrawingJobRoad road);
    // Once after an export that left pictures out, which files of its kind cannot hold: how many, and why.
    int dialogFilePartlyExported(const QString& path, FileKind kind, std::size_t pictures);
    // A G-code program chosen to open as a drawing: what it is and where it is opened instead.
    int dialogGCodeNotOpened(const QString& path);
    // What a file failure means for the user, in the interface language; the system's own words for the rest.
    static QString fileFailureText(LC_FileFailure failure, const std::string& detail);
    // Why an export to a file of that kind has nothing to write, from what it found in the drawing.
    static QString nothingToExportText(const LC_ExportContent& content, FileKind kind);
    // Why a file that gave no shape was not opened, naming what it held (the reader's notes), whichever reader
    // read it.
    static QString nothingImportedText(const std::string& notes);
    // The machine's S range differs from the device mode's: 1 takes the machine's for the mode, 0 keeps it.
    // spindle: S is the mill's spindle speed in the mode chosen, not the beam's power.
    int dialogPowerScale(int machineScale, int deviceScale, bool spindle = false);
    // The machine's laser mode ($32) is off: the user's choice, or Ask when the question was closed without one.
    LaserDeviceSettings::LaserModeChoice dialogLaserMode();
    // The machine's laser mode ($32) is on while the device mills: true turns it off; false keeps it on (no
    // milling goes) or the question was closed.
    bool dialogLaserModeOff();

    // --- Toasts and notifications ---
    void makeToastText(int icon, const QString& text, int length);
    void notifySelectEntity() override;
    DlgToast* getToast() const { return toast; }
    DlgUserNotice* getUserNotice() const { return userNotice; }
    QList<DlgNotification*> getNotifications() const { return notifications; }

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
    // The vendor controller's job file of the current drawing.
    void onFileExportVTClicked();
    void onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds,
                              std::vector<LC_PreviewPicture>* pictures, LC_JobPlacement* placement) override;
    QString jobCutsNothingText() const override;
    // Opens a project, DXF drawing or SVG picture into the current project; true when it was read.
    bool loadFile(const QString& path) override;
    bool placeClipart(const QString& path) override;

    bool checkDeviceValid(bool alert = false) override;
    // True when the camera has an open stream and takes no picture; otherwise false, after the alert when alert is
    // set.
    bool checkCameraValid(bool alert = false);
    // Runs the connect dialog: an accepted one connects the chosen device, or only disconnects without a port.
    void onDlgConnectDevice() override;
    void onNotificationAccepted();


    // --- Device commands; each needs a connected device and otherwise asks to connect one ---
    void onDeviceHoldClicked(bool hold) override;
    void onDeviceResetClicked() override;
    // The page's Unlock: where the machine's position cannot be trusted its caution is asked first, as the lock's
    // box asks.
    void onDeviceUnlockClicked() override;
    // Unlock sent (through the rules) once the user has been asked where asking is due.
    void unlockDevice();
    void onDeviceZeroXYClicked() override;
    void onDeviceZeroXClicked(double x) override;
    void onDeviceZeroYClicked(double y) override;
    void onDeviceZeroZClicked() override;
    void onDeviceZeroZClicked(double z) override;
    void onDeviceChangeToolClicked(int index) override;
    void onDeviceMovePositionClicked(double x, double y) override;
    void onDeviceFrameClicked(QPointF low, QPointF high) override;
    void onDeviceFrameProgramClicked(const MachineProgramMeasure::Program& program) override;
    // Frames the drawing's bounding box from its lower-left corner.
    void onDeviceFrameClicked() override;
    void onDeviceMoveOriginClicked() override;
    void onDeviceMoveOriginXClicked() override;
    void onDeviceMoveOriginYClicked() override;
    void onDeviceMoveOriginZClicked() override;
    void onDeviceActiveLaserClicked(bool on) override;
    void onDeviceAxisMoveLaserOnClicked(bool on) override;
    void onDeviceFrameDone() override;
    void onDeviceSendFileClicked(const MachineProgramMeasure::Program& program, const QString& target) override;
    void onDeviceSendDrawingJobClicked(const QString& target) override;
    void onDeviceSendFileCancelClicked() override;
    void onDeviceProbeStepChanged(double step) override;
    void onDeviceProbeSafeHeightChanged(double height) override;
    void onDeviceProbeSpeedChanged(LaserDef::ProbeSpeed speed) override;
    void onDeviceProbeXMinusClicked() override;
    void onDeviceProbeXPlusClicked() override;
    void onDeviceProbeYMinusClicked() override;
    void onDeviceProbeYPlusClicked() override;
    void onDeviceProbeZMinusClicked();
    void onDeviceProbeZPlusClicked() override;
    void onDeviceSpindleStateChanged(bool check) override;
    void onDeviceSpindleSpeedChanged(int speed) override;
    // Writes the current drawing's job (for the G-code machines, when no file is given) and starts it.
    void onDeviceProduceStartClicked(const QString& filename = QString()) override;
    void onDeviceProduceProgramClicked(MachineRules::Path from, const MachineProgramMeasure::Program& program) override;
    void onDeviceProducePauseClicked() override;
    void onDeviceProduceResumeClicked() override;
    void onDeviceProduceStopClicked() override;
    void onDeviceSendMessageClicked(const QString& message) override;
    // Works on the selected device (the first of the list); needs no connection.
    void onDeviceModeIndexChanged(int index) override;
    // Shows the console, made on first use and kept.
    void onViewConsoleClicked();
    // Shows the device control panel, made on first use with the selected device's origins and kept.
    void onDeviceProduceMoveClicked();
    // Runs the job preview of the current drawing modally: its path, a slider that plays it, and its time.
    void onViewPreviewClicked();
    // The text-to-image panel, made for one run; it reads the image service from the settings file at every send.
    void onViewChatGPTClicked() override;
    // The barcode dialog, made for one run.
    void onInsertBarcodeClicked();
    // The material parameter library editor, modal.
    void onViewLibraryClicked();
    // The first device's rotary settings; the dialog is made once and shows what the user left in it.
    void onRotationAxisSettings();
    DlgRotationAxisSettings* getRotationAxisDialog() const { return rotationAxisDialog; }
    DlgProduceSettings* getLayerSettingsDialog() const { return layerSettings; }

    // --- Menu and tool-bar commands ---
    void onViewPreview3DClicked();
    // Each toggles its snaps on the facade; the menu row keeps its own check mark.
    void onSnapGridClicked();
    void onSnapEntityClicked();
    void onDeviceManage();
    // The settings of the selected device; with no device the device-list-empty alert.
    void onDeviceSettings();
    // The unit choices: an accepted dialog changes the window's units and every page follows at once.
    void onPreferences();
    void onHelpAboutClicked();
    void onHelpTourClicked();

    // --- The camera (the camera role) ---
    bool isDeviceOpen() const override;
    LaserDef::ControlType getCurrentControlType() const override;
    void onDeviceProduceFileClicked(const QString& path, QPointF low, QPointF high) override;
    void showCameraOverlay(const QString& path) override;
    void setCameraOverlayOpacity(int percent) override;
    QC_ApplicationWindow& getAppWindow() override { return *facade(); }
    CameraStation& getCamera() override { return *camera; }
    // The camera settings, made once and kept; the camera list is renewed before every run.
    void onDeviceCameraSetingClicked() override;
    // The alignment wizard, made for one run after the camera checks.
    void onDeviceCameraAlignClicked() override;
    void onDeviceCameraImportClicked() override;
    void onImageTrace(const QString& path) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class MainWindowPrivate;
    // Lays the page record out for the device station.
    friend class MainWindowHost;

    void applySettingsLanguage(const QString* code);
    // The window's end and the boxes of the machine, each a room of its own.
    void makeEndAndBoxes();
    // Runs the trace dialog on a picture file; fitted, the outlines cover the selected picture, else the page.
    void runImageTrace(const QString& path, bool fitted);
    // Makes the laser job page once, in the current project's page stack, and shows it.
    void showLaserPage();
    // The laser or the CNC job page opened from the design page: it opens whatever the drawing holds (its jog,
    // console and machine buttons need no job), and a job that would cut nothing, an empty drawing's among them, is
    // told over it in a notice that stays until read, instead of an empty preview said nothing of. The one road of
    // Workflow and Produce Preview.
    void openJobPage(bool laser);
    // Makes the laser job page in the current project's page stack on first use; false without a project shown.
    bool ensureLaserPage();
    // Makes the CNC job page in the current project's page stack on first use; false without a project shown.
    bool ensureCNCPage();
    void showCNCPage();
    void layoutFirstDevice();
    void onFileWritten(const LC_ExportResult& result, const QString& path, FileKind kind, RS_Graphic* graphic,
                       bool wasModified);
    bool isProjectDrawing(const RS_Graphic* graphic) const;
    // Shows the file's name on the tab of the project whose drawing that is; nothing when no tab holds it.
    void nameProjectTab(const RS_Graphic* graphic, const QString& path);
    // Saves the current project as Save does; then runs once it is written (dropped when it is not).
    void saveThen(std::function<void()> then);
    // A modified current project is offered for saving before an opened file replaces it; true to open now. After
    // Save the file opens once the project is written.
    bool agreedToReplaceProject(const QString& path);
    // The facade's document window of a project tab (tab 1 is the first project).
    int documentWindowOf(int tab) const { return firstDocumentWindow + tab - 1; }
    void applySettingsSnapMode(std::optional<int> bits);
    // Runs the command on the current device when it is connected; otherwise asks to connect one.
    bool withOpenDevice(const std::function<void(LaserDevice&)>& command);
    // One of the values later commands read, changed on the open device's controller, which takes them whole.
    bool changeCommandSettings(const std::function<void(Controller::CommandSettings&)>& change);
    // The active page record's rectangle handed to the facade; with zoom, shown whole.
    void applyActivePageRecord(bool zoom);
    // The device's modes, the selector and the camera and touch buttons its settings call for.
    void showDeviceModes(const LaserDeviceSettings& settings);
    void setModeSelectorVisible(bool visible);
    void setCurrentModeIndex(int index);
    // Every open project tab, not only the current one, shows the modes as the window holds them now: a tab
    // shown later must not show another mode than the one the machine works in.
    void showDeviceModesOnTabs();
    void showPendingSettingsNotice();
    // Once after the start: the tool library's file could not be read, and where it was kept.
    void showPendingToolLibraryNotice();
    void showUserNotice();
    void connectCommandActions();
    // Disables the rows whose dialog the program does not have yet.
    // The selection's sign along each machine axis of the active page record.
    QPointF axisSigns() const;
    // A question whose positive answer acts takes Return as its negative one.
    int runAlert(const QString& windowTitle, int icon, const QString& title, const QString& message,
                 const QString& positiveText = QString(), std::function<void()> positive = {});
    // An alert that tells of what is done (a file written or not): its one button closes it.
    int runNotice(const QString& windowTitle, int icon, const QString& title, const QString& message);

    std::unique_ptr<MainWindowPrivate> d;
    QTranslator* translator = nullptr;
    QTranslator* qtTranslator = nullptr;
    std::unique_ptr<AppDatabase> database;
    QString dataDir;
    QString settingsFilePath;
    QString lastFolder;
    // Set when the settings file could not be read and was moved aside (the new name), or could not be
    // moved (then the file is not overwritten at exit).
    QString unreadableSettingsCopy;
    // Why it could not be read, for the user.
    QString unreadableSettingsReason;
    bool settingsUnreadable = false;
    bool unreadableSettingsNoticeShown = false;
    double selectedX = 0.0;
    double selectedY = 0.0;
    double selectedW = 0.0;
    double selectedH = 0.0;
    int selectedCount = 0;
    QList<DlgNotification*> notifications;
    DlgToast* toast = nullptr;
    MainLaserWorkflow* laserPage = nullptr;
    int laserPageIndex = 2;
    MainCNCWorkflow* cncPage = nullptr;
    int cncPageIndex = 2;
    DlgEmbossVisualizer* embossView = nullptr;
    DlgConsole* console = nullptr;
    DlgConnectDevice* connectDialog = nullptr;
    DlgDeviceMove* deviceControlPanel = nullptr;
    DlgPreferences* preferences = nullptr;
    DlgUserNotice* userNotice = nullptr;
    // What the controllers of the devices this window connects report to.
    std::unique_ptr<MainWindowHost> controllerHost;
    // Made before the station and gone after it: what its controllers tell while they go still finds them.
    std::unique_ptr<MachineBoxes> machineBoxes;
    std::unique_ptr<WindowEnd> windowEnd;
    bool maximizedFlag = false;
    QString libraryPath;
    std::unique_ptr<MaterialLibrary> materialLibrary;
    bool laserMode = true;
    // The page records' work areas; their matrices are the device station's.
    QRectF laserPageRect;
    QRectF cncPageRect;
    QSizeF pageRectInitedSize;
    QList<QString> modeNames;
    bool modeSelectorVisible = false;
    int currentModeIndex = 0;
    bool cameraButtonsVisible = true;
    bool touchButtonVisible = true;
    std::unique_ptr<DeviceStation> station;
    // Progress of a streaming job is posted at most once per interval.
    static constexpr qint64 kLineCountPostIntervalMs = 50;
    QElapsedTimer lineCountClock;
    bool lineCountPostPending = false;
    std::unique_ptr<CameraStation> camera;
    DlgCameraSettings* cameraSettings = nullptr;
    DlgProduceSettings* layerSettings = nullptr;
    DlgRotationAxisSettings* rotationAxisDialog = nullptr;
    // The box and gear creation dialog, made on first use and kept, so its forms keep their values.
    DlgCreation* creationDialog = nullptr;
    QTimer* tabRedrawTimer = nullptr;
    // What waits on the save that the question about a modified project started (the next project asked about,
    // or a file opened); dropped when that save is cancelled or fails.
    std::function<void()> afterSave;
    // The facade's windows of this main window's tabs follow any made before it (none in the program).
    int firstDocumentWindow = 0;
    bool userNoticePending = true;
    qint64 userNoticeStart = 0;
    bool canvasUnitIsMm = true;
    bool cncFeedIsPerSec = true;
    bool laserFeedIsPerSec = true;
};
