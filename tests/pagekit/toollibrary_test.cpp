// The tool library: tool files read whole or not at all, the import through the window with the file named when it
// is refused, new tools, copies and changes in the tool form, Delete once asked, the export, the window closed by
// Cancel and Select, the library's own file from one start to the next (a damaged one kept aside and said), lengths
// and feeds in the unit the user chose, and pictures in both themes and languages.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include "alert_answer.h"
#include "cnc_form_widgets.h"
#include "cnc_test_support.h"
#include "clampedspinbox.h"
#include "dlgtooledit.h"
#include "dlgtoollibrary.h"
#include "layer_drawing.h"
#include "lc_millcut.h"
#include "rs_line.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "file_dialog_answer.h"
#include "page_pictures.h"

namespace {
class ToolLibraryTest : public CncDialogTest {
protected:
    static QString toolFile(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    static DlgToolEdit* toolForm(const DlgToolLibrary& dialog) { return dialog.findChild<DlgToolEdit*>(); }
    static int chosenRow(const DlgToolLibrary& dialog)
    {
        return dialog.findChild<QTreeView*>(QStringLiteral("TreeView"))->currentIndex().row();
    }
    static QStringList detailTexts(const DlgToolLibrary& dialog)
    {
        QStringList shown;
        for (const FluText* text : dialog.findChild<QWidget*>(QStringLiteral("DetailWidget"))->findChildren<FluText*>())
            shown << text->text();
        return shown;
    }
    // Types into the form's number field, as a person does, and leaves it.
    static void setNumber(DlgToolEdit& form, const char* field, const QString& text)
    {
        auto* spin = formField<ClampedSpinBox>(&form, field);
        ASSERT_NE(spin, nullptr);
        typeIntoField(spin, text);
        ClampedSpinBox::commitAll(&form);
    }
    static QStringList listed(const DlgToolLibrary& dialog)
    {
        QStringList rows;
        const QAbstractItemModel* model = dialog.findChild<QTreeView*>(QStringLiteral("TreeView"))->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        return rows;
    }
};

const char* const kGoodTool =
    R"({"number":5,"name":"Ball Nose","diameter":1.5,"lineSpace":0.4,"cutDepth":0.25,"rpm":20000,)"
    R"("feedRate":350,"incisionRate":60,"comment":"fine relief"})";
} // namespace

TEST_F(ToolLibraryTest, ToolFilesAreReadWholeOrNotAtAll)
{
    const struct {
        QByteArray text;
        const char* because; // empty for a file that is read
    } cases[] = {
        {QByteArray("{\"tools\":[") + kGoodTool + "]}", ""},
        {QByteArray("{\"tools\":[") + kGoodTool + "," + kGoodTool + "]}", ""},
        {"not json at all", "not a JSON text"},
        {"[1,2,3]", "no list of tools"},
        {"{\"tools\":[]}", "no list of tools"},
        {"{\"tools\":{}}", "no list of tools"},
        {"{\"tools\":[42]}", "tool 1 has no name"},
        {"{\"tools\":[{\"name\":\"  \",\"number\":1}]}", "tool 1 has no name"},
        {QByteArray("{\"tools\":[") + kGoodTool + ",{\"name\":\"X\",\"number\":1.5}]}", "\"number\" of tool 2"},
        {"{\"tools\":[{\"name\":\"X\",\"number\":1,\"rpm\":-3}]}", "\"rpm\" of tool 1"},
        {"{\"tools\":[{\"name\":\"X\",\"number\":1,\"rpm\":1,\"diameter\":\"3\"}]}", "\"diameter\" of tool 1"},
        {"{\"tools\":[{\"name\":\"X\",\"number\":1,\"rpm\":1,\"diameter\":3,\"lineSpace\":1,\"cutDepth\":1,"
         "\"feedRate\":1}]}",
         "\"incisionRate\" of tool 1"},
        {"{\"tools\":[{\"name\":\"X\",\"number\":1,\"rpm\":1,\"diameter\":3,\"lineSpace\":1,\"cutDepth\":1,"
         "\"feedRate\":1,\"incisionRate\":1,\"comment\":7}]}",
         "comment of tool 1"},
    };
    for (const auto& c : cases) {
        QList<CncTool> tools{CncToolLibrary::defaultTool()};
        QString reason;
        const bool read = CncToolLibrary::parseTools(c.text, tools, reason);
        if (*c.because == '\0') {
            EXPECT_TRUE(read) << c.text.toStdString() << ": " << reason.toStdString();
            ASSERT_FALSE(tools.isEmpty());
            EXPECT_EQ(tools.first().caption(), QStringLiteral("#5 Ball Nose (1.5\u00A0mm)"));
            EXPECT_DOUBLE_EQ(tools.first().cutDepth, 0.25);
            EXPECT_EQ(tools.first().comment, QStringLiteral("fine relief"));
        } else {
            EXPECT_FALSE(read) << c.text.toStdString();
            EXPECT_TRUE(reason.contains(QLatin1String(c.because))) << reason.toStdString();
            // What the caller had is left as it was.
            EXPECT_EQ(tools, QList<CncTool>{CncToolLibrary::defaultTool()});
        }
    }
}

TEST_F(ToolLibraryTest, ImportAddsTheToolsOfAGoodFileAndNamesABadOne)
{
    DlgToolLibrary dialog;
    dialog.show();
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("#102 End Mill (3.175\u00A0mm)")});
    QSignalSpy changed(CncToolLibrary::getInstance(), &CncToolLibrary::toolsChanged);

    const QString good = toolFile(QStringLiteral("good_tools.json"), QByteArray("{\"tools\":[") + kGoodTool + "]}");
    bool asked = false;
    answerNextFileDialog(good, &asked);
    clickFormButton(&dialog, QStringLiteral("Import"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(takeAlertMessage(&dialog).isEmpty());
    EXPECT_EQ(
        listed(dialog),
        (QStringList{QStringLiteral("#102 End Mill (3.175\u00A0mm)"), QStringLiteral("#5 Ball Nose (1.5\u00A0mm)")}));
    EXPECT_EQ(changed.count(), 1);

    const QString tooLarge = toolFile(QStringLiteral("large_tools.json"),
                                      QByteArray(CncToolLibrary::MaxFileBytes + 1, ' ') + "{\"tools\":[]}");
    const struct {
        QString path;
        const char* because;
    } bad[] = {
        {toolFile(QStringLiteral("broken_tools.json"), "{\"tools\":[{\"name\":"), "not a JSON text"},
        {tooLarge, "larger than a tool file can be"},
        {QStringLiteral(TK_TEST_OUTPUT_DIR "/no_such_tools.json"), "could not be opened"},
        // A tool change names a tool by its number alone.
        {toolFile(QStringLiteral("taken_number_tools.json"),
                  "{\"tools\":[{\"number\":9,\"name\":\"Free\",\"diameter\":1,\"lineSpace\":1,\"cutDepth\":1,"
                  "\"rpm\":1,\"feedRate\":1,\"incisionRate\":1},{\"number\":102,\"name\":\"Other\",\"diameter\":1,"
                  "\"lineSpace\":1,\"cutDepth\":1,\"rpm\":1,\"feedRate\":1,\"incisionRate\":1}]}"),
         "tool 2 has the number 102 of \"End Mill\""},
    };
    for (const auto& b : bad) {
        dialog.importToolFile(b.path);
        const QString message = takeAlertMessage(&dialog);
        EXPECT_TRUE(message.contains(b.path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(b.because))) << message.toStdString();
        EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
    }
    EXPECT_EQ(changed.count(), 1);
    // The same tools again are there already: nothing is added.
    dialog.importToolFile(good);
    EXPECT_TRUE(takeAlertMessage(&dialog).isEmpty());
    EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
    EXPECT_EQ(changed.count(), 1);
    // A cancelled file dialog imports nothing.
    answerNextFileDialog(QString());
    clickFormButton(&dialog, QStringLiteral("Import"));
    EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
}

TEST_F(ToolLibraryTest, ATreeRowShowsItsTool)
{
    ASSERT_TRUE(
        CncToolLibrary::getInstance()
            ->importFile(toolFile(QStringLiteral("row_tools.json"), QByteArray("{\"tools\":[") + kGoodTool + "]}"))
            .isEmpty());
    DlgToolLibrary dialog;
    dialog.show();
    QCoreApplication::processEvents();
    // The first tool is the chosen one as the window opens: the buttons that copy and edit have a tool to work on.
    for (const char* value : {"End Mill", "#102", "3.175 mm", "2.54 mm", "0.10 mm", "24000", "500.0 mm/min"})
        EXPECT_TRUE(detailTexts(dialog).contains(QLatin1String(value))) << value;
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("TreeView"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(1, 0)).center());
    for (const char* value :
         {"Ball Nose", "#5", "1.5 mm", "0.40 mm", "0.25 mm", "20000", "350.0 mm/min", "fine relief"})
        EXPECT_TRUE(detailTexts(dialog).contains(QLatin1String(value))) << value;
    EXPECT_EQ(tree->currentIndex().row(), 1);
}

// Add Tool and Copy open the tool form with a tool under the next free number; its OK adds the tool, listed and
// chosen, its Cancel adds nothing. The toolpath forms offer the new tool at once.
TEST_F(ToolLibraryTest, AddToolAndCopyMakeANewToolInTheToolForm)
{
    DlgToolLibrary dialog;
    dialog.show();
    QSignalSpy changed(CncToolLibrary::getInstance(), &CncToolLibrary::toolsChanged);
    clickFormButton(&dialog, QStringLiteral("Add Tool"));
    DlgToolEdit* form = toolForm(dialog);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("New Tool"));
    EXPECT_EQ(formField<QLineEdit>(form, "ToolName")->text(), QStringLiteral("New Tool"));
    EXPECT_EQ(form->tool().number, 103);
    // A wider cutter of its own.
    setNumber(*form, "ToolDiameter", QStringLiteral("6"));
    clickFormButton(form, QStringLiteral("OK"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(
        listed(dialog),
        (QStringList{QStringLiteral("#102 End Mill (3.175\u00A0mm)"), QStringLiteral("#103 New Tool (6\u00A0mm)")}));
    EXPECT_EQ(chosenRow(dialog), 1);
    EXPECT_DOUBLE_EQ(LC_MillTools::atPlace(1)->diameter, 6.0);
    EXPECT_EQ(LC_MillTools::atPlace(1)->number, 103);
    EXPECT_EQ(changed.count(), 1);

    // A copy of the chosen tool, under the next number; cancelled, nothing is added.
    clickFormButton(&dialog, QStringLiteral("Copy"));
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->tool().number, 104);
    EXPECT_DOUBLE_EQ(form->tool().diameter, 6.0);
    EXPECT_EQ(form->tool().name, QStringLiteral("New Tool"));
    clickFormButton(form, QStringLiteral("Cancel"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
    EXPECT_EQ(changed.count(), 1);
    clickFormButton(&dialog, QStringLiteral("Copy"));
    clickFormButton(form, QStringLiteral("OK"));
    EXPECT_EQ(listed(dialog).value(2), QStringLiteral("#104 New Tool (6\u00A0mm)"));
    EXPECT_EQ(chosenRow(dialog), 2);
    EXPECT_TRUE(dialog.isVisible());
}

// Edit changes the chosen tool in its place (toolpaths name their tool by it); the form keeps a tool the library
// would not hold open, saying why: no name, or a number another tool has, which no tool change could tell apart.
TEST_F(ToolLibraryTest, EditChangesTheChosenToolInItsPlaceAndRefusesWhatNoToolChangeCouldName)
{
    DlgToolLibrary dialog;
    dialog.show();
    clickFormButton(&dialog, QStringLiteral("Add Tool"));
    DlgToolEdit* form = toolForm(dialog);
    ASSERT_NE(form, nullptr);
    clickFormButton(form, QStringLiteral("OK"));
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("TreeView"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 0)).center());
    clickFormButton(&dialog, QStringLiteral("Edit"));
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit Tool"));
    EXPECT_EQ(form->tool(), CncToolLibrary::defaultTool());

    const struct {
        const char* name;
        const char* number;
        const char* because;
    } refused[] = {
        {"", "102", "needs a name"},
        {"Flat", "103", "Tool number 103 is taken by \"New Tool\""},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.because);
        formField<QLineEdit>(form, "ToolName")->setText(QLatin1String(r.name));
        setNumber(*form, "ToolNumber", QLatin1String(r.number));
        clickFormButton(form, QStringLiteral("OK"));
        const QString message = takeAlertMessage(form);
        EXPECT_TRUE(message.contains(QLatin1String(r.because))) << message.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(CncToolLibrary::getInstance()->tool(0), CncToolLibrary::defaultTool());
    }
    formField<QLineEdit>(form, "ToolName")->setText(QStringLiteral("Flat"));
    setNumber(*form, "ToolNumber", QStringLiteral("7"));
    setNumber(*form, "ToolFeedRate", QStringLiteral("800"));
    clickFormButton(form, QStringLiteral("OK"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(
        listed(dialog),
        (QStringList{QStringLiteral("#7 Flat (3.175\u00A0mm)"), QStringLiteral("#103 New Tool (3.175\u00A0mm)")}));
    EXPECT_EQ(chosenRow(dialog), 0);
    EXPECT_EQ(LC_MillTools::atPlace(0)->number, 7);
    EXPECT_DOUBLE_EQ(LC_MillTools::atPlace(0)->feedRate, 800.0);
    EXPECT_TRUE(detailTexts(dialog).contains(QStringLiteral("800.0 mm/min")));
    // A number past what a tool change names is held at the highest one.
    clickFormButton(&dialog, QStringLiteral("Edit"));
    setNumber(*form, "ToolNumber", QStringLiteral("300"));
    EXPECT_EQ(form->tool().number, CncToolLibrary::MaxNumber);
    clickFormButton(form, QStringLiteral("Cancel"));
}

// Cancel closes the window, Select closes it chosen; there are no groups: that button cannot be pressed.
TEST_F(ToolLibraryTest, CancelAndSelectCloseTheWindow)
{
    DlgToolLibrary dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    clickFormButton(&dialog, QStringLiteral("Cancel"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rejected.count(), 1);
    dialog.show();
    clickFormButton(&dialog, QStringLiteral("Select"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(formButton(&dialog, QStringLiteral("Add Group"))->isEnabled());
    EXPECT_TRUE(formButton(&dialog, QStringLiteral("Delete"))->isEnabled());
    EXPECT_EQ(CncToolLibrary::getInstance()->count(), 1);
}

// Export writes the tools to a tool file that import reads back as they were; a file that cannot be written is named
// with the reason, and nothing is left there.
TEST_F(ToolLibraryTest, ExportWritesAToolFileThatImportReadsBack)
{
    DlgToolLibrary dialog;
    dialog.show();
    ASSERT_TRUE(
        CncToolLibrary::getInstance()
            ->importFile(toolFile(QStringLiteral("export_in.json"), QByteArray("{\"tools\":[") + kGoodTool + "]}"))
            .isEmpty());
    const QList<CncTool> tools = CncToolLibrary::getInstance()->tools();
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/exported_tools.json");
    QFile::remove(path);
    bool asked = false;
    answerNextFileDialog(path, &asked);
    clickFormButton(&dialog, QStringLiteral("Export"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(takeAlertMessage(&dialog).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<CncTool> read;
    QString reason;
    ASSERT_TRUE(CncToolLibrary::parseTools(file.readAll(), read, reason)) << reason.toStdString();
    EXPECT_EQ(read, tools);

    const QString nowhere = QStringLiteral(TK_TEST_OUTPUT_DIR "/no_such_folder/tools.json");
    dialog.exportToolFile(nowhere);
    const QString message = takeAlertMessage(&dialog);
    EXPECT_TRUE(message.contains(nowhere)) << message.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(ToolLibraryTest, PicturesInBothThemesAndLanguages)
{
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgtoollibrary"), [] { return new DlgToolLibrary(); }).size(), 4);
    // Two tools, the second chosen, and the tool form over the window.
    CncTool wide = CncToolLibrary::defaultTool();
    wide.number = 7;
    wide.name = QStringLiteral("Flat End Mill 6 mm");
    wide.diameter = 6.0;
    CncToolLibrary::getInstance()->addTool(wide);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgtoollibrary_two_tools"),
                                 [] {
                                     auto* dialog = new DlgToolLibrary();
                                     dialog->chooseTool(1);
                                     return dialog;
                                 })
                  .size(),
              4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgtooledit"),
                                 [wide] {
                                     auto* form = new DlgToolEdit();
                                     form->setTool(wide, 1);
                                     return form;
                                 })
                  .size(),
              4);
}

// What the library holds is in its file at once, and a library made anew, as at the next start, holds it again; a
// file that cannot be written is said, and the change holds for this run.
TEST_F(ToolLibraryTest, TheLibraryLastsFromOneStartToTheNext)
{
    CncToolLibrary* library = CncToolLibrary::getInstance();
    CncTool six = CncToolLibrary::defaultTool();
    six.number = 6;
    six.name = QStringLiteral("平底 Flat 6");
    six.diameter = 6.0;
    six.feedRate = 800.0;
    library->addTool(six);
    ASSERT_TRUE(QFile::exists(CncToolLibrary::filePath()));
    library->reset();
    library->addTool(six);
    LC_MillTools::setTools({LC_MillCut{}});
    EXPECT_TRUE(library->load().isEmpty());
    EXPECT_EQ(library->tools(), (QList<CncTool>{CncToolLibrary::defaultTool(), six}));
    EXPECT_EQ(LC_MillTools::ofNumber(6), six.cut()) << "jobs and the project reader see the tools read";

    // The file's place taken by a folder: no file can be written there.
    ASSERT_TRUE(QFile::remove(CncToolLibrary::filePath()));
    ASSERT_TRUE(QDir().mkpath(CncToolLibrary::filePath()));
    DlgToolLibrary dialog;
    dialog.show();
    QSignalSpy failed(library, &CncToolLibrary::saveFailed);
    CncTool two = six;
    two.number = 2;
    library->addTool(two);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(library->count(), 3);
    const QString message = takeAlertMessage(&dialog);
    EXPECT_TRUE(message.contains(CncToolLibrary::filePath())) << message.toStdString();
    ASSERT_TRUE(QDir().rmdir(CncToolLibrary::filePath()));
}

// A library file that cannot be read is renamed aside as it was, never written over, and said once; the library
// starts with the default tool, and its next change writes a fresh file.
TEST_F(ToolLibraryTest, ADamagedLibraryFileIsKeptAsideAndSaid)
{
    const struct {
        QByteArray text;
        const char* because;
    } cases[] = {
        {"{\"tools\":[{\"number\":5,\"na", "not a JSON text"},
        {"{\"tools\":[]}", "no list of tools"},
        {QByteArray("{\"tools\":[") + kGoodTool + "," + kGoodTool + "]}", "taken by"},
        {R"({"tools":[{"number":0,"name":"T","diameter":1,"lineSpace":1,"cutDepth":1,"rpm":1,"feedRate":1,)"
         R"("incisionRate":1}]})",
         "number is one from"},
        {R"({"tools":[{"number":4,"name":"T","diameter":0,"lineSpace":1,"cutDepth":1,"rpm":1,"feedRate":1,)"
         R"("incisionRate":1}]})",
         "diameter"},
    };
    CncToolLibrary* library = CncToolLibrary::getInstance();
    const QString path = CncToolLibrary::filePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.because);
        QDir dataDir = QFileInfo(path).absoluteDir();
        for (const QString& aside : dataDir.entryList({QStringLiteral("tools.json.damaged*")}))
            dataDir.remove(aside);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text);
        }
        const QString note = library->load();
        EXPECT_TRUE(note.contains(QLatin1String(c.because))) << note.toStdString();
        EXPECT_TRUE(note.contains(path + QStringLiteral(".damaged"))) << note.toStdString();
        EXPECT_EQ(library->tools(), QList<CncTool>{CncToolLibrary::defaultTool()});
        EXPECT_FALSE(QFile::exists(path)) << "nothing is written in its place until the library changes";
        QFile aside(path + QStringLiteral(".damaged"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), c.text);
        // Said once, by the main window after the start.
        EXPECT_EQ(library->takeLoadNote(), note);
        EXPECT_TRUE(library->takeLoadNote().isEmpty());
    }
    // A second damaged file does not take the first one's place aside.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("broken");
    }
    EXPECT_TRUE(library->load().contains(path + QStringLiteral(".damaged-2")));
    CncTool six = CncToolLibrary::defaultTool();
    six.number = 6;
    library->addTool(six);
    EXPECT_TRUE(library->load().isEmpty());
    EXPECT_EQ(library->count(), 2);
}

// Delete takes out a tool the user made; the library's first tool stays, and so does a tool a toolpath of an open
// drawing cuts with, each refused in words.
TEST_F(ToolLibraryTest, DeleteRemovesAUsersToolButNotTheFirstNorOneAToolpathCutsWith)
{
    CncToolLibrary* library = CncToolLibrary::getInstance();
    CncTool used = CncToolLibrary::defaultTool();
    used.number = 6;
    used.name = QStringLiteral("Flat 6");
    CncTool spare = used;
    spare.number = 8;
    spare.name = QStringLiteral("Spare");
    library->addTool(used);
    library->addTool(spare);
    LayerDrawing drawing({{0}});
    auto* line = new RS_Line(&drawing.drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    drawing.drawing.addEntity(line);
    auto* pocket = new RS_ToolpathConfig();
    pocket->name = "Pocket Toolpath1";
    pocket->tool = used.cut();
    drawing.drawing.getToolpathList()->add(pocket);
    line->setToolpathConfig(pocket);

    DlgToolLibrary dialog;
    dialog.show();
    const struct {
        int row;
        const char* because;
    } refused[] = {{0, "stays"}, {1, "\"Pocket Toolpath1\""}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.because);
        dialog.chooseTool(r.row);
        clickFormButton(&dialog, QStringLiteral("Delete"));
        const QString message = takeAlertMessage(&dialog);
        EXPECT_TRUE(message.contains(QLatin1String(r.because))) << message.toStdString();
        EXPECT_EQ(library->count(), 3);
    }
    // A tool the user made is asked about first, by its caption; Cancel keeps it.
    dialog.chooseTool(2);
    CaughtAlert kept;
    answerNextAlert(kept, AlertAnswer::Cancel);
    clickFormButton(&dialog, QStringLiteral("Delete"));
    ASSERT_TRUE(kept.seen) << "deleted without a question";
    EXPECT_EQ(kept.title, DlgToolLibrary::tr("Delete the tool %1?").arg(QStringLiteral("#8 Spare (3.175\u00A0mm)")));
    EXPECT_EQ(kept.buttons, (QStringList{DlgAlertDialog::tr("Cancel"), DlgToolLibrary::tr("Delete")}));
    EXPECT_EQ(library->count(), 3);
    EXPECT_EQ(chosenRow(dialog), 2);
    // The question as a person sees it, in both themes and languages, each time cancelled.
    forEachLook([&](bool dark, bool chinese) {
        CaughtAlert shown;
        grabThenAnswerNextAlert(shown, picturePath(QStringLiteral("tool_delete_question"), dark, chinese));
        clickFormButton(&dialog, chinese ? QStringLiteral("删除") : QStringLiteral("Delete"));
        EXPECT_TRUE(shown.seen);
    });
    EXPECT_EQ(library->count(), 3);
    CaughtAlert agreed;
    answerNextAlert(agreed, AlertAnswer::Confirm);
    clickFormButton(&dialog, QStringLiteral("Delete"));
    EXPECT_TRUE(agreed.seen);
    EXPECT_TRUE(takeAlertMessage(&dialog).isEmpty());
    EXPECT_EQ(
        listed(dialog),
        (QStringList{QStringLiteral("#102 End Mill (3.175\u00A0mm)"), QStringLiteral("#6 Flat 6 (3.175\u00A0mm)")}));
    EXPECT_EQ(chosenRow(dialog), 1);
    EXPECT_FALSE(LC_MillTools::ofNumber(8).has_value());
    // Gone from the file too.
    EXPECT_TRUE(library->load().isEmpty());
    EXPECT_EQ(library->count(), 2);
}

// With inches chosen, the list, the details and the tool form show inches, lengths to four places beside the feeds
// in inches a minute; the form hands on millimetres, a value left as it was exactly as it was.
TEST_F(ToolLibraryTest, InchesAreShownEverywhereAndMillimetresHandedOn)
{
    CncToolLibrary* library = CncToolLibrary::getInstance();
    CncTool eight = CncToolLibrary::defaultTool();
    eight.number = 8;
    eight.name = QStringLiteral("Flat 8");
    eight.diameter = 8.0;
    eight.lineSpace = 3.0;
    eight.cutDepth = 1.0;
    eight.feedRate = 600.0;
    library->addTool(eight);
    fakes.view.mm = false;
    DlgToolLibrary dialog;
    dialog.show();
    EXPECT_EQ(listed(dialog),
              (QStringList{QStringLiteral("#102 End Mill (0.1250\u00A0inch)"),
                           QStringLiteral("#8 Flat 8 (0.3150\u00A0inch)")}));
    dialog.chooseTool(1);
    for (const char* value : {"0.3150 inch", "0.1181 inch", "0.0394 inch", "23.62 inch/min"})
        EXPECT_TRUE(detailTexts(dialog).contains(QLatin1String(value)))
            << value << " in " << detailTexts(dialog).join('|').toStdString();
    for (const QString& text : detailTexts(dialog))
        EXPECT_FALSE(text.endsWith(QLatin1String(" mm")) || text.contains(QLatin1String("mm/min")))
            << text.toStdString();

    clickFormButton(&dialog, QStringLiteral("Edit"));
    DlgToolEdit* form = toolForm(dialog);
    ASSERT_NE(form, nullptr);
    // For a person to look at: the window and the tool form in inches, in both themes and languages; the inch is a
    // word of the language.
    forEachLook([&](bool dark, bool chinese) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            listed(dialog).value(1).endsWith(chinese ? QStringLiteral("\u00A0英寸)") : QStringLiteral("\u00A0inch)")))
            << listed(dialog).value(1).toStdString();
        EXPECT_TRUE(dialog.grab().save(picturePath(QStringLiteral("toollibrary_inch"), dark, chinese)));
        EXPECT_TRUE(form->grab().save(picturePath(QStringLiteral("tooledit_inch"), dark, chinese)));
    });
    EXPECT_EQ(formField<ClampedSpinBox>(form, "ToolDiameter")->text(), QStringLiteral("0.3150"));
    EXPECT_EQ(formField<ClampedSpinBox>(form, "ToolFeedRate")->text(), QStringLiteral("23.62"));
    QStringList units;
    for (const FluText* text : form->findChildren<FluText*>())
        units << text->text();
    EXPECT_EQ(units.count(QStringLiteral("inch")), 3);
    EXPECT_EQ(units.count(QStringLiteral("inch/min")), 2);
    EXPECT_EQ(units.count(QStringLiteral("mm")), 0);
    // Only the name changed: every length and feed is the one the library held, not its rounding in inches.
    formField<QLineEdit>(form, "ToolName")->setText(QStringLiteral("Flat eight"));
    clickFormButton(form, QStringLiteral("OK"));
    CncTool renamed = eight;
    renamed.name = QStringLiteral("Flat eight");
    EXPECT_EQ(library->tool(1), renamed);
    // A length typed in inches is that many inches.
    clickFormButton(&dialog, QStringLiteral("Edit"));
    setNumber(*form, "ToolDiameter", QStringLiteral("0.25"));
    setNumber(*form, "ToolFeedRate", QStringLiteral("10"));
    clickFormButton(form, QStringLiteral("OK"));
    EXPECT_DOUBLE_EQ(library->tool(1).diameter, 6.35);
    EXPECT_DOUBLE_EQ(library->tool(1).feedRate, 254.0);
    EXPECT_DOUBLE_EQ(library->tool(1).cutDepth, 1.0);

    // Back in millimetres at the next show, as the library always showed them.
    dialog.hide();
    fakes.view.mm = true;
    dialog.show();
    EXPECT_EQ(listed(dialog).value(1), QStringLiteral("#8 Flat eight (6.35\u00A0mm)"));
    clickFormButton(&dialog, QStringLiteral("Edit"));
    EXPECT_EQ(formField<ClampedSpinBox>(form, "ToolDiameter")->text(), QStringLiteral("6.350"));
    clickFormButton(form, QStringLiteral("Cancel"));
}
