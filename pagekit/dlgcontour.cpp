// The contour toolpath form.
#include "dlgcontour.h"

#include <QCoreApplication>
#include <QSpacerItem>
#include <initializer_list>

#include "clampedspinbox.h"
#include "cncform.h"
#include "fluscale.h"
#include "dialogbody.h"
#include "dlgcontourprivate.h"
#include "flucheckbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flumaterialcombobox.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "formfollow.h"
#include "rs_toolpathconfig.h"

namespace {
// Logical sizes, scaled when applied. The dialog has a fixed size, so a row added to the form has
// to find room within this height.
constexpr int kContourWidth = 360;
constexpr int kContourHeight = 900;
constexpr int kTabsPicture = 32;

// Filled by position, so the order must follow the fields of ToolpathForm::Texts. The entries are
// only marked for translation here; they are looked up later under the context "DlgContour", which
// must be the same name as in these macros.
const ToolpathForm::Texts kContourTexts = {
    QT_TRANSLATE_NOOP("DlgContour", "Select Tool"),
    QT_TRANSLATE_NOOP("DlgContour", "Select Features"),
    QT_TRANSLATE_NOOP("DlgContour", "Current Selection"),
    QT_TRANSLATE_NOOP("DlgContour", "Select by Layer"),
    QT_TRANSLATE_NOOP("DlgContour", "Cutting Depth"),
    QT_TRANSLATE_NOOP("DlgContour", "Start Depth(S)"),
    QT_TRANSLATE_NOOP("DlgContour", "Max Depth(D)"),
    QT_TRANSLATE_NOOP("DlgContour", "mm"),
    QT_TRANSLATE_NOOP("DlgContour", "inch"),
    QT_TRANSLATE_NOOP("DlgContour", "Stock Top"),
    QT_TRANSLATE_NOOP("DlgContour", "Stock Bottom"),
    QT_TRANSLATE_NOOP("DlgContour", "Toolpath Settings"),
    QT_TRANSLATE_NOOP("DlgContour", "Path Name"),
    QT_TRANSLATE_NOOP("DlgContour", "Cancel"),
    QT_TRANSLATE_NOOP("DlgContour", "Ok"),
};

// Makes the width, height and count fields alike. The limit set here is the starting one;
// followUnit() hands the limit of the two lengths to the form again, while the count has no unit
// to follow.
ClampedSpinBox* tabsField(QWidget* parent)
{
    auto* field = new ClampedSpinBox(parent);
    FluScale::setFixedSize(field, 80, 32);
    field->setRange(0.0, RS_ToolpathConfig::TabsLimit);
    field->setValue(0.0);
    return field;
}

FluText* tabsLabel(QWidget* parent)
{
    auto* label = new FluText(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

// Adds the parts from top to bottom, since the order of insertion is the order on screen. Texts
// and styles come last because they touch widgets of the head, the tabs section and the tail
// alike.
void DlgContourPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(8);
    bodyLayout->setContentsMargins(20, 20, 20, 32);
    form.buildHead(body, bodyLayout, false);

    sideRow = new FluHBoxLayout();
    sideRow->setSpacing(24);
    sideRow->setContentsMargins(0, 0, 0, 0);
    buttonPathOutside = ToolpathForm::settingButton(body, ":/res/drawable/img_path_outside.png", true, "PathOutside");
    buttonPathNoOffset =
        ToolpathForm::settingButton(body, ":/res/drawable/img_path_no_offset.png", false, "PathNoOffset");
    buttonPathInside = ToolpathForm::settingButton(body, ":/res/drawable/img_path_inside.png", false, "PathInside");
    sideRow->addWidget(buttonPathOutside);
    sideRow->addWidget(buttonPathNoOffset);
    sideRow->addWidget(buttonPathInside);
    sideRow->addStretch();
    bodyLayout->addLayout(sideRow);
    CncForm::addGap(bodyLayout, ToolpathForm::SectionGap);

    checkTabs = new FluCheckBox(body);
    checkTabs->setObjectName(QStringLiteral("Tabs"));
    checkTabs->setBold(true);
    checkTabs->setChecked(false);
    bodyLayout->addWidget(checkTabs);
    tabsGrid = new FluGridLayout();
    tabsGrid->setSpacing(8);
    tabsGrid->setContentsMargins(0, 0, 0, 0);
    const auto picture = [this](const char* path) {
        return CncForm::picture(body, QString::fromLatin1(path), kTabsPicture, Qt::SmoothTransformation);
    };
    pictureTabsWidth = picture(":/res/drawable/img_tabs_width.png");
    textTabsWidth = tabsLabel(body);
    spinTabsWidth = tabsField(body);
    unitTabsWidth = new FluText(body);
    pictureTabsHeight = picture(":/res/drawable/img_tabs_height.png");
    textTabsHeight = tabsLabel(body);
    spinTabsHeight = tabsField(body);
    unitTabsHeight = new FluText(body);
    pictureTabsCount = picture(":/res/drawable/img_tabs_count.png");
    textTabsCount = tabsLabel(body);
    spinTabsCount = tabsField(body);
    // A count of tabs is a whole number.
    spinTabsCount->setDecimals(0);
    spinTabsWidth->setObjectName(QStringLiteral("TabsWidth"));
    spinTabsHeight->setObjectName(QStringLiteral("TabsHeight"));
    spinTabsCount->setObjectName(QStringLiteral("TabsCount"));
    tabsGrid->addWidget(pictureTabsWidth, 0, 0);
    tabsGrid->addWidget(textTabsWidth, 0, 1);
    tabsGrid->addWidget(spinTabsWidth, 0, 2);
    tabsGrid->addWidget(unitTabsWidth, 0, 3);
    // The expanding column takes up the spare width, so picture, label, field and unit stay
    // together at the left.
    tabsGrid->addItem(new QSpacerItem(24, 24, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    tabsGrid->addWidget(pictureTabsHeight, 1, 0);
    tabsGrid->addWidget(textTabsHeight, 1, 1);
    tabsGrid->addWidget(spinTabsHeight, 1, 2);
    tabsGrid->addWidget(unitTabsHeight, 1, 3);
    tabsGrid->addWidget(pictureTabsCount, 2, 0);
    tabsGrid->addWidget(textTabsCount, 2, 1);
    tabsGrid->addWidget(spinTabsCount, 2, 2);
    bodyLayout->addLayout(tabsGrid);
    noteTabs = new FluText(body);
    // Named through the form's property: the library's look is keyed to the label's own object name.
    noteTabs->setProperty(ToolpathForm::FieldProperty, QStringLiteral("TabsNote"));
    noteTabs->setWordWrap(true);
    bodyLayout->addWidget(noteTabs);
    // The note takes the section gap's room: the fixed form has none to spare.
    gapAfterTabs =
        new QSpacerItem(0, FluScale::scaled(ToolpathForm::SectionGap), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout owns the spacer from here on; the pointer is kept so that showTabs() can resize
    // it.
    bodyLayout->addItem(gapAfterTabs);

    form.buildTail(body, bodyLayout);
    FluScale::setFixedSize(dialog, kContourWidth, kContourHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

// Also run by editToolpath() and makeNew(), because the title and the path name depend on whether
// a toolpath is being edited. A negative editedToolpath means a new one.
void DlgContourPrivate::retranslateUi(QWidget* dialog)
{
    form.retranslate("DlgContour", kContourTexts);
    checkTabs->setText(DlgContour::tr("Tabs"));
    textTabsWidth->setText(DlgContour::tr("Width"));
    textTabsHeight->setText(DlgContour::tr("Height"));
    textTabsCount->setText(DlgContour::tr("Count"));
    // Taken from the form's current unit rather than a fixed text, so a retranslation keeps the
    // unit that is showing.
    unitTabsWidth->setText(form.unitName);
    unitTabsHeight->setText(form.unitName);
    noteTabs->setText(DlgContour::tr("Tabs as high as the cut: the outline stays uncut over them."));
    // A new one is numbered again at the next show; the toolpath being changed keeps its name.
    if (form.editedToolpath < 0)
        form.editPathName->setText(DlgContour::tr("Contour Toolpath"));
    dialog->setWindowTitle(form.editedToolpath < 0 ? DlgContour::tr("Contour Toolpath")
                                                   : DlgContour::tr("Edit Contour Toolpath"));
}

void DlgContourPrivate::applyStyleSheet(QWidget* dialog)
{
    dialog->setStyleSheet(CncForm::bodySheet(themeMode));
    form.applyStyleSheet();
    for (FluToolButton* button : {buttonPathOutside, buttonPathNoOffset, buttonPathInside})
        button->applyStyleSheet();
    for (FluText* text : {textTabsWidth, unitTabsWidth, textTabsHeight, unitTabsHeight, textTabsCount, noteTabs})
        text->applyStyleSheet();
    for (ClampedSpinBox* field : {spinTabsWidth, spinTabsHeight, spinTabsCount})
        field->applyStyleSheet();
}

// Works out its whole result from the current state of the widgets, so it can be called after any
// change and as often as needed.
void DlgContourPrivate::showTabs()
{
    // The box keeps the library's look, whose unchecked mark is a grey tick: the fields say plainly that tabs are off.
    const bool on = checkTabs->isChecked();
    // The element type is spelled out because the list mixes several widget classes, from which no
    // common type can be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             pictureTabsWidth, textTabsWidth, spinTabsWidth, unitTabsWidth, pictureTabsHeight, textTabsHeight,
             spinTabsHeight, unitTabsHeight, pictureTabsCount, textTabsCount, spinTabsCount})
        widget->setEnabled(on);
    for (ClampedSpinBox* field : {spinTabsWidth, spinTabsHeight, spinTabsCount})
        field->applyStyleSheet();
    // The three values are read in the unit the fields show, so they can be compared with one
    // another; converting just one to millimetres would spoil the test. With tabs off the note
    // stays hidden whatever the depths are.
    const bool spanCut = on
        && RS_ToolpathConfig::tabsSpanCut(form.spinStartDepth->value(), form.spinMaxDepth->value(),
                                          spinTabsHeight->value());
    noteTabs->setVisible(spanCut);
    // The gap shrinks to 0 while the note is visible and returns to the scaled SectionGap when it
    // is hidden.
    gapAfterTabs->changeSize(0, spanCut ? 0 : FluScale::scaled(ToolpathForm::SectionGap), QSizePolicy::Minimum,
                             QSizePolicy::Fixed);
    // A layout does not notice that a spacer has changed size, so without this the old gap would
    // stay.
    bodyLayout->invalidate();
}

// The widgets are built before the signals are connected, so the starting values trigger no slots.
// For that reason showTabs() is called once by hand, which disables the tab fields of the
// unchecked box.
DlgContour::DlgContour(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgContourPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    setIsFixedSize(true);
    createConnections();
    d->showTabs();
}

// Defined here because the unique_ptr needs the complete DlgContourPrivate to delete it.
DlgContour::~DlgContour() = default;

// A name made of spaces alone comes back empty.
QString DlgContour::getName() const { return d->form.editPathName->text().trimmed(); }

int DlgContour::getToolId() const { return d->form.comboTool->getIndex(); }
// Returns a copy holding the number, name, diameter and two rates, so it does not change with
// later edits of the library.
LC_MillCut DlgContour::getTool() const { return d->form.chosenTool().cut(); }

int DlgContour::getFeatureMode() const { return d->form.featureMode(); }

// The depths and the tab lengths are given in millimetres whichever unit the form shows.
double DlgContour::getStartDepth() const { return d->form.millimetres(d->form.spinStartDepth); }

double DlgContour::getMaxDepth() const { return d->form.millimetres(d->form.spinMaxDepth); }

// 0 is outside, 1 on the line and 2 inside; with no button checked the answer is 0 as well.
int DlgContour::getContourMode() const
{
    if (d->buttonPathOutside->isChecked())
        return 0;
    if (d->buttonPathNoOffset->isChecked())
        return 1;
    return d->buttonPathInside->isChecked() ? 2 : 0;
}

bool DlgContour::getEnableTabs() const { return d->checkTabs->isChecked(); }

// The tab values are returned even while tabs are off, as disabled fields keep their contents;
// getEnableTabs() tells whether they count.
double DlgContour::getTabsWidth() const { return d->form.millimetres(d->spinTabsWidth); }

double DlgContour::getTabsHeight() const { return d->form.millimetres(d->spinTabsHeight); }

// The field has no decimals, so the cast drops nothing.
int DlgContour::getTabsCount() const { return static_cast<int>(d->spinTabsCount->value()); }

void DlgContour::onBtnCurrentSelectionToggled(bool) { d->form.keepOneFeature(d->form.buttonCurrentSelection); }

void DlgContour::onBtnSelectByLayerToggled(bool) { d->form.keepOneFeature(d->form.buttonSelectByLayer); }

// A click on the side already chosen arrives here unchecked, and chooseOne() checks it again with
// its signals blocked, so the slot does not call itself. A click on another side unchecks the
// other two: going from outside to inside changes getContourMode() from 0 to 2.
void DlgContour::onBtnPathOutsideToggled(bool)
{
    CncForm::chooseOne(d->buttonPathOutside, {d->buttonPathOutside, d->buttonPathNoOffset, d->buttonPathInside});
}

void DlgContour::onBtnPathNoOffsetToggled(bool)
{
    CncForm::chooseOne(d->buttonPathNoOffset, {d->buttonPathOutside, d->buttonPathNoOffset, d->buttonPathInside});
}

void DlgContour::onBtnPathInsideToggled(bool)
{
    CncForm::chooseOne(d->buttonPathInside, {d->buttonPathOutside, d->buttonPathNoOffset, d->buttonPathInside});
}

// The unit may have changed while the dialog was hidden, so it is brought up to date at each show.
// The numbered name is given to new toolpaths alone; one being edited keeps its own.
void DlgContour::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    followUnit();
    if (d->form.editedToolpath < 0)
        d->form.numberPathName(tr("Contour Toolpath"));
}

// Passes the two tab lengths with their limits, as these fields belong to this dialog and not to
// the shared form. The count is left out, having no unit.
void DlgContour::followUnit()
{
    if (d->form.followUnit(
            {{d->spinTabsWidth, RS_ToolpathConfig::TabsLimit}, {d->spinTabsHeight, RS_ToolpathConfig::TabsLimit}})) {
        // Redoes the unit texts alone; a full retranslateUi() would also overwrite the path name
        // of a new toolpath.
        d->form.showUnitName("DlgContour", kContourTexts);
        d->unitTabsWidth->setText(d->form.unitName);
        d->unitTabsHeight->setText(d->form.unitName);
    }
}

// The unit is settled first, so that the toolpath's millimetres are shown in the unit the fields
// now have.
void DlgContour::editToolpath(const RS_ToolpathConfig& toolpath)
{
    followUnit();
    d->form.showToolpath(toolpath);
    // A direction other than inside or on the path selects the outside button.
    FluToolButton* side = toolpath.contourDirection == RS2::ContourInside ? d->buttonPathInside
        : toolpath.contourDirection == RS2::ContourOnPath                 ? d->buttonPathNoOffset
                                                                          : d->buttonPathOutside;
    // Checked with signals blocked, so the toggled slot does not run while the form is being
    // filled; keepOneChecked() then clears and restyles the group.
    const bool blocked = side->blockSignals(true);
    side->setChecked(true);
    side->blockSignals(blocked);
    CncForm::keepOneChecked(side, {d->buttonPathOutside, d->buttonPathNoOffset, d->buttonPathInside});
    d->checkTabs->setChecked(toolpath.tabsEnabled);
    d->form.showLength(d->spinTabsWidth, toolpath.tabsWidth);
    d->form.showLength(d->spinTabsHeight, toolpath.tabsHeight);
    d->spinTabsCount->setValue(toolpath.tabsCount);
    // Called explicitly because setChecked() emits nothing when the box already had that state,
    // and the note needs the values just set.
    d->showTabs();
    d->retranslateUi(this);
}

int DlgContour::editedToolpath() const { return d->form.editedToolpath; }

// Does nothing on a form that is already new, so what the user has typed there survives.
void DlgContour::makeNew()
{
    if (d->form.editedToolpath < 0)
        return;
    d->form.showNew();
    d->retranslateUi(this);
    // Has to follow retranslateUi(), which writes the plain name into the field and would undo the
    // numbering.
    d->form.numberPathName(tr("Contour Toolpath"));
}

void DlgContour::createConnections()
{
    connect(d->form.buttonCurrentSelection, &FluPushButton::toggled, this, &DlgContour::onBtnCurrentSelectionToggled);
    connect(d->form.buttonSelectByLayer, &FluPushButton::toggled, this, &DlgContour::onBtnSelectByLayerToggled);
    connect(d->buttonPathOutside, &FluToolButton::toggled, this, &DlgContour::onBtnPathOutsideToggled);
    connect(d->buttonPathNoOffset, &FluToolButton::toggled, this, &DlgContour::onBtnPathNoOffsetToggled);
    connect(d->buttonPathInside, &FluToolButton::toggled, this, &DlgContour::onBtnPathInsideToggled);
    // Only a contour on the line follows an open path.
    d->form.connectCommon(
        this, d.get(),
        [this] { return getContourMode() == 1 ? ToolpathForm::Needs::Path : ToolpathForm::Needs::Sides; },
        [this] { emit toolLibraryAsked(); });
    // d is the context object, so the connection ends when d is destroyed and the lambda cannot
    // run on a deleted object.
    connect(d->checkTabs, &QCheckBox::toggled, d.get(), [this] { d->showTabs(); });
    // These are the three values showTabs() compares for the note; the tabs' width and count play
    // no part in it.
    for (ClampedSpinBox* field : {d->form.spinStartDepth, d->form.spinMaxDepth, d->spinTabsHeight})
        connect(field, &QDoubleSpinBox::valueChanged, d.get(), [this] { d->showTabs(); });
}
