// Children of the clip-art panel.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Keeps the panel's child pointers together with its theme and language modes. setupUi() fills the
// pointers; retranslateUi() and applyStyleSheet() use them without a null check, so neither may
// run before the children exist.
class ClipartListView;
class ClipartWidget;
class FluText;
class IconDelegate;
class IconModel;
class QWidget;

class ClipartWidgetPrivate : public QObject {
    Q_OBJECT
public:
    explicit ClipartWidgetPrivate(ClipartWidget* panel) : q_ptr(panel) {}

    void setupUi(QWidget* panel, const QString& libraryDir, const QString& cacheDir);
    void retranslateUi(QWidget* panel);
    void applyStyleSheet(QWidget* panel);

    ClipartWidget* q_ptr;
    // applyStyleSheet() reads this to pick the dark or the light body colours.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;

    QWidget* body = nullptr;
    FluText* title = nullptr;
    FluText* message = nullptr;
    ClipartListView* listView = nullptr;
    IconModel* model = nullptr;
    IconDelegate* delegate = nullptr;
};
