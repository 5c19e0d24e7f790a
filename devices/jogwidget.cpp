// The jog pad: its grid of direction buttons, the step and feed choices and their unit conversion.
#include "jogwidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <array>

#include "flucombobox.h"
#include "fluscale.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "formfollow.h"
#include "fluvboxlayout.h"
#include "jogwidgetprivate.h"
#include "jogwindow.h"
#include "rs_units.h"
#include "viewwindow.h"

namespace {
// Steps the pad offers, in millimetres; index 4 (10 mm) is chosen at start and stands for any unknown index.
constexpr std::array<double, 6> kJogSteps{0.01, 0.1, 1.0, 5.0, 10.0, 50.0};
// getStepFromIndex reads kJogSteps at this index without a range check, so it must stay inside the
// array when steps are added or removed.
constexpr int kDefaultStepIndex = 4;
// Steps in inches are shown to the places the toolpath forms show inches to; the step sent stays the millimetres.
constexpr int kInchStepDecimals = 4;
// The limit applies to the number shown, whatever its unit: 9999 allows 599940 mm/min while the
// field shows mm/sec, but 9999 mm/min while it shows minutes.
constexpr double kFeedFieldMaximum = 9999.0;
constexpr int kButtonSide = 32;
constexpr int kColumnWidth = 160;

// The common base of all nine pad buttons. Stop uses it directly and shows text; the direction
// buttons go through the overload that adds an icon.
FluToolButton* makeJogButton(QWidget* parent)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, kButtonSide, kButtonSide);
    button->setButtonType(FluToolButtonType::Jog);
    button->setIconSize(20);
    button->setTextSize(12);
    return button;
}

FluToolButton* makeJogButton(QWidget* parent, FluIconType::IconName icon)
{
    FluToolButton* button = makeJogButton(parent);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

// Hands both labels back through the reference parameters, so the caller's pointers are set only
// after this call. The caption stays empty until retranslateUi fills it; the stretch between the
// labels pushes the unit to the right edge.
QWidget* makeCaptionRow(QWidget* parent, FluText*& caption, FluText*& unit, const QString& unitText)
{
    auto* row = new QWidget(parent);
    FluScale::setFixedWidth(row, kColumnWidth);
    auto* layout = new FluHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    caption = new FluText(row);
    unit = new FluText(unitText, row);
    // The style rule in applyStyleSheet finds the unit labels by this object name, so the two
    // strings must change together.
    unit->setObjectName(QStringLiteral("JogUnit"));
    layout->addWidget(caption);
    layout->addStretch();
    layout->addWidget(unit);
    return row;
}
} // namespace

// Builds every child before retranslateUi and applyStyleSheet run at its end, since both use the
// label pointers unchecked. It runs before createConnections, so the starting index and feed set
// here reach no slot of the pad.
void JogWidgetPrivate::setupUi(QWidget* pad)
{
    auto* layout = new FluHBoxLayout(pad);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* grid = new FluGridLayout();
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    buttonAMinus = makeJogButton(pad, FluIconType::JogRotateCCW);
    buttonYPlus = makeJogButton(pad, FluIconType::JogBack);
    buttonAPlus = makeJogButton(pad, FluIconType::JogRotateCW);
    buttonXMinus = makeJogButton(pad, FluIconType::JogLeft);
    buttonStop = makeJogButton(pad);
    buttonStop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttonXPlus = makeJogButton(pad, FluIconType::JogRight);
    buttonZPlus = makeJogButton(pad, FluIconType::JogBottom);
    buttonYMinus = makeJogButton(pad, FluIconType::JogFront);
    buttonZMinus = makeJogButton(pad, FluIconType::JogTop);
    // Listed row by row as they appear on the pad: the position in this array alone decides the
    // cell.
    const std::array<FluToolButton*, 9> cells{buttonAMinus, buttonYPlus, buttonAPlus,  buttonXMinus, buttonStop,
                                              buttonXPlus,  buttonZPlus, buttonYMinus, buttonZMinus};
    // Three cells to a row: i = 5, buttonXPlus, lands in row 1, column 2, to the right of Stop at
    // i = 4.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        grid->addWidget(cells[static_cast<size_t>(i)], i / 3, i % 3);
        cells[static_cast<size_t>(i)]->applyStyleSheet();
    }
    layout->addLayout(grid);

    auto* column = new FluVBoxLayout();
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeCaptionRow(pad, textStep, textStepUnit, QStringLiteral("mm")));
    comboStep = new FluComboBox(pad);
    FluScale::setFixedSize(comboStep, kColumnWidth, 32);
    // These texts must match kJogSteps in order and number, because the slot receives only the
    // index and looks the step up there.
    comboStep->setItemTexts({QStringLiteral("0.01"), QStringLiteral("0.1"), QStringLiteral("1"), QStringLiteral("5"),
                             QStringLiteral("10"), QStringLiteral("50")});
    comboStep->setPopupFixedCandidate(static_cast<int>(kJogSteps.size()));
    comboStep->setIndex(kDefaultStepIndex);
    comboStep->applyStyleSheet();
    column->addWidget(comboStep);
    column->addWidget(makeCaptionRow(pad, textFeed, textFeedUnit, QStringLiteral("mm/sec")));
    spinFeed = new FluDoubleSpinBox(pad);
    FluScale::setFixedSize(spinFeed, kColumnWidth, 32);
    spinFeed->setMinimum(0.0);
    spinFeed->setMaximum(kFeedFieldMaximum);
    // 100 mm/sec is the 6000 mm/min that jogFeed starts with. No slot is connected yet to carry a
    // change over, so the two must be edited together.
    spinFeed->setValue(100.0);
    spinFeed->applyStyleSheet();
    column->addWidget(spinFeed);
    layout->addLayout(column);

    retranslateUi(pad);
    applyStyleSheet(pad);
}

// Ends in showUnits because the inch units are translated words too; the numbers in the step list
// and the feed field are left alone.
void JogWidgetPrivate::retranslateUi(QWidget*)
{
    textStep->setText(QCoreApplication::translate("JogWidget", "Jog Step"));
    textFeed->setText(QCoreApplication::translate("JogWidget", "Feed Rate"));
    buttonStop->setText(QCoreApplication::translate("JogWidget", "Stop"));
    showUnits();
}

// Changes the captions only. The numbers beside them are converted by setJogSpeedSec, which sets
// feedPerSecond before it calls this.
void JogWidgetPrivate::showUnits()
{
    // Millimetres are a symbol in every language; the inch is a word, translated whole with its time.
    const bool perSecond = q_ptr->feedPerSecond;
    if (ViewWindow::installedUnitMm()) {
        textStepUnit->setText(QStringLiteral("mm"));
        textFeedUnit->setText(perSecond ? QStringLiteral("mm/sec") : QStringLiteral("mm/min"));
        return;
    }
    textStepUnit->setText(QCoreApplication::translate("JogWidget", "inch"));
    textFeedUnit->setText(perSecond ? QCoreApplication::translate("JogWidget", "inch/sec")
                                    : QCoreApplication::translate("JogWidget", "inch/min"));
}

void JogWidgetPrivate::applyStyleSheet(QWidget* pad)
{
    // The unit captions are grey in both themes.
    pad->setStyleSheet(QStringLiteral("#JogUnit{color:#999;}"));
    for (FluText* text : {textStep, textStepUnit, textFeed, textFeedUnit})
        text->applyStyleSheet();
}

// The connections come last: they need the children setupUi creates, and the starting values must
// not be sent to the window as if the user had chosen them.
JogWidget::JogWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<JogWidgetPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    createConnections();
}

// Defaulted here and not in the header, because unique_ptr needs the complete JogWidgetPrivate to
// delete it.
JogWidget::~JogWidget() = default;

// Index 2 gives 1 mm; -1, as for an empty choice, and 6, one past the end, both give 10 mm.
double JogWidget::getStepFromIndex(int index)
{
    return index >= 0 && index < static_cast<int>(kJogSteps.size()) ? kJogSteps[static_cast<size_t>(index)]
                                                                    : kJogSteps[kDefaultStepIndex];
}

// Reads the canvas unit afresh, so calling it with the same argument also brings the pad up to
// date after that unit has changed.
void JogWidget::setJogSpeedSec(bool perSecond)
{
    feedPerSecond = perSecond;
    const bool mm = ViewWindow::installedUnitMm();
    d->showUnits();

    // The choice is kept by index, since the texts differ between units: index 4 reads "10" in
    // millimetres and "0.3937" in inches.
    const int index = d->comboStep->getIndex();
    QList<QString> items;
    for (double step : kJogSteps)
        items << (mm ? QString::number(step, 'g', 6)
                     : QString::number(step / RS_Units::MillimetresPerInch, 'f', kInchStepDecimals));
    d->comboStep->setItemTexts(items);
    d->comboStep->setIndex(index);
    d->comboStep->applyPopupItemData();

    // The same feed in the new units; nothing is sent.
    const QSignalBlocker blocker(d->spinFeed);
    // Worked from the stored mm/min and not from the number on show: 6000 becomes 100 mm/sec, or
    // about 3.937 inch/sec. With signals unblocked, the field's rounded value would come back
    // through onJogSpeedValueChanged and shift jogFeed at each switch of units.
    d->spinFeed->setValue(jogFeed / (mm ? 1.0 : RS_Units::MillimetresPerInch)
                          / (perSecond ? RS_Units::SecondsPerMinute : 1.0));
}

// One choice sets the step of X and Y and that of Z alike, in millimetres even when the list shows
// inches.
void JogWidget::onJogXYStepIndexChanged(int index)
{
    const double step = getStepFromIndex(index);
    if (JogWindow* window = JogWindow::get()) {
        window->onJogXYStepValueChanged(step);
        window->onJogZStepValueChanged(step);
    }
}

// The reverse of the conversion in setJogSpeedSec: 2 inch/sec is 50.8 mm/sec, then 3048 mm/min.
// The result is stored even when no window is installed, so getJogFeed and a later change of units
// still have it.
void JogWidget::onJogSpeedValueChanged(double value)
{
    const double mm = ViewWindow::installedUnitMm() ? value : value * RS_Units::MillimetresPerInch;
    jogFeed = feedPerSecond ? RS_Units::perSecondToPerMinute(mm) : mm;
    if (JogWindow* window = JogWindow::get())
        window->onJogSpeedValueChanged(jogFeed);
}

// Meant to run once, from the constructor: a second call would connect everything again and send
// each command twice.
void JogWidget::createConnections()
{
    connect(d->comboStep, &FluComboBox::indexChanged, this, &JogWidget::onJogXYStepIndexChanged);
    connect(d->spinFeed, &QDoubleSpinBox::valueChanged, this, &JogWidget::onJogSpeedValueChanged);
    // Each button reaches the window installed at the time of the press, not at construction.
    const auto wire = [this](FluToolButton* button, void (JogWindow::*pressed)(), void (JogWindow::*released)()) {
        // The member pointer is captured by value because wire's parameters are gone by the time
        // the button is pressed.
        connect(button, &FluToolButton::pressed, this, [pressed] {
            if (JogWindow* window = JogWindow::get())
                (window->*pressed)();
        });
        connect(button, &FluToolButton::released, this, [released] {
            if (JogWindow* window = JogWindow::get())
                (window->*released)();
        });
    };
    // Both parameters of wire have the same type, so a swapped press and release, or a wrong axis,
    // would still compile.
    wire(d->buttonXMinus, &JogWindow::onJogXMinusPressed, &JogWindow::onJogXMinusReleased);
    wire(d->buttonXPlus, &JogWindow::onJogXPlusPressed, &JogWindow::onJogXPlusReleased);
    wire(d->buttonYMinus, &JogWindow::onJogYMinusPressed, &JogWindow::onJogYMinusReleased);
    wire(d->buttonYPlus, &JogWindow::onJogYPlusPressed, &JogWindow::onJogYPlusReleased);
    wire(d->buttonZMinus, &JogWindow::onJogZMinusPressed, &JogWindow::onJogZMinusReleased);
    wire(d->buttonZPlus, &JogWindow::onJogZPlusPressed, &JogWindow::onJogZPlusReleased);
    wire(d->buttonAMinus, &JogWindow::onJogAMinusPressed, &JogWindow::onJogAMinusReleased);
    wire(d->buttonAPlus, &JogWindow::onJogAPlusPressed, &JogWindow::onJogAPlusReleased);
    // Stop is a single command with no held state, so it takes clicked in place of a press and
    // release pair.
    connect(d->buttonStop, &FluToolButton::clicked, this, [] {
        if (JogWindow* window = JogWindow::get())
            window->onJogStopClicked();
    });
}
