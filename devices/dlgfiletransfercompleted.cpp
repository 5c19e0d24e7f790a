// The notice after a file went into the mill's memory: wait for the machine's light to turn from blue to
// rainbow colours before starting the job.
#include "dlgfiletransfercompleted.h"

#include <QLabel>
#include <QPixmap>

#include "dialogbody.h"
#include "dialogbuttons.h"
#include "dlgfiletransfercompletedprivate.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"

namespace {
// Shows two pictures of the machine's light with an arrow between them, under a heading and an
// explanation, and offers Cancel and Ok. Two small helpers make the pictures and the icon glyphs,
// setupUi lays them out, and the texts and colours are applied at its end. The dialog only reports
// which button was pressed, through its accepted or rejected result; it neither watches the
// machine nor starts a job.
const char* const kLedBefore = ":/res/drawable/img_machine_led_1.png";
const char* const kLedAfter = ":/res/drawable/img_machine_led_2.png";
constexpr int kCompletedWidth = 560;
constexpr int kCompletedHeight = 480;
constexpr int kInfoIconSide = 36;
constexpr int kArrowSide = 24;
constexpr int kLedSide = 140;
// The prompt's size follows from its contents: 30 + 140 + 30 + 24 + 30 + 140 + 30 = 424 across,
// which leaves 2 to spare in 426, and 30 + 140 + 30 = 200 down. Changing kLedSide, kArrowSide or
// the row's margins means changing these too.
constexpr int kPromptWidth = 426;
constexpr int kPromptHeight = 200;

// The picture is scaled to the label's scaled side, so it fills the label; a picture that is not
// square gets stretched. The parent owns the label returned.
QLabel* ledPicture(const char* file, QWidget* parent)
{
    auto* label = new QLabel(parent);
    FluScale::setFixedSize(label, kLedSide, kLedSide);
    const int side = FluScale::scaled(kLedSide);
    label->setPixmap(
        QPixmap(QString::fromLatin1(file)).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return label;
}

// Draws an icon as text, with the text size equal to the side of its square. Both icons get the
// object name Icon, so one style rule colours them; the parent owns the label returned.
FluText* glyphText(FluIconType::IconName icon, int side, QWidget* parent)
{
    auto* text = new FluText(parent);
    text->setObjectName(QStringLiteral("Icon"));
    FluScale::setFixedSize(text, side, side);
    text->setTextSize(side, true);
    text->setIcon(icon);
    return text;
}

} // namespace

void DlgFileTransferCompletedPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(20, 32, 20, 32);

    auto* content = new FluHBoxLayout();
    content->setSpacing(12);
    auto* iconColumn = new FluVBoxLayout();
    infoIcon = glyphText(FluIconType::MessageInfo, kInfoIconSide, body);
    iconColumn->addWidget(infoIcon);
    // Keeps the icon at the top, level with the heading, instead of centring it beside the taller
    // text column.
    iconColumn->addStretch();

    auto* textColumn = new FluVBoxLayout();
    textColumn->setSpacing(12);
    titleLabel = new FluText(body);
    titleLabel->setTextSize(16, true);
    titleLabel->setBold(true);
    messageLabel = new FluText(body);
    // Without wrapping, the long sentence would ask for far more width than the fixed-size dialog
    // has.
    messageLabel->setWordWrap(true);
    prompt = new QWidget(body);
    prompt->setObjectName(QStringLiteral("Prompt"));
    FluScale::setFixedSize(prompt, kPromptWidth, kPromptHeight);
    auto* promptRow = new FluHBoxLayout(prompt);
    promptRow->setSpacing(30);
    promptRow->setContentsMargins(30, 30, 30, 30);
    ledBefore = ledPicture(kLedBefore, prompt);
    arrowIcon = glyphText(FluIconType::RightArrow, kArrowSide, prompt);
    ledAfter = ledPicture(kLedAfter, prompt);
    promptRow->addWidget(ledBefore);
    promptRow->addWidget(arrowIcon);
    promptRow->addWidget(ledAfter);
    textColumn->addWidget(titleLabel);
    textColumn->addWidget(messageLabel);
    // addSpacing is given a value that is already scaled.
    textColumn->addSpacing(FluScale::scaled(20));
    textColumn->addWidget(prompt);
    content->addLayout(iconColumn);
    content->addLayout(textColumn);

    auto* buttonRow = new FluHBoxLayout();
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(12);
    cancelButton = dialogButton(FluPushButtonType::General, body);
    okButton = dialogButton(FluPushButtonType::Highlight, body);
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    // Equal stretches on both sides keep the pair of buttons centred whatever their width.
    buttonRow->addStretch();
    buttonRow->addLayout(buttons);
    buttonRow->addStretch();

    column->addLayout(content);
    // Takes up the spare height, so the content stays at the top and the buttons at the bottom.
    column->addStretch();
    column->addLayout(buttonRow);

    FluScale::setFixedSize(q_ptr, kCompletedWidth, kCompletedHeight);
    // Both calls need all the widgets above to exist, so they come last.
    retranslateUi();
    applyStyleSheet();
}

void DlgFileTransferCompletedPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgFileTransferCompleted::tr("Send file completed"));
    titleLabel->setText(DlgFileTransferCompleted::tr("Send file completed"));
    messageLabel->setText(
        DlgFileTransferCompleted::tr("After sending, you need to wait for the indicator light to change from blue to "
                                     "rainbow color before proceeding with the processing operation."));
    cancelButton->setText(DlgFileTransferCompleted::tr("Cancel"));
    okButton->setText(DlgFileTransferCompleted::tr("Ok"));
}

void DlgFileTransferCompletedPrivate::applyStyleSheet()
{
    // The texts take the theme's colour (white in the dark theme), so the body follows the theme to keep them readable.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    // The icon blue is the same in both themes; only the body and the prompt behind the pictures
    // change.
    q_ptr->setStyleSheet(dark ? QStringLiteral("#Body{background:#434343;}#Icon{color:#38AFFF;}"
                                               "#Prompt{background:#5B5B5B;}")
                              : QStringLiteral("#Body{background:#FFF;}#Icon{color:#38AFFF;}"
                                               "#Prompt{background:#F6F6F6;}"));
    // infoIcon and arrowIcon are not restyled here: their colour comes from the #Icon rule set
    // above.
    titleLabel->applyStyleSheet();
    messageLabel->applyStyleSheet();
    cancelButton->applyStyleSheet();
    okButton->applyStyleSheet();
}

// Must follow setupUi, which creates the buttons. Cancel and Ok differ only in the dialog result,
// so the caller decides what each one leads to.
void DlgFileTransferCompletedPrivate::createConnections()
{
    connect(cancelButton, &FluPushButton::clicked, q_ptr, &QDialog::reject);
    connect(okButton, &FluPushButton::clicked, q_ptr, &QDialog::accept);
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
}

DlgFileTransferCompleted::DlgFileTransferCompleted(QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgFileTransferCompletedPrivate>(this))
{
    d->setupUi();
    d->createConnections();
}

// Defaulted here because the unique_ptr needs the complete private class to delete it.
DlgFileTransferCompleted::~DlgFileTransferCompleted() = default;
