// The process-wide facade through which the pages reach the drawing and the drawing reaches the main window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lc_cameraaligntarget.h"
#include "lc_drawingsnapshot.h"
#include "lc_exportresult.h"
#include "lc_fileresult.h"
#include "lc_gcodejob.h"
#include "lc_generatorresult.h"
#include "lc_jobplacement.h"
#include "lc_millcut.h"
#include "lc_stock.h"
#include "lc_toolpathchanges.h"
#include "rs.h"
#include "rs_applicationservices.h"
#include "rs_matrix.h"
#include "rs_toolpathconfig.h"
#include "rs_vector.h"

class LC_BasedBox;
class LC_FlexBox;
class LC_Gear;
class LC_RivivIzeeraAlignGCode;
class LC_RivivIzeeraAlignVeltra;
class LC_VeltraRecording;
struct LC_PreviewPicture;
class QC_ExportRunner;
class QC_MainWindowX;
class QC_MDIWindow;
class QG_ActionHandler;
class QG_GraphicView;
class QPainter;
class RS_ActionInterface;
class RS_Document;
class RS_EngraveConfig;
class RS_Entity;
class RS_Graphic;

// Owns one document window per project tab, the action handler, the creation preview and the export
// runner. Not a QObject and no signals: plain calls on the GUI thread. Tab operations act on the current
// tab and do nothing (returning a neutral value) without one.
class QC_ApplicationWindow : public RS_ApplicationServices {
public:
    // The program's facade, created and installed as the drawing core's services on the first call;
    // never deleted.
    static QC_ApplicationWindow* getAppWindow();

    // A facade of its own, not installed anywhere (the program uses getAppWindow()).
    QC_ApplicationWindow();
    ~QC_ApplicationWindow() override;

    // --- Set-up ---
    // The main window registers itself at start; null unregisters.
    void setMainWindowX(QC_MainWindowX* mainWindow) { mainWindowX = mainWindow; }
    void setDataDir(const std::string& dir) { dataDir = dir; }
    std::string getDataDir() const { return dataDir; }
    void setFilesDir(const std::string& dir) { filesDir = dir; }
    std::string getFilesDir() const { return filesDir; }
    // The project reader keeps embedded pictures here.
    void setCacheDir(const std::string& dir) { cacheDir = dir; }
    std::string getCacheDir() const { return cacheDir; }
    void setDatabasesDir(const std::string& dir) { databasesDir = dir; }
    std::string getDatabasesDir() const { return databasesDir; }
    void setSharedPrefsDir(const std::string& dir) { sharedPrefsDir = dir; }
    std::string getSharedPrefsDir() const { return sharedPrefsDir; }
    void setAdditionalLibsDir(const std::string& dir) { additionalLibsDir = dir; }
    std::string getAdditionalLibsDir() const { return additionalLibsDir; }
    void setDefaultFontPath(const std::string& path) { defaultFontPath = path; }
    std::string getDefaultFontPath() const override { return defaultFontPath; }
    // Logical pixel ratio of the display; the canvas scales its origin marker with it.
    void setPixelRatio(float ratio) { pixelRatio = ratio; }
    float getPixelRatio() const { return pixelRatio; }
    void setUseChinese(bool on) { useChinese = on; }
    bool getUseChinese() const override { return useChinese; }
    // Repaints the current tab whole: rulers and fields show the new unit.
    void setCanvasUnitMm(bool mm);
    bool getCanvasUnitMm() const { return canvasUnitMm; }
    // Stored unchecked; binds the action handler to that tab, or to nothing for an index without a window.
    void setCurrentWindowIndex(int index);
    int getCurrentWindowIndex() const { return currentWindowIndex; }
    // The machine's work area, in drawing units, for the current tab.
    void setPageRect(double x, double y, double w, double h);

    // --- The machine settings the job writers read ---
    // The connected machine's matrix and S scale are the device station's to write (LC_MachineSettings); they
    // are read here. The matrix maps a drawing point to the machine's.
    RS_Matrix getDeviceMatrix() const;
    void setDeviceEnableZAxis(bool on);
    bool getDeviceEnableZAxis() const;
    int getDevicePowerValueMax() const;
    // Where the jobs start from (RS2::CutOrigin), as the drawing's tools last set it.
    int getDeviceCutOrigin() const;
    void setDeviceStartGCode(const std::string& text);
    std::string getDeviceStartGCode() const;
    void setDeviceEndGCode(const std::string& text);
    std::string getDeviceEndGCode() const;
    void setDeviceEnableFinish(bool on);
    bool getDeviceEnableFinish() const;
    void setDeviceFinishPosition(double x, double y);
    RS_Vector getDeviceFinishPosition() const;
    void setDeviceEnablePWM(bool on);
    bool getDeviceEnablePWM() const;
    void setDeviceEnableMachineCoordinates(bool on);
    bool getDeviceEnableMachineCoordinates() const;
    void setDeviceMirrorRotaryOutput(bool on);
    bool getDeviceMirrorRotaryOutput() const;
    void setDeviceRotaryAxis(int axis);
    int getDeviceRotaryAxis() const;
    void setDeviceRotaryDiameter(double mm);
    double getDeviceRotaryDiameter() const;
    void setDeviceRotaryIsChuck(bool chuck);
    bool getDeviceRotaryIsChuck() const;
    void setDeviceRotaryMode(bool on);
    bool getDeviceRotaryMode() const;
    void setDeviceRotaryObjDiameter(double mm);
    double getDeviceRotaryObjDiameter() const;
    void setDeviceRotarySteps(double steps);
    double getDeviceRotarySteps() const;
    bool getDeviceUsePositiveX() const;
    bool getDeviceUsePositiveY() const;

    // --- Document windows and the current tab ---
    // A new tab's window over doc (null: a new drawing the window owns), bound to the handler, with the
    // handler's snap settings; the current index moves on by one.
    void slotFileNew(RS_Document* doc);
    QC_MDIWindow* getMDIWindow();
    const QC_MDIWindow* getMDIWindow() const;
    QG_GraphicView* getCurrentWindowGraphicView() const;
    RS_Graphic* getCurrentWindowDocument() const;
    // The canvas host calls it once its widget has a size.
    void initGraphicView(int w, int h);
    int getWindowCount() const { return static_cast<int>(windows.size()); }
    // The document window of a tab by its index, or null (closing asks every tab whether it was modified).
    const QC_MDIWindow* getMDIWindow(int index) const;
    QG_ActionHandler* getActionHandler() const { return actionHandler.get(); }
    // Saves and exports copy the drawing here and write it on a worker, one at a time.
    QC_ExportRunner& getExportRunner() const { return *exportRunner; }

    // --- Calls to the main window; each does nothing while none is registered ---
    void setAppWinUndoEnable(bool enable) override;
    void setAppWinRedoEnable(bool enable) override;
    void setAppWinParamsWidgetShow(bool show);
    // (x, y) goes through the device matrix when the current tab has a drawing.
    void setAppWinEntityParams(double x, double y, double w, double h, double count, double isUngroup, double isImage);
    void setAppWinContextMenuShow(bool show);
    void switchAppWinSelectTool();
    void requestAppWinRedraw();
    void requestAppWinCreationRedraw() override;
    void requestAppWinLayerInfos() override;
    void requestAppWinPictureArrived() override;
    void requestAppWinDeviceMove(double x, double y);

    // --- The box and gear creator's preview ---
    // First call: a new drawing and a view of it; every call sizes the view.
    void slotCreationInit(int w, int h);
    void slotCreationDraw(QPainter* painter);
    void slotCreationZoomAuto();
    // Deletes the generators, the view and the drawing; the next slotCreationInit makes new ones.
    void slotCreationDestroy();
    RS_Graphic* getCreationGraphic() const { return creationGraphic.get(); }
    QG_GraphicView* getCreationView() const { return creationView.get(); }

    // --- Canvas events of the current tab (widget pixels; Qt's buttons and modifiers pass through) ---
    void onGraphicDraw(QPainter* painter);
    void resizeEvent(int w, int h);
    void mousePressEvent(double x, double y, int buttons, int modifiers);
    void mouseReleaseEvent(double x, double y, int buttons, int modifiers);
    void mouseMoveEvent(double x, double y, int buttons, int modifiers);
    // Zooms in for a positive delta, out otherwise.
    void wheelEvent(double x, double y, double delta);
    // Show and hide the cursor layer.
    void enterEvent();
    void leaveEvent();
    void slotChangeCursor(int shape);

    // --- Queries; the outputs are left as they were without a tab ---
    // The page's size in pixels at the current zoom.
    void getPageRectGuiSize(double& w, double& h) const;
    // In: a widget pixel; out: the drawing point under it on the machine.
    void getGraphicPosition(double& x, double& y) const;
    // The drawing's corners on the machine; false (outputs unchanged) without a drawing or with nothing drawn.
    bool getGraphicBorder(double& x1, double& y1, double& x2, double& y2) const;
    // The corners of what the drawing's job burns on the machine (hidden layers left out, as the job leaves
    // them); false (outputs unchanged) without a drawing or when the job burns nothing.
    bool getJobBorder(double& x1, double& y1, double& x2, double& y2) const;
    // Where the drawing's job runs on the machine the settings are for, as its frame traces it; a job from the
    // machine's zero without a drawing.
    LC_JobPlacement getJobPlacement() const;
    // The file of the first selected picture, else empty.
    void getGraphicImagePath(std::string& out) const;
    // Engrave layers by id; a layer that does not exist gives the stated default.
    int getLayerMode(int id) const;            // 0
    std::string getLayerName(int id) const;    // "C00"
    std::uint32_t getLayerColor(int id) const; // ARGB; 0xFF000000 without a drawing
    double getLayerSpeed(int id) const;        // mm/min; 0
    double getLayerPower(int id) const;        // percent; 0
    bool getLayerUseZOffset(int id) const;     // false
    double getLayerZOffset(int id) const;      // 0
    bool getLayerView(int id) const;           // true
    bool getLayerOutput(int id) const;         // true
    // The layers drawn entities use, in list order.
    std::vector<int> getAllValidLayerIds() const;
    int getCurrentLayerId() const;    // 1 without an active layer
    int getCurrentLayerIndex() const; // 0 without an active layer
    // The engrave layer whose row the layer lists make current: the one every selected shape is on (a group's
    // members each count), NoSelectionLayer when the selection spans layers, the active one without a selection.
    static constexpr int NoSelectionLayer = -1;
    int getSelectionLayerId() const;

    // --- Zoom and edit ---
    void slotZoomIn();
    void slotZoomOut();
    void slotZoomAuto(bool keepRule);
    // direct: a pan tool made current on the view itself, past the handler.
    void slotZoomPan(bool direct);
    void slotZoomPage();
    // Ends every tool and deselects everything.
    void slotEditKillAllActions();
    // Undo ends every running tool first; redo does not.
    void slotEditUndo();
    void slotEditRedo();
    void slotSelectAll();

    // --- Drawing tools; the interactive ones wait for the pointer, the others place at once ---
    void slotDrawLine();
    void slotDrawLineRectangle();
    void slotDrawBezier();
    void slotDrawEllipse();
    void slotDrawLineTriangle();
    // style: 1 bold, 2 italic, else regular.
    void slotDrawText(const std::string& family, const std::string& text, double size, int style);
    // Size in mm; the main window passes its cached copy's path for both paths. The picture placed, or null when
    // the file is no readable picture.
    RS_Entity* slotDrawImage(const std::string& path, const std::string& path2, double w, double h);
    // The clip-art placed, or null when the file yields no outline. What was placed is the tool's word: the
    // drawing's entity count is none, since a new undo step drops the entities that were undone.
    RS_Entity* slotDrawClipart(const std::string& path);
    // The same, with what reading the file came to: why it failed, or what it left out.
    struct ClipartOpened {
        RS_Entity* placed = nullptr;
        LC_FileResult read;
    };
    ClipartOpened slotOpenClipart(const std::string& path);
    // Traces the picture file (or the selected picture, with checkImage) into outlines.
    void slotDrawPotrace(const std::string& path, float bright, float contrast, float whiten, int threshold,
                         int turdSize, double alphaMax, bool checkImage);
    void slotLibraryInsert(const std::string& path);

    // --- The default tool ---
    // Whether resizing the selection by its handles keeps its proportions.
    void slotModifyAspectRatio(bool keep);

    // --- Edits of the selection; the ones that need a selection do nothing without one ---
    void slotEditCopy();
    void slotEditPaste();
    // true groups the selection, false takes its groups apart.
    void slotEditGroup(bool group);
    void slotModifyDeleteQuick();
    // Moves the selection so that its reference corner lands on the machine point (x, y).
    void slotModifyMove(double x, double y);
    // Scales the selection to w × h mm about the point of its box that lies acrossX of its width from the left
    // and upY of its height from the bottom (the fields' reference point); the min corner by default.
    void slotModifyScale(double w, double h, double acrossX = 0.0, double upY = 0.0);
    void slotModifyRotate(double angle);
    // true: the horizontal mirror button, false: the vertical one.
    void slotModifyMirror(bool axis);
    // 1 top, 2 vertical centres, 3 bottom, 4 left, 5 horizontal centres, 6 right.
    void slotModifyAlign(int code);
    // 1 horizontal, 2 vertical.
    void slotModifySpace(int code);
    // 1 union, 2 intersection, 3 difference, 4 symmetric difference.
    void slotModifyBoolean(int code);
    // The array, circular-array and offset dialogs drive their tool in steps: start makes it current, preview
    // replaces its preview, abort ends it unchanged, apply adds its result as one undo step and ends it. Steps
    // 1 to 3 do nothing unless the dialog's own tool is current; any other number does nothing.
    enum DialogStep { DialogStepStart = 0, DialogStepPreview = 1, DialogStepAbort = 2, DialogStepApply = 3 };
    // join: 0 miter, 1 bevel, 2 round.
    void slotModifyOffset(double distance, int join, bool keepSources, int step);
    void slotModifyArray(int nY, int nX, double gapY, double gapX, int step);
    // The centre is a machine point.
    void slotModifyArrayCircular(double start, double end, double stepAngle, double copies, double cx, double cy,
                                 int step);
    void slotModifyRefPoint();

    // --- Files; paths in the local 8-bit encoding ---
    // Replaces the drawing by the file's content; a failure (drawing unchanged) when it cannot be read, with why;
    // a success with what the file's reading left out.
    LC_FileResult slotFileImportKEP(const std::string& path);
    LC_FileResult slotFileImportDXF(const std::string& path);
    // Whether the current drawing has unsaved changes.
    bool slotFileClose() const;
    // The exports read the drawing and write the file on the GUI thread; called from another thread they wait
    // for it there, so no edit runs while they read. Each says how it went; without a tab nothing is written.
    LC_ExportResult slotFileExportDXF(const std::string& path);
    LC_ExportResult slotFileExportSVG(const std::string& path);
    LC_ExportResult slotFileExportKEP(const std::string& path);
    // The job's estimated running time in seconds; 0 when no job file was written (then result, when given,
    // says why).
    std::int64_t slotFileExportGCode(const std::string& path, LC_ExportResult* result = nullptr);
    // The current drawing's G-code job, copied now and written to path on the export runner's worker as Start's job
    // is, for a view that shows it: read then runs on the worker with how the writing went, once the file is whole.
    // False, with nothing started, without a tab or while another export runs; a user's export started meanwhile
    // waits for it. GUI thread only.
    using JobRead = std::function<void(const LC_GCodeJob::Result&)>;
    bool writeGCodeJobOnWorker(const std::string& path, JobRead read);
    // What the current drawing's job would be written from now (a copy taken now has this stamp); none, all 0,
    // without a tab.
    LC_DrawingSnapshot::Stamp gcodeJobStamp() const;
    // The vendor controller's job file, as the G-code export (the job goes to the controller only from the device
    // station, with the machine rules' pass).
    std::int64_t slotFileExportVeltra(const std::string& path, LC_ExportResult* result = nullptr);
    // Appends the job preview's points (x, y, z) and colours (r, g, b from 0 to 1) to the caller's arrays, and its
    // pictures as they burn, any of which may be null; the job's time in seconds, also into *time, and where the
    // job runs into *placement. Without a tab 0, *time and *placement unchanged.
    std::int64_t slotFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* time,
                                        std::vector<LC_PreviewPicture>* pictures = nullptr,
                                        LC_JobPlacement* placement = nullptr);

    // What the current drawing's job preview would show, as its job counts what it cuts, with the shapes on CAD
    // layers switched off, which no job meets; nothing without a tab.
    LC_ExportContent jobPreviewContent() const;

    // --- Engrave layers, by id (the low 16 bits); an unknown id changes nothing ---
    void slotLayerActivate(unsigned id);
    void slotLayerModifyName(unsigned id, const std::string& name);
    void slotLayerModifyMode(unsigned id, int mode);
    void slotLayerModifyImageMode(unsigned id, int ditheringMode);
    // Taken in mm/s, stored in mm/min (truncated toward zero); a value that is not a number changes nothing.
    void slotLayerModifySpeed(unsigned id, double mmPerSecond);
    // Truncated toward zero; a value that is not a number changes nothing.
    void slotLayerModifyPower(unsigned id, double percent);
    void slotLayerModifyIndex(unsigned id, int index);
    void slotLayerModifyUseZOffset(unsigned id, bool use);
    void slotLayerModifyZOffset(unsigned id, double offset);
    void slotLayerModifyNegativeImage(unsigned id, bool negative);
    void slotLayerToggleView(unsigned id);
    void slotLayerToggleOutput(unsigned id);
    // Removes every entity of the layer, as one undo step.
    void slotLayerDelete(unsigned id);

    // --- The machine ---
    // A click on the canvas then moves the head there.
    void slotDeviceMove();
    // With a tab through its tool (which also moves the drawing's origin mark); without one, stored directly.
    void slotDeviceModifyCutOrigin(int origin);
    void slotDeviceModifyJobOrigin(int origin);
    void slotDeviceModifyProcessType(int type);

    // --- The camera picture under the drawing ---
    void slotDeviceUpdateOverlay(const std::string& path);
    void slotDeviceUpdateTransparent(int percent);

    // --- Camera alignment target (no tab needed). gcode picks the maker: true the G-code job, false the vendor
    // controller's. Every command but prepare does nothing (leaving its outputs as they were) until that kind
    // is prepared. ---
    // A new maker of that kind replaces the one before and reads the target file; its result says whether the
    // file was read.
    LC_CameraAlignTarget::Result slotCameraAlignPrepare(const std::string& svgPath, bool gcode);
    void slotCameraAlignDeviceMatrix(double a, double b, double c, double d, double e, double f, bool gcode);
    void slotCameraAlignDeviceRect(double x, double y, double w, double h, bool gcode);
    // The second to fifth numbers are speed (mm/min) and power (%) of the outlines and of the marks.
    void slotCameraAlignEngrave(double a, double cutSpeed, double cutPower, double fillSpeed, double fillPower,
                                double f, bool flag, bool gcode);
    void slotCameraAlignBorder(double& x1, double& y1, double& x2, double& y2, bool gcode) const;
    void slotCameraAlignProducePoints(double& x1, double& y1, double& x2, double& y2, bool gcode) const;
    // True when the maker of that kind exists and has read its target: only then are its border, points and job
    // the target's.
    bool cameraAlignReady(bool gcode) const;
    // Where the target job of that kind runs, as its frame traces it: at the target's own place.
    LC_JobPlacement cameraAlignPlacement(bool gcode) const;
    // Writes the G-code job file at outputPath, or the vendor job's calls into memory (outputPath unused): nothing
    // reaches a machine here.
    LC_CameraAlignTarget::Result slotCameraAlignGenerate(const std::string& outputPath, bool gcode);
    // The vendor job's calls the last generate wrote, for the start to stream; none before.
    std::shared_ptr<const LC_VeltraRecording> cameraAlignVendorJob() const;

    // --- Box and gear creator (no tab needed; nothing without the preview or the generator) ---
    LC_GeneratorResult slotCreationBasedBox();
    LC_GeneratorResult slotCreationBasedParams(double length, double width, double height, double groove,
                                               double thickness, double laserOffset);
    LC_GeneratorResult slotCreationFlexBox();
    LC_GeneratorResult slotCreationFlexParams(double length, double width, double height, double groove,
                                              double thickness, double laserOffset, double round,
                                              double horizontalSeparate, double verticalSeparate, double verticalCount);
    LC_GeneratorResult slotCreationGear();
    // The segment counts come in the form's order, tip side (addendum) first.
    LC_GeneratorResult slotCreationGearParams(double rotation, double teeth, double modulus, double pressureAngle,
                                              double addendum, double dedendum, double addendumSegments,
                                              double dedendumSegments, bool drawAllTeeth, bool symmetricFace,
                                              bool addendumCircle, bool pitchCircle, bool baseCircle, bool rootCircle,
                                              bool pressureLine, bool pressureLimits, bool calculateInterference,
                                              double interferenceSegments);
    // Moves the preview's shapes into the current drawing on the active engrave layer (one undo step) and
    // empties the preview.
    void slotCreationInsert();

    // --- CNC ---
    // The stock set-up placed the work on this stock (LC_Stock::placeWork tells who lays the jobs on it).
    void slotStockSetup(double w, double h, double thickness, int zeroZ, int zeroXY, double safeHeight);
    // The stock the set-up described; none before the user set one up.
    std::optional<LC_Stock::Settings> getStockSetUp() const;
    // out = the id of the drawing's last toolpath; unchanged when it has none.
    void slotPathGetCount(int& out) const;
    // The names of every toolpath of the current drawing: those its shapes carry and those undo may bring back.
    std::vector<std::string> getToolpathNames() const;
    // Why the current drawing's toolpath of that id (-1: a new one) may not take the name; None when it may. A name
    // is the toolpath's alone among those the drawing's shapes carry.
    LC_ToolpathChanges::NameRefusal getToolpathNameRefusal(const std::string& name, int id) const;
    // A new contour or pocket toolpath for the selection (or by layer, per featuresMode), cut with tool, which
    // the toolpath keeps. One undo step.
    void slotPathContour(const std::string& name, const LC_MillCut& tool, int featuresMode, double startDepth,
                         double maxDepth, int direction, bool tabs, double tabWidth, double tabHeight, int tabCount);
    void slotPathPocket(const std::string& name, const LC_MillCut& tool, int featuresMode, double startDepth,
                        double maxDepth, int direction, double scanAngle);
    // The same values given to the current drawing's contour or pocket of that id, which its shapes keep. False,
    // changing nothing, when the drawing has no toolpath of that kind and id.
    bool slotPathContourEdit(int id, const std::string& name, const LC_MillCut& tool, int featuresMode,
                             double startDepth, double maxDepth, int direction, bool tabs, double tabWidth,
                             double tabHeight, int tabCount);
    bool slotPathPocketEdit(int id, const std::string& name, const LC_MillCut& tool, int featuresMode,
                            double startDepth, double maxDepth, int direction, double scanAngle);
    // The toolpath list's menu on the current drawing's toolpath of that id (LC_ToolpathChanges says what each
    // does): one undo step each, the drawing modified and repainted; false (or -1, or the refusal) when nothing
    // changed.
    bool slotPathMove(int id, bool toFront);
    bool slotPathRemove(int id);
    bool slotPathEnable(int id, bool enabled);
    // The id of the new toolpath.
    int slotPathCopy(int id, const std::string& name);
    LC_ToolpathChanges::NameRefusal slotPathRename(int id, const std::string& name);
    // A copy of the values of the current drawing's toolpath of that id; null when it has none of that id.
    std::unique_ptr<RS_ToolpathConfig> getToolpath(int id) const;
    // The toolpaths that the current drawing's shapes carry (their own or a container's), by id in the order the
    // job mills them; empty without a drawing. One that only deleted or undone shapes carry is left out.
    std::vector<int> getCarriedToolpathIds() const;
    // An enabled toolpath of the current drawing whose kept tool this program's library does not hold as it is: the
    // library has no tool of its number, or one that cuts otherwise, or the project did not keep the tool at all
    // (guessed) and the library's tool at its old place was taken.
    struct ToolToCheck {
        std::string toolpath;
        LC_MillCut kept;
        bool guessed = false;
        bool missing = false; // else the library's tool of its number cuts otherwise
    };
    std::vector<ToolToCheck> getToolsToCheck() const;
    // The names of the toolpaths that shapes of any open drawing carry and that cut with the tool of that number.
    std::vector<std::string> getToolpathsCutWith(int toolNumber) const;
    // The name of the current drawing's toolpath of that id; empty when it has none of that id.
    std::string getToolpathName(int id) const;
    // For each selected shape of the current drawing, in drawing order, the id of the toolpath it carries of its
    // own (the one a new toolpath for the selection takes the place of), -1 for none.
    std::vector<int> getSelectedToolpathIds() const;
    // A selected shape of the current drawing is an open path, or holds one: its ends do not meet, so it has no
    // inside or sides for a toolpath to keep to.
    bool selectionHoldsOpenPath() const;
    // The same for the shapes that carry the current drawing's toolpath of that id.
    bool toolpathHoldsOpenPath(int id) const;

    // --- Snap settings, on the action handler ---
    void slotSetSnaps(unsigned bits);
    unsigned slotGetSnaps() const;
    bool slotGetSnapFree() const;
    bool slotGetSnapGrid() const;
    bool slotGetSnapEndpoint() const;
    bool slotGetSnapOnEntity() const;
    bool slotGetSnapCenter() const;
    bool slotGetSnapMiddle() const;
    bool slotGetSnapDist() const;
    bool slotGetSnapIntersection() const;
    bool slotGetSnapQuadrantpoint() const;
    void slotSnapFree();
    void slotSnapGrid();
    void slotSnapEndpoint();
    void slotSnapOnEntity();
    void slotSnapCenter();
    void slotSnapMiddle();
    void slotSnapDist();
    void slotSnapIntersection();
    void slotSnapQuadrantpoint();

    // Dithers ARGB pixels in place (an RS2::DitheringMode); no tab needed.
    void slotPreviewDithering(int* pixels, int width, int height, int mode);

private:
    // The window the current index designates, or null.
    QC_MDIWindow* currentWindow() const;
    // Binds the handler to a window, or to nothing.
    void bindHandler(QC_MDIWindow* window);
    // Makes the tool of that type current on the current tab; the tool while it runs and has that type,
    // else null (no tab, refused for lack of a selection, or already finished).
    RS_ActionInterface* currentToolOf(RS2::ActionType type);
    template <class T> T* currentTool(RS2::ActionType type) { return static_cast<T*>(currentToolOf(type)); }
    // Makes the tool of that type current; while it is, hands it its targets with set and triggers it. The tool,
    // finished or not, stays the view's until its next event; null when it did not become current.
    template <class T, class Set> T* triggerTool(RS2::ActionType type, const Set& set);
    // The export tool of that type, given the path (and, with prepare, its other targets) and triggered on the
    // GUI thread; its result, or a failure without a tab.
    template <class T>
    LC_ExportResult runExport(RS2::ActionType type, const std::string& path,
                              const std::function<void(T&)>& prepare = nullptr);
    // Replaces the current drawing by a file's content and repaints; false when it cannot be read.
    LC_FileResult importFile(const std::string& path, RS2::FormatType format);
    // The tool of a dialog's step while it is current: step 0 makes it current, step 2 aborts it (both give
    // null), steps 1 and 3 give it to be previewed or applied; any other step gives null and does nothing.
    template <class T> T* dialogTool(RS2::ActionType type, int step);
    // The current drawing's engrave layer with that id, or null.
    RS_EngraveConfig* engraveLayer(int id) const;
    // A change of its toolpaths: the drawing modified and repainted.
    void toolpathsChanged(RS_Graphic& drawing);

    QC_MainWindowX* mainWindowX = nullptr;
    int currentWindowIndex = -1;
    std::vector<std::unique_ptr<QC_MDIWindow>> windows;
    std::unique_ptr<QG_ActionHandler> actionHandler;
    // The creation preview; the generators draw into it, so they are declared after it and go first.
    std::unique_ptr<RS_Graphic> creationGraphic;
    std::unique_ptr<QG_GraphicView> creationView;
    std::unique_ptr<LC_BasedBox> basedBox;
    std::unique_ptr<LC_FlexBox> flexBox;
    std::unique_ptr<LC_Gear> gear;
    std::unique_ptr<QC_ExportRunner> exportRunner;
    // The camera-alignment makers, one of each kind.
    std::unique_ptr<LC_RivivIzeeraAlignGCode> alignGCode;
    std::unique_ptr<LC_RivivIzeeraAlignVeltra> alignVeltra;
    float pixelRatio = 1.0f;
    bool useChinese = true;
    bool canvasUnitMm = true;
    std::string dataDir;
    std::string filesDir;
    std::string cacheDir;
    std::string databasesDir;
    std::string sharedPrefsDir;
    std::string additionalLibsDir;
    std::string defaultFontPath;
};
