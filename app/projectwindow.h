// What the pages ask of the main window about the open project: its drawing (the facade, through which they read
// and edit it), its files, the selection, the drawing tools and edits, and the engrave layers' dialogs. The main
// window implements it and installs itself.
#pragma once

#include <QPointF>
#include <Qt>
#include <QString>
#include <vector>

#include "installedwindow.h"

class LC_JobPlacement;
struct LC_PreviewPicture;
class QC_ApplicationWindow;
class QWidget;

class ProjectWindow : public InstalledWindow<ProjectWindow> {
public:
    virtual ~ProjectWindow();

    // The drawing of the current project: its tools, layers and files.
    virtual QC_ApplicationWindow* facade() const = 0;
    // The installed window's facade; null while no window is installed.
    static QC_ApplicationWindow* installedFacade();

    // --- Files ---
    // Opens a project or drawing file into the current project; true when it was read. Its folder becomes the last
    // folder the file dialogs start in.
    virtual bool loadFile(const QString& path) = 0;
    // Places a drawing of the clip-art library (an SVG file) in the current project; true when it was placed. The
    // library is the program's: the last folder stays the user's.
    virtual bool placeClipart(const QString& path) = 0;
    virtual void onFileSaveClicked() = 0;
    // Asks for a file name and writes the current drawing's G-code there.
    virtual void onFileExportGCodeClicked() = 0;
    // Appends the current job's preview vertices (x, y, z), colours (r, g, b) and pictures as they burn, and gives
    // its time in seconds and where it runs (its vertices lie where the drawing does).
    virtual void onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds,
                                      std::vector<LC_PreviewPicture>* pictures, LC_JobPlacement* placement) = 0;
    // Why the current drawing's job would cut nothing (an empty drawing, shapes without a toolpath for a mill, ...),
    // in the interface language and in the words an export of it says; empty while it cuts something.
    virtual QString jobCutsNothingText() const = 0;

    // --- The selection and the cursor ---
    virtual int getSelectedEntityCount() const = 0;
    // Asks the user to select something first.
    virtual void notifySelectEntity() = 0;
    // The current project tab's last cursor position in drawing coordinates; zeros on the home tab.
    virtual QPointF getGraphicCoord() const = 0;

    // --- Edits from the canvas keys and the bars ---
    virtual void onZoomPan() = 0;
    virtual void onEditKillAllActions() = 0;
    virtual void onModifyDeleteQuick() = 0;
    virtual void onEditUndo() = 0;
    virtual void onEditRedo() = 0;
    // Control+Z undoes and Control+Y redoes wherever the focus is on a project page; true when the key was one of
    // them, which then went to the installed window.
    static bool runUndoKey(int key, Qt::KeyboardModifiers modifiers);
    virtual void onEditGroup() = 0;
    virtual void onEditUnGroup() = 0;
    virtual void onEditCopy() = 0;
    virtual void onEditPaste() = 0;
    virtual void onSelectAll() = 0;
    // Drawing units; positive dy is upwards on the drawing.
    virtual void onModifyMoveOffset(double dx, double dy) = 0;
    // The rectangular and circular array of the selection; without one the select-entity notification.
    virtual void onModifyArray() = 0;
    virtual void onModifyArrayCircular() = 0;
    // The offset of the selection; without one the select-entity notification.
    virtual void onModifyOffset() = 0;
    // The box and gear creation dialog.
    virtual void onDrawCreation() = 0;

    // --- Drawing tools ---
    virtual void onDrawLine() = 0;
    virtual void onDrawLineRectangle() = 0;
    virtual void onDrawLineTriangle() = 0;
    virtual void onDrawEllipse() = 0;
    virtual void onDrawBezier() = 0;
    virtual void onModifyRefPoint() = 0;
    // Inserts a picture; an empty path asks for the file first.
    virtual void onDrawImage(const QString& path) = 0;
    // Open or close the current project tab's text and clip-art panels.
    virtual void onDrawText(bool checked) = 0;
    virtual void onDrawClipart(bool checked) = 0;
    // A clip-art panel over the user's library for a project tab, owned by parent.
    virtual QWidget* makeClipartPanel(QWidget* parent) = 0;
    virtual void setParamsWidgetDoneShow(bool show) = 0;

    // --- Engrave layers ---
    // Makes the engrave layer with identifier 2 × layer the active one of the current project.
    virtual void onLayerActivate(int layer) = 0;
    // Asks before the layer and its objects are deleted.
    virtual void onDlgDeleteLayer(int layerId) = 0;
    virtual void onLayerPropertiesClicked(int layerId) = 0;
};
