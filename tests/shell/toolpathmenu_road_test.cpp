// The toolpath list's menu through the real main window on the mill: two rectangles, one given a contour and one a
// pocket from the CNC palette, then each of the seven entries chosen on a row as a right-click opens them; what each
// does shows in the list and in the job's lines (the G-code job exported and read back), and one undo puts back
// what it changed. The order and what is switched off come back with the project; a project opened with a toolpath
// "Pocket Toolpath5" proposes the next number, and a name taken is refused in words.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "alert_answer.h"
#include "canvaswidget.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "flutoolbutton.h"
#include "lc_device.h"
#include "lc_filefilters.h"
#include "lc_jobwalk.h"
#include "main_window_road.h"
#include "palettecnc.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"
#include "rs_toolpathconfig.h"
#include "shell_test_support.h"
#include "toolpathtreeview.h"
#include "toolpathtreeviewmodel.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace toolpathmenu {
constexpr int kMenuWriteWaitMs = 30000;
constexpr int kMenuShowWaitMs = 5000;
constexpr double kContourDepth = 1.0;
constexpr double kPocketDepth = 3.0;

QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }

ToolpathTreeView* listOf(PaletteCNC* palette) { return palette->findChild<ToolpathTreeView*>(); }

// A rectangle drawn with the drawing bar, which leaves it alone selected.
void drawRectangle(MainWindow& window, QPoint from, QPoint to)
{
    pickBasicShape(window, QStringLiteral("Rectangle"));
    dragOnCanvas(onPage<CanvasWidget>(window), from, to);
}

// Opens the list's menu on the row as a right-click does and, once it shows, reads its entries (and whether
// "Disable" is checked), saves a picture of it when asked, then chooses the entry of that text (closes it unchosen
// without one).
struct MenuSeen {
    QStringList entries;
    bool disableChecked = false;
};
MenuSeen chooseOnRow(PaletteCNC* palette, int row, const QString& entry, const QString& picture = QString())
{
    ToolpathTreeView* view = listOf(palette);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    MenuSeen seen;
    QTimer::singleShot(0, view, [&seen, entry, picture] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            ADD_FAILURE() << "no menu opened";
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen.entries << action->text();
            if (action->isCheckable())
                seen.disableChecked = action->isChecked();
            if (action->text() == entry)
                chosen = action;
        }
        if (!picture.isEmpty())
            EXPECT_TRUE(menu->grab().save(picture)) << picture.toStdString();
        if (chosen == nullptr) {
            if (!entry.isEmpty())
                ADD_FAILURE() << "no entry " << entry.toStdString();
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QCoreApplication::processEvents();
    return seen;
}

// The job's cuts as the file says, read as the firmware reads its Z words (G90 to a height, G91 by a step): each
// time the cutter goes into the stock, which toolpath's depths it goes to ("C" the contour's, "P" the pocket's, "?"
// neither); and the order, runs of one toolpath counted once.
struct MilledJob {
    QStringList entries;
    QStringList order;
};
MilledJob milledJob(const QString& path, double contourDepth, double pocketDepth)
{
    MilledJob job;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const auto within = [](double depth, double maxDepth) {
        for (double pass : LC_JobWalk::passDepths(0.0, maxDepth))
            if (std::fabs(pass - depth) < 1e-3)
                return true;
        return false;
    };
    static const QRegularExpression zWord(QStringLiteral("Z(-?[0-9.]+)"));
    // The mill's jobs move in steps from where the head is (G91) once they have set the safe height.
    double z = 1.0;
    bool absolute = true;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(QLatin1Char(';')))
            continue;
        if (text.contains(QLatin1String("G90")))
            absolute = true;
        if (text.contains(QLatin1String("G91")))
            absolute = false;
        const QRegularExpressionMatch m = zWord.match(text);
        if (!m.hasMatch())
            continue;
        const double next = std::round((absolute ? 0.0 : z) * 1000.0 + m.captured(1).toDouble() * 1000.0) / 1000.0;
        if (next < 0.0 && z >= 0.0) {
            const QString kind = within(-next, contourDepth) ? QStringLiteral("C")
                : within(-next, pocketDepth)                 ? QStringLiteral("P")
                                                             : QStringLiteral("?");
            job.entries << kind;
            if (job.order.isEmpty() || job.order.last() != kind)
                job.order << kind;
        }
        z = next;
    }
    return job;
}

class ToolpathMenuRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user notice would lay its mask over the window the road drives.
        data.postponeUserNotice();
        LC_FileFilters::registerAll();
        ASSERT_TRUE(files.isValid());
    }
    QString file(const QString& name) const { return files.filePath(name); }

    // The drawing's job exported through the window, as it now stands, and read back.
    MilledJob exported(MainWindow& window, const QString& name, double contourDepth = kContourDepth)
    {
        const QString path = file(name + QStringLiteral(".nc"));
        answerNextFileDialog(path);
        window.onFileExportGCodeClicked();
        waitForExportWritten(kMenuWriteWaitMs);
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        return milledJob(path, contourDepth, kPocketDepth);
    }

    // Two rectangles side by side, the first given a contour of kContourDepth, the second a pocket of
    // kPocketDepth, each from the palette's form.
    void twoToolpaths(MainWindow& window, PaletteCNC* palette)
    {
        const QList<FluToolButton*> generators = palette->findChildren<FluToolButton*>();
        drawRectangle(window, QPoint(300, 300), QPoint(420, 380));
        QTest::mouseClick(generators.at(0), Qt::LeftButton);
        typeIntoField(formField<ClampedSpinBox>(palette->getContourDialog(), "MaxDepth"), QStringLiteral("1"));
        clickFormButton(palette->getContourDialog(), QStringLiteral("Ok"));
        drawRectangle(window, QPoint(600, 300), QPoint(720, 380));
        QTest::mouseClick(generators.at(1), Qt::LeftButton);
        typeIntoField(formField<ClampedSpinBox>(palette->getPocketDialog(), "MaxDepth"), QStringLiteral("3"));
        clickFormButton(palette->getPocketDialog(), QStringLiteral("Ok"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return toolpathRowsOf(palette) == QStringList{"Contour Toolpath1", "Pocket Toolpath2"};
            },
            5000))
            << toolpathRowsOf(palette).join(QLatin1Char(',')).toStdString();
    }

    ScratchDataDir data;
    QTemporaryDir files;
};

const QStringList kContourFirst{"C", "P"};
const QStringList kPocketFirst{"P", "C"};

TEST_F(ToolpathMenuRoad, EachEntryDoesWhatItSaysInTheJobAndOneUndoPutsItBack)
{
    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = newMillProject(*window, kMenuShowWaitMs);
    ASSERT_NE(palette, nullptr);
    twoToolpaths(*window, palette);
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->count(), 2u);
    RS_Entity* firstSquare = drawing->entityAt(0);
    const RS_ToolpathConfig* contour = firstSquare->getToolpathConfig(false);
    ASSERT_NE(contour, nullptr);
    const QStringList both{"Contour Toolpath1", "Pocket Toolpath2"};
    const MilledJob start = exported(*window, QStringLiteral("start"));
    ASSERT_EQ(start.order, kContourFirst) << start.entries.join(QLatin1Char(' ')).toStdString();

    // Each entry: chosen on a row, what the list and the job show then, and after one undo.
    const auto undoBack = [&](const char* name) {
        window->onEditUndo();
        QCoreApplication::processEvents();
        palette->updateToolpaths();
        EXPECT_EQ(toolpathRowsOf(palette), both) << name;
        EXPECT_EQ(exported(*window, QStringLiteral("%1_undone").arg(QLatin1String(name))).order, kContourFirst) << name;
    };
    const auto chosen = [&](int row, const char* entry) {
        drawing->setModified(false);
        const MenuSeen seen = chooseOnRow(palette, row, QString::fromLatin1(entry));
        EXPECT_EQ(seen.entries,
                  (QStringList{"Bring to front", "Send to back", "Edit", "Delete", "Disable", "Copy", "Rename"}));
        palette->updateToolpaths();
        return seen;
    };

    chosen(1, "Bring to front");
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(toolpathRowsOf(palette), (QStringList{"Pocket Toolpath2", "Contour Toolpath1"}));
    EXPECT_EQ(exported(*window, QStringLiteral("front")).order, kPocketFirst);
    undoBack("front");

    chosen(0, "Send to back");
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(toolpathRowsOf(palette), (QStringList{"Pocket Toolpath2", "Contour Toolpath1"}));
    EXPECT_EQ(exported(*window, QStringLiteral("back")).order, kPocketFirst);
    undoBack("back");

    // Edit: the contour's form holding the contour; Ok changes it, and its square keeps it.
    chosen(0, "Edit");
    DlgContour* form = palette->getContourDialog();
    ASSERT_TRUE(form != nullptr && form->isVisible());
    EXPECT_EQ(form->getName(), QStringLiteral("Contour Toolpath1"));
    EXPECT_DOUBLE_EQ(form->getMaxDepth(), kContourDepth);
    typeIntoField(formField<ClampedSpinBox>(form, "MaxDepth"), QStringLiteral("0.5"));
    clickFormButton(form, QStringLiteral("Ok"));
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(firstSquare->getToolpathConfig(false), contour);
    EXPECT_DOUBLE_EQ(contour->maxDepth, 0.5);
    EXPECT_EQ(toolpathRowsOf(palette), both);
    const MilledJob edited = exported(*window, QStringLiteral("edited"), 0.5);
    EXPECT_EQ(edited.order, kContourFirst) << edited.entries.join(QLatin1Char(' ')).toStdString();
    undoBack("edited");
    EXPECT_DOUBLE_EQ(contour->maxDepth, kContourDepth);

    chosen(0, "Delete");
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(toolpathRowsOf(palette), QStringList{"Pocket Toolpath2"});
    EXPECT_EQ(firstSquare->getToolpathConfig(false), nullptr);
    EXPECT_EQ(exported(*window, QStringLiteral("deleted")).order, QStringList{"P"});
    undoBack("deleted");
    EXPECT_EQ(firstSquare->getToolpathConfig(false), contour);

    // Disable: the row says so and the job leaves the pocket out; the menu then shows the entry checked, and
    // choosing it again enables the pocket. Each is one undo step.
    const MenuSeen off = chosen(1, "Disable");
    EXPECT_FALSE(off.disableChecked);
    EXPECT_EQ(toolpathRowsOf(palette), (QStringList{"Contour Toolpath1", "Pocket Toolpath2 (disabled)"}));
    EXPECT_EQ(exported(*window, QStringLiteral("disabled")).order, QStringList{"C"});
    const MenuSeen on = chosen(1, "Disable");
    EXPECT_TRUE(on.disableChecked);
    EXPECT_EQ(toolpathRowsOf(palette), both);
    EXPECT_EQ(exported(*window, QStringLiteral("enabled")).order, kContourFirst);
    window->onEditUndo();
    palette->updateToolpaths();
    EXPECT_EQ(toolpathRowsOf(palette), (QStringList{"Contour Toolpath1", "Pocket Toolpath2 (disabled)"}));
    undoBack("disabled");

    // Copy: a second contour, next in the sequence, on a copy of the square; the job cuts the outline twice.
    chosen(0, "Copy");
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(toolpathRowsOf(palette), (QStringList{"Contour Toolpath1", "Contour Toolpath3", "Pocket Toolpath2"}));
    const MilledJob copied = exported(*window, QStringLiteral("copied"));
    EXPECT_EQ(copied.order, kContourFirst);
    EXPECT_EQ(copied.entries.count(QStringLiteral("C")), 2 * start.entries.count(QStringLiteral("C")));
    undoBack("copied");
    EXPECT_EQ(exported(*window, QStringLiteral("copy_undone")).entries, start.entries);

    // Rename: the row's name edited in place; a name another toolpath has is refused in words.
    const auto renameRow = [&](int row, const QString& name) {
        chosen(row, "Rename");
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (editor = listOf(palette)->viewport()->findChild<QLineEdit*>()) != nullptr; }, 5000))
            << "no name editor in the row";
        EXPECT_EQ(editor->text(), toolpathRowsOf(palette).value(row));
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    renameRow(1, QStringLiteral("Slot"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolpathRowsOf(palette).value(1) == QStringLiteral("Slot"); }, 5000));
    EXPECT_TRUE(drawing->isModified());
    EXPECT_EQ(exported(*window, QStringLiteral("renamed")).order, kContourFirst);
    undoBack("renamed");
    CaughtAlert refused;
    answerNextAlert(refused, AlertAnswer::Confirm);
    renameRow(1, QStringLiteral("Contour Toolpath1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.seen; }, 5000)) << "a taken name was not refused";
    EXPECT_TRUE(refused.message.contains(QLatin1String("\"Contour Toolpath1\""))) << refused.message.toStdString();
    EXPECT_EQ(toolpathRowsOf(palette), both);
    drawing->setModified(false);
}

// What a person sees: the menu over a disabled toolpath (its "Disable" checked), the list with that row, and the
// contour's form opened by Edit, in English and Chinese.
TEST_F(ToolpathMenuRoad, PicturesOfTheMenuTheListAndTheEditForm)
{
    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = newMillProject(*window, kMenuShowWaitMs);
    ASSERT_NE(palette, nullptr);
    twoToolpaths(*window, palette);
    chooseOnRow(palette, 1, QStringLiteral("Disable"));
    palette->updateToolpaths();
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const FluLocaleType::LocaleMode language : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
        window->switchLocale(language);
        palette->updateToolpaths();
        QCoreApplication::processEvents();
        const QString tag = language == FluLocaleType::zh_CN ? QStringLiteral("zh") : QStringLiteral("en");
        const QString menu = QStringLiteral(TK_TEST_OUTPUT_DIR "/toolpath_menu_%1.png").arg(tag);
        const QString disable = language == FluLocaleType::zh_CN ? QStringLiteral("禁用") : QStringLiteral("Disable");
        const MenuSeen seen = chooseOnRow(palette, 1, QString(), menu);
        EXPECT_TRUE(seen.entries.contains(disable)) << seen.entries.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(seen.disableChecked);
        EXPECT_TRUE(QFile::exists(menu));
        EXPECT_TRUE(palette->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/toolpath_menu_list_%1.png").arg(tag)));
        chooseOnRow(palette, 0, language == FluLocaleType::zh_CN ? QStringLiteral("编辑") : QStringLiteral("Edit"));
        DlgContour* form = palette->getContourDialog();
        ASSERT_TRUE(form != nullptr && form->isVisible());
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/toolpath_edit_form_%1.png").arg(tag)));
        clickFormButton(form, language == FluLocaleType::zh_CN ? QStringLiteral("取消") : QStringLiteral("Cancel"));
    }
    window->switchLocale(FluLocaleType::en_US);
    facade()->getCurrentWindowDocument()->setModified(false);
}

// The order the job mills the toolpaths in and a toolpath switched off are kept in the project: saved, the program
// closed, and opened in a new one, the list and the job are as they were.
TEST_F(ToolpathMenuRoad, OrderAndDisabledComeBackWithTheProject)
{
    MilledJob before;
    {
        auto window = std::make_unique<MainWindow>();
        PaletteCNC* palette = newMillProject(*window, kMenuShowWaitMs);
        ASSERT_NE(palette, nullptr);
        twoToolpaths(*window, palette);
        chooseOnRow(palette, 0, QStringLiteral("Send to back"));
        palette->updateToolpaths();
        chooseOnRow(palette, 0, QStringLiteral("Disable"));
        palette->updateToolpaths();
        ASSERT_EQ(toolpathRowsOf(palette), (QStringList{"Pocket Toolpath2 (disabled)", "Contour Toolpath1"}));
        before = exported(*window, QStringLiteral("saved"));
        EXPECT_EQ(before.order, QStringList{"C"});
        answerNextFileDialog(file(QStringLiteral("menu.kep")));
        pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Save"));
        waitForExportWritten(kMenuWriteWaitMs);
        ASSERT_TRUE(QFile::exists(file(QStringLiteral("menu.kep"))));
        EXPECT_FALSE(facade()->getCurrentWindowDocument()->isModified());
    }
    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = newMillProject(*window, kMenuShowWaitMs);
    ASSERT_NE(palette, nullptr);
    answerNextFileDialog(file(QStringLiteral("menu.kep")));
    pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return toolpathRowsOf(palette) == QStringList{"Pocket Toolpath2 (disabled)", "Contour Toolpath1"};
        },
        5000))
        << toolpathRowsOf(palette).join(QLatin1Char(',')).toStdString();
    const MilledJob after = exported(*window, QStringLiteral("opened"));
    EXPECT_EQ(after.entries, before.entries);
    // Enabled again, the pocket is milled first, as the list says.
    chooseOnRow(palette, 0, QStringLiteral("Disable"));
    EXPECT_EQ(exported(*window, QStringLiteral("opened_enabled")).order, kPocketFirst);
    facade()->getCurrentWindowDocument()->setModified(false);
}

// A project opened with a toolpath "Pocket Toolpath5": a new pocket is proposed "Pocket Toolpath6", and the
// project's name typed by hand is refused in words, the form left open and the list as it was.
TEST_F(ToolpathMenuRoad, AfterAnOpenTheNextNameFollowsAndATakenOneIsRefused)
{
    const QString project = file(QStringLiteral("five.kep"));
    {
        QFile text(project);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(R"({"canvasId":"00000000-0000-4000-8000-000000000000","canvas":[{"id":"x","title":"{panel}1",)"
                   R"("layerData":{"#ff0000":{"name":"Cut","mode":"line"}},"groupData":{},"displays":[)"
                   R"({"type":"LINE","x":0,"y":0,"endPoint":{"x":40,"y":0},"layerTag":"#ff0000","toolpathId":0}],)"
                   R"("toolpathData":[{"id":0,"type":1,"name":"Pocket Toolpath5"}]}],"version":"0.0.4"})");
    }
    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = newMillProject(*window, kMenuShowWaitMs);
    ASSERT_NE(palette, nullptr);
    answerNextFileDialog(project);
    pickFileMenuItem(onPage<MainToolBar>(*window), QStringLiteral("Open"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolpathRowsOf(palette) == QStringList{"Pocket Toolpath5"}; }, 5000))
        << toolpathRowsOf(palette).join(QLatin1Char(',')).toStdString();

    drawRectangle(*window, QPoint(600, 300), QPoint(720, 380));
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    DlgPocket* pocket = palette->getPocketDialog();
    ASSERT_TRUE(pocket != nullptr && pocket->isVisible());
    EXPECT_EQ(pocket->getName(), QStringLiteral("Pocket Toolpath6"));
    formField<FluLineEdit>(pocket, "PathName")->setText(QStringLiteral("Pocket Toolpath5"));
    clickFormButton(pocket, QStringLiteral("Ok"));
    QCoreApplication::processEvents();
    auto* notice = pocket->findChild<DlgAlertDialog*>();
    ASSERT_TRUE(notice != nullptr && notice->isVisible()) << "a taken name was not refused";
    const QList<FluText*> texts = notice->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>();
    EXPECT_TRUE(texts.value(2)->text().contains(QLatin1String("\"Pocket Toolpath5\"")))
        << texts.value(2)->text().toStdString();
    notice->close();
    EXPECT_TRUE(pocket->isVisible());
    EXPECT_EQ(toolpathRowsOf(palette), QStringList{"Pocket Toolpath5"});
    // The name proposed is taken.
    formField<FluLineEdit>(pocket, "PathName")->setText(QStringLiteral("Pocket Toolpath6"));
    clickFormButton(pocket, QStringLiteral("Ok"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return toolpathRowsOf(palette) == QStringList{"Pocket Toolpath5", "Pocket Toolpath6"};
        },
        5000))
        << toolpathRowsOf(palette).join(QLatin1Char(',')).toStdString();
    facade()->getCurrentWindowDocument()->setModified(false);
}
} // namespace toolpathmenu
