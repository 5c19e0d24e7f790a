// Children of the console and the theme and language it last applied.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DlgConsole;
class FluEvent;
class FluLineEdit;
class FluPlainTextEdit;
class FluPushButton;
class FluToolButton;
class QEvent;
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
    // Shows what the current connection's transcript holds beyond what the log shows already: whole when the
    // console first opens, then each new line as it comes. Returns whether a typed line of this text came.
    bool showTranscript(const QString& typed = QString());
    // The prompt a typed line is shown after: the current device's name, or none.
    static QString prompt();
    // The line sent goes into the history and leaves the input, so the next one is typed on its own.
    void rememberSent(const QString& line);
    // Up (-1) and Down (+1) through the lines sent, back to the line being typed.
    void stepHistory(int step);

    // Up and Down in the input walk the history.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A reply to a console line, or a line the program sent on its own: the transcript has it.
    Q_INVOKABLE void onMessageResponseInfoEvent(QVariantMap data);
    Q_INVOKABLE void onMachineOwnLineInfoEvent(QVariantMap data);
    // A console line was not sent: the note says so, with why, under the line.
    Q_INVOKABLE void onConsoleRefusalInfoEvent(QVariantMap data);

    DlgConsole* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluPlainTextEdit* log = nullptr;
    FluLineEdit* input = nullptr;
    FluToolButton* sendButton = nullptr;
    FluToolButton* eraseButton = nullptr;
    FluPushButton* macroButtons[3] = {nullptr, nullptr, nullptr};
    FluEvent* responseEvent = nullptr;
    FluEvent* ownLineEvent = nullptr;
    FluEvent* refusalEvent = nullptr;
    // While a typed line is handed to the window its refusal is told at once: held, it follows the line's echo.
    bool handingOver = false;
    QStringList heldRefusals;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
    // The transcript the log shows and the number of its entries shown (erased ones count as shown).
    quint64 shownTranscript = 0;
    qsizetype shownEntries = 0;
    QStringList history;
    // The history line shown; history.size() is the line being typed, kept in draft while walking.
    qsizetype historyAt = 0;
    QString draft;
};
