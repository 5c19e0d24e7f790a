// The material library dialog's parameter forms.
#include "materialparameterform.h"

#include <QEvent>
#include <QLabel>

#include "flucheckbox.h"
#include "flucombobox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "fluscale.h"
#include "fluvboxlayout.h"
#include "materialparameterformprivate.h"

namespace {
// Lays out a parameter form as a grid of rows, each with a caption, an edit and mostly a unit, and
// picks the rows by the form's kind. Labels are created without text and recorded with their
// source strings; retranslateUi then sets them all, at the end of setupUi and again on a language
// change. The values typed in the edits are not read here.
constexpr int kFormEditWidth = 160;
constexpr int kFormShortEditWidth = 80;
constexpr int kFormEditHeight = 32;

// The name is optional: null leaves the edit without one. The text is read as Latin-1, so it suits
// plain numbers but not translated words.
FluLineEdit* formLineEdit(QWidget* parent, const char* objectName, int width, const char* text)
{
    auto* edit = new FluLineEdit(parent);
    if (objectName != nullptr)
        edit->setObjectName(QString::fromLatin1(objectName));
    FluScale::setFixedSize(edit, width, kFormEditHeight);
    edit->setText(QString::fromLatin1(text));
    edit->applyStyleSheet();
    return edit;
}
} // namespace

void MaterialParameterFormPrivate::setupUi()
{
    QWidget* q = q_ptr;
    auto label = [&](const char* text) {
        auto* l = new QLabel(q);
        // Only the pointer to the text is stored, so it must outlive the form, as a string literal
        // does.
        labels.append({l, text});
        return l;
    };
    layout = new FluVBoxLayout(q);
    layout->setSpacing(18);
    layout->setContentsMargins(0, 24, 0, 0);
    grid = new FluGridLayout();
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    // Created before the rows because its place depends on the kind: inside the overscan row for
    // fill and image, below the grid for the line kinds.
    air = new FluCheckBox(q);
    air->setChecked(true);

    // The last widget added to a row advances the counter. The image form has its mode in row 0,
    // speed in 1, power in 2, interval in 3 and overscan in 4; the fill form has no mode row, so
    // its speed starts at 0.
    int row = 0;
    if (kind == MaterialParameterForm::Kind::ImageEngrave) {
        grid->addWidget(label(QT_TRANSLATE_NOOP("MaterialParameterForm", "图像模式")), row, 0);
        imageMode = new FluComboBox(q);
        FluScale::setFixedHeight(imageMode, kFormEditHeight);
        imageMode->applyStyleSheet();
        grid->addWidget(imageMode, row++, 1, 1, 2);
    }
    speed = formLineEdit(q, "EdtSpeed", kFormEditWidth, "20.00");
    grid->addWidget(label(QT_TRANSLATE_NOOP("MaterialParameterForm", "速度")), row, 0);
    grid->addWidget(speed, row, 1);
    grid->addWidget(label("mm/s"), row++, 2);
    power = formLineEdit(q, "EdtPower", kFormEditWidth, "10.00");
    grid->addWidget(label(QT_TRANSLATE_NOOP("MaterialParameterForm", "功率")), row, 0);
    grid->addWidget(power, row, 1);
    grid->addWidget(label("%"), row++, 2);
    if (kind == MaterialParameterForm::Kind::FillEngrave || kind == MaterialParameterForm::Kind::ImageEngrave) {
        const bool fill = kind == MaterialParameterForm::Kind::FillEngrave;
        interval = formLineEdit(q, fill ? "EdtQuality" : nullptr, kFormEditWidth, "0.1");
        // The choice is made between two marked literals, since the translation tools collect
        // literals, not expressions.
        grid->addWidget(label(fill ? QT_TRANSLATE_NOOP("MaterialParameterForm", "线条间隔")
                                   : QT_TRANSLATE_NOOP("MaterialParameterForm", "线段间距")),
                        row, 0);
        grid->addWidget(interval, row, 1);
        grid->addWidget(label("mm"), row++, 2);
        // The air box stands in the overscan row.
        auto* overscanRow = new FluHBoxLayout();
        overscanRow->setSpacing(8);
        overscanRow->setContentsMargins(0, 0, 0, 0);
        overscan = formLineEdit(q, nullptr, kFormShortEditWidth, "10.00");
        overscanRow->addWidget(overscan);
        overscanRow->addWidget(label("%"));
        overscanRow->addWidget(air);
        grid->addWidget(label(QT_TRANSLATE_NOOP("MaterialParameterForm", "过扫描")), row, 0);
        // Spans columns 1 and 2, because the unit and the air box are already inside this nested
        // row.
        grid->addLayout(overscanRow, row++, 1, 1, 2);
    } else {
        layout->addWidget(air);
    }
    layout->addStretch();
    retranslateUi();
}

void MaterialParameterFormPrivate::retranslateUi()
{
    // Looks up the stored source text each time, not the label's current text, so repeated
    // language changes work. A text without a translation, such as a unit, shows as it is.
    for (const auto& [widget, text] : labels)
        widget->setText(MaterialParameterForm::tr(text));
    air->setText(MaterialParameterForm::tr("吹气"));
    if (imageMode != nullptr)
        imageMode->setText(MaterialParameterForm::tr("新闻打印"));
}

MaterialParameterForm::MaterialParameterForm(Kind kind, QWidget* parent)
    : QWidget(parent), d(std::make_unique<MaterialParameterFormPrivate>(this, kind))
{
    d->setupUi();
}

MaterialParameterForm::~MaterialParameterForm() = default;

void MaterialParameterForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QWidget::changeEvent(event);
}
