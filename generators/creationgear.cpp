// The creation dialog's form of the involute gear.
#include "creationgear.h"

#include "creationgearprivate.h"
#include "flucheckbox.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "flutext.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// What the gear generator starts with; the fields other than the rotation keep the spin box's 0 to 99.99.
constexpr double kRotationLimit = 360.0;
// Builds the gear form from tables indexed by the Number and Check enums, plus one separate field
// for the interference segments. The constructor creates the widgets with their defaults first and
// connects them afterwards, so filling in the defaults starts no generation. From then on a change
// to an input runs onGearParamsChanged(), which reads the whole form, passes it to the facade,
// refits the preview and emits the outcome.
constexpr double kGearFieldMaximum = 99.99;
// Indexed by Number: 20 teeth, modulus 1, pressure angle 20, addendum 1, dedendum 1.25 and 16
// segments for each of the last two. Reordering the enum means reordering this table and the texts
// in retranslateUi().
constexpr double kNumberDefaults[CreationGearPrivate::NumberCount] = {0.0, 20.0, 1.0, 20.0, 1.0, 1.25, 16.0, 16.0};
// Indexed by Check: PitchCircle, RootCircle, PressureLimits and Interference start off, the others
// on.
constexpr bool kCheckDefaults[CreationGearPrivate::CheckCount] = {true,  true, true,  false, true,
                                                                  false, true, false, false};
constexpr double kInterferenceSegmentsDefault = 16.0;
constexpr int kGearFieldWidth = 160;
} // namespace

void CreationGearPrivate::setupUi(QWidget* form)
{
    const ParamsForm::FormBody made = ParamsForm::formBody(form);
    body = made.body;
    heading = made.heading;
    FluGridLayout* grid = made.grid;
    int row = 0;
    for (int n = 0; n < NumberCount; ++n) {
        // Only the rotation may be negative; it runs from -360 to 360.
        const double minimum = n == Rotation ? -kRotationLimit : 0.0;
        const double maximum = n == Rotation ? kRotationLimit : kGearFieldMaximum;
        numbers[n] = ParamsForm::numberField(body, minimum, maximum, kNumberDefaults[n], kGearFieldWidth);
        labels[n] = new FluText(body);
        grid->addWidget(labels[n], row, 0);
        grid->addWidget(numbers[n], row, 1);
        ++row;
    }
    // Four rows of two, then the interference calculation on a row of its own.
    for (int c = 0; c < CheckCount; ++c) {
        checks[c] = new FluCheckBox(body);
        checks[c]->setChecked(kCheckDefaults[c]);
        if (c == Interference) {
            grid->addWidget(checks[c], row++, 0, 1, 2);
        } else {
            // row stays at 8, the row after the eight numbers, while the paired boxes are placed.
            // RootCircle, index 5, lands on row 8 + 5 / 2 = 10, column 1.
            grid->addWidget(checks[c], row + c / 2, c % 2);
        }
        // PressureLimits, index 7, ends the pairs. Integer division gives 9 / 2 = 4, so row moves
        // from 8 to 12 for Interference, whose row++ leaves 13 for the segments field.
        if (c == PressureLimits)
            row += CheckCount / 2;
    }
    labelInterferenceSegments = new FluText(body);
    interferenceSegments =
        ParamsForm::numberField(body, 0.0, kGearFieldMaximum, kInterferenceSegmentsDefault, kGearFieldWidth);
    grid->addWidget(labelInterferenceSegments, row, 0);
    grid->addWidget(interferenceSegments, row, 1);
    retranslateUi(form);
    applyStyleSheet(form);
}

void CreationGearPrivate::retranslateUi(QWidget*)
{
    heading->setText(CreationGear::tr("齿轮属性"));
    // QT_TRANSLATE_NOOP only marks a text for extraction; the lookup happens in the tr() call
    // below. The context given here has to be the class whose tr() is used, or the translation is
    // not found.
    const char* const numberTexts[NumberCount] = {
        QT_TRANSLATE_NOOP("CreationGear", "旋转角度"),   QT_TRANSLATE_NOOP("CreationGear", "齿数"),
        QT_TRANSLATE_NOOP("CreationGear", "模数"),       QT_TRANSLATE_NOOP("CreationGear", "压力角"),
        QT_TRANSLATE_NOOP("CreationGear", "齿顶高"),     QT_TRANSLATE_NOOP("CreationGear", "齿根高"),
        QT_TRANSLATE_NOOP("CreationGear", "齿顶线段数"), QT_TRANSLATE_NOOP("CreationGear", "齿根线段数")};
    for (int n = 0; n < NumberCount; ++n)
        labels[n]->setText(CreationGear::tr(numberTexts[n]));
    const char* const checkTexts[CheckCount] = {
        QT_TRANSLATE_NOOP("CreationGear", "绘制所有齿"), QT_TRANSLATE_NOOP("CreationGear", "绘制对称面"),
        QT_TRANSLATE_NOOP("CreationGear", "绘制齿顶圆"), QT_TRANSLATE_NOOP("CreationGear", "绘制节圆"),
        QT_TRANSLATE_NOOP("CreationGear", "绘制基圆"),   QT_TRANSLATE_NOOP("CreationGear", "绘制根圆"),
        QT_TRANSLATE_NOOP("CreationGear", "绘制压力线"), QT_TRANSLATE_NOOP("CreationGear", "绘制压力限制"),
        QT_TRANSLATE_NOOP("CreationGear", "计算干涉")};
    for (int c = 0; c < CheckCount; ++c)
        checks[c]->setText(CreationGear::tr(checkTexts[c]));
    labelInterferenceSegments->setText(CreationGear::tr("干涉线段数"));
}

void CreationGearPrivate::applyStyleSheet(QWidget* form)
{
    const bool dark = themeMode == FluThemeType::Dark;
    // The check boxes take their text colour from this sheet, which is why no loop below restyles
    // them.
    form->setStyleSheet(ParamsForm::bodyStyle(dark)
                        + (dark ? QStringLiteral("#Body QCheckBox{color:#FFFFFF;}")
                                : QStringLiteral("#Body QCheckBox{color:#000000;}")));
    heading->applyStyleSheet();
    for (FluText* text : labels)
        text->applyStyleSheet();
    labelInterferenceSegments->applyStyleSheet();
    for (FluDoubleSpinBox* field : numbers)
        field->applyStyleSheet();
    interferenceSegments->applyStyleSheet();
}

// Needs the arrays filled by setupUi(). The slot takes no arguments, so Qt drops the value each
// signal carries and the slot rereads the form. With the form as receiver, the connections end
// when it is destroyed.
void CreationGearPrivate::createConnections()
{
    CreationGear* q = q_ptr;
    for (FluDoubleSpinBox* field : numbers)
        connect(field, &FluDoubleSpinBox::valueChanged, q, &CreationGear::onGearParamsChanged);
    connect(interferenceSegments, &FluDoubleSpinBox::valueChanged, q, &CreationGear::onGearParamsChanged);
    for (FluCheckBox* check : checks)
        connect(check, &FluCheckBox::stateChanged, q, &CreationGear::onGearParamsChanged);
}

CreationGear::CreationGear(QC_ApplicationWindow& facade, QWidget* parent)
    : QWidget(parent), d(std::make_unique<CreationGearPrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
}

CreationGear::~CreationGear() = default;

void CreationGear::onGearParamsChanged()
{
    using P = CreationGearPrivate;
    auto number = [this](int n) { return d->numbers[n]->value(); };
    auto checked = [this](int c) { return d->checks[c]->isChecked(); };
    // The arguments are matched by position alone: a run of doubles, then a run of bools. Swapping
    // two of a kind still compiles and silently yields a different gear, so keep this order equal
    // to the facade's.
    const LC_GeneratorResult result = d->facade.slotCreationGearParams(
        number(P::Rotation), number(P::Teeth), number(P::Modulus), number(P::PressureAngle), number(P::Addendum),
        number(P::Dedendum), number(P::AddendumSegments), number(P::DedendumSegments), checked(P::AllTeeth),
        checked(P::SymmetricFace), checked(P::AddendumCircle), checked(P::PitchCircle), checked(P::BaseCircle),
        checked(P::RootCircle), checked(P::PressureLine), checked(P::PressureLimits), checked(P::Interference),
        d->interferenceSegments->value());
    // Runs whether or not a gear was created, and before the signal, so listeners are told after
    // the preview has been refitted.
    d->facade.slotCreationZoomAuto();
    emit generated(result.created, QString::fromStdString(result.reason));
}
