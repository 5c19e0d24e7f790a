// Children of the console and the theme and language it last applied.
#pragma once

#include <QObject>
#include <QVariantMap>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DlgConsole;
class FluEvent;
class FluLineEdit;
class FluPlainTextEdit;
class FluPushButton;
class FluToolButton;
class QWidget;

class DlgConsolePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgConsolePrivate(DlgConsole* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi(QWidget* console);
    void applyStyleSheet(QWidget* console);
    void createConnections();
    void appendToLog(const QString& text);

    // Every reply to a console line, posted by the main window.
    Q_INVOKABLE void onMessageResponseInfoEvent(QVariantMap data);

    DlgConsole* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluPlainTextEdit* log = nullptr;
    FluLineEdit* input = nullptr;
    FluToolButton* sendButton = nullptr;
    FluToolButton* eraseButton = nullptr;
    FluPushButton* macroButtons[3] = {nullptr, nullptr, nullptr};
    FluEvent* responseEvent = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
