// The jog palette.
#include "palettemove.h"

#include "dialogbody.h"
#include "fludoublespinbox.h"
#include "fluevent.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "jogwindow.h"
#include "machinereadoutwindow.h"
#include "palettemoveprivate.h"
#include "rs_units.h"

namespace {
// Builds a jog panel and ties it to two windows that are fetched through get() at the moment of
// use. Presses, releases and field changes go out to JogWindow through the lambdas made in
// createConnections; positions come in when the DeviceCoordInfo event runs onDeviceCoordInfoEvent,
// which reads MachineReadoutWindow. The kMovePad table supplies icons and commands, and one cell
// index ties together the table, the grid place and the pad array. The constructor runs setupUi
// before createConnections, because the connections need the widgets it creates.
constexpr int kMovePadSide = 32;
constexpr int kMoveIconSize = 20;
constexpr int kMoveTextSize = 12;
constexpr int kMoveFieldWidth = 160;
constexpr int kMoveFieldHeight = 32;
constexpr double kMoveStepDefault = 10.0;
constexpr double kMoveSpeedMaximum = 200.0;
constexpr double kMoveSpeedDefault = 100.0;
// The speed field shows mm/s; the main window takes jog feeds in mm/min.
constexpr int kMoveCentre = 4;

using JogCommand = void (JogWindow::*)();
// The commands are member pointers of JogWindow, null in the centre cell, so code that walks the
// table must treat kMoveCentre apart before it calls them.
struct PadCell {
    FluIconType::IconName icon;
    JogCommand pressed;
    JogCommand released;
};
// Row-major from the top left; the centre is the Stop button. The rotate buttons turn the rotary (A) axis.
const PadCell kMovePad[9] = {
    {FluIconType::JogRotateCCW, &JogWindow::onJogAMinusPressed, &JogWindow::onJogAMinusReleased},
    {FluIconType::JogBack, &JogWindow::onJogYMinusPressed, &JogWindow::onJogYMinusReleased},
    {FluIconType::JogRotateCW, &JogWindow::onJogAPlusPressed, &JogWindow::onJogAPlusReleased},
    {FluIconType::JogLeft, &JogWindow::onJogXMinusPressed, &JogWindow::onJogXMinusReleased},
    {FluIconType::JogBack, nullptr, nullptr},
    {FluIconType::JogRight, &JogWindow::onJogXPlusPressed, &JogWindow::onJogXPlusReleased},
    {FluIconType::JogBottom, &JogWindow::onJogZPlusPressed, &JogWindow::onJogZPlusReleased},
    {FluIconType::JogFront, &JogWindow::onJogYPlusPressed, &JogWindow::onJogYPlusReleased},
    {FluIconType::JogTop, &JogWindow::onJogZMinusPressed, &JogWindow::onJogZMinusReleased},
};

// Looks the window up on each call, so a button does nothing while there is none. The command
// itself is not checked and must not be null.
void callJog(JogCommand command)
{
    if (JogWindow* window = JogWindow::get())
        (window->*command)();
}

FluDoubleSpinBox* moveField(QWidget* parent, double value)
{
    auto* field = new FluDoubleSpinBox(parent);
    field->setValue(value);
    FluScale::setFixedSize(field, kMoveFieldWidth, kMoveFieldHeight);
    field->applyStyleSheet();
    return field;
}
} // namespace

void PaletteMovePrivate::setupUi(QWidget* palette)
{
    body = addDialogBody(palette);
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(16, 16, 16, 16);

    title = new FluText(body);
    auto* positionRow = new FluHBoxLayout();
    positionRow->setSpacing(16);
    positionRow->setContentsMargins(0, 4, 0, 24);
    // Same form as the "%c: %.3f" text of onDeviceCoordInfoEvent, so the labels read as zero
    // positions until the first update.
    const char* const axes[3] = {"X: 0.000", "Y: 0.000", "Z: 0.000"};
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] = new FluText(QString::fromLatin1(axes[axis]), body);
        positionRow->addWidget(position[axis]);
    }
    positionRow->addStretch();

    auto* padGrid = new FluGridLayout();
    padGrid->setSpacing(8);
    padGrid->setContentsMargins(0, 0, 0, 0);
    for (int cell = 0; cell < 9; ++cell) {
        auto* button = new FluToolButton(body);
        FluScale::setFixedSize(button, kMovePadSide, kMovePadSide);
        button->setButtonType(FluToolButtonType::Jog);
        button->setTextSize(kMoveTextSize);
        if (cell == kMoveCentre) {
            button->setText(QStringLiteral("Stop"));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            button->setIcon(kMovePad[cell].icon);
            button->setIconSize(kMoveIconSize);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        button->applyStyleSheet();
        // Turns the row-major index into a grid place: cell 5 goes to row 1, column 2, the
        // right-hand jog button.
        padGrid->addWidget(button, cell / 3, cell % 3);
        pad[cell] = button;
    }
    auto* padColumn = new FluVBoxLayout();
    padColumn->setContentsMargins(0, 0, 0, 0);
    padColumn->addLayout(padGrid);
    padColumn->addStretch();

    auto* fieldColumn = new FluVBoxLayout();
    fieldColumn->setSpacing(0);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    labelStepXY = new FluText(body);
    stepXY = moveField(body, kMoveStepDefault);
    labelStepZ = new FluText(body);
    stepZ = moveField(body, kMoveStepDefault);
    labelSpeed = new FluText(body);
    speed = moveField(body, kMoveSpeedDefault);
    speed->setRange(0.0, kMoveSpeedMaximum);
    // Set a second time because moveField gave the value before this range applied, and the
    // field's earlier limits might have changed it.
    speed->setValue(kMoveSpeedDefault);
    for (QWidget* widget :
         {static_cast<QWidget*>(labelStepXY), static_cast<QWidget*>(stepXY), static_cast<QWidget*>(labelStepZ),
          static_cast<QWidget*>(stepZ), static_cast<QWidget*>(labelSpeed), static_cast<QWidget*>(speed)})
        fieldColumn->addWidget(widget);
    fieldColumn->addStretch();

    auto* jogRow = new FluHBoxLayout();
    jogRow->setSpacing(0);
    jogRow->setContentsMargins(0, 0, 0, 0);
    jogRow->addLayout(padColumn);
    jogRow->addStretch();
    jogRow->addLayout(fieldColumn);

    column->addWidget(title);
    column->addLayout(positionRow);
    column->addLayout(jogRow);
    column->addStretch();
    // Both calls use the labels and pad buttons through their pointers, so they come after the
    // last widget is created.
    retranslateUi(palette);
    applyStyleSheet(palette);
}

// Covers the title and the field labels; the position texts are left alone, as they hold live
// values.
void PaletteMovePrivate::retranslateUi(QWidget*)
{
    title->setText(PaletteMove::tr("机器坐标"));
    labelStepXY->setText(PaletteMove::tr("XY步距（mm）"));
    labelStepZ->setText(PaletteMove::tr("Z步距（mm）"));
    labelSpeed->setText(PaletteMove::tr("速度（mm/s）"));
}

void PaletteMovePrivate::applyStyleSheet(QWidget* palette)
{
    // The rule selects by object name, so the colour reaches the widget named Body and is not
    // inherited as a background rule by the fields and buttons inside it.
    const QColor background = themeMode == FluThemeType::Dark ? QColor(0x43, 0x43, 0x43) : QColor(Qt::white);
    palette->setStyleSheet(QStringLiteral("#Body{background:%1;}").arg(FluUtils::colorToARGB(background)));
    for (FluText* text : {title, position[0], position[1], position[2], labelStepXY, labelStepZ, labelSpeed})
        text->applyStyleSheet();
    for (FluToolButton* button : pad)
        button->applyStyleSheet();
}

// Runs once after setupUi; a second call would double every command. The defaults set in setupUi
// precede these connections, so they are not sent to the window from here. Using q_ptr as context
// ends the connections when the palette is destroyed.
void PaletteMovePrivate::createConnections()
{
    for (int cell = 0; cell < 9; ++cell) {
        const PadCell& jog = kMovePad[cell];
        if (cell == kMoveCentre) {
            connect(pad[cell], &FluToolButton::clicked, q_ptr, [] { callJog(&JogWindow::onJogStopClicked); });
            continue;
        }
        // Jogging is tied to holding the button: one command on press, its counterpart on release.
        // The lambda copies the table cell, so it does not depend on the loop's reference.
        connect(pad[cell], &FluToolButton::pressed, q_ptr, [jog] { callJog(jog.pressed); });
        connect(pad[cell], &FluToolButton::released, q_ptr, [jog] { callJog(jog.released); });
    }
    connect(stepXY, &FluDoubleSpinBox::valueChanged, q_ptr, [](double step) {
        if (JogWindow* window = JogWindow::get())
            window->onJogXYStepValueChanged(step);
    });
    connect(stepZ, &FluDoubleSpinBox::valueChanged, q_ptr, [](double step) {
        if (JogWindow* window = JogWindow::get())
            window->onJogZStepValueChanged(step);
    });
    connect(speed, &FluDoubleSpinBox::valueChanged, q_ptr, [](double perSecond) {
        // The default of 100 mm/s goes out as 6000 mm/min, and the field's upper limit of 200 as
        // 12000.
        if (JogWindow* window = JogWindow::get())
            window->onJogSpeedValueChanged(RS_Units::perSecondToPerMinute(perSecond));
    });
}

// The event is just a signal to read again; the values come from the window. Without a window, or
// with fewer than three coordinates, the absent axes show zero: {12.5, 3} gives "X: 12.500", "Y:
// 3.000" and "Z: 0.000".
void PaletteMovePrivate::onDeviceCoordInfoEvent(QVariantMap)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    const QList<double> coord = window ? window->getDeviceMachineCoord() : QList<double>();
    for (int axis = 0; axis < 3; ++axis) {
        const double value = axis < coord.size() ? coord.at(axis) : 0.0;
        position[axis]->setText(QString::asprintf("%c: %.3f", "XYZ"[axis], value));
    }
}

PaletteMove::PaletteMove(QWidget* parent) : QWidget(parent), d(std::make_unique<PaletteMovePrivate>(this))
{
    FormFollow::follow(d.get(), this);
    // The receiver is given by name as text, so renaming onDeviceCoordInfoEvent means changing
    // this string too; the compiler does not compare them.
    d->coordEvent = new FluEvent(QStringLiteral("DeviceCoordInfo"), QStringLiteral("onDeviceCoordInfoEvent"), d.get());
    d->coordEvent->registerAndInit();
    d->setupUi(this);
    d->createConnections();
}

// Defined here because the unique_ptr needs the complete PaletteMovePrivate to delete it, and the
// header just declares that class.
PaletteMove::~PaletteMove() = default;

QStringList PaletteMove::positionTexts() const
{
    return {d->position[0]->text(), d->position[1]->text(), d->position[2]->text()};
}
