// The one alert: an icon, a bold title, a wrapped message and up to three buttons bound to callbacks; modal when it
// answers a click, standing beside the window when it opens on its own. A notice, which only tells, is one kind of it.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "fludialog.h"
#include "msgtype.h"

class DlgAlertDialogPrivate;

class DlgAlertDialog : public FluDialog {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // What a notice says. A notice only tells: nothing is left to choose, so it asks nothing.
    struct Notice {
        QString windowTitle;
        int icon = MsgWarningBlue;
        // Empty: the message stands alone.
        QString title;
        QString message;
    };

    // The program's notices are made here alone, whichever way they show: one button (Confirm) closes it, as Escape
    // and the title bar's X do, and it is gone once closed. A notice whose words show already is not shown a second
    // time: the one showing is brought forward instead.
    // In answer to the user: modal, taking the keyboard, and waited on. Returns how it was closed.
    static int tell(QWidget* parent, const Notice& notice);
    // Over a form that stays open so the user can correct what it refused: modal to the form's window, not waited on.
    static DlgAlertDialog* tellOver(QWidget* form, const Notice& notice);
    // Opened on its own (the machine's news): beside the window, as stand() shows it.
    static DlgAlertDialog* tellBeside(QWidget* window, const Notice& notice);
    // It was made by one of the three above.
    bool isNotice() const { return notice.has_value(); }

    explicit DlgAlertDialog(QWidget* parent = nullptr);
    ~DlgAlertDialog() override;

    // A value outside the kinds leaves the icon empty.
    void setIcon(int icon);
    // An empty title hides the bold line: the message stands alone.
    void setTitle(const QString& title);
    void setMessage(const QString& message);
    // Confirm: accepts, then runs the callback (an empty one is skipped). Replaces any earlier handler.
    void setPositiveButton(const QString& text, Callback callback);
    // Cancel: rejects, then runs the callback.
    void setNegativeButton(const QString& text, Callback callback);
    // Shows the extra button, which rejects, then runs the callback.
    void setExtraButton(const QString& text, Callback callback);
    // The button the keyboard starts on and Return presses while no button has the focus: the positive one (as
    // made), or the negative one (a question whose positive answer acts on the machine: the answer that changes
    // nothing).
    enum class Default { Positive, Negative };
    void setDefault(Default which);
    // Shows it as an alert that opened on its own (the machine's news), not in answer to a click: beside its window,
    // not modal and not taking the keyboard, so the click or key meant for the page reaches the page; it stays until
    // answered and is deleted then.
    void stand();
    // Shows it as stand() does, as a question the machine waits on: it takes the keyboard when it opens, its default
    // button focused, and closing it any other way (Escape, its title bar's close button) answers as its negative
    // button does, so that it never goes unanswered.
    void standAsking();
    // It was shown by stand() and waits for an answer.
    bool isStanding() const;
    // The question it asked has passed (answered elsewhere, or over): it closes, and none of its answers runs.
    void withdraw();

    // Whatever closes it ends here: a close that no button answered runs the negative button's callback when it asks.
    void done(int result) override;

protected:
    // Space, Return and Enter press the focused button (the default, positive one when it opens), each on its release
    // after a press the alert saw; Escape closes it.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Beside its window, not modal; taking the keyboard, or leaving it to the page.
    void showBeside(bool takeKeyboard);
    // A notice saying that, not shown yet; or the one showing those words already, brought forward (given the
    // keyboard when the user asked for it).
    static DlgAlertDialog* makeNotice(QWidget* parent, const Notice& words, bool takeKeyboard, bool& showing);

    std::unique_ptr<DlgAlertDialogPrivate> d;
    bool standing = false;
    std::optional<Notice> notice;
};
