// The main window's CNC commands: the CNC job page with a G-code program, and the relief view of a picture.
#include <QStackedWidget>

#include "dlgembossvisualizer.h"
#include "filedialogs.h"
#include "maincncworkflow.h"
#include "mainwindow.h"

bool MainWindow::ensureCNCPage()
{
    QStackedWidget* stack = getCurrentProjectStack();
    if (!stack)
        return false;
    if (!cncPage) {
        cncPage = new MainCNCWorkflow(stack);
        stack->addWidget(cncPage);
        cncPageIndex = stack->count() - 1;
        // Back goes to the design page of the project the job page was made in.
        connect(cncPage, &MainCNCWorkflow::buttonBackClicked, this, [stack] { stack->setCurrentIndex(0); });
        connect(cncPage, &MainCNCWorkflow::buttonConsoleClicked, this, &MainWindow::onViewConsoleClicked);
    }
    return true;
}

void MainWindow::showCNCPage()
{
    if (!ensureCNCPage())
        return;
    // In another project's stack the remembered index designates no page, and that project stays as it is.
    QStackedWidget* stack = getCurrentProjectStack();
    if (cncPageIndex < stack->count() && stack->widget(cncPageIndex) == cncPage)
        stack->setCurrentIndex(cncPageIndex);
}

void MainWindow::onMainCNCWorkflow()
{
    if (!getCurrentProjectStack())
        return;
    const QString path =
        FileDialogs::openFile(this, tr("Open"), tr("G-Code files (*.nc *.ncc *.ngc *.tap *.txt);;All files (*.*)"));
    if (path.isEmpty() || !ensureCNCPage())
        return;
    cncPage->loadFile(path);
    showCNCPage();
}

void MainWindow::onCNCEmbossVisualizer()
{
    const QString path = FileDialogs::openFile(this, tr("Open"), tr("Image files (*.bmp *.jpg *.jpge *.png)"));
    if (path.isEmpty())
        return;
    if (!embossView)
        embossView = new DlgEmbossVisualizer(this);
    embossView->setOriginImage(path);
    embossView->show();
}
