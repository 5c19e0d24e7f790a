// The process-wide facade through which the pages reach the drawing and the drawing reaches the main window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rs_applicationservices.h"
#include "rs_vector.h"

class LC_BasedBox;
class LC_FlexBox;
class LC_Gear;
class QC_ExportRunner;
class QC_MainWindowX;
class QC_MDIWindow;
class QG_ActionHandler;
class QG_GraphicView;
class QPainter;
class RS_Document;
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
    // (a, b, c, d, e, f) maps a drawing point (x, y) to (a·x + c·y + e, b·x + d·y + f) on the machine.
    void setDeviceMatrix(double a, double b, double c, double d, double e, double f);
    void setDeviceEnableZAxis(bool on);
    bool getDeviceEnableZAxis() const;
    void setDevicePowerValueMax(int value);
    int getDevicePowerValueMax() const;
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
    void setDeviceUsePositiveX(bool on);
    bool getDeviceUsePositiveX() const;
    void setDeviceUsePositiveY(bool on);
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

private:
    // The window the current index designates, or null.
    QC_MDIWindow* currentWindow() const;
    // Binds the handler to a window, or to nothing.
    void bindHandler(QC_MDIWindow* window);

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
