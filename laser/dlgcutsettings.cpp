// The layer parameter dialog and the scan-offset entry dialog.
#include "dlgcutsettings.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>

#include "dialogbody.h"
#include "dlgcutsettingsprivate.h"
#include "fluscale.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "flupushbutton.h"
#include "fluthemefollow.h"
#include "fluvboxlayout.h"
#include "layersettingsform.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace {

// Builds two dialogs of fixed size from a body widget, layouts and a shared maker of 80 by 32
// buttons. The layer dialog keeps one page for each engrave mode and, each time it is shown, asks
// the application facade for the layer's mode, turns to that page and fills in name and colour.
// The layer id must therefore be set before showing. The scan-offset dialog offers three numbers
// to edit, and its own texts and colours stay the same in every language and theme.
FluPushButton* cutPushButton(QWidget* parent, FluPushButtonType::ButtonMode type)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedSize(button, 80, 32);
    button->setButtonType(type);
    button->applyStyleSheet();
    return button;
}
} // namespace

void DlgCutSettingsPrivate::setupUi()
{
    FluScale::setFixedSize(q_ptr, 560, 640);
    body = addDialogBody(q_ptr);
    auto* layout = new FluVBoxLayout(body);
    layout->setSpacing(0);
    layout->setContentsMargins(24, 24, 24, 32);
    stack = new QStackedWidget(body);
    // The array position is the engrave mode, and the loop below adds the pages in that order so
    // that the stack index is the same number. Changing the order here would show the wrong page
    // for a mode.
    pages[0] = new LayerLineSettings(stack);
    pages[1] = new LayerFillSettings(stack);
    pages[2] = new LayerImageSettings(stack);
    for (LayerSettingsForm* page : pages)
        stack->addWidget(page);
    // The stretch factor gives the pages all spare height and keeps the buttons at the bottom.
    layout->addWidget(stack, 1);
    auto* row = new FluHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto* inner = new FluHBoxLayout();
    inner->setSpacing(16);
    inner->setContentsMargins(0, 0, 0, 0);
    btnCancel = cutPushButton(body, FluPushButtonType::General);
    btnConfirm = cutPushButton(body, FluPushButtonType::Highlight);
    inner->addWidget(btnCancel);
    inner->addWidget(btnConfirm);
    row->addLayout(inner);
    layout->addLayout(row);
    // Has to come after the buttons are made, as it sets their texts without a null check.
    retranslateUi();
    applyStyleSheet();
}

void DlgCutSettingsPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgCutSettings::tr("图层参数"));
    btnCancel->setText(DlgCutSettings::tr("取消"));
    btnConfirm->setText(DlgCutSettings::tr("确定"));
}

// Uses only q_ptr and themeMode, so a theme change can call it before the children exist. The
// selector matches the body by its object name.
void DlgCutSettingsPrivate::applyStyleSheet()
{
    q_ptr->setStyleSheet(themeMode == FluThemeType::Dark ? QStringLiteral("#Body{background:#434343;}")
                                                         : QStringLiteral("#Body{background:#FFF;}"));
}

DlgCutSettings::DlgCutSettings(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgCutSettingsPrivate>(this))
{
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(); });
    d->setupUi();
    // Must follow setupUi, as the buttons are null before it.
    connect(d->btnCancel, &FluPushButton::clicked, this, &QDialog::reject);
    connect(d->btnConfirm, &FluPushButton::clicked, this, &QDialog::accept);
}

DlgCutSettings::~DlgCutSettings() = default;

QStackedWidget* DlgCutSettings::pages() const { return d->stack; }

LayerSettingsForm* DlgCutSettings::page(int mode) const { return mode >= 0 && mode < 3 ? d->pages[mode] : nullptr; }

void DlgCutSettings::showEvent(QShowEvent* event)
{
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    // With no facade the dialog still opens, on the page last shown and with its fields unchanged.
    if (facade == nullptr) {
        QDialog::showEvent(event);
        return;
    }
    const int mode = facade->getLayerMode(layerId);
    // Mode 1 turns to the fill page. A mode outside 0 to 2 leaves the stack where it was, since Qt
    // ignores an index with no page, and page() then gives null so no form is filled.
    d->stack->setCurrentIndex(mode);
    if (LayerSettingsForm* form = page(mode)) {
        form->setName(QString::fromStdString(facade->getLayerName(layerId)));
        form->setColor(facade->getLayerColor(layerId));
    }
    QDialog::showEvent(event);
}

void DlgCutSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QDialog::changeEvent(event);
}

// --- Scan offset entry ---

void DlgScanOffsetAddPrivate::setupUi(QDialog* dialog)
{
    FluScale::setFixedSize(dialog, 560, 320);
    QWidget* body = addDialogBody(dialog);
    auto* layout = new FluVBoxLayout(body);
    layout->setSpacing(25);
    layout->setContentsMargins(20, 32, 20, 32);
    auto* grid = new FluGridLayout();
    grid->setSpacing(12);
    grid->setContentsMargins(0, 0, 0, 0);
    auto box = [&](double value) {
        auto* b = new FluDoubleSpinBox(body);
        FluScale::setFixedSize(b, 137, 32);
        // The range comes before the value because a Qt spin box clamps to its current range,
        // whose default maximum of 99.99 would cut the speed of 500.
        b->setRange(0, 1000);
        b->setValue(value);
        return b;
    };
    speed = box(500);
    lineOffset = box(10);
    initialOffset = box(2);
    const QString unit = QStringLiteral("mm/s");
    // Each value takes three columns for label, box and unit: speed fills 0 to 2 and line offset 3
    // to 5 of the first row, and initial offset sits below speed.
    grid->addWidget(new QLabel(QStringLiteral("速度"), body), 0, 0);
    grid->addWidget(speed, 0, 1);
    grid->addWidget(new QLabel(unit, body), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("线条偏移"), body), 0, 3);
    grid->addWidget(lineOffset, 0, 4);
    grid->addWidget(new QLabel(unit, body), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("初始偏移"), body), 1, 0);
    grid->addWidget(initialOffset, 1, 1);
    grid->addWidget(new QLabel(unit, body), 1, 2);
    layout->addLayout(grid);
    auto* note = new FluHBoxLayout();
    note->setSpacing(8);
    note->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(body);
    picture->setFixedSize(24, 24);
    picture->setPixmap(QPixmap(QStringLiteral(":/res/drawable/img_prompt_message_3x.png"))
                           .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* text =
        new QLabel(QStringLiteral("If you are entering values provided by the maker of your machine,be sure you "
                                  "are in the correct units first(usually mm)"),
                   body);
    text->setWordWrap(true);
    // Top alignment keeps the icon beside the first line when the text wraps.
    note->addWidget(picture, 0, Qt::AlignTop);
    note->addWidget(text, 1);
    layout->addLayout(note);
    layout->addStretch();
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnCancel = cutPushButton(body, FluPushButtonType::Restore);
    btnConfirm = cutPushButton(body, FluPushButtonType::Highlight);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnConfirm);
    // The stretch follows the buttons here, so they sit at the left, unlike in the layer dialog.
    buttons->addStretch();
    layout->addLayout(buttons);
    retranslateUi();
    applyStyleSheet();
}

// The entry's texts are the same in every language.
void DlgScanOffsetAddPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(QStringLiteral("扫描偏移添加"));
    btnCancel->setText(QStringLiteral("取消"));
    btnConfirm->setText(QStringLiteral("确定"));
}

void DlgScanOffsetAddPrivate::applyStyleSheet()
{
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:#FFF;}QLabel{color:#000000;}"));
}

DlgScanOffsetAdd::DlgScanOffsetAdd(QWidget* parent)
    : QDialog(parent), d(std::make_unique<DlgScanOffsetAddPrivate>(this))
{
    d->setupUi(this);
    // Confirm has no receiver yet: where an entry is kept is not settled.
    connect(d->btnCancel, &FluPushButton::clicked, this, &QDialog::reject);
}

DlgScanOffsetAdd::~DlgScanOffsetAdd() = default;
