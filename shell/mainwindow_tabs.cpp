// The main window's project tabs, menu connections and the callbacks of the drawing core.
#include <QAction>
#include <QCursor>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "fluappbar.h"
#include "flumenu.h"
#include "flutheme.h"
#include "laserdevice.h"
#include "maincncworkflow.h"
#include "mainlaserworkflow.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "mainwindowprivate.h"
#include "qc_applicationwindow.h"

namespace {
// The home tab and six projects.
constexpr int kMaxAppBarTabs = 7;
constexpr int kTabRedrawMs = 300;
} // namespace

void MainWindow::createConnections()
{
    using P = MainWindowPrivate;
    QAction* const* a = d->actions.data();
    // The other menu commands are connected with their slots (connectCommandActions).
    connect(a[P::Open], &QAction::triggered, this, &MainWindow::onFileOpenClicked);
    connect(a[P::Import], &QAction::triggered, this, &MainWindow::onFileImportClicked);
    connect(a[P::Save], &QAction::triggered, this, &MainWindow::onFileSaveClicked);
    connect(a[P::Export], &QAction::triggered, this, &MainWindow::onFileExportClicked);
    connect(a[P::Console], &QAction::triggered, this, &MainWindow::onViewConsoleClicked);
    connect(a[P::ImageTrace], &QAction::triggered, this, &MainWindow::onImageTraceSelected);
    connect(a[P::TextToImage], &QAction::triggered, this, &MainWindow::onViewChatGPTClicked);
    connect(a[P::Barcode], &QAction::triggered, this, &MainWindow::onInsertBarcodeClicked);
    connect(a[P::MaterialLibrary], &QAction::triggered, this, &MainWindow::onViewLibraryClicked);
    connect(a[P::RotarySetup], &QAction::triggered, this, &MainWindow::onRotationAxisSettings);
    connect(a[P::ThemeLight], &QAction::triggered, this, [this](bool) {
        d->actions[MainWindowPrivate::ThemeDark]->setChecked(false);
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    });
    connect(a[P::ThemeDark], &QAction::triggered, this, [this](bool) {
        d->actions[MainWindowPrivate::ThemeLight]->setChecked(false);
        FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    });
    connect(a[P::LanguageEnglish], &QAction::triggered, this, [this](bool) {
        d->actions[MainWindowPrivate::LanguageChinese]->setChecked(false);
        switchLocale(FluLocaleType::en_US);
        saveSettings();
    });
    connect(a[P::LanguageChinese], &QAction::triggered, this, [this](bool) {
        d->actions[MainWindowPrivate::LanguageEnglish]->setChecked(false);
        switchLocale(FluLocaleType::zh_CN);
        saveSettings();
    });
    connectCommandActions();
}

void MainWindow::onProjectTabAddClicked()
{
    FluAppBar* appBar = getAppBar();
    if (appBar->getProjectTabCount() >= kMaxAppBarTabs) {
        dialogTabMaxLimit();
        return;
    }
    // The app bar makes the new tab current at once; that switch finds no page yet and changes nothing.
    appBar->addProjectTab(QString());
    auto* stack = new QStackedWidget(this);
    auto* tab = new MainProjectTab(this);
    stack->addWidget(tab);
    stack->setCurrentIndex(0);
    d->tabWidget->addTab(stack, QString());
    d->tabWidget->setCurrentWidget(stack);

    const QRect canvas = tab->getCanvasWidgetRect();
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->slotFileNew(nullptr);
    facade->setCurrentWindowIndex(documentWindowOf(d->tabWidget->currentIndex()));
    // The canvas initialised when its tab was shown, before its drawing's view existed: the view takes the machine's
    // work area here, before it is fitted to the canvas.
    applyDeviceRect();
    facade->initGraphicView(canvas.right() - canvas.left() + 1, canvas.bottom() - canvas.top() + 1);

    if (d->tabWidget->count() >= 3) {
        tabRedrawTimer->start(kTabRedrawMs);
        // One more handler per added tab: each asks for a redraw, the first stops the timer.
        connect(tabRedrawTimer, &QTimer::timeout, this, [this] {
            QC_ApplicationWindow::getAppWindow()->requestAppWinRedraw();
            if (tabRedrawTimer->isActive())
                tabRedrawTimer->stop();
        });
    }
}

void MainWindow::onProjectTabCurrentChanged(int index)
{
    if (index < 0 || index >= d->tabWidget->count())
        return;
    d->tabWidget->setCurrentIndex(index);
    if (index >= 1) {
        QC_ApplicationWindow::getAppWindow()->setCurrentWindowIndex(documentWindowOf(index));
        if (MainProjectTab* tab = getCurrentMainProjectTab())
            tab->requestRedraw();
    }
}

void MainWindow::onWorkflowButtonClicked() { openJobPage(laserMode); }

bool MainWindow::ensureLaserPage()
{
    QStackedWidget* stack = getCurrentProjectStack();
    if (!stack)
        return false;
    if (!laserPage) {
        laserPage = new MainLaserWorkflow(stack);
        stack->addWidget(laserPage);
        laserPageIndex = stack->count() - 1;
        // Back goes to the design page of the project the job page was made in.
        connect(laserPage, &MainLaserWorkflow::buttonBackClicked, this, [stack] { stack->setCurrentIndex(0); });
        connect(laserPage, &MainLaserWorkflow::buttonConsoleClicked, this, &MainWindow::onViewConsoleClicked);
    }
    return true;
}

void MainWindow::showLaserPage()
{
    if (!ensureLaserPage())
        return;
    // In another project's stack the remembered index designates no page, and that project stays as it is.
    QStackedWidget* stack = getCurrentProjectStack();
    if (laserPageIndex < stack->count() && stack->widget(laserPageIndex) == laserPage)
        stack->setCurrentIndex(laserPageIndex);
}

QWidget* MainWindow::makeJobPage()
{
    if (laserMode)
        return ensureLaserPage() ? static_cast<QWidget*>(laserPage) : nullptr;
    return ensureCNCPage() ? static_cast<QWidget*>(cncPage) : nullptr;
}

void MainWindow::onLayerActivate(int layer)
{
    if (!getCurrentMainProjectTab())
        return;
    QC_ApplicationWindow::getAppWindow()->slotLayerActivate(static_cast<unsigned>(2 * layer));
}

void MainWindow::applyDeviceRect()
{
    const QRectF& rect = laserMode ? laserPageRect : cncPageRect;
    QC_ApplicationWindow::getAppWindow()->setPageRect(rect.x(), rect.y(), rect.width(), rect.height());
}

void MainWindow::setParamsWidgetDoneShow(bool show)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setParamsWidgetDoneShow(show);
}

void MainWindow::showDeviceModesOnTabs()
{
    // Tab 0 is the home page; each project's design page is the first page of its stack.
    for (int i = 1; i < d->tabWidget->count(); ++i) {
        if (const auto* stack = qobject_cast<QStackedWidget*>(d->tabWidget->widget(i))) {
            if (auto* tab = qobject_cast<MainProjectTab*>(stack->widget(0)))
                tab->followDeviceModes();
        }
    }
}

void MainWindow::setDeviceModeNames(const QList<QString>& names)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setModeNames(names);
}

void MainWindow::setDeviceModeVisible(bool visible)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setModeVisible(visible);
}

void MainWindow::setDeviceCurrentMode(int index)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setCurrentMode(index);
}

void MainWindow::setDeviceCameraButtonsVisible(bool visible)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setCameraButtonsVisible(visible);
}

void MainWindow::setDeviceTouchButtonVisible(bool visible)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setTouchButtonVisible(visible);
}

// --- Callbacks of the drawing core, forwarded to the current project tab ---

void MainWindow::setUndoEnable(bool enable)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setUndoEnable(enable);
}

void MainWindow::setRedoEnable(bool enable)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setRedoEnable(enable);
}

void MainWindow::setParamsWidgetShow(bool show)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setParamsWidgetShow(show);
    if (!show)
        selectedCount = 0;
}

void MainWindow::setEntityParams(double x, double y, double w, double h, double count, double isUngroup, double isImage)
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->setEntityParams(x, y, w, h, count, isUngroup, isImage);
    selectedX = x;
    selectedY = y;
    selectedW = w;
    selectedH = h;
    selectedCount = static_cast<int>(count);
    d->actions[MainWindowPrivate::Group]->setEnabled(count > 1);
    d->actions[MainWindowPrivate::Ungroup]->setEnabled(isUngroup != 0);
    d->actions[MainWindowPrivate::ImageTrace]->setEnabled(isImage != 0);
}

void MainWindow::setContextMenuShow(bool show)
{
    if (show)
        d->contextMenu->exec(QCursor::pos());
    else if (d->contextMenu->isVisible())
        d->contextMenu->close();
}

void MainWindow::switchSelectTool()
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->switchSelectTool();
}

void MainWindow::requestRedraw()
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->requestRedraw();
}

void MainWindow::requestLayerInfos()
{
    if (MainProjectTab* tab = getCurrentMainProjectTab())
        tab->requestLayerInfos();
}

void MainWindow::requestDeviceMove(double x, double y)
{
    // A point off the work area is refused by the machine rules, with how far off it lies.
    onDeviceMovePositionClicked(x, y);
}
