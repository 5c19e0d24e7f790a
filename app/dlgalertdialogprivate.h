// Children of the alert dialog.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class DlgAlertDialog;
class FluPushButton;
class FluText;
class QWidget;

class DlgAlertDialogPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgAlertDialogPrivate(DlgAlertDialog* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();
    // Makes the alert tall enough for its title and message.
    void fitHeight();
    // The buttons take the keyboard in their row's order; the title bar's do not (Space there closed the alert
    // unanswered).
    void setupKeyboard();
    // The focused button shows the ring around it; none shows it when no button has the focus.
    void followFocus();
    // The visible, enabled button among the three that has the focus, or none.
    FluPushButton* focusedButton() const;
    // Runs a button's answer as its click does.
    static void press(FluPushButton* button);

    bool eventFilter(QObject* watched, QEvent* event) override;

    DlgAlertDialog* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* iconLabel = nullptr;
    FluText* titleLabel = nullptr;
    FluText* messageLabel = nullptr;
    FluPushButton* extraButton = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* confirmButton = nullptr;
    // The button Return presses while none has the focus, focused when the alert opens.
    FluPushButton* defaultButton = nullptr;
    // Drawn around the button that has the focus.
    QWidget* focusRing = nullptr;
    // The key whose press the alert saw and whose release answers (0: none); a key pressed before it opened (a line
    // being typed) answers nothing.
    int pressedKey = 0;
    // The button the last press of the mouse was on.
    QPointer<QObject> pressedOn;
    // A button answered: the close that follows is that answer.
    bool answered = false;
    // Closing it unanswered answers as the negative button.
    bool closingAnswers = false;
    std::function<void()> negativeAnswer;
};
