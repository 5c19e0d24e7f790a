// The device's kept laser-mode answers, shown with Ask again.
#include "lasermodeanswers.h"

#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "lasermodeanswersprivate.h"

namespace {
// Builds a column of a caption, two captioned answers and a button, and turns two kept choices
// into the words shown. The choices live in the private object: showAnswers stores them there, and
// retranslateUi derives the text from them, so the same call serves a new answer and a new
// language. The widget forgets nothing itself: a click on the button only goes out as
// askAgainClicked, and the answers change when showAnswers is called again.
constexpr int kAskAgainWidth = 110;
constexpr int kAskAgainHeight = 32;
constexpr int kPairSpacing = 6;
constexpr int kAnswerIndent = 15;
} // namespace

void LaserModeAnswersPrivate::setupUi()
{
    QWidget* answers = q_ptr;
    auto* column = new FluVBoxLayout(answers);
    column->setSpacing(15);
    column->setContentsMargins(0, 0, 0, 0);
    caption = new FluText(answers);
    column->addWidget(caption);
    // Each answer under its caption: side by side the longer English answers ran past the fixed-size dialog's edge.
    auto* list = new FluVBoxLayout();
    list->setSpacing(4);
    list->setContentsMargins(0, 0, 0, 0);
    laserCaption = new FluText(answers);
    laserAnswer = new FluText(answers);
    millingCaption = new FluText(answers);
    millingAnswer = new FluText(answers);
    // Only the answers are indented, which sets each off from the caption above it.
    for (FluText* answer : {laserAnswer, millingAnswer})
        answer->setIndent(FluScale::scaled(kAnswerIndent));
    list->addWidget(laserCaption);
    list->addWidget(laserAnswer);
    list->addSpacing(FluScale::scaled(kPairSpacing));
    list->addWidget(millingCaption);
    list->addWidget(millingAnswer);
    column->addLayout(list);
    auto* row = new FluHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    askAgain = new FluPushButton(answers);
    FluScale::setFixedSize(askAgain, kAskAgainWidth, kAskAgainHeight);
    askAgain->setButtonType(FluPushButtonType::General);
    row->addWidget(askAgain);
    row->addStretch();
    column->addLayout(row);
    // Signal to signal: the click is passed on as the widget's own, and the kept answers stay as
    // they are.
    QObject::connect(askAgain, &FluPushButton::clicked, q_ptr, &LaserModeAnswers::askAgainClicked);
    retranslateUi(answers);
    applyStyleSheet(answers);
}

void LaserModeAnswersPrivate::retranslateUi(QWidget*)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    caption->setText(LaserModeAnswers::tr("Machine laser mode ($32)"));
    laserCaption->setText(LaserModeAnswers::tr("For laser work"));
    millingCaption->setText(LaserModeAnswers::tr("For milling"));
    // The answers read as the question's buttons did.
    const QString ask = LaserModeAnswers::tr("Ask each time");
    // Whatever is neither TurnOn nor KeepOff reads as "Ask each time". Milling has no "Keep it
    // off" text, so there anything but TurnOff reads so.
    laserAnswer->setText(laserWork == Choice::TurnOn        ? LaserModeAnswers::tr("Turn on laser mode ($32=1)")
                             : laserWork == Choice::KeepOff ? LaserModeAnswers::tr("Keep it off")
                                                            : ask);
    millingAnswer->setText(milling == LaserDeviceSettings::LaserModeOffChoice::TurnOff
                               ? LaserModeAnswers::tr("Turn off laser mode ($32=0)")
                               : ask);
    askAgain->setText(LaserModeAnswers::tr("Ask again"));
}

void LaserModeAnswersPrivate::applyStyleSheet(QWidget*)
{
    for (FluText* text : {caption, laserCaption, laserAnswer, millingCaption, millingAnswer})
        text->applyStyleSheet();
    askAgain->applyStyleSheet();
}

LaserModeAnswers::LaserModeAnswers(QWidget* parent)
    : QWidget(parent), d(std::make_unique<LaserModeAnswersPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi();
    // Must follow setupUi, since it writes to the labels and the button made there. With both
    // answers still at Ask, it leaves the button disabled.
    showAnswers(d->laserWork, d->milling);
}

// Defaulted here, where the private class is complete: the header only declares it, and unique_ptr
// could not delete it there.
LaserModeAnswers::~LaserModeAnswers() = default;

void LaserModeAnswers::showAnswers(LaserDeviceSettings::LaserModeChoice laserWork,
                                   LaserDeviceSettings::LaserModeOffChoice milling)
{
    // Stored before retranslateUi, which reads them from here.
    d->laserWork = laserWork;
    d->milling = milling;
    d->retranslateUi(this);
    // One kept answer is enough: KeepOff with milling at Ask enables the button, Ask with Ask
    // disables it.
    d->askAgain->setEnabled(laserWork != LaserDeviceSettings::LaserModeChoice::Ask
                            || milling != LaserDeviceSettings::LaserModeOffChoice::Ask);
    d->askAgain->applyStyleSheet();
}

// The text as displayed, so it changes with the language.
QString LaserModeAnswers::shownLaserWork() const { return d->laserAnswer->text(); }

QString LaserModeAnswers::shownMilling() const { return d->millingAnswer->text(); }
