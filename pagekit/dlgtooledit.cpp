// The tool form.
#include "dlgtooledit.h"

#include "clampedspinbox.h"
#include "cncform.h"
#include "cnctoollibrary.h"
#include "dialogbody.h"
#include "dlgtooleditprivate.h"
#include "flugridlayout.h"
#include "flulineedit.h"
#include "formfollow.h"
#include "viewwindow.h"

namespace {
// Edits one tool in a form that may show inches while the tool itself stays in millimetres.
// setTool picks the unit, fills the fields and records what each then shows; tool() turns the
// fields back into a CncTool, and OK checks that against the library before adding or changing it.
// One table describes the number fields, and the layout, labels, ranges and conversion walk it
// with the index of the private class's enum. setTool has to run before each opening, since it
// sets the place and the tool that OK works from.
constexpr int kToolFormWidth = 460;
constexpr int kToolFormHeight = 560;

// What a field holds: a plain number, a length or a feed, the last two shown in the unit the user chose.
enum class Measure { Plain, Length, Feed };

// What each number field takes, in millimetres: the tool numbers a tool change names, and sizes and speeds no
// desktop mill passes.
struct ToolField {
    const char* name; // the field's object name
    const char* label;
    Measure measure;
    double minimum;
    double maximum;
    int decimals; // in millimetres
};
// The rows must stand in the order of DlgToolEditPrivate::Field, because both are indexed by the
// same k. A row left out at the end would still compile and leave a null name and label.
// QT_TRANSLATE_NOOP only marks a label for translation; retranslateUi looks it up.
const ToolField kToolFields[DlgToolEditPrivate::FieldCount] = {
    {"ToolNumber", QT_TRANSLATE_NOOP("DlgToolEdit", "Tool Number"), Measure::Plain, CncToolLibrary::MinNumber,
     CncToolLibrary::MaxNumber, 0},
    {"ToolDiameter", QT_TRANSLATE_NOOP("DlgToolEdit", "Diameter"), Measure::Length, 0.01, 100.0, 3},
    {"ToolLineSpace", QT_TRANSLATE_NOOP("DlgToolEdit", "Line Space"), Measure::Length, 0.0, 100.0, 2},
    {"ToolCutDepth", QT_TRANSLATE_NOOP("DlgToolEdit", "Cut Depth"), Measure::Length, 0.0, 100.0, 2},
    {"ToolRpm", QT_TRANSLATE_NOOP("DlgToolEdit", "RPM"), Measure::Plain, 0.0, 100000.0, 0},
    {"ToolFeedRate", QT_TRANSLATE_NOOP("DlgToolEdit", "Feed Rate"), Measure::Feed, 1.0, 20000.0, 1},
    {"ToolIncisionRate", QT_TRANSLATE_NOOP("DlgToolEdit", "Incision Rate"), Measure::Feed, 1.0, 20000.0, 1},
};

// Millimetres per shown unit of the field's measure.
double perShownUnit(const ToolField& field, double mmPerUnit)
{
    // Feeds share the factor of lengths because the minute is the same in both units: with 25.4, a
    // feed of 508 mm/min shows as 20 inch/min. Plain numbers are divided by 1 and stay as they
    // are.
    return field.measure == Measure::Plain ? 1.0 : mmPerUnit;
}

FluLineEdit* textField(QWidget* parent)
{
    auto* edit = new FluLineEdit(parent);
    FluScale::setFixedHeight(edit, 32);
    return edit;
}
} // namespace

void DlgToolEditPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(24);
    column->setContentsMargins(24, 24, 24, 32);
    grid = new FluGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    textName = new FluText(body);
    editName = textField(body);
    editName->setObjectName(QStringLiteral("ToolName"));
    grid->addWidget(textName, 0, 0);
    grid->addWidget(editName, 0, 1, 1, 2);
    // Row 0 holds the name, so field k sits in row k + 1: the diameter, k = 1, in row 2. The
    // comment follows the seven fields in row 8.
    for (int k = 0; k < FieldCount; ++k) {
        const ToolField& field = kToolFields[k];
        labels[k] = new FluText(body);
        fields[k] = new ClampedSpinBox(body);
        fields[k]->setObjectName(QLatin1String(field.name));
        FluScale::setFixedHeight(fields[k], 32);
        units[k] = new FluText(body);
        grid->addWidget(labels[k], k + 1, 0);
        grid->addWidget(fields[k], k + 1, 1);
        grid->addWidget(units[k], k + 1, 2);
    }
    textComment = new FluText(body);
    editComment = textField(body);
    editComment->setObjectName(QStringLiteral("ToolComment"));
    grid->addWidget(textComment, FieldCount + 1, 0);
    grid->addWidget(editComment, FieldCount + 1, 1, 1, 2);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(CncForm::footButtons(body, 16, buttonCancel, buttonOk));
    // Gives the fields working ranges and decimals in millimetres before a tool is set; setTool
    // repeats this for the user's unit.
    showUnit(1.0);

    FluScale::setFixedSize(dialog, kToolFormWidth, kToolFormHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

// Depends on the state as well as the language: the unit texts follow mmPerUnit and the title
// follows index. That is why setTool calls it again once both have changed.
void DlgToolEditPrivate::retranslateUi(QWidget* dialog)
{
    textName->setText(DlgToolEdit::tr("Tool Name"));
    const bool mm = mmPerUnit == 1.0;
    for (int k = 0; k < FieldCount; ++k) {
        labels[k]->setText(DlgToolEdit::tr(kToolFields[k].label));
        switch (kToolFields[k].measure) {
        case Measure::Length:
            units[k]->setText(mm ? DlgToolEdit::tr("mm") : DlgToolEdit::tr("inch"));
            break;
        case Measure::Feed:
            units[k]->setText(mm ? DlgToolEdit::tr("mm/min") : DlgToolEdit::tr("inch/min"));
            break;
        default:
            // A plain number has no unit, so its label stays in the grid but is empty.
            units[k]->clear();
        }
    }
    textComment->setText(DlgToolEdit::tr("Comment"));
    buttonCancel->setText(DlgToolEdit::tr("Cancel"));
    buttonOk->setText(DlgToolEdit::tr("OK"));
    dialog->setWindowTitle(index < 0 ? DlgToolEdit::tr("New Tool") : DlgToolEdit::tr("Edit Tool"));
}

void DlgToolEditPrivate::applyStyleSheet(QWidget* dialog)
{
    dialog->setStyleSheet(CncForm::bodySheet(themeMode));
    // Finds the labels through the widget tree, so a new FluText under body is styled without
    // being listed here.
    for (FluText* text : body->findChildren<FluText*>())
        text->applyStyleSheet();
    for (ClampedSpinBox* field : fields)
        field->applyStyleSheet();
    editName->applyStyleSheet();
    editComment->applyStyleSheet();
    buttonCancel->applyStyleSheet();
    buttonOk->applyStyleSheet();
}

DlgToolEdit::DlgToolEdit(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgToolEditPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    setIsFixedSize(true);
    // Needs the buttons that setupUi has just made.
    createConnections();
}

// Defined here, where DlgToolEditPrivate is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
DlgToolEdit::~DlgToolEdit() = default;

// Changes only the limits and decimals, not the values: setTool has to fill the fields afterwards,
// or a number would keep its digits and mean another length.
void DlgToolEditPrivate::showUnit(double shownMmPerUnit)
{
    mmPerUnit = shownMmPerUnit;
    const bool mm = mmPerUnit == 1.0;
    for (int k = 0; k < FieldCount; ++k) {
        const ToolField& field = kToolFields[k];
        const double per = perShownUnit(field, mmPerUnit);
        const int decimals = mm || field.measure == Measure::Plain ? field.decimals
            : field.measure == Measure::Length                     ? CncTool::InchDecimals
                                                                   : CncTool::InchFeedDecimals;
        fields[k]->setDecimals(decimals);
        // The table's limits are in millimetres and are divided like the values: a diameter limit
        // of 100 mm becomes about 3.937 inches.
        fields[k]->setRange(field.minimum / per, field.maximum / per);
    }
}

double DlgToolEditPrivate::millimetres(int k) const
{
    // A field left as it was hands on the value it was given whole, not its rounding in the shown unit.
    if (fields[k]->value() == shown[k].first)
        return shown[k].second;
    // Reached only when the field shows something other than what setTool left there; the number
    // is then in the shown unit and is multiplied back, so 0.125 inch gives 3.175 mm.
    return fields[k]->value() * perShownUnit(kToolFields[k], mmPerUnit);
}

void DlgToolEdit::setTool(const CncTool& tool, int index)
{
    d->index = index;
    d->given = tool;
    // Comes before the values, which need the new unit's range and decimals. The unit read here
    // stays the form's unit until the next setTool.
    d->showUnit(ViewWindow::installedMmPerUnit());
    d->editName->setText(tool.name);
    // Listed in the order of the Field enum; a swap would put a value under the wrong label
    // without an error.
    const double values[DlgToolEditPrivate::FieldCount] = {
        static_cast<double>(tool.number), tool.diameter, tool.lineSpace,   tool.cutDepth,
        static_cast<double>(tool.rpm),    tool.feedRate, tool.incisionRate};
    for (int k = 0; k < DlgToolEditPrivate::FieldCount; ++k) {
        d->fields[k]->setValue(values[k] / perShownUnit(kToolFields[k], d->mmPerUnit));
        // Reads the value back because the field may have rounded it. If 6 mm showed as 0.236
        // inch, converting back would give 5.9944; with the pair kept, an untouched field still
        // returns 6.
        d->shown[k] = {d->fields[k]->value(), values[k]};
    }
    d->editComment->setText(tool.comment);
    d->retranslateUi(this);
}

CncTool DlgToolEdit::tool() const
{
    const auto value = [this](DlgToolEditPrivate::Field field) { return d->millimetres(field); };
    CncTool tool;
    // The name loses its outer blanks here, while the comment is handed on as typed.
    tool.name = d->editName->text().trimmed();
    tool.number = static_cast<int>(value(DlgToolEditPrivate::Number));
    tool.diameter = value(DlgToolEditPrivate::Diameter);
    tool.lineSpace = value(DlgToolEditPrivate::LineSpace);
    tool.cutDepth = value(DlgToolEditPrivate::CutDepth);
    tool.rpm = static_cast<int>(value(DlgToolEditPrivate::Rpm));
    tool.feedRate = value(DlgToolEditPrivate::FeedRate);
    tool.incisionRate = value(DlgToolEditPrivate::IncisionRate);
    tool.comment = d->editComment->text();
    return tool;
}

int DlgToolEdit::toolIndex() const { return d->index; }

void DlgToolEdit::onBtnOkClicked()
{
    // Comes before tool() reads the fields further down.
    ClampedSpinBox::commitAll(this);
    CncToolLibrary* library = CncToolLibrary::getInstance();
    int index = d->index;
    if (index >= 0) {
        // Searches for the tool as it was when the form opened, not for its old row, since rows
        // can shift while the form is open. An equal tool found elsewhere is the one changed; no
        // match means it was edited or removed, and the form stays open.
        index = static_cast<int>(library->tools().indexOf(d->given));
        if (index < 0) {
            CncForm::alert(this, tr("The tool was not kept"),
                           tr("The tool %1 was changed or taken out of the tool library while this form was open, and "
                              "nothing was written over. Open the tool again to change it as it is now.")
                               .arg(d->given.caption(d->mmPerUnit, d->mmPerUnit == 1.0 ? tr("mm") : tr("inch"))));
            return;
        }
    }
    const CncTool kept = tool();
    // An empty reason means the library takes the tool. The index is the place just found, or -1
    // for a new tool.
    const QString reason = library->refusal(kept, index);
    if (!reason.isEmpty()) {
        CncForm::alert(this, tr("The tool was not kept"), reason);
        return;
    }
    if (index < 0) {
        index = library->addTool(kept);
    } else {
        library->setTool(index, kept);
    }
    // Both are set before accept(), because the library window reads toolIndex() as soon as
    // accepted is emitted.
    d->index = index;
    d->given = kept;
    accept();
}

void DlgToolEdit::createConnections()
{
    connect(d->buttonCancel, &FluPushButton::clicked, this, &QDialog::reject);
    connect(d->buttonOk, &FluPushButton::clicked, this, &DlgToolEdit::onBtnOkClicked);
}
