// The main window's 3D preview dialog.
#include "dlgpreview3d.h"

#include "dlgpreview3dprivate.h"
#include "flulocale.h"
#include "preview3dwidget.h"
#include "viewdialogbody.h"

namespace {
// Builds a fixed 800 by 600 dialog whose body holds one 3D view. The private object creates the
// view and sets the title, which is set again on a language change.
constexpr int kPreview3DWidth = 800;
constexpr int kPreview3DHeight = 600;
} // namespace

void DlgPreview3DPrivate::setupUi()
{
    view = addViewDialogBody<Preview3DWidget>(q_ptr, body);
    q_ptr->setFixedSize(kPreview3DWidth, kPreview3DHeight);
    retranslateUi();
}

void DlgPreview3DPrivate::retranslateUi() { q_ptr->setWindowTitle(DlgPreview3D::tr("3D预览")); }

DlgPreview3D::DlgPreview3D(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgPreview3DPrivate>(this))
{
    d->setupUi();
    // The private object is the context, so Qt drops the connection when it is destroyed.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
}

DlgPreview3D::~DlgPreview3D() = default;

Preview3DWidget* DlgPreview3D::view() const { return d->view; }
