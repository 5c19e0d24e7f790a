// A project tab's document window: owning or borrowing its drawing, and its view.
#include "qc_mdiwindow.h"

#include <atomic>

#include "qg_graphicview.h"
#include "rs_graphic.h"

namespace {
// Windows are numbered from 0 in order of creation.
std::atomic<int> mdiNextId{0};

RS_Document* mdiNewDrawing()
{
    auto* graphic = new RS_Graphic();
    graphic->newDoc();
    return graphic;
}
} // namespace

QC_MDIWindow::QC_MDIWindow(RS_Document* doc)
    : id(mdiNextId++),
      ownedDocument(doc == nullptr ? mdiNewDrawing() : nullptr),
      document(doc != nullptr ? doc : ownedDocument.get()),
      graphicView(std::make_unique<QG_GraphicView>(document))
{}

QC_MDIWindow::~QC_MDIWindow()
{
    graphicView.reset();
    ownedDocument.reset();
}

RS_Graphic* QC_MDIWindow::getGraphic() const { return document != nullptr ? document->getGraphic() : nullptr; }

RS_EventHandler* QC_MDIWindow::getEventHandler() const
{
    return graphicView ? graphicView->getEventHandler() : nullptr;
}

void QC_MDIWindow::slotFileNew()
{
    if (document != nullptr && graphicView) {
        document->newDoc();
        graphicView->redraw(RS2::RedrawAll);
    }
}
