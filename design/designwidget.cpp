// The transform bar: shows the selection box at the picked anchor and turns typed values, menu entries and
// buttons into the facade's edits of the selection.
#include "designwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFrame>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>

#include "designwidgetprivate.h"
#include "flubasepoint.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "fluicon.h"
#include "flulineedit.h"
#include "flumenu.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluutils.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "lc_referencepoint.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_constants.h"
#include "rs_matrix.h"
#include "viewwindow.h"

namespace {
// The widget sizes and the label and glyph pixel sizes are logical and go through FluScale before
// use. The two icon sizes, 20 and 24, are handed on as they stand, like the layout margins in
// setupUi.
constexpr int kBasePointSide = 54;
constexpr int kEditWidth = 80;
constexpr int kEditHeight = 32;
constexpr int kLetterWidth = 15;
// Wide enough for "inch" and "英寸" as well as "mm".
constexpr int kUnitWidth = 32;
constexpr int kLabelPixelSize = 13;
constexpr int kRotateGlyphSide = 24;
constexpr int kRotateGlyphPixelSize = 20;
constexpr int kSquareButton = 28;
constexpr int kMenuButtonWidth = 42;
constexpr int kButtonIconSize = 20;
constexpr int kSeparatorHeight = 64;
constexpr int kMenuIconSize = 24;
constexpr int kDoneWidth = 100;
constexpr int kDoneHeight = 32;

// The facade's codes for the align, space and boolean edits.
constexpr int kAlignTop = 1;
// The six align codes share one range over both axes: 1 to 3 place the selection vertically, 4 to
// 6 horizontally.
constexpr int kAlignMiddle = 2;
constexpr int kAlignBottom = 3;
constexpr int kAlignLeft = 4;
constexpr int kAlignCenter = 5;
constexpr int kAlignRight = 6;
// Each slot has its own code range, so the values overlap: 1 is top for slotModifyAlign,
// horizontal for slotModifySpace and union for slotModifyBoolean. A code must only go to the slot
// it belongs to.
constexpr int kSpaceHorizontal = 1;
constexpr int kSpaceVertical = 2;
constexpr int kBooleanUnion = 1;
constexpr int kBooleanIntersect = 2;
constexpr int kBooleanDifference = 3;
constexpr int kBooleanSymDifference = 4;

// A single QChar, which is why onParamsREditFinished can remove it with chop(1).
const QString kDegree = QStringLiteral("°");

// The bar's look in each theme: its surface, the line under it and between its groups, and its labels.
constexpr QRgb kLightBackground = 0xFFFFFF;
constexpr QRgb kLightSeparator = 0xD7D7D7;
constexpr QRgb kLightText = 0x000000;
constexpr QRgb kDarkBackground = 0x434343;
constexpr QRgb kDarkBottomLine = 0x262626;
constexpr QRgb kDarkSeparator = 0x666666;
constexpr QRgb kDarkText = 0xFFFFFF;

// Hands an edit to the current project's drawing; nothing while no window is installed.
template <typename... Params, typename... Values>
void editDrawing(void (QC_ApplicationWindow::*edit)(Params...), Values... values)
{
    // The facade is looked up at each call and not kept, so an edit goes to whichever project is
    // installed at that moment. Params and Values are deduced apart, so arguments convert to the
    // slot's own parameter types here.
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        (facade->*edit)(values...);
}

// Two decimals, halves away from zero.
double roundToHundredths(double value) { return std::round(value * 100.0) / 100.0; }

// Used for display only: the stored box keeps its full precision, so a side of 33.333 mm shows as
// 33.33 and stays 33.333.
QString twoDecimals(double value) { return QString::asprintf("%.2f", value); }

// '.' as decimal point whatever the interface language.
bool parseNumber(const QString& text, double& value)
{
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int logicalWidth, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    FluScale::setFixedWidth(label, logicalWidth);
    label->setFont(font);
    return label;
}

// The validators are shared between fields: one double validator for position and size, one
// integer validator for the angle. The bar owns them, not the field.
FluLineEdit* makeEdit(QWidget* parent, const QString& text, QValidator* validator)
{
    auto* edit = new FluLineEdit(parent);
    FluScale::setFixedSize(edit, kEditWidth, kEditHeight);
    edit->setText(text);
    edit->setValidator(validator);
    edit->applyStyleSheet();
    return edit;
}

// The height is the same for all buttons and only the width varies: 28 for a plain button, 42 for
// one that also carries a menu indicator.
FluToolButton* makeButton(QWidget* parent, FluIconType::IconName icon, int width)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, width, kSquareButton);
    button->setIcon(icon);
    button->setIconSize(kButtonIconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setButtonType(FluToolButtonType::General);
    return button;
}

// A thin vertical line between the button groups, centred in the two grid rows.
FluVBoxLayout* makeSeparator(QWidget* parent)
{
    // The layout starts without a parent and gets its owner when the caller adds it to the grid;
    // the line itself belongs to the bar from the start. The stretches above and below keep it in
    // the middle.
    auto* column = new FluVBoxLayout();
    column->setSpacing(0);
    column->setContentsMargins(10, 0, 10, 0);
    column->addStretch();
    auto* line = new QFrame(parent);
    // The bar's style sheet colours the line through this object name, so the two must change
    // together.
    line->setObjectName(QStringLiteral("Line"));
    FluScale::setFixedSize(line, 1, kSeparatorHeight);
    column->addWidget(line);
    column->addStretch();
    return column;
}

// Returns the action so that its text can be set later and its trigger connected.
QAction* addMenuEntry(FluMenu* menu, const QString& text, FluIconType::IconName icon)
{
    return menu->addAction(FluIcon::getFluIcon(icon, kMenuIconSize, QColor(255, 255, 255)), text);
}
} // namespace

// Builds the children, then the layouts, and last the texts and the style, because those two steps
// use widgets made throughout the function. Children are created with the bar as parent, which
// deletes them; the pointers kept here own nothing.
void DesignWidgetPrivate::setupUi(QWidget* bar)
{
    // The style sheet's #DesignWidget selectors match this name; without it the bar would lose its
    // background, bottom line and label colour.
    bar->setObjectName(QStringLiteral("DesignWidget"));
    doubleValidator = new QDoubleValidator(bar);
    intValidator = new QIntValidator(bar);
    const QFont labelFont = FluScale::withPixelSize(bar->font(), FluScale::scaled(kLabelPixelSize));

    mainLayout = new FluHBoxLayout(bar);
    mainLayout->setSpacing(16);
    mainLayout->setContentsMargins(16, 0, 16, 0);
    basePoint = new FluBasePoint(bar);
    FluScale::setFixedSize(basePoint, kBasePointSide, kBasePointSide);
    // Must agree with the initial value of DesignWidget::anchor. The signal is connected only
    // after setup, so a different choice here would not reach the bar, and the fields would show
    // another point than the one marked.
    basePoint->setSelectedAnchor(FluAnchorPoint::BottomLeft);

    gridLayout = new FluGridLayout();
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    labelX = makeLabel(bar, QStringLiteral("X"), kLetterWidth, labelFont);
    labelW = makeLabel(bar, QStringLiteral("W"), kLetterWidth, labelFont);
    labelY = makeLabel(bar, QStringLiteral("Y"), kLetterWidth, labelFont);
    labelH = makeLabel(bar, QStringLiteral("H"), kLetterWidth, labelFont);
    for (QLabel* letter : {labelX, labelW, labelY, labelH})
        letter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editX = makeEdit(bar, QStringLiteral("0.00"), doubleValidator);
    editW = makeEdit(bar, QStringLiteral("0.00"), doubleValidator);
    editY = makeEdit(bar, QStringLiteral("0.00"), doubleValidator);
    editH = makeEdit(bar, QStringLiteral("0.00"), doubleValidator);
    unitX = makeLabel(bar, QStringLiteral("mm"), kUnitWidth, labelFont);
    unitW = makeLabel(bar, QStringLiteral("mm"), kUnitWidth, labelFont);
    unitY = makeLabel(bar, QStringLiteral("mm"), kUnitWidth, labelFont);
    unitH = makeLabel(bar, QStringLiteral("mm"), kUnitWidth, labelFont);

    buttonAspect = makeButton(bar, FluIconType::KeepAspectRatio, kSquareButton);
    buttonAspect->setCheckable(true);
    // Matches the initial keepAspect, which the click handler flips and then copies back to the
    // button.
    buttonAspect->setChecked(true);

    // The symbol is a character of the icon font, not an image, so the label needs that font
    // family set below and takes its colour from the style sheet like the other labels.
    labelRotate = new QLabel(QString(QChar(static_cast<int>(FluIconType::CornerAngle))), bar);
    FluScale::setFixedSize(labelRotate, kRotateGlyphSide, kRotateGlyphSide);
    QFont glyphFont(FluIcon::fontFamily());
    glyphFont.setPixelSize(FluScale::scaled(kRotateGlyphPixelSize));
    labelRotate->setFont(glyphFont);
    // The same text the field returns to after each turn.
    editR = makeEdit(bar, QStringLiteral("0") + kDegree, intValidator);

    buttonMirrorH = makeButton(bar, FluIconType::MirrorH2, kSquareButton);
    buttonMirrorV = makeButton(bar, FluIconType::MirrorV2, kSquareButton);
    buttonAlign = makeButton(bar, FluIconType::AlignTop2, kMenuButtonWidth);
    buttonSpace = makeButton(bar, FluIconType::SpaceV2, kMenuButtonWidth);
    buttonArray = makeButton(bar, FluIconType::ToolArray2, kSquareButton);
    buttonArrayCircular = makeButton(bar, FluIconType::ToolArrayCircular2, kSquareButton);
    buttonUnion = makeButton(bar, FluIconType::BooleanUnion2, kSquareButton);
    buttonDifference = makeButton(bar, FluIconType::BooleanDifference2, kSquareButton);
    buttonIntersect = makeButton(bar, FluIconType::BooleanIntersect2, kSquareButton);
    buttonSymDifference = makeButton(bar, FluIconType::BooleanSymDifference2, kSquareButton);
    // No selection count has arrived yet; setParamsSC enables them when one does.
    for (FluToolButton* button : {buttonUnion, buttonDifference, buttonIntersect, buttonSymDifference})
        button->setEnabled(false);

    // The entries take their texts in retranslateUi.
    menuAlign = new FluMenu(bar);
    menuAlign->setMenuDirection(FluMenuDirectionType::TopCenter);
    actionAlignLeft = addMenuEntry(menuAlign, QString(), FluIconType::AlignLeft2);
    actionAlignCenter = addMenuEntry(menuAlign, QString(), FluIconType::AlignCenter2);
    actionAlignRight = addMenuEntry(menuAlign, QString(), FluIconType::AlignRight2);
    actionAlignTop = addMenuEntry(menuAlign, QString(), FluIconType::AlignTop2);
    actionAlignMiddle = addMenuEntry(menuAlign, QString(), FluIconType::AlignMiddle2);
    actionAlignBottom = addMenuEntry(menuAlign, QString(), FluIconType::AlignBottom2);
    menuSpace = new FluMenu(bar);
    menuSpace->setMenuDirection(FluMenuDirectionType::TopCenter);
    actionSpaceH = addMenuEntry(menuSpace, QString(), FluIconType::SpaceH2);
    actionSpaceV = addMenuEntry(menuSpace, QString(), FluIconType::SpaceV2);
    for (FluToolButton* button : {buttonAlign, buttonSpace})
        button->setIndicatorType(FluToolButtonIndicatorType::Separate);
    buttonAlign->setMenu(menuAlign);
    buttonSpace->setMenu(menuSpace);

    // Two rows share the columns: 0 to 2 hold X over W, 4 to 6 hold Y over H, 7 and 8 the
    // rotation, 9 the mirrors, 11 align and space, 13 the arrays, 15 and 16 the booleans. The
    // aspect lock sits in column 3 of the lower row, between the two sizes it ties together.
    gridLayout->addWidget(labelX, 0, 0);
    gridLayout->addWidget(labelW, 1, 0);
    gridLayout->addWidget(labelY, 0, 4);
    gridLayout->addWidget(labelH, 1, 4);
    gridLayout->addWidget(editX, 0, 1);
    gridLayout->addWidget(editW, 1, 1);
    gridLayout->addWidget(editY, 0, 5);
    gridLayout->addWidget(editH, 1, 5);
    gridLayout->addWidget(unitX, 0, 2);
    gridLayout->addWidget(unitW, 1, 2);
    gridLayout->addWidget(unitY, 0, 6);
    gridLayout->addWidget(unitH, 1, 6);
    gridLayout->addWidget(buttonAspect, 1, 3);
    gridLayout->addWidget(labelRotate, 0, 7);
    gridLayout->addWidget(editR, 0, 8);
    gridLayout->addWidget(buttonMirrorH, 0, 9);
    gridLayout->addWidget(buttonMirrorV, 1, 9);
    // Spans both rows and one column, as do the separators in columns 12 and 14.
    gridLayout->addLayout(makeSeparator(bar), 0, 10, 2, 1);
    gridLayout->addWidget(buttonAlign, 0, 11);
    gridLayout->addWidget(buttonSpace, 1, 11);
    gridLayout->addLayout(makeSeparator(bar), 0, 12, 2, 1);
    gridLayout->addWidget(buttonArray, 0, 13);
    gridLayout->addWidget(buttonArrayCircular, 1, 13);
    gridLayout->addLayout(makeSeparator(bar), 0, 14, 2, 1);
    gridLayout->addWidget(buttonUnion, 0, 15);
    gridLayout->addWidget(buttonDifference, 0, 16);
    gridLayout->addWidget(buttonIntersect, 1, 15);
    gridLayout->addWidget(buttonSymDifference, 1, 16);

    buttonDone = new FluPushButton(bar);
    FluScale::setFixedSize(buttonDone, kDoneWidth, kDoneHeight);
    buttonDone->setButtonType(FluPushButtonType::Highlight);
    // Shown only on request through setDoneVisible.
    buttonDone->setVisible(false);

    mainLayout->addWidget(basePoint);
    mainLayout->addLayout(gridLayout);
    // Takes up the spare width, so the groups stay at the left and Done at the right edge.
    mainLayout->addStretch();
    mainLayout->addWidget(buttonDone);

    // The menu entries have no text until this call. It also writes the units, reading mmPerUnit
    // from the bar, which is already initialised because setupUi runs in the constructor's body.
    retranslateUi(bar);
    applyStyleSheet(bar);
}

// Can run again at any time after setupUi to change the language. The literals are the lookup keys
// in the "DesignWidget" context, so editing one detaches it from its existing translations.
void DesignWidgetPrivate::retranslateUi(QWidget*)
{
    buttonDone->setText(QCoreApplication::translate("DesignWidget", "Done"));
    actionAlignLeft->setText(QCoreApplication::translate("DesignWidget", "左对齐"));
    actionAlignCenter->setText(QCoreApplication::translate("DesignWidget", "水平居中"));
    actionAlignRight->setText(QCoreApplication::translate("DesignWidget", "右对齐"));
    actionAlignTop->setText(QCoreApplication::translate("DesignWidget", "顶部对齐"));
    actionAlignMiddle->setText(QCoreApplication::translate("DesignWidget", "垂直对齐"));
    actionAlignBottom->setText(QCoreApplication::translate("DesignWidget", "底部对齐"));
    actionSpaceH->setText(QCoreApplication::translate("DesignWidget", "水平分布"));
    actionSpaceV->setText(QCoreApplication::translate("DesignWidget", "垂直分布"));
    buttonDone->applyStyleSheet();
    showUnit();
}

void DesignWidgetPrivate::showUnit()
{
    // The unit's name as the preferences give it in the interface language.
    const QString unit = q_ptr->mmPerUnit == 1.0 ? QCoreApplication::translate("DesignWidget", "mm")
                                                 : QCoreApplication::translate("DesignWidget", "inch");
    for (QLabel* label : {unitX, unitY, unitW, unitH})
        label->setText(unit);
}

void DesignWidgetPrivate::applyStyleSheet(QWidget* bar)
{
    // The theme's own surface: the fields and buttons take the theme's look, and white ones on a white bar could
    // not be read in the dark theme.
    const bool dark = themeMode == FluThemeType::Dark;
    // %1 to %4 are filled in order: surface, bottom line, separators, label text. In the light
    // theme the bottom line and the separators share one grey; in the dark theme they differ.
    bar->setStyleSheet(QStringLiteral("#DesignWidget{background:%1;border-bottom:1px solid %2;}#Line{background:%3;}"
                                      "#DesignWidget QLabel{color:%4;}")
                           .arg(FluUtils::colorToARGB(DesignWidget::background(themeMode)),
                                FluUtils::colorToARGB(DesignWidget::bottomLine(themeMode)),
                                FluUtils::colorToARGB(QColor(dark ? kDarkSeparator : kLightSeparator)),
                                FluUtils::colorToARGB(QColor(dark ? kDarkText : kLightText))));
    // Layouts do not become parents of widgets, so the buttons placed in the grid are still direct
    // children of the bar and the search finds them all. Deeper children are left out.
    for (FluToolButton* button : bar->findChildren<FluToolButton*>(Qt::FindDirectChildrenOnly))
        button->applyStyleSheet();
    buttonDone->applyStyleSheet();
}

// Call once, after setupUi: the senders must exist, and a second call would make each signal act
// twice. The bar is the receiver or context of every connection, so they end with it. The
// protected slots can be named here because this class is a friend of DesignWidget.
void DesignWidgetPrivate::createConnections()
{
    DesignWidget* q = q_ptr;
    connect(basePoint, &FluBasePoint::buttonClicked, q, &DesignWidget::onParamsBasePointChanged);
    connect(editX, &FluLineEdit::editFinished, q, &DesignWidget::onParamsXEditFinished);
    connect(editX, &FluLineEdit::focusOut, q, &DesignWidget::onParamsXFocusOut);
    connect(editY, &FluLineEdit::editFinished, q, &DesignWidget::onParamsYEditFinished);
    connect(editY, &FluLineEdit::focusOut, q, &DesignWidget::onParamsYFocusOut);
    connect(buttonAspect, &FluToolButton::clicked, q, [q] {
        // The checkable button has already toggled itself when clicked arrives. keepAspect
        // decides, and the button is set from it, so the two cannot drift apart.
        q->keepAspect = !q->keepAspect;
        q->d->buttonAspect->setChecked(q->keepAspect);
        q->d->buttonAspect->applyStyleSheet();
        editDrawing(&QC_ApplicationWindow::slotModifyAspectRatio, q->keepAspect);
    });
    connect(editW, &FluLineEdit::editFinished, q, &DesignWidget::onParamsWEditFinished);
    connect(editW, &FluLineEdit::focusOut, q, &DesignWidget::onParamsWFocusOut);
    connect(editW, &FluLineEdit::focusIn, q, &DesignWidget::onParamsWFocusIn);
    connect(editH, &FluLineEdit::editFinished, q, &DesignWidget::onParamsHEditFinished);
    connect(editH, &FluLineEdit::focusOut, q, &DesignWidget::onParamsHFocusOut);
    connect(editH, &FluLineEdit::focusIn, q, &DesignWidget::onParamsHFocusIn);
    connect(editR, &FluLineEdit::editFinished, q, &DesignWidget::onParamsREditFinished);
    connect(editR, &FluLineEdit::focusOut, q, &DesignWidget::onParamsRFocusOut);
    connect(actionAlignLeft, &QAction::triggered, q, &DesignWidget::onActionAlignLeftTriggered);
    connect(actionAlignCenter, &QAction::triggered, q, &DesignWidget::onActionAlignCenterTriggered);
    connect(actionAlignRight, &QAction::triggered, q, &DesignWidget::onActionAlignRightTriggered);
    connect(actionAlignTop, &QAction::triggered, q, &DesignWidget::onActionAlignTopTriggered);
    connect(actionAlignMiddle, &QAction::triggered, q, &DesignWidget::onActionAlignMiddleTriggered);
    connect(actionAlignBottom, &QAction::triggered, q, &DesignWidget::onActionAlignBottomTriggered);
    connect(actionSpaceH, &QAction::triggered, q, &DesignWidget::onActionSpaceHTriggered);
    connect(actionSpaceV, &QAction::triggered, q, &DesignWidget::onActionSpaceVTriggered);
    connect(buttonMirrorH, &FluToolButton::clicked, q, &DesignWidget::onButtonMirrorHClicked);
    connect(buttonMirrorV, &FluToolButton::clicked, q, &DesignWidget::onButtonMirrorVClicked);
    connect(buttonArray, &FluToolButton::clicked, q, [] {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onModifyArray();
    });
    connect(buttonArrayCircular, &FluToolButton::clicked, q, [] {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onModifyArrayCircular();
    });
    connect(buttonUnion, &FluToolButton::clicked, q, &DesignWidget::onButtonBooleanUnionClicked);
    connect(buttonDifference, &FluToolButton::clicked, q, &DesignWidget::onButtonBooleanDifferenceClicked);
    connect(buttonIntersect, &FluToolButton::clicked, q, &DesignWidget::onButtonBooleanIntersectClicked);
    connect(buttonSymDifference, &FluToolButton::clicked, q, &DesignWidget::onButtonBooleanSymDifferenceClicked);
    connect(buttonDone, &FluPushButton::clicked, q, &DesignWidget::onButtonDoneClicked);
}

// The order matters: setupUi creates the widgets that createConnections connects and that the
// event filter is installed on.
DesignWidget::DesignWidget(QWidget* parent) : QFrame(parent), d(std::make_unique<DesignWidgetPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
    for (FluLineEdit* edit : {d->editX, d->editY, d->editW, d->editH, d->editR})
        edit->installEventFilter(this);
}

bool DesignWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Once a value is applied (Return) the field holds nothing of its own to undo: the keys undo and redo the
    // drawing, as on the canvas. While something typed is pending they undo the typing.
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<FluLineEdit*>(watched);
        // The cast is valid only because the event type was checked first. The filter sees every
        // event of the five fields, and all but the undo keys go on to the base class.
        const auto* key = static_cast<QKeyEvent*>(event);
        // isModified is true only for text the user typed; setText clears it, as in QLineEdit. A
        // handled key returns true and so never reaches the field.
        if (edit && !edit->isModified() && ProjectWindow::runUndoKey(key->key(), key->modifiers()))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Defined here, where DesignWidgetPrivate is complete; the header only declares that class, and
// unique_ptr needs the full type to delete it.
DesignWidget::~DesignWidget() = default;

QColor DesignWidget::background(FluThemeType::ThemeMode mode)
{
    return QColor(mode == FluThemeType::Dark ? kDarkBackground : kLightBackground);
}

QColor DesignWidget::bottomLine(FluThemeType::ThemeMode mode)
{
    return QColor(mode == FluThemeType::Dark ? kDarkBottomLine : kLightSeparator);
}

void DesignWidget::refreshDirectionFactors()
{
    // The published corner is the box's minimum corner through the device matrix, so a drawing length w runs
    // m11 · w along the machine's X (mirrored beds negative, an identity matrix after stock set-up positive).
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // Without a window the last factors stay in force, -1 on both axes until a matrix has been
    // read.
    if (!facade)
        return;
    const RS_Matrix matrix = facade->getDeviceMatrix();
    factorX = matrix.m11();
    factorY = matrix.m22();
}

RS_Vector DesignWidget::shownPoint() const
{
    // The extents carry the sign of the machine's direction: with factorX -1 and w 50 the box
    // extends by -50 along X from the stored corner. cornerOf must get the same anchor and extents
    // to lead back to that corner.
    return LC_ReferencePoint::on(anchor, RS_Vector(x, y), factorX * w, factorY * h);
}

// Stores the new value and redraws the position. Like the other box setters it only updates the
// display and sends no edit to the drawing.
void DesignWidget::setParamsX(double value)
{
    x = value;
    showPosition();
}

void DesignWidget::setParamsY(double value)
{
    y = value;
    showPosition();
}

// The position fields depend on the size too: a new selection's size moves what they show at any anchor but the
// bottom left, whichever order the box arrives in.
void DesignWidget::setParamsW(double value)
{
    w = value;
    // Comes before the size text because showPosition also refreshes mmPerUnit, which the next
    // line divides by. With inches chosen, a w of 50.8 mm shows as 2.00.
    showPosition();
    d->editW->setText(twoDecimals(w / mmPerUnit));
}

void DesignWidget::setParamsH(double value)
{
    h = value;
    showPosition();
    d->editH->setText(twoDecimals(h / mmPerUnit));
}

void DesignWidget::showPosition()
{
    // The matrix and the unit are read anew each time, so a change to either shows up with the
    // next box or anchor without a separate notice.
    refreshDirectionFactors();
    refreshUnit();
    const RS_Vector shown = shownPoint();
    d->editX->setText(twoDecimals(shown.x / mmPerUnit));
    d->editY->setText(twoDecimals(shown.y / mmPerUnit));
}

void DesignWidget::refreshUnit()
{
    // The drawing keeps millimetres; the fields show and take the unit the user chose.
    mmPerUnit = ViewWindow::installedMmPerUnit();
    // The labels change together with the factor, so a number never stands beside the wrong unit.
    d->showUnit();
}

void DesignWidget::setParamsSC(double count)
{
    // With one object all four are off, with two all are on, with three only union is. The count
    // comes as a double, but whole numbers compare exactly.
    d->buttonUnion->setEnabled(count >= 2);
    for (FluToolButton* button : {d->buttonDifference, d->buttonIntersect, d->buttonSymDifference})
        button->setEnabled(count == 2);
    for (FluToolButton* button : {d->buttonUnion, d->buttonDifference, d->buttonIntersect, d->buttonSymDifference})
        button->applyStyleSheet();
}

void DesignWidget::setDoneVisible(bool visible) { d->buttonDone->setVisible(visible); }

// Picking an anchor moves nothing in the drawing. It changes which point X and Y show, and which
// point later typed positions and sizes refer to.
void DesignWidget::onParamsBasePointChanged(FluAnchorPoint::AnchorPoint point)
{
    anchor = point;
    showPosition();
}

// The caller refreshes the direction factors first, since both conversions below use them. Text
// that is not a number is left in the field and moves nothing.
void DesignWidget::applyPosition(FluLineEdit* edit, const QString& text, bool alongX)
{
    double value = 0.0;
    if (!parseNumber(text, value))
        return;
    // Rounding comes before showing and sending, so both use the same number: 12.346 typed at the
    // bottom left in millimetres shows 12.35 and moves the corner to 12.35.
    value = roundToHundredths(value);
    edit->setText(twoDecimals(value));
    // Starting from the point now shown gives the coordinate that was not typed a valid value for
    // the conversion back.
    RS_Vector place = shownPoint();
    (alongX ? place.x : place.y) = value * mmPerUnit;
    // Only the typed coordinate moves: the other is kept as it is, not recomputed.
    const RS_Vector corner = LC_ReferencePoint::cornerOf(anchor, place, factorX * w, factorY * h);
    if (alongX)
        x = corner.x;
    else
        y = corner.y;
    // The move takes the corner's new place on the machine, not a distance, and always the stored
    // corner whichever anchor is picked.
    editDrawing(&QC_ApplicationWindow::slotModifyMove, x, y);
}

void DesignWidget::onParamsXEditFinished(QString value)
{
    // The matrix may have changed since the box was last shown; old factors would put the corner
    // in the wrong place at any anchor other than the bottom left.
    refreshDirectionFactors();
    applyPosition(d->editX, value, true);
}

void DesignWidget::onParamsXFocusOut()
{
    // After Return has applied a value, setText has cleared the flag, so leaving the field does
    // not send the same move twice.
    if (d->editX->isModified())
        onParamsXEditFinished(d->editX->text());
}

void DesignWidget::onParamsYEditFinished(QString value)
{
    refreshDirectionFactors();
    applyPosition(d->editY, value, false);
}

void DesignWidget::onParamsYFocusOut()
{
    if (d->editY->isModified())
        onParamsYEditFinished(d->editY->text());
}

// size and partner refer to the members w and h, in either order depending on the field, so
// assigning them updates the stored box directly. The shown numbers are in the user's unit, the
// members in millimetres.
void DesignWidget::applySize(FluLineEdit* edit, FluLineEdit* partnerEdit, const QString& text, double& size,
                             double& partner, double focusValue)
{
    double value = 0.0;
    if (!parseNumber(text, value))
        return;
    // Done before the test for zero, so 0.004 becomes 0.00 and is refused instead of shrinking the
    // selection to almost nothing.
    value = roundToHundredths(value);
    // A size is never negative (that would mirror the selection) nor zero; a selection without extent on this
    // axis (a straight line along the other one) has nothing to scale from.
    if (value <= 0.0 || std::fabs(size) < RS_Const::Tolerance) {
        edit->setText(twoDecimals(focusValue));
        return;
    }
    edit->setText(twoDecimals(value));
    value *= mmPerUnit;
    if (keepAspect) {
        // Must run while size still holds the old value, as the ratio comes from it: with w 30 and
        // h 10, typing 100 gives h = 100 * 10 / 30 = 33.333, shown as 33.33. The tolerance test
        // above rules out a division by zero.
        partner = value * partner / size;
        partnerEdit->setText(twoDecimals(partner / mmPerUnit));
    }
    size = value;
    // The reference point stays where it is, as it does for a typed position.
    editDrawing(&QC_ApplicationWindow::slotModifyScale, w, h, LC_ReferencePoint::across(anchor),
                LC_ReferencePoint::up(anchor));
}

// The size fields need no direction factors: w and h are drawing lengths, and the scale takes the
// anchor as a position within the box.
void DesignWidget::onParamsWEditFinished(QString value) { applySize(d->editW, d->editH, value, w, h, focusW); }

void DesignWidget::onParamsWFocusOut()
{
    if (d->editW->isModified())
        onParamsWEditFinished(d->editW->text());
}

// Remembers the number to put back if the typed size is refused. Text that cannot be read keeps
// the one remembered before.
void DesignWidget::onParamsWFocusIn() { parseNumber(d->editW->text(), focusW); }

// The same as for the width with the roles swapped; applySize still sends w before h because it
// reads the members.
void DesignWidget::onParamsHEditFinished(QString value) { applySize(d->editH, d->editW, value, h, w, focusH); }

void DesignWidget::onParamsHFocusOut()
{
    if (d->editH->isModified())
        onParamsHEditFinished(d->editH->text());
}

void DesignWidget::onParamsHFocusIn() { parseNumber(d->editH->text(), focusH); }

void DesignWidget::onParamsREditFinished(QString value)
{
    // The sign is optional: "45°" and "45" both turn by 45 degrees.
    if (value.endsWith(kDegree))
        value.chop(1);
    double degrees = 0.0;
    // Nothing is turned and the text stays as typed.
    if (!parseNumber(value, degrees))
        return;
    editDrawing(&QC_ApplicationWindow::slotModifyRotate, degrees);
    // A one-shot relative turn: the field always returns to zero.
    d->editR->setText(QStringLiteral("0") + kDegree);
}

void DesignWidget::onParamsRFocusOut()
{
    // Resetting the field after a turn also clears the modified flag, so Return followed by
    // leaving the field turns the selection once, not twice.
    if (d->editR->isModified())
        onParamsREditFinished(d->editR->text());
}

// The align and space handlers only pass a code; which objects move and where is decided behind
// the facade.
void DesignWidget::onActionAlignLeftTriggered() { editDrawing(&QC_ApplicationWindow::slotModifyAlign, kAlignLeft); }

void DesignWidget::onActionAlignCenterTriggered() { editDrawing(&QC_ApplicationWindow::slotModifyAlign, kAlignCenter); }

void DesignWidget::onActionAlignRightTriggered() { editDrawing(&QC_ApplicationWindow::slotModifyAlign, kAlignRight); }

void DesignWidget::onActionAlignTopTriggered() { editDrawing(&QC_ApplicationWindow::slotModifyAlign, kAlignTop); }

void DesignWidget::onActionAlignMiddleTriggered() { editDrawing(&QC_ApplicationWindow::slotModifyAlign, kAlignMiddle); }

void DesignWidget::onActionAlignBottomTriggered() { editDrawing(&QC_ApplicationWindow::slotModifyAlign, kAlignBottom); }

void DesignWidget::onActionSpaceHTriggered() { editDrawing(&QC_ApplicationWindow::slotModifySpace, kSpaceHorizontal); }

void DesignWidget::onActionSpaceVTriggered() { editDrawing(&QC_ApplicationWindow::slotModifySpace, kSpaceVertical); }

// The flag tells the two mirrors apart: true for the H button, false for the V button.
void DesignWidget::onButtonMirrorHClicked() { editDrawing(&QC_ApplicationWindow::slotModifyMirror, true); }

void DesignWidget::onButtonMirrorVClicked() { editDrawing(&QC_ApplicationWindow::slotModifyMirror, false); }

// The boolean handlers do not check the selection themselves; they rely on setParamsSC having
// enabled the button only for a fitting count.
void DesignWidget::onButtonBooleanUnionClicked()
{
    editDrawing(&QC_ApplicationWindow::slotModifyBoolean, kBooleanUnion);
}

void DesignWidget::onButtonBooleanDifferenceClicked()
{
    editDrawing(&QC_ApplicationWindow::slotModifyBoolean, kBooleanDifference);
}

void DesignWidget::onButtonBooleanIntersectClicked()
{
    editDrawing(&QC_ApplicationWindow::slotModifyBoolean, kBooleanIntersect);
}

void DesignWidget::onButtonBooleanSymDifferenceClicked()
{
    editDrawing(&QC_ApplicationWindow::slotModifyBoolean, kBooleanSymDifference);
}

void DesignWidget::onButtonDoneClicked()
{
    // Hidden at once, before the running actions are ended, and also when there is no window to
    // tell.
    d->buttonDone->setVisible(false);
    if (ProjectWindow* window = ProjectWindow::get())
        window->onEditKillAllActions();
}
