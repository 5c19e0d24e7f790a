// The material library dialog and its add-material form.
#include "dlgmateriallibrary.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringList>

#include "appdirs.h"
#include "dlgmateriallibraryprivate.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutabbar.h"
#include "fluthemefollow.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "materialparameterform.h"
#include "materialrecord.h"
#include "materialwindow.h"

namespace {
// Dialog size in design units; FluScale turns it into the size on screen. The numbers in setupUi
// are in the same units, so a change here has to be carried through the column sums there.
constexpr int kLibraryWidth = 560;
constexpr int kLibraryHeight = 520;
constexpr int kListColumnWidth = 200;
// More names would push the list out of the dialog, whose size is fixed.
constexpr int kRefusedNamed = 3;

// The type is set before applyStyleSheet because the look is made by that call. Width is in design
// units, and the height of 32 is shared by the buttons of both dialogs in this file.
FluPushButton* libraryPushButton(QWidget* parent, int width, FluPushButtonType::ButtonMode type)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedSize(button, width, 32);
    button->setButtonType(type);
    button->applyStyleSheet();
    return button;
}

// Builds one of the small icon buttons above the material list. As with the push buttons,
// applyStyleSheet comes last, and a later change of state needs another call.
FluToolButton* libraryToolButton(QWidget* parent, FluIconType::IconName icon)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, 24, 24);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->applyStyleSheet();
    return button;
}

// The look's colours by theme: body, text, list border, list background, area border, area background.
struct LibraryColours {
    // The fields are filled by position in the two tables below, so a new colour goes at the same
    // place in the struct and in both tables.
    const char* body;
    const char* text;
    const char* listBorder;
    const char* listBackground;
    const char* areaBorder;
    const char* areaBackground;
};
// Both tables hold six entries in field order. In the light one the text is #000000 on a list
// background of #FFFFFF; in the dark one it is #FFFFFF on #363636.
const LibraryColours kLibraryLight = {"#FFFFFF", "#000000", "#E8E8E8", "#FFFFFF", "#E8E8E8", "#FFFFFF"};
const LibraryColours kLibraryDark = {"#434343", "#FFFFFF", "#363636", "#363636", "#3F3F3F", "#3F3F3F"};
} // namespace

// Builds the widget tree from the outside in: a row with the list column and the parameter column,
// then the message and the buttons below. Texts and colours are left to retranslateUi and
// applyStyleSheet at the end, so that a language or theme change can run those two again without
// rebuilding anything.
void DlgMaterialLibraryPrivate::setupUi()
{
    QDialog* q = q_ptr;
    FluScale::setFixedSize(q, kLibraryWidth, kLibraryHeight);
    auto* outer = new FluHBoxLayout(q);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(q);
    // The object names set in this method are the selectors of applyStyleSheet. Renaming one here
    // without changing it there silently drops its colours.
    body->setObjectName(QStringLiteral("Body"));
    outer->addWidget(body);
    auto* bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(42);
    bodyLayout->setContentsMargins(20, 24, 20, 32);
    auto* mainRow = new FluHBoxLayout();
    mainRow->setSpacing(16);
    mainRow->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(mainRow, 1);

    auto* left = new QWidget(body);
    FluScale::setFixedWidth(left, kListColumnWidth);
    auto* leftLayout = new FluVBoxLayout(left);
    leftLayout->setSpacing(10);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* header = new FluHBoxLayout();
    header->setSpacing(8);
    header->setContentsMargins(0, 0, 0, 0);
    labList = new QLabel(left);
    header->addWidget(labList);
    header->addStretch();
    btnFront = libraryToolButton(left, FluIconType::LayerFront);
    btnBack = libraryToolButton(left, FluIconType::LayerBack);
    btnDelete = libraryToolButton(left, FluIconType::LayerDelete);
    // Nothing reorders or deletes a record here: disabled, as Import and Export are.
    for (FluToolButton* b : {btnFront, btnBack, btnDelete}) {
        b->setEnabled(false);
        b->applyStyleSheet(); // the look follows the enabled state only when re-applied
    }
    header->addWidget(btnFront);
    header->addWidget(btnBack);
    header->addWidget(btnDelete);
    leftLayout->addLayout(header);
    list = new QListWidget(left);
    list->setObjectName(QStringLiteral("ListWidget"));
    leftLayout->addWidget(list);
    mainRow->addWidget(left);

    auto* right = new FluVBoxLayout();
    right->setSpacing(10);
    right->setContentsMargins(0, 0, 0, 0);
    labParams = new QLabel(body);
    right->addWidget(labParams);
    paramsArea = new QWidget(body);
    paramsArea->setObjectName(QStringLiteral("ParamsAreaWidget"));
    // Makes this plain QWidget paint the border and background that the style sheet gives it.
    paramsArea->setAttribute(Qt::WA_StyledBackground);
    auto* areaLayout = new FluVBoxLayout(paramsArea);
    areaLayout->setSpacing(0);
    areaLayout->setContentsMargins(20, 20, 20, 0);
    tabBar = new FluTabBar(paramsArea);
    // 264 is what the width leaves: 560 less the body margins of 2 x 20, the list column of 200,
    // the gap of 16 and the area margins of 2 x 20. Change one of these and the tab bar no longer
    // fills its area exactly.
    FluScale::setFixedSize(tabBar, 264, 28);
    areaLayout->addWidget(tabBar);
    pages = new QStackedWidget(paramsArea);
    // The page order is line, fill, image and must match the order of the tabs in retranslateUi,
    // since the tab index is passed straight on as the page index.
    pages->addWidget(new MaterialLineEngrave(pages));
    pages->addWidget(new MaterialFillEngrave(pages));
    pages->addWidget(new MaterialImageEngrave(pages));
    areaLayout->addWidget(pages, 1);
    right->addWidget(paramsArea, 1);
    chkLock = new FluCheckBox(body);
    chkLock->setChecked(true);
    right->addWidget(chkLock);
    mainRow->addLayout(right, 1);

    message = new QLabel(body);
    message->setObjectName(QStringLiteral("RestoreMessage"));
    message->setWordWrap(true);
    // Hidden until there is something to say, so that it takes no room above the buttons;
    // showMessage switches it.
    message->setVisible(false);
    auto* buttonArea = new FluVBoxLayout();
    buttonArea->setSpacing(8);
    buttonArea->setContentsMargins(0, 0, 0, 0);
    buttonArea->addWidget(message);
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnRestore = libraryPushButton(body, 96, FluPushButtonType::Restore);
    btnAdd = libraryPushButton(body, 80, FluPushButtonType::Restore);
    btnImport = libraryPushButton(body, 80, FluPushButtonType::Restore);
    btnExport = libraryPushButton(body, 80, FluPushButtonType::Restore);
    // Nothing imports or exports a library from here: shown disabled rather than as a click that goes nowhere.
    for (FluPushButton* b : {btnImport, btnExport}) {
        b->setEnabled(false);
        b->applyStyleSheet(); // the look follows the enabled state only when re-applied
    }
    btnOk = libraryPushButton(body, 80, FluPushButtonType::Highlight);
    // The four buttons stay on the left and the stretch pushes btnOk to the right edge. The five
    // widths add up to 96 + 4 x 80 = 416 of the 520 inside the margins, which leaves room for the
    // gaps.
    for (FluPushButton* b : {btnRestore, btnAdd, btnImport, btnExport})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttonArea->addLayout(buttons);
    bodyLayout->addLayout(buttonArea);
    // Has to follow the creation of the widgets, because retranslateUi uses the labels, buttons,
    // tab bar and pages without checking for null.
    retranslateUi();
    applyStyleSheet();
}

// Sets the texts again in the current language. It runs once from setupUi and again on each
// language change, so it must leave the user's place in the dialog as it was.
void DlgMaterialLibraryPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgMaterialLibrary::tr("编辑耗材参数库"));
    labList->setText(DlgMaterialLibrary::tr("耗材"));
    labParams->setText(DlgMaterialLibrary::tr("参数设置"));
    // The tabs are rebuilt to change their texts, so the position is read from the pages before
    // the tab bar is cleared. With the image page open, current is 2 and the rebuilt bar is put
    // back on its third tab. On the first run it is 0, as a stacked widget shows the first page
    // added.
    const int current = pages->currentIndex();
    tabBar->clearTabs();
    tabBar->addTab(DlgMaterialLibrary::tr("线条雕刻"));
    tabBar->addTab(DlgMaterialLibrary::tr("填充雕刻"));
    tabBar->addTab(DlgMaterialLibrary::tr("图片雕刻"));
    tabBar->applyItemData();
    tabBar->setCurrentIndex(current);
    tabBar->applyStyleSheet();
    chkLock->setText(DlgMaterialLibrary::tr("锁定参数"));
    btnRestore->setText(DlgMaterialLibrary::tr("恢复初始参数"));
    btnAdd->setText(DlgMaterialLibrary::tr("添加"));
    btnImport->setText(DlgMaterialLibrary::tr("导入"));
    btnExport->setText(DlgMaterialLibrary::tr("导出"));
    btnOk->setText(DlgMaterialLibrary::tr("确定"));
}

void DlgMaterialLibraryPrivate::applyStyleSheet()
{
    // Themes other than Dark get the light table.
    const LibraryColours& c = themeMode == FluThemeType::Dark ? kLibraryDark : kLibraryLight;
    auto colour = [](const char* name) { return FluUtils::colorToARGB(QColor(QString::fromLatin1(name))); };
    // The six values go in with a single arg call, in the order of the LibraryColours fields; %2
    // and %4 are used more than once. The RestoreMessage rule names two ids and so outranks the
    // general label colour of #Body QLabel, which keeps the message red in both themes.
    q_ptr->setStyleSheet(
        QStringLiteral("#Body{background:%1;}#Body QLabel{ color: %2;}#ListWidget{border:1px solid %3;"
                       "border-radius:2px; background: %4;color:%2}#ListWidget::Item:hover{color:#34AEFF;"
                       "background:%4;}#ListWidget::Item:selected{color:%2;background:#34AEFF;}"
                       "#ParamsAreaWidget{border:1px solid %5;border-radius:2px;background:%6}"
                       "#Body #RestoreMessage{color:#FA5151;}")
            .arg(colour(c.body), colour(c.text), colour(c.listBorder), colour(c.listBackground), colour(c.areaBorder),
                 colour(c.areaBackground)));
}

// setupUi has already styled the dialog with the initial themeMode. The style is applied again
// after follow, so that the look matches the mode held by then. The tab bar is connected after
// setupUi, so filling it the first time does not move the pages.
DlgMaterialLibrary::DlgMaterialLibrary(QWidget* parent)
    : QDialog(parent), d(std::make_unique<DlgMaterialLibraryPrivate>(this))
{
    d->setupUi();
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(); });
    d->applyStyleSheet();
    connect(d->tabBar, &FluTabBar::currentChanged, d->pages, &QStackedWidget::setCurrentIndex);
    connect(d->btnRestore, &FluPushButton::clicked, this, &DlgMaterialLibrary::onBtnRestoreClicked);
    connect(d->btnAdd, &FluPushButton::clicked, this, &DlgMaterialLibrary::onBtnAddClicked);
}

// Defined here because the unique_ptr needs the complete private class to delete it, and the
// header only declares that class. The widgets themselves are deleted by their Qt parents.
DlgMaterialLibrary::~DlgMaterialLibrary() = default;

QListWidget* DlgMaterialLibrary::recordList() const { return d->list; }

// Reads the label's text rather than its visibility, so the result is also right while the dialog
// is not on screen.
QString DlgMaterialLibrary::restoreMessage() const { return d->message->text(); }

// Qt sends LanguageChange when a translator is installed or removed. The event still goes to the
// base class, as the other change events do.
void DlgMaterialLibrary::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QDialog::changeEvent(event);
}

// A filled list is left alone, and with it the message of the last restore. While the list is
// empty, each showing asks the database again, and a successful reading clears an older message.
void DlgMaterialLibrary::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (d->list->count() > 0)
        return;
    QString error;
    showMessage(listStoredRecords(&error) ? QString() : error);
}

bool DlgMaterialLibrary::readStandardRecords(QList<MaterialRecord>* records, QString* error) const
{
    // A path given through setRecordFile wins outright: if that file cannot be read, the standard
    // one is not tried in its place. The error pointer is written without a check, so callers must
    // pass one.
    const QString path =
        !recordFile.isEmpty() ? recordFile : AppDirs::findDataFile(QStringLiteral("StandardMaterials.psh"));
    if (path.isEmpty()) {
        *error = tr("StandardMaterials.psh was not found among the program's data files.");
        return false;
    }
    return MaterialRecord::readFile(path, records, error);
}

bool DlgMaterialLibrary::listStoredRecords(QString* error)
{
    const MaterialWindow* window = MaterialWindow::get();
    // Read into a local list first, and the widget is cleared only after the reading succeeded. A
    // failure therefore keeps the rows that were on show.
    QList<MaterialRecord> stored;
    if (window == nullptr || !window->storedMaterialData(&stored, error))
        return false;
    // The list shows what the database holds, never a record it did not take.
    d->list->clear();
    for (const MaterialRecord& record : stored)
        d->list->addItem(record.caption());
    return true;
}

// Sets text and visibility together, so that an empty text removes the label from the layout
// instead of leaving a blank line.
void DlgMaterialLibrary::showMessage(const QString& text)
{
    d->message->setText(text);
    d->message->setVisible(!text.isEmpty());
}

// Names at most kRefusedNamed records and counts the rest. With five refused, three are written as
// caption and identifier, followed by "and 2 more"; with exactly three there is no such tail. The
// caller passes a list that is not empty, otherwise nothing would follow the colon.
QString DlgMaterialLibrary::refusedMessage(const QList<MaterialRecord>& refused)
{
    QStringList names;
    for (int i = 0; i < refused.size() && i < kRefusedNamed; ++i)
        names << QStringLiteral("%1 (%2)").arg(refused[i].caption(), refused[i].id);
    QString text = names.join(QStringLiteral(", "));
    if (refused.size() > kRefusedNamed)
        text = tr("%1 and %2 more").arg(text).arg(refused.size() - kRefusedNamed);
    return tr("Not stored, another record has the same identifier: %1").arg(text);
}

// Works in three stages, file, database, list, and stops at the first that fails. The file is read
// completely before the database is touched, so an unreadable file cannot leave a partial restore.
void DlgMaterialLibrary::onBtnRestoreClicked()
{
    QList<MaterialRecord> records;
    QString error;
    if (!readStandardRecords(&records, &error)) {
        showMessage(error);
        return;
    }
    MaterialWindow* window = MaterialWindow::get();
    // Refused records are not a failure: the call can succeed and still fill this list, which is
    // then reported at the end.
    QList<MaterialRecord> refused;
    if (window == nullptr || !window->restoreMaterialData(records, &refused, &error)) {
        showMessage(error);
        return;
    }
    // The rows come from the database again, not from the records just read, because refused ones
    // among them were not stored.
    if (!listStoredRecords(&error)) {
        showMessage(error);
        return;
    }
    showMessage(refused.isEmpty() ? QString() : refusedMessage(refused));
}

// The form lives on the stack and exec blocks until it closes, so it is gone before this dialog
// can be destroyed. Its result is not used.
void DlgMaterialLibrary::onBtnAddClicked()
{
    DlgMaterialAppend append(this);
    append.exec();
}

// --- The add-material form ---

void DlgMaterialAppendPrivate::setupUi(QDialog* dialog)
{
    FluScale::setFixedSize(dialog, 560, 320);
    auto* outer = new FluHBoxLayout(dialog);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(dialog);
    body->setObjectName(QStringLiteral("Body"));
    outer->addWidget(body);
    auto* layout = new FluVBoxLayout(body);
    layout->setSpacing(20);
    layout->setContentsMargins(20, 24, 20, 32);
    // Adds one label with its combo box under it and hands both back through the pointers to the
    // member fields. Calls add from top to bottom, so their order is the order on screen.
    auto group = [&](QLabel** label, FluComboBox** box) {
        auto* g = new FluVBoxLayout();
        g->setSpacing(12);
        g->setContentsMargins(0, 0, 0, 0);
        *label = new QLabel(body);
        *box = new FluComboBox(body);
        FluScale::setFixedHeight((*box), 32);
        (*box)->applyStyleSheet();
        g->addWidget(*label);
        g->addWidget(*box);
        layout->addLayout(g);
    };
    group(&labType, &type);
    group(&labThickness, &thickness);
    // Set here and not in retranslateUi because this text is the same in each language.
    thickness->setText(QStringLiteral("6mm"));
    layout->addStretch();
    auto* row = new FluHBoxLayout();
    row->setSpacing(12);
    row->setContentsMargins(0, 0, 0, 0);
    btnCancel = libraryPushButton(body, 80, FluPushButtonType::Restore);
    btnOk = libraryPushButton(body, 80, FluPushButtonType::Highlight);
    row->addWidget(btnCancel);
    row->addWidget(btnOk);
    row->addStretch();
    layout->addLayout(row);
    // Comes after both groups and the buttons exist, since it sets texts on them unchecked.
    retranslateUi();
    applyStyleSheet();
}

void DlgMaterialAppendPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgMaterialAppend::tr("添加新耗材"));
    labType->setText(DlgMaterialAppend::tr("耗材类型"));
    type->setText(DlgMaterialAppend::tr("椴木胶合板"));
    labThickness->setText(DlgMaterialAppend::tr("耗材厚度"));
    btnCancel->setText(DlgMaterialAppend::tr("取消"));
    btnOk->setText(DlgMaterialAppend::tr("确定"));
}

void DlgMaterialAppendPrivate::applyStyleSheet()
{
    // Shares the library's colour tables but needs just the body and text colours, as this form
    // has no list and no framed area.
    const LibraryColours& c = themeMode == FluThemeType::Dark ? kLibraryDark : kLibraryLight;
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:%1;}#Body QLabel{color:%2;}")
                             .arg(QString::fromLatin1(c.body), QString::fromLatin1(c.text)));
}

// Here follow comes before setupUi. That works because applyStyleSheet uses only the dialog and
// themeMode, not the child widgets, and setupUi styles the form once more at its end.
DlgMaterialAppend::DlgMaterialAppend(QWidget* parent)
    : QDialog(parent), d(std::make_unique<DlgMaterialAppendPrivate>(this))
{
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(); });
    d->setupUi(this);
}

DlgMaterialAppend::~DlgMaterialAppend() = default;

void DlgMaterialAppend::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QDialog::changeEvent(event);
}
