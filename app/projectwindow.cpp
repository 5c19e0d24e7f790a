// The project role of the main window.
#include "projectwindow.h"

ProjectWindow::~ProjectWindow() { uninstall(this); }

QC_ApplicationWindow* ProjectWindow::installedFacade()
{
    const ProjectWindow* window = get();
    return window ? window->facade() : nullptr;
}

bool ProjectWindow::runUndoKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifiers are not checked, so Control+Shift+Z undoes too.
    if (!modifiers.testFlag(Qt::ControlModifier) || (key != Qt::Key_Z && key != Qt::Key_Y))
        return false;
    if (ProjectWindow* window = get()) {
        if (key == Qt::Key_Z)
            window->onEditUndo();
        else
            window->onEditRedo();
    }
    // Also reached without an installed window: the key then counts as handled although nothing
    // was undone or redone.
    return true;
}
