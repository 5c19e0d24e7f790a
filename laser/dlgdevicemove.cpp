// The device control panel.
#include "dlgdevicemove.h"

#include <QCloseEvent>

#include "dlgdevicemoveprivate.h"
#include "fluscale.h"
#include "fluhboxlayout.h"
#include "jobcontrolview.h"

namespace {
// Puts a JobControlView of the panel kind in a fixed-size dialog and passes each setting on to it.
// The preview follows the dialog: showing loads it and closing clears it, while the view itself
// remains for the next show.
constexpr int kPanelWidth = 1040;
constexpr int kPanelHeight = 800;
} // namespace

// The forwarding methods use body without a null check, which holds because the constructor calls
// this first.
void DlgDeviceMovePrivate::setupUi(QWidget* dialog)
{
    auto* row = new FluHBoxLayout(dialog);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    body = new JobControlView(JobControlView::Kind::Panel, dialog);
    row->addWidget(body);
    FluScale::setFixedSize(dialog, kPanelWidth, kPanelHeight);
}

DlgDeviceMove::DlgDeviceMove(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgDeviceMovePrivate>(this))
{
    d->setupUi(this);
    setIsFixedSize(true);
}

DlgDeviceMove::~DlgDeviceMove() = default;

JobControlView* DlgDeviceMove::body() const { return d->body; }

void DlgDeviceMove::setCutOrigin(int cutOrigin) { d->body->setCutOrigin(cutOrigin); }

void DlgDeviceMove::setJobOrigin(int alignH, int alignV) { d->body->setJobOrigin(alignH, alignV); }

void DlgDeviceMove::produceFinish() { d->body->produceFinish(); }

void DlgDeviceMove::setEstimatedTime(long seconds) { d->body->setEstimatedTime(seconds); }

void DlgDeviceMove::setMachineState(int state) { d->body->setMachineState(state); }

void DlgDeviceMove::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // Loaded at each show because closeEvent clears it.
    d->body->reloadPreview();
}

void DlgDeviceMove::closeEvent(QCloseEvent* event)
{
    d->body->clearPreview();
    FluDialog::closeEvent(event);
}
