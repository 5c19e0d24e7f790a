// Children of the main window: the main menu and its sub-menus, the 24 actions, the canvas context menu and
// the central tab widget with the home page.
#pragma once

#include <QObject>
#include <array>

class FluMenu;
class FluVBoxLayout;
class MainWindow;
class QAction;
class QTabWidget;
class QWidget;

class MainWindowPrivate : public QObject {
    Q_OBJECT
public:
    // The actions in table order.
    enum ActionIndex {
        Open,
        Import,
        Save,
        SaveAs,
        Export,
        Preview3D,
        MaterialLibrary,
        TextToImage,
        Console,
        SnapGrid,
        SnapEntity,
        Barcode,
        DeviceSettings,
        RotarySetup,
        Preferences,
        About,
        UserGuide,
        ThemeLight,
        ThemeDark,
        LanguageEnglish,
        LanguageChinese,
        Group,
        Ungroup,
        ImageTrace,
        ActionCount
    };
    enum MenuIndex {
        FileMenu,
        ViewMenu,
        SnappingMenu,
        InsertMenu,
        SettingsMenu,
        HelpMenu,
        ThemeMenu,
        LanguageMenu,
        MenuCount
    };

    explicit MainWindowPrivate(QObject* parent = nullptr) : QObject(parent) {}

    void setupUi(MainWindow* window);
    void retranslateUi(MainWindow* window);
    void applyStyleSheet(MainWindow* window);

    MainWindow* q_ptr = nullptr;
    FluMenu* menuMain = nullptr;
    std::array<FluMenu*, MenuCount> menus{};
    FluMenu* contextMenu = nullptr;
    std::array<QAction*, ActionCount> actions{};
    QWidget* centralWidget = nullptr;
    FluVBoxLayout* centralLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* homePage = nullptr;
    int themeMode = 0;
    int localeMode = 0;
};
