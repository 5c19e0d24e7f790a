// The tool library window.
#include "dlgtoollibrary.h"

#include <QSpacerItem>
#include <QStringList>
#include <algorithm>
#include <QStandardItemModel>
#include <QTreeView>

#include "cncform.h"
#include "filedialogs.h"
#include "fluscale.h"
#include "cnctoollibrary.h"
#include "dialogbody.h"
#include "dlgtooledit.h"
#include "dlgtoollibraryprivate.h"
#include "flucombobox.h"
#include "flugridlayout.h"
#include "formfollow.h"
#include "dlgalertdialog.h"
#include "msgtype.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "viewwindow.h"

namespace {
// Shows the tool library as a list beside the details of the chosen tool, and starts each action
// on it. The row shown is the shared state: chooseTool sets it, and edit, copy and delete act on
// it. Adding, copying and editing go through one reused tool form, which writes to the library
// itself, while import, export and delete call the library directly. The library's toolsChanged
// signal makes the window rebuild its list and captions, so the actions do not refill it
// themselves. List rows and library indexes are the same numbers.
constexpr int kToolLibraryWidth = 1100;
constexpr int kToolLibraryHeight = 720;
constexpr int kPictureWidth = 22;
constexpr int kPictureHeight = 160;
// Places after the point of a feed in mm/min.
constexpr int kMmFeedDecimals = 1;

FluPushButton* button(QWidget* parent, int width, FluPushButtonType::ButtonMode type)
{
    auto* made = new FluPushButton(parent);
    FluScale::setFixedSize(made, width, 32);
    made->setButtonType(type);
    return made;
}

FluComboBox* filter(QWidget* parent)
{
    auto* combo = new FluComboBox(parent);
    FluScale::setFixedSize(combo, 160, 32);
    return combo;
}

// A label and its value in a row of the detail grid.
void addDetail(FluGridLayout* grid, int row, FluText*& label, FluText*& value, QWidget* parent)
{
    // The pointers come in by reference, so the caller's own members are set and retranslateUi and
    // showDetails can reach the labels later.
    label = new FluText(parent);
    value = new FluText(parent);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
}
} // namespace

// Builds the window from the outside in, then fills it. The fill needs the tree's model, the
// detail labels and the title labels, so it stands after all of them.
void DlgToolLibraryPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(24);
    bodyLayout->setContentsMargins(16, 16, 16, 32);

    mainGrid = new FluGridLayout();
    mainGrid->setHorizontalSpacing(28);
    mainGrid->setVerticalSpacing(12);
    mainGrid->setContentsMargins(0, 0, 0, 0);
    mainGrid->setColumnStretch(0, 1);
    mainGrid->setColumnStretch(1, 1);

    auto* filterRow = new FluHBoxLayout();
    filterRow->setSpacing(12);
    filterRow->setContentsMargins(0, 0, 0, 0);
    textDevice = new FluText(body);
    comboDevice = filter(body);
    textMaterial = new FluText(body);
    comboMaterial = filter(body);
    filterRow->addWidget(textDevice);
    filterRow->addWidget(comboDevice);
    filterRow->addStretch();
    filterRow->addWidget(textMaterial);
    filterRow->addWidget(comboMaterial);
    mainGrid->addLayout(filterRow, 0, 0);

    treeView = new QTreeView(body);
    treeView->setObjectName(QStringLiteral("TreeView"));
    treeView->setHeaderHidden(true);
    treeView->setRootIsDecorated(false);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view is the model's parent, so the model is deleted along with it.
    toolModel = new QStandardItemModel(treeView);
    treeView->setModel(toolModel);
    mainGrid->addWidget(treeView, 1, 0);

    detailWidget = new QWidget(body);
    detailWidget->setObjectName(QStringLiteral("DetailWidget"));
    auto* detailColumn = new FluVBoxLayout(detailWidget);
    detailColumn->setSpacing(8);
    detailColumn->setContentsMargins(20, 18, 20, 28);
    textToolName = CncForm::boldText(detailWidget);
    textToolName->setTextSize(20, true);
    textToolNumber = CncForm::boldText(detailWidget);
    textToolNumber->setTextSize(15, true);
    auto* detailRow = new FluHBoxLayout();
    detailRow->setSpacing(40);
    detailRow->setContentsMargins(0, 0, 0, 0);
    detailGrid = new FluGridLayout();
    detailGrid->setHorizontalSpacing(40);
    detailGrid->setVerticalSpacing(8);
    detailGrid->setContentsMargins(0, 0, 0, 0);
    detailGrid->setColumnStretch(0, 0);
    detailGrid->setColumnStretch(1, 1);
    textGeometry = CncForm::boldText(detailWidget);
    // Headings span both columns, while the rows below them keep the label in column 0 and the
    // value in column 1.
    detailGrid->addWidget(textGeometry, 0, 0, 1, 2);
    addDetail(detailGrid, 1, textDiameter, valueDiameter, detailWidget);
    detailGrid->addItem(new QSpacerItem(16, 16, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 1, 2);
    textCuttingParameters = CncForm::boldText(detailWidget);
    detailGrid->addWidget(textCuttingParameters, 3, 0, 1, 2);
    addDetail(detailGrid, 4, textLineSpace, valueLineSpace, detailWidget);
    addDetail(detailGrid, 5, textCutDepth, valueCutDepth, detailWidget);
    addDetail(detailGrid, 6, textRpm, valueRpm, detailWidget);
    addDetail(detailGrid, 7, textFeedRate, valueFeedRate, detailWidget);
    addDetail(detailGrid, 8, textIncisionRate, valueIncisionRate, detailWidget);
    addDetail(detailGrid, 9, textComment, valueComment, detailWidget);
    valueComment->setWordWrap(true);
    // Takes up the spare height under the last row, which keeps the details together at the top.
    detailGrid->addItem(new QSpacerItem(24, 24, QSizePolicy::Minimum, QSizePolicy::Expanding), 10, 0);

    auto* sideColumn = new FluVBoxLayout();
    sideColumn->setSpacing(12);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    pictureTool = new FluText(detailWidget);
    FluScale::setFixedSize(pictureTool, kPictureWidth, kPictureHeight);
    // The pixmap is scaled by the same display factor as its label, so it fills the label exactly;
    // the picture's own proportions are not kept.
    pictureTool->setPixmap(QPixmap(QStringLiteral(":/res/drawable/img_tool_flat_end_mill.png"))
                               .scaled(FluScale::scaled(kPictureWidth), FluScale::scaled(kPictureHeight),
                                       Qt::IgnoreAspectRatio, Qt::FastTransformation));
    buttonEdit = button(detailWidget, 80, FluPushButtonType::General);
    buttonCopy = button(detailWidget, 80, FluPushButtonType::General);
    buttonDelete = button(detailWidget, 80, FluPushButtonType::General);
    sideColumn->addWidget(pictureTool);
    sideColumn->addStretch();
    sideColumn->addWidget(buttonEdit);
    sideColumn->addWidget(buttonCopy);
    sideColumn->addWidget(buttonDelete);
    detailRow->addLayout(detailGrid);
    detailRow->addLayout(sideColumn);
    detailColumn->addWidget(textToolName);
    detailColumn->addWidget(textToolNumber);
    detailColumn->addLayout(detailRow);
    mainGrid->addWidget(detailWidget, 1, 1);

    auto* actionRow = new FluHBoxLayout();
    actionRow->setSpacing(12);
    actionRow->setContentsMargins(0, 0, 0, 0);
    buttonImport = button(body, 90, FluPushButtonType::General);
    buttonExport = button(body, 90, FluPushButtonType::General);
    buttonAddTool = button(body, 90, FluPushButtonType::General);
    buttonAddGroup = button(body, 90, FluPushButtonType::General);
    for (FluPushButton* action : {buttonImport, buttonExport, buttonAddTool, buttonAddGroup})
        actionRow->addWidget(action);
    actionRow->addStretch();
    mainGrid->addLayout(actionRow, 2, 0);

    bodyLayout->addLayout(mainGrid);
    bodyLayout->addLayout(CncForm::footButtons(body, 16, buttonCancel, buttonSelect));

    // There are no groups to file tools in.
    buttonAddGroup->setEnabled(false);
    // Fills the value labels first, so that an empty library still shows details: showTools then
    // finds no row to choose and leaves these in place.
    showDetails(CncToolLibrary::defaultTool());
    showTools();
    FluScale::setFixedSize(dialog, kToolLibraryWidth, kToolLibraryHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgToolLibraryPrivate::retranslateUi(QWidget* dialog)
{
    textDevice->setText(DlgToolLibrary::tr("Device"));
    comboDevice->setText(DlgToolLibrary::tr("All"));
    textMaterial->setText(DlgToolLibrary::tr("Material"));
    comboMaterial->setText(DlgToolLibrary::tr("Cork"));
    // With no tool chosen the two titles are placeholders and follow the language. Once a tool is
    // chosen they hold its name and number and must not be overwritten.
    if (shownRow < 0) {
        textToolName->setText(DlgToolLibrary::tr("Tool Name"));
        textToolNumber->setText(DlgToolLibrary::tr("Tool Number"));
    }
    textGeometry->setText(DlgToolLibrary::tr("Geometry"));
    textDiameter->setText(DlgToolLibrary::tr("Diameter"));
    textCuttingParameters->setText(DlgToolLibrary::tr("Cutting Parameters"));
    textLineSpace->setText(DlgToolLibrary::tr("Line Space"));
    textCutDepth->setText(DlgToolLibrary::tr("Cut Depth"));
    textRpm->setText(DlgToolLibrary::tr("RPM"));
    textFeedRate->setText(DlgToolLibrary::tr("Feed Rate"));
    textIncisionRate->setText(DlgToolLibrary::tr("Incision Rate"));
    textComment->setText(DlgToolLibrary::tr("Comment"));
    buttonEdit->setText(DlgToolLibrary::tr("Edit"));
    buttonCopy->setText(DlgToolLibrary::tr("Copy"));
    buttonDelete->setText(DlgToolLibrary::tr("Delete"));
    buttonImport->setText(DlgToolLibrary::tr("Import"));
    buttonExport->setText(DlgToolLibrary::tr("Export"));
    buttonAddTool->setText(DlgToolLibrary::tr("Add Tool"));
    buttonAddGroup->setText(DlgToolLibrary::tr("Add Group"));
    buttonCancel->setText(DlgToolLibrary::tr("Cancel"));
    buttonSelect->setText(DlgToolLibrary::tr("Select"));
    dialog->setWindowTitle(DlgToolLibrary::tr("Tool Library"));
    // The inch is a word of the language: the captions and details name it anew.
    if (mmPerUnit != 1.0)
        showTools();
}

void DlgToolLibraryPrivate::applyStyleSheet(QWidget* dialog)
{
    // The added rule finds the tree and the detail panel by the object names set in setupUi; a
    // name changed in one place alone loses the border.
    dialog->setStyleSheet(CncForm::bodySheet(themeMode)
                          + QStringLiteral("#TreeView, #DetailWidget{border:1px solid #E8E8E8;border-radius:4px;}"));
    // The search goes through nested widgets, so the labels and buttons inside the detail panel
    // are covered too. The two combo boxes are not of these types and are styled one by one.
    for (FluText* text : body->findChildren<FluText*>())
        text->applyStyleSheet();
    for (FluPushButton* action : body->findChildren<FluPushButton*>())
        action->applyStyleSheet();
    comboDevice->applyStyleSheet();
    comboMaterial->applyStyleSheet();
}

QString DlgToolLibraryPrivate::lengthUnit() const
{
    // The millimetre sign is left untranslated, which lets retranslateUi skip the refill in that
    // unit.
    return mmPerUnit == 1.0 ? QStringLiteral("mm") : DlgToolLibrary::tr("inch");
}

QString DlgToolLibraryPrivate::feedUnit() const
{
    return mmPerUnit == 1.0 ? QStringLiteral("mm/min") : DlgToolLibrary::tr("inch/min");
}

// Rebuilds the list from the library and restores the choice by row number, not by tool: if tools
// were added or removed above it, the same row may now hold another one.
void DlgToolLibraryPrivate::showTools()
{
    const int chosen = shownRow;
    // Read before the loop, since both the number and the unit in each caption depend on it.
    mmPerUnit = ViewWindow::installedMmPerUnit();
    toolModel->clear();
    for (const CncTool& tool : CncToolLibrary::getInstance()->tools()) {
        auto* row = new QStandardItem(tool.caption(mmPerUnit, lengthUnit()));
        row->setEditable(false);
        toolModel->appendRow(row);
    }
    // Cleared first because chooseTool leaves the row alone when it finds none; for an empty
    // library it thus stays -1, which retranslateUi and the edit action test for.
    shownRow = -1;
    // Falls back to the first row when the old one is gone: with row 4 chosen and only four tools
    // left, rows 0 to 3 exist and row 0 is taken.
    q_ptr->chooseTool(chosen >= 0 && chosen < toolModel->rowCount() ? chosen : 0);
}

// Writes only the value labels; the name and number are set by chooseTool. The tool's figures are
// in millimetres and are divided by mmPerUnit for showing alone.
void DlgToolLibraryPrivate::showDetails(const CncTool& tool)
{
    const bool mm = mmPerUnit == 1.0;
    // Millimetres as they were always shown; inches to the places the forms show them to.
    const auto length = [&](double value, int mmDecimals) {
        // A negative count of places prints the number without padding: a diameter of 3.175 reads
        // 3.175 mm, while a line space of 0.5 with two places reads 0.50 mm. In inches the count
        // is not used.
        const QString number = mm ? (mmDecimals < 0 ? QString::number(value) : QString::number(value, 'f', mmDecimals))
                                  : QString::number(value / mmPerUnit, 'f', CncTool::InchDecimals);
        return number + QLatin1Char(' ') + lengthUnit();
    };
    const auto feed = [&](double value) {
        // Dividing also serves millimetres, where mmPerUnit is 1: a feed of 508 reads 508.0
        // mm/min, or 20 inch/min before its decimals are added.
        return QString::number(value / mmPerUnit, 'f', mm ? kMmFeedDecimals : CncTool::InchFeedDecimals)
            + QLatin1Char(' ') + feedUnit();
    };
    valueDiameter->setText(length(tool.diameter, -1));
    valueLineSpace->setText(length(tool.lineSpace, 2));
    valueCutDepth->setText(length(tool.cutDepth, 2));
    valueRpm->setText(QString::number(tool.rpm));
    valueFeedRate->setText(feed(tool.feedRate));
    valueIncisionRate->setText(feed(tool.incisionRate));
    valueComment->setText(tool.comment);
}

DlgToolLibrary::DlgToolLibrary(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgToolLibraryPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    setIsFixedSize(true);
    // Comes last, since it connects the buttons and the tree that setupUi makes.
    createConnections();
}

// Placed where the private class is complete, as unique_ptr needs to delete it.
DlgToolLibrary::~DlgToolLibrary() = default;

void DlgToolLibrary::onBtnImportClicked()
{
    const QString path = FileDialogs::openFile(this, tr("Import Tools"), tr("Tool files (*.json);;All files (*)"));
    // An empty path means that no file was picked, and nothing happens.
    if (!path.isEmpty())
        importToolFile(path);
}

void DlgToolLibrary::importToolFile(const QString& path)
{
    // The library reports failure as text, and an empty text is success. The list is not refreshed
    // here; that is left to the toolsChanged connection.
    const QString reason = CncToolLibrary::getInstance()->importFile(path);
    if (!reason.isEmpty())
        CncForm::alert(this, tr("Import failed"), tr("The tool file %1 was not imported: %2").arg(path, reason));
}

void DlgToolLibrary::onBtnExportClicked()
{
    const QString path =
        FileDialogs::saveFile(this, tr("Export Tools"), tr("Tool files (*.json)"), QStringLiteral("json"));
    if (!path.isEmpty())
        exportToolFile(path);
}

void DlgToolLibrary::exportToolFile(const QString& path)
{
    const QString reason = CncToolLibrary::getInstance()->exportFile(path);
    if (!reason.isEmpty())
        CncForm::alert(this, tr("Export failed"), tr("The tool file %1 was not written: %2").arg(path, reason));
}

// Returns 0 when no number is free, after telling the user, so callers just stop without a message
// of their own.
int DlgToolLibrary::newToolNumber()
{
    const int number = CncToolLibrary::getInstance()->freeNumber();
    if (number == 0) {
        CncForm::alert(this, tr("No tool number left"),
                       tr("Every tool number from %1 to %2 is taken: change a tool instead.")
                           .arg(CncToolLibrary::MinNumber)
                           .arg(CncToolLibrary::MaxNumber));
    }
    return number;
}

// Starts from the default tool's sizes and speeds with a free number and a name of its own. The
// library does not hold the tool until the form is accepted.
void DlgToolLibrary::onBtnAddToolClicked()
{
    CncTool tool = CncToolLibrary::defaultTool();
    tool.number = newToolNumber();
    if (tool.number == 0)
        return;
    tool.name = tr("New Tool");
    tool.comment.clear();
    openToolForm(tool, -1);
}

void DlgToolLibrary::onBtnCopyClicked()
{
    CncTool tool = CncToolLibrary::getInstance()->tool(d->shownRow);
    // Works on a copy, so the new number leaves the tool in the library untouched. Name, sizes and
    // comment carry over into the form.
    tool.number = newToolNumber();
    if (tool.number != 0)
        openToolForm(tool, -1);
}

void DlgToolLibrary::onBtnEditClicked()
{
    // The row tells the form that the library already holds this tool; on OK the form looks the
    // tool up by its values again rather than trusting the row.
    if (d->shownRow >= 0)
        openToolForm(CncToolLibrary::getInstance()->tool(d->shownRow), d->shownRow);
}

// Deletes in three stages: the library may refuse, the user is asked, and the tool is then looked
// up afresh before it goes. Each stage can end the action with nothing changed.
void DlgToolLibrary::onBtnDeleteClicked()
{
    CncToolLibrary* library = CncToolLibrary::getInstance();
    const int index = d->shownRow;
    if (index < 0 || index >= library->count())
        return;
    // Toolpaths keep their tool, but one the library no longer lists could not be told apart from a mistake.
    QStringList usedBy;
    // Toolpaths are matched by tool number. Without an installed facade there is none to ask, and
    // the list of users stays empty.
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade()) {
        for (const std::string& name : facade->getToolpathsCutWith(library->tool(index).number))
            usedBy.append(QStringLiteral("\"%1\"").arg(QString::fromStdString(name)));
    }
    // The quoted toolpath names go to the library, which decides and words the refusal; an empty
    // reason lets the delete go on.
    const QString reason = library->deleteRefusal(index, usedBy);
    if (!reason.isEmpty()) {
        CncForm::alert(this, tr("The tool was not deleted"), reason);
        return;
    }
    // The library is the user's work, kept from one start to the next, and a delete has no undo.
    const CncTool asked = library->tool(index);
    DlgAlertDialog question(this);
    question.setWindowTitle(tr("Delete Tool"));
    question.setIcon(MsgWarningYellow);
    question.setTitle(tr("Delete the tool %1?").arg(asked.caption(d->mmPerUnit, d->lengthUnit())));
    question.setMessage(tr("It is taken out of the tool library for good: a delete cannot be undone."));
    question.setPositiveButton(tr("Delete"), {});
    question.moveToCenter();
    // exec() runs its own event loop, so the library can change while the question is open. That
    // is why the tool was copied beforehand instead of keeping only its row.
    if (question.exec() != QDialog::Accepted)
        return;
    // Only the tool asked about goes, wherever the library holds it now.
    const int now = static_cast<int>(library->tools().indexOf(asked));
    // No match means the tool was edited or removed in the meantime, and the answer no longer
    // applies to anything listed.
    if (now < 0 || !library->deleteRefusal(now, usedBy).isEmpty())
        return;
    library->removeTool(now);
    // Chooses the tool that moved up into the gap, or the new last one: after deleting row 4 of
    // five, count is 4 and row 3 is taken. With an empty library this gives -1, which chooseTool
    // ignores.
    chooseTool(std::min(now, library->count() - 1));
}

void DlgToolLibrary::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // The unit can change while the window is hidden, so it is compared at each showing. showTools
    // stores the new unit, and the list is not refilled again until it differs.
    if (d->mmPerUnit != ViewWindow::installedMmPerUnit())
        d->showTools();
}

void DlgToolLibrary::openToolForm(const CncTool& tool, int index)
{
    // The form is made on first use and kept. Connecting inside this branch matters: done at each
    // opening, one OK would run chooseTool several times. The window is the form's parent and
    // deletes it.
    if (!d->toolForm) {
        d->toolForm = new DlgToolEdit(this);
        // The form has put the tool into the library.
        connect(d->toolForm, &QDialog::accepted, this, [this] { chooseTool(d->toolForm->toolIndex()); });
    }
    // Fills the form before it opens. open() returns at once, so the outcome arrives through the
    // accepted signal and not here.
    d->toolForm->setTool(tool, index);
    d->toolForm->moveToCenter();
    d->toolForm->open();
}

// Brings the row number, the tree's highlight and the details into step. An index without a row,
// such as -1 or 0 in an empty list, leaves everything as it was.
void DlgToolLibrary::chooseTool(int index)
{
    const QModelIndex row = d->toolModel->index(index, 0);
    if (!row.isValid())
        return;
    d->shownRow = index;
    // Does not emit clicked, the signal that leads here from the tree, so the call does not come
    // back around.
    d->treeView->setCurrentIndex(row);
    const CncTool tool = CncToolLibrary::getInstance()->tool(index);
    d->textToolName->setText(tool.name);
    d->textToolNumber->setText(QStringLiteral("#%1").arg(tool.number));
    d->showDetails(tool);
}

void DlgToolLibrary::createConnections()
{
    connect(d->buttonImport, &FluPushButton::clicked, this, &DlgToolLibrary::onBtnImportClicked);
    connect(d->buttonExport, &FluPushButton::clicked, this, &DlgToolLibrary::onBtnExportClicked);
    connect(d->buttonAddTool, &FluPushButton::clicked, this, &DlgToolLibrary::onBtnAddToolClicked);
    connect(d->buttonCopy, &FluPushButton::clicked, this, &DlgToolLibrary::onBtnCopyClicked);
    connect(d->buttonEdit, &FluPushButton::clicked, this, &DlgToolLibrary::onBtnEditClicked);
    connect(d->buttonDelete, &FluPushButton::clicked, this, &DlgToolLibrary::onBtnDeleteClicked);
    // Reports a failed save whichever action caused it; the change itself remains in memory.
    connect(CncToolLibrary::getInstance(), &CncToolLibrary::saveFailed, this, [this](const QString& reason) {
        CncForm::alert(this, tr("Tool library not kept"),
                       tr("The tool library could not be written to %1: %2 The change holds until the program ends.")
                           .arg(CncToolLibrary::filePath(), reason));
    });
    connect(d->buttonCancel, &FluPushButton::clicked, this, &QDialog::reject);
    connect(d->buttonSelect, &FluPushButton::clicked, this, &QDialog::accept);
    connect(d->treeView, &QTreeView::clicked, this, [this](const QModelIndex& index) { chooseTool(index.row()); });
    // The private object is the context, so the connection ends when it is destroyed. With the
    // dialog as context it would last a little longer than d, which the lambda uses. showTools
    // runs first because retranslateUi decides on the placeholder titles from the row it leaves.
    connect(CncToolLibrary::getInstance(), &CncToolLibrary::toolsChanged, d.get(), [this] {
        d->showTools();
        d->retranslateUi(this);
    });
}
