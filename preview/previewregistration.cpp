// Hands the job pages the OpenGL job path preview.
#include "previewregistration.h"

#include "jobpreviewview.h"
#include "previewwidget.h"

void PreviewRegistration::registerAll()
{
    JobPreviewView::setMaker([](QWidget* parent) { return new PreviewWidget(parent); });
}
