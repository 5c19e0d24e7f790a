// The fields both box forms of the creation dialog start with.
#include "creationboxfields.h"

#include <QSignalBlocker>
#include <utility>

#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluslider.h"
#include "flutext.h"
#include "paramsform.h"

namespace {
// Creates six number fields, their labels and a groove slider, and places them on the caller's
// grid while counting the rows used. The groove is held twice, in the field and as hundredths in
// the slider. Moving the slider writes the field, the field's change goes to the caller, and the
// caller uses followGroove() to bring the slider into line without a new signal.
constexpr double kSideMinimum = 10.0;
constexpr double kSideMaximum = 999.99;
constexpr double kSideDefault = 50.0;
constexpr double kGrooveMinimum = 3.0;
constexpr double kGrooveMaximum = 25.0;
// The slider counts hundredths of a millimetre and stops at 12.5 mm, below the field's maximum.
constexpr int kGrooveSliderScale = 100;
// Positions 300 to 1250 stand for 3.00 to 12.50, so a groove of 20 in the field leaves the slider
// at its right end.
constexpr int kGrooveSliderMinimum = 300;
constexpr int kGrooveSliderMaximum = 1250;
constexpr double kThicknessMinimum = 1.0;
constexpr double kThicknessMaximum = 10.0;
constexpr double kThicknessDefault = 3.0;
constexpr double kLaserOffsetMinimum = 0.1;
constexpr double kLaserOffsetMaximum = 0.8;
constexpr double kLaserOffsetDefault = 0.1;
constexpr double kLaserOffsetStep = 0.1;
constexpr int kFieldWidth = 160;
} // namespace

CreationBoxFields::CreationBoxFields(QWidget* parent, FluGridLayout* grid, double grooveValue) : QObject(parent)
{
    auto field = [parent](double minimum, double maximum, double value) {
        return ParamsForm::numberField(parent, minimum, maximum, value, kFieldWidth);
    };
    length = field(kSideMinimum, kSideMaximum, kSideDefault);
    width = field(kSideMinimum, kSideMaximum, kSideDefault);
    height = field(kSideMinimum, kSideMaximum, kSideDefault);
    groove = field(kGrooveMinimum, kGrooveMaximum, grooveValue);
    grooveSlider = new FluSlider(Qt::Horizontal, parent);
    grooveSlider->setRange(kGrooveSliderMinimum, kGrooveSliderMaximum);
    // Has to follow setRange(): a Qt slider clamps to its range, and the default 0 to 99 would cut
    // 1250 down to 99.
    followGroove(grooveValue);
    thickness = field(kThicknessMinimum, kThicknessMaximum, kThicknessDefault);
    laserOffset = field(kLaserOffsetMinimum, kLaserOffsetMaximum, kLaserOffsetDefault);
    laserOffset->setSingleStep(kLaserOffsetStep);
    labelLength = new FluText(parent);
    labelWidth = new FluText(parent);
    labelHeight = new FluText(parent);
    labelGroove = new FluText(parent);
    labelThickness = new FluText(parent);
    labelLaserOffset = new FluText(parent);

    // The first element fixes the pair type, so the others can be plain braces. Together the loops
    // and the slider fill rows 0 to 6: four fields, the slider on row 4, then two fields.
    // nextRow() therefore gives 7.
    for (auto [label, value] :
         {std::pair{labelLength, length}, {labelWidth, width}, {labelHeight, height}, {labelGroove, groove}}) {
        grid->addWidget(label, rows, 0);
        grid->addWidget(value, rows, 1);
        ++rows;
    }
    grid->addWidget(grooveSlider, rows++, 0, 1, 2);
    for (auto [label, value] : {std::pair{labelThickness, thickness}, {labelLaserOffset, laserOffset}}) {
        grid->addWidget(label, rows, 0);
        grid->addWidget(value, rows, 1);
        ++rows;
    }
}

void CreationBoxFields::retranslateUi()
{
    labelLength->setText(tr("长度"));
    labelWidth->setText(tr("宽度"));
    labelHeight->setText(tr("高度"));
    labelGroove->setText(tr("凹槽大小"));
    labelThickness->setText(tr("厚度"));
    labelLaserOffset->setText(tr("激光补偿"));
}

void CreationBoxFields::applyStyleSheet()
{
    for (FluText* text : {labelLength, labelWidth, labelHeight, labelGroove, labelThickness, labelLaserOffset})
        text->applyStyleSheet();
    for (FluDoubleSpinBox* field : {length, width, height, groove, thickness, laserOffset})
        field->applyStyleSheet();
}

void CreationBoxFields::connectFields(QObject* context, const std::function<void(double)>& grooveChanged,
                                      const std::function<void()>& changed)
{
    // A local copy lets the lambda capture the field's pointer instead of this.
    FluDoubleSpinBox* grooveField = groove;
    connect(grooveSlider, &FluSlider::valueChanged, context,
            [grooveField](int value) { grooveField->setValue(static_cast<double>(value) / kGrooveSliderScale); });
    connect(groove, &FluDoubleSpinBox::valueChanged, context, grooveChanged);
    // The groove is left out because it already reports through grooveChanged; adding it here
    // would report each of its changes twice.
    for (FluDoubleSpinBox* field : {length, width, height, thickness, laserOffset})
        connect(field, &FluDoubleSpinBox::valueChanged, context, changed);
}

// Rounding matters: 4.35 * 100 falls just below 435 in a double, and truncation would give 434.
// The blocker matters too: for a field value of 20 the slider clamps to 1250, and its signal would
// pull the field back to 12.5.
void CreationBoxFields::followGroove(double value)
{
    const QSignalBlocker quiet(grooveSlider);
    grooveSlider->setValue(qRound(value * kGrooveSliderScale));
}
