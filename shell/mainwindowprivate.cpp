// Children of the main window: the main menu and its sub-menus, the 24 actions, the canvas context menu and
// the central tab widget with the home page.
#include "mainwindowprivate.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>

#include "fluscale.h"
#include "flumenu.h"
#include "fluvboxlayout.h"
#include "mainhometab.h"
#include "mainwindow.h"

namespace {
// Builds the main window's menus, actions and tabs from one table whose rows say where each action
// goes and how it starts out. setupUi walks the table in passes: the sub-menus one by one, then
// the rows in no menu, then the context menu; it ends with retranslateUi and applyStyleSheet. Both
// tables are read by enum value, so their rows must keep the order of ActionIndex and MenuIndex.
// retranslateUi can run again later, but only after setupUi has filled the arrays.
struct ActionSpec {
    const char* text;
    int menu; // -1: in no menu; MenuCount: the context menu
    bool checkable;
    bool checked;
    bool hidden;
};

constexpr int kNoMenu = -1;
// MenuIndex runs from 0 to 7, so MenuCount is 8: the loop over the sub-menus meets neither -1 nor
// 8, which leaves those rows to their own passes in setupUi.
constexpr int kContext = MainWindowPrivate::MenuCount;
using P = MainWindowPrivate;

// Source texts, translated in the "MainWindow" context.
const ActionSpec kActions[P::ActionCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Open"), P::FileMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Import"), P::FileMenu, false, false, true},
    {QT_TRANSLATE_NOOP("MainWindow", "Save"), P::FileMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Save As"), kNoMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Export"), P::FileMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "3D Preview"), kNoMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Material Library"), kNoMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Text to Image"), P::ViewMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Console"), P::ViewMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Snap to Grid"), P::SnappingMenu, true, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Snap to Objects"), P::SnappingMenu, true, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Barcode"), P::InsertMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Device Settings"), kNoMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Rotarty Setup"), P::SettingsMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Preferences"), P::SettingsMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "About"), P::HelpMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "User Guide"), P::HelpMenu, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Light"), P::ThemeMenu, true, true, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Dark"), P::ThemeMenu, true, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "English"), P::LanguageMenu, true, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Chinese"), P::LanguageMenu, true, true, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Group"), kContext, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Ungroup"), kContext, false, false, false},
    {QT_TRANSLATE_NOOP("MainWindow", "Image Trace"), kContext, false, false, false},
};

// Indexed by MenuIndex: with the first two titles swapped, "View" would stand over the file
// actions.
const char* const kMenuTitles[P::MenuCount] = {
    QT_TRANSLATE_NOOP("MainWindow", "File"),     QT_TRANSLATE_NOOP("MainWindow", "View"),
    QT_TRANSLATE_NOOP("MainWindow", "Snapping"), QT_TRANSLATE_NOOP("MainWindow", "Insert"),
    QT_TRANSLATE_NOOP("MainWindow", "Settings"), QT_TRANSLATE_NOOP("MainWindow", "Help"),
    QT_TRANSLATE_NOOP("MainWindow", "Theme"),    QT_TRANSLATE_NOOP("MainWindow", "Language"),
};

// Insert and Theme are built and translated but not offered in the main menu.
const int kMainMenuOrder[] = {P::FileMenu, P::ViewMenu, P::SnappingMenu, P::SettingsMenu, P::HelpMenu, P::LanguageMenu};

constexpr int kMinimumWidth = 1300;
constexpr int kMinimumHeight = 984;
} // namespace

void MainWindowPrivate::setupUi(MainWindow* window)
{
    q_ptr = window;
    centralWidget = new QWidget(window);
    centralLayout = new FluVBoxLayout(centralWidget);
    centralLayout->setSpacing(0);
    centralLayout->setContentsMargins(0, 0, 0, 0);

    menuMain = new FluMenu(window);
    menuMain->setMenuDirection(FluMenuDirectionType::Top);
    for (int m = 0; m < MenuCount; ++m) {
        menus[m] = new FluMenu(menuMain);
        if (m != LanguageMenu)
            menus[m]->setMenuDirection(FluMenuDirectionType::None);
        // Table order becomes menu order: File gets Open, Import, Save and Export from rows 0, 1,
        // 2 and 4.
        for (int a = 0; a < ActionCount; ++a) {
            if (kActions[a].menu != m)
                continue;
            // Owned by the window; the menu only shows it.
            actions[a] = new QAction(window);
            menus[m]->addAction(actions[a]);
        }
    }
    // Rows in no menu need an object too, since the loops over ActionCount below and in
    // retranslateUi call through every pointer. A row whose menu matched none of the three passes
    // would leave a null there.
    for (int a = 0; a < ActionCount; ++a) {
        if (kActions[a].menu == kNoMenu)
            actions[a] = new QAction(window);
    }
    for (int m : kMainMenuOrder)
        menuMain->addMenu(menus[m]);

    contextMenu = new FluMenu(window);
    contextMenu->setMenuDirection(FluMenuDirectionType::None);
    for (int a = 0; a < ActionCount; ++a) {
        if (kActions[a].menu != kContext)
            continue;
        actions[a] = new QAction(window);
        // Starting disabled also keeps the shortcuts of Group and Ungroup from firing until other
        // code enables them.
        actions[a]->setEnabled(false);
        contextMenu->addAction(actions[a]);
    }
    actions[Group]->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    actions[Ungroup]->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    for (int a = 0; a < ActionCount; ++a) {
        // Checkable comes first, because a checked state means nothing on an action that cannot be
        // checked.
        actions[a]->setCheckable(kActions[a].checkable);
        actions[a]->setChecked(kActions[a].checked);
        if (kActions[a].hidden)
            actions[a]->setVisible(false);
    }

    tabWidget = new QTabWidget(centralWidget);
    // The style sheet finds the tab widget by this name; changed here alone, the rule that removes
    // the pane's border would no longer match.
    tabWidget->setObjectName(QStringLiteral("MainTabWidget"));
    // The app bar's project tabs switch the pages.
    tabWidget->tabBar()->hide();
    homePage = new MainHomeTab(tabWidget);
    tabWidget->addTab(homePage, QStringLiteral("Home"));
    tabWidget->setCurrentIndex(0);
    centralLayout->addWidget(tabWidget);

    const float r = FluScale::ratio();
    window->setMinimumSize(FluScale::scaled(kMinimumWidth, r), FluScale::scaled(kMinimumHeight, r));
    retranslateUi(window);
    applyStyleSheet(window);
}

// Each lookup starts from the source text in the tables, not from the text on screen, so languages
// can be switched repeatedly; a text without a translation appears as its source.
void MainWindowPrivate::retranslateUi(MainWindow* window)
{
    for (int m = 0; m < MenuCount; ++m)
        menus[m]->setTitle(MainWindow::tr(kMenuTitles[m]));
    for (int a = 0; a < ActionCount; ++a)
        actions[a]->setText(MainWindow::tr(kActions[a].text));
}

void MainWindowPrivate::applyStyleSheet(MainWindow* window)
{
    // Replaces the window's whole style sheet, so a rule set on the window earlier is lost.
    window->setStyleSheet(QStringLiteral("#MainTabWidget::pane{border:none;}"));
}
