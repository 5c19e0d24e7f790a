// The contour toolpath form: tool, features, depths, the side of the outline the cutter runs on, holding tabs and
// the toolpath's name, for a new toolpath or one the drawing has. It only collects values; the CNC palette reads
// them once it is accepted.
#pragma once

#include <memory>

#include "fludialog.h"
#include "lc_millcut.h"

class DlgContourPrivate;
class RS_ToolpathConfig;

class DlgContour : public FluDialog {
    Q_OBJECT
public:
    explicit DlgContour(QWidget* parent = nullptr);
    ~DlgContour() override;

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
    // 0 outside, 1 on the path, 2 inside; 0 when none is checked.
    int getContourMode() const;
    bool getEnableTabs() const;
    double getTabsWidth() const;
    double getTabsHeight() const;
    int getTabsCount() const;

    // Shows a contour's values: Confirm changes that toolpath, whose id editedToolpath() gives.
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
    void onBtnPathOutsideToggled(bool checked);
    void onBtnPathNoOffsetToggled(bool checked);
    void onBtnPathInsideToggled(bool checked);

protected:
    // Proposes a fresh name for a new toolpath, the next in the drawing's sequence, and shows the lengths in the
    // unit the user chose, on every show.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgContourPrivate;
    void createConnections();
    // The lengths in the unit the user chose, when it changed.
    void followUnit();

    std::unique_ptr<DlgContourPrivate> d;
};
