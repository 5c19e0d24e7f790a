// The creation dialog's form of the rounded box with a flexible wall.
#include "creationroundbox.h"

#include <utility>

#include "creationboxfields.h"
#include "creationroundboxprivate.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "flutext.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// What the flexible-box generator starts with.
constexpr double kRoundGrooveDefault = 3.0;
constexpr double kRoundRadiusMinimum = 2.0;
constexpr double kRoundRadiusDefault = 12.0;
constexpr double kRoundSeparationMinimum = 0.6;
constexpr double kRoundHorizontalDefault = 1.0;
constexpr double kRoundVerticalDefault = 2.0;
constexpr double kRoundCountMinimum = 1.0;
constexpr double kRoundCountMaximum = 99.0;
constexpr double kRoundCountDefault = 2.0;
// Upper bound shared by the radius and the two separations; the count of cuts has its own limits.
constexpr double kRoundFieldMaximum = 99.99;
constexpr int kRoundFieldWidth = 160;
} // namespace

void CreationRoundBoxPrivate::setupUi(QWidget* form)
{
    const ParamsForm::FormBody made = ParamsForm::formBody(form);
    body = made.body;
    heading = made.heading;
    fields = new CreationBoxFields(body, made.grid, kRoundGrooveDefault);
    auto field = [this](double minimum, double maximum, double value) {
        return ParamsForm::numberField(body, minimum, maximum, value, kRoundFieldWidth);
    };
    radius = field(kRoundRadiusMinimum, kRoundFieldMaximum, kRoundRadiusDefault);
    horizontalSeparation = field(kRoundSeparationMinimum, kRoundFieldMaximum, kRoundHorizontalDefault);
    verticalSeparation = field(kRoundSeparationMinimum, kRoundFieldMaximum, kRoundVerticalDefault);
    verticalCount = field(kRoundCountMinimum, kRoundCountMaximum, kRoundCountDefault);
    labelRadius = new FluText(body);
    labelHorizontal = new FluText(body);
    labelVertical = new FluText(body);
    labelCount = new FluText(body);
    // CreationBoxFields was given the same grid, so the numbering continues from the row it
    // reports; starting at 0 would put these widgets on top of its own.
    int row = fields->nextRow();
    // The first entry spells out std::pair because the element type is deduced from it; the bare
    // braces after it are converted to that type.
    for (auto [label, value] : {std::pair{labelRadius, radius},
                                {labelHorizontal, horizontalSeparation},
                                {labelVertical, verticalSeparation},
                                {labelCount, verticalCount}}) {
        made.grid->addWidget(label, row, 0);
        made.grid->addWidget(value, row, 1);
        ++row;
    }
    // Texts and styles come last because both steps dereference the labels and fields created
    // above.
    retranslateUi(form);
    applyStyleSheet(form);
}

// The texts are looked up through CreationRoundBox::tr, so their translation context is the form's
// class and not this private one.
void CreationRoundBoxPrivate::retranslateUi(QWidget*)
{
    heading->setText(CreationRoundBox::tr("盒子属性"));
    fields->retranslateUi();
    labelRadius->setText(CreationRoundBox::tr("圆角"));
    labelHorizontal->setText(CreationRoundBox::tr("横向间距"));
    labelVertical->setText(CreationRoundBox::tr("纵向间距"));
    labelCount->setText(CreationRoundBox::tr("纵向数量"));
}

void CreationRoundBoxPrivate::applyStyleSheet(QWidget* form)
{
    form->setStyleSheet(ParamsForm::bodyStyle(themeMode == FluThemeType::Dark));
    heading->applyStyleSheet();
    fields->applyStyleSheet();
    for (FluText* text : {labelRadius, labelHorizontal, labelVertical, labelCount})
        text->applyStyleSheet();
    for (FluDoubleSpinBox* field : {radius, horizontalSeparation, verticalSeparation, verticalCount})
        field->applyStyleSheet();
}

// The groove gets its own callback because a change of it also moves the slider; the other box
// fields go straight to regeneration. The form is the context object of the connections made here,
// so they end with it.
void CreationRoundBoxPrivate::createConnections()
{
    CreationRoundBox* q = q_ptr;
    fields->connectFields(
        q, [q](double value) { q->onSpinGrooveValueChanged(value); }, [q] { q->onFlexBoxParamsChanged(); });
    for (FluDoubleSpinBox* field : {radius, horizontalSeparation, verticalSeparation, verticalCount})
        connect(field, &FluDoubleSpinBox::valueChanged, q, [q] { q->onFlexBoxParamsChanged(); });
}

CreationRoundBox::CreationRoundBox(QC_ApplicationWindow& facade, QWidget* parent)
    : QWidget(parent), d(std::make_unique<CreationRoundBoxPrivate>(this, facade))
{
    // setupUi ends by styling with themeMode, so the mode in force after this call is the one the
    // first styling uses.
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // Connecting after setupUi guarantees that the fields exist, and also that giving them their
    // defaults does not run the generation handlers while the form is still being built.
    d->createConnections();
}

// Defined here, where CreationRoundBoxPrivate is a complete type, as the unique_ptr needs to
// delete it.
CreationRoundBox::~CreationRoundBox() = default;

// Reads the ten values afresh from the fields on each call, so handlers need not pass what
// changed. They travel by position as plain numbers: swapping two arguments would still compile.
void CreationRoundBox::onFlexBoxParamsChanged()
{
    const CreationBoxFields& f = *d->fields;
    const LC_GeneratorResult result = d->facade.slotCreationFlexParams(
        f.length->value(), f.width->value(), f.height->value(), f.groove->value(), f.thickness->value(),
        f.laserOffset->value(), d->radius->value(), d->horizontalSeparation->value(), d->verticalSeparation->value(),
        d->verticalCount->value());
    // The fit and the signal follow a failed generation too, so a listener can both show the
    // reason and clear it after the next success.
    d->facade.slotCreationZoomAuto();
    emit generated(result.created, QString::fromStdString(result.reason));
}

void CreationRoundBox::onSpinGrooveValueChanged(double value)
{
    d->fields->followGroove(value);
    onFlexBoxParamsChanged();
}
