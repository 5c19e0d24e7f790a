// Page 3 of the camera alignment wizard.
#include "cameraalignmarker.h"

#include "cameraalignmarkerprivate.h"
#include "cameracommands.h"
#include "camerawindow.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"

namespace {
constexpr int PreviewWidth = 640;
constexpr int PreviewHeight = 400;

// The button starts disabled and without a style: the first enable comes from the preview's
// signals, and the page's setupUi styles it once both history buttons exist.
FluToolButton* historyButton(QWidget* parent, FluIconType::IconName icon)
{
    auto* b = new FluToolButton(parent);
    FluScale::setFixedSize(b, 32, 32);
    b->setIcon(icon);
    b->setIconSize(28);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setButtonType(FluToolButtonType::General);
    b->setEnabled(false);
    return b;
}
} // namespace

// Widgets are made as children of the page, while the inner layouts start without a parent and get
// one when they are added to an outer layout. The row puts the preview on the left and the counter
// above the history buttons on the right.
void CameraAlignMarkerPrivate::setupUi()
{
    auto* page = new FluVBoxLayout(q_ptr);
    page->setSpacing(12);
    page->setContentsMargins(0, 0, 0, 0);
    tips = CameraAlignTips::make(q_ptr);
    instruction = new FluText(q_ptr);
    instruction->setWordWrap(true);

    auto* row = new FluHBoxLayout();
    row->setSpacing(32);
    row->setContentsMargins(0, 0, 0, 0);
    preview = new CameraMarker2DPreview(q_ptr);
    FluScale::setFixedSize(preview, PreviewWidth, PreviewHeight);
    auto* side = new FluVBoxLayout();
    side->setSpacing(0);
    side->setContentsMargins(0, 0, 0, 0);
    auto* countRow = new FluHBoxLayout();
    countRow->setSpacing(0);
    countRow->setContentsMargins(0, 0, 0, 0);
    prompt = new FluText(q_ptr);
    // Starts at zero by hand, because the count is rewritten only when the preview sends a signal,
    // and none arrives before the first marker change.
    count = new FluText(QStringLiteral("0"), q_ptr);
    countRow->addWidget(prompt);
    countRow->addWidget(count);
    countRow->addStretch();
    undoButton = historyButton(q_ptr, FluIconType::Undo2);
    redoButton = historyButton(q_ptr, FluIconType::Redo2);
    side->addLayout(countRow);
    side->addWidget(undoButton);
    side->addWidget(redoButton);
    side->addStretch();
    row->addWidget(preview);
    row->addLayout(side);
    row->addStretch();

    page->addLayout(tips.layout);
    page->addWidget(instruction);
    page->addLayout(row);
    page->addStretch();
    // These two calls come last because they dereference every text and button created above.
    retranslateUi();
    applyStyleSheet();
}

void CameraAlignMarkerPrivate::retranslateUi()
{
    tips.retranslate();
    // The numbered order matters: getMarkerPoints() returns the points in click order, and they
    // are paired by position with the fixed corner order of the first page's getProducePoints().
    instruction->setText(CameraAlignMarker::tr(
        "Locate the four corner markers by panning and zooming, and click on the center of each marker as precisely as "
        "possible. Be sure to mark the corners in numbered order (1, 2, 3, 4). To mark a corner, click the left mouse "
        "button and drag the image with the right mouse button. Once you have marked all four corners, click Next to "
        "continue."));
    prompt->setText(CameraAlignMarker::tr("Click the view canvas marker:"));
}

void CameraAlignMarkerPrivate::applyStyleSheet()
{
    for (FluText* text : {tips.title, instruction, prompt, count}) {
        text->applyStyleSheet();
    }
    undoButton->applyStyleSheet();
    redoButton->applyStyleSheet();
}

CameraAlignMarker::CameraAlignMarker(QWidget* parent)
    : QWidget(parent), d(std::make_unique<CameraAlignMarkerPrivate>(this))
{
    // The children must exist before the connections are made, since createConnections() passes
    // their pointers to connect() and captures the button pointers by value.
    d->setupUi();
    createConnections();
}

CameraAlignMarker::~CameraAlignMarker() = default;

void CameraAlignMarker::createConnections()
{
    // The private object is the context of this connection and the next, so Qt drops both when it
    // is destroyed and neither lambda can run on a dead d.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, d.get(), [this] { d->applyStyleSheet(); });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
    // Builds one slot for each button. The pointer is captured by value, because the parameter is
    // gone by the time the signal arrives.
    const auto follow = [](FluToolButton* button) {
        return [button](bool enable) {
            button->setEnabled(enable);
            button->applyStyleSheet();
        };
    };
    connect(d->preview, &CameraMarker2DPreview::undoEnable, this, follow(d->undoButton));
    connect(d->preview, &CameraMarker2DPreview::redoEnable, this, follow(d->redoButton));
    // Every place, undo and redo ends with the redo signal: the count follows it.
    connect(d->preview, &CameraMarker2DPreview::redoEnable, this, [this] {
        const int placed = static_cast<int>(d->preview->getMarkerPoints().size());
        d->count->setText(QString::number(placed));
        emit markersChanged(placed);
    });
    // The buttons do not change their own state: a click changes the preview's canvas, whose
    // signals then come back to enable or disable both buttons and refresh the count.
    connect(d->undoButton, &FluToolButton::clicked, d->preview, &CameraMarker2DPreview::undoMarker);
    connect(d->redoButton, &FluToolButton::clicked, d->preview, &CameraMarker2DPreview::redoMarker);
}

QList<QPointF> CameraAlignMarker::getMarkerPoints() const { return d->preview->getMarkerPoints(); }

CameraMarker2DPreview* CameraAlignMarker::preview() const { return d->preview; }

// The photo is loaded again on each show, so a file rewritten while the page was hidden is picked
// up. If loading fails, the picture shown before stays.
void CameraAlignMarker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->preview->setOriginImage(CameraWindow::get()->getCacheDir() + QLatin1Char('/')
                               + QLatin1String(CameraCommands::UndistortedFile));
}
