// The camera alignment wizard.
#include "dlgcameraalign.h"

#include <QFileInfo>
#include <QStackedWidget>

#include "cameraaligncapture.h"
#include "cameraalignmarker.h"
#include "cameraalignproduce.h"
#include "cameracommands.h"
#include "camerawindow.h"
#include "dialogbody.h"
#include "dlgcameraalignprivate.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "qc_applicationwindow.h"

namespace {
// Runs the three-page alignment wizard: run() checks for a window and a valid camera, showEvent()
// hands the target and the device geometry to the application window, and the Next and Previous
// slots walk through the page stack. On the last page Next passes the clicked markers and the
// target's own points to the camera commands, which work out the perspective. Button states come
// from the current page, the number of markers and the finished flag, brought together in
// updateButtons(), so the page has to be switched before that is called.
constexpr int WizardWidth = 1100;
constexpr int WizardHeight = 720;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 32;
// The values are indices into the page stack, so they must follow the order of the addWidget()
// calls in setupUi(). PageCount is one past the last page and is not a page itself.
enum Page { ProducePage = 0, CapturePage = 1, MarkerPage = 2, PageCount = 3 };
} // namespace

void DlgCameraAlignPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(20, 24, 20, 32);
    pages = new QStackedWidget(body);
    producePage = new CameraAlignProduce(pages);
    capturePage = new CameraAlignCapture(pages);
    markerPage = new CameraAlignMarker(pages);
    pages->addWidget(producePage);
    pages->addWidget(capturePage);
    pages->addWidget(markerPage);
    pages->setCurrentIndex(ProducePage);

    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 0, 0);
    cancelButton = new FluPushButton(body);
    previousButton = new FluPushButton(body);
    nextButton = new FluPushButton(body);
    for (FluPushButton* b : {cancelButton, previousButton, nextButton}) {
        FluScale::setFixedSize(b, ButtonWidth, ButtonHeight);
        buttons->addWidget(b);
    }
    nextButton->setButtonType(FluPushButtonType::Highlight);
    previousButton->setEnabled(false);
    // A stretch on either side keeps the three buttons centred.
    buttonRow->addStretch();
    buttonRow->addLayout(buttons);
    buttonRow->addStretch();
    column->addWidget(pages);
    column->addLayout(buttonRow);

    FluScale::setFixedSize(q_ptr, WizardWidth, WizardHeight);
    q_ptr->setIsFixedSize(true);
    // Both calls dereference the buttons, so they come after all children have been made.
    retranslateUi();
    applyStyleSheet();
}

// Uses the tr() of DlgCameraAlign, so the texts are looked up in that class's translation context,
// not in that of this helper. Runs again at each language change.
void DlgCameraAlignPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgCameraAlign::tr("Camera Align"));
    cancelButton->setText(DlgCameraAlign::tr("Cancel"));
    previousButton->setText(DlgCameraAlign::tr("Previous"));
    nextButton->setText(DlgCameraAlign::tr("Next"));
}

void DlgCameraAlignPrivate::applyStyleSheet()
{
    // The texts take the theme's colour (white in the dark theme), so the body follows the theme to keep them
    // readable; the photo frames stay light in both.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    q_ptr->setStyleSheet(dark ? QStringLiteral("#Body{background:#434343;}")
                              : QStringLiteral("#Body{background:#FFF;}"));
    for (FluPushButton* b : {cancelButton, previousButton, nextButton}) {
        b->applyStyleSheet();
    }
}

// setupUi() comes first because createConnections() needs the buttons and the marker page to
// exist.
DlgCameraAlign::DlgCameraAlign(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgCameraAlignPrivate>(this))
{
    d->setupUi();
    createConnections();
}

// Defined here, where DlgCameraAlignPrivate is complete; the header only declares that class, and
// unique_ptr cannot delete an incomplete type.
DlgCameraAlign::~DlgCameraAlign() = default;

void DlgCameraAlign::createConnections()
{
    // The private object is the context of these two connections, so they end with it and the
    // lambdas cannot run on deleted children.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, d.get(), [this] { d->applyStyleSheet(); });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
    connect(d->previousButton, &FluPushButton::clicked, this, &DlgCameraAlign::onPreviousClicked);
    connect(d->nextButton, &FluPushButton::clicked, this, &DlgCameraAlign::onNextClicked);
    connect(d->cancelButton, &FluPushButton::clicked, this, &DlgCameraAlign::reject);
    connect(d->markerPage, &CameraAlignMarker::markersChanged, this, [this] {
        // Each marker change re-evaluates Next: with three markers it is off, with the fourth it
        // comes on. After finishing it stays off whatever the markers do, until Previous clears
        // the flag. Changes reported while another page is showing leave the buttons alone.
        if (currentPage() == MarkerPage) {
            updateButtons(true, !d->finished);
        }
    });
}

void DlgCameraAlign::run(QWidget* parent)
{
    CameraWindow* window = CameraWindow::get();
    // Both tests come before the wizard is built, because showEvent() and onNextClicked() use the
    // window without checking for null.
    if (window == nullptr || !window->getCamera().checkCameraValid(true)) {
        return;
    }
    DlgCameraAlign wizard(parent);
    wizard.moveToCenter();
    // Blocks until the dialog is closed; the wizard lives on the stack and is destroyed on return,
    // so each run starts on the first page with finished unset.
    wizard.exec();
}

void DlgCameraAlign::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    CameraWindow* window = CameraWindow::get();
    // Read once and passed to all three calls below, so the target, the matrix and the rectangle
    // refer to the same kind of job.
    const bool gcode = CameraAlignProduce::alignIsGCode();
    QC_ApplicationWindow& facade = window->getAppWindow();
    // A missing file is read all the same: the maker it leaves has no target, so an older target is never framed
    // or cut in its place.
    facade.slotCameraAlignPrepare(CameraAlignProduce::targetPath().toLocal8Bit().toStdString(), gcode);
    const QTransform m = window->getDeviceMatrix();
    // Only the six affine parts go over: the two by two linear part row by row, then the
    // translation.
    facade.slotCameraAlignDeviceMatrix(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy(), gcode);
    const QRectF r = window->getDeviceRect();
    facade.slotCameraAlignDeviceRect(r.x(), r.y(), r.width(), r.height(), gcode);
}

int DlgCameraAlign::currentPage() const { return d->pages->currentIndex(); }
CameraAlignProduce* DlgCameraAlign::producePage() const { return d->producePage; }
CameraAlignCapture* DlgCameraAlign::capturePage() const { return d->capturePage; }
CameraAlignMarker* DlgCameraAlign::markerPage() const { return d->markerPage; }
bool DlgCameraAlign::previousEnabled() const { return d->previousButton->isEnabled(); }
bool DlgCameraAlign::nextEnabled() const { return d->nextButton->isEnabled(); }

// Takes what the caller would allow and holds Next back while markers are missing. Entering the
// marker page with two markers, updateButtons(true, true) leaves Next disabled; coming back to it
// with four enables it at once. The styles are reapplied last so that they see the new enabled
// states.
void DlgCameraAlign::updateButtons(bool previous, bool next)
{
    const bool markersMissing =
        currentPage() == MarkerPage && d->markerPage->getMarkerPoints().size() < CameraMarker2DPreview::MarkerCount;
    d->previousButton->setEnabled(previous);
    d->nextButton->setEnabled(next && !markersMissing);
    d->previousButton->applyStyleSheet();
    d->nextButton->applyStyleSheet();
}

void DlgCameraAlign::onPreviousClicked()
{
    const int i = currentPage();
    if (i < 1) {
        return;
    }
    // Going back reopens a finished wizard: Next works again, and the perspective can be computed
    // a second time.
    d->finished = false;
    d->pages->setCurrentIndex(i - 1);
    // From page 1 the new page is 0, so Previous goes off; from page 2 it is 1, so Previous stays
    // on.
    updateButtons(i - 1 != ProducePage, true);
}

void DlgCameraAlign::onNextClicked()
{
    const int i = currentPage();
    if (i + 1 > PageCount) {
        return;
    }
    // Pages 0 and 1 move on, to 1 and 2. On page 2 the sum is 3, which equals PageCount, so
    // control falls through to the calculation.
    if (i + 1 < PageCount) {
        d->pages->setCurrentIndex(i + 1);
        updateButtons(true, true);
        return;
    }
    const QList<QPointF> markers = d->markerPage->getMarkerPoints();
    // Next is disabled in this state, but the slot is public and can be called without the button.
    if (markers.size() < CameraMarker2DPreview::MarkerCount) {
        return;
    }
    CameraWindow* window = CameraWindow::get();
    const QList<QPointF> producePoints = d->producePage->getProducePoints();
    // Without target points there is nothing to match the markers to. The wizard stays on this
    // page with finished unset, so Next can be pressed again.
    if (producePoints.isEmpty()) {
        window->dialogDeviceProblem(CameraAlignProduce::targetMissingText());
        return;
    }
    window->getCamera().onDeviceCalculatePerspectiveClicked(markers, producePoints);
    // The dialog stays open after the calculation: Next goes off and Previous remains as the way
    // to change something and calculate again.
    d->finished = true;
    updateButtons(true, false);
}
