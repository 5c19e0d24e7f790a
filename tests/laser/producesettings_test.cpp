// The layer settings dialog against a real drawing through the facade, its material browser over a fixture
// library, and the copy of a cut setting into the form.
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "dlgproducesettings.h"
#include "fake_material_window.h"
#include "fake_project_window.h"
#include "flucombobox.h"
#include "fludimension.h"
#include "fludoublespinbox.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "layer_drawing.h"
#include "materialitem.h"
#include "materiallibrary.h"
#include "page_pictures.h"
#include "producesettingsexpand.h"
#include "producesettingssider.h"

namespace {
// Fields not passed in keep the defaults of the setting.
CutSetting* cutSetting(const char* type, int speed, int power, int zOffset)
{
    auto* s = new CutSetting;
    s->type = QString::fromLatin1(type);
    s->speed = speed;
    s->maxPower = power;
    s->zOffset = zOffset;
    return s;
}

// The settings are stored as the pointers given and in the order given, which becomes the row
// order in the process list.
Entry* thicknessEntry(float thickness, std::initializer_list<CutSetting*> settings, const char* title = "")
{
    auto* e = new Entry;
    e->thickness = thickness;
    e->noThickTitle = QString::fromUtf8(title);
    for (CutSetting* s : settings)
        e->cutSettings.append(s);
    return e;
}

// Two materials: the first with 3.00 and 5.00 mm entries, the second with a titled entry and one of no
// thickness.
void fillLibrary(MaterialLibrary& library)
{
    auto* wood = new Material;
    wood->name = QStringLiteral("Basswood");
    wood->thumbnail = QStringLiteral("BasswoodBoard");
    // The four known kinds stand in the order line, cut, scan, image, and the tests below pick
    // them by row: row 2 is "Scan" with speed 120, row 3 is "Image". Changing the order or the
    // numbers here breaks those tests.
    wood->entries = {thicknessEntry(3.0f,
                                    {cutSetting("Line", 30, 40, 1), cutSetting("Cut", 10, 90, 2),
                                     cutSetting("Scan", 120, 35, 3), cutSetting("Image", 200, 25, 4)}),
                     thicknessEntry(5.0f, {cutSetting("Dots", 1, 2, 3)})};
    auto* card = new Material;
    card->name = QStringLiteral("Card");
    // Neither entry has settings, so choosing this material leaves the process list empty.
    card->entries = {thicknessEntry(2.0f, {}, "Sheet"), thicknessEntry(Entry::kNoThickness, {})};
    library.materials = {wood, card};
}

// Each row must hold a MaterialItem, because the cast does not check it.
QStringList rowCaptions(QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << static_cast<MaterialItem*>(list->itemWidget(list->item(row)))->text();
    return texts;
}

// Changing the current row from code does not emit itemClicked, so it is emitted by hand. The row
// is set first, so that a slot which looks at the current row already finds the new one.
void clickListRow(ProduceSettingsExpand& browser, QListWidget* list, int row)
{
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
}

// The surroundings the dialog needs: a fake main window, a fake project window and a library that
// appears only on loading. Tests create it before the dialog or browser, so it outlives them. The
// hook below captures this object's address, so it must stay where it was made.
struct LibraryWindow {
    LibraryWindow()
    {
        // Loading fills the library once; a second call finds the pointer set and adds nothing.
        window.onLoadLibrary = [this] {
            if (window.materialLibrary == nullptr) {
                fillLibrary(library);
                window.materialLibrary = &library;
            }
        };
    }
    // Declared before the window that points to it, so it is destroyed after that window.
    MaterialLibrary library;
    FakeMaterialWindow window;
    FakeProjectWindow project;
};
} // namespace

TEST(DlgProduceSettingsTest, ShowingLoadsTheLayerAndConfirmWritesItBack)
{
    LibraryWindow host;
    // The numbers of a layer are its id, speed per minute, power and mode, where 0 is line, 1 is
    // fill and 2 is image.
    LayerDrawing drawing({{2, 4800, 55, 0}, {4, 90000, 30, 1}, {3, 4800, 40, 2}});
    drawing.layer(2)->useZOffset = true;
    drawing.layer(2)->zOffset = 1.5;
    drawing.layer(3)->imageMode = RS2::DitherStucki;
    DlgProduceSettings dialog;
    ProduceSettingsSider* form = dialog.form();

    dialog.setLayerId(2);
    dialog.show();
    // The form shows speed per second: 4800 / 60 = 80.
    EXPECT_DOUBLE_EQ(form->getSpeed(), 80.0);
    EXPECT_DOUBLE_EQ(form->getPower(), 55.0);
    EXPECT_TRUE(form->getUseZOffset());
    EXPECT_DOUBLE_EQ(form->getZOffset(), 1.5);
    EXPECT_EQ(form->getMode(), 0);
    EXPECT_TRUE(
        dialog.findChild<FluText*>(QStringLiteral("LabColorValue"))
            ->styleSheet()
            .contains(QColor::fromRgb(QC_ApplicationWindow::getAppWindow()->getLayerColor(2)).name().toUpper()));
    form->setLayerPower(55.9);
    form->setLayerUseZOffset(false);
    // Confirming writes the form back. The speed returns as 80 * 60 = 4800, and the power 55.9 is
    // cut to 55, not rounded to 56.
    dialog.onBtnConfirmClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(drawing.layer(2)->speed, 4800.0);
    EXPECT_EQ(drawing.layer(2)->maxPower, 55);
    EXPECT_FALSE(drawing.layer(2)->useZOffset);
    EXPECT_EQ(drawing.layer(2)->mode, RS2::EngraveLine);

    // Above the box's 1000 mm/s the speed shows clamped and is stored clamped.
    dialog.setLayerId(4);
    // The layer is loaded when the dialog is shown, and showing a visible dialog does nothing, so
    // it is hidden first.
    dialog.hide();
    dialog.show();
    // 90000 / 60 = 1500 is over the limit, so 1000 is shown and confirming stores 1000 * 60 =
    // 60000, even though the user changed nothing.
    EXPECT_DOUBLE_EQ(form->getSpeed(), 1000.0);
    EXPECT_EQ(form->getMode(), 1);
    dialog.onBtnConfirmClicked();
    EXPECT_DOUBLE_EQ(drawing.layer(4)->speed, 60000.0);
    EXPECT_EQ(drawing.layer(4)->mode, RS2::EngraveFill);

    // An image layer: one mode entry; its dithering is written only when the user chose one.
    dialog.setLayerId(3);
    dialog.hide();
    dialog.show();
    // The boxes are found by their order among the dialog's children, the mode first and the
    // dithering second, so a box added before them would shift both.
    auto* modes = dialog.findChildren<FluComboBox*>().value(0);
    auto* dithering = dialog.findChildren<FluComboBox*>().value(1);
    EXPECT_EQ(modes->getText(), QStringLiteral("图像"));
    EXPECT_TRUE(dithering->isVisible());
    dialog.onBtnConfirmClicked();
    EXPECT_EQ(drawing.layer(3)->imageMode, RS2::DitherStucki);
    EXPECT_EQ(drawing.layer(3)->mode, RS2::EngraveImage);
    // Setting the mode through the form counts as a choice, so this time confirming writes it.
    form->setLayerImageMode(RS2::DitherOrdered);
    dialog.onBtnConfirmClicked();
    EXPECT_EQ(drawing.layer(3)->imageMode, RS2::DitherOrdered);

    // Back on a vector layer the dithering controls hide again.
    dialog.setLayerId(2);
    dialog.hide();
    dialog.show();
    EXPECT_FALSE(dithering->isVisible());
}

TEST(DlgProduceSettingsTest, ExpandingLoadsTheLibraryOnceAndApplyCopiesTheSetting)
{
    LibraryWindow host;
    LayerDrawing drawing({{2, 4800, 40, 0}});
    DlgProduceSettings dialog;
    dialog.setLayerId(2);
    dialog.show();
    ProduceSettingsSider* form = dialog.form();
    // Widths are given in logical pixels and scaled by this ratio, then cut to whole pixels as the
    // dialog's width is.
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();

    form->onBtnExpandClicked();
    EXPECT_TRUE(dialog.isExpanded());
    EXPECT_EQ(dialog.width(), int(962 * ratio));
    EXPECT_TRUE(dialog.browser()->isVisible());
    // The same button folds the browser away again, and the next click opens it a second time. Two
    // openings with one load below show that the library is kept.
    form->onBtnExpandClicked();
    EXPECT_EQ(dialog.width(), int(270 * ratio));
    form->onBtnExpandClicked();
    EXPECT_EQ(host.window.calls.count(QStringLiteral("loadMaterialLibrary")), 1);

    ProduceSettingsExpand* browser = dialog.browser();
    // "Scan" on a line layer: the fill mode with speed, power and Z offset copied.
    clickListRow(*browser, browser->processList(), 2);
    QSignalSpy applied(browser, &ProduceSettingsExpand::materialParamsApply);
    browser->onBtnApplyClicked();
    ASSERT_EQ(applied.count(), 1);
    // The signal carries positions in the library: material 0, entry 0, setting 2.
    EXPECT_EQ(applied.at(0), (QList<QVariant>{0, 0, 2}));
    EXPECT_EQ(form->getMode(), 1);
    EXPECT_DOUBLE_EQ(form->getSpeed(), 120.0);
    EXPECT_DOUBLE_EQ(form->getPower(), 35.0);
    EXPECT_DOUBLE_EQ(form->getZOffset(), 3.0);
    // "Line" copies the numbers and leaves the mode.
    clickListRow(*browser, browser->processList(), 0);
    browser->onBtnApplyClicked();
    // The mode is still the fill left by "Scan" above.
    EXPECT_EQ(form->getMode(), 1);
    EXPECT_DOUBLE_EQ(form->getSpeed(), 30.0);
    // Nothing chosen, or a position outside the library: refused quietly.
    form->onMaterialParamsApply(-1, 0, 0);
    // The entry has settings 0 to 3, so 9 lies past its end.
    form->onMaterialParamsApply(0, 0, 9);
    EXPECT_DOUBLE_EQ(form->getSpeed(), 30.0);
    // Cancel leaves the layer as it was.
    dialog.onBtnCancelClicked();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(drawing.layer(2)->speed, 4800.0);
    EXPECT_EQ(drawing.layer(2)->mode, RS2::EngraveLine);
}

TEST(ProduceSettingsExpandTest, ListsCaptionsAndPictures)
{
    LibraryWindow host;
    ProduceSettingsExpand browser;
    // The window has no library yet, and the browser must accept that and show an empty list.
    browser.applyMaterialLibrary();
    EXPECT_EQ(browser.materialList()->count(), 0) << "nothing imported yet";
    QSignalSpy applied(&browser, &ProduceSettingsExpand::materialParamsApply);
    browser.onBtnApplyClicked();
    // The signal is sent even when nothing is chosen, with -1 for each position; the form refuses
    // such a position.
    EXPECT_EQ(applied.at(0), (QList<QVariant>{-1, -1, -1}));

    browser.loadMaterialLibrary();
    EXPECT_EQ(rowCaptions(browser.materialList()), (QStringList{"Basswood", "Card"}));
    // Loading selects the first material, which in turn fills the thickness and process lists
    // without a click.
    EXPECT_EQ(browser.materialList()->currentRow(), 0);
    EXPECT_EQ(rowCaptions(browser.thicknessList()), (QStringList{"3.00 mm", "5.00 mm"}));
    // The known types get translated captions and a picture. "Dots" below is none of them, so it
    // shows its own name and no picture.
    EXPECT_EQ(rowCaptions(browser.processList()), (QStringList{"线条雕刻", "线条切割", "填充雕刻", "图片雕刻"}));
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(static_cast<MaterialItem*>(browser.processList()->itemWidget(browser.processList()->item(row)))
                        ->hasThumbnail())
            << row;
    clickListRow(browser, browser.thicknessList(), 1);
    EXPECT_EQ(rowCaptions(browser.processList()), QStringList{"Dots"});
    EXPECT_FALSE(
        static_cast<MaterialItem*>(browser.processList()->itemWidget(browser.processList()->item(0)))->hasThumbnail());
    clickListRow(browser, browser.materialList(), 1);
    // A title takes the place of the thickness, so the 2 mm of "Sheet" is not shown.
    EXPECT_EQ(rowCaptions(browser.thicknessList()), (QStringList{"Sheet", "(no thickness)"}));
    EXPECT_EQ(browser.processList()->count(), 0);

    struct Key {
        const char* key;
        const char* file;
    };
    // Keys are case-sensitive: "Brass" has its own picture, while "brass" and an empty key fall
    // back to the same general one.
    for (const Key& k : {Key{"Brass", "黄铜.png"}, Key{"brass", "A4纸.png"}, Key{"", "A4纸.png"},
                         Key{"RedCopper", "紫铜.png"}, Key{"PhonCase", "手机壳.png"}}) {
        const QString path = ProduceSettingsExpand::getMaterialThumbnail(QString::fromLatin1(k.key));
        EXPECT_TRUE(path.endsWith(QStringLiteral("/material/") + QString::fromUtf8(k.file))) << path.toStdString();
        // Loading the picture proves that the file is really there, not only that the path is
        // spelled as expected.
        EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
    }
}

TEST(ProduceSettingsExpandTest, ApplyFollowsTheLayerMode)
{
    const char* const types[] = {"Line", "Cut", "Scan", "Image"};
    // Expected enabled state by layer mode -1, 0, 1, 2 for each type.
    const bool expected[4][4] = {
        {true, true, true, false}, {true, true, true, false}, {true, true, true, false}, {false, false, false, true}};
    const bool before[4] = {true, true, true, true};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(ProduceSettingsExpand::canApply(-1, QString::fromLatin1(types[t])), before[t]);
        for (int mode = 0; mode < 3; ++mode)
            EXPECT_EQ(ProduceSettingsExpand::canApply(mode, QString::fromLatin1(types[t])), expected[mode + 1][t])
                << types[t] << " " << mode;
    }

    LibraryWindow host;
    ProduceSettingsExpand browser;
    browser.loadMaterialLibrary();
    EXPECT_TRUE(browser.isApplyEnabled()) << "before the layer mode is known";
    browser.setLayerMode(2);
    // Loading left row 0 chosen, and changing the mode judges that row again without a click.
    EXPECT_FALSE(browser.isApplyEnabled()) << "Line on an image layer";
    clickListRow(browser, browser.processList(), 3);
    EXPECT_TRUE(browser.isApplyEnabled());
    browser.setLayerMode(0);
    // The other way round: "Image" is still chosen, and a line layer does not take it.
    EXPECT_FALSE(browser.isApplyEnabled());
    // An entry without settings keeps the state the button had.
    clickListRow(browser, browser.materialList(), 1);
    // With no setting to judge, the button stays disabled as it was after the line above.
    EXPECT_FALSE(browser.isApplyEnabled());
}

TEST(DlgProduceSettingsTest, Pictures)
{
    LibraryWindow host;
    LayerDrawing drawing({{2, 4800, 40, 0}, {3, 4800, 40, 2}});
    for (int id : {2, 3}) {
        const QStringList saved = grabWindowPictures(QStringLiteral("producesettings_%1").arg(id), [&] {
            auto* dialog = new DlgProduceSettings;
            dialog->setLayerId(id);
            dialog->show();
            // The vector layer is pictured with the browser open and the image layer with it
            // closed, so both widths are covered.
            if (id == 2)
                dialog->form()->onBtnExpandClicked();
            return dialog;
        });
        EXPECT_EQ(saved.size(), 4);
    }
}
