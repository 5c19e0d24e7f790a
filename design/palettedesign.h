// A palette for the position, size, rotation and mirroring of the selection: an anchor picker, the fields X, Y,
// W, H and R, an aspect lock and two mirror buttons; it edits the selection through the facade. No page creates
// it yet: the design page uses the transform bar for the same edits.
#pragma once

#include <QWidget>
#include <memory>

#include "fluanchorpoint.h"
#include "rs_vector.h"

class PaletteDesignPrivate;
class QC_ApplicationWindow;

class PaletteDesign : public QWidget {
    Q_OBJECT
public:
    PaletteDesign(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~PaletteDesign() override;

    // The selection's bottom-left corner, shown at the chosen anchor.
    void setParamsX(double x);
    void setParamsY(double y);
    void setParamsW(double w);
    void setParamsH(double h);
    // The picker, the five fields and the lock; the mirror buttons stay enabled.
    void setParamsEditable(bool editable);

    // What the fields show now.
    double shownX() const;
    double shownY() const;
    double shownW() const;
    double shownH() const;
    double shownR() const;
    FluAnchorPoint::AnchorPoint anchor() const { return basePoint; }
    bool aspectLocked() const { return aspectLock; }

public slots:
    void onParamsBasePointChanged(FluAnchorPoint::AnchorPoint anchorPoint);
    // Each takes a finished entry; leaving a field finishes it again with what it shows.
    void onParamsXValueChanged(double value);
    void onParamsYValueChanged(double value);
    void onParamsWValueChanged(double value);
    void onParamsHValueChanged(double value);
    void onParamsRValueChanged(double value);
    void onParamsXFocusOut();
    void onParamsYFocusOut();
    void onParamsWFocusOut();
    void onParamsHFocusOut();
    void onParamsRFocusOut();

private:
    friend class PaletteDesignPrivate;
    // The selection's point at that anchor, and the corner that puts the chosen anchor's point at place.
    RS_Vector shownPoint(FluAnchorPoint::AnchorPoint point) const;
    RS_Vector cornerFor(const RS_Vector& place) const;

    std::unique_ptr<PaletteDesignPrivate> d;
    // The selection's bottom-left corner and size, as last set or entered.
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    bool aspectLock = true;
    FluAnchorPoint::AnchorPoint basePoint = FluAnchorPoint::BottomLeft;
};
