// Opening and saving through the real main window's File menu with its file dialogs answered: a name typed without
// an extension is saved as a project that Open lists and opens again, every refused or failed open says why, a DXF
// whose content the drawing does not take (or that holds nothing to draw) says so once, a binary DXF is told as one,
// an import onto a hidden engrave layer shows that layer again, an SVG picture is placed without making its curves'
// line pieces, an SVG with bad parts opens with the rest and says once what it left out, an empty drawing is not
// exported as SVG, the tab keeps the file's name across a language switch, a setting changed from the menus is in
// settings.json before the window closes, and a DXF's hidden layer stays hidden, and kept, in a project saved from it.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cjson/cJSON.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "alertrecorder.h"
#include "dlgchatgpt.h"
#include "dlgtoast.h"
#include "fluappbar.h"
#include "flulayerbutton.h"
#include "flulocale.h"
#include "flutheme.h"
#include "lc_filefilters.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qg_graphicview.h"
#include "rs_bezier.h"
#include "rs_clipart.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "main_window_road.h"
#include "shell_test_support.h"
#include "statuswidget.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace openandsave {
constexpr int kWriteWaitMs = 30000;

QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }

// The window's menu command of that text, as the File, Language and Snapping menus offer it.
void trigger(MainWindow& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu command " << text.toStdString();
}

void waitForWrite()
{
    QTRY_VERIFY_WITH_TIMEOUT(!facade()->getExportRunner().isRunning(), kWriteWaitMs);
    QCoreApplication::processEvents();
}

// The curves of a placed picture, path by path, without making their line pieces.
std::vector<RS_Bezier*> curvesOf(RS_EntityContainer& picture)
{
    std::vector<RS_Bezier*> curves;
    for (RS_Entity* path : picture) {
        EXPECT_TRUE(path->isContainer());
        for (RS_Entity* piece : *static_cast<RS_EntityContainer*>(path)) {
            if (piece->rtti() == RS2::EntityBezier)
                curves.push_back(static_cast<RS_Bezier*>(piece));
        }
    }
    return curves;
}

// Equal to the last bit.
bool sameBits(const RS_Vector& a, const RS_Vector& b)
{
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

// Whether a file dialog that shows the filter lists a file of that name.
bool listedBy(const QString& filter, const QString& name)
{
    const QRegularExpressionMatch patterns = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(filter);
    return patterns.hasMatch() && QDir::match(patterns.captured(1).split(QLatin1Char(' ')), name);
}

class OpenAndSaveRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        window = std::make_unique<MainWindow>();
        window->switchLocale(FluLocaleType::en_US);
        window->onProjectTabAddClicked();
        drawing = facade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        drawing->addEntity(new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(40, 30)));
    }
    void TearDown() override
    {
        if (drawing)
            drawing->setModified(false);
    }
    QString file(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    ScratchDataDir data;
    QTemporaryDir files;
    std::unique_ptr<MainWindow> window;
    RS_Graphic* drawing = nullptr;
};

TEST_F(OpenAndSaveRoadTest, ANameWithoutExtensionIsSavedAsAProjectThatOpenListsAndOpens)
{
    SeenFileDialog saveDialog;
    answerNextFileDialog(file("project1"), &saveDialog);
    trigger(*window, QStringLiteral("Save"));
    waitForWrite();
    EXPECT_TRUE(saveDialog.seen);
    EXPECT_TRUE(QFileInfo(file("project1.kep")).isFile());
    EXPECT_FALSE(QFileInfo::exists(file("project1")));
    EXPECT_EQ(window->getAppBar()->getProjectTabTitle(1), QStringLiteral("project1.kep"));

    // A name with another extension keeps it and gets the project's after it.
    answerNextFileDialog(file("plate.v2"));
    trigger(*window, QStringLiteral("Save"));
    waitForWrite();
    EXPECT_TRUE(QFileInfo(file("plate.v2.kep")).isFile());

    // Open lists the saved project and opens it into a new drawing.
    window->onProjectTabAddClicked();
    RS_Graphic* second = facade()->getCurrentWindowDocument();
    ASSERT_NE(second, drawing);
    QString shownFilter;
    answerNextFileDialogWith(file("project1.kep"),
                             [&](const QFileDialog& dialog) { shownFilter = dialog.selectedNameFilter(); });
    trigger(*window, QStringLiteral("Open"));
    EXPECT_TRUE(listedBy(shownFilter, QStringLiteral("project1.kep"))) << shownFilter.toStdString();
    EXPECT_EQ(second->count(), 1u);
    EXPECT_EQ(window->getAppBar()->getProjectTabTitle(2), QStringLiteral("project1.kep"));
    second->setModified(false);
}

TEST_F(OpenAndSaveRoadTest, AnOpenThatIsRefusedOrFailsSaysWhyAndKeepsTheProject)
{
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A project written under a name without an extension, as an earlier save left it.
    ASSERT_TRUE(drawing->saveAs(file("project1").toLocal8Bit().toStdString(), RS2::FormatKEP, true));
    write(file("notes.txt"), "shopping list");
    write(file("broken.kep"), "{ not a project");
    write(file("broken.svg"), "<svg");
    write(file("job.nc"), "G0 X0 Y0\nG1 X10 F600\n");
    // A binary DXF: its own first line, then what a text reader cannot read.
    write(file("binary.dxf"), QByteArray("AutoCAD Binary DXF\r\n\x1a", 21) + QByteArray(16, '\0'));
    struct Case {
        const char* name;
        QString title;
        QString reason; // a part of the message
        // Dropped on the canvas rather than chosen in the Open dialog, which takes only files that exist.
        bool dropped = false;
        // A project or drawing that would replace the modified one: the user lets the drawing go first.
        bool asked = false;
    };
    const QString notOpened = MainWindow::tr("The file could not be opened.");
    const Case cases[] = {
        {"project1", notOpened, QStringLiteral(".kep")},
        {"notes.txt", notOpened,
         MainWindow::tr("Only projects (.kep), DXF drawings (.dxf) and SVG pictures (.svg) can be opened.")},
        {"gone.kep", notOpened, MainWindow::tr("There is no such file."), true},
        {"broken.kep", notOpened, MainWindow::tr("The file is not a project file, or it is damaged."), false, true},
        // The reader's own reason reaches the user.
        {"broken.svg", notOpened, QStringLiteral("not well-formed XML")},
        {"job.nc", MainWindow::tr("This file is a G-code program"), QStringLiteral("CNC")},
        // Told as what it is, with what to do, not as a file that holds no DXF.
        {"binary.dxf", notOpened, QStringLiteral("binary DXF, which cannot be read here: save the drawing as a text"),
         false, true},
    };
    drawing->setModified(true);
    for (const Case& c : cases) {
        CaughtAlert question;
        CaughtAlert alert;
        if (c.asked)
            answerNextAlert(question, AlertAnswer::Extra, [&alert] { answerNextAlert(alert); });
        else
            answerNextAlert(alert);
        if (c.dropped) {
            EXPECT_FALSE(window->loadFile(file(c.name))) << c.name;
        } else {
            answerNextFileDialog(file(c.name));
            trigger(*window, QStringLiteral("Open"));
        }
        ASSERT_TRUE(QTest::qWaitFor([&alert] { return alert.seen; }, kWriteWaitMs)) << c.name;
        EXPECT_EQ(question.seen, c.asked) << c.name;
        if (c.asked)
            EXPECT_EQ(question.title, MainWindow::tr("Close project")) << c.name;
        EXPECT_EQ(alert.title, c.title) << c.name;
        EXPECT_TRUE(alert.message.contains(QString::fromUtf8(c.name))) << c.name << ": " << alert.message.toStdString();
        // The file is named once.
        if (c.title == notOpened)
            EXPECT_EQ(alert.message.count(QDir::toNativeSeparators(file(c.name))), 1) << alert.message.toStdString();
        EXPECT_TRUE(alert.message.contains(c.reason)) << c.name << ": " << alert.message.toStdString();
        // The reason is more than the file's name.
        EXPECT_GT(alert.message.size(), QString::fromUtf8(c.name).size() + 20) << c.name;
        // The open project is left as it was.
        EXPECT_EQ(drawing->count(), 1u) << c.name;
        EXPECT_TRUE(drawing->isModified()) << c.name;
        EXPECT_EQ(window->getAppBar()->getProjectTabTitle(1), MainWindow::tr("Untitled")) << c.name;
    }
}

// A DXF drawing of nothing but multileaders gives nothing to draw: it is not opened, the drawing stays as it was,
// and one alert says what the file held, as an SVG of nothing is refused; one of header and tables alone says it
// holds no shape; one whose every shape is taken opens without a word.
TEST_F(OpenAndSaveRoadTest, ADxfOpenSaysOnceWhatTheDrawingDidNotTake)
{
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray leader = "0\nMULTILEADER\n8\n0\n10\n0\n20\n0\n";
    write(file("leaders.dxf"), "0\nSECTION\n2\nENTITIES\n" + leader + leader + "0\nENDSEC\n0\nEOF\n");
    write(file("line.dxf"),
          "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
          "0\nENDSEC\n0\nEOF\n");
    write(file("tables.dxf"),
          "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
          "0\nLAYER\n2\ncut\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
    const QString refused = MainWindow::tr("The file could not be opened.");
    // A file refused leaves the drawing open before, its one line, as it was.
    const struct {
        const char* name;
        unsigned shapes;
        QStringList titles;
        QStringList told;
    } cases[] = {
        {"leaders.dxf",
         1,
         {refused},
         {MainWindow::tr("The file holds no shape that can be imported:\n%1")
              .arg(QStringLiteral("not imported: 2 multileaders"))}},
        {"tables.dxf", 1, {refused}, {MainWindow::tr("The file holds no shape that can be imported.")}},
        {"line.dxf", 1, {}, {}},
    };
    for (const auto& c : cases) {
        AlertRecorder alerts;
        answerNextFileDialog(file(c.name));
        trigger(*window, QStringLiteral("Open"));
        RS_Graphic* opened = facade()->getCurrentWindowDocument();
        ASSERT_NE(opened, nullptr) << c.name;
        EXPECT_EQ(opened->count(), c.shapes) << c.name;
        if (!c.titles.isEmpty())
            EXPECT_EQ(opened->entityAt(0)->getEndpoint(), RS_Vector(40, 30)) << c.name;
        // The open is done when the command returns: whatever it had to say is said by now.
        EXPECT_EQ(alerts.titles, c.titles) << c.name;
        for (const QString& words : c.told) {
            EXPECT_TRUE(alerts.messages.value(0).contains(words)) << alerts.messages.value(0).toStdString();
        }
        if (!c.titles.isEmpty()) {
            EXPECT_TRUE(alerts.messages.value(0).contains(QString::fromUtf8(c.name)));
        }
    }
}

// A DXF whose author switched a layer off, opened and saved as a project through the File menu: the project opened
// again holds the hidden shapes, still hidden, beside the shown ones.
TEST_F(OpenAndSaveRoadTest, ADxfsHiddenLayerIsKeptHiddenInTheProjectSavedFromIt)
{
    QFile dxf(file("off.dxf"));
    ASSERT_TRUE(dxf.open(QIODevice::WriteOnly));
    dxf.write("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nnotes\n70\n0\n62\n-7\n6\nCONTINUOUS\n"
              "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
              "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n"
              "0\nLINE\n8\nnotes\n10\n0\n20\n40\n11\n50\n21\n40\n"
              "0\nARC\n8\nnotes\n10\n70\n20\n40\n40\n6\n50\n0\n51\n270\n0\nENDSEC\n0\nEOF\n");
    dxf.close();
    answerNextFileDialog(file("off.dxf"));
    AlertRecorder alerts;
    trigger(*window, QStringLiteral("Open"));
    RS_Graphic* opened = facade()->getCurrentWindowDocument();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->count(), 3u);
    ASSERT_EQ(opened->countVisible(), 1u);
    answerNextFileDialog(file("off.kep"));
    trigger(*window, QStringLiteral("Save"));
    waitForWrite();
    ASSERT_TRUE(QFileInfo(file("off.kep")).isFile());

    window->onProjectTabAddClicked();
    answerNextFileDialog(file("off.kep"));
    trigger(*window, QStringLiteral("Open"));
    RS_Graphic* reopened = facade()->getCurrentWindowDocument();
    ASSERT_NE(reopened, opened);
    EXPECT_EQ(reopened->count(), 3u) << "the project keeps all the drawing was given";
    EXPECT_EQ(reopened->countVisible(), 1u) << "and what was hidden stays hidden";
    ASSERT_NE(reopened->findLayer("notes"), nullptr);
    EXPECT_TRUE(reopened->findLayer("notes")->isFrozen());
    opened->setModified(false);
    reopened->setModified(false);
}

// A file of random bytes under a project's name: the refusal says it is no project file, in the interface language,
// and names the file once; each look of the alert is grabbed for a person to see.
TEST_F(OpenAndSaveRoadTest, AFileOfRandomBytesIsNoProjectFileInBothLanguages)
{
    QByteArray noise(4096, Qt::Uninitialized);
    quint32 state = 0x2545F491u;
    for (char& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    const QString path = file("noise.kep");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(noise);
    }
    struct Case {
        FluLocaleType::LocaleMode language;
        const char* title;
        const char* reason;
        const char* look;
    };
    const Case cases[] = {
        {FluLocaleType::en_US, "The file could not be opened.", "The file is not a project file, or it is damaged.",
         "en"},
        {FluLocaleType::zh_CN, "无法打开该文件。", "该文件不是项目文件，或者已损坏。", "zh"},
    };
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        window->switchLocale(c.language);
        for (const FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            FluTheme::getInstance()->setThemeMode(theme);
            const QString picture =
                QStringLiteral(TK_TEST_OUTPUT_DIR "/open_refused_%1_%2.png")
                    .arg(theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         QLatin1String(c.look));
            // The alert is grabbed as it shows, then answered.
            auto* grab = new QTimer();
            grab->setInterval(0);
            QObject::connect(grab, &QTimer::timeout, [grab, picture] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog || !dialog->isVisible())
                    return;
                grab->stop();
                grab->deleteLater();
                dialog->grab().save(picture);
            });
            grab->start();
            CaughtAlert alert;
            answerNextAlert(alert);
            EXPECT_FALSE(window->loadFile(path));
            ASSERT_TRUE(QTest::qWaitFor([&alert] { return alert.seen; }, kWriteWaitMs));
            EXPECT_EQ(alert.title, QString::fromUtf8(c.title));
            EXPECT_EQ(alert.message, QString::fromUtf8(c.reason) + QLatin1Char('\n') + QDir::toNativeSeparators(path));
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    window->switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(drawing->count(), 1u);
}

TEST_F(OpenAndSaveRoadTest, AnImportOntoAHiddenLayerShowsThatLayerAgainAndSaysSo)
{
    RS_EngraveLayerList* layers = drawing->getEngraveLayerList();
    // The current layer pair, both hidden: lines and clip-art land on 2, pictures on 3.
    for (int id : {2, 3}) {
        if (!layers->getLayerParam(id))
            layers->add(new RS_EngraveConfig(id));
    }
    layers->activate(layers->getLayerParam(2));

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setDotsPerMeterX(3937);
    picture.setDotsPerMeterY(3937);
    ASSERT_TRUE(picture.save(file("plate.png")));
    {
        QFile art(file("art.svg"));
        ASSERT_TRUE(art.open(QIODevice::WriteOnly));
        art.write("<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='10mm' viewBox='0 0 20 10'>"
                  "<rect x='1' y='1' width='18' height='8'/></svg>");
    }
    struct Case {
        const char* what;
        std::function<void()> import;
    };
    const Case cases[] = {
        {"a picture",
         [&] {
             answerNextFileDialog(file("plate.png"));
             window->onDrawImage(QString());
         }},
        {"an SVG picture",
         [&] {
             answerNextFileDialog(file("art.svg"));
             trigger(*window, QStringLiteral("Open"));
         }},
    };
    for (const Case& c : cases) {
        for (int id : {2, 3})
            layers->getLayerParam(id)->visible = false;
        const unsigned before = drawing->count();
        c.import();
        ASSERT_EQ(drawing->count(), before + 1) << c.what;
        // The layers the import's pieces landed on are shown, and the user is told which.
        std::set<const RS_EngraveConfig*> landed;
        std::function<void(const RS_Entity*)> collect = [&](const RS_Entity* e) {
            if (const RS_EngraveConfig* layer = e->getEngraveConfig(true))
                landed.insert(layer);
            if (e->isContainer()) {
                for (const RS_Entity* child : *static_cast<const RS_EntityContainer*>(e))
                    collect(child);
            }
        };
        collect(drawing->entityAt(static_cast<int>(before)));
        ASSERT_FALSE(landed.empty()) << c.what;
        ASSERT_NE(window->getToast(), nullptr) << c.what;
        for (const RS_EngraveConfig* layer : landed) {
            EXPECT_TRUE(layer->visible) << c.what << " on " << layer->id;
            EXPECT_TRUE(facade()->getLayerView(layer->id)) << c.what;
            EXPECT_TRUE(window->getToast()->getText().contains(QString::fromStdString(layer->name)))
                << c.what << ": " << window->getToast()->getText().toStdString();
        }
    }
}

TEST_F(OpenAndSaveRoadTest, AnSvgPictureIsPlacedWithoutMakingItsCurvesPiecesWhereMadeOnesWouldBe)
{
    {
        QFile art(file("curves.svg"));
        ASSERT_TRUE(art.open(QIODevice::WriteOnly));
        art.write("<svg xmlns='http://www.w3.org/2000/svg' width='60mm' height='40mm' viewBox='0 0 600 400'>"
                  "<g transform='translate(10,390) scale(0.5,-0.5)'>"
                  "<path d='M10 10 C 40 200 160 -40 300 120 S 500 300 560 60 Q 600 10 520 -20 T 300 -40 Z'/>"
                  "<path d='M700 500 a 80 50 30 1 0 150 40 l 30 -90 h -70 v 40 c 10 10 -20 30 -40 0 z'/></g>"
                  "<circle cx='420' cy='120' r='47.3'/></svg>");
    }
    // The canvas at a size of its own, the page in view, as the shown window has it.
    QG_GraphicView* view = facade()->getCurrentWindowGraphicView();
    view->setPageRect(RS_RectF{0.0, 0.0, 400.0, 300.0});
    view->initView(800, 600);
    const auto paintCanvas = [view] {
        QImage canvas(view->getWidth(), view->getHeight(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        view->onDraw(&painter);
        return canvas;
    };
    const QImage before = paintCanvas();
    answerNextFileDialog(file("curves.svg"));
    trigger(*window, QStringLiteral("Open"));
    ASSERT_EQ(drawing->count(), 2u);
    auto* placed = static_cast<RS_EntityContainer*>(drawing->entityAt(1));
    ASSERT_EQ(placed->rtti(), RS2::EntityClipart);
    const std::vector<RS_Bezier*> curves = curvesOf(*placed);
    ASSERT_GT(curves.size(), 10u);
    // Placed, selected, on the active layers, shown: a large picture's curves still cost only their points.
    for (const RS_Bezier* curve : curves)
        EXPECT_TRUE(curve->hasPendingChildren());
    // Painted where it was placed.
    const QImage after = paintCanvas();
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    after.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/openandsave_placed_curves.png"));
    const RS_Vector low = view->toGui(placed->getMin());
    const RS_Vector high = view->toGui(placed->getMax());
    // With the selection's frame and handles around it; unplaced, it would lie 100 mm away.
    const QRect box =
        QRect(QPoint(int(low.x), int(high.y)), QPoint(int(high.x), int(low.y))).adjusted(-60, -60, 60, 60);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y))
                ++(box.contains(x, y) ? inside : outside);
        }
    }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    for (const RS_Bezier* curve : curves)
        EXPECT_TRUE(curve->hasPendingChildren());

    // The same file read and placed with its pieces made first, as the picture was before: the same curves, boxes
    // and pieces, to the last bit.
    RS_Clipart made(nullptr, RS_ClipartData(file("curves.svg").toStdString(), RS_Vector(0, 0)));
    made.update();
    made.calculateBorders();
    const std::vector<RS_Bezier*> madeCurves = curvesOf(made);
    ASSERT_EQ(madeCurves.size(), curves.size());
    for (RS_Bezier* curve : madeCurves)
        curve->first();
    const RS_Vector target = facade()->getCurrentWindowGraphicView()->getRelativeZero();
    made.move(target - made.getMin());
    EXPECT_TRUE(sameBits(placed->getMin(), made.getMin()));
    EXPECT_TRUE(sameBits(placed->getMax(), made.getMax()));
    for (std::size_t i = 0; i < curves.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<RS_Vector> points = curves[i]->getControlPoints();
        const std::vector<RS_Vector> madePoints = madeCurves[i]->getControlPoints();
        ASSERT_EQ(points.size(), madePoints.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            EXPECT_TRUE(sameBits(points[k], madePoints[k]));
        EXPECT_TRUE(sameBits(curves[i]->getMin(), madeCurves[i]->getMin()));
        EXPECT_TRUE(sameBits(curves[i]->getMax(), madeCurves[i]->getMax()));
        ASSERT_EQ(curves[i]->count(), madeCurves[i]->count());
        std::vector<RS_Entity*> pieces(curves[i]->begin(), curves[i]->end());
        std::vector<RS_Entity*> madePieces(madeCurves[i]->begin(), madeCurves[i]->end());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            EXPECT_TRUE(sameBits(pieces[k]->getStartpoint(), madePieces[k]->getStartpoint()));
            EXPECT_TRUE(sameBits(pieces[k]->getEndpoint(), madePieces[k]->getEndpoint()));
            EXPECT_TRUE(pieces[k]->isSelected());
            EXPECT_EQ(pieces[k]->getEngraveConfig(true), placed->getEngraveConfig(true));
        }
    }
}

TEST_F(OpenAndSaveRoadTest, AnSvgWithBadPartsOpensWithTheRestAndSaysOnceWhatWasLeftOut)
{
    const auto write = [this](const char* name, const char* body) {
        QFile art(file(name));
        ASSERT_TRUE(art.open(QIODevice::WriteOnly));
        art.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                             " width='40mm' height='20mm' viewBox='0 0 40 20'>\n")
                  + body + "</svg>");
    };
    write("partly.svg",
          "<rect x='1' y='1' width='8' height='8'/>\n<rect x='12' y='1' width='-8' height='8'/>\n"
          "<path d='M20,1 L28,1 L28,9 Z L20,9 L 3'/>\n<use xlink:href='#gone'/>\n");
    write("nothing.svg", "<rect width='-8' height='8'/>\n");
    write("no length.svg", "<path d='M30 30 L30 30'/>\n<path d='M45 10 Z'/>\n<line x1='5' y1='5' x2='5' y2='5'/>\n");
    const unsigned before = drawing->count();
    {
        AlertRecorder alerts;
        answerNextFileDialog(file("partly.svg"));
        trigger(*window, QStringLiteral("Open"));
        QCoreApplication::processEvents();
        // Told once, after the picture was placed with what could be read.
        ASSERT_EQ(alerts.titles, QStringList{MainWindow::tr("Part of the file was not imported.")});
        const QString told = alerts.messages.first();
        for (const char* part : {"partly.svg", "line 3: <rect> left out: its \"width\" is negative",
                                 "line 4: <path> drawn only up to the first error in its path data",
                                 "line 5: <use> left out: \"#gone\" refers to no element of the file"}) {
            EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << part << " in " << told.toStdString();
        }
        ASSERT_EQ(drawing->count(), before + 1);
        const auto* placed = static_cast<RS_EntityContainer*>(drawing->entityAt(static_cast<int>(before)));
        EXPECT_EQ(placed->rtti(), RS2::EntityClipart);
        EXPECT_EQ(placed->count(), 3u) << "the good rect and the two sub-paths drawn before the error";
    }
    {
        // Nothing left to place: the open fails, and says what was left out.
        AlertRecorder alerts;
        answerNextFileDialog(file("nothing.svg"));
        trigger(*window, QStringLiteral("Open"));
        QCoreApplication::processEvents();
        ASSERT_EQ(alerts.titles, QStringList{MainWindow::tr("The file could not be opened.")});
        EXPECT_TRUE(alerts.messages.first().contains(MainWindow::tr("The file holds no shape that can be imported:")))
            << alerts.messages.first().toStdString();
        EXPECT_TRUE(alerts.messages.first().contains(QStringLiteral("line 2: <rect> left out")))
            << alerts.messages.first().toStdString();
        EXPECT_EQ(drawing->count(), before + 1);
    }
    {
        // Shapes of no length only: refused, saying of each why.
        AlertRecorder alerts;
        answerNextFileDialog(file("no length.svg"));
        trigger(*window, QStringLiteral("Open"));
        QCoreApplication::processEvents();
        ASSERT_EQ(alerts.titles, QStringList{MainWindow::tr("The file could not be opened.")});
        for (const char* part :
             {"line 2: <path> left out: it has no length", "line 3: <path> left out: it has no length",
              "line 4: <line> left out: it has no length"}) {
            EXPECT_TRUE(alerts.messages.first().contains(QString::fromUtf8(part)))
                << part << " in " << alerts.messages.first().toStdString();
        }
        EXPECT_EQ(drawing->count(), before + 1);
    }
}

TEST_F(OpenAndSaveRoadTest, AnEmptyDrawingIsNotExportedAsSvgAndTheUserIsToldWhy)
{
    window->onProjectTabAddClicked();
    RS_Graphic* empty = facade()->getCurrentWindowDocument();
    ASSERT_NE(empty, drawing);
    ASSERT_EQ(empty->count(), 0u);
    AlertRecorder alerts;
    answerNextFileDialog(file("empty.svg"));
    window->onFileExportClicked();
    waitForWrite();
    EXPECT_FALSE(QFileInfo::exists(file("empty.svg")));
    EXPECT_EQ(alerts.titles, QStringList{MainWindow::tr("No file was written.")});
    EXPECT_EQ(alerts.messages, QStringList{MainWindow::tr("There is nothing to export: the drawing is empty.")});
}

TEST_F(OpenAndSaveRoadTest, TheTabKeepsTheFileNameAcrossLanguagesAndAnUntitledOneFollowsThem)
{
    answerNextFileDialog(file("project1"));
    trigger(*window, QStringLiteral("Save"));
    waitForWrite();
    window->onProjectTabAddClicked();
    FluAppBar* bar = window->getAppBar();
    ASSERT_EQ(bar->getProjectTabTitle(1), QStringLiteral("project1.kep"));

    trigger(*window, QStringLiteral("Chinese"));
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("project1.kep"));
    EXPECT_EQ(bar->getProjectTabTitle(2), QStringLiteral("未命名"));
    trigger(*window, QStringLiteral("English"));
    EXPECT_EQ(bar->getProjectTabTitle(1), QStringLiteral("project1.kep"));
    EXPECT_EQ(bar->getProjectTabTitle(2), QStringLiteral("Untitled"));
}

TEST_F(OpenAndSaveRoadTest, ASettingChangedFromTheMenusIsInTheSettingsFileAtOnce)
{
    auto stored = [this](const char* key) {
        cJSON* root = cJSON_Parse(data.readSettings().constData());
        const cJSON* item = cJSON_GetObjectItem(root, key);
        const QString value = cJSON_IsString(item) ? QString::fromUtf8(cJSON_GetStringValue(item))
            : cJSON_IsNumber(item)                 ? QString::number(cJSON_GetNumberValue(item))
                                                   : QString();
        cJSON_Delete(root);
        return value;
    };
    trigger(*window, QStringLiteral("Chinese"));
    EXPECT_EQ(stored("Language"), QStringLiteral("zh_CN"));
    trigger(*window, QStringLiteral("English"));
    EXPECT_EQ(stored("Language"), QStringLiteral("en_US"));

    const QString snapsBefore = stored("SnapMode");
    trigger(*window, QStringLiteral("Snap to Grid"));
    EXPECT_NE(stored("SnapMode"), snapsBefore);

    // The image assistant names that file and its folder when its service is not set there.
    const QString told = DlgChatGPT::serviceSetupText(data.settingsPath());
    EXPECT_TRUE(told.contains(QStringLiteral("\"settings.json\""))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QFileInfo(data.settingsPath()).absolutePath())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("ImageServiceUrl")));
    EXPECT_TRUE(told.contains(QStringLiteral("ImageServiceKey")));
}

// The layer bar shows the layer new shapes go to: 05 picked, then a project opened over the drawing, the bar shows
// the opened drawing's active layer (00), and a rectangle drawn then lands on the layer the bar shows.
TEST_F(OpenAndSaveRoadTest, AfterAnOpenTheLayerBarShowsTheLayerNewShapesGoTo)
{
    CanvasWidget* canvas = shownCanvas(*window, kWriteWaitMs);
    ASSERT_NE(canvas, nullptr);
    const QList<FluLayerButton*> bar = onPage<StatusWidget>(*window)->findChildren<FluLayerButton*>();
    const auto checkedButton = [&bar] {
        for (int i = 0; i < bar.size(); ++i)
            if (bar[i]->isChecked())
                return i;
        return -1;
    };
    answerNextFileDialog(file("on00.kep"));
    trigger(*window, QStringLiteral("Save"));
    waitForWrite();
    ASSERT_EQ(facade()->getCurrentLayerId() / 2, 0);

    QTest::mouseClick(bar.at(5), Qt::LeftButton);
    EXPECT_EQ(facade()->getCurrentLayerId(), 10);
    EXPECT_EQ(checkedButton(), 5);
    answerNextFileDialog(file("on00.kep"));
    trigger(*window, QStringLiteral("Open"));
    drawing = facade()->getCurrentWindowDocument();
    ASSERT_EQ(drawing->count(), 1u);
    const int active = facade()->getCurrentLayerId();
    EXPECT_EQ(active / 2, 0) << "the opened drawing's own active layer";
    // Once the canvas has painted what was read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return checkedButton() == 0; }, kWriteWaitMs))
        << "the bar still shows " << checkedButton();

    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(420, 380));
    ASSERT_EQ(drawing->count(), 2u);
    EXPECT_EQ(drawing->entityAt(1)->getEngraveConfig(true)->id, active);
    QCoreApplication::processEvents();
    EXPECT_EQ(checkedButton(), 0);
}


// A DXF opened over the drawing, its note confirmed, leaves the drawing as the file has it: unmodified, so the next
// Open asks nothing. Drawings of many kinds: hidden layers and entities not taken, blocks placed, curves.
TEST_F(OpenAndSaveRoadTest, ADxfJustOpenedIsNotModified)
{
    window->resize(1300, 984);
    window->show();
    drawing->setModified(false);
    const struct {
        const char* name;
        const char* dxf;
    } drawings[] = {
        {"notes.dxf",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
         "0\nLAYER\n2\nB\n70\n0\n62\n-7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n0\n"
         "0\nLINE\n8\nB\n10\n0\n20\n40\n11\n50\n21\n40\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\nPart 7\n"
         "0\nPOINT\n8\n0\n10\n3\n20\n3\n0\nENDSEC\n0\nEOF\n"},
        {"block.dxf",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nPEG\n70\n0\n10\n0\n20\n0\n"
         "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n3\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nPEG\n10\n20\n20\n20\n"
         "0\nINSERT\n8\n0\n2\nPEG\n10\n60\n20\n20\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\nx\n"
         "0\nENDSEC\n0\nEOF\n"},
        {"curves.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nARC\n8\n0\n10\n50\n20\n50\n40\n20\n50\n0\n51\n90\n"
         "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n30\n20\n0\n10\n30\n20\n30\n"
         "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
         "40\n1\n10\n0\n20\n0\n10\n10\n20\n20\n10\n20\n20\n20\n10\n30\n20\n0\n"
         "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\nx\n0\nENDSEC\n0\nEOF\n"},
    };
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.name);
        QFile f(file(d.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.dxf);
        f.close();
        {
            AlertRecorder alerts;
            alerts.confirmTitles << MainWindow::tr("Part of the file was not imported.");
            answerNextFileDialog(file(d.name));
            trigger(*window, QStringLiteral("Open"));
            QCoreApplication::processEvents();
            EXPECT_EQ(alerts.titles, QStringList{MainWindow::tr("Part of the file was not imported.")})
                << "the open asked about the drawing before, or told no note";
        }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(drawing->isModified());
    }
}

} // namespace openandsave
