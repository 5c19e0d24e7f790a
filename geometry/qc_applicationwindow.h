// Process-wide facade between the drawing core and the main window (the core-facing part).
#pragma once

#include <string>

class QC_MainWindowX;

// Runs on the GUI thread; only its creation is safe against simultaneous first calls.
class QC_ApplicationWindow {
public:
    // Created on the first call, destroyed at process exit; never null.
    static QC_ApplicationWindow* getAppWindow();

    QC_ApplicationWindow(const QC_ApplicationWindow&) = delete;
    QC_ApplicationWindow& operator=(const QC_ApplicationWindow&) = delete;

    // The main window registers itself at start; null unregisters.
    void setMainWindowX(QC_MainWindowX* mainWindow) { mainWindowX = mainWindow; }

    // Each forwards to the main window, or does nothing while none is registered.
    void setAppWinUndoEnable(bool enable);
    void setAppWinRedoEnable(bool enable);
    void requestAppWinRedraw();
    void requestAppWinCreationRedraw();
    void requestAppWinLayerInfos();

    void setDefaultFontPath(const std::string& path) { defaultFontPath = path; }
    std::string getDefaultFontPath() const { return defaultFontPath; }
    // Logical pixel ratio of the display; the canvas scales its origin marker with it.
    void setPixelRatio(float ratio) { pixelRatio = ratio; }
    float getPixelRatio() const { return pixelRatio; }
    void setUseChinese(bool on) { useChinese = on; }
    bool getUseChinese() const { return useChinese; }

private:
    QC_ApplicationWindow() = default;
    ~QC_ApplicationWindow() = default;

    QC_MainWindowX* mainWindowX = nullptr;
    float pixelRatio = 1.0f;
    bool useChinese = true;
    std::string defaultFontPath;
};
