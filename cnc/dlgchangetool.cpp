// The tool-change question.
#include "dlgchangetool.h"

#include "cncform.h"
#include "fluscale.h"
#include "dialogbody.h"
#include "dlgchangetoolprivate.h"
#include "flutoolbutton.h"
#include "formfollow.h"
#include "millcommandwindow.h"

namespace {
// The dialog offers two checkable head buttons and turns the checked one into a tool number for
// the mill command window when confirmed. Its private object creates the widgets and sets their
// texts and styles, while the dialog itself connects the signals and handles the choice. Toggling
// either button passes through a shared helper that is given the whole pair. Cancel rejects
// without sending a command.
constexpr int kChangeToolWidth = 560;
constexpr int kChangeToolHeight = 246;

FluToolButton* headButton(QWidget* parent)
{
    // The parent owns the button, so nothing here has to delete it.
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, 76, 32);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setButtonType(FluToolButtonType::BorderButton);
    button->setCheckable(true);
    return button;
}
} // namespace

void DlgChangeToolPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(18);
    column->setContentsMargins(20, 24, 20, 32);
    textQuestion = new FluText(body);
    auto* choiceRow = new FluHBoxLayout();
    choiceRow->setSpacing(12);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    buttonToolCNC = headButton(body);
    buttonToolLaser = headButton(body);
    choiceRow->addWidget(buttonToolCNC);
    choiceRow->addWidget(buttonToolLaser);
    choiceRow->addStretch();
    column->addWidget(textQuestion);
    column->addLayout(choiceRow);
    column->addStretch();
    // This call fills in buttonCancel and buttonConfirm, so it must come before the texts and
    // styles that use them.
    column->addLayout(CncForm::footButtons(body, 12, buttonCancel, buttonConfirm));
    FluScale::setFixedSize(dialog, kChangeToolWidth, kChangeToolHeight);
    // Texts and styles come last because both functions use every child widget without a null
    // check.
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgChangeToolPrivate::retranslateUi(QWidget* dialog)
{
    textQuestion->setText(tr("Which one needs to be changed?"));
    buttonToolCNC->setText(tr("CNC"));
    buttonToolLaser->setText(tr("Laser"));
    buttonCancel->setText(tr("Cancel"));
    buttonConfirm->setText(tr("Confirm"));
    dialog->setWindowTitle(tr("Change Tool"));
}

void DlgChangeToolPrivate::applyStyleSheet(QWidget* dialog)
{
    // The sheet is built from the stored themeMode, so a new theme must be stored before this is
    // called.
    dialog->setStyleSheet(CncForm::bodySheet(themeMode));
    textQuestion->applyStyleSheet();
    buttonToolCNC->applyStyleSheet();
    buttonToolLaser->applyStyleSheet();
    buttonCancel->applyStyleSheet();
    buttonConfirm->applyStyleSheet();
}

DlgChangeTool::DlgChangeTool(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgChangeToolPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    // The connections below need the buttons this creates; until then their pointers are null.
    d->setupUi(this);
    setIsFixedSize(true);
    connect(d->buttonToolCNC, &FluToolButton::toggled, this, &DlgChangeTool::onBtnToolCNCToggled);
    connect(d->buttonToolLaser, &FluToolButton::toggled, this, &DlgChangeTool::onBtnToolLaserToggled);
    connect(d->buttonCancel, &FluPushButton::clicked, this, &QDialog::reject);
    connect(d->buttonConfirm, &FluPushButton::clicked, this, &DlgChangeTool::onBtnConfirmClicked);
}

// Defined here, where DlgChangeToolPrivate is a complete type, because unique_ptr must be able to
// delete it.
DlgChangeTool::~DlgChangeTool() = default;

// The new state is ignored: the helper gets the toggled button and the pair, whether the button
// went on or off.
void DlgChangeTool::onBtnToolCNCToggled(bool)
{
    CncForm::keepOneChecked(d->buttonToolCNC, {d->buttonToolCNC, d->buttonToolLaser});
}

void DlgChangeTool::onBtnToolLaserToggled(bool)
{
    CncForm::keepOneChecked(d->buttonToolLaser, {d->buttonToolCNC, d->buttonToolLaser});
}

void DlgChangeTool::onBtnConfirmClicked()
{
    MillCommandWindow* window = MillCommandWindow::get();
    if (window != nullptr) {
        // With Laser checked the command receives 7, with CNC checked it receives 1.
        if (d->buttonToolCNC->isChecked())
            window->onDeviceChangeToolClicked(ToolCNC);
        else if (d->buttonToolLaser->isChecked())
            window->onDeviceChangeToolClicked(ToolLaser);
    }
    // The dialog is accepted even when no command was sent, so an accepted result does not tell
    // the caller that a tool change was requested.
    accept();
}
