// The one alert: an icon, a bold title, a wrapped message and up to three buttons bound to callbacks; and the notice.
#include "dlgalertdialog.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "dialogbody.h"
#include "dlgalertdialogprivate.h"
#include "dlgtoast.h"
#include "fluscale.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutext.h"
#include "fluvboxlayout.h"

namespace {
const char* const kInitialIcon = ":/res/drawable/img_prompt_message_3x.png";
constexpr int kAlertIconSize = 36;
constexpr int kAlertWidth = 560;
constexpr int kAlertHeight = 246;
// The body's margins, the gap between icon and texts and the buttons' height, in logical pixels.
constexpr int kAlertMarginX = 20;
constexpr int kAlertMarginY = 32;
constexpr int kAlertGap = 12;
constexpr int kAlertButtonHeight = 32;
// The least room between the message's last line and the buttons, so that a long message never reads as sitting on
// them.
constexpr int kAlertButtonGap = 20;
// A long message makes the alert taller, up to this share (in percent) of the screen's height.
constexpr int kAlertMaxScreenShare = 90;

// The focus ring's line and its gap to the button, in logical pixels.
constexpr int kAlertRingWidth = 2;
constexpr int kAlertRingGap = 2;

// The ring drawn around the alert's focused button: the buttons draw no focus of their own.
class AlertFocusRing : public QWidget {
public:
    explicit AlertFocusRing(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
        const int line = FluScale::scaled(kAlertRingWidth);
        painter.setPen(QPen(dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x1B, 0x1B, 0x1B), line));
        painter.setBrush(Qt::NoBrush);
        const qreal half = line / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), line * 2, line * 2);
    }
};

// A button grows to its caption: a clipped caption may show a wrong number ("S1200" for "S12000").
void fitButton(FluPushButton* button, const QString& text)
{
    button->setText(text);
    constexpr int kBreathingRoom = 16;
    const int needed = button->sizeHint().width() + FluScale::scaled(kBreathingRoom);
    if (needed > button->width())
        button->setFixedWidth(needed);
}
} // namespace

void DlgAlertDialogPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(kAlertMarginX, kAlertMarginY, kAlertMarginX, kAlertMarginY);

    auto* content = new FluHBoxLayout();
    content->setSpacing(kAlertGap);
    content->setContentsMargins(0, 0, 0, 0);
    auto* iconColumn = new FluVBoxLayout();
    iconColumn->setSpacing(0);
    iconLabel = new FluText(body);
    FluScale::setFixedSize(iconLabel, kAlertIconSize, kAlertIconSize);
    iconLabel->setPixmap(msgPicture(QString::fromLatin1(kInitialIcon), FluScale::scaled(kAlertIconSize)));
    iconColumn->addWidget(iconLabel);
    iconColumn->addStretch();

    auto* textColumn = new FluVBoxLayout();
    textColumn->setSpacing(0);
    titleLabel = new FluText(QStringLiteral("Title"), body);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titleLabel->setWordWrap(true);
    titleLabel->setTextSize(16, true);
    titleLabel->setBold(true);
    messageLabel = new FluText(QStringLiteral("Tip"), body);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel->setWordWrap(true);
    textColumn->addWidget(titleLabel);
    textColumn->addWidget(messageLabel);
    content->addLayout(iconColumn);
    content->addLayout(textColumn);

    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(0);
    auto* buttonBox = new FluHBoxLayout();
    buttonBox->setSpacing(12);
    extraButton = new FluPushButton(body);
    extraButton->setButtonType(FluPushButtonType::General);
    FluScale::setFixedSize(extraButton, 110, kAlertButtonHeight);
    extraButton->setText(QStringLiteral("Extra"));
    extraButton->hide();
    cancelButton = new FluPushButton(body);
    cancelButton->setButtonType(FluPushButtonType::General);
    FluScale::setFixedSize(cancelButton, 96, kAlertButtonHeight);
    confirmButton = new FluPushButton(body);
    confirmButton->setButtonType(FluPushButtonType::Highlight);
    FluScale::setFixedSize(confirmButton, 96, kAlertButtonHeight);
    buttonBox->addWidget(extraButton);
    buttonBox->addWidget(cancelButton);
    buttonBox->addWidget(confirmButton);
    buttonRow->addStretch();
    buttonRow->addLayout(buttonBox);
    buttonRow->addStretch();

    column->addLayout(content);
    column->addSpacing(FluScale::scaled(kAlertButtonGap));
    column->addStretch();
    column->addLayout(buttonRow);

    FluScale::setFixedSize(q_ptr, kAlertWidth, kAlertHeight);
    defaultButton = confirmButton;
    setupKeyboard();
    retranslateUi();
    applyStyleSheet();
}

void DlgAlertDialogPrivate::setupKeyboard()
{
    for (QWidget* child : q_ptr->findChildren<QWidget*>()) {
        if (child != body && !body->isAncestorOf(child))
            child->setFocusPolicy(Qt::NoFocus);
    }
    for (FluPushButton* button : {extraButton, cancelButton, confirmButton}) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
    }
    QWidget::setTabOrder(extraButton, cancelButton);
    QWidget::setTabOrder(cancelButton, confirmButton);
    focusRing = new AlertFocusRing(body);
    focusRing->setObjectName(QStringLiteral("FocusRing"));
}

FluPushButton* DlgAlertDialogPrivate::focusedButton() const
{
    for (FluPushButton* button : {extraButton, cancelButton, confirmButton}) {
        if (button->hasFocus() && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

void DlgAlertDialogPrivate::followFocus()
{
    FluPushButton* button = focusedButton();
    if (!button) {
        focusRing->hide();
        return;
    }
    const int reach = FluScale::scaled(kAlertRingWidth + kAlertRingGap);
    focusRing->setGeometry(button->geometry().adjusted(-reach, -reach, reach, reach));
    focusRing->raise();
    focusRing->show();
    focusRing->update();
}

void DlgAlertDialogPrivate::press(FluPushButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        emit button->clicked();
}

bool DlgAlertDialogPrivate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressedOn = watched;
        break;
    case QEvent::MouseButtonRelease:
        // A release whose press was not on this button (a press on the page that opened the alert under the
        // pointer) is no click: the alert answers only a click on its own button.
        if (pressedOn != watched)
            return true;
        pressedOn = nullptr;
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        followFocus();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DlgAlertDialogPrivate::fitHeight()
{
    // The texts wrap at the alert's fixed width; what they need beyond the usual room grows the alert instead of
    // being cut.
    // Each size is scaled on its own, as the layout scales it.
    const int textWidth = q_ptr->width() - 2 * FluScale::scaled(kAlertMarginX) - FluScale::scaled(kAlertIconSize)
        - FluScale::scaled(kAlertGap);
    // The dialog's title bar stands above the body, in the dialog's own margins.
    const QMargins bar = q_ptr->contentsMargins();
    const int room = FluScale::scaled(kAlertHeight) - 2 * FluScale::scaled(kAlertMarginY)
        - FluScale::scaled(kAlertButtonGap) - FluScale::scaled(kAlertButtonHeight) - bar.top() - bar.bottom();
    const int needed =
        (titleLabel->isHidden() ? 0 : titleLabel->heightForWidth(textWidth)) + messageLabel->heightForWidth(textWidth);
    int height = FluScale::scaled(kAlertHeight) + std::max(0, needed - room);
    if (const QScreen* screen = q_ptr->screen())
        height = std::min(height, screen->availableGeometry().height() * kAlertMaxScreenShare / 100);
    q_ptr->setFixedHeight(height);
}

void DlgAlertDialogPrivate::retranslateUi()
{
    cancelButton->setText(DlgAlertDialog::tr("Cancel"));
    confirmButton->setText(DlgAlertDialog::tr("Confirm"));
}

void DlgAlertDialogPrivate::applyStyleSheet()
{
    // Built with the theme of the moment (every alert is built anew). The dark theme's white texts need the
    // dark body: on a white one they could not be read.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    q_ptr->setStyleSheet(dark ? QStringLiteral("#Body{background:#434343;}")
                              : QStringLiteral("#Body{background:#FFF;}"));
    for (FluPushButton* button : {extraButton, cancelButton, confirmButton})
        button->applyStyleSheet();
    for (FluText* text : {titleLabel, messageLabel})
        text->applyStyleSheet();
    focusRing->update();
}

void DlgAlertDialogPrivate::createConnections()
{
    connect(confirmButton, &FluPushButton::clicked, q_ptr, &QDialog::accept);
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
}

DlgAlertDialog::DlgAlertDialog(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgAlertDialogPrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

DlgAlertDialog::~DlgAlertDialog() = default;

void DlgAlertDialog::setIcon(int icon)
{
    d->iconLabel->setPixmap(msgPicture(msgIconPicture(icon), FluScale::scaled(kAlertIconSize)));
}

void DlgAlertDialog::setTitle(const QString& title)
{
    d->titleLabel->setText(title);
    // An alert whose message says it all shows no empty line above it.
    d->titleLabel->setHidden(title.isEmpty());
    d->fitHeight();
}

void DlgAlertDialog::setMessage(const QString& message)
{
    d->messageLabel->setText(message);
    d->fitHeight();
}

void DlgAlertDialog::setPositiveButton(const QString& text, Callback callback)
{
    fitButton(d->confirmButton, text);
    disconnect(d->confirmButton, &FluPushButton::clicked, this, nullptr);
    connect(d->confirmButton, &FluPushButton::clicked, this, [this, callback] {
        d->answered = true;
        accept();
        if (callback)
            callback();
    });
}

void DlgAlertDialog::setNegativeButton(const QString& text, Callback callback)
{
    fitButton(d->cancelButton, text);
    disconnect(d->cancelButton, &FluPushButton::clicked, this, nullptr);
    d->negativeAnswer = callback;
    connect(d->cancelButton, &FluPushButton::clicked, this, [this, callback] {
        d->answered = true;
        reject();
        if (callback)
            callback();
    });
}

void DlgAlertDialog::setExtraButton(const QString& text, Callback callback)
{
    fitButton(d->extraButton, text);
    d->extraButton->show();
    disconnect(d->extraButton, &FluPushButton::clicked, this, nullptr);
    connect(d->extraButton, &FluPushButton::clicked, this, [this, callback] {
        d->answered = true;
        reject();
        if (callback)
            callback();
    });
}

void DlgAlertDialog::setDefault(Default which)
{
    d->defaultButton = which == Default::Positive ? d->confirmButton : d->cancelButton;
}

DlgAlertDialog* DlgAlertDialog::makeNotice(QWidget* parent, const Notice& words, bool takeKeyboard, bool& showing)
{
    const auto same = [&words](const Notice& other) {
        return other.windowTitle == words.windowTitle && other.icon == words.icon && other.title == words.title
            && other.message == words.message;
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* shown = qobject_cast<DlgAlertDialog*>(window);
        if (shown == nullptr || !shown->notice || !shown->isVisible() || !same(*shown->notice))
            continue;
        showing = true;
        shown->raise();
        if (takeKeyboard)
            shown->activateWindow();
        return shown;
    }
    showing = false;
    auto* dialog = new DlgAlertDialog(parent);
    dialog->notice = words;
    // Gone once closed, however it was shown: nothing brings a notice back.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(words.windowTitle);
    dialog->setIcon(words.icon);
    dialog->setTitle(words.title);
    dialog->setMessage(words.message);
    // Nothing is left to cancel: Confirm alone closes it.
    dialog->d->cancelButton->hide();
    return dialog;
}

int DlgAlertDialog::tell(QWidget* parent, const Notice& notice)
{
    bool showing = false;
    DlgAlertDialog* dialog = makeNotice(parent, notice, true, showing);
    if (showing)
        return QDialog::Rejected;
    dialog->moveToCenter();
    return dialog->exec();
}

DlgAlertDialog* DlgAlertDialog::tellOver(QWidget* form, const Notice& notice)
{
    bool showing = false;
    DlgAlertDialog* dialog = makeNotice(form, notice, true, showing);
    if (!showing)
        dialog->open();
    return dialog;
}

DlgAlertDialog* DlgAlertDialog::tellBeside(QWidget* window, const Notice& notice)
{
    bool showing = false;
    DlgAlertDialog* dialog = makeNotice(window, notice, false, showing);
    if (!showing)
        dialog->stand();
    return dialog;
}

void DlgAlertDialog::stand() { showBeside(false); }

void DlgAlertDialog::standAsking()
{
    d->closingAnswers = true;
    showBeside(true);
}

void DlgAlertDialog::showBeside(bool takeKeyboard)
{
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating, !takeKeyboard);
    standing = true;
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    moveToCenter();
    show();
    if (!takeKeyboard)
        return;
    raise();
    activateWindow();
    if (d->defaultButton)
        d->defaultButton->setFocus(Qt::ActiveWindowFocusReason);
}

bool DlgAlertDialog::isStanding() const { return standing && isVisible(); }

void DlgAlertDialog::withdraw()
{
    d->answered = true;
    reject();
}

void DlgAlertDialog::done(int result)
{
    const bool unanswered = !d->answered;
    d->answered = true;
    // Kept before the close: a standing alert is deleted once it is finished.
    const Callback closingAnswer = unanswered && d->closingAnswers ? d->negativeAnswer : Callback();
    FluDialog::done(result);
    if (closingAnswer)
        closingAnswer();
}

void DlgAlertDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            d->pressedKey = event->key();
        event->accept();
        return;
    default:
        d->pressedKey = 0;
        FluDialog::keyPressEvent(event);
        return;
    }
}

void DlgAlertDialog::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (event->isAutoRepeat() || key != d->pressedKey) {
        FluDialog::keyReleaseEvent(event);
        return;
    }
    d->pressedKey = 0;
    event->accept();
    // Return presses the focused button as Space does (the default holds the focus when the alert opens): a user
    // who moved to Stop and pressed Return must not be taken as going on.
    FluPushButton* focused = d->focusedButton();
    DlgAlertDialogPrivate::press(focused || key == Qt::Key_Space ? focused : d->defaultButton);
}

void DlgAlertDialog::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    // A toast showing where the alert opens moves out of its way.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<DlgToast*>(window))
            toast->keepClear();
    }
    // The default button holds the focus until the user moves it.
    if (!d->focusedButton() && d->defaultButton && d->defaultButton->isVisible())
        d->defaultButton->setFocus(Qt::OtherFocusReason);
    d->followFocus();
}
