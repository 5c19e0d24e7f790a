// The CNC palette with its real dialogs: stock to work area and stock settings, toolpaths into the drawing and
// the list only for a selection, the dialogs gone with the page, the relief and G-code buttons to the main window,
// and the toolpath view's menu.
#include <QGridLayout>
#include <QSignalSpy>
#include <QLayoutItem>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "alert_answer.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnctoollibrary.h"
#include "dlgalertdialog.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "dlgstocksetup.h"
#include "dlgtoollibrary.h"
#include "fake_windows.h"
#include "flucombobox.h"
#include "flucheckbox.h"
#include "flulineedit.h"
#include "flumaterialcombobox.h"
#include "flutoolbutton.h"
#include "layer_drawing.h"
#include "lc_exportresult.h"
#include "lc_filefilters.h"
#include "lc_stock.h"
#include "open_alert.h"
#include "page_pictures.h"
#include "palettecnc.h"
#include "rs_circle.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "toolpathform.h"
#include "toolpathtreeview.h"
#include "toolpathtreeviewmodel.h"

namespace {
// Each test gets its own fake windows and a freshly reset tool library, and the stock settings
// found at the start are put back at the end. The library and the stock are shared by the whole
// process, so without this one test's tools or stock would carry over into the next.
class PaletteCNCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests rely on the reset library: the contour test expects the default tool in the
        // new toolpath, and the tool library test finds its added tool at index 1.
        CncToolLibrary::getInstance()->reset();
        stockSaved = LC_Stock::snapshot();
    }
    // gtest runs TearDown even after a failed ASSERT has left the test body early, so the restore
    // belongs here and not at the end of a test.
    void TearDown() override { LC_Stock::restore(stockSaved); }

    // Copies the drawing's toolpath pointers, in list order, into a vector so that tests can use
    // size(), at() and back(). The vector owns nothing: the pointers last as long as the drawing
    // keeps its toolpaths.
    static std::vector<RS_ToolpathConfig*> toolpaths(LayerDrawing& drawing)
    {
        std::vector<RS_ToolpathConfig*> list;
        for (RS_ToolpathConfig* c : *drawing.drawing.getToolpathList())
            list.push_back(c);
        return list;
    }

    // A circle in the drawing, selected as the canvas selects it, with the window told so: a closed outline, which
    // every toolpath takes.
    RS_Circle* selectedCircle(LayerDrawing& drawing)
    {
        // Centre (5, 0) and radius 5. The circle is handed to the drawing, and the tests never
        // delete it themselves.
        auto* circle = new RS_Circle(&drawing.drawing, RS_CircleData(RS_Vector(5, 0), 5));
        drawing.drawing.addEntity(circle);
        circle->setSelected(true);
        // The fake window does not count for itself. This sets 1 and does not add to it, so a test
        // that wants a second circle selected alone must first deselect the earlier one, or the
        // count and the selection disagree.
        window.selectedCount = 1;
        return circle;
    }

    // The palette reaches the selection in the project role and the work area in the machine role; both record
    // into one list.
    FakeWindows fakes;
    // Refers into fakes, and members are initialised in the order they are declared, so fakes has
    // to stay above this line.
    FakeProjectWindow& window = fakes.project;
    LC_Stock::Settings stockSaved;
};
} // namespace

TEST_F(PaletteCNCTest, StockBecomesTheWorkAreaAndTheStockSettings)
{
    // The expected rectangle follows from the 200 x 100 stock entered below. Choice 0 puts zero in
    // the middle, so the corner is at -200/2 = -100 and -100/2 = -50; choice 1 puts zero at the
    // corner, so it starts at 0,0.
    const struct {
        int zeroXY;
        const char* rect;
    } cases[] = {{0, "setDeviceRect(-100,-50,200,100)"}, {1, "setDeviceRect(0,0,200,100)"}};
    // The stock placed is heard below the pages, where the device station listens, once per set-up accepted.
    int placed = 0;
    // Stops listening in its destructor, so an ASSERT that returns early also ends it. The
    // callback holds a reference to placed, which is declared earlier and therefore outlives this
    // object.
    struct Listening {
        int number;
        ~Listening() { LC_Stock::stopListening(number); }
    } listening{LC_Stock::listenWorkPlaced([&placed] { ++placed; })};
    for (const auto& c : cases) {
        // Cleared before the palette is made, so a call made while constructing it would also show
        // up in the comparison below.
        window.calls.clear();
        placed = 0;
        PaletteCNC palette;
        palette.onButtonStockSetupClicked();
        DlgStockSetup* dialog = palette.getStockSetupDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        formField<ClampedSpinBox>(dialog, "StockWidth")->setValue(200);
        formField<ClampedSpinBox>(dialog, "StockHeight")->setValue(100);
        formField<ClampedSpinBox>(dialog, "StockThickness")->setValue(12);
        formField<ClampedSpinBox>(dialog, "SafeHeight")->setValue(5);
        // The same number is the index chosen here and, further down, the enum value expected in
        // the stock settings, so the order of the combo box entries must match RS2::StockZeroXY.
        formField<FluComboBox>(dialog, "ZeroXY")->setIndex(c.zeroXY);
        formField<FluComboBox>(dialog, "ZeroZ")->setIndex(1);
        clickFormButton(dialog, QStringLiteral("Ok"));
        EXPECT_FALSE(dialog->isVisible());
        // The whole list is compared, so a second or different call to the window fails the test
        // as well.
        EXPECT_EQ(window.calls, QStringList{QLatin1String(c.rect)});
        const LC_Stock::Settings stock = LC_Stock::snapshot();
        EXPECT_DOUBLE_EQ(stock.width, 200);
        EXPECT_DOUBLE_EQ(stock.height, 100);
        EXPECT_DOUBLE_EQ(stock.thickness, 12);
        EXPECT_DOUBLE_EQ(stock.safeHeight, 5);
        EXPECT_EQ(stock.stockZeroXY, static_cast<RS2::StockZeroXY>(c.zeroXY));
        EXPECT_EQ(stock.stockZeroZ, static_cast<RS2::StockZeroZ>(1));
        EXPECT_EQ(placed, 1);
        // The same dialog comes back, with its values.
        palette.onButtonStockSetupClicked();
        // The pointer is the same as before: the palette keeps one stock dialog and shows it
        // again, which is how the width of 200 survives the closing.
        EXPECT_EQ(palette.getStockSetupDialog(), dialog);
        EXPECT_DOUBLE_EQ(dialog->getStockWidth(), 200);
        // Cancel hands on nothing.
        window.calls.clear();
        // The count of placements is not set back before Cancel, so the 1 expected afterwards is
        // still the one from Ok.
        clickFormButton(dialog, QStringLiteral("Cancel"));
        EXPECT_TRUE(window.calls.isEmpty());
        EXPECT_EQ(placed, 1);
    }
}

// The palette's forms belong to its page: when another page takes its place they go, answering nothing and keeping
// their values, and only their buttons bring them back.
TEST_F(PaletteCNCTest, ItsFormsGoWithThePage)
{
    LayerDrawing drawing({{0}});
    // The contour and pocket buttons open a form only while something is selected, so the circle
    // has to come before the clicks.
    selectedCircle(drawing);
    QWidget page;
    // The page is the palette's parent and deletes it, so the test does not. Hiding the page is
    // also what hides the palette.
    auto* palette = new PaletteCNC(&page);
    page.show();
    palette->onButtonStockSetupClicked();
    palette->onButtonToolLibraryClicked();
    palette->onButtonContourClicked();
    palette->onButtonPocketClicked();
    const QList<QDialog*> forms = {palette->getStockSetupDialog(), palette->getToolLibraryDialog(),
                                   palette->getContourDialog(), palette->getPocketDialog()};
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> answers;
    for (QDialog* form : forms) {
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        // QDialog sends finished when it is accepted or rejected. A count of 0 after the page is
        // hidden therefore shows that the form went away without giving an answer.
        answers.push_back(std::make_unique<QSignalSpy>(form, &QDialog::finished));
    }
    // Typed in but never confirmed with Ok, so the 3.0 read at the end can come only from the form
    // having kept its field.
    formField<ClampedSpinBox>(palette->getContourDialog(), "MaxDepth")->setValue(3.0);

    page.hide();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_FALSE(forms[static_cast<int>(i)]->isVisible()) << i;
        EXPECT_EQ(answers[i]->count(), 0) << i;
    }
    // Showing the page again must not bring the forms along; the contour form returns with the
    // button click that follows.
    page.show();
    for (QDialog* form : forms)
        EXPECT_FALSE(form->isVisible());
    palette->onButtonContourClicked();
    EXPECT_TRUE(palette->getContourDialog()->isVisible());
    EXPECT_DOUBLE_EQ(palette->getContourDialog()->getMaxDepth(), 3.0);
}

TEST_F(PaletteCNCTest, ContourNeedsASelectionAndGoesToTheSelectedObjects)
{
    LayerDrawing drawing({{0}});
    PaletteCNC palette;
    palette.onButtonContourClicked();
    // With nothing selected the click ends in the window's notice, and the dialog is not even
    // created, hence the null pointer on the next line.
    EXPECT_EQ(window.calls, QStringList{"notifySelectEntity"});
    EXPECT_EQ(palette.getContourDialog(), nullptr);

    RS_Circle* circle = selectedCircle(drawing);
    palette.onButtonContourClicked();
    DlgContour* dialog = palette.getContourDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), QStringLiteral("Contour Toolpath1"));
    // The numbers entered differ from one another (0.5, 3, 4, 1.5, 6), so two fields stored in
    // each other's place would be noticed.
    formField<ClampedSpinBox>(dialog, "StartDepth")->setValue(0.5);
    formField<ClampedSpinBox>(dialog, "MaxDepth")->setValue(3.0);
    QTest::mouseClick(formField<FluToolButton>(dialog, "PathInside"), Qt::LeftButton);
    formField<FluCheckBox>(dialog, "Tabs")->setChecked(true);
    formField<ClampedSpinBox>(dialog, "TabsWidth")->setValue(4);
    formField<ClampedSpinBox>(dialog, "TabsHeight")->setValue(1.5);
    formField<ClampedSpinBox>(dialog, "TabsCount")->setValue(6);
    clickFormButton(dialog, QStringLiteral("Ok"));
    // Kept as a pointer so that after Cancel the test can tell that the circle still carries this
    // very toolpath, not just one that looks like it.
    const RS_ToolpathConfig* first = toolpaths(drawing).at(0);
    // Accepting the same dialog again would take the first toolpath's place on the circle: the user is asked, and
    // Cancel keeps the first.
    palette.onButtonContourClicked();
    // Next in the drawing's sequence of names.
    const QString second = QStringLiteral("Contour Toolpath2");
    EXPECT_EQ(dialog->getName(), second);
    CaughtAlert kept;
    // The answer has to be arranged before the click, because the alert is expected to have come
    // and been answered by the time the click returns.
    answerNextAlert(kept, AlertAnswer::Cancel);
    clickFormButton(dialog, QStringLiteral("Ok"));
    ASSERT_TRUE(kept.seen);
    EXPECT_EQ(kept.title, PaletteCNC::tr("Replace the toolpath?"));
    // The expected text goes through PaletteCNC::tr as the palette's own does. The arg call with
    // two strings fills both places in one pass, so a percent sign inside a toolpath name would
    // not be taken for a placeholder.
    EXPECT_EQ(kept.message,
              PaletteCNC::tr("A selected shape already has the toolpath %1. A shape has one toolpath: "
                             "\"%2\" takes its place, or Cancel keeps it.")
                  .arg(QStringLiteral("\"Contour Toolpath1\""), second));
    EXPECT_EQ(kept.buttons, (QStringList{DlgAlertDialog::tr("Cancel"), PaletteCNC::tr("Replace")}));
    EXPECT_EQ(toolpaths(drawing).size(), 1U);
    EXPECT_EQ(circle->getToolpathConfig(false), first);
    // Replace makes a second toolpath, which takes the first one's place.
    palette.onButtonContourClicked();
    CaughtAlert replaced;
    answerNextAlert(replaced, AlertAnswer::Confirm);
    clickFormButton(dialog, QStringLiteral("Ok"));
    EXPECT_TRUE(replaced.seen);
    // Replacing does not remove the first toolpath from the drawing's list: it now holds two, with
    // the new one at the back, although the circle carries just the second.
    ASSERT_EQ(toolpaths(drawing).size(), 2U);
    const RS_ToolpathConfig* config = toolpaths(drawing).back();
    // Type 0 is a contour; the pocket test below expects 1.
    EXPECT_EQ(config->type, 0);
    EXPECT_EQ(config->tool, CncToolLibrary::defaultTool().cut());
    EXPECT_EQ(config->featuresMode, RS2::FeaturesSelection);
    EXPECT_DOUBLE_EQ(config->startDepth, 0.5);
    EXPECT_DOUBLE_EQ(config->maxDepth, 3.0);
    EXPECT_EQ(config->contourDirection, RS2::ContourInside);
    EXPECT_TRUE(config->tabsEnabled);
    EXPECT_DOUBLE_EQ(config->tabsWidth, 4.0);
    EXPECT_DOUBLE_EQ(config->tabsHeight, 1.5);
    EXPECT_EQ(config->tabsCount, 6);
    EXPECT_EQ(circle->getToolpathConfig(false), config);
    // The second toolpath took the first one's place on the circle: the list shows what the shapes carry.
    ASSERT_EQ(palette.getToolpathModel()->rowCount(), 1);
    EXPECT_EQ(palette.getToolpathModel()->data(palette.getToolpathModel()->index(0, 0)).toString(),
              QString::fromStdString(config->name));
}

// Two circles each given a pocket, numbered apart: the list's current row is the toolpath the selected shapes hold,
// so a shape selected shows which row is its; none while they hold several or none, and a row the user picked
// stays while the selection holds the same. A contour for both asks first, counting the shapes and naming
// each toolpath they hold.
TEST_F(PaletteCNCTest, TheCurrentRowIsTheToolpathTheSelectionHolds)
{
    LayerDrawing drawing({{0}});
    PaletteCNC palette;
    palette.resize(360, 600);
    palette.show();
    auto* view = palette.findChild<ToolpathTreeView*>(QStringLiteral("TreeToolpath"));
    ASSERT_NE(view, nullptr);
    // Gives -1 when there is no current index, and also when the current index is not selected,
    // since a Qt view can keep a current row that is not highlighted.
    const auto currentRow = [view] {
        const QModelIndex current = view->currentIndex();
        return current.isValid() && view->selectionModel()->isSelected(current) ? current.row() : -1;
    };
    // Makes exactly these circles the selection: it clears every entity, marks the given ones,
    // sets the fake window's count to match, and then has the palette read the selection again.
    // Leaving out the count would give the palette a number that contradicts the marks.
    const auto select = [&](std::initializer_list<RS_Circle*> circles) {
        for (RS_Entity* e : drawing.drawing)
            e->setSelected(false);
        for (RS_Circle* circle : circles)
            circle->setSelected(true);
        window.selectedCount = static_cast<int>(circles.size());
        palette.updateToolpaths();
    };
    RS_Circle* a = selectedCircle(drawing);
    palette.onButtonPocketClicked();
    clickFormButton(palette.getPocketDialog(), QStringLiteral("Ok"));
    // The first circle is deselected so that the second pocket goes to the second circle alone.
    // With both selected, the palette would ask about replacing the first pocket.
    a->setSelected(false);
    RS_Circle* b = selectedCircle(drawing);
    palette.onButtonPocketClicked();
    clickFormButton(palette.getPocketDialog(), QStringLiteral("Ok"));
    ToolpathTreeViewModel* model = palette.getToolpathModel();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("Pocket Toolpath1"));
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("Pocket Toolpath2"));
    // The second circle is still selected after Ok, so its new row is current without the test
    // calling updateToolpaths.
    EXPECT_EQ(currentRow(), 1);

    const struct {
        const char* what;
        std::initializer_list<RS_Circle*> selected;
        int row;
    } cases[] = {{"the first circle", {a}, 0}, {"the second circle", {b}, 1}, {"both", {a, b}, -1}, {"none", {}, -1}};
    for (const auto& c : cases) {
        select(c.selected);
        EXPECT_EQ(currentRow(), c.row) << c.what;
    }
    // A row picked holds while the selection holds the same; a shape picked then shows its own again.
    view->setCurrentIndex(model->index(1, 0));
    palette.updateToolpaths();
    EXPECT_EQ(currentRow(), 1);
    select({a});
    EXPECT_EQ(currentRow(), 0);

    select({a, b});
    palette.onButtonContourClicked();
    // Read before Ok, because the question is expected to quote the name the form proposed.
    const QString contour = palette.getContourDialog()->getName();
    CaughtAlert asked;
    answerNextAlert(asked, AlertAnswer::Confirm);
    clickFormButton(palette.getContourDialog(), QStringLiteral("Ok"));
    ASSERT_TRUE(asked.seen);
    // The number fills %1 first; the two strings then fill the remaining places, %2 with the
    // quoted names in row order and %3 with the new name.
    EXPECT_EQ(asked.message,
              PaletteCNC::tr("%1 selected shapes already have a toolpath (%2). A shape has one "
                             "toolpath: \"%3\" takes their place, or Cancel keeps theirs.")
                  .arg(2)
                  .arg(QStringLiteral("\"Pocket Toolpath1\", \"Pocket Toolpath2\""), contour));
    // Both circles now share the one contour. No shape carries the pockets any more, so their two
    // rows give way to a single one.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), contour);
    EXPECT_EQ(currentRow(), 0);
}

TEST_F(PaletteCNCTest, RowsFollowTheShapesThroughDeleteUndoSaveAndOpen)
{
    // Done before the project is saved and opened further down, which goes through the facade's
    // export and import.
    LC_FileFilters::registerAll();
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    LayerDrawing drawing({{0}});
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    PaletteCNC palette;
    // Reads the title of each row from top to bottom. It shows the model as it stands, so after a
    // step made through the facade updateToolpaths has to be called first.
    const auto rows = [&palette] {
        QStringList titles;
        ToolpathTreeViewModel* model = palette.getToolpathModel();
        for (int row = 0; row < model->rowCount(); ++row)
            titles << model->data(model->index(row, 0)).toString();
        return titles;
    };
    RS_Circle* first = selectedCircle(drawing);
    palette.onButtonContourClicked();
    formField<FluLineEdit>(palette.getContourDialog(), "PathName")->setText(QStringLiteral("Outline"));
    clickFormButton(palette.getContourDialog(), QStringLiteral("Ok"));
    first->setSelected(false);
    selectedCircle(drawing);
    palette.onButtonPocketClicked();
    formField<FluLineEdit>(palette.getPocketDialog(), "PathName")->setText(QStringLiteral("口袋"));
    clickFormButton(palette.getPocketDialog(), QStringLiteral("Ok"));
    EXPECT_EQ(rows(), (QStringList{"Outline", "口袋"}));

    // The pocketed circle deleted: its row goes; undo brings both back, redo takes them away again.
    facade->slotModifyDeleteQuick();
    palette.updateToolpaths();
    EXPECT_EQ(rows(), QStringList{"Outline"});
    EXPECT_EQ(toolpaths(drawing).size(), 2U) << "kept for the circle the undo brings back";
    facade->slotEditUndo();
    palette.updateToolpaths();
    EXPECT_EQ(rows(), (QStringList{"Outline", "口袋"}));
    facade->slotEditRedo();
    palette.updateToolpaths();
    EXPECT_EQ(rows(), QStringList{"Outline"});

    // Saved and opened again: the rows are those of the shapes read.
    const std::string project = files.filePath(QStringLiteral("rows.kep")).toStdString();
    ASSERT_TRUE(facade->slotFileExportKEP(project).saved);
    // After the save, undo brings the second circle back, so the drawing has two rows while the
    // file holds one. Going back to one row after opening then proves that the rows come from the
    // file and not from what was there before.
    facade->slotEditUndo();
    palette.updateToolpaths();
    ASSERT_EQ(rows().size(), 2);
    ASSERT_TRUE(facade->slotFileImportKEP(project));
    palette.updateToolpaths();
    EXPECT_EQ(rows(), QStringList{"Outline"});
    // Opening also replaces the drawing's toolpath list: the pocket that was kept for undo is no
    // longer in it.
    ASSERT_EQ(toolpaths(drawing).size(), 1U);
    EXPECT_EQ(toolpaths(drawing)[0]->name, "Outline");
}

TEST_F(PaletteCNCTest, PocketNeedsASelectionAndItsAngleIsTruncatedToWholeDegrees)
{
    {
        LayerDrawing drawing({{0}});
        PaletteCNC palette;
        palette.onButtonPocketClicked();
        EXPECT_EQ(window.calls, QStringList{"notifySelectEntity"});
        EXPECT_EQ(palette.getPocketDialog(), nullptr);
        EXPECT_TRUE(toolpaths(drawing).empty());
    }
    // Each pair is the angle entered and the angle stored. The fraction is dropped towards zero,
    // not rounded down: 45.8 gives 45, -30.5 gives -30 and not -31, and -0.9 gives 0.
    const double cases[][2] = {{45.8, 45}, {-30.5, -30}, {-0.9, 0}, {90, 90}};
    for (const auto& c : cases) {
        // A new drawing for each angle, so that the single toolpath found at index 0 belongs to
        // this case.
        LayerDrawing drawing({{0}});
        RS_Circle* circle = selectedCircle(drawing);
        PaletteCNC palette;
        palette.onButtonPocketClicked();
        DlgPocket* dialog = palette.getPocketDialog();
        ASSERT_NE(dialog, nullptr);
        formField<FluLineEdit>(dialog, "PathName")->setText(QStringLiteral("口袋 1"));
        formField<ClampedSpinBox>(dialog, "MaxDepth")->setValue(2.0);
        formField<ClampedSpinBox>(dialog, "ScanAngle")->setValue(c[0]);
        QTest::mouseClick(formField<FluToolButton>(dialog, "PathOffsetFill"), Qt::LeftButton);
        clickFormButton(dialog, QStringLiteral("Ok"));
        ASSERT_EQ(toolpaths(drawing).size(), 1U);
        const RS_ToolpathConfig* config = toolpaths(drawing)[0];
        EXPECT_DOUBLE_EQ(config->scanAngle, c[1]) << c[0];
        EXPECT_EQ(config->type, 1);
        // The name is stored as a UTF-8 std::string, so a name outside ASCII checks the conversion
        // from the form's text.
        EXPECT_EQ(config->name, "口袋 1");
        EXPECT_DOUBLE_EQ(config->maxDepth, 2.0);
        EXPECT_EQ(config->pocketDirection, RS2::PocketOffsetFill);
        EXPECT_EQ(circle->getToolpathConfig(false), config);
        EXPECT_EQ(palette.getToolpathModel()->data(palette.getToolpathModel()->index(0, 0)).toString(),
                  QStringLiteral("口袋 1"));
    }
}

TEST_F(PaletteCNCTest, SelectionGoneWhileTheDialogWasOpenMakesNothing)
{
    LayerDrawing drawing({{0}});
    selectedCircle(drawing);
    PaletteCNC palette;
    palette.onButtonContourClicked();
    palette.onButtonPocketClicked();
    // Only the window's count changes; the circle itself stays marked as selected. The palette
    // must therefore ask the window again on Ok and not trust what held when the forms were
    // opened.
    window.selectedCount = 0;
    window.calls.clear();
    clickFormButton(palette.getContourDialog(), QStringLiteral("Ok"));
    clickFormButton(palette.getPocketDialog(), QStringLiteral("Ok"));
    // One notice for each form, and nothing else.
    EXPECT_EQ(window.calls, (QStringList{"notifySelectEntity", "notifySelectEntity"}));
    EXPECT_TRUE(toolpaths(drawing).empty());
    EXPECT_EQ(palette.getToolpathModel()->rowCount(), 0);
}

TEST_F(PaletteCNCTest, ToolLibraryOpensOnceAndHandsNothingOn)
{
    PaletteCNC palette;
    palette.onButtonToolLibraryClicked();
    DlgToolLibrary* dialog = palette.getToolLibraryDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    palette.onButtonToolLibraryClicked();
    EXPECT_EQ(palette.getToolLibraryDialog(), dialog);
    EXPECT_TRUE(window.calls.isEmpty());
}

// The stock the palette's set-up describes gives the toolpath forms the depths of its top and bottom (before one is
// set up, the form says so), and a form whose tool went brings the palette's one tool library in front of it.
TEST_F(PaletteCNCTest, TheToolpathFormsTakeTheStockSetUpAndOpenTheToolLibrary)
{
    LayerDrawing drawing({{0}});
    selectedCircle(drawing);
    // Default settings stand for a stock that has not been set up. TearDown puts the earlier ones
    // back.
    LC_Stock::restore(LC_Stock::Settings());
    PaletteCNC palette;
    palette.onButtonContourClicked();
    DlgContour* contour = palette.getContourDialog();
    ASSERT_NE(contour, nullptr);
    clickFormButton(contour, QStringLiteral("Stock Bottom"));
    const QStringList told = confirmOpenNotice();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.first(), ToolpathForm::tr("The depth was not changed"));
    // The notice comes instead of a change: the depth is still the default the form started with.
    EXPECT_DOUBLE_EQ(contour->getMaxDepth(), RS_ToolpathConfig::DefaultMaxDepth);

    palette.onButtonStockSetupClicked();
    DlgStockSetup* stock = palette.getStockSetupDialog();
    ASSERT_NE(stock, nullptr);
    formField<ClampedSpinBox>(stock, "StockThickness")->setValue(12);
    clickFormButton(stock, QStringLiteral("Ok"));
    // The contour form has been open all along, so it must look up the stock at the click. With a
    // thickness of 12 the bottom lies at depth 12 and the top at 0.
    clickFormButton(contour, QStringLiteral("Stock Bottom"));
    EXPECT_TRUE(confirmOpenNotice().isEmpty());
    EXPECT_DOUBLE_EQ(contour->getMaxDepth(), 12.0);
    clickFormButton(contour, QStringLiteral("Stock Top"));
    EXPECT_DOUBLE_EQ(contour->getStartDepth(), 0.0);

    CncToolLibrary* library = CncToolLibrary::getInstance();
    // A copy of the default tool with its own number and name, so it is a second entry that can be
    // told apart.
    CncTool flat = CncToolLibrary::defaultTool();
    flat.number = 4;
    flat.name = QStringLiteral("Flat");
    library->addTool(flat);
    palette.onButtonPocketClicked();
    // The list type is spelled out because the two forms have different pointer types, from which
    // a plain braced list could not deduce a common one.
    for (FluDialog* form : std::initializer_list<FluDialog*>{contour, palette.getPocketDialog()})
        formField<FluMaterialComboBox>(form, "Tool")->setIndex(1);
    // Removes the tool both forms have just chosen, so each is left with a tool that is gone.
    library->removeTool(1);
    // No library dialog exists yet, so the one found in the loop must have been made by a form's
    // edit button.
    EXPECT_EQ(palette.getToolLibraryDialog(), nullptr);
    for (FluDialog* form : std::initializer_list<FluDialog*>{contour, palette.getPocketDialog()}) {
        QTest::mouseClick(formField<FluToolButton>(form, "ToolEdit"), Qt::LeftButton);
        DlgToolLibrary* shown = palette.getToolLibraryDialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        // Still one after the second form has asked too: both forms share the palette's dialog.
        EXPECT_EQ(palette.findChildren<DlgToolLibrary*>().size(), 1);
        // Hidden again so that in the next round being visible shows that the other form's button
        // opened it.
        shown->hide();
    }
}

TEST_F(PaletteCNCTest, ReliefAndGCodeButtonsAskTheMainWindowForTheirFiles)
{
    PaletteCNC palette;
    palette.resize(360, 600);
    palette.show();
    auto* grid = palette.findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    const struct {
        int row;
        const char* call;
    } cases[] = {{1, "onCNCEmbossVisualizer"}, {2, "onMainCNCWorkflow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The buttons are found by their place in the grid, column 0 of rows 1 and 2, so moving
        // them in the layout means changing the cases above.
        QLayoutItem* cell = grid->itemAtPosition(c.row, 0);
        ASSERT_NE(cell, nullptr);
        auto* button = qobject_cast<FluToolButton*>(cell->widget());
        ASSERT_NE(button, nullptr);
        window.calls.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(window.calls, QStringList{QLatin1String(c.call)});
    }
}

TEST_F(PaletteCNCTest, ToolpathViewOffersItsMenuOverItemsOnly)
{
    PaletteCNC palette;
    palette.resize(360, 600);
    palette.show();
    // The row is added straight to the model, so the test needs neither a drawing nor a shape.
    palette.getToolpathModel()->addToolpath(QStringLiteral("Contour Toolpath1"));
    auto* view = palette.findChild<ToolpathTreeView*>(QStringLiteral("TreeToolpath"));
    ASSERT_NE(view, nullptr);
    // Lets the shown palette finish its pending layout, so that the row's rectangle read next is
    // the real one.
    QCoreApplication::processEvents();
    const QRect first = view->visualRect(palette.getToolpathModel()->index(0, 0));
    EXPECT_TRUE(view->hasMenuAt(first.center()));
    // There is a single row, so 40 pixels below its lower edge is empty space in the view.
    EXPECT_FALSE(view->hasMenuAt(QPoint(first.center().x(), first.bottom() + 40)));
    QStringList texts;
    for (QAction* action : view->getMenuActions())
        texts << action->text();
    // The order counts as well as the texts, because the lists are compared entry by entry.
    EXPECT_EQ(texts, (QStringList{"Bring to front", "Send to back", "Edit", "Delete", "Disable", "Copy", "Rename"}));
    // A view that was given no model must answer no for any point instead of needing a row to look
    // at.
    ToolpathTreeView bare;
    EXPECT_FALSE(bare.hasMenuAt(QPoint(5, 5)));
}

TEST_F(PaletteCNCTest, PicturesInBothThemesAndLanguages)
{
    const QStringList saved = grabPagePictures(QStringLiteral("palettecnc"), QSize(360, 620), [] {
        auto* palette = new PaletteCNC();
        palette->getToolpathModel()->addToolpath(QStringLiteral("Contour Toolpath1"));
        palette->getToolpathModel()->addToolpath(QStringLiteral("Pocket Toolpath2"));
        return palette;
    });
    // Two themes times two languages make four pictures.
    EXPECT_EQ(saved.size(), 4);
}
