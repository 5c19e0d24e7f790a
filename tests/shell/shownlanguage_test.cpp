// Every text the program shows is in the interface language: the main window with its design page, home page and
// laser job page, the dialogs they open and the titles of their file dialogs, walked in the English interface for
// Chinese characters and in the Chinese interface for English words; on the way, every button must look as its
// state (enabled or not) gives, and the project tab and the device list's wide buttons must show their whole texts.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTest>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

#include "dlgcameraalign.h"
#include "dlgcamerasettings.h"
#include "dlgcreatedevice.h"
#include "dlgcreatedeviceabstract.h"
#include "dlgdevicemanage.h"
#include "dlgdevicemove.h"
#include "dlgembossvisualizer.h"
#include "dlgfiletransfer.h"
#include "dlgfiletransfercompleted.h"
#include "dlggcodetable.h"
#include "dlggcodevisualizer.h"
#include "dlgproducesettings.h"
#include "fluapplication.h"
#include "fluappbar.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "lc_filefilters.h"
#include "maincncworkflow.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "shell_test_support.h"
#include "stale_looks.h"
#include "visible_texts.h"

namespace {
// What the Chinese interface shows in English on purpose. A text is listed whole; a few marks are read as words.
const std::set<QString>& keptInEnglish()
{
    static const std::set<QString> texts{
        // Units and their abbreviations are written the same in both interfaces.
        QStringLiteral("mm"),
        QStringLiteral("mm/s"),
        QStringLiteral("mm/min"),
        QStringLiteral("mm/sec"),
        QStringLiteral("inch"),
        // The program's name, in the window title.
        QStringLiteral("Tavrinkep"),
        // The language menu names each language in its own words.
        QStringLiteral("English"),
        // The rotary attachment's model name.
        QStringLiteral("Rotaxa"),
        // The controllers' names, which the device list stores, and the work area's unit between its two fields.
        QStringLiteral("GRBL"),
        QStringLiteral("Veltra"),
        QStringLiteral("Orrel"),
        QStringLiteral("mm    X"),
        // The camera list's fixed entry, which the program reads back as a value.
        QStringLiteral("None"),
    };
    return texts;
}

// A serial port's own name, as the system gives it ("ttyS0", "/dev/ttyUSB0", "COM3"), or a file's ("temp.nc"):
// names of things, not texts of the interface.
bool isPortOrFileName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("^((/dev/)?(tty\\S+|COM\\d+)|[\\w-]+\\.\\w{1,4})$"));
    return name.match(text.trimmed()).hasMatch();
}

// A line-engrave layer and a fill layer, each with a line, so the palette shows rows with their mode pickers.
void addLayers()
{
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    int offset = 0;
    for (const auto& [id, mode] : {std::pair{2, RS2::EngraveLine}, {4, RS2::EngraveFill}}) {
        auto* layer = new RS_EngraveConfig(id);
        layer->mode = mode;
        drawing->getEngraveLayerList()->add(layer);
        auto* line = new RS_Line(drawing, RS_Vector(10, 10 + offset), RS_Vector(60, 30 + offset));
        line->setEngraveConfig(layer);
        line->calculateBorders();
        drawing->addEntity(line);
        offset += 40;
    }
}

struct Surface {
    QString name;
    QList<ShownText> texts;
    // Buttons whose look does not follow their state (a disabled one that looks clickable).
    QList<ShownText> staleLooks;
    // Texts cut short: wider than the room their widget gives them.
    QList<ShownText> clipped;
};

// The project tabs' names and the push buttons' captions under root that are wider than the room they are
// painted in.
QList<ShownText> clippedTexts(const QWidget* root)
{
    QList<ShownText> clipped;
    for (const FluPushButton* button : root->findChildren<FluPushButton*>()) {
        if (!button->isVisibleTo(root))
            continue;
        // The caption is the button's last label; the glyph's comes first.
        const QLabel* caption = button->findChildren<QLabel*>().value(1);
        if (caption && caption->fontMetrics().horizontalAdvance(caption->text()) > caption->width())
            clipped.push_back({caption->text(), QStringLiteral("FluPushButton")});
    }
    for (const QTabBar* tabs : root->findChildren<QTabBar*>(QStringLiteral("ProjectTabBar"))) {
        // Tab 0 is the home glyph.
        for (int tab = 1; tab < tabs->count(); ++tab) {
            QStyleOptionTab option;
            option.initFrom(tabs);
            option.rect = tabs->tabRect(tab);
            option.text = tabs->tabText(tab);
            option.position = tab == tabs->count() - 1 ? QStyleOptionTab::End : QStyleOptionTab::Middle;
            if (const QWidget* close = tabs->tabButton(tab, QTabBar::RightSide))
                option.rightButtonSize = close->size();
            const int room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs).width();
            if (tabs->fontMetrics().horizontalAdvance(option.text) > room)
                clipped.push_back({option.text, QStringLiteral("project tab")});
        }
    }
    return clipped;
}

// Walks the window now, and every dialog it opens after modal opens a modal one.
class LanguageWalk {
public:
    explicit LanguageWalk(MainWindow& window) : window(window) {}

    void walkWindow(const QString& name)
    {
        // A page just switched to lays itself out over a few turns of the event loop, each level after its child.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        record(name, &window);
    }
    void walkWidget(const QString& name, QWidget* widget)
    {
        widget->show();
        QCoreApplication::processEvents();
        record(name, widget);
    }
    // shot, when given, names the picture of the dialog kept in the test output folder.
    void walkModal(const QString& name, const std::function<void()>& open, const QString& shot = QString())
    {
        bool seen = false;
        const QPointer<QTimer> watch = onNextModal([&](QWidget* modal) {
            seen = true;
            QCoreApplication::processEvents();
            record(name, modal);
            if (!shot.isEmpty())
                modal->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/") + shot);
        });
        open();
        delete watch.data();
        EXPECT_TRUE(seen) << name.toStdString() << " opened no dialog";
    }
    void walkFileDialog(const QString& name, const std::function<void()>& open)
    {
        bool seen = false;
        const QPointer<QTimer> watch = onNextModal([&](QWidget* modal) {
            seen = qobject_cast<QFileDialog*>(modal) != nullptr;
            // Its title and its filters are the program's; the rest of it is the toolkit's own.
            QList<ShownText> texts{{modal->windowTitle(), QStringLiteral("file dialog title")}};
            if (const auto* files = qobject_cast<QFileDialog*>(modal)) {
                for (const QString& filter : files->nameFilters())
                    texts.push_back({filter, QStringLiteral("file dialog filter")});
            }
            surfaces.push_back({name, texts, {}, {}});
        });
        open();
        delete watch.data();
        EXPECT_TRUE(seen) << name.toStdString() << " opened no file dialog";
    }
    // The windows shown beside the main window (panels, consoles).
    void walkOtherWindows(const QString& name)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &window && top->isVisible())
                record(name + QStringLiteral(": ") + QString::fromLatin1(top->metaObject()->className()), top);
        }
    }

    MainWindow& window;
    QList<Surface> surfaces;

private:
    void record(const QString& name, QWidget* root)
    {
        // Where texts are checked to fit: the project tab and the device list's wide buttons.
        const bool fitChecked = name == QLatin1String("design page") || name == QLatin1String("device list");
        surfaces.push_back(
            {name, visibleTexts(root), staleLooks(root), fitChecked ? clippedTexts(root) : QList<ShownText>()});
    }
};

// Every place the test visits, in the language the window runs in now.
QList<Surface> walkEverything(MainWindow& window, const QString& shotName)
{
    LanguageWalk walk(window);
    window.getAppBar()->findChild<QTabBar*>(QStringLiteral("ProjectTabBar"))->setCurrentIndex(1);
    window.requestLayerInfos();
    walk.walkWindow(QStringLiteral("design page"));
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    window.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/language_design_%1.png").arg(shotName));

    walk.walkModal(QStringLiteral("job preview"), [&] { window.onViewPreviewClicked(); });
    walk.walkModal(QStringLiteral("no device alert"), [&] { window.onDeviceProduceMoveClicked(); });
    walk.walkModal(QStringLiteral("connect device"), [&] { window.onDlgConnectDevice(); });
    walk.walkModal(
        QStringLiteral("device list"), [&] { window.onDeviceManage(); },
        QStringLiteral("language_devicelist_%1.png").arg(shotName));
    DlgCreateDevice create(&window);
    walk.walkWidget(QStringLiteral("create device"), &create);
    create.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/language_createdevice_%1.png").arg(shotName));
    create.hide();
    DlgCreateDeviceAbstract summary(&window);
    summary.setControl(QStringLiteral("GRBL"));
    summary.setName(QStringLiteral("K20"));
    summary.setOrigin(LaserDef::FRONT_LEFT);
    walk.walkWidget(QStringLiteral("new device summary"), &summary);
    summary.hide();

    // The file dialogs of the laser and the CNC roads and of the device list.
    const std::pair<const char*, std::function<void()>> fileDialogs[] = {
        {"open", [&] { window.onFileOpenClicked(); }},
        {"save", [&] { window.onFileSaveClicked(); }},
        {"export", [&] { window.onFileExportClicked(); }},
        {"export G-code", [&] { window.onFileExportGCodeClicked(); }},
        {"export a vendor job", [&] { window.onFileExportVTClicked(); }},
        {"insert picture", [&] { window.onDrawImage(QString()); }},
        {"import material library", [&] { window.onDeviceMaterialImportClicked(); }},
        {"open a G-code program for the CNC page", [&] { window.onMainCNCWorkflow(); }},
    };
    for (const auto& [name, open] : fileDialogs)
        walk.walkFileDialog(QString::fromLatin1(name), open);
    DlgDeviceManage devices(&window);
    walk.walkFileDialog(QStringLiteral("import device profile"),
                        [&] { QMetaObject::invokeMethod(&devices, "onButtonImportClicked"); });
    window.onViewConsoleClicked();
    walk.walkOtherWindows(QStringLiteral("beside the window"));

    window.onMainLaserWorkflow();
    walk.walkWindow(QStringLiteral("laser job page"));
    window.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/language_laserjob_%1.png").arg(shotName));
    window.getAppBar()->findChild<QTabBar*>(QStringLiteral("ProjectTabBar"))->setCurrentIndex(0);
    walk.walkWindow(QStringLiteral("home page"));
    window.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/language_home_%1.png").arg(shotName));
    window.getAppBar()->findChild<QTabBar*>(QStringLiteral("ProjectTabBar"))->setCurrentIndex(1);

    // The dialogs the pages open on commands that need a machine or a file, made as their openers make them.
    DlgDeviceMove panel(&window);
    walk.walkWidget(QStringLiteral("device control panel"), &panel);
    DlgGCodeTable table(&window);
    walk.walkWidget(QStringLiteral("G-code table"), &table);
    DlgFileTransfer transfer(&window);
    walk.walkWidget(QStringLiteral("file transfer"), &transfer);
    DlgFileTransferCompleted transferred(&window);
    walk.walkWidget(QStringLiteral("file transferred"), &transferred);
    DlgCameraSettings cameraSettings(&window);
    walk.walkWidget(QStringLiteral("camera settings"), &cameraSettings);
    DlgCameraAlign cameraAlign(&window);
    walk.walkWidget(QStringLiteral("camera alignment"), &cameraAlign);
    DlgEmbossVisualizer relief(&window);
    walk.walkWidget(QStringLiteral("relief preview"), &relief);
    MainCNCWorkflow cncPage;
    cncPage.resize(1400, 860);
    walk.walkWidget(QStringLiteral("CNC job page"), &cncPage);
    cncPage.hide();
    DlgGCodeVisualizer visualizer(&window);
    walk.walkWidget(QStringLiteral("G-code visualizer"), &visualizer);
    visualizer.hide();

    // The engrave layers' dialogs, the material library and the rotary settings of a listed machine.
    walk.walkModal(QStringLiteral("layer settings"), [&] { window.onLayerPropertiesClicked(4); });
    DlgProduceSettings expanded(&window);
    expanded.setLayerId(2);
    expanded.onExpandToggled(true);
    walk.walkWidget(QStringLiteral("layer settings with the material browser"), &expanded);
    walk.walkModal(QStringLiteral("delete layer"), [&] { window.onDlgDeleteLayer(2); });
    walk.walkModal(QStringLiteral("material library"), [&] { window.onViewLibraryClicked(); });
    window.addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400, 300,
                                 LaserDef::FRONT_LEFT);
    walk.walkModal(QStringLiteral("rotary setup"), [&] { window.onRotationAxisSettings(); });
    window.removeDeviceFromDeviceList(0);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible())
            top->hide();
    }
    return walk.surfaces;
}

QString report(const QList<Surface>& surfaces, const std::function<bool(const ShownText&)>& wrong,
               QList<ShownText> Surface::*list = &Surface::texts)
{
    QString found;
    for (const Surface& surface : surfaces) {
        for (const ShownText& shown : surface.*list) {
            if (wrong(shown))
                found += QStringLiteral("%1, %2: \"%3\"\n").arg(surface.name, shown.where, shown.text);
        }
    }
    return found;
}

// A fresh main window switched to the language, with its pages and dialogs walked.
QList<Surface> walkInLanguage(FluLocaleType::LocaleMode mode, const QString& shotName)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1400, 900);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    addLayers();
    // A project known by its file: its tab shows the file's name.
    window.getAppBar()->setProjectTabTitle(1, QStringLiteral("project1.kep"));
    // Switched after the pages were made, so that what they show has followed the change.
    window.switchLocale(mode);
    QList<Surface> surfaces = walkEverything(window, shotName);
    window.switchLocale(FluLocaleType::en_US);
    return surfaces;
}
} // namespace

TEST(ShownLanguage, EveryTextOfTheWindowAndItsDialogsIsInTheInterfaceLanguage)
{
    const ScratchDataDir data;
    // The notice comes up on a timer of its own, mid-walk on a slow machine; its languages are tested with it.
    data.postponeUserNotice();
    FluApplication::getInstance()->init();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    LC_FileFilters::registerAll();

    const QList<Surface> english = walkInLanguage(FluLocaleType::en_US, QStringLiteral("en"));
    EXPECT_GT(english.size(), 10);
    const QString chineseInEnglish = report(english, [](const ShownText& shown) { return hasCjk(shown.text); });
    EXPECT_TRUE(chineseInEnglish.isEmpty()) << "Chinese in the English interface:\n" << chineseInEnglish.toStdString();
    const QString stale = report(
        english, [](const ShownText&) { return true; }, &Surface::staleLooks);
    EXPECT_TRUE(stale.isEmpty()) << "Buttons whose look does not show their state:\n" << stale.toStdString();
    const QString clippedInEnglish = report(
        english, [](const ShownText&) { return true; }, &Surface::clipped);
    EXPECT_TRUE(clippedInEnglish.isEmpty()) << "Cut short in the English interface:\n"
                                            << clippedInEnglish.toStdString();

    const QList<Surface> chinese = walkInLanguage(FluLocaleType::zh_CN, QStringLiteral("zh"));
    const QString englishInChinese = report(chinese, [](const ShownText& shown) {
        return hasEnglishWord(shown.text) && !hasCjk(shown.text) && !keptInEnglish().count(shown.text.trimmed())
            && !isPortOrFileName(shown.text);
    });
    EXPECT_TRUE(englishInChinese.isEmpty()) << "English in the Chinese interface:\n" << englishInChinese.toStdString();
    const QString clippedInChinese = report(
        chinese, [](const ShownText&) { return true; }, &Surface::clipped);
    EXPECT_TRUE(clippedInChinese.isEmpty()) << "Cut short in the Chinese interface:\n"
                                            << clippedInChinese.toStdString();
}
