// The one modal alert: an icon, a bold title, a wrapped message and up to three buttons bound to callbacks.
#include "dlgalertdialog.h"

#include <algorithm>

#include <QMargins>
#include <QPixmap>
#include <QScreen>

#include "dialogbody.h"
#include "dlgalertdialogprivate.h"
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
    retranslateUi();
    applyStyleSheet();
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
        accept();
        if (callback)
            callback();
    });
}

void DlgAlertDialog::setNegativeButton(const QString& text, Callback callback)
{
    fitButton(d->cancelButton, text);
    disconnect(d->cancelButton, &FluPushButton::clicked, this, nullptr);
    connect(d->cancelButton, &FluPushButton::clicked, this, [this, callback] {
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
        reject();
        if (callback)
            callback();
    });
}

void DlgAlertDialog::hideNegativeButton() { d->cancelButton->hide(); }

void DlgAlertDialog::stand()
{
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    standing = true;
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    moveToCenter();
    show();
}

bool DlgAlertDialog::isStanding() const { return standing && isVisible(); }
