// What a read left out, as the readers write it, told in the interface's language: every note the DXF and SVG
// readers give for small files made here reads whole in Chinese and unchanged in English, and the box after an open
// says it in the language chosen, with Confirm alone (the file is open: nothing is left to cancel). So does why a
// reader could not read a file at all. The boxes are grabbed in both themes and both languages for a person to look
// at.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "alert_answer.h"
#include "dlgalertdialog.h"
#include "flulocale.h"
#include "flutheme.h"
#include "importnotewords.h"
#include "lc_filefilters.h"
#include "lc_fileresult.h"
#include "qc_applicationwindow.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "shell_test_support.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace importnotes {

// A drawing whose layer B its author switched off, with texts, a point, an entity of a kind no reader knows, a line
// of no length and a line on the paper around the model.
const char* const kDxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
                         "0\nLAYER\n2\nB\n70\n0\n62\n-7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n"
                         "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n"
                         "0\nLINE\n8\nB\n10\n0\n20\n40\n11\n50\n21\n40\n"
                         "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\nPart 7\n"
                         "0\nMTEXT\n8\n0\n10\n0\n20\n10\n40\n5\n1\nNotes\n"
                         "0\nMTEXT\n8\n0\n10\n0\n20\n20\n40\n5\n1\nMore\n"
                         "0\nPOINT\n8\n0\n10\n3\n20\n3\n"
                         "0\nWOBBLE\n8\n0\n10\n3\n20\n3\n"
                         "0\nLINE\n8\n0\n10\n7\n20\n7\n11\n7\n21\n7\n"
                         "0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
                         "0\nENDSEC\n0\nEOF\n";

// A DXF cut short after its first line, before its end marker.
const char* const kCutShortDxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n";

// SVG files, each leaving something out, and one that leaves out more than the notes list one by one.
std::vector<std::string> svgFiles()
{
    const std::string head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                             "width='100' height='100'>";
    const std::string line = "<line x2='50'/>";
    const char* const bodies[] = {
        "<rect width='-5' height='5'/><circle/><rect width='abc' height='5'/><ellipse cx='5'/>",
        "<path d='M 0 0 L 10 10 Z X'/><path d='X'/><polyline points='0,0 10,10 5'/>",
        "<mask id='m'/><rect width='5' height='5' mask='url(#m)'/><rect width='5' height='5' mask='url(#n)'/>",
        "<rect width='5' height='5' clip-path='url(#none)'/><clipPath id='t'><text>a</text></clipPath>"
        "<rect width='5' height='5' clip-path='url(#t)'/><clipPath id='e'><rect width='1' height='1'/></clipPath>"
        "<rect x='50' width='5' height='5' clip-path='url(#e)'/>",
        "<text>hi</text><text>there</text><image width='5' height='5'/><switch/>",
        "<use/><use xlink:href='other.svg#a'/><use xlink:href='#zz'/><clipPath id='c'/><use xlink:href='#c'/>"
        "<use id='a' xlink:href='#b'/><use id='b' xlink:href='#a'/>",
        "<style>@import url(x.css); rect:first-child { display: none } #r { transform: translate(10%) } "
        "#q { transform-box: fill-box }</style><rect id='r' width='5' height='5'/><rect id='q' width='5' "
        "height='5'/>",
        "<rect width='5' height='5' transform='scale(2)' transform-origin='middle'/>"
        "<marker id='k'/><rect width='5' height='5' marker-start='url(#k)'/>"
        "<path d='M 100 100 L 100 100' marker-end='url(#k)'/><line x1='5' y1='5' x2='5' y2='5'/>",
        "<rect width='2vw' height='5'/><rect width='5' height='5' clip-path='circle(50%)'/>"
        "<rect width='5' height='5' transform='scale(2)' transform-origin='1rem'/>",
        "<bogus/><rect width='5' height='5'><circle r='1'/></rect><rect width='5' height='5' style='font-size:-1'/>"
        "<svg transform='scale(2)' width='10' height='10'><rect width='5' height='5'/></svg>"
        "<rect width='1e9' height='5'/>",
    };
    std::vector<std::string> files;
    for (const char* body : bodies)
        files.push_back(head + body + line + "</svg>");
    files.push_back("<!DOCTYPE svg [<!ENTITY x SYSTEM 'x.txt'><!ENTITY % p 'q'>]>" + head + "&x;" + line + "</svg>");
    std::string many = head;
    for (int i = 0; i < 25; ++i)
        many += "\n<rect width='-1' height='1'/>";
    files.push_back(many + line + "</svg>");
    return files;
}

// The catalogues as the program loads them.
class CatalogueScope {
public:
    explicit CatalogueScope(const char* name)
    {
        loaded = catalogue.load(QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n/") + QLatin1String(name));
        if (loaded)
            QCoreApplication::installTranslator(&catalogue);
    }
    ~CatalogueScope() { QCoreApplication::removeTranslator(&catalogue); }
    bool loaded = false;

private:
    QTranslator catalogue;
};

class ImportNotesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        LC_FileFilters::registerAll();
    }

    // The text as a file of that name in the test's folder: its path.
    QString written(const QString& name, const std::string& text)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }

    // Opens the file in a main window in each look (light and dark, English and Chinese), the box the open shows
    // caught and grabbed to <picture>_<look>.png, and judged by check.
    void openInEveryLook(const QString& path, const char* picture, bool opens,
                         const std::function<void(const CaughtAlert& alert, bool chinese)>& check)
    {
        ScratchDataDir data;
        MainWindow window;
        window.onProjectTabAddClicked();
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        for (const FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            FluTheme::getInstance()->setThemeMode(theme);
            for (const FluLocaleType::LocaleMode language : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
                window.switchLocale(language);
                const bool chinese = language == FluLocaleType::zh_CN;
                const QString look =
                    QStringLiteral("%1_%2").arg(theme == FluThemeType::Dark ? "dark" : "light", chinese ? "zh" : "en");
                SCOPED_TRACE(look.toStdString());
                CaughtAlert alert;
                grabThenAnswerNextAlert(
                    alert, QStringLiteral(TK_TEST_OUTPUT_DIR "/%1_%2.png").arg(QLatin1String(picture), look));
                EXPECT_EQ(window.loadFile(path), opens);
                EXPECT_TRUE(alert.seen);
                if (alert.seen)
                    check(alert, chinese);
                if (opens)
                    QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()->setModified(false);
            }
        }
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        window.switchLocale(FluLocaleType::en_US);
    }

    // What the registered reader said it left out of the file.
    std::string notesOf(const QString& name, const std::string& text)
    {
        const QString path = written(name, text);
        RS_Graphic drawing;
        drawing.newDoc();
        const RS2::FormatType format = name.endsWith(QLatin1String(".dxf")) ? RS2::FormatDXF : RS2::FormatSVG;
        const LC_FileResult opened = RS_FileIO::instance()->fileImport(drawing, path.toStdString(), format);
        EXPECT_TRUE(opened) << text;
        return opened.notes;
    }

    QTemporaryDir files;
};

// Every line of every note: unchanged in English, whole in Chinese (no English word of the readers left, only the
// file's own names, numbers and values), the hidden layers' note word for word.
TEST_F(ImportNotesTest, EveryNoteTheReadersWriteReadsInTheInterfacesLanguage)
{
    std::vector<std::string> notes = {notesOf(QStringLiteral("drawing.dxf"), kDxf)};
    const std::vector<std::string> svgs = svgFiles();
    for (std::size_t i = 0; i < svgs.size(); ++i)
        notes.push_back(notesOf(QStringLiteral("picture%1.svg").arg(i), svgs[i]));
    QStringList lines;
    for (const std::string& note : notes) {
        EXPECT_FALSE(note.empty()) << "a file made to leave something out left out nothing";
        lines << QString::fromStdString(note).split(QLatin1Char('\n'));
    }
    // Each form the files were made for came out.
    for (const char* form :
         {"hidden in the file, so not drawn or cut: layers B", "not imported from paper space: 1 entity on 1 layout",
          "not imported: 1 text, 2 multi-line texts, 1 point, 1 shape of no length, 1 WOBBLE entity",
          "and 5 more elements left out", "drawn without its markers", "transform-origin",
          "it has no length, and its markers", "<line> left out: it has no length",
          "<rect> left out: its \"width\" is not read: \"2vw\"", "<rect> left out: its \"clip-path\" is not read",
          "\"1rem\", which is not read", "<!ENTITY x> left out: it names another file, which is not read"}) {
        EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QLatin1String(form))) << form;
    }

    {
        CatalogueScope english("Tavrinkep_en_US.qm");
        ASSERT_TRUE(english.loaded);
        for (const QString& line : lines) {
            bool known = false;
            EXPECT_EQ(ImportNoteWords::translatedLine(line, &known), line);
            EXPECT_TRUE(known) << "no form for: " << line.toStdString();
        }
    }

    CatalogueScope chinese("Tavrinkep_zh_CN.qm");
    ASSERT_TRUE(chinese.loaded);
    EXPECT_EQ(ImportNoteWords::translated(QStringLiteral("hidden in the file, so not drawn or cut: layers B")),
              QStringLiteral("在文件中被隐藏，因此不绘制也不切割：图层 B"));
    // The file's own words (quoted values, element and attribute names, the layer and kind names it gives) and
    // the format's name.
    static const QRegularExpression fileWords(QStringLiteral("\"[^\"]*\"|<[^>]*>|\\bB\\b|WOBBLE|SVG"));
    static const QRegularExpression englishWord(QStringLiteral("[A-Za-z]{3,}"));
    for (const QString& line : lines) {
        bool known = false;
        const QString shown = ImportNoteWords::translatedLine(line, &known);
        EXPECT_TRUE(known) << "no form for: " << line.toStdString();
        QString rest = shown;
        rest.remove(fileWords);
        EXPECT_FALSE(rest.contains(englishWord)) << line.toStdString() << " -> " << shown.toStdString();
    }
}

// The box after an open that left part of a DXF out: the note in the interface's language, and Confirm alone.
TEST_F(ImportNotesTest, TheOpenBoxTellsTheNotesInTheLanguageChosenWithConfirmAlone)
{
    openInEveryLook(
        written(QStringLiteral("hidden.dxf"), kDxf), "open_notes", true, [](const CaughtAlert& alert, bool chinese) {
            EXPECT_EQ(alert.title, MainWindow::tr("Part of the file was not imported."));
            EXPECT_EQ(alert.buttons, QStringList{DlgAlertDialog::tr("Confirm")});
            const QString hidden = chinese ? QStringLiteral("在文件中被隐藏，因此不绘制也不切割：图层 B")
                                           : QStringLiteral("hidden in the file, so not drawn or cut: layers B");
            EXPECT_TRUE(alert.message.contains(hidden)) << alert.message.toStdString();
            EXPECT_EQ(alert.message.contains(QStringLiteral("hidden in the file")), !chinese);
        });
}

// Why a reader could not read a file, for files made to fail each way: unchanged in English, in Chinese whole but
// for the path, the formats' names and the system's own words (the last place of a form that ends in them).
TEST_F(ImportNotesTest, EveryReasonAReaderGivesForNotReadingAFileReadsInTheInterfacesLanguage)
{
    struct Failing {
        const char* name;
        std::string text;
        RS2::FormatType format;
        const char* expected; // a piece of the reader's English
        bool endsInSystemWords;
    };
    const std::string binary("AutoCAD Binary DXF\r\n\x1a\0", 22);
    const std::vector<Failing> failing = {
        {"cut.dxf", kCutShortDxf, RS2::FormatDXF, "ends before its end marker", false},
        {"plain.dxf", "999\nnothing here\n", RS2::FormatDXF, "no DXF section", false},
        {"binary.dxf", binary, RS2::FormatDXF, "binary DXF", false},
        {"drawing.dwg", "AC1032", RS2::FormatDWG, "DWG drawings cannot be read", false},
        {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect", RS2::FormatSVG, "not well-formed XML", true},
        {"folder.kep", "", RS2::FormatKEP, "it is a folder", false},
        {"notes.xyz", "neither a drawing nor a picture", RS2::FormatNone, "the type of the file is not known", false},
    };
    std::vector<std::pair<QString, QString>> reasons; // the reason with the path it names
    for (const Failing& f : failing) {
        const QString path = files.filePath(QLatin1String(f.name));
        if (f.format == RS2::FormatKEP)
            ASSERT_TRUE(QDir().mkpath(path));
        else
            written(QLatin1String(f.name), f.text);
        RS_Graphic drawing;
        drawing.newDoc();
        const LC_FileResult failed = RS_FileIO::instance()->fileImport(drawing, path.toStdString(), f.format);
        EXPECT_FALSE(failed) << f.name;
        const QString reason = QString::fromStdString(failed.error);
        EXPECT_TRUE(reason.contains(QLatin1String(f.expected))) << f.name << ": " << reason.toStdString();
        reasons.emplace_back(reason, path);
    }

    {
        CatalogueScope english("Tavrinkep_en_US.qm");
        ASSERT_TRUE(english.loaded);
        for (const auto& [reason, path] : reasons) {
            bool known = false;
            EXPECT_EQ(ImportNoteWords::failure(reason, &known), reason);
            EXPECT_TRUE(known) << "no form for: " << reason.toStdString();
        }
    }

    CatalogueScope chinese("Tavrinkep_zh_CN.qm");
    ASSERT_TRUE(chinese.loaded);
    static const QRegularExpression formatNames(QStringLiteral("\\b(DXF|DWG|ASCII|XML|SVG)\\b"));
    static const QRegularExpression englishWord(QStringLiteral("[A-Za-z]{3,}"));
    for (std::size_t i = 0; i < failing.size(); ++i) {
        const auto& [reason, path] = reasons[i];
        bool known = false;
        QString rest = ImportNoteWords::failure(reason, &known);
        EXPECT_TRUE(known) << "no form for: " << reason.toStdString();
        rest.remove(path);
        if (failing[i].endsInSystemWords)
            rest.truncate(rest.lastIndexOf(QStringLiteral("：")));
        rest.remove(formatNames);
        EXPECT_FALSE(rest.contains(englishWord)) << reason.toStdString() << " -> " << rest.toStdString();
    }
}

// The box after an open that failed: the reader's reason in the interface's language.
TEST_F(ImportNotesTest, TheOpenFailedBoxTellsTheReadersReasonInTheLanguageChosen)
{
    openInEveryLook(written(QStringLiteral("cut.dxf"), kCutShortDxf), "open_failed", false,
                    [](const CaughtAlert& alert, bool chinese) {
                        const QString reason = chinese
                            ? QStringLiteral("DXF 文件在结束标记之前就结束了：文件不完整")
                            : QStringLiteral("the DXF file ends before its end marker: it is incomplete");
                        EXPECT_TRUE(alert.message.contains(reason)) << alert.message.toStdString();
                    });
}

} // namespace importnotes
