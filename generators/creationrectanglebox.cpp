// The creation dialog's form of the finger-jointed rectangular box.
#include "creationrectanglebox.h"

#include "creationboxfields.h"
#include "creationrectangleboxprivate.h"
#include "fludoublespinbox.h"
#include "flutext.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// The groove the box generator starts with.
constexpr double kRectangleGrooveDefault = 12.5;
} // namespace

// Puts the shared box fields into a form and regenerates the box whenever one changes. setupUi()
// builds the heading and fields, and createConnections() then routes the changes: the groove goes
// through onSpinGrooveValueChanged(), the other fields straight to onBasedBoxParamsChanged(),
// which reads all six values, calls the facade and emits the outcome.
void CreationRectangleBoxPrivate::setupUi(QWidget* form)
{
    const ParamsForm::FormBody made = ParamsForm::formBody(form);
    body = made.body;
    heading = made.heading;
    fields = new CreationBoxFields(body, made.grid, kRectangleGrooveDefault);
    retranslateUi(form);
    applyStyleSheet(form);
}

void CreationRectangleBoxPrivate::retranslateUi(QWidget*)
{
    heading->setText(CreationRectangleBox::tr("盒子属性"));
    fields->retranslateUi();
}

void CreationRectangleBoxPrivate::applyStyleSheet(QWidget* form)
{
    form->setStyleSheet(ParamsForm::bodyStyle(themeMode == FluThemeType::Dark));
    heading->applyStyleSheet();
    fields->applyStyleSheet();
}

void CreationRectangleBoxPrivate::createConnections()
{
    CreationRectangleBox* q = q_ptr;
    // The form is the context object, so the lambdas stop being called once it is destroyed.
    fields->connectFields(
        q, [q](double value) { q->onSpinGrooveValueChanged(value); }, [q] { q->onBasedBoxParamsChanged(); });
}

CreationRectangleBox::CreationRectangleBox(QC_ApplicationWindow& facade, QWidget* parent)
    : QWidget(parent), d(std::make_unique<CreationRectangleBoxPrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // Connected last, so the defaults set in setupUi() start no generation.
    d->createConnections();
}

CreationRectangleBox::~CreationRectangleBox() = default;

void CreationRectangleBox::onBasedBoxParamsChanged()
{
    const CreationBoxFields& f = *d->fields;
    const LC_GeneratorResult result =
        d->facade.slotCreationBasedParams(f.length->value(), f.width->value(), f.height->value(), f.groove->value(),
                                          f.thickness->value(), f.laserOffset->value());
    d->facade.slotCreationZoomAuto();
    emit generated(result.created, QString::fromStdString(result.reason));
}

void CreationRectangleBox::onSpinGrooveValueChanged(double value)
{
    // Typing 8 in the field moves the slider to 800 here. Dragging the slider to 800 arrives by
    // the same path, and setting it again is silent, so either way the box is generated once.
    d->fields->followGroove(value);
    onBasedBoxParamsChanged();
}
