// The stock form.
#include "dlgstocksetup.h"

#include <QCoreApplication>

#include "clampedspinbox.h"
#include "cncform.h"
#include "fluscale.h"
#include "dialogbody.h"
#include "dlgstocksetupprivate.h"
#include "flucombobox.h"
#include "flugridlayout.h"
#include "flumaterialcombobox.h"
#include "flutoolbutton.h"
#include "formfollow.h"

namespace {
constexpr int kStockWidth = 360;
constexpr int kStockHeight = 900;
constexpr int kMaterialHeight = 134;
constexpr int kStockPictureSide = 72;
constexpr int kMaterialPopupWidth = 200;
constexpr int kMaterialPopupRows = 6;
constexpr int kChoicePopupRows = 2;
// An index into kMaterials, counted from zero: 5 is "Basswood Board". Inserting or removing an
// entry before it changes the default.
constexpr int kDefaultMaterial = 5;
// Upper limit in millimetres for the width and height, and for the safe height as well.
constexpr double kSizeRange = 1000.0;
// The thickest stock the mill's travel takes.
constexpr double kThicknessRange = 100.0;

// One entry of the material list. The name is the untranslated key, looked up when the list is
// filled; the picture is a bare resource name that drawable() completes.
struct Material {
    const char* name;
    const char* picture;
};
// The position in this array is the index in the material combo, so reordering the entries changes
// what a given index means. The context in each macro must stay the same as the one
// retranslateUi() passes to translate(), or the names would remain in their source language.
const Material kMaterials[] = {
    {QT_TRANSLATE_NOOP("DlgStockSetup", "A4 Paper"), "material_a4_paper"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Abs Plastic Board"), "material_abs_plastic_board"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Alumina Sheets"), "material_alumina_sheets"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Aluminum Plate"), "material_aluminum_plate"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Bamboo Tube"), "material_bamboo_tube"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Basswood Board"), "material_basswood_board"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Black Acrylic"), "material_black_acrylic"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Brass"), "material_brass"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Cardboard"), "material_cardboard"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Copper"), "material_copper"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Cork Mat"), "material_cork_mat"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Corrugated Cardboard"), "material_corrugated_cardboard"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Cupronickel"), "material_cupronickel"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Decorative Plastic Balls"), "material_decorative_plastic_balls"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Density Board"), "material_density_board"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Kraft Paper"), "material_kraft_paper"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Lacquered Thermos Cup"), "material_lacquered_thermos_cup"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Laser Color Paper"), "material_laser_color_paper"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Leather"), "material_leather"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Leather Notebook"), "material_leather_notebook"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Mobile Phone Cases"), "material_mobile_phone_cases"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Non Woven Fabric"), "material_non_woven_fabric"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Parchment"), "material_parchment"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Peace Leaf"), "material_peace_leaf"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Pen"), "material_pen"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Rock Coasters"), "material_rock_coasters"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Sandalwood Ring"), "material_sandalwood_ring"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Solid Wood Coasters"), "material_solid_wood_coasters"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Solid Wood Hanging Sign"), "material_solid_wood_hanging_sign"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Stainless Steel Plate"), "material_stainless_steel_plate"},
    {QT_TRANSLATE_NOOP("DlgStockSetup", "Thermal Transfer Film"), "material_thermal_transfer_film"},
};

// Turns a bare name into a resource path: "img_material" becomes
// ":/res/drawable/img_material.png".
QString drawable(const char* name) { return QStringLiteral(":/res/drawable/%1.png").arg(QLatin1String(name)); }

// The zero pictures beside their choices: the second choice of each has its own.
const char* const kZeroZPictures[] = {"img_top_z_origin", "img_bottom_z_origin"};
// Indexed by the combo's choice, so the order has to match the texts given to setChoices() in
// retranslateUi(): 0 is the center, 1 the front left corner.
const char* const kZeroXYPictures[] = {"img_center_xy_origin", "img_left_bottom_xy_origin"};

// Fast transformation scales without smoothing; the two index slots pass the same side and mode
// when they swap a picture, so the replacement looks like the first one.
FluText* picture(QWidget* parent, const char* name)
{
    return CncForm::picture(parent, drawable(name), kStockPictureSide, Qt::FastTransformation);
}

// Returns an empty label aligned to the right, so that its text ends next to the field in the
// following grid column; retranslateUi() supplies the text.
FluText* fieldLabel(QWidget* parent)
{
    auto* label = new FluText(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Makes a box that accepts values from zero, included, up to the given maximum.
ClampedSpinBox* field(QWidget* parent, double maximum, double value)
{
    auto* spin = new ClampedSpinBox(parent);
    FluScale::setFixedHeight(spin, 32);
    // The range goes first, so that a starting value such as 100.0 is held against the new maximum
    // and not against the limit the box was created with.
    spin->setRange(0.0, maximum);
    spin->setValue(value);
    return spin;
}

// The combo has no items yet; setChoices() fills it from retranslateUi(), which knows the current
// language.
FluComboBox* choice(QWidget* parent)
{
    auto* combo = new FluComboBox(parent);
    FluScale::setFixedHeight(combo, 32);
    combo->setPopupFixedCandidate(kChoicePopupRows);
    return combo;
}

// Items again in the current language, the choice kept and nothing emitted.
void setChoices(FluComboBox* combo, const QList<QString>& texts)
{
    // Read before the texts are replaced and set again as the last step, so the choice survives
    // whatever refilling does to the index. This works because the items keep their order in every
    // language.
    const int index = combo->getIndex();
    combo->setItemTexts(texts);
    combo->setPopupFixedCandidate(kChoicePopupRows);
    combo->applyPopupItemData();
    combo->setIndex(index);
}
} // namespace

// Stacks two parts without a gap: a material band of fixed height, and below it a column with the
// settings grid and the foot buttons. The margins are set on the two parts and not on the body, so
// the line under the band can run the full width of the dialog. Widgets are created without texts,
// which the retranslateUi() call at the end fills in.
void DlgStockSetupPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    materialWidget = new QWidget(body);
    materialWidget->setObjectName(QStringLiteral("MaterialWidget"));
    FluScale::setFixedHeight(materialWidget, kMaterialHeight);
    auto* materialColumn = new FluVBoxLayout(materialWidget);
    materialColumn->setSpacing(8);
    materialColumn->setContentsMargins(20, 20, 20, 0);
    textMaterial = CncForm::boldText(materialWidget);
    auto* materialRow = new FluHBoxLayout();
    materialRow->setSpacing(12);
    materialRow->setContentsMargins(0, 0, 0, 0);
    pictureMaterial = picture(materialWidget, "img_material");
    comboMaterial = new FluMaterialComboBox(materialWidget);
    FluScale::setFixedSize(comboMaterial, 200, 57);
    // The default's icon is set directly here, since the lists of icons and names are only
    // supplied by retranslateUi().
    comboMaterial->setIcon(drawable(kMaterials[kDefaultMaterial].picture));
    comboMaterial->setPopupFixedWidth(kMaterialPopupWidth);
    comboMaterial->setPopupFixedCandidate(kMaterialPopupRows);
    // Chosen while the combo still has no items; retranslateUi() reads this index back and sets it
    // again once the list is filled.
    comboMaterial->setIndex(kDefaultMaterial);
    buttonMaterialEdit = new FluToolButton(materialWidget);
    FluScale::setFixedSize(buttonMaterialEdit, 24, 24);
    buttonMaterialEdit->setIcon(FluIconType::MaterialEdit);
    buttonMaterialEdit->setIconSize(20);
    buttonMaterialEdit->setToolButtonStyle(Qt::ToolButtonIconOnly);
    materialRow->addWidget(pictureMaterial);
    materialRow->addWidget(comboMaterial);
    materialRow->addWidget(buttonMaterialEdit);
    materialRow->addStretch();
    materialColumn->addWidget(textMaterial);
    materialColumn->addLayout(materialRow);
    materialColumn->addStretch();
    bodyLayout->addWidget(materialWidget);

    auto* settingsColumn = new FluVBoxLayout();
    settingsColumn->setSpacing(8);
    settingsColumn->setContentsMargins(20, 20, 20, 32);
    settingsGrid = new FluGridLayout();
    settingsGrid->setSpacing(8);
    settingsGrid->setContentsMargins(0, 0, 0, 0);
    // Created in reading order, which is also the order in which Qt chains the tab focus by
    // default.
    textStockSize = CncForm::boldText(body);
    pictureSize = picture(body, "img_width_height");
    textWidth = fieldLabel(body);
    spinWidth = field(body, kSizeRange, 100.0);
    unitWidth = new FluText(body);
    textHeight = fieldLabel(body);
    spinHeight = field(body, kSizeRange, 100.0);
    unitHeight = new FluText(body);
    textThickness = CncForm::boldText(body);
    // Entry 0 belongs to the first choice, "Top". The index slots are not connected yet, so the
    // starting picture has to be set here.
    pictureZeroZ = picture(body, kZeroZPictures[0]);
    textThicknessZ = fieldLabel(body);
    // The thickness has its own, smaller maximum of 100 mm, while the other three fields go up to
    // 1000 mm.
    spinThickness = field(body, kThicknessRange, 3.0);
    unitThickness = new FluText(body);
    textOrigin = fieldLabel(body);
    comboZeroZ = choice(body);
    textZeroXY = CncForm::boldText(body);
    pictureZeroXY = picture(body, kZeroXYPictures[0]);
    comboZeroXY = choice(body);
    textSafeHeight = CncForm::boldText(body);
    pictureSafeHeight = picture(body, "img_safe_height");
    spinSafeHeight = field(body, kSizeRange, 10.0);
    unitSafeHeight = new FluText(body);
    // Object names let style sheets and findChild() address single widgets. The pairs hold QObject
    // pointers because the list mixes combos, spin boxes and labels.
    const std::pair<QObject*, const char*> names[] = {{comboMaterial, "Material"},   {spinWidth, "StockWidth"},
                                                      {spinHeight, "StockHeight"},   {spinThickness, "StockThickness"},
                                                      {comboZeroZ, "ZeroZ"},         {pictureZeroZ, "ZeroZPicture"},
                                                      {comboZeroXY, "ZeroXY"},       {pictureZeroXY, "ZeroXYPicture"},
                                                      {spinSafeHeight, "SafeHeight"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // Grid columns are 0 for the picture, 1 for the label, 2 for the field and 3 for the unit.
    // Headings span the first three columns, and each picture spans the two rows below its
    // heading.
    settingsGrid->addWidget(textStockSize, 0, 0, 1, 3);
    settingsGrid->addWidget(pictureSize, 1, 0, 2, 1);
    settingsGrid->addWidget(textWidth, 1, 1);
    settingsGrid->addWidget(spinWidth, 1, 2);
    settingsGrid->addWidget(unitWidth, 1, 3);
    settingsGrid->addWidget(textHeight, 2, 1);
    settingsGrid->addWidget(spinHeight, 2, 2);
    settingsGrid->addWidget(unitHeight, 2, 3);
    settingsGrid->addWidget(textThickness, 3, 0, 1, 3);
    // Covers rows 4 and 5, so the picture stands beside both the thickness and the Z origin, the
    // choice that changes it.
    settingsGrid->addWidget(pictureZeroZ, 4, 0, 2, 1);
    settingsGrid->addWidget(textThicknessZ, 4, 1);
    settingsGrid->addWidget(spinThickness, 4, 2);
    settingsGrid->addWidget(unitThickness, 4, 3);
    settingsGrid->addWidget(textOrigin, 5, 1);
    settingsGrid->addWidget(comboZeroZ, 5, 2);
    settingsGrid->addWidget(textZeroXY, 6, 0, 1, 3);
    settingsGrid->addWidget(pictureZeroXY, 7, 0, 2, 1);
    // A single field beside a two-row picture spans both rows as well, which centers it against
    // the picture. Rows 7 and 8 are thereby taken, and the next heading starts at row 9.
    settingsGrid->addWidget(comboZeroXY, 7, 2, 2, 1);
    settingsGrid->addWidget(textSafeHeight, 9, 0, 1, 3);
    settingsGrid->addWidget(pictureSafeHeight, 10, 0, 2, 1);
    settingsGrid->addWidget(spinSafeHeight, 10, 2, 2, 1);
    settingsGrid->addWidget(unitSafeHeight, 10, 3, 2, 1);
    settingsColumn->addLayout(settingsGrid);
    // The stretch takes up the spare height, which keeps the grid at the top and the buttons at
    // the bottom of the fixed-size dialog.
    settingsColumn->addStretch();
    // Supplies buttonCancel and buttonOk, which the text and style passes below and
    // createConnections() use, so it has to come before them.
    settingsColumn->addLayout(CncForm::footButtons(body, 12, buttonCancel, buttonOk));
    bodyLayout->addLayout(settingsColumn);

    FluScale::setFixedSize(dialog, kStockWidth, kStockHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

// Fills the form as well as translating it: the first call, from setupUi(), gives the three combos
// their items, and later calls replace those items while keeping the user's choices.
void DlgStockSetupPrivate::retranslateUi(QWidget* dialog)
{
    textMaterial->setText(DlgStockSetup::tr("Material"));
    textStockSize->setText(DlgStockSetup::tr("Stock Size"));
    textWidth->setText(DlgStockSetup::tr("Width(X)"));
    textHeight->setText(DlgStockSetup::tr("Height(Y)"));
    textThickness->setText(DlgStockSetup::tr("Stock Thickness"));
    textThicknessZ->setText(DlgStockSetup::tr("Thickness(Z)"));
    textOrigin->setText(DlgStockSetup::tr("Origin"));
    textZeroXY->setText(DlgStockSetup::tr("Select Zero XY"));
    textSafeHeight->setText(DlgStockSetup::tr("Safe Height"));
    // All lengths on this form are in millimetres, so there is no unit to follow and the getters
    // need no conversion.
    for (FluText* unit : {unitWidth, unitHeight, unitThickness, unitSafeHeight})
        unit->setText(DlgStockSetup::tr("mm"));
    buttonCancel->setText(DlgStockSetup::tr("Cancel"));
    buttonOk->setText(DlgStockSetup::tr("Ok"));
    dialog->setWindowTitle(DlgStockSetup::tr("Stock Setup"));

    // Saved before the lists are replaced and restored at the end, so a language change does not
    // alter the chosen material.
    const int material = comboMaterial->getIndex();
    QList<QString> pictures;
    QList<QString> names;
    // Both lists are built in one pass, so icon and name at the same index belong to the same
    // material.
    for (const Material& m : kMaterials) {
        pictures.append(drawable(m.picture));
        names.append(QCoreApplication::translate("DlgStockSetup", m.name));
    }
    comboMaterial->setItemIcons(pictures);
    comboMaterial->setItemTexts(names);
    comboMaterial->setPopupFixedWidth(kMaterialPopupWidth);
    comboMaterial->applyPopupItemData();
    comboMaterial->setPopupFixedCandidate(kMaterialPopupRows);
    comboMaterial->setIndex(material);
    // Only the wording may change here, not the order: the getters return the bare index, and the
    // picture arrays are indexed by it. For Z, 0 is the top and 1 the bottom.
    setChoices(comboZeroZ, {DlgStockSetup::tr("Top"), DlgStockSetup::tr("Bottom")});
    setChoices(comboZeroXY, {DlgStockSetup::tr("Center"), DlgStockSetup::tr("Front Left")});
}

void DlgStockSetupPrivate::applyStyleSheet(QWidget* dialog)
{
    // The two parts are joined into one string because setStyleSheet() replaces the previous
    // sheet; setting the border separately would remove the body's rules. The selector matches the
    // object name given to the band in setupUi().
    dialog->setStyleSheet(CncForm::bodySheet(themeMode)
                          + QStringLiteral("#MaterialWidget{border-bottom:1px solid #F3F3F3;}"));
    for (FluText* text : {textMaterial, textStockSize, textWidth, unitWidth, textHeight, unitHeight, textThickness,
                          textThicknessZ, unitThickness, textOrigin, textZeroXY, textSafeHeight, unitSafeHeight})
        text->applyStyleSheet();
    for (ClampedSpinBox* spin : {spinWidth, spinHeight, spinThickness, spinSafeHeight})
        spin->applyStyleSheet();
    for (FluComboBox* combo : {comboZeroZ, comboZeroXY})
        combo->applyStyleSheet();
    comboMaterial->applyStyleSheet();
    buttonMaterialEdit->applyStyleSheet();
    buttonCancel->applyStyleSheet();
    buttonOk->applyStyleSheet();
}

DlgStockSetup::DlgStockSetup(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgStockSetupPrivate>(this))
{
    // Comes before setupUi(), which ends by building a style sheet from themeMode; the theme must
    // be known by then for the first display to be right.
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    setIsFixedSize(true);
    createConnections();
}

DlgStockSetup::~DlgStockSetup() = default;

// The value is in millimetres, exactly as shown in the box.
double DlgStockSetup::getStockWidth() const { return d->spinWidth->value(); }

double DlgStockSetup::getStockHeight() const { return d->spinHeight->value(); }

double DlgStockSetup::getStockThickness() const { return d->spinThickness->value(); }

double DlgStockSetup::getStockSafeHeight() const { return d->spinSafeHeight->value(); }

// 0 for the center, 1 for the front left corner.
int DlgStockSetup::getStockZeroXYIndex() const { return d->comboZeroXY->getIndex(); }

// 0 for the top of the stock, 1 for the bottom.
int DlgStockSetup::getStockZeroZIndex() const { return d->comboZeroZ->getIndex(); }

void DlgStockSetup::onCmbZeroZIndexChanged(int index)
{
    // Only index 1 selects the second picture. Any other value, including a -1 for no choice,
    // falls back to the first, so the two-entry array is never read out of bounds.
    CncForm::showPicture(d->pictureZeroZ, drawable(kZeroZPictures[index == 1 ? 1 : 0]), kStockPictureSide,
                         Qt::FastTransformation);
}

void DlgStockSetup::onCmbZeroXYIndexChanged(int index)
{
    // The same mapping as for Z: 1 shows the corner picture, everything else the center one.
    CncForm::showPicture(d->pictureZeroXY, drawable(kZeroXYPictures[index == 1 ? 1 : 0]), kStockPictureSide,
                         Qt::FastTransformation);
}

// Called after setupUi(), when the widgets exist. Filling the combos there therefore does not
// trigger the picture slots; the pictures set at creation already match the first choices.
void DlgStockSetup::createConnections()
{
    connect(d->comboZeroZ, &FluComboBox::indexChanged, this, &DlgStockSetup::onCmbZeroZIndexChanged);
    connect(d->comboZeroXY, &FluComboBox::indexChanged, this, &DlgStockSetup::onCmbZeroXYIndexChanged);
    connect(d->buttonCancel, &FluPushButton::clicked, this, &QDialog::reject);
    connect(d->buttonOk, &FluPushButton::clicked, this, [this] {
        // Has to come before accept(), which emits accepted at once: a caller reading the getters
        // in response should find what was last typed in the spin boxes.
        ClampedSpinBox::commitAll(this);
        accept();
    });
}
