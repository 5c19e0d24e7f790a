// The document window of one project tab: a drawing and the view that shows it.
#pragma once

#include <memory>

class QG_GraphicView;
class RS_Document;
class RS_EventHandler;
class RS_Graphic;

class QC_MDIWindow {
public:
    // With a document, shows it without owning it; with null, makes a new drawing and owns it.
    explicit QC_MDIWindow(RS_Document* doc);
    // The view goes first, with its tools, then an owned drawing.
    ~QC_MDIWindow();
    QC_MDIWindow(const QC_MDIWindow&) = delete;
    QC_MDIWindow& operator=(const QC_MDIWindow&) = delete;

    QG_GraphicView* getGraphicView() const { return graphicView.get(); }
    RS_Document* getDocument() const { return document; }
    int getId() const { return id; }
    RS_Graphic* getGraphic() const;
    RS_EventHandler* getEventHandler() const;
    void slotFileNew();

private:
    int id;
    std::unique_ptr<RS_Document> ownedDocument;
    RS_Document* document;
    std::unique_ptr<QG_GraphicView> graphicView;
};
