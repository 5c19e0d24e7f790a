// What a new user meets from a fresh, empty home (HOME and the XDG homes in scratch folders, nothing written yet)
// with the program run from the build tree, whose data files the build put beside it: the clip-art panel lists the
// shipped library and one of its drawings goes into the drawing, the material library lists the shipped records,
// which a layer's settings offer too, and refuses a broken library file with its name and line, and generated
// shapes land inside the work area in view.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "alertrecorder.h"
#include "appdirs.h"
#include "canvaswidget.h"
#include "clipartlistview.h"
#include "clipartwidget.h"
#include "dlgcreation.h"
#include "dlgmateriallibrary.h"
#include "dlgproducesettings.h"
#include "drawingtoolbar.h"
#include "file_dialog_answer.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "iconmodel.h"
#include "lc_filefilters.h"
#include "main_window_road.h"
#include "mainwindow.h"
#include "materialitem.h"
#include "materialrecord.h"
#include "modalanswer.h"
#include "palettelaser.h"
#include "producesettingsexpand.h"
#include "producesettingssider.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "test_output_folder.h"
#include "test_user_dirs.h"

namespace {
// Upper limit for each polled wait, in milliseconds. The waits return as soon as their condition
// holds, so only a failing run spends the full 30 seconds.
constexpr int kFreshHomeWaitMs = 30000;

// A home of its own for as long as it lives, and the program's folder the build's: the shipped files are found
// where the build put them, and nothing of an earlier run is.
class FreshHome {
public:
    // Members are initialised in the order they are declared, so the temporary folder exists and
    // the old HOME is saved before the body replaces it.
    FreshHome() : oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        // TK_PROGRAM_PATH names the program file itself; absolutePath() strips the file name and
        // leaves the folder it lies in.
        AppDirs::setProgramDir(QFileInfo(QStringLiteral(TK_PROGRAM_PATH)).absolutePath());
    }
    // The body runs before the members are destroyed, so HOME already points back to the old
    // folder when QTemporaryDir deletes the scratch one.
    ~FreshHome()
    {
        AppDirs::setProgramDir(QString());
        qputenv("HOME", oldHome);
    }
    // A copy would put the environment back a second time when it is destroyed, perhaps in the
    // middle of another test.
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

private:
    QTemporaryDir home;
    QByteArray oldHome;
    ScratchUserDirs userDirs;
};

// The order of the members matters: the fresh home is set up with the fixture, before SetUp()
// makes the window, so the window never starts against the real home.
class FreshHomeTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the test framework skip the test body, but TearDown() still runs.
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        window = std::make_unique<MainWindow>();
        window->resize(1400, 1000);
        window->show();
        // The mouse clicks and grabs of the tests need a window that is really on screen and laid
        // out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Nothing the program writes for its user is there yet.
        ASSERT_FALSE(QFileInfo::exists(window->getFilesDir() + QStringLiteral("/library")));
        ASSERT_FALSE(QFileInfo::exists(window->getFilesDir() + QStringLiteral("/StandardMaterials.psh")));
    }
    // The window goes while the scratch home and the program folder are still in force. They are
    // put back later, when the fixture itself is destroyed.
    void TearDown() override { window.reset(); }

    // Makes a project as a user does, through the window, and waits until its canvas is
    // initialised, since the later steps draw and drop on it. It returns void because ASSERT_NE
    // leaves a function with a bare return.
    void newProject()
    {
        clickNewProject(*window);
        auto* canvas = onPage<CanvasWidget>(*window);
        ASSERT_NE(canvas, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(canvas->isInitialised(), kFreshHomeWaitMs);
    }
    // Buttons are addressed by their zero-based place among the toolbar's children: 7 opens the
    // clip-art panel and 8 the creation dialog. A button added or moved ahead of them shifts these
    // numbers. An index out of range gives a null pointer.
    FluToolButton* drawingButton(int index) const
    {
        return onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().value(index);
    }
    // Looked up at each call rather than kept, so that after newProject() it gives the document
    // that is current then.
    static RS_Graphic* drawing() { return QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument(); }
    // Hidden entities stay out of the count, so a rise of one means that one more shape can be
    // seen.
    static int visibleShapes()
    {
        int count = 0;
        for (RS_Entity* e : *drawing())
            count += e->isVisible() ? 1 : 0;
        return count;
    }

    FreshHome fresh;
    std::unique_ptr<MainWindow> window;
};

// Whether a thumbnail shows a drawing: some of its pixels are not transparent.
bool showsADrawing(const QString& thumbnail)
{
    // A null pixmap becomes an image of 0 by 0 pixels; the loops then do not run and the answer is
    // false.
    const QImage image = IconModel::thumbnailPixmap(thumbnail).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha runs from 0 to 255, so even one faintly covered pixel is enough and ends the
            // search.
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

// The captions of a material browser list, top to bottom.
QStringList browserRows(QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        // The caption is in the widget set on the row, not in the list item. A row without such a
        // widget adds an empty string, so the result keeps one entry for each row and a comparison
        // shows where it differs.
        auto* item = qobject_cast<MaterialItem*>(list->itemWidget(list->item(row)));
        rows << (item != nullptr ? item->text() : QString());
    }
    return rows;
}

// visualItemRect() gives viewport coordinates, so the click must go to the viewport and not to the
// list. The row has to exist; the callers check the lists' contents first.
void clickListRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Clicks the first button with exactly this text and returns at once, because the click may close
// the dialog and the list of buttons should not be used after that. The text must be in the
// current interface language.
void clickButtonShowing(QWidget& dialog, const QString& text)
{
    for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    // Not a fatal failure: the caller carries on and can still close its modal dialog.
    ADD_FAILURE() << "no button " << text.toStdString();
}
} // namespace

TEST_F(FreshHomeTest, TheClipArtPanelListsTheShippedLibraryAndADrawingGoesIn)
{
    newProject();
    QTest::mouseClick(drawingButton(7), Qt::LeftButton);
    auto* panel = onPage<ClipartWidget>(*window);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->message().isEmpty()) << panel->message().toStdString();
    IconModel* model = panel->model();
    EXPECT_EQ(model->libraryDir(), AppDirs::findDataFile(QStringLiteral("library")));
    // The loop below reads the thumbnails, so they have to be finished first.
    QTRY_VERIFY_WITH_TIMEOUT(model->thumbnailsReady(), kFreshHomeWaitMs);

    // Every drawing of every category, each with a thumbnail that shows it.
    QSet<QString> listed;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        // Relative paths keep the expected names independent of the build folder:
        // "<library>/shapes/heart.svg" becomes "shapes/heart.svg".
        listed << QDir(model->libraryDir()).relativeFilePath(index.data(Qt::DisplayRole).toString());
        EXPECT_TRUE(showsADrawing(index.data(IconModel::ThumbnailRole).toString())) << row;
    }
    // Compared as sets, so the order of the rows does not matter, while a missing or an extra
    // drawing fails. A drawing added to the shipped library must be added here too.
    const QSet<QString> shipped{"shapes/star.svg", "shapes/heart.svg",    "shapes/arrow.svg", "nature/leaf.svg",
                                "nature/sun.svg",  "mechanical/gear.svg", "frames/frame.svg"};
    EXPECT_EQ(listed, shipped);
    const QString pictures = testOutputFolder();
    for (FluThemeType::ThemeMode mode : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(mode);
        // Lets the widgets take up the new theme before the picture is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(panel->grab().save(pictures + QStringLiteral("/clipart_shipped_%1.png").arg(mode)));
    }
    // The theme object is shared by the whole process, so it is put back for the tests that
    // follow.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);

    // The heart dropped on the canvas goes into the drawing.
    QString heart;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString path = model->index(row).data(Qt::DisplayRole).toString();
        // The leading slash makes the whole file name match: "/bigheart.svg" would not be taken.
        if (path.endsWith(QStringLiteral("/heart.svg")))
            heart = path;
    }
    ASSERT_FALSE(heart.isEmpty());
    const int before = visibleShapes();
    auto* canvas = onPage<CanvasWidget>(*window);
    // The drag and drop events only borrow the mime data, so it is owned here and outlives both of
    // them.
    std::unique_ptr<QMimeData> mime(ClipartListView::clipartMimeData(heart));
    const QPointF at(canvas->rect().center());
    // Events sent by hand bypass the drag handling of Qt, which offers a drop only after an
    // accepted enter. The test therefore sends the enter first and checks its acceptance itself.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleShapes(), before + 1);
}

TEST_F(FreshHomeTest, TheMaterialLibraryListsTheShippedRecords)
{
    QList<MaterialRecord> shipped;
    QString error;
    // The shipped file, read directly, supplies the expected captions, so the test need not change
    // when records are added to it.
    ASSERT_TRUE(
        MaterialRecord::readFile(AppDirs::findDataFile(QStringLiteral("StandardMaterials.psh")), &shipped, &error))
        << error.toStdString();
    ASSERT_FALSE(shipped.isEmpty());
    QAction* library = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("Material Library"))
            library = action;
    }
    ASSERT_NE(library, nullptr);
    QStringList listed;
    QString message;
    // The answer must be in place before the action is triggered, because the modal dialog holds
    // trigger() until it is closed. The captured locals are filled by the time trigger() returns.
    answerNextModal<DlgMaterialLibrary>([&](DlgMaterialLibrary& dialog) {
        for (int row = 0; row < dialog.recordList()->count(); ++row)
            listed << dialog.recordList()->item(row)->text();
        message = dialog.restoreMessage();
        EXPECT_TRUE(dialog.grab().save(testOutputFolder() + QStringLiteral("/materiallibrary_shipped.png")));
        dialog.reject();
    });
    library->trigger();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    // Fatal, because the loop below indexes both lists by the same row.
    ASSERT_EQ(listed.size(), shipped.size());
    for (int row = 0; row < shipped.size(); ++row)
        EXPECT_EQ(listed[row], shipped[row].caption()) << row;
}

TEST_F(FreshHomeTest, LayerSettingsOfferTheShippedMaterials)
{
    QList<MaterialRecord> shipped;
    QString error;
    ASSERT_TRUE(
        MaterialRecord::readFile(AppDirs::findDataFile(QStringLiteral("StandardMaterials.psh")), &shipped, &error))
        << error.toStdString();
    QStringList materials;
    // Builds the rows the browser should show: each material once, in order of first appearance,
    // from visible records only. Visible records for Oak, Oak and Acrylic would give Oak, Acrylic.
    for (const MaterialRecord& record : shipped)
        if (record.visible && !materials.contains(record.material))
            materials << record.material;
    ASSERT_GE(materials.size(), 2);
    // Row 0 is picked in each browser list below, and this is the record those picks are expected
    // to reach. It has to be a cut for the mode check at the end to hold.
    const MaterialRecord& first = shipped.first();
    ASSERT_EQ(first.action, QStringLiteral("Cut"));

    newProject();
    // The 2 is the layer's number, by which the checks at the end ask for its mode, speed and
    // power.
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->mode = RS2::EngraveLine;
    layer->speed = 4800;
    drawing()->getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(drawing(), RS_Vector(10, 10), RS_Vector(40, 30));
    // Puts the line on the new layer, so that the layer has content to be listed.
    line->setEngraveConfig(layer);
    line->calculateBorders();
    drawing()->addEntity(line);
    // The row does not have to be there when this call returns, hence the wait for exactly one row
    // below.
    window->requestLayerInfos();
    auto* rows =
        onPage<PropertiesPanel>(*window)->getPaletteLaser()->findChild<QListWidget*>(QStringLiteral("ListWidget"));
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->count() == 1; }, kFreshHomeWaitMs));

    bool seen = false;
    // Runs inside the double-click further down. A failed ASSERT in here leaves only the lambda,
    // so the flag tells the test body whether the dialog opened at all.
    answerNextModal<DlgProduceSettings>([&](DlgProduceSettings& dialog) {
        seen = true;
        // A step that fails closes the dialog rather than leaving the run waiting in it.
        const std::unique_ptr<DlgProduceSettings, void (*)(DlgProduceSettings*)> closer(&dialog,
                                                                                        [](DlgProduceSettings* d) {
                                                                                            // When all goes well the confirm button has already
                                                                                            // closed the dialog, and nothing is left to reject.
                                                                                            if (d->isVisible())
                                                                                                d->reject();
                                                                                        });
        // The "Material" button beside the layer's form opens the browser.
        QTest::mouseClick(dialog.form()->findChild<FluToolButton*>(), Qt::LeftButton);
        ASSERT_TRUE(dialog.isExpanded());
        ProduceSettingsExpand* browser = dialog.browser();
        ASSERT_EQ(browserRows(browser->materialList()), materials);
        // The lists depend on each other: a material is picked first, then a thickness, then a
        // process, and each list is checked for rows before its first row is clicked.
        clickListRow(browser->materialList(), 0);
        ASSERT_GE(browser->thicknessList()->count(), 1);
        clickListRow(browser->thicknessList(), 0);
        ASSERT_GE(browser->processList()->count(), 1);
        // The source texts are Chinese; tr() turns them into the current interface language, so
        // the comparison follows what the row shows.
        EXPECT_EQ(browserRows(browser->processList()).first(), ProduceSettingsExpand::tr("线条切割"));
        const QString pictures = testOutputFolder();
        // Takes four pictures, one for each language and theme, such as
        // layersettings_materials_dark_zh.png.
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            for (const FluThemeType::ThemeMode mode : {FluThemeType::Light, FluThemeType::Dark}) {
                FluTheme::getInstance()->setThemeMode(mode);
                QCoreApplication::processEvents();
                EXPECT_TRUE(dialog.grab().save(
                    pictures
                    + QStringLiteral("/layersettings_materials_%1_%2.png")
                          .arg(mode == FluThemeType::Dark ? "dark" : "light", chinese ? "zh" : "en")));
            }
        }
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        // English is back before the buttons are looked up, so their captions and the texts from
        // tr() below are in the same language.
        window->switchLocale(FluLocaleType::en_US);
        QCoreApplication::processEvents();
        clickListRow(browser->processList(), 0);
        // Applying hands the chosen process to the layer's form; confirming the dialog then closes
        // it.
        clickButtonShowing(*browser, ProduceSettingsExpand::tr("应用到层"));
        clickButtonShowing(dialog, DlgProduceSettings::tr("确定"));
    });
    // A double-click on the row's caption, as a user points at it.
    const QPoint centre = rows->visualItemRect(rows->item(0)).center();
    // childAt() finds the widget lying 8 pixels from the left edge at the row's mid-height, or
    // null where only the viewport is.
    QWidget* target = rows->viewport()->childAt(QPoint(8, centre.y()));
    if (target == nullptr)
        target = rows->viewport();
    // Translates the point into the target's own coordinates: for a target at (4, 10) in the
    // viewport, (8, 20) becomes (4, 10). For the viewport itself it stays the same.
    const QPoint at = target->mapFrom(rows->viewport(), QPoint(8, centre.y()));
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    ASSERT_TRUE(seen);
    // The first shipped setting, a cut, went onto the layer at its speed per minute and its power.
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    EXPECT_EQ(facade->getLayerMode(2), 0);
    // Whole millimetres per second are steps of 60 per minute, so rounding is off by 30 at most:
    // 500 per minute is 8.33 per second, kept as 8, which reads back as 480.
    EXPECT_NEAR(facade->getLayerSpeed(2), first.speed, 30.0) << "whole millimetres per second";
    EXPECT_DOUBLE_EQ(facade->getLayerPower(2), first.power);
}

TEST_F(FreshHomeTest, ABrokenMaterialLibraryFileIsRefusedWithItsNameAndLine)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.clb"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off with Library and Material still open, so it cannot be read as
    // well-formed XML.
    file.write("<?xml version=\"1.0\"?>\n<Library>\n  <Material name=\"Oak\">\n  %%% not a library %%%\n");
    // Closing flushes the text to the disk before the import reads it.
    file.close();
    // Both the recorder and the file dialog's answer must be ready before the import is started.
    AlertRecorder alerts;
    answerNextFileDialog(garbage);
    window->onDeviceMaterialImportClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, kFreshHomeWaitMs));
    // Comparing the whole list also shows that there was one alert and no second one.
    EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Material library not imported")});
    EXPECT_TRUE(alerts.messages.first().contains(QStringLiteral("garbage.clb, line ")))
        << alerts.messages.first().toStdString();
    // A refused file leaves no trace: no library is loaded, and no copy lies in the user's folder.
    EXPECT_EQ(window->getDeviceMaterialLibrary(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(window->getFilesDir() + QStringLiteral("/garbage.clb")));
}

TEST_F(FreshHomeTest, GeneratedShapesLandInsideTheWorkAreaInView)
{
    newProject();
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->selectDeviceFromDeviceList(0);
    QCoreApplication::processEvents();
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    ASSERT_NE(view, nullptr);
    const RS_RectF page = view->getPageRect();
    // Shows that the selected device really set the work area; the bounds checked below would mean
    // little otherwise.
    ASSERT_DOUBLE_EQ(page.width, 400.0);

    // The finger-joint box, the round box and the gear, each confirmed with its dialog's defaults.
    for (int tab = 0; tab < 3; ++tab) {
        // New entities are appended, so those from this index to the end are the ones the dialog
        // generated.
        const int before = static_cast<int>(drawing()->count());
        answerNextModal<DlgCreation>([tab](DlgCreation& dialog) {
            // Calls the tab handler by name through the meta-object, so the string must match the
            // slot's name and its int argument.
            QMetaObject::invokeMethod(&dialog, "onTabBarCurrentChanged", Q_ARG(int, tab));
            EXPECT_TRUE(dialog.refusalText().isEmpty()) << tab;
            clickButtonShowing(dialog, QCoreApplication::translate("DlgCreation", "确定"));
            // A dialog that refused its values stays open after the click; rejecting it lets the
            // waiting button click return.
            if (dialog.isVisible())
                dialog.reject();
        });
        QTest::mouseClick(drawingButton(8), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Fatal, because with no new entity low and high would keep their starting values and the
        // checks would be meaningless.
        ASSERT_GT(static_cast<int>(drawing()->count()), before) << tab;
        // The box starts inside out, so the first entity replaces both corners and each further
        // one can only widen it.
        RS_Vector low(1e300, 1e300);
        RS_Vector high(-1e300, -1e300);
        for (int k = before; k < static_cast<int>(drawing()->count()); ++k) {
            RS_Entity* e = drawing()->entityAt(k);
            e->calculateBorders();
            low = RS_Vector::minimum(low, e->getMin());
            high = RS_Vector::maximum(high, e->getMax());
        }
        // Two opposite corners of the canvas in drawing coordinates. Screen y runs downwards and
        // drawing y upwards, so the checks take the smaller and the larger of the two instead of
        // relying on which corner is which.
        const RS_Vector a = view->toGraph(0, 0);
        const RS_Vector b = view->toGraph(view->getWidth(), view->getHeight());
        // Allows for rounding in a shape that touches the edge of the work area exactly.
        const double tolerance = 1e-6;
        // Inside the work area, and inside what the canvas shows.
        EXPECT_GE(low.x, page.x - tolerance) << tab;
        EXPECT_GE(low.y, page.y - tolerance) << tab;
        EXPECT_LE(high.x, page.x + page.width + tolerance) << tab;
        EXPECT_LE(high.y, page.y + page.height + tolerance) << tab;
        EXPECT_GE(low.x, std::min(a.x, b.x)) << tab;
        EXPECT_GE(low.y, std::min(a.y, b.y)) << tab;
        EXPECT_LE(high.x, std::max(a.x, b.x)) << tab;
        EXPECT_LE(high.y, std::max(a.y, b.y)) << tab;
    }
}
