// The user notice: a shadowed card with a title bar, the safety notes and the two buttons under a countdown.
#include "dlgusernotice.h"

#include <QDateTime>
#include <QEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

#include "blacktexts.h"
#include "dialogbody.h"
#include "dlgusernoticeprivate.h"
#include "fluhboxlayout.h"
#include "flumaskwidget.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"

namespace {
// Lays a card over its parent window, with a mask darkening the rest, and holds two of its buttons
// back until a countdown has run out. The private class builds the widgets once, in setupUi; the
// dialog connects them and places the mask. Showing the card starts the count from the top, and
// onTimerAgree arms itself again, tick by tick, until the buttons open. The three buttons end in
// hideAndClose, and the postponing one first hands the current time to the callback. Resizes of
// the parent come in through an event filter and fit mask and card anew.
constexpr int kNoticeWidth = 560;
constexpr int kNoticeHeight = 480;
// showEvent loads this number and a tick takes one off, so the buttons open on the 15th tick of
// kNoticeTickMs, about 15 seconds after the card shows.
constexpr int kNoticeCountdownSeconds = 15;
constexpr int kNoticeTickMs = 1000;
constexpr int kNoticeMaskAlpha = 90;
constexpr int kNoticeTitleHeight = 32;
constexpr int kNoticeButtonGap = 40;
} // namespace

void DlgUserNoticePrivate::setupUi()
{
    const float r = FluScale::ratio();
    body = addShadowedDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(12);
    column->setContentsMargins(0, 0, 0, 0);

    titleWidget = new QWidget(body);
    // The #TitleWidget rule in applyStyleSheet finds the widget by this name, so the two must
    // change together; EdtUserNotice below is tied to its rule in the same way.
    titleWidget->setObjectName(QStringLiteral("TitleWidget"));
    titleWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(titleWidget, kNoticeTitleHeight);
    auto* titleRow = new FluHBoxLayout(titleWidget);
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(20, 0, 20, 0);
    title = new FluText(titleWidget);
    title->setBold(true);
    closeButton = new FluToolButton(titleWidget);
    FluScale::setFixedSize(closeButton, 24, 24);
    closeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    closeButton->setIcon(FluIconType::WindowClose);
    closeButton->setIconSize(20);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(closeButton);

    auto* content = new QWidget(body);
    auto* contentColumn = new FluVBoxLayout(content);
    contentColumn->setSpacing(16);
    contentColumn->setContentsMargins(20, 24, 20, 32);
    description = new FluText(content);
    notice = new QPlainTextEdit(content);
    notice->setObjectName(QStringLiteral("EdtUserNotice"));
    notice->setReadOnly(true);
    // Made without a parent widget: addLayout hands the rows over further down. The stretches on
    // both sides of buttonBox keep the pair of buttons in the middle of the card.
    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(0);
    auto* buttonBox = new FluHBoxLayout();
    buttonBox->setSpacing(12);
    remindLaterButton = new FluPushButton(content);
    remindLaterButton->setButtonType(FluPushButtonType::General);
    FluScale::setFixedSize(remindLaterButton, 160, 32);
    agreeButton = new FluPushButton(content);
    agreeButton->setButtonType(FluPushButtonType::Highlight);
    FluScale::setFixedSize(agreeButton, 120, 32);
    buttonBox->addWidget(remindLaterButton);
    buttonBox->addWidget(agreeButton);
    buttonRow->addStretch();
    buttonRow->addLayout(buttonBox);
    buttonRow->addStretch();
    contentColumn->addWidget(description);
    contentColumn->addWidget(notice);
    // Scaled with the ratio read at the start of setupUi, so the gap is settled when the card is
    // built.
    contentColumn->addSpacing(FluScale::scaled(kNoticeButtonGap, r));
    contentColumn->addLayout(buttonRow);

    column->addWidget(titleWidget);
    column->addWidget(content);
    FluScale::setFixedSize(q_ptr, kNoticeWidth, kNoticeHeight);
    // These two work on the widgets made above through their pointers, so they have to stay at the
    // end.
    retranslateUi();
    applyStyleSheet();
}

void DlgUserNoticePrivate::retranslateUi()
{
    // The texts are looked up through DlgUserNotice::tr, not the private class's own tr, so they
    // share one translation context with the "I Agree" that the countdown puts together.
    title->setText(DlgUserNotice::tr("User Notice"));
    description->setText(DlgUserNotice::tr("The following are some information, please be aware of them."));
    remindLaterButton->setText(DlgUserNotice::tr("Don't show in 3 days"));
    agreeButton->setText(DlgUserNotice::tr("I Agree"));
    // What the countdown gives the user time to read: how to work safely with what the program drives.
    const QStringList paragraphs{
        DlgUserNotice::tr("Laser machines"),
        DlgUserNotice::tr("Wear safety glasses made for the wavelength of your laser (for example 445 nm for a blue "
                          "diode laser, 1064 nm for a fibre laser, 10.6 µm for a CO2 laser). Sunglasses do not "
                          "protect your eyes, and a tinted cover only does when it is rated for that wavelength."),
        DlgUserNotice::tr("Never leave a running job. Material can catch fire within seconds: stay by the machine "
                          "until the job has ended and the material has cooled down."),
        DlgUserNotice::tr("Keep a fire extinguisher suited to the materials you work within reach, and run the "
                          "machine only with its exhaust working. Do not cut PVC or other materials that give off "
                          "toxic or corrosive fumes."),
        DlgUserNotice::tr("CNC mills"),
        DlgUserNotice::tr("Clamp the stock firmly to the bed, and check before you start that every clamp is "
                          "outside the toolpaths."),
        DlgUserNotice::tr("Wear eye protection, keep hands, hair and loose clothing away from the spindle, and "
                          "never reach into the machine while it runs."),
        DlgUserNotice::tr("Before each job check the tool, the work zero and the safe height, and run the frame to "
                          "see where the tool will go."),
        DlgUserNotice::tr("What the program sends to the machine"),
        DlgUserNotice::tr("The program sends the moves, speeds and laser power or spindle speed of your job to the "
                          "machine as the job holds them, and the machine carries them out as they arrive. Check "
                          "the job in the preview, and know where the stop button or emergency stop of your "
                          "machine is before you press Start."),
    };
    // A blank line between the entries sets headings and notes apart. Set as plain text, so
    // nothing in a translation is taken for markup.
    notice->setPlainText(paragraphs.join(QStringLiteral("\n\n")));
}

void DlgUserNoticePrivate::applyStyleSheet()
{
    // Built with the look of the moment; the notice follows neither theme nor language afterwards.
    const float r = FluScale::ratio();
    // The casts cut to whole pixels: a ratio of 1.5 gives a border of 1px and a radius of 2 * 1.5
    // = 3px. The first arg fills both places marked %1, the body's border and the notice's.
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:#FFF;border:%1px solid #FFF;border-radius:%2px;}"
                                        "#TitleWidget{background:#F7F7F7;}"
                                        "#EdtUserNotice{border:%1px solid #E8E8E8;background:#FFF;color:#1A1A1A;}")
                             .arg(static_cast<int>(r))
                             .arg(static_cast<int>(2 * r)));
    for (FluPushButton* button : {remindLaterButton, agreeButton})
        button->applyStyleSheet();
    closeButton->applyStyleSheet();
}

// The private object only stores the pointer it is given here; the widgets are made by setupUi in
// the body, once the QDialog they become children of is constructed.
DlgUserNotice::DlgUserNotice(QWidget* parent, std::function<void(qint64)> postponeNotice)
    : QDialog(parent), d(std::make_unique<DlgUserNoticePrivate>(this)), postpone(std::move(postponeNotice))
{
    // No window type: the notice is a child drawn inside the main window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    d->setupUi();
    keepTextsBlack(d.get(), {d->title, d->description});
    // The mask is given the parent and not the card, so that it can cover the window around the
    // card. It stays hidden until showEvent.
    d->mask = new FluMaskWidget(parent);
    d->mask->move(0, 0);
    if (parent)
        d->mask->resize(parent->size());
    d->mask->hide();
    // Without this filter eventFilter would not see the parent's resizes, and mask and card would
    // keep their old places.
    if (parent)
        parent->installEventFilter(this);
    connect(d->closeButton, &FluToolButton::clicked, this, &DlgUserNotice::onBtnCloseClicked);
    connect(d->agreeButton, &FluPushButton::clicked, this, &DlgUserNotice::onBtnAgreeClicked);
    connect(d->remindLaterButton, &FluPushButton::clicked, this, &DlgUserNotice::onBtnDoNotRemindClicked);
}

// Defined here because the header only declares DlgUserNoticePrivate, and unique_ptr needs the
// complete type to delete it.
DlgUserNotice::~DlgUserNotice() = default;

QString DlgUserNotice::getAgreeText() const { return d->agreeButton->text(); }

// True only when both held-back buttons are open; the close button is not counted, as the
// countdown does not hold it.
bool DlgUserNotice::buttonsEnabled() const { return d->agreeButton->isEnabled() && d->remindLaterButton->isEnabled(); }

void DlgUserNotice::coverWindow()
{
    QWidget* host = parentWidget();
    if (host == nullptr)
        return;
    d->mask->setGeometry(0, 0, host->width(), host->height());
    // Relative to the parent, as the card is its child: at 1280 x 720 a card of 560 x 480 goes to
    // (360, 120). A parent smaller than the card gives negative offsets, which cut the card evenly
    // on both sides.
    move((host->width() - width()) / 2, (host->height() - height()) / 2);
}

// Refits only while the card shows, since showEvent calls coverWindow itself. The event goes on to
// the base class and is not consumed, so the parent still handles its own resize.
bool DlgUserNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        coverWindow();
    return QDialog::eventFilter(watched, event);
}

void DlgUserNotice::showEvent(QShowEvent* event)
{
    d->mask->show();
    coverWindow();
    d->mask->setMaskAlpha(kNoticeMaskAlpha);
    // Mask and card share a parent and the mask was made later, so without this it would lie over
    // the card and take its clicks.
    raise();
    countdown = kNoticeCountdownSeconds;
    // Gives "15s I Agree" at once; the first tick comes a second later and shows 14.
    d->agreeButton->setText(QStringLiteral("%1s ").arg(countdown) + tr("I Agree"));
    for (FluPushButton* button : {d->remindLaterButton, d->agreeButton}) {
        button->setEnabled(false);
        button->applyStyleSheet();
    }
    QTimer::singleShot(kNoticeTickMs, this, &DlgUserNotice::onTimerAgree);
    QDialog::showEvent(event);
}

// A single shot is armed for each second, so the chain ends by itself when the count reaches 0.
// That last tick takes the seconds off the text and opens both buttons; their style is applied
// again after each change of state.
void DlgUserNotice::onTimerAgree()
{
    --countdown;
    if (countdown > 0) {
        d->agreeButton->setText(QString::asprintf("%ds ", countdown) + tr("I Agree"));
        QTimer::singleShot(kNoticeTickMs, this, &DlgUserNotice::onTimerAgree);
        return;
    }
    d->agreeButton->setText(tr("I Agree"));
    for (FluPushButton* button : {d->remindLaterButton, d->agreeButton}) {
        button->setEnabled(true);
        button->applyStyleSheet();
    }
}

// close leads to hideEvent, which hides the mask as well; hiding it twice does no harm.
void DlgUserNotice::hideAndClose()
{
    d->mask->hide();
    close();
}

void DlgUserNotice::onBtnCloseClicked() { hideAndClose(); }

void DlgUserNotice::onBtnAgreeClicked() { hideAndClose(); }

void DlgUserNotice::onBtnDoNotRemindClicked()
{
    // An empty std::function throws when called, so a notice made without a callback just closes.
    // The callback gets the moment of the click; the three days are not reckoned here.
    if (postpone)
        postpone(QDateTime::currentSecsSinceEpoch());
    hideAndClose();
}

void DlgUserNotice::hideEvent(QHideEvent* event)
{
    // However the card goes (a button, Escape, its parent closing), the window is not left darkened.
    d->mask->hide();
    QDialog::hideEvent(event);
}
