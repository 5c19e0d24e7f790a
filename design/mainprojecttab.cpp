// The design page of a project tab: composition of its bars and panels, the main window's calls handed to them,
// the floating panels' placement over the canvas and the cursor position's publication.
#include "mainprojecttab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "canvaswidget.h"
#include "designwidget.h"
#include "drawingtoolbar.h"
#include "flueventbus.h"
#include "fluscale.h"
#include "fluthemefollow.h"
#include "fluutils.h"
#include "mainprojecttabprivate.h"
#include "maintoolbar.h"
#include "machinemodewindow.h"
#include "projectwindow.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "statuswidget.h"
#include "textwidget.h"

namespace {
constexpr int kPropertiesPanelWidth = 360;
constexpr int kParamsBarHeight = 80;
constexpr int kTextPanelWidth = 200;
constexpr int kClipartPanelWidth = 300;
} // namespace

void MainProjectTabPrivate::setupUi(QWidget* tab)
{
    tabLayout = new QVBoxLayout(tab);
    tabLayout->setSpacing(0);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    mainToolBar = new MainToolBar(tab);
    rowLayout = new QHBoxLayout();
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    drawingToolBar = new DrawingToolBar(tab);
    canvasColumn = new QVBoxLayout();
    canvasColumn->setSpacing(0);
    canvasColumn->setContentsMargins(0, 0, 0, 0);
    // The transform bar's own row above the canvas, kept while the bar is hidden: the bar never covers the
    // canvas, and showing or hiding it never moves the drawing under the pointer.
    barRow = new QWidget(tab);
    barRow->setObjectName(QStringLiteral("TransformBarRow"));
    barRow->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(barRow, kParamsBarHeight);
    barRowLayout = new QVBoxLayout(barRow);
    barRowLayout->setSpacing(0);
    barRowLayout->setContentsMargins(0, 0, 0, 0);
    canvasWidget = new CanvasWidget(tab);
    canvasWidget->setAcceptDrops(true);
    canvasWidget->setFocusPolicy(Qt::StrongFocus);
    statusWidget = new StatusWidget(tab);
    propertiesPanel = new PropertiesPanel(tab);
    FluScale::setFixedWidth(propertiesPanel, kPropertiesPanelWidth);

    canvasColumn->addWidget(barRow);
    canvasColumn->addWidget(canvasWidget);
    canvasColumn->addWidget(statusWidget);
    rowLayout->addWidget(drawingToolBar);
    rowLayout->addLayout(canvasColumn);
    rowLayout->addWidget(propertiesPanel);
    tabLayout->addWidget(mainToolBar);
    tabLayout->addLayout(rowLayout);
    tab->setObjectName(QStringLiteral("MainProjectTab"));
    FluThemeFollow::follow(this, &themeMode, [this, tab] { applyStyleSheet(tab); });
    applyStyleSheet(tab);
}

void MainProjectTabPrivate::applyStyleSheet(QWidget*)
{
    // The empty row looks like the bar it holds, so that a selection only fills it in.
    barRow->setStyleSheet(QStringLiteral("#TransformBarRow{background:%1;border-bottom:1px solid %2;}")
                              .arg(FluUtils::colorToARGB(DesignWidget::background(themeMode)),
                                   FluUtils::colorToARGB(DesignWidget::bottomLine(themeMode))));
}

void MainProjectTabPrivate::placeTextWidget()
{
    const QRect canvas = canvasWidget->geometry();
    textWidget->setFixedSize(FluScale::scaled(kTextPanelWidth), canvas.height());
    textWidget->move(canvas.x() + canvas.width() - textWidget->width(), canvas.y());
}

void MainProjectTabPrivate::placeClipartPanel()
{
    const QRect canvas = canvasWidget->geometry();
    clipartPanel->setFixedSize(FluScale::scaled(kClipartPanelWidth), canvas.height());
    clipartPanel->move(canvas.topLeft());
}

MainProjectTab::MainProjectTab(QWidget* parent) : QWidget(parent), d(std::make_unique<MainProjectTabPrivate>(this))
{
    d->setupUi(this);
    connect(d->canvasWidget, &CanvasWidget::mousePositionChanged, this, &MainProjectTab::onCanvasMousePosition);
    d->designWidget = new DesignWidget(d->barRow);
    d->barRowLayout->addWidget(d->designWidget);
    d->designWidget->hide();
}

MainProjectTab::~MainProjectTab() = default;

QRect MainProjectTab::getCanvasWidgetRect() const { return d->canvasWidget->geometry(); }

void MainProjectTab::setUndoEnable(bool enable) { d->mainToolBar->setUndoEnable(enable); }

void MainProjectTab::setRedoEnable(bool enable) { d->mainToolBar->setRedoEnable(enable); }

void MainProjectTab::setParamsWidgetShow(bool show)
{
    if (d->designWidget)
        d->designWidget->setVisible(show);
}

void MainProjectTab::setParamsWidgetDoneShow(bool show)
{
    if (d->designWidget)
        d->designWidget->setDoneVisible(show);
}

void MainProjectTab::setEntityParams(double x, double y, double w, double h, double count, double, double)
{
    if (!d->designWidget)
        return;
    d->designWidget->setParamsX(x);
    d->designWidget->setParamsY(y);
    d->designWidget->setParamsW(w);
    d->designWidget->setParamsH(h);
    d->designWidget->setParamsSC(count);
}

void MainProjectTab::setCameraButtonsVisible(bool visible) { d->propertiesPanel->setCameraButtonsVisible(visible); }

void MainProjectTab::setTouchButtonVisible(bool visible) { d->propertiesPanel->setTouchButtonVisible(visible); }

void MainProjectTab::setModeVisible(bool visible) { d->mainToolBar->setModeVisible(visible); }

void MainProjectTab::setCurrentMode(int index) { d->mainToolBar->setCurrentMode(index); }

void MainProjectTab::setModeNames(const QList<QString>& names) { d->mainToolBar->setModeNames(names); }

QPointF MainProjectTab::getGraphicCoord() const { return QPointF(graphicX, graphicY); }

void MainProjectTab::requestRedraw() { d->canvasWidget->responseRedraw(); }

void MainProjectTab::requestLayerInfos()
{
    d->propertiesPanel->requestLayerInfos();
    // The layer bar shows where new shapes go: an open, a new drawing or a deleted layer changes that too.
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        d->statusWidget->showActiveLayer(facade->getCurrentLayerId());
}

void MainProjectTab::switchSelectTool() { d->drawingToolBar->toggleSelectTool(); }

void MainProjectTab::switchLaserMode() { d->propertiesPanel->switchLaserMode(); }

void MainProjectTab::switchCNCMode() { d->propertiesPanel->switchCNCMode(); }

void MainProjectTab::updateGraphicCoordInfo()
{
    FluEventBus::getInstance()->post(QStringLiteral("GraphicCoordInfo"), {});
}

void MainProjectTab::onEditKillAllActions()
{
    d->drawingToolBar->toggleSelectTool();
    if (d->textWidget)
        d->textWidget->hide();
    if (d->clipartPanel)
        d->clipartPanel->hide();
    if (d->designWidget)
        d->designWidget->hide();
}

void MainProjectTab::onDrawText(bool checked)
{
    // Made on the first call, whether it opens or not, and kept until the tab goes.
    if (!d->textWidget)
        d->textWidget = new TextWidget(this);
    if (!checked) {
        d->textWidget->hide();
        return;
    }
    d->placeTextWidget();
    d->textWidget->show();
}

void MainProjectTab::onDrawClipart(bool checked)
{
    // Made on the first call, whether it opens or not, and kept until the tab goes.
    if (!d->clipartPanel) {
        ProjectWindow* window = ProjectWindow::get();
        d->clipartPanel = window ? window->makeClipartPanel(this) : nullptr;
        if (!d->clipartPanel)
            return;
    }
    if (!checked) {
        d->clipartPanel->hide();
        return;
    }
    d->placeClipartPanel();
    d->clipartPanel->show();
    d->clipartPanel->raise();
}

void MainProjectTab::resizeEvent(QResizeEvent*)
{
    if (d->textWidget && d->textWidget->isVisibleTo(this))
        d->placeTextWidget();
    if (d->clipartPanel && d->clipartPanel->isVisibleTo(this))
        d->placeClipartPanel();
    // A tab opened after a device was chosen shows that device's modes and palette without a separate push.
    followDeviceModes();
}

void MainProjectTab::followDeviceModes()
{
    const MachineModeWindow* window = MachineModeWindow::get();
    if (!window)
        return;
    d->mainToolBar->setModeVisible(window->getDeviceModeVisible());
    d->mainToolBar->setModeNames(window->getDeviceModeNames());
    d->mainToolBar->setCurrentMode(window->getDeviceCurrentMode());
    if (window->getDeviceSwitchLaser())
        d->propertiesPanel->switchLaserMode();
    else
        d->propertiesPanel->switchCNCMode();
    d->propertiesPanel->setCameraButtonsVisible(window->getDeviceCameraButtonsVisible());
    d->propertiesPanel->setTouchButtonVisible(window->getDeviceTouchButtonVisible());
}

void MainProjectTab::onCanvasMousePosition(double x, double y)
{
    // Canvas pixels to drawing coordinates, then through the device matrix.
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->getGraphicPosition(x, y);
    graphicX = x;
    graphicY = y;
    updateGraphicCoordInfo();
}
