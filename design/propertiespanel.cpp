// The properties panel: card, palette stack, job-page button and line progress.
#include "propertiespanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "fluscale.h"
#include "fluevent.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluutils.h"
#include "formfollow.h"
#include "machinereadoutwindow.h"
#include "palettecard.h"
#include "palettecnc.h"
#include "palettelaser.h"
#include "propertiespanelprivate.h"
#include "viewwindow.h"

namespace {
// Stacks a card, a laser and a CNC palette sharing one place, a button and a progress bar in a
// fixed-width column. The visible page of the stack is the mode: the switch methods set it, and
// isLaserMode and requestLayerInfos read it back. Clicks go to ViewWindow, while the
// FileLineCountInfo event makes the private object read line counts from MachineReadoutWindow into
// the bar.
constexpr int kPanelWidth = 360;
// These are the stack's page indexes; setupUi must insert the palettes at the same places, since
// isLaserMode compares the current index with them.
constexpr int kLaserPage = 0;
constexpr int kCncPage = 1;
} // namespace

void PropertiesPanelPrivate::setupUi(QWidget* panel)
{
    const float r = FluScale::ratio();
    panel->setObjectName(QStringLiteral("PropertiesPanel"));
    FluScale::setFixedWidth(panel, kPanelWidth);
    layout = new QVBoxLayout(panel);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(panel);
    body->setObjectName(QStringLiteral("Body"));
    layout->addWidget(body);
    bodyLayout = new QVBoxLayout(body);
    bodyLayout->setSpacing(0);
    // One pixel beside the left border line.
    bodyLayout->setContentsMargins(1, 0, 0, 0);

    card = new PaletteCard(body);
    stack = new QStackedWidget(body);
    paletteLaser = new PaletteLaser(stack);
    paletteCNC = new PaletteCNC(stack);
    stack->insertWidget(kLaserPage, paletteLaser);
    stack->insertWidget(kCncPage, paletteCNC);
    stack->setCurrentIndex(kLaserPage);

    buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(0);
    // Layout margins take plain pixels, so they are scaled by hand here, while sizes go through
    // the FluScale setters.
    buttonRow->setContentsMargins(0, FluScale::scaled(34, r), 0, FluScale::scaled(34, r));
    buttonPreview = new FluPushButton(body);
    FluScale::setFixedSize(buttonPreview, 138, 32);
    buttonPreview->setButtonType(FluPushButtonType::ProduceStart);
    buttonRow->addWidget(buttonPreview);

    progress = new FluProgressBar(body);
    FluScale::setFixedHeight(progress, 6);
    progress->setMinimum(0.0F);
    progress->setMaximum(100.0F);
    progress->setValue(0.0F);

    bodyLayout->addWidget(card);
    bodyLayout->addWidget(stack);
    bodyLayout->addLayout(buttonRow);
    bodyLayout->addWidget(progress);

    retranslateUi(panel);
    applyStyleSheet(panel);
}

void PropertiesPanelPrivate::retranslateUi(QWidget*)
{
    buttonPreview->setText(QCoreApplication::translate("PropertiesPanel", "Produce Preview"));
}

void PropertiesPanelPrivate::applyStyleSheet(QWidget* panel)
{
    // Dark mode swaps both colours, the background and the left border line, for which bodyLayout
    // keeps one pixel free.
    const bool dark = themeMode == FluThemeType::Dark;
    panel->setStyleSheet(QStringLiteral("#Body{background:%1;border-left:1px solid %2;}")
                             .arg(FluUtils::colorToARGB(dark ? QColor(0x43, 0x43, 0x43) : QColor(0xFF, 0xFF, 0xFF)),
                                  FluUtils::colorToARGB(dark ? QColor(0x26, 0x26, 0x26) : QColor(0xD7, 0xD7, 0xD7))));
    buttonPreview->applyStyleSheet();
}

void PropertiesPanelPrivate::onDeviceFileInfoEvent(QVariantMap)
{
    // Entry 0 is the total and entry 1 the sent lines. Counts beginning 1200, 300 set the range to
    // 0 to 1200 with the bar at 300, a quarter. QList::value yields 0 for an absent entry, so a
    // short list does not fail, and no window counts as all zeros.
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    const QList<int> counts = window ? window->getDeviceFileLineCount() : QList<int>{0, 0, 0};
    const int total = counts.value(0);
    const int sent = counts.value(1);
    progress->setRange(0.0F, static_cast<float>(total), static_cast<float>(sent));
}

PropertiesPanel::PropertiesPanel(QWidget* parent) : QFrame(parent), d(std::make_unique<PropertiesPanelPrivate>(this))
{
    // Unlike the tool bars, the panel follows theme switches too, as its palettes do.
    FormFollow::follow(d.get(), this);
    // Comes before the event is registered, as the handler writes to the progress bar created
    // here.
    d->setupUi(this);
    d->fileEvent = new FluEvent(QStringLiteral("FileLineCountInfo"), QStringLiteral("onDeviceFileInfoEvent"), d.get());
    d->fileEvent->registerAndInit();
    // The window is fetched at the click, so it may appear after the panel; without one the click
    // has no effect.
    connect(d->buttonPreview, &FluPushButton::clicked, this, [] {
        if (ViewWindow* window = ViewWindow::get())
            window->onMainLaserWorkflow();
    });
}

PropertiesPanel::~PropertiesPanel() = default;

void PropertiesPanel::setCameraButtonsVisible(bool visible) { d->paletteLaser->setCameraButtonsVisible(visible); }

void PropertiesPanel::setTouchButtonVisible(bool visible) { d->paletteLaser->setTouchButtonVisible(visible); }

// The laser rows are refreshed in both modes, so switchLaserMode need not reload them.
void PropertiesPanel::requestLayerInfos()
{
    d->paletteLaser->updateLayerInfos();
    // The toolpaths are read off the drawing's shapes: only while their palette shows.
    if (!isLaserMode())
        d->paletteCNC->updateToolpaths();
}

void PropertiesPanel::switchLaserMode()
{
    d->stack->setCurrentIndex(kLaserPage);
    d->buttonPreview->show();
}

// Reloads the toolpaths because requestLayerInfos skips them while the laser page shows, so the
// rows may be out of date by now. The preview button belongs to laser work and is hidden until
// switchLaserMode shows it again.
void PropertiesPanel::switchCNCMode()
{
    d->stack->setCurrentIndex(kCncPage);
    d->buttonPreview->hide();
    d->paletteCNC->updateToolpaths();
}

bool PropertiesPanel::isLaserMode() const { return d->stack->currentIndex() == kLaserPage; }

PaletteCard* PropertiesPanel::getPaletteCard() const { return d->card; }

PaletteLaser* PropertiesPanel::getPaletteLaser() const { return d->paletteLaser; }

PaletteCNC* PropertiesPanel::getPaletteCNC() const { return d->paletteCNC; }
