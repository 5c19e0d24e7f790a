// The facade singleton and its forwarders to the main window's callback interface.
#include "qc_applicationwindow.h"

#include "qc_mainwindowx.h"

QC_ApplicationWindow* QC_ApplicationWindow::getAppWindow()
{
    // A function-local static: created once, thread-safe, destroyed at exit.
    static QC_ApplicationWindow instance;
    return &instance;
}

void QC_ApplicationWindow::setAppWinUndoEnable(bool enable)
{
    if (mainWindowX != nullptr) {
        mainWindowX->setUndoEnable(enable);
    }
}

void QC_ApplicationWindow::setAppWinRedoEnable(bool enable)
{
    if (mainWindowX != nullptr) {
        mainWindowX->setRedoEnable(enable);
    }
}

void QC_ApplicationWindow::requestAppWinRedraw()
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestRedraw();
    }
}

void QC_ApplicationWindow::requestAppWinCreationRedraw()
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestCreationRedraw();
    }
}

void QC_ApplicationWindow::requestAppWinLayerInfos()
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestLayerInfos();
    }
}
