// The design dialogs the main window runs and the clip-art panel a project tab shows. They live in the generators
// folder, above this one, which implements this interface; main() installs it before the window is made.
#pragma once

#include <QString>

class QC_ApplicationWindow;
class QWidget;

class DesignDialogs {
public:
    virtual ~DesignDialogs();

    // The installed dialogs; null while none are installed (the commands then open nothing).
    static DesignDialogs* get();
    // Null uninstalls; the caller keeps ownership.
    static void install(DesignDialogs* dialogs);

    // Each runs its dialog modally over parent; an accepted run applies the edit as one undo step and a
    // rejected one ends the canvas tool with the drawing unchanged.
    virtual void runArray(QWidget* parent, QC_ApplicationWindow& facade) = 0;
    // The centre of the selection in the coordinates shown to the user.
    virtual void runArrayCircular(QWidget* parent, QC_ApplicationWindow& facade, double centreX, double centreY) = 0;
    virtual void runOffset(QWidget* parent, QC_ApplicationWindow& facade) = 0;
    // checkImage fits the outlines over the selected picture; else they cover the page.
    virtual void runImageTrace(QWidget* parent, QC_ApplicationWindow& facade, const QString& path, bool checkImage) = 0;
    // The creation dialog is made on first use and kept, so its forms keep their values; true when accepted.
    virtual bool runCreation(QWidget* parent, QC_ApplicationWindow& facade) = 0;
    // Repaints the creation dialog's preview, when the dialog exists.
    virtual void requestCreationRedraw() = 0;
    // A clip-art panel over the user's library, owned by parent.
    virtual QWidget* makeClipartPanel(QWidget* parent) = 0;
};
