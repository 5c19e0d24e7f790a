// The barcode dialog through its widgets: families and symbologies, the option controls kept in step with the
// options text, the live preview, and OK placing the symbol in the drawing, where it is saved with the project.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include "barcode_fixture.h"
#include "bounded_run.h"
#include "dlgbarcode.h"
#include "layer_drawing.h"
#include "lc_filefilters.h"
#include "fake_project_window.h"
#include "qc_applicationwindow.h"
#include "rs_image.h"

namespace {
// Finds a widget of the dialog by its object name, which ties these tests to the names set in the
// dialog. A missing one is reported by name but still returned as null, since ASSERT macros cannot
// be used in a function that returns a value.
template <class W> W* child(const DlgBarcode& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// As a person picks an entry: the combo shows it and reports the choice.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << qPrintable(text);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand. Without it, a dialog listening for activated() would not
    // notice the choice.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Entries are listed in order with blank ones kept, so the expected lists below hold an empty
// string where the combo has its second, blank entry.
QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A QLabel holds either a text or a pixmap, and setting one clears the other, so a null pixmap
// means that the label shows a message or nothing.
bool previewShown(const DlgBarcode& dialog)
{
    return !dialog.findChild<QLabel*>(QStringLiteral("sampleLabel"))->pixmap().isNull();
}

// Gives each test a project window and a cache folder of its own. The window is a member, so it
// exists before SetUp() asks for the installed facade.
class BarcodeDialogTest : public ::testing::Test {
protected:
    // The main window in its project role: the dialog reaches the drawing through it.
    FakeProjectWindow project;
    void SetUp() override
    {
        // Pictures the dialog places are written to the cache folder, so it is moved to a
        // temporary one before any dialog is made. A test can then find its files there and leaves
        // none behind.
        ASSERT_TRUE(cache.isValid());
        facade()->setCacheDir(cache.path().toStdString());
    }
    // Runs before the members are destroyed, so the facade has let go of the temporary folder by
    // the time that folder is deleted.
    void TearDown() override { facade()->setCacheDir(std::string()); }
    static QC_ApplicationWindow* facade() { return ProjectWindow::installedFacade(); }

    // The symbology chosen through both combos.
    static void chooseSymbology(DlgBarcode& dialog, const char* family, const char* description)
    {
        choose(child<QComboBox>(dialog, "bcFamilyCombo"), QLatin1String(family));
        choose(child<QComboBox>(dialog, "bcCombo"), QLatin1String(description));
    }
    // OK becoming enabled is the sign that a preview has arrived. This waits for a new preview
    // only if the change made before has disabled OK; otherwise it returns at once with the old
    // one still shown.
    static void waitForPreview(const DlgBarcode& dialog)
    {
        QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "okButton")->isEnabled(), kBarcodeRenderTimeoutMs);
    }

    QTemporaryDir cache;
};
} // namespace

TEST_F(BarcodeDialogTest, AFamilyOffersItsSymbologiesAndTheirPlaceholder)
{
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    auto* families = child<QComboBox>(dialog, "bcFamilyCombo");
    auto* symbologies = child<QComboBox>(dialog, "bcCombo");
    // Two entries come before the nine families, the first of them the prompt, so the first family
    // has index 2.
    ASSERT_EQ(families->count(), 2 + 9);
    EXPECT_EQ(families->itemText(0), QStringLiteral("Select a barcode family"));
    EXPECT_EQ(families->itemText(2), QStringLiteral("Point of Sale"));

    choose(families, QStringLiteral("Point of Sale"));
    EXPECT_EQ(itemsOf(symbologies),
              QStringList({QStringLiteral("Select a barcode format"), QString(), QStringLiteral("EAN-13"),
                           QStringLiteral("EAN-8"), QStringLiteral("UPC-A"), QStringLiteral("UPC-E"),
                           QStringLiteral("ISBN"), QStringLiteral("ISMN"), QStringLiteral("ISSN")}));
    EXPECT_EQ(symbologies->currentIndex(), 0);
    // A family alone is not enough to encode anything, so the option controls, both text fields,
    // the colours and OK stay disabled until a symbology is chosen.
    for (const char* name : {"includetextCheck", "guardwhitespaceCheck", "includecheckCheck", "includecheckintextCheck",
                             "parseCheck", "parsefncCheck"})
        EXPECT_FALSE(child<QCheckBox>(dialog, name)->isEnabled()) << name;
    for (const char* name : {"formatCombo", "eccCombo"})
        EXPECT_FALSE(child<QComboBox>(dialog, name)->isEnabled()) << name;
    for (const char* name : {"codeEdit", "optionsEdit"})
        EXPECT_FALSE(child<QLineEdit>(dialog, name)->isEnabled()) << name;
    for (const char* name : {"okButton", "bgColorButton", "lnColorButton", "txtColorButton"})
        EXPECT_FALSE(child<QPushButton>(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(child<QLabel>(dialog, "sampleLabel")->text(), QStringLiteral("Select Type"));
}

TEST_F(BarcodeDialogTest, ChoosingQrCodeFillsItsExampleAndChoicesAndPreviewsIt)
{
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    chooseSymbology(dialog, "Two-dimensional symbols", "QR Code");
    EXPECT_EQ(child<QLineEdit>(dialog, "codeEdit")->text(), QStringLiteral("http://goo.gl/0bis"));
    // The example's options are also read into the controls: eclevel=M selects M in the
    // error-correction combo below, and with no version in the text that combo stays at Auto.
    EXPECT_EQ(child<QLineEdit>(dialog, "optionsEdit")->text(), QStringLiteral("eclevel=M"));
    auto* version = child<QComboBox>(dialog, "formatCombo");
    auto* ecc = child<QComboBox>(dialog, "eccCombo");
    EXPECT_TRUE(version->isEnabled());
    // QR Code has versions 1 to 40, placed after two leading entries, so version 1 is at index 2
    // and version 5 at index 6.
    ASSERT_EQ(version->count(), 2 + 40);
    EXPECT_EQ(version->itemText(0), QStringLiteral("Auto"));
    EXPECT_EQ(version->itemText(2), QStringLiteral("1"));
    EXPECT_EQ(version->currentIndex(), 0);
    EXPECT_EQ(itemsOf(ecc),
              QStringList({QStringLiteral("Auto"), QString(), QStringLiteral("L"), QStringLiteral("Q"),
                           QStringLiteral("M"), QStringLiteral("H")}));
    EXPECT_EQ(ecc->currentText(), QStringLiteral("M"));
    EXPECT_TRUE(child<QCheckBox>(dialog, "parseCheck")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "guardwhitespaceCheck")->isEnabled());

    // OK waits for the preview.
    EXPECT_FALSE(child<QPushButton>(dialog, "okButton")->isEnabled());
    // The preview is drawn while the event loop runs, so it cannot be there directly after the
    // choice.
    waitForPreview(dialog);
    EXPECT_EQ(child<QLabel>(dialog, "sampleLabel")->pixmap().size(), QSize(440, 150));

    // Choosing a family again drops the symbology and its fields.
    choose(child<QComboBox>(dialog, "bcFamilyCombo"), QStringLiteral("Point of Sale"));
    EXPECT_EQ(child<QLineEdit>(dialog, "codeEdit")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(dialog, "optionsEdit")->text(), QString());
    EXPECT_FALSE(child<QPushButton>(dialog, "okButton")->isEnabled());
    EXPECT_EQ(child<QLabel>(dialog, "sampleLabel")->text(), QStringLiteral("Select Type"));
}

TEST_F(BarcodeDialogTest, OptionControlsAndTheOptionsTextFollowEachOther)
{
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    chooseSymbology(dialog, "Two-dimensional symbols", "QR Code");
    auto* options = child<QLineEdit>(dialog, "optionsEdit");
    auto* version = child<QComboBox>(dialog, "formatCombo");
    auto* ecc = child<QComboBox>(dialog, "eccCombo");

    // Setting the index alone is enough here, without the activated() signal that choose() adds.
    // The new key goes to the end of the text and leaves eclevel as it was; going back to Auto
    // takes the key out again.
    version->setCurrentIndex(version->findText(QStringLiteral("5")));
    EXPECT_EQ(options->text(), QStringLiteral("eclevel=M version=5"));
    version->setCurrentIndex(0);
    EXPECT_EQ(options->text(), QStringLiteral("eclevel=M"));

    // Typing: the combos follow; a value they lack shows Auto and stays in the text.
    options->clear();
    // The keys arrive one at a time, so the dialog also sees half-typed texts such as "vers" or
    // "version=". The combos may follow these, but must not write back into the field, or the
    // typing would be garbled.
    QTest::keyClicks(options, QStringLiteral("version=7 eclevel=H"));
    EXPECT_EQ(version->currentText(), QStringLiteral("7"));
    EXPECT_EQ(ecc->currentText(), QStringLiteral("H"));
    // There is no version 99, so the combo falls back to Auto. Choosing Auto by hand removes the
    // key, but this fallback must not, or the user's text would be lost. The error correction
    // returns to Auto as well, since its key is gone.
    options->setText(QStringLiteral("version=99"));
    EXPECT_EQ(version->currentIndex(), 0);
    EXPECT_EQ(options->text(), QStringLiteral("version=99"));
    EXPECT_EQ(ecc->currentIndex(), 0);

    // Check boxes on an encoder that takes a check digit.
    chooseSymbology(dialog, "One-dimensional symbols", "Code 39");
    auto* text = child<QCheckBox>(dialog, "includetextCheck");
    auto* checksum = child<QCheckBox>(dialog, "includecheckCheck");
    EXPECT_TRUE(text->isChecked());
    EXPECT_TRUE(checksum->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "includecheckintextCheck")->isEnabled());
    // A known text replaces the example's options, so the exact strings expected below depend on
    // the clicks alone.
    options->setText(QStringLiteral("includetext"));
    EXPECT_FALSE(checksum->isChecked());
    checksum->click();
    EXPECT_EQ(options->text(), QStringLiteral("includetext includecheck"));
    // Taking out the first word must also take its space, leaving "includecheck" with nothing
    // before it.
    text->click();
    EXPECT_EQ(options->text(), QStringLiteral("includecheck"));

    // Data Matrix: the empty error-correction choice writes the bare key.
    chooseSymbology(dialog, "Two-dimensional symbols", "Data Matrix");
    // The three entries are the two leading ones and a single value, which is empty. Choosing it
    // is not the same as Auto: the key is written with nothing after it.
    ASSERT_EQ(ecc->count(), 3);
    EXPECT_TRUE(ecc->isEnabled());
    ecc->setCurrentIndex(2);
    EXPECT_EQ(options->text(), QStringLiteral("eclevel="));

    // Reset brings the example back.
    child<QPushButton>(dialog, "resetButton")->click();
    EXPECT_EQ(options->text(), QString());
    EXPECT_EQ(child<QLineEdit>(dialog, "codeEdit")->text(), QStringLiteral("This is Data Matrix!"));
}

TEST_F(BarcodeDialogTest, FailedPreviewsShowWhy)
{
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    auto* label = child<QLabel>(dialog, "sampleLabel");
    chooseSymbology(dialog, "Point of Sale", "EAN-13");
    // A good preview is awaited first, so the failure that follows has a picture to replace.
    waitForPreview(dialog);
    // EAN-13 encodes digits, so this text cannot be drawn. The check asks for both the missing
    // pixmap and the message, since the old picture may stay until the new run has ended.
    child<QLineEdit>(dialog, "codeEdit")->setText(QStringLiteral("<abc>"));
    QTRY_VERIFY_WITH_TIMEOUT(label->pixmap().isNull() && label->text().startsWith(QLatin1String("<qt>")),
                             kBarcodeRenderTimeoutMs);
    EXPECT_TRUE(label->text().contains(QLatin1String("EAN-13"))) << qPrintable(label->text());
    EXPECT_FALSE(child<QPushButton>(dialog, "okButton")->isEnabled());

    // A description this edition of the file lacks.
    chooseSymbology(dialog, "Supply Chain", "GS1 Digital Link QR Code");
    EXPECT_EQ(child<QLineEdit>(dialog, "codeEdit")->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("<qt>Barcode incomplete</qt>"), kBarcodeRenderTimeoutMs);
    EXPECT_FALSE(child<QPushButton>(dialog, "okButton")->isEnabled());

    // Set before the next choice, because that choice is what starts the run. A program that does
    // not exist must give a message of its own.
    dialog.setGhostscript(QStringLiteral("/nonexistent/gs"));
    chooseSymbology(dialog, "Point of Sale", "EAN-8");
    QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QLatin1String("could not be started")), kBarcodeRenderTimeoutMs);
}

TEST_F(BarcodeDialogTest, KeystrokesOfOneTurnMakeOneProgram)
{
    // A scripted interpreter that counts its runs and keeps each program.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("fixture.png"));
    // The scripted interpreter hands this picture over as its result. Its content does not matter,
    // as long as it loads as a PNG.
    QImage(4, 4, QImage::Format_ARGB32).save(picture);
    const QString gs = dir.filePath(QStringLiteral("gs"));
    QFile script(gs);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script adds a line to "runs" each time it starts, copies its last argument, the program
    // file, to last.ps, and puts the fixture picture where -sOutputFile= points. To the dialog
    // this looks like a run that worked.
    script.write(QStringLiteral("#!/bin/sh\necho run >> '%1/runs'\nfor a; do last=$a; done\ncp \"$last\" '%1/last.ps'\n"
                                "for a; do case $a in -sOutputFile=*) cp '%2' \"${a#-sOutputFile=}\";; esac; done\n")
                     .arg(dir.path(), picture)
                     .toUtf8());
    // The file must be closed before it is run: closing writes out its text, and Linux refuses to
    // execute a file still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    // The script is put in place before a symbology is chosen, so the count covers every run of
    // this dialog.
    dialog.setGhostscript(gs);
    chooseSymbology(dialog, "One-dimensional symbols", "Code 128");
    auto* code = child<QLineEdit>(dialog, "codeEdit");
    code->selectAll();
    // The selected example is typed over with three keys, and control does not return to the event
    // loop in between. The choice and all the keystrokes must therefore end in a single run
    // holding the final text.
    QTest::keyClicks(code, QStringLiteral("AB1"));
    waitForPreview(dialog);
    QFile runs(dir.filePath(QStringLiteral("runs")));
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    EXPECT_EQ(runs.readAll().count('\n'), 1);
    QFile last(dir.filePath(QStringLiteral("last.ps")));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    // The code stands in the program as hexadecimal bytes: A is 41, B is 42 and 1 is 31, which
    // gives <414231>.
    EXPECT_TRUE(last.readAll().contains("20 10 moveto <414231> <"));
}

TEST_F(BarcodeDialogTest, OkPlacesTheSymbolInTheDrawingAndTheProjectKeepsIt)
{
    // The filters must be registered before the project is exported further down, since that goes
    // through them.
    LC_FileFilters::registerAll();
    LayerDrawing drawing({{2}});
    // Layer 2 is made the active one before the dialog places anything in the drawing.
    drawing.drawing.getEngraveLayerList()->activate(drawing.layer(2));
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    chooseSymbology(dialog, "Two-dimensional symbols", "QR Code");
    child<QLineEdit>(dialog, "codeEdit")->setText(QStringLiteral("TK-0042"));
    waitForPreview(dialog);
    child<QPushButton>(dialog, "okButton")->click();
    // The click only starts the placing: the symbol is rendered again at the placing resolution,
    // and the dialog accepts once that is done. Checking the drawing before then would be too
    // early.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), kBarcodeRenderTimeoutMs);

    ASSERT_EQ(drawing.drawing.count(), 1u);
    auto* image = dynamic_cast<RS_Image*>(drawing.drawing.entityAt(0));
    ASSERT_NE(image, nullptr);
    const QString file = QString::fromStdString(image->getData().file);
    EXPECT_TRUE(file.startsWith(cache.path()));
    const QImage placed(file);
    ASSERT_FALSE(placed.isNull());
    // Cropped to the symbol and sized as printed at the placing resolution.
    EXPECT_LT(placed.width(), 440 * DlgBarcode::kInsertResolution / 72);
    // The entity's extent is in millimetres. As many pixels as kInsertResolution make one inch,
    // 25.4 mm, so the width follows from the pixel count.
    const double widthMm = image->getMax().x - image->getMin().x;
    EXPECT_NEAR(widthMm, placed.width() * 25.4 / DlgBarcode::kInsertResolution, 0.01);
    // An independent reader decodes the placed file, which shows that cropping and scaling left a
    // symbol that scans. The test fails, and does not skip, where zbarimg is not installed.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(zbar.isEmpty());
    const BoundedRun read =
        runBounded(zbar, {QStringLiteral("-q"), QStringLiteral("--raw"), file}, kBarcodeRenderTimeoutMs);
    ASSERT_TRUE(read.succeeded()) << "zbarimg reading the placed barcode " << read.report();
    // zbarimg ends its raw output with a newline, which has to be trimmed before comparing.
    EXPECT_EQ(read.output.trimmed(), QStringLiteral("TK-0042")) << read.report();

    // The project file carries the picture itself.
    const QString project = cache.filePath(QStringLiteral("barcode.kep"));
    ASSERT_TRUE(facade()->slotFileExportKEP(project.toStdString()).saved);
    QFile saved(project);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile placedFile(file);
    ASSERT_TRUE(placedFile.open(QIODevice::ReadOnly));
    // The bytes of the placed file are searched for in base64, so the picture must be embedded
    // unchanged and not encoded anew.
    EXPECT_TRUE(saved.readAll().contains("data:image/png;base64," + placedFile.readAll().toBase64()));
}

TEST_F(BarcodeDialogTest, OkWithoutADrawingSaysSoAndCancelCloses)
{
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    chooseSymbology(dialog, "Point of Sale", "EAN-8");
    waitForPreview(dialog);
    // No drawing was set up in this test, so OK has nowhere to put the symbol. The dialog must say
    // so and not accept.
    child<QPushButton>(dialog, "okButton")->click();
    auto* label = child<QLabel>(dialog, "sampleLabel");
    QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QLatin1String("Open a project")), kBarcodeRenderTimeoutMs);
    // Rejected is also the result of a QDialog that has not been finished, so this shows that the
    // dialog was not accepted, and not that it was closed.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    // The dialog has to be visible first, or the check that Cancel hides it would pass without
    // proving anything.
    dialog.show();
    child<QPushButton>(dialog, "cancelButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

TEST_F(BarcodeDialogTest, AChosenColourIsPaintedAndRendered)
{
    DlgBarcode dialog(nullptr, shippedBarcodeFile());
    chooseSymbology(dialog, "Point of Sale", "EAN-13");
    waitForPreview(dialog);
    // The click below does not return until the colour dialog closes. This timer is therefore
    // queued beforehand and fires in the event loop of that modal dialog, where it picks the
    // colour and accepts.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(QColor(0xCC, 0x00, 0x00));
        picker->accept();
    });
    child<QPushButton>(dialog, "lnColorButton")->click();
    EXPECT_EQ(dialog.colours().bars, QColor(0xCC, 0x00, 0x00));
    EXPECT_EQ(child<QLabel>(dialog, "linesLabel")->toolTip(), QStringLiteral("#cc0000"));
    EXPECT_EQ(child<QLabel>(dialog, "linesLabel")->pixmap().toImage().pixelColor(0, 0), QColor(0xCC, 0x00, 0x00));
    // The new colour asks for a new preview, and OK is disabled until it arrives.
    waitForPreview(dialog);
    // The bars are drawn red.
    const QImage preview = child<QLabel>(dialog, "sampleLabel")->pixmap().toImage();
    bool red = false;
    // Scans the middle row and stops at the first pixel of exactly the chosen red. Blended pixels
    // at the edges of a bar do not count.
    for (int x = 0; x < preview.width() && !red; ++x)
        red = preview.pixelColor(x, preview.height() / 2) == QColor(0xCC, 0x00, 0x00);
    EXPECT_TRUE(red);
}

TEST_F(BarcodeDialogTest, AMissingResourceFileSaysWhy)
{
    // With no file to read there is nothing to offer, not even the prompt entry, and the message
    // names the path that was tried.
    DlgBarcode dialog(nullptr, QStringLiteral("/nonexistent/barcode.ps"));
    EXPECT_EQ(child<QComboBox>(dialog, "bcFamilyCombo")->count(), 0);
    EXPECT_TRUE(child<QLabel>(dialog, "sampleLabel")->text().contains(QLatin1String("/nonexistent/barcode.ps")));
}

TEST_F(BarcodeDialogTest, PicturesForAPerson)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool chinese : {false, true}) {
        // The translator is installed before the dialog is built, because a widget takes its texts
        // when it is made. The inner scope destroys the dialog before the translator is removed,
        // so each language starts afresh.
        QTranslator translator;
        const QString catalogue = chinese ? QStringLiteral("Tavrinkep_zh_CN") : QStringLiteral("Tavrinkep_en_US");
        ASSERT_TRUE(translator.load(catalogue, QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
        QCoreApplication::installTranslator(&translator);
        {
            DlgBarcode dialog(nullptr, shippedBarcodeFile());
            dialog.show();
            // Family names are translated, so the family is picked by its place. The catalogue's
            // list lacks the combo's two leading entries, so index 2 is its third family, the one
            // holding QR Code, whose name is the same in both languages.
            const QStringList titles = dialog.catalogue().familyTitles();
            choose(child<QComboBox>(dialog, "bcFamilyCombo"), titles.at(2));
            choose(child<QComboBox>(dialog, "bcCombo"), QStringLiteral("QR Code"));
            waitForPreview(dialog);
            EXPECT_TRUE(previewShown(dialog));
            EXPECT_TRUE(dialog.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/dlgbarcode_%1.png")
                                               .arg(chinese ? QStringLiteral("zh") : QStringLiteral("en"))));
            // The Chinese title must differ from the English source text, which shows that the
            // catalogue took effect and did not merely load.
            if (chinese)
                EXPECT_NE(child<QGroupBox>(dialog, "colorBox")->title(), QStringLiteral("Colors"));
        }
        QCoreApplication::removeTranslator(&translator);
    }
}
