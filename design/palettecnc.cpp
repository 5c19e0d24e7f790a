// The CNC palette: its dialogs, the stock and toolpath values handed on, and the list of the toolpaths the drawing's
// shapes carry.
#include "palettecnc.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLoggingCategory>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QSpacerItem>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "dlgalertdialog.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "dlgstocksetup.h"
#include "dlgtoollibrary.h"
#include "fluscale.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscrollbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "formfollow.h"
#include "fluvboxlayout.h"
#include "palettecncprivate.h"
#include "machinemodewindow.h"
#include "msgtype.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_toolpathconfig.h"
#include "toolpathform.h"
#include "toolpathtreeview.h"
#include "toolpathtreeviewmodel.h"
#include "viewwindow.h"
#include "lc_designlog.h"


namespace {
// Builds the CNC page and carries values between its dialogs and the drawing. A button opens a
// dialog that is made on first use and kept; its acceptance comes back through a slot, which reads
// the fields and hands them to the facade. The facade holds the toolpaths, and the list is only a
// view of them, so code that changes a toolpath calls updateToolpaths afterwards to read them
// again. One form serves both making and editing a toolpath, and editedToolpath() tells the
// accepting slot which it is. The main windows and the facade are looked up at each use and may be
// null.
constexpr int kGeneratorSide = 64;
// The button strip keeps its height at every pixel ratio.
constexpr int kButtonStripHeight = 76;
// Zero XY index 0: the stock is centred on the origin.
constexpr int kZeroXYCenter = 0;

FluToolButton* makeGeneratorButton(QWidget* parent, const char* picture)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, kGeneratorSide, kGeneratorSide);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QPixmap(QString::fromLatin1(picture)), kGeneratorSide);
    button->applyStyleSheet();
    return button;
}

// The toolpath every selected shape holds of its own; -1 when nothing is selected, a shape holds none or they differ.
int selectionHolds(const std::vector<int>& held)
{
    // Ids {4, 4, 4} give 4 and {4, 7} gives -1. Shapes without a toolpath report a negative id, so
    // {4, -1} differs and gives -1, while {-1, -1} agrees on -1 and returns it as the front value.
    if (held.empty() || std::any_of(held.begin(), held.end(), [&held](int id) { return id != held.front(); }))
        return -1;
    return held.front();
}

// Makes the dialog on first use and wires its acceptance once.
template <typename Dialog, typename Slot> Dialog* madeOnce(Dialog*& dialog, PaletteCNC* palette, Slot accepted)
{
    // The pointer is taken by reference, so the palette's own member is filled and the next call
    // finds the dialog. The connection belongs inside this branch: made on each call, it would run
    // the slot several times for one acceptance.
    if (dialog == nullptr) {
        dialog = new Dialog(palette);
        QObject::connect(dialog, &QDialog::accepted, palette, accepted);
    }
    return dialog;
}

// The same, shown.
template <typename Dialog, typename Slot> void dialogOnce(Dialog*& dialog, PaletteCNC* palette, Slot accepted)
{
    // show() returns at once; the result arrives later through the accepted slot.
    madeOnce(dialog, palette, accepted)->show();
}

// A toolpath form made once, whose tool edit button opens the palette's one tool library when no tool is chosen.
template <typename Form, typename Slot> Form* toolpathFormOnce(Form*& form, PaletteCNC* palette, Slot accepted)
{
    // Tested here as well as in madeOnce, which fills the pointer: afterwards there would be no
    // telling whether the tool library signal still has to be connected.
    if (form == nullptr) {
        madeOnce(form, palette, accepted);
        QObject::connect(form, &Form::toolLibraryAsked, palette, &PaletteCNC::onButtonToolLibraryClicked);
    }
    return form;
}
} // namespace

void PaletteCNCPrivate::setupUi(QWidget* palette)
{
    const float r = FluScale::ratio();
    auto* outer = new FluVBoxLayout(palette);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(palette);
    body->setObjectName(QStringLiteral("Body"));
    outer->addWidget(body);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(16);
    bodyLayout->setContentsMargins(16, 16, 16, 0);

    buttonWidget = new QWidget(body);
    buttonWidget->setObjectName(QStringLiteral("ButtonWidget"));
    buttonWidget->setFixedHeight(kButtonStripHeight);
    auto* strip = new FluHBoxLayout(buttonWidget);
    strip->setSpacing(8);
    strip->setContentsMargins(0, 0, 0, 0);
    buttonStock = new FluPushButton(buttonWidget);
    FluScale::setFixedHeight(buttonStock, 32);
    buttonToolLibrary = new FluPushButton(buttonWidget);
    FluScale::setFixedHeight(buttonToolLibrary, 32);
    buttonToolLibrary->setIcon(FluIconType::ModeCNC);
    buttonToolLibrary->setIconSize(24);
    strip->addWidget(buttonStock);
    strip->addWidget(buttonToolLibrary);
    bodyLayout->addWidget(buttonWidget);

    textGenerator = new FluText(body);
    textGenerator->setBold(true);
    bodyLayout->addWidget(textGenerator);

    auto* grid = new FluGridLayout();
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    buttonContour = makeGeneratorButton(body, ":/res/drawable/toolpath_contour.png");
    buttonPocket = makeGeneratorButton(body, ":/res/drawable/toolpath_pocket.png");
    buttonVCarve = makeGeneratorButton(body, ":/res/drawable/toolpath_vcarve.png");
    buttonDrill = makeGeneratorButton(body, ":/res/drawable/toolpath_drill.png");
    buttonEmboss = makeGeneratorButton(body, ":/res/drawable/toolpath_emboss.png");
    buttonGCode = makeGeneratorButton(body, ":/res/drawable/toolpath_gcode.png");
    grid->addWidget(buttonContour, 0, 0);
    grid->addWidget(buttonPocket, 0, 2);
    grid->addWidget(buttonVCarve, 0, 4);
    grid->addWidget(buttonDrill, 0, 6);
    // The buttons stand in the even columns, and these expanding spacers in the odd ones share the
    // spare width, so the first row spreads from edge to edge. The layout takes ownership of the
    // spacers.
    for (int column : {1, 3, 5})
        grid->addItem(new QSpacerItem(24, 24, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
    grid->addWidget(buttonEmboss, 1, 0);
    grid->addWidget(buttonGCode, 2, 0);
    bodyLayout->addLayout(grid);

    listWidget = new QWidget(body);
    listWidget->setObjectName(QStringLiteral("ToolpathListWidget"));
    // Expanding in height, the list takes the room the rows above leave over.
    listWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* listLayout = new FluVBoxLayout(listWidget);
    listLayout->setSpacing(12);
    listLayout->setContentsMargins(0, 16, 0, 0);
    textToolpath = new FluText(listWidget);
    textToolpath->setBold(true);
    treeToolpath = new ToolpathTreeView(listWidget);
    treeToolpath->setObjectName(QStringLiteral("TreeToolpath"));
    // Starts from the palette's font and changes only the size, so the family stays that of the
    // page.
    QFont font = palette->font();
    font.setPixelSize(FluScale::scaled(14, r));
    treeToolpath->setFont(font);
    treeToolpath->setHeaderHidden(true);
    // A view does not own its model, so the model is given listWidget as its parent. Setting it
    // also creates the selection model that updateToolpaths works with, so this must come before
    // the first update.
    model = new ToolpathTreeViewModel(listWidget);
    treeToolpath->setModel(model);
    auto* scrollBar = new FluScrollBar(treeToolpath->verticalScrollBar(), treeToolpath);
    scrollBar->setIsAnimation(true);
    listLayout->addWidget(textToolpath);
    listLayout->addWidget(treeToolpath);
    bodyLayout->addWidget(listWidget);

    // Both calls write to the buttons and texts made above, so they come last.
    retranslateUi(palette);
    applyStyleSheet(palette);
}

void PaletteCNCPrivate::retranslateUi(QWidget*)
{
    // The context is named outright so that these texts are found under PaletteCNC, the same
    // context as the palette's own tr() calls.
    buttonStock->setText(QCoreApplication::translate("PaletteCNC", "Set Stock"));
    buttonToolLibrary->setText(QCoreApplication::translate("PaletteCNC", "Tool Library"));
    textGenerator->setText(QCoreApplication::translate("PaletteCNC", "Toolpath Generator"));
    textToolpath->setText(QCoreApplication::translate("PaletteCNC", "Toolpath"));
}

void PaletteCNCPrivate::applyStyleSheet(QWidget* palette)
{
    const bool dark = themeMode == FluThemeType::Dark;
    // The list keeps its light plate in both themes: the tree draws its titles dark.
    palette->setStyleSheet(
        QStringLiteral("#Body{background:%1;}#ButtonWidget{border-bottom:1px solid #F3F3F3;}"
                       "#ToolpathListWidget{border-top:1px solid #F3F3F3;}"
                       "#TreeToolpath{background:#F9F9F9;border:1px solid #F9F9F9;border-radius:4px;}")
            .arg(FluUtils::colorToARGB(dark ? QColor(0x43, 0x43, 0x43) : QColor(0xFF, 0xFF, 0xFF))));
    // These widgets have a style of their own and must be told to apply it again; the sheet above
    // covers only the plates and the tree.
    buttonStock->applyStyleSheet();
    buttonToolLibrary->applyStyleSheet();
    for (FluText* text : {textGenerator, textToolpath})
        text->applyStyleSheet();
}

PaletteCNC::PaletteCNC(QWidget* parent) : QWidget(parent), d(std::make_unique<PaletteCNCPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    // setupUi creates the buttons, tree and model that createConnections dereferences, so the
    // order is fixed.
    d->setupUi(this);
    createConnections();
}

// The dialogs are children of the palette and go with it.
PaletteCNC::~PaletteCNC() = default;

// The model stays owned by the list widget; callers may use it while the palette lives but must
// not delete it.
ToolpathTreeViewModel* PaletteCNC::getToolpathModel() const { return d->model; }

// Reads the carried toolpaths from the facade, gives them to the model, then makes the row of the
// toolpath shared by the selected shapes current. Without a facade the list is emptied and no row
// is current.
void PaletteCNC::updateToolpaths()
{
    std::vector<ToolpathTreeViewModel::Toolpath> toolpaths;
    int held = -1;
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade()) {
        for (int id : facade->getCarriedToolpathIds()) {
            // getToolpath gives null for an id it cannot find; that id is left out of the list.
            if (const std::unique_ptr<RS_ToolpathConfig> toolpath = facade->getToolpath(id))
                toolpaths.push_back({id, QString::fromStdString(toolpath->name), toolpath->enabled});
        }
        held = selectionHolds(facade->getSelectedToolpathIds());
    }
    // Called before the early return, since names and enabled states can change while the
    // selection stays the same.
    const bool rowsChanged = d->model->showToolpaths(toolpaths);
    // Rows made again have no current row: the selection's is shown again.
    if (held == selectedToolpath && !rowsChanged)
        return;
    // Remembered so that a later refresh with the same selection leaves the current row alone. A
    // row the user clicked therefore stays current until the selection's toolpath changes or the
    // rows are made again.
    selectedToolpath = held;
    QItemSelectionModel* rows = d->treeToolpath->selectionModel();
    // The index is invalid when the list has no row for held; clear() then drops both the
    // selection and the current row.
    const QModelIndex row = d->model->indexOfToolpath(held);
    if (row.isValid())
        rows->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    else
        rows->clear();
}

// Puts the palette's dialogs away when the page is left. They are windows of their own, and Qt
// does not hide those along with a parent that is only a widget inside a page.
void PaletteCNC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window minimised hides its pages too, and its dialogs with it.
    if (event->spontaneous())
        return;
    // The element type is spelled out because the pointers are of different dialog classes. One
    // that was never opened is still null. Hiding is not accepting, so no values are handed on,
    // and the object is kept for the next click.
    for (QWidget* dialog : std::initializer_list<QWidget*>{stockSetup, toolLibrary, contour, pocket}) {
        if (dialog != nullptr)
            dialog->hide();
    }
}

void PaletteCNC::onButtonStockSetupClicked() { dialogOnce(stockSetup, this, &PaletteCNC::onDialogStockSetupAccepted); }

// Serves the palette's button and the toolLibraryAsked signal of both forms, so they share one
// library dialog.
void PaletteCNC::onButtonToolLibraryClicked()
{
    dialogOnce(toolLibrary, this, &PaletteCNC::onDialogToolLibraryAccepted);
    // Asked for from a toolpath form, it comes in front of it.
    toolLibrary->raise();
    toolLibrary->activateWindow();
}

// Not a plain query: with a main window but nothing selected, it also tells the user to select
// something. Without a main window it returns false in silence. Call it only where the user has
// just asked for something that needs a selection.
bool PaletteCNC::hasSelection() const
{
    ProjectWindow* window = ProjectWindow::get();
    if (window == nullptr)
        return false;
    if (window->getSelectedEntityCount() <= 0) {
        window->notifySelectEntity();
        return false;
    }
    return true;
}

// Returns true when the new toolpath may go to the selection: at once if no selected shape holds
// one, otherwise only if the user agrees to replace. The name is only shown in the question.
bool PaletteCNC::replaceAgreed(const QString& name)
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // With no facade there is nothing to replace and so nothing to ask; the callers test the
    // facade themselves before making the toolpath.
    if (facade == nullptr)
        return true;
    int holders = 0;
    // Each name once: two toolpaths may share one.
    QStringList names;
    for (int id : facade->getSelectedToolpathIds()) {
        if (id < 0)
            continue;
        // Shapes are counted here, distinct names below: three shapes holding A, A and B give 3
        // holders and the two names "A" and "B".
        ++holders;
        const QString held = tr("\"%1\"").arg(QString::fromStdString(facade->getToolpathName(id)));
        if (!names.contains(held))
            names << held;
    }
    if (holders == 0)
        return true;
    // The names go in through the arg() that takes two strings at once, which replaces both marks
    // in one pass. With chained calls, a toolpath whose name contains "%2" would have that part
    // replaced too. The count is put in first, as it cannot contain a mark.
    const QString message = holders == 1
        ? tr("A selected shape already has the toolpath %1. A shape has one toolpath: \"%2\" takes its place, or "
             "Cancel keeps it.")
              .arg(names.first(), name)
        : tr("%1 selected shapes already have a toolpath (%2). A shape has one toolpath: \"%3\" takes their place, "
             "or Cancel keeps theirs.")
              .arg(holders)
              .arg(names.join(tr(", ")), name);
    DlgAlertDialog question(window());
    question.setWindowTitle(tr("Toolpath"));
    question.setIcon(MsgWarningBlue);
    question.setTitle(tr("Replace the toolpath?"));
    question.setMessage(message);
    question.setPositiveButton(tr("Replace"), {});
    question.moveToCenter();
    // exec() blocks until the question is answered; any result but Accepted keeps the old
    // toolpaths.
    return question.exec() == QDialog::Accepted;
}

void PaletteCNC::onButtonContourClicked()
{
    if (!hasSelection())
        return;
    toolpathFormOnce(contour, this, &PaletteCNC::onDialogContourAccepted)->show();
    // Called on every click, because the form may last have been used to edit; the accepting slot
    // takes the edit road while editedToolpath() is 0 or more.
    contour->makeNew();
}

// A pocket, too, goes to the selection only: without one it would be a toolpath nothing uses.
void PaletteCNC::onButtonPocketClicked()
{
    if (!hasSelection())
        return;
    toolpathFormOnce(pocket, this, &PaletteCNC::onDialogPocketAccepted)->show();
    pocket->makeNew();
}

// Opens the form that fits the toolpath, filled with its values. No selection is needed, since the
// change goes to the toolpath by its id. An id the facade does not know, or no facade, opens
// nothing.
void PaletteCNC::editToolpath(int id)
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    const std::unique_ptr<RS_ToolpathConfig> toolpath = facade != nullptr ? facade->getToolpath(id) : nullptr;
    if (toolpath == nullptr)
        return;
    QDialog* form = nullptr;
    // Only the pocket type has its own form here; any other type opens as a contour.
    if (toolpath->type == RS_ToolpathConfig::PocketType) {
        toolpathFormOnce(pocket, this, &PaletteCNC::onDialogPocketAccepted)->editToolpath(*toolpath);
        form = pocket;
    } else {
        toolpathFormOnce(contour, this, &PaletteCNC::onDialogContourAccepted)->editToolpath(*toolpath);
        form = contour;
    }
    form->show();
    // The form may already be open behind another window, where show() alone would not bring it
    // forward.
    form->raise();
}

// Carries out a choice from the list's menu. Cases that change the drawing at once break out of
// the switch and reach the refresh at the end; Edit and Rename return, because their change comes
// later through slots that refresh the list themselves.
void PaletteCNC::onToolpathEntryChosen(int entry, const QModelIndex& index)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    const int id = d->model->toolpathAt(index);
    const std::unique_ptr<RS_ToolpathConfig> toolpath = facade != nullptr ? facade->getToolpath(id) : nullptr;
    if (toolpath == nullptr)
        return;
    switch (entry) {
    case ToolpathTreeView::BringToFront:
    case ToolpathTreeView::SendToBack:
        // The comparison is the direction: true for BringToFront, false for SendToBack.
        facade->slotPathMove(id, entry == ToolpathTreeView::BringToFront);
        break;
    case ToolpathTreeView::Edit:
        editToolpath(id);
        return;
    case ToolpathTreeView::Delete:
        facade->slotPathRemove(id);
        break;
    case ToolpathTreeView::Disable:
        // The entry is checked while the toolpath is disabled: chosen then, it enables it.
        facade->slotPathEnable(id, !toolpath->enabled);
        break;
    case ToolpathTreeView::Copy: {
        // Named next in the drawing's sequence, as a new toolpath of its kind would be.
        const QString name = toolpath->type == RS_ToolpathConfig::PocketType
            ? QCoreApplication::translate("DlgPocket", "Pocket Toolpath")
            : QCoreApplication::translate("DlgContour", "Contour Toolpath");
        // A negative result means no copy was made, and the user is told why. The list is
        // refreshed either way.
        if (facade->slotPathCopy(id, ToolpathForm::nextPathName(name).toStdString()) < 0) {
            // Copies are made of shapes in the drawing or its groups: a block's or a text's pieces stay with it.
            const QString title = tr("The toolpath was not copied");
            DlgAlertDialog::tell(window(),
                                 {title, MsgWarningYellow, title,
                                  tr("Its shapes lie inside a block or a text, whose pieces are not copied apart.")});
        }
        break;
    }
    case ToolpathTreeView::Rename: {
        // Once the menu has gone and given the focus back: the row's editor takes it then.
        const QPersistentModelIndex row(index);
        // A zero timer fires once control is back in the event loop. By then the rows may have
        // changed, so the index is a persistent one, which follows its row and turns invalid if
        // the row goes. The tree is the context object: if it is destroyed first, the call is
        // dropped.
        QTimer::singleShot(0, d->treeToolpath, [this, row] {
            if (!row.isValid())
                return;
            d->treeToolpath->setCurrentIndex(row);
            d->treeToolpath->edit(row);
        });
        return;
    }
    default:
        return;
    }
    updateToolpaths();
}

// Receives the name typed into a row and lets the drawing decide on it.
void PaletteCNC::onToolpathRenameAsked(int id, const QString& name)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (facade == nullptr)
        return;
    const LC_ToolpathChanges::NameRefusal refusal = facade->slotPathRename(id, name.toStdString());
    // Refreshed before the refusal is looked at, so the row shows the name the drawing holds,
    // whether the new one was taken or not.
    updateToolpaths();
    if (refusal == LC_ToolpathChanges::NameRefusal::None)
        return;
    const QString title = tr("The toolpath was not renamed");
    DlgAlertDialog::tell(window(), {title, MsgWarningYellow, title, ToolpathForm::nameRefusalText(refusal, name)});
}

// Hands the accepted stock to two receivers, each on its own: the machine mode window gets the
// work area and the facade all six values. Either may be absent without stopping the other.
void PaletteCNC::onDialogStockSetupAccepted()
{
    if (stockSetup == nullptr)
        return;
    const double width = stockSetup->getStockWidth();
    const double height = stockSetup->getStockHeight();
    const int zeroXY = stockSetup->getStockZeroXYIndex();
    // A stock of 300 × 200 gives the rectangle (-150, -100, 300, 200) for index 0 and (0, 0, 300,
    // 200) for any other index.
    if (MachineModeWindow* window = MachineModeWindow::get()) {
        // The work area becomes the stock, centred on the origin or with its front-left corner there; the device
        // station hears the stock placed below the pages and lays the CNC jobs on it.
        if (zeroXY == kZeroXYCenter)
            window->setDeviceRect(-width / 2.0, -height / 2.0, width, height);
        else
            window->setDeviceRect(0.0, 0.0, width, height);
    }
    // The facade takes the Z index before the XY index; both go in as plain indices, so swapping
    // them would be easy to miss.
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->slotStockSetup(width, height, stockSetup->getStockThickness(), stockSetup->getStockZeroZIndex(), zeroXY,
                               stockSetup->getStockSafeHeight());
}

void PaletteCNC::onDialogToolLibraryAccepted() { qCDebug(lcDesign) << "tool library accepted"; }

void PaletteCNC::onDialogContourAccepted()
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // An edit goes to the toolpath by its id, so neither the selection nor the question about
    // replacing matters here.
    if (contour != nullptr && facade != nullptr && contour->editedToolpath() >= 0) {
        facade->slotPathContourEdit(contour->editedToolpath(), contour->getName().toStdString(), contour->getTool(),
                                    contour->getFeatureMode(), contour->getStartDepth(), contour->getMaxDepth(),
                                    contour->getContourMode(), contour->getEnableTabs(), contour->getTabsWidth(),
                                    contour->getTabsHeight(), contour->getTabsCount());
        updateToolpaths();
        return;
    }
    // The dialog does not block: the selection may have gone while it was open.
    if (contour == nullptr || !hasSelection() || !replaceAgreed(contour->getName()))
        return;
    // Tested only now because hasSelection and replaceAgreed look up what they need themselves and
    // cope without a facade.
    if (facade == nullptr)
        return;
    // Makes a new toolpath for the selected shapes, which by now are known to exist and to be free
    // of one or agreed for replacement.
    facade->slotPathContour(contour->getName().toStdString(), contour->getTool(), contour->getFeatureMode(),
                            contour->getStartDepth(), contour->getMaxDepth(), contour->getContourMode(),
                            contour->getEnableTabs(), contour->getTabsWidth(), contour->getTabsHeight(),
                            contour->getTabsCount());
    updateToolpaths();
}

// Follows the same two roads as the contour slot: an edited toolpath is changed by its id, a new
// one needs a selection and, where shapes already hold one, the user's consent. The scan angle is
// worked out first, for both roads: 45.9 becomes 45 and -45.9 becomes -45, where rounding down
// would give -46.
void PaletteCNC::onDialogPocketAccepted()
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // Whole degrees, toward zero.
    const double angle = pocket != nullptr ? std::trunc(pocket->getScanAngle()) : 0.0;
    if (pocket != nullptr && facade != nullptr && pocket->editedToolpath() >= 0) {
        facade->slotPathPocketEdit(pocket->editedToolpath(), pocket->getName().toStdString(), pocket->getTool(),
                                   pocket->getFeatureMode(), pocket->getStartDepth(), pocket->getMaxDepth(),
                                   pocket->getPocketMode(), angle);
        updateToolpaths();
        return;
    }
    // The order matters: the tests stop at the first that fails, so the question about replacing
    // is asked only while something is selected.
    if (pocket == nullptr || !hasSelection() || !replaceAgreed(pocket->getName()))
        return;
    if (facade == nullptr)
        return;
    facade->slotPathPocket(pocket->getName().toStdString(), pocket->getTool(), pocket->getFeatureMode(),
                           pocket->getStartDepth(), pocket->getMaxDepth(), pocket->getPocketMode(), angle);
    updateToolpaths();
}

// Called once from the constructor; a second call would double each connection and run the slots
// twice per click.
void PaletteCNC::createConnections()
{
    connect(d->buttonStock, &FluPushButton::clicked, this, &PaletteCNC::onButtonStockSetupClicked);
    connect(d->buttonToolLibrary, &FluPushButton::clicked, this, &PaletteCNC::onButtonToolLibraryClicked);
    connect(d->buttonContour, &FluToolButton::clicked, this, &PaletteCNC::onButtonContourClicked);
    connect(d->buttonPocket, &FluToolButton::clicked, this, &PaletteCNC::onButtonPocketClicked);
    // The view window is looked up at the click, not here, so it need not exist yet when the
    // palette is built.
    connect(d->buttonEmboss, &FluToolButton::clicked, this, [] {
        if (ViewWindow* window = ViewWindow::get())
            window->onCNCEmbossVisualizer();
    });
    connect(d->buttonGCode, &FluToolButton::clicked, this, [] {
        if (ViewWindow* window = ViewWindow::get())
            window->onMainCNCWorkflow();
    });
    connect(d->treeToolpath, &ToolpathTreeView::entryChosen, this, &PaletteCNC::onToolpathEntryChosen);
    // Once the row's editor has closed: a refusal's notice takes the keyboard from it.
    connect(d->model, &ToolpathTreeViewModel::renameAsked, this, &PaletteCNC::onToolpathRenameAsked,
            Qt::QueuedConnection);
}
