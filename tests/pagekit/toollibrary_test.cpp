// The tool library: tool files read whole or not at all, the import through the window with the file named when it
// is refused, buttons that do nothing, and pictures in both themes and languages.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include "cnc_form_widgets.h"
#include "cnc_test_support.h"
#include "dlgtoollibrary.h"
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
            EXPECT_EQ(tools.first().caption(), QStringLiteral("#5 Ball Nose (1.5)"));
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
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("#102 End Mill (3.175)")});
    QSignalSpy changed(CncToolLibrary::getInstance(), &CncToolLibrary::toolsChanged);

    const QString good = toolFile(QStringLiteral("good_tools.json"), QByteArray("{\"tools\":[") + kGoodTool + "]}");
    bool asked = false;
    answerNextFileDialog(good, &asked);
    clickFormButton(&dialog, QStringLiteral("Import"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(takeAlertMessage(&dialog).isEmpty());
    EXPECT_EQ(listed(dialog),
              (QStringList{QStringLiteral("#102 End Mill (3.175)"), QStringLiteral("#5 Ball Nose (1.5)")}));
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
    };
    for (const auto& b : bad) {
        dialog.importToolFile(b.path);
        const QString message = takeAlertMessage(&dialog);
        EXPECT_TRUE(message.contains(b.path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(b.because))) << message.toStdString();
        EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
    }
    EXPECT_EQ(changed.count(), 1);
    // A cancelled file dialog imports nothing.
    answerNextFileDialog(QString());
    clickFormButton(&dialog, QStringLiteral("Import"));
    EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
}

TEST_F(ToolLibraryTest, ATreeRowShowsItsToolAndTheOtherButtonsDoNothing)
{
    ASSERT_TRUE(
        CncToolLibrary::getInstance()
            ->importFile(toolFile(QStringLiteral("row_tools.json"), QByteArray("{\"tools\":[") + kGoodTool + "]}"))
            .isEmpty());
    DlgToolLibrary dialog;
    dialog.show();
    QCoreApplication::processEvents();
    const auto texts = [&dialog] {
        QStringList shown;
        for (const FluText* text : dialog.findChild<QWidget*>(QStringLiteral("DetailWidget"))->findChildren<FluText*>())
            shown << text->text();
        return shown;
    };
    // The sample values of the default tool until a row is chosen.
    for (const char* sample : {"Tool Name", "3.175mm", "2.54 mm", "0.10 mm", "24000", "500.0 mm/min", "100.0 mm/min"})
        EXPECT_TRUE(texts().contains(QLatin1String(sample))) << sample;
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("TreeView"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(1, 0)).center());
    for (const char* value : {"Ball Nose", "#5", "1.5mm", "0.40 mm", "0.25 mm", "20000", "350.0 mm/min", "fine relief"})
        EXPECT_TRUE(texts().contains(QLatin1String(value))) << value;

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    for (const char* button : {"Select", "Cancel", "Export", "Add Tool", "Add Group", "Edit", "Copy", "Delete"})
        clickFormButton(&dialog, QLatin1String(button));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(CncToolLibrary::getInstance()->count(), 2);
}

TEST_F(ToolLibraryTest, PicturesInBothThemesAndLanguages)
{
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgtoollibrary"), [] { return new DlgToolLibrary(); }).size(), 4);
}
