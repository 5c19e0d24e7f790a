// The job path preview's maker.
#include "jobpreviewview.h"

#include "registeredmaker.h"

namespace {
RegisteredMaker<JobPreviewView, QWidget*>& previewMaker()
{
    // Built on the first call and shared by setMaker and create, so registering does not depend on
    // the initialisation order of statics in other source files.
    static RegisteredMaker<JobPreviewView, QWidget*> maker;
    return maker;
}
} // namespace

JobPreviewView::~JobPreviewView() = default;

void JobPreviewView::setMaker(Maker maker) { previewMaker().set(std::move(maker)); }

JobPreviewView* JobPreviewView::create(QWidget* parent) { return previewMaker().make(parent); }
