// The main tool bar of a design page: its buttons reach the main window and the facade, its mode selector the
// device's modes.
#include "maintoolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <algorithm>
#include <iterator>

#include "flumodecombobox.h"
#include "flutoolbutton.h"
#include "fluscale.h"
#include "formfollow.h"
#include "maintoolbarprivate.h"
#include "machinemodewindow.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "viewwindow.h"

namespace {
constexpr int kBarHeight = 48;
constexpr int kMainMenuButtonWidth = 70;
constexpr int kBarButtonSize = 48;
constexpr int kBarIconSize = 20;
// The separator keeps its pixel size on every screen.
constexpr int kLineWidth = 1;
constexpr int kLineHeight = 20;
constexpr int kLineMargin = 4;
constexpr int kModeWidth = 140;
constexpr int kModePopupWidth = 160;

struct ModeEntry {
    const char* name;
    FluIconType::IconName icon;
    const char* text;
};

const ModeEntry kModes[] = {
    {"Laser", FluIconType::ModeLaser, QT_TRANSLATE_NOOP("MainToolBar", "Laser Mode")},
    {"Knife", FluIconType::ModeKnife, QT_TRANSLATE_NOOP("MainToolBar", "Cutter Mode")},
    {"Pen", FluIconType::ModePen, QT_TRANSLATE_NOOP("MainToolBar", "Pen Mode")},
    {"CNC", FluIconType::ModeCNC, QT_TRANSLATE_NOOP("MainToolBar", "CNC Mode")},
    {"Rotation", FluIconType::ModeRotation, QT_TRANSLATE_NOOP("MainToolBar", "Rotation Mode")},
};
// The selector's entries before a device names its own: the first three modes.
const char* const kDefaultModeNames[] = {"Laser", "Knife", "Pen"};

FluToolButton* makeBarButton(QWidget* parent, int width, FluIconType::IconName icon)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, width, kBarButtonSize);
    button->setIcon(icon);
    button->setIconSize(kBarIconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setButtonType(FluToolButtonType::MenuButton);
    button->applyStyleSheet();
    return button;
}
} // namespace

void MainToolBarPrivate::setupUi(QWidget* bar)
{
    bar->setObjectName(QStringLiteral("MainToolBar"));
    barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(bar);
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    bodyLayout = new QHBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    buttonMenu = makeBarButton(body, kMainMenuButtonWidth, FluIconType::MainIcon);
    buttonMenu->setIndicatorType(FluToolButtonIndicatorType::SeparateMove);
    buttonMenu->applyStyleSheet();
    buttonSave = makeBarButton(body, kBarButtonSize, FluIconType::FileSave);
    lineLayout = new QHBoxLayout();
    lineLayout->setSpacing(0);
    lineLayout->setContentsMargins(kLineMargin, 0, kLineMargin, 0);
    line = new QFrame(body);
    line->setObjectName(QStringLiteral("Line"));
    line->setFixedSize(kLineWidth, kLineHeight);
    lineLayout->addWidget(line);
    buttonUndo = makeBarButton(body, kBarButtonSize, FluIconType::Undo2);
    buttonUndo->setEnabled(false);
    buttonUndo->applyStyleSheet();
    buttonRedo = makeBarButton(body, kBarButtonSize, FluIconType::Redo2);
    buttonRedo->setEnabled(false);
    buttonRedo->applyStyleSheet();

    comboMode = new FluModeComboBox(body);
    FluScale::setFixedWidth(comboMode, kModeWidth);
    comboMode->setPopupFixedWidth(kModePopupWidth);
    comboMode->setIcon(FluIconType::ModeLaser);
    comboMode->setIconSize(kBarIconSize);
    comboMode->setText(MainToolBar::tr(kModes[0].text));
    comboMode->setPopupAlignment(Qt::AlignRight);
    comboMode->setItemIconSize(kBarIconSize);
    comboMode->setVisible(false);
    for (const char* name : kDefaultModeNames)
        modeNames << QLatin1String(name);

    bodyLayout->addWidget(buttonMenu);
    bodyLayout->addWidget(buttonSave);
    bodyLayout->addLayout(lineLayout);
    bodyLayout->addWidget(buttonUndo);
    bodyLayout->addWidget(buttonRedo);
    bodyLayout->addStretch();
    bodyLayout->addWidget(comboMode);
    barLayout->addWidget(body);
    FluScale::setFixedHeight(bar, kBarHeight);
    retranslateUi(bar);
    applyStyleSheet(bar);
}

void MainToolBarPrivate::retranslateUi(QWidget*)
{
    // The device's own entries in the new language, at the same index: the three first modes in their place would
    // show another mode than the one the machine works in.
    const int index = comboMode->getIndex();
    fillModes(modeNames);
    comboMode->setIndex(index);
}

void MainToolBarPrivate::fillModes(const QList<QString>& names)
{
    modeNames = names;
    QList<FluIconType::IconName> icons;
    QList<QString> texts;
    for (const QString& name : names) {
        const auto known = std::find_if(std::begin(kModes), std::end(kModes),
                                        [&name](const ModeEntry& mode) { return name == QLatin1String(mode.name); });
        // A name outside the known modes keeps its place under its own name, so entry i stays the device's mode i
        // and a pick never selects a neighbouring mode.
        icons << (known != std::end(kModes) ? known->icon : FluIconType::ModeLaser);
        texts << (known != std::end(kModes) ? MainToolBar::tr(known->text) : name);
    }
    comboMode->setItemIcons(icons);
    comboMode->setItemTexts(texts);
    comboMode->applyPopupItemData();
}

void MainToolBarPrivate::applyStyleSheet(QWidget* bar)
{
    // One look in both themes: the strip is always dark.
    bar->setStyleSheet(QStringLiteral("#Body{background:#36383B;}#Line{background:#545458;}"));
}

void MainToolBarPrivate::createConnections()
{
    connect(buttonSave, &FluToolButton::clicked, q_ptr, [] {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onFileSaveClicked();
    });
    connect(buttonUndo, &FluToolButton::clicked, q_ptr, [] {
        if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
            facade->slotEditUndo();
    });
    connect(buttonRedo, &FluToolButton::clicked, q_ptr, [] {
        if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
            facade->slotEditRedo();
    });
    connect(comboMode, &FluModeComboBox::indexChanged, q_ptr, [](int index) {
        if (MachineModeWindow* window = MachineModeWindow::get())
            window->onDeviceModeIndexChanged(index);
    });
}

MainToolBar::MainToolBar(QWidget* parent) : QWidget(parent), d(std::make_unique<MainToolBarPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
}

MainToolBar::~MainToolBar() = default;

void MainToolBar::setUndoEnable(bool enable)
{
    d->buttonUndo->setEnabled(enable);
    d->buttonUndo->applyStyleSheet();
}

void MainToolBar::setRedoEnable(bool enable)
{
    d->buttonRedo->setEnabled(enable);
    d->buttonRedo->applyStyleSheet();
}

void MainToolBar::setModeVisible(bool visible) { d->comboMode->setVisible(visible); }

void MainToolBar::setCurrentMode(int index) { d->comboMode->setIndex(index); }

void MainToolBar::setModeNames(const QList<QString>& names)
{
    // The same names keep their entries: every tab is told the modes again whenever one is picked, and the popup
    // row being clicked must not be rebuilt under the click.
    if (names != d->modeNames)
        d->fillModes(names);
    d->comboMode->setIndex(0);
}

void MainToolBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The main window owns the menu; it is attached again on every show.
    if (const ViewWindow* window = ViewWindow::get())
        d->buttonMenu->setMenu(window->getMenuMain());
}
