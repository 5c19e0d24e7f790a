// The material library dialog's parameter forms, the rotary and delete-layer dialogs, the dithering swatch, the layer parameter pages and the scan-offset entry.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "dithersample.h"
#include "dlgcutsettings.h"
#include "dlgdeletelayer.h"
#include "dlgmateriallibrary.h"
#include "dlgrotationaxissettings.h"
#include "fake_material_window.h"
#include "fake_project_window.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flulineedit.h"
#include "flumaskwidget.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "flutheme.h"
#include "laserdevicesettings.h"
#include "layer_drawing.h"
#include "layersettingsform.h"
#include "materialparameterform.h"
#include "materialrecord.h"
#include "page_pictures.h"

namespace {
// Looks through all descendants, not just direct children, and compares the whole label. The
// result is null when nothing matches, and the calls below use it unchecked, so a changed label
// would crash the test instead of failing it.
FluPushButton* buttonWithText(QWidget& dialog, const QString& text)
{
    for (FluPushButton* b : dialog.findChildren<FluPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}
} // namespace

TEST(DlgMaterialLibraryTest, TabsShowTheParameterForms)
{
    // Declared ahead of the dialogs so that it outlives them; its stored records and onRestore
    // callback are set further down for the dialogs opened there.
    FakeMaterialWindow window;
    DlgMaterialLibrary dialog;
    auto* pages = dialog.findChild<QStackedWidget*>();
    ASSERT_EQ(pages->count(), 3);
    EXPECT_NE(qobject_cast<MaterialLineEngrave*>(pages->widget(0)), nullptr);
    EXPECT_NE(qobject_cast<MaterialFillEngrave*>(pages->widget(1)), nullptr);
    EXPECT_NE(qobject_cast<MaterialImageEngrave*>(pages->widget(2)), nullptr);
    MaterialFillEngrave fill;
    // The fields are compared as text, so the number of decimals counts too: a speed shown as "20"
    // would fail although the value is the same.
    EXPECT_EQ(fill.findChild<FluLineEdit*>(QStringLiteral("EdtSpeed"))->text(), QStringLiteral("20.00"));
    EXPECT_EQ(fill.findChild<FluLineEdit*>(QStringLiteral("EdtPower"))->text(), QStringLiteral("10.00"));
    EXPECT_EQ(fill.findChild<FluLineEdit*>(QStringLiteral("EdtQuality"))->text(), QStringLiteral("0.1"));
    EXPECT_TRUE(fill.findChild<FluCheckBox*>()->isChecked());
    MaterialImageEngrave image;
    EXPECT_EQ(image.findChild<FluComboBox*>()->getText(), QStringLiteral("新闻打印"));
    MaterialLineCut cut;
    MaterialLineEngrave line;
    // Only the number of input fields is compared, not their names or default values.
    EXPECT_EQ(cut.findChildren<FluLineEdit*>().size(), line.findChildren<FluLineEdit*>().size());

    // The list shows what the store holds: here the shipped records.
    const QString shippedFile = QStringLiteral(TK_BUILD_DATA_DIR "/files/StandardMaterials.psh");
    QString error;
    // Fills the fake's store directly. It is an assertion because the pictures taken next are
    // meant to show these records.
    ASSERT_TRUE(MaterialRecord::readFile(shippedFile, &window.stored, &error)) << error.toStdString();
    const QStringList saved =
        grabWindowPictures(QStringLiteral("materiallibrary"), [] { return new DlgMaterialLibrary; });
    EXPECT_EQ(saved.size(), 4);
    // A restore that left records out names them under the list.
    window.onRestore = [](const QList<MaterialRecord>& records, QList<MaterialRecord>* refused, QString*) {
        *refused = records.mid(0, 4);
        // Success together with a non-empty refused list is the partial case: the restore went
        // through, but the first four records, or all of them if the file has fewer, are reported
        // as left out.
        return true;
    };
    // Shared by the two callbacks below: the first stores each dialog it makes here, and the
    // second clicks Restore on it. The second may therefore only run after the first.
    DlgMaterialLibrary* shown = nullptr;
    const QStringList refusedSaved = grabWindowPictures(
        QStringLiteral("materiallibrary_refused"),
        [&] {
            shown = new DlgMaterialLibrary;
            shown->setRecordFile(shippedFile);
            return shown;
        },
        [&] { shown->onBtnRestoreClicked(); });
    EXPECT_EQ(refusedSaved.size(), 4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("materialappend"), [] { return new DlgMaterialAppend; }).size(), 4);
}

TEST(DlgRotationAxisSettingsTest, RollerHidesTheDiameterAndOnlyChangesAreWritten)
{
    DlgRotationAxisSettings dialog;
    LaserDeviceSettings settings;
    settings.setRotaryMode(false);
    settings.setRotaryIsChuck(true);
    settings.setRotaryObjDiameter(150.0);
    dialog.fill(settings);
    dialog.show();
    EXPECT_DOUBLE_EQ(dialog.getObjDiameter(), 150.0) << "a 150 mm piece is shown as it is";
    auto* diameter = dialog.findChild<FluDoubleSpinBox*>();
    auto radios = dialog.findChildren<FluRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    // Aimed 5 px from the left edge at half height, instead of at the widget's centre, which is
    // where QTest clicks by default. The second radio button is the roller, as the next check
    // confirms.
    QTest::mouseClick(radios[1], Qt::LeftButton, {}, QPoint(5, radios[1]->height() / 2));
    EXPECT_FALSE(dialog.getIsChuck());
    EXPECT_FALSE(diameter->isVisible());
    // The same dialog keeps its state for the next opening; Cancel writes nothing.
    dialog.reject();
    dialog.show();
    EXPECT_FALSE(dialog.getIsChuck());
    EXPECT_FALSE(diameter->isVisible());
    dialog.setEnableRotation(true);
    // Starts as a copy of the filled settings, so a field that writeChanges() leaves alone keeps
    // its old value and can be told from one it wrote.
    LaserDeviceSettings written = settings;
    dialog.writeChanges(written);
    EXPECT_TRUE(written.getRotaryMode());
    EXPECT_FALSE(written.getRotaryIsChuck());
    // Hiding the diameter for the roller must not clear it: the 150 mm survives for a later return
    // to the chuck.
    EXPECT_DOUBLE_EQ(written.getRotaryObjDiameter(), 150.0);

    // A stored diameter beyond the box is kept unless the user changes it.
    settings.setRotaryObjDiameter(800.0);
    dialog.fill(settings);
    written = settings;
    dialog.writeChanges(written);
    // The box cannot hold 800, so writing back what it shows would silently shrink the stored
    // diameter.
    EXPECT_DOUBLE_EQ(written.getRotaryObjDiameter(), 800.0);
    dialog.onItemClicked(0);
    EXPECT_TRUE(diameter->isVisible());
    dialog.setObjDiameter(80.0);
    // The target still holds 800 here; setting 80 counts as a change, so this time the diameter is
    // replaced.
    dialog.writeChanges(written);
    EXPECT_DOUBLE_EQ(written.getRotaryObjDiameter(), 80.0);

    EXPECT_EQ(grabWindowPictures(QStringLiteral("rotary"), [] { return new DlgRotationAxisSettings; }).size(), 4);
}

TEST(DlgDeleteLayerTest, ButtonsAnswerAndTheMaskCoversTheParent)
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    for (const char* name : {"ButtonCancel", "ButtonDelete"}) {
        DlgDeleteLayer dialog(&parent);
        dialog.setLayerName(QStringLiteral("C02"));
        // In the first round the parent grows from 300 x 200 to 640 x 480 after the dialog was
        // built, so the mask has to take its size when shown, not when constructed.
        parent.resize(640, 480);
        dialog.show();
        EXPECT_TRUE(dialog.mask()->isVisible());
        EXPECT_EQ(dialog.mask()->size(), QSize(640, 480));
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("Title"))->text().contains(QStringLiteral("C02")));
        dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        // The name is wrapped in QByteArray because == between two plain C strings would compare
        // pointers, not characters.
        EXPECT_EQ(dialog.result(), QByteArray(name) == "ButtonDelete" ? QDialog::Accepted : QDialog::Rejected);
    }
    const QStringList saved = grabWindowPictures(QStringLiteral("deletelayer"), [] {
        auto* d = new DlgDeleteLayer;
        d->setLayerName(QStringLiteral("C02"));
        return d;
    });
    EXPECT_EQ(saved.size(), 4);
}

TEST(DitherSampleTest, TestPictureAndModes)
{
    FakeProjectWindow project;
    DitherSample sample;
    DitherSamplePreview* preview = sample.preview();
    // Set before the sample is ever shown: the test picture does not exist yet, so there must be
    // no dithered result and no failure either.
    sample.setImageMode(RS2::DitherFloydSteinberg);
    EXPECT_TRUE(preview->ditheredPicture().isNull()) << "nothing to dither before the first show";
    sample.resize(200, 160);
    sample.show();
    ASSERT_FALSE(preview->testPicture().isNull());
    const QSize first = preview->testPicture().size();
    // Shown, the swatch dithers with Sierra3: two levels only.
    for (int x = 0; x < first.width(); x += 7)
        EXPECT_TRUE(QColor(preview->ditheredPicture().pixel(x, first.height() / 2)).value() % 255 == 0);
    sample.setImageMode(RS2::DitherNone);
    EXPECT_EQ(preview->ditheredPicture(), preview->testPicture());
    // The test picture keeps its first size.
    sample.resize(400, 300);
    // Hiding and showing again repeats the show step at 400 x 300; the picture made at the first
    // show has to be kept, not redrawn at the new size.
    sample.hide();
    sample.show();
    EXPECT_EQ(preview->testPicture().size(), first);
    const QImage ramp = DitherSamplePreview::drawTestPicture(QSize(200, 100));
    EXPECT_EQ(QColor(ramp.pixel(1, 50)).value() < 10, true);
    // pixel() returns alpha in the top byte; the mask drops it, so only red, green and blue are
    // compared, here three times 0xBA, a grey of 186.
    EXPECT_EQ(ramp.pixel(160, 50) & 0xFFFFFF, 0xBABABAu);
    EXPECT_EQ(ramp.pixel(110, 40) & 0xFFFFFF, 0x808080u);
}

TEST(DlgCutSettingsTest, PageOfTheModeWithNameAndColour)
{
    FakeProjectWindow project;
    LayerDrawing drawing({{4, 4800, 40, 1}});
    DlgCutSettings dialog;
    dialog.setLayerId(4);
    dialog.show();
    EXPECT_EQ(dialog.pages()->currentIndex(), 1);
    LayerSettingsForm* fill = dialog.page(1);
    EXPECT_EQ(fill->getName(), QString::fromStdString(drawing.layer(4)->name));
    EXPECT_EQ(fill->colorName(),
              QColor::fromRgb(QC_ApplicationWindow::getAppWindow()->getLayerColor(4)).name(QColor::HexRgb));
    // The same open form is asked for its colour again after the switch, so the name has to follow
    // the theme without the dialog being reopened.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(fill->colorName(), QStringLiteral("#5b8ff9"));
    // The theme object is shared by the whole process, so leaving it dark would affect the
    // pictures below and later tests.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    // Calls the signal itself, without a mouse event. Directly connected slots have run by the
    // time it returns, so the result can be read at once.
    buttonWithText(dialog, QStringLiteral("确定"))->clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Confirming without any edit must leave the layer's mode as it was.
    EXPECT_EQ(drawing.layer(4)->mode, RS2::EngraveFill);

    DlgScanOffsetAdd scan;
    scan.show();
    emit buttonWithText(scan, QStringLiteral("确定"))->clicked();
    EXPECT_TRUE(scan.isVisible()) << "Confirm has no receiver";
    emit buttonWithText(scan, QStringLiteral("取消"))->clicked();
    // Rejected is also the result of a dialog nobody has answered, so it is the hidden state
    // checked next that shows Cancel closed it.
    EXPECT_EQ(scan.result(), QDialog::Rejected);
    EXPECT_FALSE(scan.isVisible());

    EXPECT_EQ(grabWindowPictures(QStringLiteral("cutsettings"), [] { return new DlgCutSettings; }).size(), 4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("scanoffset"), [] { return new DlgScanOffsetAdd; }).size(), 4);
}
