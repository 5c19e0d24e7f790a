// A stand-in main window in its project role for page tests: the real facade as the drawing, every command
// recorded, and the read-outs answered from fields the test sets. Installed while it lives.
#pragma once

#include <QPointF>
#include <QString>
#include <vector>

#include "lc_jobplacement.h"
#include "lc_previewpicture.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "recorded_calls.h"

// Commands only write their name, and any arguments, into log; read-outs return the public fields,
// and the two loading calls do both. No command changes a field, so a test sets the fields before
// the page asks and updates them itself when a command should seem to have had an effect. The
// facade is not faked: it is the one that getAppWindow gives everywhere, so what a page changes
// through it is seen by other code in the process.
class FakeProjectWindow : public RecordingFake<ProjectWindow> {
public:
    using RecordingFake::RecordingFake;

    // The answer of both loadFile and placeClipart; with false the call is still recorded, since
    // the log entry comes before the return.
    bool loadResult = true;
    // Stays as the test set it: onSelectAll and onModifyDeleteQuick are recorded without touching
    // this count.
    int selectedCount = 0;
    QPointF graphicCoord;
    // The job preview that onFileExportPosition appends, and its time.
    std::vector<float> jobPositions;
    // Appended independently of jobPositions, with no check that the two lengths fit together; the
    // test keeps them in step.
    std::vector<float> jobColours;
    std::vector<LC_PreviewPicture> jobPictures;
    long jobSeconds = 0;
    LC_JobPlacement jobPlacement;
    // Why the drawing's job would cut nothing; empty: it cuts something.
    QString cutsNothing;

    QC_ApplicationWindow* facade() const override { return QC_ApplicationWindow::getAppWindow(); }

    bool loadFile(const QString& path) override
    {
        log.recordText("loadFile", path);
        return loadResult;
    }
    bool placeClipart(const QString& path) override
    {
        log.recordText("placeClipart", path);
        return loadResult;
    }
    void onFileSaveClicked() override { log.record("onFileSaveClicked"); }
    void onFileExportGCodeClicked() override { log.record("onFileExportGCodeClicked"); }
    // Vectors are appended to, while seconds and placement are overwritten. With 6 floats in
    // jobPositions, a caller's vector of 3 grows to 9, and to 15 on a second call unless the
    // caller clears it. Only pictures and placement may be null; positions, colours and seconds
    // are dereferenced unchecked.
    void onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds,
                              std::vector<LC_PreviewPicture>* pictures, LC_JobPlacement* placement) override
    {
        log.record("onFileExportPosition");
        positions->insert(positions->end(), jobPositions.begin(), jobPositions.end());
        colours->insert(colours->end(), jobColours.begin(), jobColours.end());
        if (pictures)
            pictures->insert(pictures->end(), jobPictures.begin(), jobPictures.end());
        *seconds = jobSeconds;
        if (placement)
            *placement = jobPlacement;
    }

    // Independent of the job fields: with jobPositions left empty this still returns an empty
    // text, so a test of an empty job must set cutsNothing too.
    QString jobCutsNothingText() const override { return cutsNothing; }

    int getSelectedEntityCount() const override { return selectedCount; }
    void notifySelectEntity() override { log.record("notifySelectEntity"); }
    QPointF getGraphicCoord() const override { return graphicCoord; }

    void onZoomPan() override { log.record("onZoomPan"); }
    void onEditKillAllActions() override { log.record("onEditKillAllActions"); }
    void onModifyDeleteQuick() override { log.record("onModifyDeleteQuick"); }
    void onEditUndo() override { log.record("onEditUndo"); }
    void onEditRedo() override { log.record("onEditRedo"); }
    void onEditGroup() override { log.record("onEditGroup"); }
    void onEditUnGroup() override { log.record("onEditUnGroup"); }
    void onEditCopy() override { log.record("onEditCopy"); }
    void onEditPaste() override { log.record("onEditPaste"); }
    void onSelectAll() override { log.record("onSelectAll"); }
    void onModifyMoveOffset(double dx, double dy) override { log.record("onModifyMoveOffset", dx, dy); }
    void onModifyArray() override { log.record("onModifyArray"); }
    void onModifyArrayCircular() override { log.record("onModifyArrayCircular"); }
    void onModifyOffset() override { log.record("onModifyOffset"); }
    void onDrawCreation() override { log.record("onDrawCreation"); }

    void onDrawLine() override { log.record("onDrawLine"); }
    void onDrawLineRectangle() override { log.record("onDrawLineRectangle"); }
    void onDrawLineTriangle() override { log.record("onDrawLineTriangle"); }
    void onDrawEllipse() override { log.record("onDrawEllipse"); }
    void onDrawBezier() override { log.record("onDrawBezier"); }
    void onModifyRefPoint() override { log.record("onModifyRefPoint"); }
    void onDrawImage(const QString& path) override { log.recordText("onDrawImage", path); }
    void onDrawText(bool checked) override { log.record("onDrawText", checked); }
    void onDrawClipart(bool checked) override { log.record("onDrawClipart", checked); }
    // No panel: a page without its window's clip-art library opens nothing.
    QWidget* makeClipartPanel(QWidget*) override
    {
        // Recorded although no panel results, so a test can still see that the page asked for one.
        log.record("makeClipartPanel");
        return nullptr;
    }
    void setParamsWidgetDoneShow(bool show) override { log.record("setParamsWidgetDoneShow", show); }

    void onLayerActivate(int layer) override { log.record("onLayerActivate", layer); }
    // Records the id only; the layer stays in the facade's drawing, so a list read afterwards
    // still holds it.
    void onDlgDeleteLayer(int layerId) override { log.record("onDlgDeleteLayer", layerId); }
    void onLayerPropertiesClicked(int layerId) override { log.record("onLayerPropertiesClicked", layerId); }
};
