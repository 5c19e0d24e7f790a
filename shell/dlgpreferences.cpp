// The preferences dialog: three exclusive pairs of radios and the Cancel and Ok buttons.
#include "dlgpreferences.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QScrollArea>

#include "blacktexts.h"
#include "dialogbody.h"
#include "dlgpreferencesprivate.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluvboxlayout.h"

namespace {
// Builds a page of three radio pairs and lets the radios themselves hold the choices: the setters
// check one and the getters read it back, with no separate copy. The constructor builds the
// widgets, then connects them, then blackens the texts. A change of the canvas unit runs the two
// slots, which rewrite the captions of the CNC and laser radios. The feed pairs have no slots, and
// Cancel and Ok just end the dialog with reject or accept.
constexpr int kPreferencesWidth = 560;
constexpr int kPreferencesHeight = 480;
constexpr int kListWidth = 200;
constexpr int kHeadingSize = 16;
constexpr int kPreferencesButtonWidth = 80;
constexpr int kPreferencesButtonHeight = 32;

// A caption over two exclusive radios; the pair is a group of its own.
FluVBoxLayout* addUnitGroup(QWidget* page, FluText*& caption, FluRadioButton*& first, FluRadioButton*& second)
{
    auto* group = new QWidget(page);
    auto* column = new FluVBoxLayout(group);
    column->setSpacing(8);
    column->setContentsMargins(0, 0, 0, 0);
    // The three reference parameters hand the new widgets back to the caller's fields, which stay
    // valid as long as the page does.
    caption = new FluText(group);
    auto* row = new FluHBoxLayout();
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    first = new FluRadioButton(group);
    second = new FluRadioButton(group);
    // One radio is checked from the start, and an exclusive group never lets its checked radio be
    // unchecked directly, so a pair is never without a choice.
    first->setChecked(true);
    auto* exclusive = new QButtonGroup(group);
    exclusive->addButton(first);
    exclusive->addButton(second);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    column->addWidget(caption);
    column->addLayout(row);
    // The holder has no parent until the caller passes it to addLayout, which takes it over; the
    // group already belongs to the page.
    auto* holder = new FluVBoxLayout();
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(group);
    return holder;
}
} // namespace

void DlgPreferencesPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(18);
    bodyLayout->setContentsMargins(20, 24, 20, 32);

    auto* mainRow = new FluHBoxLayout();
    mainRow->setSpacing(8);
    mainRow->setContentsMargins(0, 0, 0, 0);
    listWidget = new QListWidget(body);
    listWidget->setObjectName(QStringLiteral("ListWidget"));
    FluScale::setFixedWidth(listWidget, kListWidth);
    // A hidden widget takes no room in a box layout, so the scroll area fills the row.
    listWidget->hide();
    scrollArea = new QScrollArea(body);
    scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    // The page takes the viewport's width and grows with it; the stretch at its end keeps the
    // groups at the top.
    scrollArea->setWidgetResizable(true);
    // The page only grows downwards.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no selector, the rule also reaches the widgets inside the viewport, the page among them
    // once setWidget has moved it there.
    scrollArea->viewport()->setStyleSheet(QStringLiteral("background:#FFF;"));
    auto* page = new QWidget(scrollArea);
    auto* pageLayout = new FluVBoxLayout(page);
    pageLayout->setSpacing(16);
    pageLayout->setContentsMargins(24, 32, 24, 32);
    heading = new FluText(page);
    heading->setTextSize(kHeadingSize, true);
    heading->setBold(true);
    pageLayout->addWidget(heading);
    pageLayout->addLayout(addUnitGroup(page, canvasCaption, canvasMm, canvasInch));
    pageLayout->addLayout(addUnitGroup(page, cncCaption, cncPerSec, cncPerMin));
    pageLayout->addLayout(addUnitGroup(page, laserCaption, laserPerSec, laserPerMin));
    pageLayout->addStretch();
    // Set after the page has its layout; a layout added later would leave the page without a
    // proper size.
    scrollArea->setWidget(page);
    mainRow->addWidget(listWidget);
    mainRow->addWidget(scrollArea);

    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(0);
    auto* buttonBox = new FluHBoxLayout();
    buttonBox->setSpacing(16);
    cancelButton = new FluPushButton(body);
    cancelButton->setButtonType(FluPushButtonType::General);
    FluScale::setFixedSize(cancelButton, kPreferencesButtonWidth, kPreferencesButtonHeight);
    okButton = new FluPushButton(body);
    okButton->setButtonType(FluPushButtonType::Highlight);
    FluScale::setFixedSize(okButton, kPreferencesButtonWidth, kPreferencesButtonHeight);
    buttonBox->addWidget(cancelButton);
    buttonBox->addWidget(okButton);
    buttonRow->addStretch();
    buttonRow->addLayout(buttonBox);
    buttonRow->addStretch();

    bodyLayout->addLayout(mainRow);
    bodyLayout->addLayout(buttonRow);
    FluScale::setFixedSize(q_ptr, kPreferencesWidth, kPreferencesHeight);
    // Both calls use nearly all the children, so they come last.
    retranslateUi();
    applyStyleSheet();
}

void DlgPreferencesPrivate::retranslateUi()
{
    // DlgPreferences::tr keeps the strings in the dialog's translation context instead of that of
    // the private class.
    q_ptr->setWindowTitle(DlgPreferences::tr("Preferences"));
    heading->setText(DlgPreferences::tr("General"));
    canvasCaption->setText(DlgPreferences::tr("Canvas Unit"));
    cncCaption->setText(DlgPreferences::tr("CNC Feed Unit"));
    laserCaption->setText(DlgPreferences::tr("Laser Feed Unit"));
    canvasMm->setText(DlgPreferences::tr("mm"));
    canvasInch->setText(DlgPreferences::tr("inch"));
    // The captions until the canvas unit is first switched; from then on the two slots write them.
    for (FluRadioButton* perSecond : {cncPerSec, laserPerSec})
        perSecond->setText(DlgPreferences::tr("mm/s"));
    for (FluRadioButton* perMinute : {cncPerMin, laserPerMin})
        perMinute->setText(DlgPreferences::tr("mm/min"));
    cancelButton->setText(DlgPreferences::tr("Cancel"));
    okButton->setText(DlgPreferences::tr("Ok"));
}

void DlgPreferencesPrivate::applyStyleSheet()
{
    // Built with the look of the moment; the dialog follows neither theme nor language afterwards.
    q_ptr->setStyleSheet(QStringLiteral(
        "#Body{background:#FFF;}#ListWidget{border:1px solid #E8E8E8;}#ScrollArea{border:1px solid #E8E8E8;}"));
    for (FluPushButton* button : {cancelButton, okButton})
        button->applyStyleSheet();
}

void DlgPreferencesPrivate::createConnections()
{
    // Connected after setupUi, so the first check of canvasMm there does not run a slot. toggled
    // fires for a check and for an uncheck, so one switch of the unit runs both slots.
    connect(canvasMm, &QRadioButton::toggled, q_ptr, &DlgPreferences::onRadCanvasMmToggled);
    connect(canvasInch, &QRadioButton::toggled, q_ptr, &DlgPreferences::onRadCanvasInToggled);
    // Rejecting does not put the radios back, so a caller has to look at the dialog's result
    // before it takes the choices.
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    connect(okButton, &FluPushButton::clicked, q_ptr, &QDialog::accept);
}

DlgPreferences::DlgPreferences(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgPreferencesPrivate>(this))
{
    d->setupUi();
    d->createConnections();
    // The private object is the context: it goes before the base class deletes the texts, which
    // ends the connection in time.
    keepTextsBlack(d.get(), {d->heading, d->canvasCaption, d->cncCaption, d->laserCaption});
}

// Defined here, where DlgPreferencesPrivate is complete; unique_ptr cannot delete a type that is
// only declared.
DlgPreferences::~DlgPreferences() = default;

// Checks the wanted radio, since unchecking the other would be ignored. From mm, passing false
// makes canvasMm report first and write "mm/sec", then canvasInch overwrites it with "inch/sec".
// Passing the unit already set changes nothing.
void DlgPreferences::setCanvasUnitMm(bool mm) { (mm ? d->canvasMm : d->canvasInch)->setChecked(true); }

// One radio of the pair is always checked, so false means inches.
bool DlgPreferences::getCanvasUnitMm() const { return d->canvasMm->isChecked(); }

void DlgPreferences::setCNCFeedUnitSec(bool perSecond) { (perSecond ? d->cncPerSec : d->cncPerMin)->setChecked(true); }

// False means per minute, whichever length unit the caption shows.
bool DlgPreferences::getCNCFeedUnitSec() const { return d->cncPerSec->isChecked(); }

void DlgPreferences::setLaserFeedUnitSec(bool perSecond)
{
    (perSecond ? d->laserPerSec : d->laserPerMin)->setChecked(true);
}

bool DlgPreferences::getLaserFeedUnitSec() const { return d->laserPerSec->isChecked(); }

// The radio that loses its check reports first, so the captions end in the unit now checked. They are unit
// symbols and stay untranslated.
void DlgPreferences::onRadCanvasMmToggled(bool)
{
    for (FluRadioButton* perSecond : {d->cncPerSec, d->laserPerSec})
        perSecond->setText(QStringLiteral("mm/sec"));
    for (FluRadioButton* perMinute : {d->cncPerMin, d->laserPerMin})
        perMinute->setText(QStringLiteral("mm/min"));
}

void DlgPreferences::onRadCanvasInToggled(bool)
{
    // Only the captions change: the checked feed radios stay as they are, and no value is
    // converted.
    for (FluRadioButton* perSecond : {d->cncPerSec, d->laserPerSec})
        perSecond->setText(QStringLiteral("inch/sec"));
    for (FluRadioButton* perMinute : {d->cncPerMin, d->laserPerMin})
        perMinute->setText(QStringLiteral("inch/min"));
}
