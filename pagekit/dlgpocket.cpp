// The pocket toolpath form.
#include "dlgpocket.h"

#include <QCoreApplication>

#include "clampedspinbox.h"
#include "cncform.h"
#include "fluscale.h"
#include "dialogbody.h"
#include "dlgpocketprivate.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flumaterialcombobox.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "formfollow.h"
#include "rs_toolpathconfig.h"

namespace {
constexpr int kPocketWidth = 360;
constexpr int kPocketHeight = 900;

// The entries fill ToolpathForm::Texts by position, so their order must follow that struct. They
// stay untranslated here: QT_TRANSLATE_NOOP only marks them for extraction, and the lookup happens
// at run time under the "DlgPocket" context that is passed along with the table. Both unit names
// are present because the form can switch between them.
const ToolpathForm::Texts kPocketTexts = {
    QT_TRANSLATE_NOOP("DlgPocket", "Select Tool"),
    QT_TRANSLATE_NOOP("DlgPocket", "Select Features"),
    QT_TRANSLATE_NOOP("DlgPocket", "Current Selection"),
    QT_TRANSLATE_NOOP("DlgPocket", "Select by Layer"),
    QT_TRANSLATE_NOOP("DlgPocket", "Cutting Depth"),
    QT_TRANSLATE_NOOP("DlgPocket", "Start Depth(S)"),
    QT_TRANSLATE_NOOP("DlgPocket", "Max Depth(D)"),
    QT_TRANSLATE_NOOP("DlgPocket", "mm"),
    QT_TRANSLATE_NOOP("DlgPocket", "inch"),
    QT_TRANSLATE_NOOP("DlgPocket", "Stock Top"),
    QT_TRANSLATE_NOOP("DlgPocket", "Stock Bottom"),
    QT_TRANSLATE_NOOP("DlgPocket", "Toolpath Settings"),
    QT_TRANSLATE_NOOP("DlgPocket", "Path Name"),
    QT_TRANSLATE_NOOP("DlgPocket", "Cancel"),
    QT_TRANSLATE_NOOP("DlgPocket", "Ok"),
};
} // namespace

// Builds the form from top to bottom: the shared head, the pocket's own pattern and angle rows,
// then the shared tail. The order of the calls is the order on screen, since each part is appended
// to bodyLayout. Texts and styles come last, as both passes write to widgets of all three parts.
void DlgPocketPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(8);
    bodyLayout->setContentsMargins(20, 20, 20, 32);
    form.buildHead(body, bodyLayout, true);

    patternRow = new FluHBoxLayout();
    patternRow->setSpacing(24);
    patternRow->setContentsMargins(0, 0, 0, 0);
    buttonPathFill = ToolpathForm::settingButton(body, ":/res/drawable/img_path_fill.png", true, "PathFill");
    buttonPathOffsetFill =
        ToolpathForm::settingButton(body, ":/res/drawable/img_path_offset_fill.png", false, "PathOffsetFill");
    patternRow->addWidget(buttonPathFill);
    patternRow->addWidget(buttonPathOffsetFill);
    patternRow->addStretch();
    bodyLayout->addLayout(patternRow);

    scanRow = new FluHBoxLayout();
    scanRow->setSpacing(8);
    scanRow->setContentsMargins(0, 0, 0, 0);
    textScanAngle = new FluText(body);
    spinScanAngle = new ClampedSpinBox(body);
    spinScanAngle->setObjectName(QStringLiteral("ScanAngle"));
    FluScale::setFixedSize(spinScanAngle, 80, 32);
    // The range is symmetric around zero, so the angle may be negative as well as positive. It is
    // set before the value, so the value is held to these limits and not to the box's initial
    // ones.
    spinScanAngle->setRange(-RS_ToolpathConfig::ScanAngleLimit, RS_ToolpathConfig::ScanAngleLimit);
    spinScanAngle->setValue(0.0);
    unitScanAngle = new FluText(body);
    scanRow->addWidget(textScanAngle);
    scanRow->addWidget(spinScanAngle);
    scanRow->addWidget(unitScanAngle);
    scanRow->addStretch();
    bodyLayout->addLayout(scanRow);
    CncForm::addGap(bodyLayout, ToolpathForm::SectionGap);

    form.buildTail(body, bodyLayout);
    FluScale::setFixedSize(dialog, kPocketWidth, kPocketHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

// Besides a language change, this runs whenever the form switches between making and editing,
// because the title and the default name depend on form.editedToolpath.
void DlgPocketPrivate::retranslateUi(QWidget* dialog)
{
    form.retranslate("DlgPocket", kPocketTexts);
    textScanAngle->setText(DlgPocket::tr("Scan Angle"));
    unitScanAngle->setText(DlgPocket::tr("deg"));
    // A new one is numbered again at the next show; the toolpath being changed keeps its name.
    if (form.editedToolpath < 0)
        form.editPathName->setText(DlgPocket::tr("Pocket Toolpath"));
    // A negative id means a new toolpath: -1 gives "Pocket Toolpath", while an id of 7 gives "Edit
    // Pocket Toolpath".
    dialog->setWindowTitle(form.editedToolpath < 0 ? DlgPocket::tr("Pocket Toolpath")
                                                   : DlgPocket::tr("Edit Pocket Toolpath"));
}

// Reads themeMode, so that field has to hold the current theme before this is called.
void DlgPocketPrivate::applyStyleSheet(QWidget* dialog)
{
    dialog->setStyleSheet(CncForm::bodySheet(themeMode));
    form.applyStyleSheet();
    for (FluToolButton* button : {buttonPathFill, buttonPathOffsetFill})
        button->applyStyleSheet();
    textScanAngle->applyStyleSheet();
    unitScanAngle->applyStyleSheet();
    spinScanAngle->applyStyleSheet();
}

DlgPocket::DlgPocket(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgPocketPrivate>(this))
{
    // The theme is read before the form is built: a pocket opened in the dark theme is dark from the start.
    FormFollow::follow(d.get(), this);
    // The widgets are created here, so this has to come before createConnections(), which would
    // otherwise connect null pointers.
    d->setupUi(this);
    setIsFixedSize(true);
    createConnections();
}

DlgPocket::~DlgPocket() = default;

// Only the ends are trimmed: "  Pocket 1 " gives "Pocket 1", and a field of nothing but spaces
// gives an empty string.
QString DlgPocket::getName() const { return d->form.editPathName->text().trimmed(); }

int DlgPocket::getToolId() const { return d->form.comboTool->getIndex(); }
LC_MillCut DlgPocket::getTool() const { return d->form.chosenTool().cut(); }

int DlgPocket::getFeatureMode() const { return d->form.featureMode(); }

// The unit's name is written again only when followUnit() reports a change. Numbering is limited
// to new toolpaths, so showing the form for an edit leaves the stored name alone.
void DlgPocket::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    if (d->form.followUnit())
        d->form.showUnitName("DlgPocket", kPocketTexts);
    // Numbered as contours are, so that two pockets are told apart wherever a toolpath is named.
    if (d->form.editedToolpath < 0)
        d->form.numberPathName(tr("Pocket Toolpath"));
}

void DlgPocket::editToolpath(const RS_ToolpathConfig& toolpath)
{
    // The unit is brought up to date before the toolpath's values are put in, so the depths are
    // shown in the unit the user has now.
    if (d->form.followUnit())
        d->form.showUnitName("DlgPocket", kPocketTexts);
    d->form.showToolpath(toolpath);
    // Offset fill is the one value tested for; any other direction selects plain fill.
    FluToolButton* pattern =
        toolpath.pocketDirection == RS2::PocketOffsetFill ? d->buttonPathOffsetFill : d->buttonPathFill;
    // Checking the button in code would emit toggled and run the slot as if the user had clicked.
    // The signal is held back and keepOneChecked() is called directly instead. The previous
    // blocking state is restored rather than simply switched off, in case the button was already
    // blocked.
    const bool blocked = pattern->blockSignals(true);
    pattern->setChecked(true);
    pattern->blockSignals(blocked);
    CncForm::keepOneChecked(pattern, {d->buttonPathFill, d->buttonPathOffsetFill});
    d->spinScanAngle->setValue(toolpath.scanAngle);
    // Runs after showToolpath(), because the window title is chosen from the id of the toolpath
    // now being edited.
    d->retranslateUi(this);
}

int DlgPocket::editedToolpath() const { return d->form.editedToolpath; }

void DlgPocket::makeNew()
{
    // A form that is already making a new toolpath is left as it is, with whatever has been
    // entered in it.
    if (d->form.editedToolpath < 0)
        return;
    // The order matters: showNew() ends the edit, retranslateUi() then sees a negative id and
    // writes the plain name and title, and numberPathName() comes last because the plain name
    // would otherwise overwrite the numbered one.
    d->form.showNew();
    d->retranslateUi(this);
    d->form.numberPathName(tr("Pocket Toolpath"));
}

// The box holds the number in the displayed unit, so it goes through the form's conversion;
// reading value() directly would return inches when the form shows inches.
double DlgPocket::getStartDepth() const { return d->form.millimetres(d->form.spinStartDepth); }

double DlgPocket::getMaxDepth() const { return d->form.millimetres(d->form.spinMaxDepth); }

int DlgPocket::getPocketMode() const
{
    if (d->buttonPathFill->isChecked())
        return 0;
    return d->buttonPathOffsetFill->isChecked() ? 1 : 0;
}

double DlgPocket::getScanAngle() const { return d->spinScanAngle->value(); }

// The new state is ignored: the form is told which button toggled, whether it went on or off.
void DlgPocket::onBtnCurrentSelectionToggled(bool) { d->form.keepOneFeature(d->form.buttonCurrentSelection); }

void DlgPocket::onBtnSelectByLayerToggled(bool) { d->form.keepOneFeature(d->form.buttonSelectByLayer); }

// As with the feature buttons, the button is passed on for either state, together with the full
// pair it belongs to.
void DlgPocket::onBtnPathFillToggled(bool)
{
    CncForm::keepOneChecked(d->buttonPathFill, {d->buttonPathFill, d->buttonPathOffsetFill});
}

void DlgPocket::onBtnPathOffsetFillToggled(bool)
{
    CncForm::keepOneChecked(d->buttonPathOffsetFill, {d->buttonPathFill, d->buttonPathOffsetFill});
}

// Runs once, after setupUi(), so the states given to the buttons while the form was built do not
// reach these slots.
void DlgPocket::createConnections()
{
    connect(d->form.buttonCurrentSelection, &FluPushButton::toggled, this, &DlgPocket::onBtnCurrentSelectionToggled);
    connect(d->form.buttonSelectByLayer, &FluPushButton::toggled, this, &DlgPocket::onBtnSelectByLayerToggled);
    connect(d->buttonPathFill, &FluToolButton::toggled, this, &DlgPocket::onBtnPathFillToggled);
    connect(d->buttonPathOffsetFill, &FluToolButton::toggled, this, &DlgPocket::onBtnPathOffsetFillToggled);
    // A pocket clears an inside, which an open path has not.
    d->form.connectCommon(
        this, d.get(), [] { return ToolpathForm::Needs::Inside; }, [this] { emit toolLibraryAsked(); });
}
