// Children of the material library dialog and of its add-material form.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Keeps the widgets of the two dialogs together with the methods that build, label and colour
// them. setupUi creates the widgets and then calls retranslateUi and applyStyleSheet itself; until
// it has run the widget pointers are null, and retranslateUi must not be called. The widgets
// belong to their Qt parents, so these classes just point at them and delete nothing.
class DlgMaterialAppend;
class DlgMaterialLibrary;
class FluComboBox;
class QDialog;
class FluCheckBox;
class FluPushButton;
class FluTabBar;
class FluToolButton;
class QLabel;
class QListWidget;
class QStackedWidget;
class QWidget;

class DlgMaterialLibraryPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgMaterialLibraryPrivate(DlgMaterialLibrary* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgMaterialLibrary* q_ptr = nullptr;
    // Its address is handed to FluThemeFollow::follow and applyStyleSheet reads it, so the
    // restyling callback needs no argument.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QWidget* body = nullptr;
    QLabel* labList = nullptr;
    FluToolButton* btnFront = nullptr;
    FluToolButton* btnBack = nullptr;
    FluToolButton* btnDelete = nullptr;
    QListWidget* list = nullptr;
    QLabel* labParams = nullptr;
    QWidget* paramsArea = nullptr;
    FluTabBar* tabBar = nullptr;
    QStackedWidget* pages = nullptr;
    FluCheckBox* chkLock = nullptr;
    QLabel* message = nullptr;
    FluPushButton* btnRestore = nullptr;
    FluPushButton* btnAdd = nullptr;
    FluPushButton* btnImport = nullptr;
    FluPushButton* btnExport = nullptr;
    FluPushButton* btnOk = nullptr;
};

class DlgMaterialAppendPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgMaterialAppendPrivate(DlgMaterialAppend* q) : q_ptr(q) {}

    void setupUi(QDialog* dialog);
    void retranslateUi();
    void applyStyleSheet();

    DlgMaterialAppend* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QLabel* labType = nullptr;
    FluComboBox* type = nullptr;
    QLabel* labThickness = nullptr;
    FluComboBox* thickness = nullptr;
    FluPushButton* btnCancel = nullptr;
    FluPushButton* btnOk = nullptr;
};
