// What the drawing core asks of the application: repaint and state requests to the main window, label settings.
#pragma once

#include <string>

// The application facade implements this and installs itself when it is created. Until something is
// installed a quiet stand-in answers: requests do nothing, labels are Chinese and no font is set.
// Requests come from the GUI thread; the current services may be looked up from any thread.
class RS_ApplicationServices {
public:
    RS_ApplicationServices() = default;
    virtual ~RS_ApplicationServices() = default;
    RS_ApplicationServices(const RS_ApplicationServices&) = delete;
    RS_ApplicationServices& operator=(const RS_ApplicationServices&) = delete;

    // Null puts the stand-in back. The caller keeps ownership and uninstalls before it goes.
    static void install(RS_ApplicationServices* services);
    // The installed services, or the stand-in; never null.
    static RS_ApplicationServices* current();

    // The undo list after every change of what can be undone or redone.
    virtual void setAppWinUndoEnable(bool enable) = 0;
    virtual void setAppWinRedoEnable(bool enable) = 0;
    // The box and gear generators after they rebuilt their preview drawing.
    virtual void requestAppWinCreationRedraw() = 0;
    // The document after it drew itself: the engrave-layer panel refreshes.
    virtual void requestAppWinLayerInfos() = 0;
    // A picture decoded aside has arrived: the canvases paint their drawings again.
    virtual void requestAppWinPictureArrived() = 0;
    // Language and font of the labels the box generators write on the walls.
    virtual bool getUseChinese() const = 0;
    virtual std::string getDefaultFontPath() const = 0;
};
