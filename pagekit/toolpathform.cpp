// The rows the contour and pocket toolpath dialogs share, and the values no toolpath is made of.
#include "toolpathform.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

#include "clampedspinbox.h"
#include "cnctoollibrary.h"
#include "fludialog.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "flumaterialcombobox.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "cncform.h"
#include "dlgtooledit.h"
#include "lc_stock.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_toolpathconfig.h"
#include "viewwindow.h"

namespace {
constexpr int kPictureSide = 72;
constexpr int kSettingButton = 56;
constexpr int kSettingIcon = 48;
// Places after the point a length field shows: hundredths of a millimetre, and as fine in inches.
constexpr int kMmDecimals = 2;
// Shared with CncTool: a change there also changes how finely the depth fields round in inches.
constexpr int kInchDecimals = CncTool::InchDecimals;

// The range is the same on both sides of 0, so a depth may lie above the surface too. It is set
// before the value, which is then held to these limits and not to the field's earlier ones.
ClampedSpinBox* depthField(QWidget* parent, bool fixedWidth, double depth)
{
    auto* field = new ClampedSpinBox(parent);
    if (fixedWidth)
        FluScale::setFixedSize(field, 80, 32);
    else
        FluScale::setFixedHeight(field, 32);
    field->setRange(-RS_ToolpathConfig::DepthLimit, RS_ToolpathConfig::DepthLimit);
    field->setValue(depth);
    return field;
}

FluPushButton* stockButton(QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    button->setButtonType(FluPushButtonType::CreateManually);
    button->removeSpacer();
    // A link without a frame needs no padding: its caption gets the row's room.
    button->layout()->setContentsMargins(0, 0, 0, 0);
    return button;
}

// The two feature buttons are independent checkable buttons: nothing here makes them exclusive,
// which is left to keepOneFeature.
FluPushButton* featureButton(QWidget* parent, bool checked)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedHeight(button, 32);
    button->setButtonType(FluPushButtonType::SelectFeatures);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

} // namespace

// Creates the widgets most other methods use without a null check, so it has to run before
// showToolpath, retranslate, followUnit, connectCommon and refusal.
void ToolpathForm::buildHead(QWidget* body, FluVBoxLayout* column, bool fixedDepthWidth)
{
    textSelectTool = CncForm::boldText(body);
    auto* toolRow = new FluHBoxLayout();
    toolRow->setSpacing(0);
    toolRow->setContentsMargins(0, 0, 0, 0);
    pictureTool = CncForm::picture(body, QStringLiteral(":/res/drawable/img_select_tool.png"), kPictureSide,
                                   Qt::SmoothTransformation);
    comboTool = new FluMaterialComboBox(body);
    comboTool->setObjectName(QStringLiteral("Tool"));
    FluScale::setFixedSize(comboTool, 200, 57);
    buttonToolEdit = new FluToolButton(body);
    buttonToolEdit->setProperty(FieldProperty, QStringLiteral("ToolEdit"));
    FluScale::setFixedSize(buttonToolEdit, 24, 24);
    buttonToolEdit->setIcon(FluIconType::MaterialEdit);
    buttonToolEdit->setIconSize(20);
    buttonToolEdit->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolRow->addWidget(pictureTool);
    toolRow->addWidget(comboTool);
    toolRow->addWidget(buttonToolEdit);
    // The first fill: unitName is still empty, so the captions are made with "mm", and they are
    // made again once showUnitName has a translated name.
    showTools();

    textSelectFeatures = CncForm::boldText(body);
    auto* featureRow = new FluHBoxLayout();
    featureRow->setSpacing(16);
    featureRow->setContentsMargins(0, 0, 0, 0);
    // A new form starts on the current selection, which featureMode reports as 0.
    buttonCurrentSelection = featureButton(body, true);
    buttonSelectByLayer = featureButton(body, false);
    featureRow->addWidget(buttonCurrentSelection);
    featureRow->addWidget(buttonSelectByLayer);

    textCuttingDepth = CncForm::boldText(body);
    auto* depthGrid = new FluGridLayout();
    // The unit sits close to its field, so the widest stock button's caption fits the form's width.
    depthGrid->setHorizontalSpacing(4);
    depthGrid->setVerticalSpacing(8);
    depthGrid->setContentsMargins(0, 0, 0, 0);
    auto* pictureColumn = new FluVBoxLayout();
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    pictureDepth = CncForm::picture(body, QStringLiteral(":/res/drawable/img_cutting_depth.png"), kPictureSide,
                                    Qt::SmoothTransformation);
    pictureColumn->addStretch();
    pictureColumn->addWidget(pictureDepth);
    pictureColumn->addStretch();
    textStartDepth = new FluText(body);
    // The depths of a new toolpath: from the surface down to its maximum depth.
    spinStartDepth = depthField(body, fixedDepthWidth, 0.0);
    spinStartDepth->setObjectName(QStringLiteral("StartDepth"));
    unitStartDepth = new FluText(body);
    buttonStockTop = stockButton(body);
    textMaxDepth = new FluText(body);
    spinMaxDepth = depthField(body, fixedDepthWidth, RS_ToolpathConfig::DefaultMaxDepth);
    spinMaxDepth->setObjectName(QStringLiteral("MaxDepth"));
    unitMaxDepth = new FluText(body);
    buttonStockBottom = stockButton(body);
    // The picture covers all four grid rows, and the stretches in its column keep it centred
    // beside them.
    depthGrid->addLayout(pictureColumn, 0, 0, 4, 1);
    // A caption spans the field, unit and button columns below it, so the field column is no wider than the field.
    depthGrid->addWidget(textStartDepth, 0, 1, 1, 3);
    depthGrid->addWidget(spinStartDepth, 1, 1);
    depthGrid->addWidget(unitStartDepth, 1, 2);
    depthGrid->addWidget(buttonStockTop, 1, 3);
    depthGrid->addWidget(textMaxDepth, 2, 1, 1, 3);
    depthGrid->addWidget(spinMaxDepth, 3, 1);
    depthGrid->addWidget(unitMaxDepth, 3, 2);
    depthGrid->addWidget(buttonStockBottom, 3, 3);

    textToolpathSettings = CncForm::boldText(body);

    column->addWidget(textSelectTool);
    column->addLayout(toolRow);
    CncForm::addGap(column, SectionGap);
    column->addWidget(textSelectFeatures);
    column->addLayout(featureRow);
    CncForm::addGap(column, SectionGap);
    column->addWidget(textCuttingDepth);
    column->addLayout(depthGrid);
    CncForm::addGap(column, SectionGap);
    column->addWidget(textToolpathSettings);
}

// Goes after buildHead in the same column. retranslate, applyStyleSheet and connectCommon use the
// name field and the two foot buttons, so they have to wait for both builders.
void ToolpathForm::buildTail(QWidget* body, FluVBoxLayout* column)
{
    textPathName = CncForm::boldText(body);
    editPathName = new FluLineEdit(body);
    editPathName->setObjectName(QStringLiteral("PathName"));
    FluScale::setFixedHeight(editPathName, 32);
    column->addWidget(textPathName);
    column->addWidget(editPathName);
    column->addStretch();
    column->addLayout(CncForm::footButtons(body, 12, buttonCancel, buttonConfirm));
}

void ToolpathForm::numberPathName(const QString& name) { editPathName->setText(nextPathName(name)); }

// Works in two steps: finds the highest number in the drawing's sequence, then asks the facade
// whether the proposal is taken. With "Contour Toolpath3" and "Pocket Toolpath7" in the drawing,
// the next contour is proposed as "Contour Toolpath8".
QString ToolpathForm::nextPathName(const QString& name)
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // Without an installed facade there are no names to count, so the sequence starts at 1.
    if (facade == nullptr)
        return name + QString::number(1);
    // Contours and pockets count on in one sequence, whichever language named them here.
    const QStringList sequenceNames = {QStringLiteral("Contour Toolpath"), QStringLiteral("Pocket Toolpath"),
                                       QCoreApplication::translate("DlgContour", "Contour Toolpath"),
                                       QCoreApplication::translate("DlgPocket", "Pocket Toolpath"), name};
    // Stays 0 when no name matches, which makes the first proposal end in 1.
    int highest = 0;
    for (const std::string& kept : facade->getToolpathNames()) {
        const QString text = QString::fromStdString(kept).trimmed();
        for (const QString& made : sequenceNames) {
            // Cut off before the prefix is checked; a name shorter than the prefix leaves an empty
            // string, which toInt turns down.
            const QString digits = text.mid(made.size());
            bool number = false;
            const int n = digits.toInt(&number);
            // toInt alone would also take a sign or surrounding blanks, so every character must be
            // a digit: "Contour Toolpath 3", with a space, does not count. A number too large for
            // an int fails the conversion and is passed over.
            if (text.startsWith(made) && number && n > highest
                && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
                highest = n;
        }
    }
    QString proposed;
    // Only Taken moves on to the next number. Any other answer, a refusal for another reason
    // included, ends the search with the proposal at hand.
    for (int next = highest + 1; next > 0; ++next) {
        proposed = name + QString::number(next);
        if (facade->getToolpathNameRefusal(proposed.toStdString(), -1) != LC_ToolpathChanges::NameRefusal::Taken)
            break;
    }
    return proposed;
}

QString ToolpathForm::nameRefusal(const QString& name, int toolpath)
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // With no facade there is no drawing to ask, and the name passes.
    if (facade == nullptr)
        return QString();
    return nameRefusalText(facade->getToolpathNameRefusal(name.toStdString(), toolpath), name);
}

QString ToolpathForm::nameRefusalText(LC_ToolpathChanges::NameRefusal refusal, const QString& name)
{
    switch (refusal) {
    case LC_ToolpathChanges::NameRefusal::Empty:
        return tr("A toolpath needs a name: type one.");
    case LC_ToolpathChanges::NameRefusal::Taken:
        return tr("Another toolpath of this drawing is named \"%1\": give this one a name of its own.")
            .arg(name.trimmed());
    case LC_ToolpathChanges::NameRefusal::NoToolpath:
        return tr("The toolpath is no longer in the drawing: an undo or another project took it away.");
    // Any other value counts as no refusal, so a new kind of refusal needs its own case here or
    // the name is let through.
    default:
        return QString();
    }
}

// Needs both builders to have run. The lengths are shown in the unit now in force, so a changed
// unit is best followed before or after this call, never assumed: showLength divides by mmPerUnit.
void ToolpathForm::showToolpath(const RS_ToolpathConfig& toolpath)
{
    // From here on refusal checks the name and the open paths for this toolpath, and confirm words
    // its alert as a failed change.
    editedToolpath = toolpath.getId();
    editPathName->setText(QString::fromStdString(toolpath.name));
    chooseTool(toolpath.tool);
    const bool byLayer = toolpath.featuresMode == RS2::FeaturesByLayer;
    for (FluPushButton* button : {buttonCurrentSelection, buttonSelectByLayer}) {
        // Both buttons are set here, so their signals are held back: a listener reacting to the
        // first would see a half-changed pair. The earlier blocking state is put back, not simply
        // cleared.
        const bool blocked = button->blockSignals(true);
        // Checks the layer button when byLayer is true and the other one when it is false.
        button->setChecked((button == buttonSelectByLayer) == byLayer);
        button->blockSignals(blocked);
        button->applyStyleSheet();
    }
    showLength(spinStartDepth, toolpath.startDepth);
    showLength(spinMaxDepth, toolpath.maxDepth);
}

void ToolpathForm::showLength(ClampedSpinBox* field, double mm)
{
    // The value is read back after being set, because the field may round it: at two decimals
    // 1.234 mm shows as 1.23, and the pair {1.23, 1.234} is kept. millimetres returns 1.234 as
    // long as the field still shows 1.23.
    field->setValue(mm / mmPerUnit);
    shownLengths[field] = {field->value(), mm};
}

void ToolpathForm::chooseTool(const LC_MillCut& kept)
{
    // Builds a caption from the kept cut itself, so the refusal can name the tool even when the
    // library no longer has it.
    CncTool named;
    named.number = kept.number;
    named.name = QString::fromStdString(kept.name);
    named.diameter = kept.diameter;
    wantedNumber = kept.number;
    wantedCaption = named.caption(mmPerUnit, unitName.isEmpty() ? QStringLiteral("mm") : unitName);
    // Nothing shown: the kept number is the one to find.
    comboTool->setIndex(-1);
    showTools();
}

// Every text comes from the dialog's own table and context, so the array must follow the order of
// the Text enum.
void ToolpathForm::retranslate(const char* context, const Texts& texts)
{
    const auto text = [&](Text which) { return QCoreApplication::translate(context, texts[which]); };
    textSelectTool->setText(text(SelectTool));
    textSelectFeatures->setText(text(SelectFeatures));
    buttonCurrentSelection->setText(text(CurrentSelection));
    buttonSelectByLayer->setText(text(SelectByLayer));
    textCuttingDepth->setText(text(CuttingDepth));
    textStartDepth->setText(text(StartDepth));
    textMaxDepth->setText(text(MaxDepth));
    // Also fills the tool combo again, since the captions carry the unit's name.
    showUnitName(context, texts);
    buttonStockTop->setText(text(StockTop));
    buttonStockBottom->setText(text(StockBottom));
    textToolpathSettings->setText(text(ToolpathSettings));
    textPathName->setText(text(PathName));
    buttonCancel->setText(text(Cancel));
    buttonConfirm->setText(text(Confirm));
}

void ToolpathForm::applyStyleSheet()
{
    for (FluText* text : {textSelectTool, textSelectFeatures, textCuttingDepth, textStartDepth, unitStartDepth,
                          textMaxDepth, unitMaxDepth, textToolpathSettings, textPathName})
        text->applyStyleSheet();
    for (FluPushButton* button :
         {buttonCurrentSelection, buttonSelectByLayer, buttonStockTop, buttonStockBottom, buttonCancel, buttonConfirm})
        button->applyStyleSheet();
    comboTool->applyStyleSheet();
    buttonToolEdit->applyStyleSheet();
    spinStartDepth->applyStyleSheet();
    spinMaxDepth->applyStyleSheet();
    editPathName->applyStyleSheet();
}

void ToolpathForm::showTools()
{
    // The tool shown before the library changed, by its number: a tool moved, renamed or measured anew stays
    // chosen; one taken out is said, never swapped for another unasked.
    const int at = comboTool->getIndex();
    // The row belongs to the old lists, so it is turned into a number before they are cleared.
    // With tools 1, 2 and 5 listed and row 2 shown, 5 is remembered; once tool 2 is taken out, 5
    // is found again at row 1. With no row shown, the number set by chooseTool stands.
    if (at >= 0 && at < listedNumbers.size()) {
        wantedNumber = listedNumbers.at(at);
        wantedCaption = listedCaptions.at(at);
    }
    const QString unit = unitName.isEmpty() ? QStringLiteral("mm") : unitName;
    listedNumbers.clear();
    listedCaptions.clear();
    // Rows are added in the library's order, and chosenTool depends on that: it hands the combo's
    // row straight to the library.
    for (const CncTool& tool : CncToolLibrary::getInstance()->tools()) {
        listedNumbers.append(tool.number);
        listedCaptions.append(tool.caption(mmPerUnit, unit));
    }
    // The first fill shows the library's first tool.
    const int index = wantedNumber < 0 ? 0 : static_cast<int>(listedNumbers.indexOf(wantedNumber));
    comboTool->setItemTexts(listedCaptions);
    // A wanted number that is not listed gives -1 and fails here. So does row 0 of a first fill
    // from an empty library; wantedCaption is then still empty, and refusal says only that no tool
    // is chosen.
    if (index >= 0 && index < listedCaptions.size()) {
        comboTool->setIndex(index);
    } else {
        // Gone for good: a new tool given its number later is another tool, never taken in its place.
        wantedNumber = kGoneNumber;
        comboTool->setIndex(-1);
        comboTool->setText(tr("Choose a tool"));
    }
    comboTool->applyPopupItemData();
}

FluToolButton* ToolpathForm::settingButton(QWidget* parent, const char* picture, bool checked, const char* field)
{
    auto* button = new FluToolButton(parent);
    button->setProperty(FieldProperty, QString::fromLatin1(field));
    FluScale::setFixedSize(button, kSettingButton, kSettingButton);
    button->setButtonType(FluToolButtonType::ImageButton);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCheckable(true);
    button->setChecked(checked);
    // A picture path that cannot be loaded gives a null QPixmap, so the button then has no picture
    // but still works.
    button->setIcon(QPixmap(QString::fromLatin1(picture)), kSettingIcon);
    return button;
}

// To be called once, after both builders: a second call would connect each button again and run
// its action twice a click. The lambdas hold a plain pointer to this form, which therefore has to
// outlive the connections.
void ToolpathForm::connectCommon(FluDialog* dialog, QObject* context, std::function<Needs()> needs,
                                 std::function<void()> askLibrary)
{
    // Cancel and Confirm are tied to the dialog, the other connections to context.
    QObject::connect(buttonCancel, &FluPushButton::clicked, dialog, &QDialog::reject);
    // needs is called at each click, not here, so it sees the settings as they are when the user
    // confirms.
    QObject::connect(buttonConfirm, &FluPushButton::clicked, dialog,
                     [this, dialog, needs = std::move(needs)] { confirm(dialog, needs()); });
    QObject::connect(buttonStockTop, &FluPushButton::clicked, context,
                     [this, dialog] { takeStockDepth(dialog, true); });
    QObject::connect(buttonStockBottom, &FluPushButton::clicked, context,
                     [this, dialog] { takeStockDepth(dialog, false); });
    QObject::connect(buttonToolEdit, &FluToolButton::clicked, context,
                     [this, dialog, askLibrary = std::move(askLibrary)] { editTool(dialog, askLibrary); });
    // The library can outlast the form, so context is what ends this connection; without it a
    // later change would call showTools on a form that is gone.
    QObject::connect(CncToolLibrary::getInstance(), &CncToolLibrary::toolsChanged, context, [this] { showTools(); });
}

void ToolpathForm::takeStockDepth(FluDialog* dialog, bool top)
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // A missing facade and a stock not set up both end as nullopt and get the same alert.
    const std::optional<LC_Stock::Settings> stock = facade != nullptr ? facade->getStockSetUp() : std::nullopt;
    if (!stock) {
        CncForm::alert(dialog, tr("The depth was not changed"),
                       tr("No stock is set up yet, so its top and bottom are not known. Set it up with Set Stock on "
                          "the CNC palette, then try again."));
        return;
    }
    // showLength keeps the stock's depth in whole millimetre precision behind the rounded value,
    // so the toolpath gets the depth itself and not what the field displays.
    if (top)
        showLength(spinStartDepth, LC_Stock::topDepth(*stock));
    else
        showLength(spinMaxDepth, LC_Stock::bottomDepth(*stock));
}

void ToolpathForm::editTool(FluDialog* dialog, const std::function<void()>& askLibrary)
{
    // Opening the library leaves the form as it is; a tool added there reaches the combo through
    // toolsChanged.
    if (!toolChosen()) {
        askLibrary();
        return;
    }
    // The connection is made together with the form, inside this branch: made at each opening, it
    // would run chooseTool once more for every earlier one.
    if (toolForm == nullptr) {
        toolForm = new DlgToolEdit(dialog);
        // The form has put the tool into the library: the combo keeps it chosen, a new number too.
        QObject::connect(toolForm, &QDialog::accepted, dialog, [this] { chooseTool(toolForm->tool().cut()); });
    }
    // Filled at each opening, because the same form is reused for whichever tool is chosen now.
    toolForm->setTool(chosenTool(), comboTool->getIndex());
    toolForm->moveToCenter();
    // open returns at once, so the result comes through the accepted signal and not from this
    // call.
    toolForm->open();
}

void ToolpathForm::keepOneFeature(FluPushButton* toggled)
{
    CncForm::keepOneChecked(toggled, {buttonCurrentSelection, buttonSelectByLayer});
}

// Goes through all fields while mmPerUnit still holds the old unit and switches it only at the
// end. A field showing a length but not passed in more would keep its old number and be read in
// the new unit.
bool ToolpathForm::followUnit(std::initializer_list<std::pair<ClampedSpinBox*, double>> more)
{
    const double shown = ViewWindow::installedMmPerUnit();
    if (shown == mmPerUnit)
        return false;
    const auto convert = [this, shown](ClampedSpinBox* field, double low, double high) {
        // Read first, before new decimals or a new range can change what the field shows.
        const double mm = millimetres(field);
        field->setDecimals(shown == 1.0 ? kMmDecimals : kInchDecimals);
        field->setRange(low / shown, high / shown);
        // showLength divides by mmPerUnit, so the new unit is lent to it and then taken back for
        // the next field. Going from millimetres to inches, a typed 12.7 becomes 0.5; without the
        // way back, a 12.7 typed in the second field would be read as 12.7 * 25.4 = 322.58 mm.
        const double before = mmPerUnit;
        mmPerUnit = shown;
        showLength(field, mm);
        mmPerUnit = before;
    };
    for (ClampedSpinBox* depth : {spinStartDepth, spinMaxDepth})
        convert(depth, -RS_ToolpathConfig::DepthLimit, RS_ToolpathConfig::DepthLimit);
    // These fields start at 0, unlike the depths, which may be negative.
    for (const auto& [field, limit] : more)
        convert(field, 0.0, limit);
    mmPerUnit = shown;
    return true;
}

// Picks the name by mmPerUnit, so it has to come after followUnit when the unit has changed.
void ToolpathForm::showUnitName(const char* context, const Texts& texts)
{
    unitName = QCoreApplication::translate(context, texts[mmPerUnit == 1.0 ? Millimetres : Inches]);
    unitStartDepth->setText(unitName);
    unitMaxDepth->setText(unitName);
    // The tools' diameters in the same unit.
    showTools();
}

double ToolpathForm::millimetres(const ClampedSpinBox* field) const
{
    // The exact comparison works because the kept value was read back from the same field. A
    // number typed over and then typed back gives the kept length again.
    const auto shown = shownLengths.find(field);
    if (shown != shownLengths.end() && shown->second.first == field->value())
        return shown->second.second;
    // A typed value is converted as it stands: 0.5 shown in inches gives 12.7 mm.
    return field->value() * mmPerUnit;
}

// Meant to be asked after toolChosen, as refusal and editTool do: with no tool chosen the combo's
// index is -1.
CncTool ToolpathForm::chosenTool() const { return CncToolLibrary::getInstance()->tool(comboTool->getIndex()); }

bool ToolpathForm::toolChosen() const
{
    const int at = comboTool->getIndex();
    return at >= 0 && at < listedNumbers.size();
}

int ToolpathForm::featureMode() const
{
    if (buttonCurrentSelection->isChecked())
        return 0;
    return buttonSelectByLayer->isChecked() ? 1 : 0;
}

// The first reason found is the one told: depths, chosen tool, name, the tool's measures, then
// open paths. The tool's measures come after the check that one is chosen, since they are read
// from it.
QString ToolpathForm::refusal(Needs needs) const
{
    // Both fields show the same unit, so they are compared as shown, without converting. Equal
    // depths pass; a start of 5 with a maximum of 3 is refused.
    const double start = spinStartDepth->value();
    const double max = spinMaxDepth->value();
    // Depths are millimetres below the surface: the passes go down from the start to the maximum.
    if (start > max)
        return tr("The start depth (%1 %3) lies below the maximum depth (%2 %3): the passes would go up. "
                  "Make the maximum depth the larger one.")
            .arg(start)
            .arg(max)
            .arg(unitName);
    if (!toolChosen())
        return wantedCaption.isEmpty()
            ? tr("No tool is chosen. Choose a tool.")
            : tr("The tool %1 is no longer in the tool library. Choose a tool.").arg(wantedCaption);
    // The edited toolpath's id goes along, -1 for a new one, so the name is judged for that
    // toolpath.
    if (const QString name = nameRefusal(editPathName->text(), editedToolpath); !name.isEmpty())
        return name;
    const CncTool tool = chosenTool();
    if (tool.diameter <= 0.0)
        return tr("The tool %1 has a diameter of 0: no path can be cut with it. Choose another tool.")
            .arg(tool.caption());
    if (tool.cutDepth <= 0.0)
        return tr("The tool %1 has a step-down (cut depth) of 0: it would never reach the depth. Choose "
                  "another tool.")
            .arg(tool.caption());
    // Closing an open path for it would cut across the gap between its ends, which the drawing never shows.
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // A contour on the line can follow an open path, so Path needs no look at the shapes. Sides
    // and Inside go on to the check below.
    if (needs == Needs::Path || facade == nullptr)
        return QString();
    // An edit is of the shapes that keep the toolpath, a new one of the selection.
    if (editedToolpath >= 0 ? !facade->toolpathHoldsOpenPath(editedToolpath) : !facade->selectionHoldsOpenPath())
        return QString();
    // Only the wording differs from here: Sides can be mended by another setting of the same form,
    // while Inside needs a closed path or a different kind of toolpath.
    if (needs == Needs::Sides)
        return tr("The selection holds an open path, whose ends do not meet: it has no inside or outside for the "
                  "cutter to keep to. Choose the contour on the line (the middle picture) to cut along it, or close "
                  "the path first.");
    return tr("The selection holds an open path, whose ends do not meet: it has no inside to clear. Close the path "
              "first, or give it a contour on the line.");
}

void ToolpathForm::confirm(FluDialog* dialog, Needs needs) const
{
    // Has to come before refusal, which reads the fields' values: a number still being typed would
    // otherwise be judged, and used, as its earlier value.
    ClampedSpinBox::commitAll(dialog);
    const QString reason = refusal(needs);
    if (reason.isEmpty()) {
        dialog->accept();
        return;
    }
    // The dialog is not closed on this way out, so the user can correct the value and confirm
    // again.
    CncForm::alert(dialog, editedToolpath < 0 ? tr("No toolpath was made") : tr("The toolpath was not changed"),
                   reason);
}
