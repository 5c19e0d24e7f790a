// The pocket toolpath form: tool, features, depths, the clearing pattern and its scan angle, and the toolpath's
// name, for a new toolpath or one the drawing has. It only collects values; the CNC palette reads them once it is
// accepted.
#pragma once

#include <memory>

#include "fludialog.h"
#include "lc_millcut.h"

class DlgPocketPrivate;
class RS_ToolpathConfig;

class DlgPocket : public FluDialog {
    Q_OBJECT
public:
    explicit DlgPocket(QWidget* parent = nullptr);
    ~DlgPocket() override;

    // The name as it is kept, without spaces around it.
    QString getName() const;
    // The tool library's index of the chosen tool.
    int getToolId() const;
    // What the chosen tool cuts with, for the toolpath to keep.
    LC_MillCut getTool() const;
    // 0 current selection, 1 by layer.
    int getFeatureMode() const;
    // Millimetres below the surface, whatever unit the form shows.
    double getStartDepth() const;
    double getMaxDepth() const;
    // 0 fill, 1 offset fill; 0 when neither is checked.
    int getPocketMode() const;
    // Degrees.
    double getScanAngle() const;

    // Shows a pocket's values: Confirm changes that toolpath, whose id editedToolpath() gives.
    void editToolpath(const RS_ToolpathConfig& toolpath);
    // -1 while the form makes a new toolpath.
    int editedToolpath() const;
    // Makes a new toolpath again, named afresh at the next show.
    void makeNew();

signals:
    // The tool's edit button was pressed with no tool chosen: the tool library is to open.
    void toolLibraryAsked();

public slots:
    void onBtnCurrentSelectionToggled(bool checked);
    void onBtnSelectByLayerToggled(bool checked);
    void onBtnPathFillToggled(bool checked);
    void onBtnPathOffsetFillToggled(bool checked);

protected:
    // Proposes a fresh name for a new toolpath, the next in the drawing's sequence, and shows the lengths in the
    // unit the user chose, on every show.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgPocketPrivate;
    void createConnections();

    std::unique_ptr<DlgPocketPrivate> d;
};
