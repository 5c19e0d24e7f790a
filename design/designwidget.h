// The transform and boolean bar over the canvas: the selection's position and size at a picked anchor, typed
// moves, sizes and rotations, mirror, align, distribute, arrays, the four boolean operations and Done.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <memory>

#include "fluanchorpoint.h"
#include "fluthemetype.h"
#include "rs_vector.h"

class DesignWidgetPrivate;
class FluLineEdit;

class DesignWidget : public QFrame {
    Q_OBJECT
public:
    explicit DesignWidget(QWidget* parent = nullptr);
    ~DesignWidget() override;

    // The selection box as the facade publishes it: (x, y) its minimum corner on the machine, w and h in mm.
    // Each setter shows its own field and the position at the anchor, so that once all four came the fields
    // show the new box alone.
    void setParamsX(double x);
    void setParamsY(double y);
    void setParamsW(double w);
    void setParamsH(double h);
    // The selection count: union from two objects on, the other three for exactly two.
    void setParamsSC(double count);
    void setDoneVisible(bool visible);
    // The bar's background and the line under it in a theme; the row that holds it looks the same while empty.
    static QColor background(FluThemeType::ThemeMode mode);
    static QColor bottomLine(FluThemeType::ThemeMode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void onParamsBasePointChanged(FluAnchorPoint::AnchorPoint point);
    void onParamsXEditFinished(QString value);
    // Leaving a field applies it only when typed into: a value applied again would mark a saved project modified.
    void onParamsXFocusOut();
    void onParamsYEditFinished(QString value);
    void onParamsYFocusOut();
    void onParamsWEditFinished(QString value);
    void onParamsWFocusOut();
    void onParamsWFocusIn();
    void onParamsHEditFinished(QString value);
    void onParamsHFocusOut();
    void onParamsHFocusIn();
    void onParamsREditFinished(QString value);
    void onParamsRFocusOut();
    void onActionAlignLeftTriggered();
    void onActionAlignCenterTriggered();
    void onActionAlignRightTriggered();
    void onActionAlignTopTriggered();
    void onActionAlignMiddleTriggered();
    void onActionAlignBottomTriggered();
    void onActionSpaceHTriggered();
    void onActionSpaceVTriggered();
    void onButtonMirrorHClicked();
    void onButtonMirrorVClicked();
    void onButtonBooleanUnionClicked();
    void onButtonBooleanDifferenceClicked();
    void onButtonBooleanIntersectClicked();
    void onButtonBooleanSymDifferenceClicked();
    void onButtonDoneClicked();

private:
    friend class DesignWidgetPrivate;
    // Reads the device matrix's diagonal: how a drawing length runs along each machine axis.
    void refreshDirectionFactors();
    void refreshUnit();
    // The X and Y fields at the current anchor.
    RS_Vector shownPoint() const;
    // Writes X and Y from the stored box at the current anchor.
    void showPosition();
    // One typed coordinate (X or Y): rounded, shown, turned back into the reference corner and sent as a move.
    void applyPosition(FluLineEdit* edit, const QString& text, bool alongX);
    // One typed size: refused when it rounds to zero or below or the selection has no extent on that axis (the
    // focus-in value comes back), else shown, the other side kept in proportion under the lock, and sent as a
    // scale about the reference point.
    void applySize(FluLineEdit* edit, FluLineEdit* partnerEdit, const QString& text, double& size, double& partner,
                   double focusValue);

    std::unique_ptr<DesignWidgetPrivate> d;
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    bool keepAspect = true;
    // Millimetres per unit the fields show.
    double mmPerUnit = 1.0;
    double focusW = 0.0;
    double focusH = 0.0;
    double factorX = -1.0;
    double factorY = -1.0;
    FluAnchorPoint::AnchorPoint anchor = FluAnchorPoint::BottomLeft;
};
