// The design palette: position, size, rotation and mirroring of the selection through the facade.
#include "palettedesign.h"

#include <limits>

#include "dialogbody.h"
#include "flubasepoint.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluthemefollow.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "iconbutton.h"
#include "lc_referencepoint.h"
#include "palettedesignprivate.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kDesignFieldWidth = 112;
constexpr int kDesignFieldHeight = 32;
constexpr int kDesignLabelWidth = 32;
constexpr int kDesignButtonSide = 24;
constexpr int kDesignIconSize = 20;
// The shown position moves against the anchor: a right column shows x - w, a top row y - h.
constexpr double kDirectionX = -1.0;
constexpr double kDirectionY = -1.0;

FluText* designLabel(QWidget* parent, const char* text)
{
    auto* label = new FluText(QString::fromLatin1(text), parent);
    FluScale::setFixedWidth(label, kDesignLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

FluDoubleSpinBox* designField(QWidget* parent)
{
    auto* field = new FluDoubleSpinBox(parent);
    // Positions can be negative, so the range spans all finite doubles. The lower end is lowest(),
    // because min() of a double is the smallest positive normal value and would shut out zero and
    // negatives.
    field->setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    field->setValue(0.0);
    FluScale::setFixedSize(field, kDesignFieldWidth, kDesignFieldHeight);
    // A field starts disabled until setParamsEditable(true). The style is applied after the state
    // is set, the order setParamsEditable keeps too.
    field->setEnabled(false);
    field->applyStyleSheet();
    return field;
}

// A label cell: the label pushed to the right.
FluHBoxLayout* designLabelCell(FluText* label)
{
    auto* cell = new FluHBoxLayout();
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addStretch();
    cell->addWidget(label);
    return cell;
}
} // namespace

// Runs once, from the constructor, before createConnections, which connects the widgets made here.
// The fields start at 0 and disabled, so they show nothing of a selection until the setParams
// methods fill them.
void PaletteDesignPrivate::setupUi(QWidget* palette)
{
    body = addDialogBody(palette);
    body->setAttribute(Qt::WA_StyledBackground);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* row = new FluHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(12, 24, 12, 24);

    auto* pickerColumn = new FluVBoxLayout();
    pickerColumn->setContentsMargins(0, 0, 0, 0);
    basePoint = new FluBasePoint(body);
    // Has to agree with the initial value of PaletteDesign::basePoint. No signal is connected yet,
    // so a different anchor here would not reach the palette, and X and Y would be shown for
    // another point than the one marked.
    basePoint->setSelectedAnchor(FluAnchorPoint::BottomLeft);
    basePoint->setEnabled(false);
    pickerColumn->addWidget(basePoint);
    pickerColumn->addStretch();

    labelX = designLabel(body, "X");
    labelY = designLabel(body, "Y");
    labelW = designLabel(body, "W");
    labelH = designLabel(body, "H");
    labelR = designLabel(body, "R");
    spinX = designField(body);
    spinY = designField(body);
    spinW = designField(body);
    spinH = designField(body);
    spinR = designField(body);

    // Columns 0 and 1 hold X, Y and R with their labels, columns 2 and 3 hold W and H with the
    // mirror buttons below them, and column 4 holds the lock.
    auto* grid = new FluGridLayout();
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(4);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(designLabelCell(labelX), 0, 0);
    grid->addWidget(spinX, 0, 1);
    grid->addLayout(designLabelCell(labelW), 0, 2);
    grid->addWidget(spinW, 0, 3);
    grid->addLayout(designLabelCell(labelY), 1, 0);
    grid->addWidget(spinY, 1, 1);
    grid->addLayout(designLabelCell(labelH), 1, 2);
    grid->addWidget(spinH, 1, 3);
    grid->addLayout(designLabelCell(labelR), 2, 0);
    grid->addWidget(spinR, 2, 1);

    auto* lockCell = new FluVBoxLayout();
    lockCell->setContentsMargins(8, 0, 0, 0);
    buttonLock = IconButton::make(body, FluIconType::KeepAspectRatio, kDesignButtonSide, kDesignIconSize,
                                  FluToolButtonType::General);
    buttonLock->setCheckable(true);
    // Starts checked because aspectLock starts true. A click flips the flag without reading the
    // button, so the two agree only as long as they start out equal.
    buttonLock->setChecked(true);
    buttonLock->setEnabled(false);
    buttonLock->applyStyleSheet();
    lockCell->addStretch();
    lockCell->addWidget(buttonLock);
    lockCell->addStretch();
    // Spans rows 0 and 1, and the stretches above and below centre the button between W and H, the
    // two fields it ties together.
    grid->addLayout(lockCell, 0, 4, 2, 1);

    auto* mirrorCell = new FluHBoxLayout();
    mirrorCell->setSpacing(20);
    mirrorCell->setContentsMargins(0, 0, 0, 0);
    buttonMirrorH =
        IconButton::make(body, FluIconType::MirrorH, kDesignButtonSide, kDesignIconSize, FluToolButtonType::General);
    buttonMirrorV =
        IconButton::make(body, FluIconType::MirrorV, kDesignButtonSide, kDesignIconSize, FluToolButtonType::General);
    mirrorCell->addWidget(buttonMirrorH);
    mirrorCell->addWidget(buttonMirrorV);
    mirrorCell->addStretch();
    grid->addLayout(mirrorCell, 2, 3);

    row->addLayout(pickerColumn);
    row->addLayout(grid);
    bodyLayout->addLayout(row);
    bodyLayout->addStretch();
    // Comes last because applyStyleSheet dereferences the five labels.
    applyStyleSheet(palette);
}

// Called at the end of setupUi and by the theme follower, so it sets the whole sheet anew from
// themeMode instead of adding to the old one.
void PaletteDesignPrivate::applyStyleSheet(QWidget* palette)
{
    palette->setStyleSheet(themeMode == FluThemeType::Dark ? QStringLiteral("#Body{background:#434343;}")
                                                           : QStringLiteral("#Body{background:#FFF;}"));
    for (FluText* label : {labelX, labelY, labelW, labelH, labelR})
        label->applyStyleSheet();
}

void PaletteDesignPrivate::createConnections()
{
    PaletteDesign* q = q_ptr;
    connect(basePoint, &FluBasePoint::buttonClicked, q, &PaletteDesign::onParamsBasePointChanged);
    // Pairs each field with its two slots, so that a new field needs one more row here and no
    // further connect calls.
    const struct {
        FluDoubleSpinBox* field;
        void (PaletteDesign::*finished)(double);
        void (PaletteDesign::*left)();
    } fields[] = {{spinX, &PaletteDesign::onParamsXValueChanged, &PaletteDesign::onParamsXFocusOut},
                  {spinY, &PaletteDesign::onParamsYValueChanged, &PaletteDesign::onParamsYFocusOut},
                  {spinW, &PaletteDesign::onParamsWValueChanged, &PaletteDesign::onParamsWFocusOut},
                  {spinH, &PaletteDesign::onParamsHValueChanged, &PaletteDesign::onParamsHFocusOut},
                  {spinR, &PaletteDesign::onParamsRValueChanged, &PaletteDesign::onParamsRFocusOut}};
    for (const auto& entry : fields) {
        // valueFinished carries the entered number, while the focusOut slots take no argument and
        // read the field themselves.
        connect(entry.field, &FluDoubleSpinBox::valueFinished, q, entry.finished);
        connect(entry.field, &FluDoubleSpinBox::focusOut, q, entry.left);
    }
    connect(buttonLock, &FluToolButton::clicked, q, [q] { q->aspectLock = !q->aspectLock; });
    // True swaps left and right, false top and bottom.
    connect(buttonMirrorH, &FluToolButton::clicked, q, [this] { facade.slotModifyMirror(true); });
    connect(buttonMirrorV, &FluToolButton::clicked, q, [this] { facade.slotModifyMirror(false); });
}

// Refreshes both fields, since a change of anchor can shift either coordinate. The stored corner
// is read and not changed.
void PaletteDesignPrivate::showPosition()
{
    const FluAnchorPoint::AnchorPoint point = q_ptr->basePoint;
    const RS_Vector shown = q_ptr->shownPoint(point);
    spinX->setValue(static_cast<float>(shown.x));
    spinY->setValue(static_cast<float>(shown.y));
}

PaletteDesign::PaletteDesign(QC_ApplicationWindow& facade, QWidget* parent)
    : QWidget(parent), d(std::make_unique<PaletteDesignPrivate>(this, facade))
{
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(this); });
    d->setupUi(this);
    // Needs the widgets from setupUi; before that call their pointers are null.
    d->createConnections();
}

PaletteDesign::~PaletteDesign() = default;

// The shown number depends on the stored width when the anchor is away from the left column, and
// setParamsW does not refresh X. Set the width before x: with a right anchor, x 10 and w 40 show
// -30, but x set while w is still 0 shows 10. The same holds for setParamsY and the height.
void PaletteDesign::setParamsX(double value)
{
    x = value;
    d->spinX->setValue(shownPoint(basePoint).x);
}

void PaletteDesign::setParamsY(double value)
{
    y = value;
    d->spinY->setValue(shownPoint(basePoint).y);
}

void PaletteDesign::setParamsW(double value)
{
    w = value;
    d->spinW->setValue(w);
}

void PaletteDesign::setParamsH(double value)
{
    h = value;
    d->spinH->setValue(h);
}

// Each field and the lock are styled again after the switch, so that their look is set from the
// new state.
void PaletteDesign::setParamsEditable(bool editable)
{
    d->basePoint->setEnabled(editable);
    for (FluDoubleSpinBox* field : {d->spinX, d->spinY, d->spinW, d->spinH, d->spinR}) {
        field->setEnabled(editable);
        field->applyStyleSheet();
    }
    d->buttonLock->setEnabled(editable);
    d->buttonLock->applyStyleSheet();
}

// The signed sizes carry the direction from the corner to the anchor: with x 10 and w 40, the
// right column lies at 10 - 40 = -30.
RS_Vector PaletteDesign::shownPoint(FluAnchorPoint::AnchorPoint point) const
{
    return LC_ReferencePoint::on(point, RS_Vector(x, y), kDirectionX * w, kDirectionY * h);
}

// The inverse of shownPoint for the current anchor: with w 40 and a right anchor, a place at x -30
// gives back the corner x 10.
RS_Vector PaletteDesign::cornerFor(const RS_Vector& place) const
{
    return LC_ReferencePoint::cornerOf(basePoint, place, kDirectionX * w, kDirectionY * h);
}

// These getters read the fields, not the stored corner, so X and Y differ from x and y when the
// anchor is not the bottom-left one.
double PaletteDesign::shownX() const { return d->spinX->value(); }
double PaletteDesign::shownY() const { return d->spinY->value(); }
double PaletteDesign::shownW() const { return d->spinW->value(); }
double PaletteDesign::shownH() const { return d->spinH->value(); }
double PaletteDesign::shownR() const { return d->spinR->value(); }

// Choosing an anchor changes what X and Y show and where later entries apply; the facade is not
// called, so the drawing stays as it is.
void PaletteDesign::onParamsBasePointChanged(FluAnchorPoint::AnchorPoint anchorPoint)
{
    basePoint = anchorPoint;
    d->showPosition();
}

void PaletteDesign::onParamsXValueChanged(double value)
{
    // The entry is the anchor's position and has to be turned into the corner's. The other
    // coordinate passed in is just the current one, and only the x of the result is taken. With no
    // anchor there is nothing to convert from, and the stored x stays.
    if (basePoint != FluAnchorPoint::None)
        x = cornerFor(RS_Vector(value, shownPoint(basePoint).y)).x;
    // The facade gets the corner, not the typed number, together with the stored y.
    d->facade.slotModifyMove(x, y);
}

void PaletteDesign::onParamsYValueChanged(double value)
{
    if (basePoint != FluAnchorPoint::None)
        y = cornerFor(RS_Vector(shownPoint(basePoint).x, value)).y;
    d->facade.slotModifyMove(x, y);
}

void PaletteDesign::onParamsWValueChanged(double value)
{
    // Without a width there is no proportion to keep: the height stays.
    if (aspectLock && w != 0.0) {
        // Uses the old width, so it must run before w takes the entry. With w 50 and h 20, an
        // entry of 100 gives h = 20 * 100 / 50 = 40.
        h = h * value / w;
        d->spinH->setValue(h);
    }
    w = value;
    d->facade.slotModifyScale(w, h);
}

void PaletteDesign::onParamsHValueChanged(double value)
{
    // Mirrors the width's rule: a height of 0 gives no ratio and would divide by zero, so the
    // width stays. Here too the old h is needed before it is overwritten.
    if (aspectLock && h != 0.0) {
        w = w * value / h;
        d->spinW->setValue(w);
    }
    h = value;
    d->facade.slotModifyScale(w, h);
}

void PaletteDesign::onParamsRValueChanged(double value)
{
    d->facade.slotModifyRotate(value);
    // An entry is a turn to add, not an angle to keep. Leaving the field sends its value again, so
    // without this reset an entry of 90 would turn the selection by another 90 when the focus
    // moves on; with it, that second call passes 0.
    d->spinR->setValue(0.0);
}

void PaletteDesign::onParamsXFocusOut() { onParamsXValueChanged(d->spinX->value()); }
void PaletteDesign::onParamsYFocusOut() { onParamsYValueChanged(d->spinY->value()); }
void PaletteDesign::onParamsWFocusOut() { onParamsWValueChanged(d->spinW->value()); }
void PaletteDesign::onParamsHFocusOut() { onParamsHValueChanged(d->spinH->value()); }
void PaletteDesign::onParamsRFocusOut() { onParamsRValueChanged(d->spinR->value()); }
