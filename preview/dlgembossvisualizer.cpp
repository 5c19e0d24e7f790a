// The relief preview dialog.
#include "dlgembossvisualizer.h"

#include "dlgembossvisualizerprivate.h"
#include "fluscale.h"
#include "flulocale.h"
#include "flutheme.h"
#include "glembosswidget.h"
#include "viewdialogbody.h"

namespace {
// Builds a dialog around one relief view and ties the view's repaint switch to the dialog's
// visibility. The private object creates the view, then reapplies the style or the title when
// theme or language changes. A path given to setOriginImage goes straight to the view, which reads
// the file when it is next shown.
constexpr int kReliefDialogWidth = 1300;
constexpr int kReliefDialogHeight = 700;
constexpr int kReliefFps = 60;
} // namespace

void DlgEmbossVisualizerPrivate::setupUi()
{
    // Has to come first: the constructor calls setFps on this view as soon as the set-up is done.
    view = addViewDialogBody<GLEmbossWidget>(q_ptr, body);
    retranslateUi();
    q_ptr->resize(FluScale::scaled(kReliefDialogWidth), FluScale::scaled(kReliefDialogHeight));
    applyStyleSheet();
}

void DlgEmbossVisualizerPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgEmbossVisualizer::tr("Emboss Visualizer"));
}

void DlgEmbossVisualizerPrivate::applyStyleSheet() { q_ptr->setStyleSheet(QStringLiteral("#Body{background:#FFF;}")); }

void DlgEmbossVisualizerPrivate::createConnections()
{
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, this, [this] { retranslateUi(); });
}

DlgEmbossVisualizer::DlgEmbossVisualizer(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgEmbossVisualizerPrivate>(this))
{
    d->setupUi();
    d->createConnections();
    d->view->setFps(kReliefFps);
}

DlgEmbossVisualizer::~DlgEmbossVisualizer() = default;

void DlgEmbossVisualizer::setOriginImage(const QString& path) { d->view->setImage(path); }

GLEmbossWidget* DlgEmbossVisualizer::view() const { return d->view; }

void DlgEmbossVisualizer::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // GLEmbossWidget hides QWidget's function of this name, so the call only sets the flag for
    // repaints on input; Qt's own painting is not affected.
    d->view->setUpdatesEnabled(true);
}

void DlgEmbossVisualizer::hideEvent(QHideEvent* event)
{
    FluDialog::hideEvent(event);
    d->view->setUpdatesEnabled(false);
}
