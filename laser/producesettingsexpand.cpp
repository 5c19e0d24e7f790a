// The material browser of the layer settings dialog.
#include "producesettingsexpand.h"

#include <QEvent>
#include <QHash>
#include <QListWidget>

#include "appdirs.h"
#include "fluscale.h"
#include "flugridlayout.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "materialitem.h"
#include "materiallibrary.h"
#include "materialwindow.h"
#include "producesettingsexpandprivate.h"

namespace {
// Shows a material library as three dependent lists, where the row chosen in one decides what the
// next contains. Filling runs downwards from applyMaterialLibrary through fillThicknesses to
// fillProcesses, and a click restarts it at the clicked level. List rows serve directly as indices
// into the library, so they must stay in library order. The type of the chosen process and the
// layer's mode together decide whether Apply is enabled, and Apply emits the three row numbers for
// a receiver to resolve. The library pointer is borrowed from the material window and fetched
// again on each refresh.
constexpr int kMaterialRowHeight = 56;
constexpr int kExpandImageMode = 2;
const char* const kDefaultMaterialPicture = "A4纸.png";

// The type is the key compared with CutSetting::type, so it must match the library's spelling
// exactly; the caption is both translation source and picture name.
struct ProcessKind {
    const char* type;
    const char* caption;
};
// The kinds of a cut setting, with their caption; the picture file is named after the Chinese caption.
const ProcessKind kProcessKinds[] = {
    {"Line", QT_TRANSLATE_NOOP("ProduceSettingsExpand", "线条雕刻")},
    {"Cut", QT_TRANSLATE_NOOP("ProduceSettingsExpand", "线条切割")},
    {"Scan", QT_TRANSLATE_NOOP("ProduceSettingsExpand", "填充雕刻")},
    {"Image", QT_TRANSLATE_NOOP("ProduceSettingsExpand", "图片雕刻")},
};

// The comparison is case-sensitive: "Scan" finds the third entry, "scan" finds nothing. The result
// points into the static table, so it stays valid and must not be deleted.
const ProcessKind* processKind(const QString& type)
{
    for (const ProcessKind& kind : kProcessKinds)
        if (type == QLatin1String(kind.type))
            return &kind;
    return nullptr;
}

// A type missing from the table is shown as its raw text, so its row still has a caption. The
// translation context has to match the one in QT_TRANSLATE_NOOP.
QString processCaption(const QString& type)
{
    const ProcessKind* kind = processKind(type);
    return kind != nullptr ? ProduceSettingsExpand::tr(kind->caption) : type;
}

// A picture of the "material" folder of the data files: the user's own copy first, then the program's.
QString materialPicture(const QString& file)
{
    const QString relative = QStringLiteral("material/") + file;
    const QString found = AppDirs::findDataFile(relative);
    // The fallback path is returned without checking that the file exists. "A4纸.png" gives
    // dataDir() followed by /files/material/A4纸.png.
    return !found.isEmpty() ? found : AppDirs::dataDir() + QStringLiteral("/files/") + relative;
}

// A title of the entry's own wins over everything else, then the marker for no thickness, then the
// number with two decimals: 1.5 becomes "1.50 mm".
QString thicknessCaption(const Entry& entry)
{
    if (!entry.noThickTitle.isEmpty())
        return entry.noThickTitle;
    if (entry.thickness == Entry::kNoThickness)
        return ProduceSettingsExpand::tr("(no thickness)");
    return QString::asprintf("%.2f mm", static_cast<double>(entry.thickness));
}

// One reset of the list rather than a removal per row; the rows' widgets go with their items.
void clearMaterialList(QListWidget* list) { list->clear(); }

void addMaterialRow(QListWidget* list, const QString& caption, const QString& picture)
{
    // Constructing the item with the list as parent already appends it, so rows appear in the
    // order of the calls.
    auto* item = new QListWidgetItem(list);
    // The item has no text of its own, so the row height has to come from this hint.
    item->setSizeHint(QSize(0, FluScale::scaled(kMaterialRowHeight)));
    auto* row = new MaterialItem(list);
    row->setText(caption);
    if (!picture.isEmpty())
        row->setThumbnail(picture);
    // From here the list owns the row widget and removes it together with its item.
    list->setItemWidget(item, row);
}

QListWidget* makeMaterialList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    // All three lists share this object name, so the single #ListWidget rule in applyStyleSheet
    // reaches each of them.
    list->setObjectName(QStringLiteral("ListWidget"));
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return list;
}
} // namespace

// Captions go in grid row 0 and the lists below them in row 1, columns 0 to 2; the buttons take
// column 3 beside the lists. The widgets are children of q, which deletes them.
void ProduceSettingsExpandPrivate::setupUi()
{
    QWidget* q = q_ptr;
    layout = new FluVBoxLayout(q);
    layout->setSpacing(20);
    layout->setContentsMargins(0, 0, 0, 0);
    title = new FluText(q);
    title->setBold(true);
    layout->addWidget(title);
    grid = new FluGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    labMaterial = new FluText(q);
    listMaterial = makeMaterialList(q);
    labThickness = new FluText(q);
    listThickness = makeMaterialList(q);
    labProcess = new FluText(q);
    listProcess = makeMaterialList(q);
    grid->addWidget(labMaterial, 0, 0);
    grid->addWidget(listMaterial, 1, 0);
    grid->addWidget(labThickness, 0, 1);
    grid->addWidget(listThickness, 1, 1);
    grid->addWidget(labProcess, 0, 2);
    grid->addWidget(listProcess, 1, 2);
    buttons = new FluVBoxLayout();
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The loop walks over the addresses of the members, so each new button is stored in its own
    // field as well as added to the column.
    for (FluPushButton** button : {&btnImport, &btnExport, &btnEdit, &btnApply}) {
        *button = new FluPushButton(q);
        FluScale::setFixedSize((*button), 80, 32);
        buttons->addWidget(*button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 1, 3);
    // Export and edit have no function yet.
    btnExport->setVisible(false);
    btnEdit->setVisible(false);
    // Both calls dereference the labels and buttons created above, so they have to come last.
    retranslateUi();
    applyStyleSheet();
}

// Sets the fixed captions only. Rows already in the lists are captioned again by changeEvent,
// which knows the library.
void ProduceSettingsExpandPrivate::retranslateUi()
{
    title->setText(ProduceSettingsExpand::tr("耗材参数"));
    labMaterial->setText(ProduceSettingsExpand::tr("耗材"));
    labThickness->setText(ProduceSettingsExpand::tr("厚度"));
    labProcess->setText(ProduceSettingsExpand::tr("加工模式"));
    btnImport->setText(ProduceSettingsExpand::tr("导入"));
    btnExport->setText(ProduceSettingsExpand::tr("导出"));
    btnEdit->setText(ProduceSettingsExpand::tr("编辑"));
    btnApply->setText(ProduceSettingsExpand::tr("应用到层"));
}

void ProduceSettingsExpandPrivate::applyStyleSheet()
{
    // The theme is read afresh on each call, so the handler of themeModeChanged needs to pass
    // nothing along.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    q_ptr->setStyleSheet(dark ? QStringLiteral("#ListWidget{border:1px solid #363636;border-radius:2px;"
                                               "background:#363636;color:#FFFFFF;}")
                              : QStringLiteral("#ListWidget{border:1px solid #E8E8E8;border-radius:2px;}"));
    for (FluPushButton* button : {btnImport, btnExport, btnEdit, btnApply})
        button->applyStyleSheet();
}

ProduceSettingsExpand::ProduceSettingsExpand(QWidget* parent)
    : QWidget(parent), d(std::make_unique<ProduceSettingsExpandPrivate>(this))
{
    // The connections below use the widgets, which are null until setupUi has run.
    d->setupUi();
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { d->applyStyleSheet(); });
    connect(d->btnImport, &FluPushButton::clicked, this, &ProduceSettingsExpand::onBtnImportClicked);
    connect(d->btnApply, &FluPushButton::clicked, this, &ProduceSettingsExpand::onBtnApplyClicked);
    // QListWidget emits itemClicked for mouse clicks, not for setCurrentRow. The fill methods can
    // therefore select row 0 without entering these slots, and must refresh the dependent list
    // themselves.
    connect(d->listMaterial, &QListWidget::itemClicked, this, &ProduceSettingsExpand::onListMaterialItemClicked);
    connect(d->listThickness, &QListWidget::itemClicked, this, &ProduceSettingsExpand::onListThicknessItemClicked);
    connect(d->listProcess, &QListWidget::itemClicked, this, &ProduceSettingsExpand::onListEngraveItemClicked);
}

// Defined here because the header only forward-declares the private class, and unique_ptr needs
// the complete type to delete it.
ProduceSettingsExpand::~ProduceSettingsExpand() = default;

void ProduceSettingsExpand::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        d->retranslateUi();
        // The captions of the kinds and of entries without a thickness follow the language.
        if (library != nullptr && d->listMaterial->currentRow() >= 0 && d->listThickness->currentRow() >= 0) {
            // QList::value gives a null pointer for a row out of range, which the loops below test
            // before using it.
            const Material* material = library->materials.value(d->listMaterial->currentRow());
            const Entry* entry =
                material != nullptr ? material->entries.value(d->listThickness->currentRow()) : nullptr;
            // Row n of the list was added from cutSettings[n], so the caption is rebuilt from the
            // same index. Only the text changes; selection and pictures stay.
            for (int row = 0; entry != nullptr && row < d->listProcess->count(); ++row)
                if (auto* item = qobject_cast<MaterialItem*>(d->listProcess->itemWidget(d->listProcess->item(row))))
                    item->setText(processCaption(entry->cutSettings.value(row)->type));
            // Only captions without a number depend on the language, but rebuilding all of them is
            // simpler than picking those out. Material names come from the library and are left
            // alone.
            for (int row = 0; material != nullptr && row < d->listThickness->count(); ++row)
                if (auto* item = qobject_cast<MaterialItem*>(d->listThickness->itemWidget(d->listThickness->item(row))))
                    item->setText(thicknessCaption(*material->entries.value(row)));
        }
    }
    QWidget::changeEvent(event);
}

QListWidget* ProduceSettingsExpand::materialList() const { return d->listMaterial; }
QListWidget* ProduceSettingsExpand::thicknessList() const { return d->listThickness; }
QListWidget* ProduceSettingsExpand::processList() const { return d->listProcess; }
bool ProduceSettingsExpand::isApplyEnabled() const { return d->btnApply->isEnabled(); }

QString ProduceSettingsExpand::getMaterialThumbnail(const QString& key)
{
    // Built once on the first call and shared afterwards. The keys are the identifiers stored in
    // the library, so changing a spelling here breaks the match with stored data.
    static const QHash<QString, QString> pictures = {
        {QStringLiteral("A4Paper"), QStringLiteral("A4纸.png")},
        {QStringLiteral("ABSPlasticSheet"), QStringLiteral("ABS塑料板.png")},
        {QStringLiteral("WhiteCopper"), QStringLiteral("白铜.png")},
        {QStringLiteral("StainlessSteelPlate"), QStringLiteral("不锈钢板.png")},
        {QStringLiteral("NonWovenFabric"), QStringLiteral("不织布.png")},
        {QStringLiteral("BasswoodBoard"), QStringLiteral("椴木板.png")},
        {QStringLiteral("BlackAcrylic"), QStringLiteral("黑色亚克力.png")},
        {QStringLiteral("PaintBrush"), QStringLiteral("画笔.png")},
        {QStringLiteral("Brass"), QStringLiteral("黄铜.png")},
        {QStringLiteral("LaserColorPaper"), QStringLiteral("激光色纸.png")},
        {QStringLiteral("Cardstock"), QStringLiteral("卡纸.png")},
        {QStringLiteral("AluminumSheet"), QStringLiteral("铝板.png")},
        {QStringLiteral("DensityBoard"), QStringLiteral("密度板.png")},
        {QStringLiteral("KraftPaper"), QStringLiteral("牛皮纸.png")},
        {QStringLiteral("Leather"), QStringLiteral("皮革.png")},
        {QStringLiteral("LeatherNotebook"), QStringLiteral("皮质笔记本.png")},
        {QStringLiteral("PingAnLeaf"), QStringLiteral("平安叶.png")},
        {QStringLiteral("LacqueredThermalCup"), QStringLiteral("漆面保温杯.png")},
        {QStringLiteral("HeatTransferFilm"), QStringLiteral("热转印膜.png")},
        {QStringLiteral("CorkMat"), QStringLiteral("软木垫.png")},
        {QStringLiteral("SolidWoodCoaster"), QStringLiteral("实木杯垫.png")},
        {QStringLiteral("WoodenPlaque"), QStringLiteral("实木挂牌.png")},
        {QStringLiteral("PhonCase"), QStringLiteral("手机壳.png")},
        {QStringLiteral("SandalwoodRing"), QStringLiteral("檀木戒指.png")},
        {QStringLiteral("CorrugatedCardboard"), QStringLiteral("瓦楞纸板.png")},
        {QStringLiteral("StoneCoaster"), QStringLiteral("岩石杯垫.png")},
        {QStringLiteral("ParchmentPaper"), QStringLiteral("羊皮纸.png")},
        {QStringLiteral("AluminumOxideSheet"), QStringLiteral("氧化铝片.png")},
        {QStringLiteral("BambooTube"), QStringLiteral("竹筒.png")},
        {QStringLiteral("DecorativePlasticSphere"), QStringLiteral("装饰塑料球.png")},
        {QStringLiteral("RedCopper"), QStringLiteral("紫铜.png")},
    };
    // An unknown or empty key falls back to the default picture: "Brass" gives 黄铜.png, while a key
    // not listed gives A4纸.png.
    return materialPicture(pictures.value(key, QString::fromUtf8(kDefaultMaterialPicture)));
}

// Modes 0 and 1 refuse only "Image"; mode 2 refuses the three vector kinds but lets an unknown
// type through. Other modes, such as the initial -1, accept everything. So canApply(1, "Cut") is
// true and canApply(2, "Cut") is false.
bool ProduceSettingsExpand::canApply(int layerMode, const QString& type)
{
    if (layerMode == 0 || layerMode == 1)
        return type != QLatin1String("Image");
    if (layerMode == kExpandImageMode)
        return type != QLatin1String("Cut") && type != QLatin1String("Line") && type != QLatin1String("Scan");
    return true;
}

void ProduceSettingsExpand::applyRule()
{
    // Without a chosen process there is nothing to judge, so the button keeps its present state.
    if (selectedType.isEmpty())
        return;
    d->btnApply->setEnabled(canApply(layerMode, selectedType));
    // The button is styled again after its enabled state may have changed.
    d->btnApply->applyStyleSheet();
}

// Mode and selection may arrive in either order, since both paths end in applyRule.
void ProduceSettingsExpand::setLayerMode(int mode)
{
    layerMode = mode;
    applyRule();
}

void ProduceSettingsExpand::loadMaterialLibrary()
{
    if (MaterialWindow* window = MaterialWindow::get())
        window->loadMaterialLibrary();
    // Runs even without a window, and fetches the library pointer again because the one held here
    // may be out of date after loading.
    applyMaterialLibrary();
}

void ProduceSettingsExpand::fillProcesses(int materialRow, int entryRow)
{
    clearMaterialList(d->listProcess);
    // Cleared before the lookups, so an early return cannot leave the type of a process that is no
    // longer listed.
    selectedType.clear();
    const Material* material = library != nullptr ? library->materials.value(materialRow) : nullptr;
    const Entry* entry = material != nullptr ? material->entries.value(entryRow) : nullptr;
    if (entry == nullptr)
        return;
    for (const CutSetting* setting : entry->cutSettings) {
        // The picture name uses the untranslated caption, as file names do not follow the
        // language: "Scan" loads 填充雕刻.png in any locale. An unknown kind gets no picture.
        const ProcessKind* kind = processKind(setting->type);
        addMaterialRow(d->listProcess, processCaption(setting->type),
                       kind != nullptr ? materialPicture(QString::fromUtf8(kind->caption) + QStringLiteral(".png"))
                                       : QString());
    }
    d->listProcess->setCurrentRow(0);
    // first() must not be called on an empty list. The type is set here by hand because selecting
    // row 0 does not trigger the click slot.
    if (!entry->cutSettings.isEmpty()) {
        selectedType = entry->cutSettings.first()->type;
        applyRule();
    }
}

// Refills the second list for one material and then the third for its first entry. For material
// row 2 it ends in fillProcesses(2, 0).
void ProduceSettingsExpand::fillThicknesses(int materialRow)
{
    clearMaterialList(d->listThickness);
    const Material* material = library != nullptr ? library->materials.value(materialRow) : nullptr;
    if (material == nullptr)
        return;
    for (const Entry* entry : material->entries)
        addMaterialRow(d->listThickness, thicknessCaption(*entry), getMaterialThumbnail(entry->thumbnail));
    d->listThickness->setCurrentRow(0);
    // With no entries the lookup of entry 0 gives null, so the process list simply ends up empty.
    fillProcesses(materialRow, 0);
}

void ProduceSettingsExpand::applyMaterialLibrary()
{
    MaterialWindow* window = MaterialWindow::get();
    // May become null; the click slots test for that and then do nothing.
    library = window != nullptr ? window->getDeviceMaterialLibrary() : nullptr;
    if (library == nullptr)
        return;
    // All three are emptied up front because an empty library never reaches the fill methods, and
    // old thicknesses and processes would remain.
    for (QListWidget* list : {d->listMaterial, d->listThickness, d->listProcess})
        clearMaterialList(list);
    selectedType.clear();
    for (const Material* material : library->materials)
        addMaterialRow(d->listMaterial, material->name, getMaterialThumbnail(material->thumbnail));
    d->listMaterial->setCurrentRow(0);
    if (!library->materials.isEmpty())
        fillThicknesses(0);
}

void ProduceSettingsExpand::onBtnImportClicked()
{
    if (MaterialWindow* window = MaterialWindow::get())
        window->onDeviceMaterialImportClicked();
    // The import may have changed the library, so the lists are rebuilt from the window's current
    // one and the selection returns to the first rows.
    applyMaterialLibrary();
}

void ProduceSettingsExpand::onBtnApplyClicked()
{
    // Only row numbers are sent, so the receiver must look them up in the same library.
    // currentRow() is -1 for a list with no current row.
    emit materialParamsApply(d->listMaterial->currentRow(), d->listThickness->currentRow(),
                             d->listProcess->currentRow());
}

void ProduceSettingsExpand::onListMaterialItemClicked(QListWidgetItem*)
{
    if (library != nullptr)
        fillThicknesses(d->listMaterial->currentRow());
}

void ProduceSettingsExpand::onListThicknessItemClicked(QListWidgetItem*)
{
    // Only the process list depends on the thickness, so the other two keep their rows and
    // selection.
    if (library != nullptr)
        fillProcesses(d->listMaterial->currentRow(), d->listThickness->currentRow());
}

void ProduceSettingsExpand::onListEngraveItemClicked(QListWidgetItem*)
{
    if (library == nullptr)
        return;
    const CutSetting* setting = library->cutSetting(d->listMaterial->currentRow(), d->listThickness->currentRow(),
                                                    d->listProcess->currentRow());
    if (setting == nullptr)
        return;
    // The type is copied, so applyRule can judge it again later when only the layer mode changes.
    selectedType = setting->type;
    applyRule();
}
