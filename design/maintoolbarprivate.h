// Children of the main tool bar and the theme and language it last applied.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "flulocaletype.h"
#include "fluthemetype.h"

class FluModeComboBox;
class FluToolButton;
class MainToolBar;
class QFrame;
class QHBoxLayout;
class QWidget;

class MainToolBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit MainToolBarPrivate(MainToolBar* q) : q_ptr(q) {}

    void setupUi(QWidget* bar);
    void retranslateUi(QWidget* bar);
    void applyStyleSheet(QWidget* bar);
    void createConnections();
    // The selector's entries, translated, for these mode names.
    void fillModes(const QList<QString>& names);

    MainToolBar* q_ptr = nullptr;
    QHBoxLayout* barLayout = nullptr;
    QWidget* body = nullptr;
    QHBoxLayout* bodyLayout = nullptr;
    FluToolButton* buttonMenu = nullptr;
    FluToolButton* buttonSave = nullptr;
    QHBoxLayout* lineLayout = nullptr;
    QFrame* line = nullptr;
    FluToolButton* buttonUndo = nullptr;
    FluToolButton* buttonRedo = nullptr;
    FluModeComboBox* comboMode = nullptr;
    // The mode names the entries show; a language change translates these again.
    QList<QString> modeNames;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
