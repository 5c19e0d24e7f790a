// The modeless console: the connection's transcript, and typed lines sent to the machine.
#include "dlgconsole.h"

#include <QEvent>
#include <QShowEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <memory>
#include <utility>

#include "dialogbody.h"
#include "dlgconsoleprivate.h"
#include "fluscale.h"
#include "formfollow.h"
#include "fluevent.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "controller.h"
#include "devicelistwindow.h"
#include "laserdevice.h"
#include "machinecommandwindow.h"
#include "machinetranscript.h"

namespace {
// Shows the current device's transcript in a log and hands typed lines to the machine window.
// Machine events, sending and opening the console all go through showTranscript, which appends the
// entries not shown yet and keeps its place in shownTranscript and shownEntries. Sending has a
// fixed order: entries still waiting, the history, the hand-over, the line itself, then refusals
// held back meanwhile. The history and the unsent draft live beside the input and are walked with
// Up and Down.
constexpr int kConsoleWidth = 400;
constexpr int kConsoleHeight = 420;

} // namespace

void DlgConsolePrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(8);
    column->setContentsMargins(20, 24, 20, 32);
    log = new FluPlainTextEdit(body);
    column->addWidget(log);

    auto* inputRow = new FluHBoxLayout();
    inputRow->setSpacing(8);
    input = new FluLineEdit(body);
    FluScale::setFixedHeight(input, 32);
    // Send and Erase share one shape, as high as the input beside them.
    auto makeButton = [this](FluIconType::IconName icon) {
        auto* button = new FluToolButton(body);
        FluScale::setFixedSize(button, 32, 32);
        button->setIcon(icon);
        button->setIconSize(24);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setButtonType(FluToolButtonType::General);
        return button;
    };
    sendButton = makeButton(FluIconType::ConsoleSend);
    eraseButton = makeButton(FluIconType::ConsoleErase);
    inputRow->addWidget(input);
    inputRow->addWidget(sendButton);
    inputRow->addWidget(eraseButton);
    column->addLayout(inputRow);

    auto* macros = new FluGridLayout();
    macros->setSpacing(8);
    for (int i = 0; i < 3; ++i) {
        macroButtons[i] = new FluPushButton(body);
        FluScale::setFixedHeight(macroButtons[i], 32);
        macroButtons[i]->setButtonType(FluPushButtonType::General);
        macros->addWidget(macroButtons[i], 0, i);
    }
    column->addLayout(macros);

    FluScale::setFixedSize(q_ptr, kConsoleWidth, kConsoleHeight);
    q_ptr->setIsFixedSize(true);
    // Texts and styles come last, as both use the widgets made above.
    retranslateUi(q_ptr);
    applyStyleSheet(q_ptr);
}

void DlgConsolePrivate::retranslateUi(QWidget* console)
{
    console->setWindowTitle(DlgConsole::tr("Console"));
    // The labels count from 1, the array from 0: "Macro 1" to "Macro 3".
    for (int i = 0; i < 3; ++i)
        macroButtons[i]->setText(DlgConsole::tr("Macro %1").arg(i + 1));
}

void DlgConsolePrivate::applyStyleSheet(QWidget* console)
{
    // The dark theme's light buttons need the dark body: on a white one they could hardly be seen.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    console->setStyleSheet(dark ? QStringLiteral("#Body{background:#434343;}")
                                : QStringLiteral("#Body{background:#FFF;}"));
    // A line edit made in the dark theme takes its dark look only once its sheet is made.
    input->applyStyleSheet();
    log->applyStyleSheet();
    sendButton->applyStyleSheet();
    eraseButton->applyStyleSheet();
    for (FluPushButton* button : macroButtons)
        button->applyStyleSheet();
}

void DlgConsolePrivate::createConnections()
{
    connect(sendButton, &FluToolButton::clicked, q_ptr, &DlgConsole::onBtnSendClicked);
    // Return sends, as in any terminal.
    connect(input, &FluLineEdit::editFinished, q_ptr, &DlgConsole::onBtnSendClicked);
    connect(eraseButton, &FluToolButton::clicked, q_ptr, &DlgConsole::onBtnEraseClicked);
    // The filter sees a key before the input does, which lets eventFilter take Up and Down for the
    // history.
    input->installEventFilter(this);
    // The second string names an invokable method of this object, here and for the two events
    // below. Renaming such a method means changing its string too, as the compiler does not
    // compare them.
    responseEvent =
        new FluEvent(QStringLiteral("MessageResponseInfo"), QStringLiteral("onMessageResponseInfoEvent"), this);
    responseEvent->registerAndInit();
    ownLineEvent =
        new FluEvent(QStringLiteral("MachineOwnLineInfo"), QStringLiteral("onMachineOwnLineInfoEvent"), this);
    ownLineEvent->registerAndInit();
    refusalEvent =
        new FluEvent(QStringLiteral("ConsoleRefusalInfo"), QStringLiteral("onConsoleRefusalInfoEvent"), this);
    refusalEvent->registerAndInit();
}

void DlgConsolePrivate::appendToLog(const QString& text)
{
    // At the end whatever the user clicked or selected in the log, and the log follows it there.
    log->moveCursor(QTextCursor::End);
    // insertPlainText adds no line break of its own, so callers end their text with one.
    log->insertPlainText(text);
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

void DlgConsolePrivate::rememberSent(const QString& line)
{
    // A line is left out when it repeats the one just before it: sending A, A, B, A keeps A, B, A.
    if (history.isEmpty() || history.last() != line)
        history.append(line);
    // One past the last line stands for the line being typed, so the next Up shows the line just
    // sent.
    historyAt = history.size();
    draft.clear();
    input->clear();
}

// With A and B sent and C being typed, historyAt is 2. Up keeps C as the draft and shows B, Up
// again shows A, and a third Up would reach -1 and does nothing. Down twice shows B, then C from
// the draft. Changes made to a recalled line are not kept when stepping on.
void DlgConsolePrivate::stepHistory(int step)
{
    const qsizetype next = historyAt + step;
    if (next < 0 || next > history.size())
        return;
    // Has to come before historyAt moves, as this is where the input still holds the unsent text.
    if (historyAt == history.size())
        draft = input->text();
    historyAt = next;
    input->setText(historyAt == history.size() ? draft : history.at(historyAt));
}

bool DlgConsolePrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepHistory(key == Qt::Key_Up ? -1 : 1);
            // The key is used up even at either end of the history, so the input does not see it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// A device shown as "Laser" gives "Laser:~% ". The name is looked up when the line is shown, not
// when it was sent.
QString DlgConsolePrivate::prompt()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    return device ? device->getDisplayName() + QStringLiteral(":~% ") : QStringLiteral("~% ");
}

bool DlgConsolePrivate::showTranscript(const QString& typed)
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    const Controller* controller = device ? device->getController() : nullptr;
    // Without a connection's controller nothing is read and the place reached is kept.
    if (!controller)
        return false;
    const MachineTranscript& transcript = controller->getTranscript();
    // A new connection's lines follow what the log shows of the one before.
    if (transcript.serial() != shownTranscript) {
        shownTranscript = transcript.serial();
        // Entry numbers belong to one transcript, so the count starts again at the first entry the
        // new one holds.
        shownEntries = transcript.firstIndex();
    }
    bool typedCame = false;
    QString shown;
    // Starts at whichever is later, the first entry not shown or the first one still held. With
    // shownEntries 5, firstIndex 8 and endIndex 10, entries 8 and 9 are shown.
    for (qsizetype i = std::max(shownEntries, transcript.firstIndex()); i < transcript.endIndex(); ++i) {
        const MachineTranscript::Entry& entry = transcript.at(i);
        switch (entry.kind) {
        case MachineTranscript::Kind::Typed:
            // Stays true once a match was found, whatever typed lines follow. Callers that pass no
            // text ignore the result.
            typedCame = typedCame || entry.text == typed;
            shown += prompt() + entry.text + QStringLiteral("\n");
            break;
        case MachineTranscript::Kind::Own:
            // Marked apart from the user's lines, with why.
            shown += QStringLiteral("» %1 (%2)\n").arg(entry.text, entry.why);
            break;
        case MachineTranscript::Kind::Reply: {
            QString reply = entry.text;
            // Works on a copy, so the transcript keeps its text. "a; b" is shown as two lines,
            // with an empty line after the reply.
            reply.replace(QStringLiteral("; "), QStringLiteral("\n"));
            shown += reply + QStringLiteral("\n\n");
            break;
        }
        }
    }
    // Set to the end even when nothing was added, so a second call without new entries shows
    // nothing twice.
    shownEntries = transcript.endIndex();
    if (!shown.isEmpty())
        appendToLog(shown);
    return typedCame;
}

// The event is just a signal to look: its data is not used, and the text comes from the
// transcript.
void DlgConsolePrivate::onMessageResponseInfoEvent(QVariantMap) { showTranscript(); }

void DlgConsolePrivate::onMachineOwnLineInfoEvent(QVariantMap) { showTranscript(); }

void DlgConsolePrivate::onConsoleRefusalInfoEvent(QVariantMap data)
{
    // Without a "Reason" the text is empty and the note is nothing but line breaks.
    const QString note = data.value(QStringLiteral("Reason")).toString() + QStringLiteral("\n\n");
    // A refusal that arrives during the hand-over would otherwise stand above the line it is
    // about.
    if (handingOver)
        heldRefusals.append(note);
    else
        appendToLog(note);
}

DlgConsole::DlgConsole(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgConsolePrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi();
    d->createConnections();
}

// Defined where DlgConsolePrivate is complete, as the unique_ptr needs to delete it.
DlgConsole::~DlgConsole() = default;

FluPlainTextEdit* DlgConsole::getLog() const { return d->log; }

FluLineEdit* DlgConsole::getInput() const { return d->input; }

void DlgConsole::onBtnSendClicked()
{
    const QString line = d->input->text();
    // Text made of spaces is not empty and is sent as typed.
    if (line.isEmpty())
        return;
    // What came before the line is shown before it.
    d->showTranscript();
    // Clears the input, which is why the text was copied into line first.
    d->rememberSent(line);
    // Set around this one call, so refusals that come at other times go straight to the log.
    d->handingOver = true;
    if (MachineCommandWindow* window = MachineCommandWindow::get())
        window->onDeviceSendMessageClicked(line);
    d->handingOver = false;
    // A line the machine did not get (none connected, or refused) is shown all the same, though no transcript
    // keeps it; why it was not sent follows it. The input keeps the focus: nothing pops up to take the next line.
    if (!d->showTranscript(line))
        d->appendToLog(DlgConsolePrivate::prompt() + line + QStringLiteral("\n"));
    // exchange empties the held list as it hands the notes over, so they do not appear again after
    // the next line.
    for (const QString& note : std::exchange(d->heldRefusals, {}))
        d->appendToLog(note);
}

// Clears the view alone. shownEntries is untouched, so erased entries do not come back with the
// next update, and the history can still be walked.
void DlgConsole::onBtnEraseClicked() { d->log->clear(); }

void DlgConsole::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // Catches up on entries recorded before the console was made or since the log was last
    // updated.
    d->showTranscript();
}
