// Base of the program's main window: a frameless main window with the app bar along its top edge.
#include "fluwindow.h"

#include "fluappbar.h"
#include "fluwindowprivate.h"

FluWindow::FluWindow(QWidget* parent) : QMainWindow(parent), d(std::make_unique<FluWindowPrivate>(this))
{
    d->appBar = new FluAppBar(this);
    d->appBar->setWindowButtonFlag(FluAppBarType::WindowTitleHint, false);
    d->appBar->setWorkflowButtonVisible(true);
    // Member pointers to virtual slots, so the program's overrides run.
    connect(d->appBar, &FluAppBar::closeButtonClicked, this, &FluWindow::onCloseButtonClicked);
    connect(d->appBar, &FluAppBar::projectTabAddClicked, this, &FluWindow::onProjectTabAddClicked);
    connect(d->appBar, &FluAppBar::projectTabCurrentChanged, this, &FluWindow::onProjectTabCurrentChanged);
    connect(d->appBar, &FluAppBar::projectTabCloseRequested, this, &FluWindow::onProjectTabCloseRequested);
    connect(d->appBar, &FluAppBar::workflowButtonClicked, this, &FluWindow::onWorkflowButtonClicked);
}

FluWindow::~FluWindow() = default;

FluAppBar* FluWindow::getAppBar() const { return d->appBar; }

void FluWindow::setIsFixedSize(bool fixedSize) { d->appBar->setIsFixedSize(fixedSize); }

void FluWindow::onCloseButtonClicked() {}

void FluWindow::onProjectTabAddClicked() {}

void FluWindow::onProjectTabCurrentChanged(int) {}

void FluWindow::onProjectTabCloseRequested(int) {}

void FluWindow::onWorkflowButtonClicked() {}
