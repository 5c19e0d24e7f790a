// The dialogs the main window opens for the engrave layers and the machine, driven through the program's own
// widgets: a drawn layer's row double-clicked, a material library imported in the dialog's browser, a cut setting
// applied and confirmed, and the project saved and opened again with it; the rotary settings of the first device.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dlgproducesettings.h"
#include "dlgrotationaxissettings.h"
#include "engravelayeritem.h"
#include "file_dialog_answer.h"
#include "fixture_file.h"
#include "flucheckbox.h"
#include "fludoublespinbox.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "flutoolbutton.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "mainprojecttab.h"
#include "mainwindowprivate.h"
#include "modalanswer.h"
#include "palettelaser.h"
#include "producesettingsexpand.h"
#include "producesettingssider.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"

namespace {
// Drives the dialogs for an engrave layer and the rotary setup with synthetic clicks, then
// compares what they show with what the drawing, the device and the application facade hold
// afterwards. Each modal dialog runs inside the click or trigger that opens it, so its answering
// handler is armed first and the result is checked on the next line. The layer test carries one
// set of values from a library file through the dialog into the layer, then through a saved
// project into a second document. The rotary test triggers one action three times, and each
// opening depends on the state the previous one left.
QC_ApplicationWindow* roadFacade() { return QC_ApplicationWindow::getAppWindow(); }

// Speeds here are per second while layers hold mm/min, so the Scan entry's 150 becomes 9000 on the
// layer. The two settings differ in speed, power and offset, so the checks after applying can tell
// which one was taken.
const char* const kRoadLibrary = R"(<?xml version="1.0"?>
<Library>
  <Material name="Basswood" Thumbnail="BasswoodBoard">
    <Entry Thickness="3">
      <CutSetting type="Cut"><speed Value="12"/><maxPower Value="85"/><zOffset Value="1"/></CutSetting>
      <CutSetting type="Scan"><speed Value="150"/><maxPower Value="35"/><zOffset Value="2"/></CutSetting>
    </Entry>
  </Material>
</Library>
)";

// Clicks the shown button of this caption, in the language the window shows.
void clickButton(QWidget* parent, const QString& text)
{
    // Hidden buttons with the same caption are passed over and the first visible match is clicked.
    // A miss is recorded as a non-fatal failure, so the caller carries on after it.
    for (FluPushButton* b : parent->findChildren<FluPushButton*>()) {
        if (b->text() == text && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// A double-click where the user points at a layer row: on the row's caption, whose parents take what it ignores.
void doubleClickRow(QListWidget* list, int row)
{
    // The height comes from the row's centre and the x is fixed at 8 pixels from the viewport's
    // left edge, which is where the caption is expected. The row must exist, because its item is
    // used unchecked.
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QWidget* target = list->viewport()->childAt(QPoint(8, centre.y()));
    if (target == nullptr)
        target = list->viewport();
    // QTest takes positions in the target widget's own coordinates, so the viewport point is
    // converted. When the target is the viewport itself the point stays as it is.
    const QPoint at = target->mapFrom(list->viewport(), QPoint(8, centre.y()));
    // The first click selects the row, the second one of the pair is the double-click.
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
}

// Sends the click to the viewport itself, not to a child widget as doubleClickRow does, so the
// list's own selection handling receives it.
void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

class LayerDialogsRoadTest : public LaserWindowTest {};
} // namespace

TEST_F(LayerDialogsRoadTest, DoubleClickApplyConfirmSaveAndOpenAgain)
{
    // Holds both the library and the saved project, and is deleted with its contents when the test
    // ends.
    QTemporaryDir dir;
    const QString libraryFile = writeFixture(dir, QStringLiteral("Woods.clb"), kRoadLibrary);
    window->onProjectTabAddClicked();
    RS_Graphic* drawing = roadFacade()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 4800, {{RS_Vector(10, 10), RS_Vector(40, 30)}, {RS_Vector(40, 30), RS_Vector(10, 30)}});
    window->show();
    // The lines were added straight to the drawing, so the layer list is requested explicitly. Its
    // row may arrive later, which is why the count is polled below for up to 5 seconds.
    window->requestLayerInfos();
    QCoreApplication::processEvents();

    MainProjectTab* tab = window->getCurrentMainProjectTab();
    ASSERT_NE(tab, nullptr);
    auto* rows =
        tab->findChild<PropertiesPanel*>()->getPaletteLaser()->findChild<QListWidget*>(QStringLiteral("ListWidget"));
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->count() == 1; }, 5000));
    auto* row = qobject_cast<EngraveLayerItem*>(rows->itemWidget(rows->item(0)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getLayerId(), 2);

    // Cancel leaves the layer as it was.
    bool cancelled = false;
    // The flag proves that the dialog really opened. Without it, a double-click that did nothing
    // would also leave the layer unchanged and pass.
    answerNextModal<DlgProduceSettings>([&](DlgProduceSettings& dialog) {
        cancelled = true;
        EXPECT_DOUBLE_EQ(dialog.form()->getSpeed(), 80.0) << "4800 mm/min shown per second";
        clickButton(&dialog, DlgProduceSettings::tr("取消"));
    });
    doubleClickRow(rows, 0);
    ASSERT_TRUE(cancelled);
    EXPECT_DOUBLE_EQ(roadFacade()->getLayerSpeed(2), 4800.0);
    // Mode 0 is the line cut given by addCutLines; the fill setting applied later reads back as 1.
    EXPECT_EQ(roadFacade()->getLayerMode(2), 0);

    bool seen = false;
    answerNextModal<DlgProduceSettings>([&](DlgProduceSettings& dialog) {
        seen = true;
        EXPECT_EQ(dialog.getLayerId(), 2);
        // The form's first tool button unfolds the material browser, which has to be open before
        // its buttons count as visible to clickButton.
        QTest::mouseClick(dialog.form()->findChild<FluToolButton*>(), Qt::LeftButton);
        ASSERT_TRUE(dialog.isExpanded());
        ProduceSettingsExpand* browser = dialog.browser();
        answerNextFileDialogWith(libraryFile, {});
        clickButton(browser, ProduceSettingsExpand::tr("导入"));
        ASSERT_EQ(browser->materialList()->count(), 1);
        // The lists depend on each other: a material and then a thickness must be selected before
        // the process list holds the two settings of the 3 mm entry.
        clickRow(browser->materialList(), 0);
        clickRow(browser->thicknessList(), 0);
        ASSERT_EQ(browser->processList()->count(), 2);
        // Row 1 is the Scan setting, the second in the library, which also turns the layer from
        // line cut to fill.
        clickRow(browser->processList(), 1);
        clickButton(browser, ProduceSettingsExpand::tr("应用到层"));
        clickButton(&dialog, DlgProduceSettings::tr("确定"));
    });
    doubleClickRow(rows, 0);
    ASSERT_TRUE(seen);
    EXPECT_DOUBLE_EQ(roadFacade()->getLayerSpeed(2), 150.0 * 60.0);
    EXPECT_DOUBLE_EQ(roadFacade()->getLayerPower(2), 35.0);
    EXPECT_DOUBLE_EQ(roadFacade()->getLayerZOffset(2), 2.0);
    EXPECT_EQ(roadFacade()->getLayerMode(2), 1);
    // The library was copied into the data files and is remembered for the next start.
    EXPECT_EQ(window->getLastDevLibraryPath(), window->getFilesDir() + QStringLiteral("/Woods.clb"));
    EXPECT_TRUE(QFile::exists(window->getLastDevLibraryPath()));

    const QString project = dir.filePath(QStringLiteral("road.kep"));
    answerNextFileDialogWith(project, {});
    window->onFileSaveClicked();
    // The file can exist before the export has finished writing it, so the wait also requires the
    // runner to have stopped.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(project) && !roadFacade()->getExportRunner().isRunning(), 30000);
    QCoreApplication::processEvents();

    // The project is loaded into a new tab, and the document is checked to be a different one, so
    // the values below come from the file and not from the drawing still in memory.
    window->onProjectTabAddClicked();
    ASSERT_TRUE(window->loadFile(project));
    RS_Graphic* reopened = roadFacade()->getCurrentWindowDocument();
    ASSERT_NE(reopened, drawing);
    const RS_EngraveConfig* layer = reopened->getEngraveLayerList()->getLayerParam(2);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->speed, 150 * 60);
    EXPECT_EQ(layer->maxPower, 35);
    EXPECT_EQ(layer->mode, RS2::EngraveFill);
}

TEST_F(LayerDialogsRoadTest, RotarySetupWritesTheFirstDeviceAndKeepsItsState)
{
    QAction* setup = window->getAction(MainWindowPrivate::RotarySetup);
    // Without a device there is nothing to set.
    CaughtAlert empty;
    answerNextAlert(empty, AlertAnswer::Cancel);
    setup->trigger();
    EXPECT_TRUE(empty.seen);
    // The alert takes the place of the dialog: with no device in the list, none has been created.
    EXPECT_EQ(window->getRotationAxisDialog(), nullptr);

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    const std::shared_ptr<LaserDevice> first = window->getDeviceList().first();
    LaserDeviceSettings stored = first->getDeviceSettings();
    // Rotary mode and chuck start opposite to what the second opening confirms, so both must
    // change. The diameter of 150 is never edited and must survive.
    stored.setRotaryMode(false);
    stored.setRotaryIsChuck(true);
    stored.setRotaryObjDiameter(150.0);
    first->setDeviceSettings(stored);

    // Roller chosen, then Cancel: nothing is written, and the next opening shows what the user left.
    answerNextModal<DlgRotationAxisSettings>([](DlgRotationAxisSettings& dialog) {
        EXPECT_DOUBLE_EQ(dialog.getObjDiameter(), 150.0);
        auto radios = dialog.findChildren<FluRadioButton*>();
        ASSERT_EQ(radios.size(), 2);
        // The second radio button is the roller. The click lands 5 pixels from the left edge at
        // mid-height, and choosing the roller hides the diameter box.
        QTest::mouseClick(radios[1], Qt::LeftButton, {}, QPoint(5, radios[1]->height() / 2));
        EXPECT_FALSE(dialog.findChild<FluDoubleSpinBox*>()->isVisible());
        clickButton(&dialog, DlgRotationAxisSettings::tr("取消"));
    });
    setup->trigger();
    EXPECT_TRUE(first->getDeviceSettings().getRotaryIsChuck());

    answerNextModal<DlgRotationAxisSettings>([](DlgRotationAxisSettings& dialog) {
        // The device still says chuck after the Cancel, so a roller shown here can only come from
        // what the dialog kept from its first opening.
        EXPECT_FALSE(dialog.getIsChuck());
        EXPECT_FALSE(dialog.findChild<FluDoubleSpinBox*>()->isVisible());
        auto* enable = dialog.findChild<FluCheckBox*>();
        QTest::mouseClick(enable, Qt::LeftButton, {}, QPoint(5, enable->height() / 2));
        clickButton(&dialog, DlgRotationAxisSettings::tr("确定"));
    });
    setup->trigger();
    // Settings are read from the device again, since the earlier local object holds the values
    // from before the dialog. The diameter is still written as 150 although its box was hidden.
    const LaserDeviceSettings written = first->getDeviceSettings();
    EXPECT_TRUE(written.getRotaryMode());
    EXPECT_FALSE(written.getRotaryIsChuck());
    EXPECT_DOUBLE_EQ(written.getRotaryObjDiameter(), 150.0);
    // The facade must report the same three values as the device, so confirming has to update
    // both.
    EXPECT_TRUE(roadFacade()->getDeviceRotaryMode());
    EXPECT_FALSE(roadFacade()->getDeviceRotaryIsChuck());
    EXPECT_DOUBLE_EQ(roadFacade()->getDeviceRotaryObjDiameter(), 150.0);
}
