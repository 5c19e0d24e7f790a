// The main window's commands on the drawing: the triangle, the nudge of the selection along the machine's axes, the
// engrave layer keys, the circular array's centre, the rotary choice, and the picture insertion with its cache copy
// and oversize prompt.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "lc_devicetestdoor.h"
#include "dlgrotationaxissettings.h"
#include "dlgtoast.h"
#include "laserdevice.h"
#include "modalanswer.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "shell_test_support.h"

namespace {
class WindowCommandsTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};

// A black picture of the given pixels at dpi dots per inch.
QString writePicture(const QTemporaryDir& dir, const QString& name, int w, int h, double dpi)
{
    QImage picture(w, h, QImage::Format_Grayscale8);
    picture.fill(0);
    const int dotsPerMetre = static_cast<int>(dpi / 0.0254 + 0.5);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

RS_Vector extentOf(const RS_Entity* entity) { return entity->getMax() - entity->getMin(); }
} // namespace

TEST_F(WindowCommandsTest, NudgesAddUpBeforeTheFacadeReportsAndFollowTheAxisSigns)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    drawing->addEntity(new RS_Line(drawing, RS_Vector(10, 20), RS_Vector(40, 60)));

    // The window reports the selection at (x, y, 30, 40); two nudges before it reports again go 1, then 2.
    window.setEntityParams(10, 20, 30, 40, 1, 0, 0);
    window.onModifyMoveOffset(1, 0);
    window.onModifyMoveOffset(1, 0);
    EXPECT_NEAR(window.circularArrayCentre().x(), 12 + 15, 1e-9);

    // A bed whose X runs the other way: the nudge and the array's centre go with the machine's axis.
    LC_DeviceTestDoor::setMatrix(-1, 0, 0, 1, 400, 0);
    window.setEntityParams(100, 20, 30, 40, 1, 0, 0);
    window.onModifyMoveOffset(5, 0);
    EXPECT_NEAR(window.circularArrayCentre().x(), 95 - 15, 1e-9);
    EXPECT_NEAR(window.circularArrayCentre().y(), 20 + 20, 1e-9);

    // Without a selection nothing moves, and the array commands ask for one.
    window.setEntityParams(0, 0, 0, 0, 0, 0, 0);
    window.onModifyMoveOffset(1, 0);
    EXPECT_NEAR(window.circularArrayCentre().x(), 0, 1e-9);
    window.onModifyOffset();
    window.onModifyArrayCircular();
    EXPECT_EQ(window.getNotifications().size(), 2);
    drawing->setModified(false);
}

TEST_F(WindowCommandsTest, TheTriangleCommandDrawsOneSelectedTriangleUndoneInOneStep)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    const int cyclesBefore = drawing->countUndoCycles();
    window.onDrawLineTriangle();
    ASSERT_EQ(drawing->count(), 1u);
    EXPECT_EQ(drawing->countUndoCycles(), cyclesBefore + 1);
    auto* triangle = dynamic_cast<RS_Polyline*>(drawing->entityAt(0));
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(triangle->isClosed());
    EXPECT_TRUE(triangle->isSelected());
    EXPECT_NEAR(extentOf(triangle).x, 50, 1e-9);
    EXPECT_NEAR(extentOf(triangle).y, 50, 1e-9);
    // The canvas reported the new selection to the window.
    EXPECT_EQ(window.getSelectedEntityCount(), 1);
    window.onEditUndo();
    EXPECT_TRUE(triangle->isUndone());
    drawing->setModified(false);
}

TEST_F(WindowCommandsTest, LayerKeysActivateTheVectorLayerOfTheirIndex)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    for (unsigned id : {2u, 4u, 6u, 8u})
        drawing->getEngraveLayerList()->add(new RS_EngraveConfig(id));
    window.onLayerActivate(3);
    ASSERT_NE(drawing->getEngraveLayerList()->getActive(), nullptr);
    EXPECT_EQ(drawing->getEngraveLayerList()->getActive()->id, 6u);
    drawing->setModified(false);
}

TEST_F(WindowCommandsTest, TheRotaryChoiceGoesToTheFirstDeviceAndTheDrawing)
{
    MainWindow window;
    // No device: the rotary command says so and nothing else happens.
    CaughtAlert empty;
    answerNextAlert(empty);
    window.onRotationAxisSettings();
    EXPECT_TRUE(empty.seen);

    window.addDeviceFromPresetList(0);
    window.addDeviceFromPresetList(1);
    answerNextModal<DlgRotationAxisSettings>([](DlgRotationAxisSettings& dialog) {
        dialog.setEnableRotation(true);
        dialog.setIsChuck(true);
        dialog.setObjDiameter(150.0);
        dialog.accept();
    });
    window.onRotationAxisSettings();
    const LaserDeviceSettings first = window.getDeviceList().first()->getDeviceSettings();
    EXPECT_TRUE(first.getRotaryMode());
    EXPECT_TRUE(first.getRotaryIsChuck());
    EXPECT_DOUBLE_EQ(first.getRotaryObjDiameter(), 150.0);
    EXPECT_FALSE(window.getDeviceList().at(1)->getDeviceSettings().getRotaryMode());
}

TEST_F(WindowCommandsTest, APictureIsCachedOnceByItsBytesAndInsertedAtItsPrintedSize)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    QTemporaryDir pictures;
    // 200 × 100 pixels at 100 dots per inch: 50.8 × 25.4 mm, taken in whole millimetres.
    const QString plate = writePicture(pictures, QStringLiteral("Plate.PNG"), 200, 100, 100);
    QFile source(plate);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(source.readAll(), QCryptographicHash::Md5).toHex());

    for (int i = 0; i < 2; ++i) {
        QString title;
        QString filter;
        answerNextFileDialogWith(plate, [&](const QFileDialog& dialog) {
            title = dialog.windowTitle();
            filter = dialog.nameFilters().join(QLatin1Char(';'));
        });
        window.onDrawImage(QString());
        // In the interface language, as the other file dialogs.
        EXPECT_EQ(title, MainWindow::tr("打开文件"));
        EXPECT_FALSE(title.isEmpty());
        EXPECT_EQ(filter, QStringLiteral("Raster files (*.png *.jpg *.jpeg)"));
    }
    const QStringList cached = QDir(window.getCacheDir()).entryList({QStringLiteral("*.PNG")}, QDir::Files);
    EXPECT_EQ(cached, QStringList{md5 + QStringLiteral(".PNG")});
    ASSERT_EQ(drawing->count(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(drawing->entityAt(i)->rtti(), RS2::EntityImage);
        EXPECT_NEAR(extentOf(drawing->entityAt(i)).x, 50.0, 1e-6);
        EXPECT_NEAR(extentOf(drawing->entityAt(i)).y, 25.0, 1e-6);
    }
    EXPECT_EQ(window.getLastFolderName(), QFileInfo(plate).absolutePath());

    // A file that is no picture is refused with the reason, and nothing is inserted (no 0 × 0 picture).
    const QString broken = pictures.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    answerNextFileDialog(broken);
    window.onDrawImage(QString());
    EXPECT_EQ(drawing->count(), 2u);
    ASSERT_NE(window.getToast(), nullptr);
    EXPECT_EQ(window.getToast()->getText(), MainWindow::tr("The file could not be opened."));
    drawing->setModified(false);
}

TEST_F(WindowCommandsTest, AnOversizedPictureIsFittedIntoTheWorkAreaKeepingItsProportions)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    window.setDeviceRect(0, 0, 400, 300);
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    QTemporaryDir pictures;
    // 5000 × 4000 pixels at 254 dots per inch: 500 × 400 mm, whatever the file's kind.
    const struct {
        const char* name;
        AlertAnswer answer;
        double w;
        double h;
    } cases[] = {{"large.png", AlertAnswer::Confirm, 375, 300},
                 {"large.png", AlertAnswer::Cancel, 500, 400},
                 {"large.jpg", AlertAnswer::Confirm, 375, 300}};
    for (const auto& c : cases) {
        const QString large = writePicture(pictures, QLatin1String(c.name), 5000, 4000, 254);
        CaughtAlert prompt;
        answerNextFileDialog(large);
        answerNextAlert(prompt, c.answer);
        window.onDrawImage(QString());
        EXPECT_TRUE(prompt.seen) << c.name;
        EXPECT_EQ(prompt.windowTitle, MainWindow::tr("The image is oversized"));
        ASSERT_GE(drawing->count(), 1u);
        const RS_Vector size = extentOf(drawing->entityAt(drawing->count() - 1));
        EXPECT_NEAR(size.x, c.w, 1e-6) << c.name;
        EXPECT_NEAR(size.y, c.h, 1e-6) << c.name;
    }
    drawing->setModified(false);
}
