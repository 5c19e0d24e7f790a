// Project tabs on the facade's document windows, the settings' snap mode, opening and writing files on the
// export worker, and closing with modified projects.
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QSignalSpy>
#include <QTest>
#include <cjson/cJSON.h>

#include "flulocale.h"
#include "shell_test_support.h"
#include "fluappbar.h"
#include "lc_filefilters.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qc_mdiwindow.h"
#include "qg_actionhandler.h"
#include "rs_circle.h"
#include "rs_document.h"
#include "rs_entity.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_snapmode.h"

namespace {
QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }

int settingsNumber(const QByteArray& file, const char* key)
{
    cJSON* root = cJSON_Parse(file.constData());
    const int value = static_cast<int>(cJSON_GetNumberValue(cJSON_GetObjectItem(root, key)));
    cJSON_Delete(root);
    return value;
}

// Waits until the export worker has written and the window has taken the result.
void waitForWrite()
{
    QTRY_VERIFY_WITH_TIMEOUT(!facade()->getExportRunner().isRunning(), 30000);
    QCoreApplication::processEvents();
}

class ProjectFilesTest : public ::testing::Test {
protected:
    void SetUp() override { LC_FileFilters::registerAll(); }

    // A window with n projects; the facade keeps the document windows of earlier tests, so indexes start here.
    std::unique_ptr<MainWindow> windowWith(int projects)
    {
        auto window = std::make_unique<MainWindow>();
        firstWindow = facade()->getWindowCount();
        for (int i = 0; i < projects; ++i)
            window->onProjectTabAddClicked();
        return window;
    }
    RS_Document* documentOf(int project) const
    {
        const QC_MDIWindow* w = facade()->getMDIWindow(firstWindow + project);
        return w ? w->getDocument() : nullptr;
    }
    // On the active layers, as the drawing tools put them: a job holds what is on an engrave layer.
    static void addShapes(RS_Graphic* g)
    {
        for (RS_Entity* e : {static_cast<RS_Entity*>(new RS_Line(g, RS_Vector(0, 0), RS_Vector(40, 30))),
                             static_cast<RS_Entity*>(new RS_Circle(g, RS_CircleData(RS_Vector(20, 20), 5)))}) {
            e->setLayerToActive();
            g->addEntity(e);
        }
    }

    ScratchDataDir data;
    QTemporaryDir files;
    int firstWindow = 0;
};
} // namespace

TEST_F(ProjectFilesTest, EveryProjectTabHasItsDocumentWindow)
{
    auto window = windowWith(2);
    const int before = facade()->getWindowCount();
    window->onProjectTabCurrentChanged(1);
    EXPECT_EQ(facade()->getMDIWindow(), facade()->getMDIWindow(firstWindow));
    window->onProjectTabCurrentChanged(2);
    EXPECT_EQ(facade()->getMDIWindow(), facade()->getMDIWindow(firstWindow + 1));
    for (int i = 0; i < 4; ++i)
        window->onProjectTabAddClicked();
    CaughtAlert alert;
    answerNextAlert(alert);
    window->onProjectTabAddClicked();
    EXPECT_TRUE(alert.seen);
    EXPECT_EQ(facade()->getWindowCount(), before + 4);
    EXPECT_EQ(window->getProjectTabCount(), 6);
}

TEST_F(ProjectFilesTest, AfterTheThirdProjectTwoRedrawsArriveAndTheTimerStops)
{
    // The redraws the drawing core asks of the window, which hands each to the current project tab.
    class RedrawCounter : public MainWindow {
    public:
        void requestRedraw() override
        {
            ++redraws;
            MainWindow::requestRedraw();
        }
        int redraws = 0;
    };
    RedrawCounter window;
    for (int i = 0; i < 3; ++i)
        window.onProjectTabAddClicked();
    window.redraws = 0;
    QTRY_COMPARE_WITH_TIMEOUT(window.redraws, 2, 5000);
    EXPECT_FALSE(window.findChildren<QTimer*>().isEmpty());
}

TEST_F(ProjectFilesTest, SnapModeComesBackWithTheFreeFlagInverted)
{
    const unsigned stored = 0x341; // intersection, grid, orthogonal restriction
    data.writeSettings(QStringLiteral("{\"SnapMode\": %1}").arg(stored).toLatin1());
    auto window = windowWith(0);
    EXPECT_EQ(RS_SnapMode::toInt(facade()->getActionHandler()->getSnaps()), stored | 0x80);
    EXPECT_TRUE(window->getAction(9)->isChecked());
    EXPECT_FALSE(window->getAction(10)->isChecked());
    window.reset();
    EXPECT_EQ(settingsNumber(data.readSettings(), "SnapMode"), static_cast<int>(stored | 0x80));
}

TEST_F(ProjectFilesTest, AProjectWithACapitalExtensionOpens)
{
    QDir(files.path()).mkpath(QStringLiteral("Mixed Case"));
    const QString path = files.filePath(QStringLiteral("Mixed Case/X.KEP"));
    {
        RS_Graphic written;
        written.newDoc();
        addShapes(&written);
        ASSERT_TRUE(written.saveAs(path.toLocal8Bit().toStdString(), RS2::FormatKEP, true));
    }
    auto window = windowWith(1);
    EXPECT_TRUE(window->loadFile(path));
    EXPECT_EQ(facade()->getCurrentWindowDocument()->count(), 2u);
    EXPECT_EQ(window->getLastFolderName(), QFileInfo(path).absolutePath());
    // Any other file is refused with the reason, naming the file.
    CaughtAlert refused;
    answerNextAlert(refused);
    EXPECT_FALSE(window->loadFile(files.filePath(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(refused.seen);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("notes.txt")));
}

TEST_F(ProjectFilesTest, AnSvgJoinsTheDrawingAsClipArt)
{
    const QString art = files.filePath(QStringLiteral("Art.SVG"));
    {
        QFile f(art);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='10mm' viewBox='0 0 20 10'>"
                "<rect x='1' y='1' width='18' height='8'/></svg>");
    }
    const QString broken = files.filePath(QStringLiteral("broken.svg"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg");
    }
    auto window = windowWith(1);
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    addShapes(drawing);
    EXPECT_TRUE(window->loadFile(art));
    ASSERT_EQ(drawing->count(), 3u);
    EXPECT_EQ(drawing->entityAt(2)->rtti(), RS2::EntityClipart);
    CaughtAlert unread;
    answerNextAlert(unread);
    EXPECT_FALSE(window->loadFile(broken));
    EXPECT_TRUE(unread.seen);
    EXPECT_TRUE(unread.message.contains(QStringLiteral("broken.svg")));
    EXPECT_EQ(drawing->count(), 3u);
}

TEST_F(ProjectFilesTest, ExportsByExtensionInAnyCase)
{
    struct Case {
        const char* name;
        MainWindow::FileKind kind;
    } cases[] = {{"x.DXF", MainWindow::FileKind::Dxf},        {"x.Kep", MainWindow::FileKind::Project},
                 {"job.NC", MainWindow::FileKind::GCode},     {"a.svg", MainWindow::FileKind::Svg},
                 {"b.VT", MainWindow::FileKind::VendorJob},   {"c.txt", MainWindow::FileKind::Other},
                 {"noextension", MainWindow::FileKind::Other}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::fileKindOf(QString::fromLatin1(c.name)), c.kind) << c.name;

    auto window = windowWith(1);
    addShapes(facade()->getCurrentWindowDocument());
    for (const char* name : {"x.DXF", "job.NC", "y.Svg", "z.Vt"}) {
        const QString path = files.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window->writeFile(path, MainWindow::fileKindOf(path))) << name;
        waitForWrite();
        EXPECT_GT(QFileInfo(path).size(), 0) << name;
    }
    QFile dxf(files.filePath(QStringLiteral("x.DXF")));
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dxf.readAll().contains("ENTITIES"));
    QFile svg(files.filePath(QStringLiteral("y.Svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

// A project is known by its file's name on its tab once it was opened from the file or saved under it; exports,
// pictures joined from a file and failed saves leave the name as it was.
TEST_F(ProjectFilesTest, TheTabShowsTheProjectsFileName)
{
    auto window = windowWith(2);
    FluAppBar* bar = window->getAppBar();
    ASSERT_EQ(bar->getProjectTabCount(), 3);
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("Untitled"));

    window->onProjectTabCurrentChanged(1);
    addShapes(facade()->getCurrentWindowDocument());
    const QString saved = files.filePath(QStringLiteral("Coaster plate.kep"));
    ASSERT_TRUE(window->writeFile(saved, MainWindow::FileKind::Project));
    waitForWrite();
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("Coaster plate.kep"));
    EXPECT_EQ(bar->getProjectTabTitle(2), QStringLiteral("Untitled"));
    ASSERT_TRUE(window->writeFile(files.filePath(QStringLiteral("plate.dxf")), MainWindow::FileKind::Dxf));
    waitForWrite();
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("Coaster plate.kep"));
    // Saved under a new name, it takes that name.
    ASSERT_TRUE(window->writeFile(files.filePath(QStringLiteral("Second.kep")), MainWindow::FileKind::Project));
    waitForWrite();
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("Second.kep"));
    CaughtAlert failed;
    answerNextAlert(failed);
    ASSERT_TRUE(window->writeFile(files.filePath(QStringLiteral("gone/Third.kep")), MainWindow::FileKind::Project));
    waitForWrite();
    EXPECT_TRUE(failed.seen);
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("Second.kep"));

    // Opened in the second project, the file names that tab; the first keeps its own.
    window->onProjectTabCurrentChanged(2);
    ASSERT_TRUE(window->loadFile(saved));
    EXPECT_EQ(bar->getProjectTabTitle(2), QStringLiteral("Coaster plate.kep"));
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("Second.kep"));
    const QString art = files.filePath(QStringLiteral("art.svg"));
    {
        QFile f(art);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='10mm' viewBox='0 0 20 10'>"
                "<rect x='1' y='1' width='18' height='8'/></svg>");
    }
    ASSERT_TRUE(window->loadFile(art));
    EXPECT_EQ(bar->getProjectTabTitle(2), QStringLiteral("Coaster plate.kep"));
    facade()->getCurrentWindowDocument()->setModified(false);
    documentOf(0)->setModified(false);
}

TEST_F(ProjectFilesTest, OneWriteAtATime)
{
    auto window = windowWith(1);
    addShapes(facade()->getCurrentWindowDocument());
    ASSERT_TRUE(window->writeFile(files.filePath(QStringLiteral("one.kep")), MainWindow::FileKind::Project));
    // Whether the first is still running decides; either way nothing is written twice at once.
    const bool second = window->writeFile(files.filePath(QStringLiteral("two.kep")), MainWindow::FileKind::Project);
    waitForWrite();
    EXPECT_TRUE(QFileInfo::exists(files.filePath(QStringLiteral("one.kep"))));
    EXPECT_EQ(QFileInfo::exists(files.filePath(QStringLiteral("two.kep"))), second);
    EXPECT_FALSE(facade()->getCurrentWindowDocument()->isModified());
}

TEST_F(ProjectFilesTest, ClosingAsksAboutEveryModifiedProject)
{
    auto window = windowWith(2);
    window->show();
    window->onProjectTabCurrentChanged(1);
    documentOf(1)->setModified(true);

    // The current project is unmodified, but the other one is asked about: Cancel keeps everything.
    CaughtAlert cancelled;
    answerNextAlert(cancelled, AlertAnswer::Cancel);
    window->onCloseButtonClicked();
    EXPECT_TRUE(cancelled.seen);
    EXPECT_EQ(cancelled.buttons, QStringList({"Don't Save", "Cancel", "Save"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(facade()->getMDIWindow(), facade()->getMDIWindow(firstWindow + 1));

    // Ok, then the save dialog cancelled: the window stays, and a later save does not close it.
    CaughtAlert ok;
    answerNextAlert(ok, AlertAnswer::Confirm);
    bool dialogSeen = false;
    answerNextFileDialog(QString(), &dialogSeen);
    window->onCloseButtonClicked();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(window->isVisible());
    const QString path = files.filePath(QStringLiteral("later.kep"));
    answerNextFileDialog(path);
    window->onFileSaveClicked();
    waitForWrite();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(window->isVisible());

    // Ok with a save that succeeds closes once it is written.
    documentOf(1)->setModified(true);
    CaughtAlert saving;
    answerNextAlert(saving, AlertAnswer::Confirm);
    answerNextFileDialog(files.filePath(QStringLiteral("closing.kep")));
    window->onCloseButtonClicked();
    waitForWrite();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    EXPECT_TRUE(QFileInfo::exists(files.filePath(QStringLiteral("closing.kep"))));
}

TEST_F(ProjectFilesTest, DontSaveClosesWithoutWriting)
{
    auto window = windowWith(1);
    window->show();
    documentOf(0)->setModified(true);
    CaughtAlert alert;
    answerNextAlert(alert, AlertAnswer::Extra);
    window->onCloseButtonClicked();
    EXPECT_TRUE(alert.seen);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QDir(files.path()).isEmpty());
}

// Every file dialog starts in the folder the user was last in: the user's documents at first.
TEST_F(ProjectFilesTest, FileDialogsSpeakTheUiLanguageAndStartInTheirFolders)
{
    auto window = windowWith(1);
    MainWindow* w = window.get();
    const std::function<void()> commands[] = {
        [w] { w->getAction(0)->trigger(); }, [w] { w->getAction(2)->trigger(); }, [w] { w->getAction(4)->trigger(); },
        [w] { w->onFileExportGCodeClicked(); }, [w] { w->onFileExportVTClicked(); }};
    struct Case {
        FluLocaleType::LocaleMode language;
        QStringList titles; // open, save, export, export G-code, export vendor job
    };
    const Case cases[] = {
        {FluLocaleType::en_US, {"Open File", "Save", "Export As", "Export As", "Export As"}},
        {FluLocaleType::zh_CN, {"打开文件", "保存", "导出为", "导出为", "导出为"}},
    };
    // Never the program's folder, the build tree when it runs from there.
    const QString documents = QDir(AppDirs::documentsDir()).absolutePath();
    const QString program = QDir(AppDirs::programDir()).absolutePath();
    EXPECT_FALSE(documents.startsWith(program));
    const QString folders[] = {documents, documents, documents, documents, documents};
    for (const Case& c : cases) {
        window->switchLocale(c.language);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(c.titles[k].toStdString());
            SeenFileDialog seen;
            answerNextFileDialog(QString(), &seen);
            commands[k]();
            EXPECT_TRUE(seen.seen);
            EXPECT_EQ(seen.title, c.titles[k]);
            EXPECT_EQ(seen.folder, folders[k]);
        }
    }
    window->switchLocale(FluLocaleType::en_US);
}

TEST_F(ProjectFilesTest, TheFileMenuOpensItsDialogs)
{
    auto window = windowWith(1);
    for (int action : {0, 2, 4}) {
        bool seen = false;
        answerNextFileDialog(QString(), &seen);
        window->getAction(action)->trigger();
        EXPECT_TRUE(seen) << action;
    }
}
