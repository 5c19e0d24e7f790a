// The image trace dialog.
#include "dlgimagetrace.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "dialogbody.h"
#include "dlgimagetraceprivate.h"
#include "flucheckbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluslider.h"
#include "fluspinbox.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "imagetraceview.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// Lays out the trace dialog, keeps its preview in step with the controls and hands the final
// values to the facade. Brightness, contrast and whitening adjust the grey picture and then trace
// it, while threshold, speckle size and smoothness only trace the picture already adjusted. The
// getters turn widget states into the tracer's values for commit, and the preview uses them too,
// except for the first three, which it takes as raw slider positions. The path must be set before
// the dialog is shown, because showEvent passes it to the view.
constexpr int kTraceWidth = 800;
constexpr int kTraceHeight = 600;
constexpr int kParamsHeight = 132;
constexpr int kLabelPixelSize = 13;
constexpr int kSliderBoxWidth = 80;
constexpr int kValueBoxWidth = 120;
constexpr int kBoxHeight = 32;
// The sliders' scales: brightness and contrast are percentages with 100 leaving the picture as it is.
constexpr int kNeutralPercent = 100;
constexpr int kPercentMinimum = 40;
constexpr int kPercentMaximum = 160;
constexpr int kWhitenMaximum = 100;
constexpr int kWhitenDefault = 5;
constexpr int kThresholdMaximum = 255;
constexpr int kThresholdDefault = 128;
// Upper bound of both ticked fields; the speckle size is cut to a whole number, so it reaches 99
// at most.
constexpr double kTracedValueMaximum = 99.9;
constexpr double kTurdSizeDefault = 0.0;
constexpr double kAlphaMaxDefault = 1.0;
} // namespace

// Gives slider and box the same range and value but neither places nor connects them; setupUi lays
// them out and createConnections links the two.
DlgImageTracePrivate::SliderRow DlgImageTracePrivate::makeSliderRow(QWidget* parent, int minimum, int maximum,
                                                                    int value)
{
    SliderRow row;
    row.label = new FluText(parent);
    row.label->setTextSize(kLabelPixelSize, true);
    row.slider = new FluSlider(Qt::Horizontal, parent);
    // The range has to come before the value: a Qt slider starts at 0 to 99 and would cut a value
    // of 100 to 99.
    row.slider->setRange(minimum, maximum);
    row.slider->setValue(value);
    row.box = new FluSpinBox(parent);
    FluScale::setFixedSize(row.box, kSliderBoxWidth, kBoxHeight);
    row.box->setMinimum(minimum);
    row.box->setMaximum(maximum);
    row.box->setSingleStep(1);
    row.box->setValue(value);
    return row;
}

// Starts ticked with its box enabled, so the pair already agrees before createConnections adds the
// handler that keeps it so.
DlgImageTracePrivate::TickedValue DlgImageTracePrivate::makeTickedValue(QWidget* parent, double value)
{
    TickedValue ticked;
    ticked.check = new FluCheckBox(parent);
    ticked.check->setChecked(true);
    ticked.box = new FluSpinBox(parent);
    FluScale::setFixedSize(ticked.box, kValueBoxWidth, kBoxHeight);
    ticked.box->setMinimum(0.0);
    ticked.box->setMaximum(kTracedValueMaximum);
    ticked.box->setSingleStep(1);
    ticked.box->setValue(value);
    return ticked;
}

void DlgImageTracePrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    view = new ImageTraceView(body);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    paramsWidget = new QWidget(body);
    paramsWidget->setObjectName(QStringLiteral("ParamsWidget"));
    paramsWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(paramsWidget, kParamsHeight);
    auto* paramsRow = new FluHBoxLayout(paramsWidget);
    paramsRow->setSpacing(32);
    paramsRow->setContentsMargins(20, 8, 20, 8);

    bright = makeSliderRow(paramsWidget, kPercentMinimum, kPercentMaximum, kNeutralPercent);
    contrast = makeSliderRow(paramsWidget, kPercentMinimum, kPercentMaximum, kNeutralPercent);
    whiten = makeSliderRow(paramsWidget, 0, kWhitenMaximum, kWhitenDefault);
    auto* adjustGrid = new FluGridLayout();
    adjustGrid->setSpacing(8);
    adjustGrid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // The list copies the rows, but a row holds only pointers, so the copies name the same
    // widgets.
    for (const SliderRow& slider : {bright, contrast, whiten}) {
        adjustGrid->addWidget(slider.label, row, 0);
        adjustGrid->addWidget(slider.slider, row, 1);
        adjustGrid->addWidget(slider.box, row, 2);
        ++row;
    }

    threshold = makeSliderRow(paramsWidget, 0, kThresholdMaximum, kThresholdDefault);
    auto* traceColumn = new FluVBoxLayout();
    traceColumn->setSpacing(0);
    traceColumn->setContentsMargins(0, 0, 0, 0);
    auto* thresholdRow = new FluHBoxLayout();
    thresholdRow->setSpacing(8);
    thresholdRow->setContentsMargins(0, 0, 0, 0);
    thresholdRow->addWidget(threshold.label);
    thresholdRow->addWidget(threshold.slider);
    thresholdRow->addWidget(threshold.box);
    turdSize = makeTickedValue(paramsWidget, kTurdSizeDefault);
    alphaMax = makeTickedValue(paramsWidget, kAlphaMaxDefault);
    auto* tracedGrid = new FluGridLayout();
    tracedGrid->setSpacing(8);
    tracedGrid->setContentsMargins(0, 8, 0, 0);
    tracedGrid->addWidget(turdSize.check, 0, 0);
    tracedGrid->addWidget(turdSize.box, 0, 1);
    tracedGrid->addWidget(alphaMax.check, 1, 0);
    tracedGrid->addWidget(alphaMax.box, 1, 1);
    traceColumn->addLayout(thresholdRow);
    traceColumn->addLayout(tracedGrid);
    traceColumn->addStretch();

    paramsRow->addLayout(adjustGrid, 1);
    paramsRow->addLayout(traceColumn, 1);

    auto* lower = new FluVBoxLayout();
    lower->setSpacing(20);
    lower->setContentsMargins(24, 0, 24, 32);
    const ParamsForm::ButtonRow buttons = ParamsForm::buttonRow(body);
    buttonCancel = buttons.left;
    buttonConfirm = buttons.right;
    lower->addWidget(paramsWidget);
    lower->addLayout(buttons.layout);

    column->addWidget(view, 1);
    column->addLayout(lower);

    FluScale::setFixedSize(dialog, kTraceWidth, kTraceHeight);
    retranslateUi(dialog);
    applyStyleSheet(dialog);
}

void DlgImageTracePrivate::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(DlgImageTrace::tr("图像矢量化"));
    bright.label->setText(DlgImageTrace::tr("亮度"));
    contrast.label->setText(DlgImageTrace::tr("对比度"));
    whiten.label->setText(DlgImageTrace::tr("降噪"));
    threshold.label->setText(DlgImageTrace::tr("阈值"));
    turdSize.check->setText(DlgImageTrace::tr("忽略小于"));
    alphaMax.check->setText(DlgImageTrace::tr("平滑度"));
    buttonCancel->setText(DlgImageTrace::tr("取消"));
    buttonConfirm->setText(DlgImageTrace::tr("确定"));
}

void DlgImageTracePrivate::applyStyleSheet(QWidget* dialog)
{
    const bool dark = themeMode == FluThemeType::Dark;
    dialog->setStyleSheet(
        ParamsForm::bodyStyle(dark)
        + (dark ? QStringLiteral("#ParamsWidget{background:#3F3F3F;}#Body QCheckBox{color:#FFFFFF;}")
                : QStringLiteral("#ParamsWidget{background:#FBFBFB;}#Body QCheckBox{color:#000000;}")));
    for (const SliderRow& row : {bright, contrast, whiten, threshold}) {
        row.label->applyStyleSheet();
        row.box->applyStyleSheet();
    }
    for (const TickedValue& ticked : {turdSize, alphaMax})
        ticked.box->applyStyleSheet();
    for (FluPushButton* button : {buttonCancel, buttonConfirm})
        button->applyStyleSheet();
}

void DlgImageTracePrivate::createConnections()
{
    DlgImageTrace* q = q_ptr;
    for (const SliderRow& row : {bright, contrast, whiten, threshold}) {
        // The lambdas outlive the loop's list, so they capture the widget pointers, not the row
        // reference, which would dangle.
        FluSpinBox* box = row.box;
        FluSlider* slider = row.slider;
        // The two connections form a loop that ends because a Qt slider signals only real changes.
        // Typing 50.6 sets the slider to 51, which sets the box to 51, and the slider then has
        // nothing new to report.
        connect(slider, &FluSlider::valueChanged, box, [box](int value) { box->setValue(value); });
        connect(box, &FluSpinBox::valueChanged, slider, [slider](double value) { slider->setValue(qRound(value)); });
    }
    // Only the sliders are connected to the dialog here: a value entered in a box arrives through
    // its slider, so it starts one update rather than two.
    for (const SliderRow& row : {bright, contrast, whiten})
        connect(row.slider, &FluSlider::valueChanged, q, &DlgImageTrace::onTransformChanged);
    connect(threshold.slider, &FluSlider::valueChanged, q, &DlgImageTrace::onPotraceChanged);
    for (const TickedValue& ticked : {turdSize, alphaMax}) {
        // The box signals an arrow step before it shows the new value: the trace reads it once it shows.
        connect(ticked.box, &FluSpinBox::valueChanged, q, &DlgImageTrace::onPotraceChanged, Qt::QueuedConnection);
        FluSpinBox* box = ticked.box;
        // The check box already has its new state when toggled fires, so the getters behind
        // onPotraceChanged at once use the default for an unticked field. The box is restyled only
        // after its enabled state is set.
        connect(ticked.check, &FluCheckBox::toggled, q, [q, box](bool on) {
            box->setEnabled(on);
            box->applyStyleSheet();
            q->onPotraceChanged();
        });
    }
    connect(buttonCancel, &FluPushButton::clicked, q, &QDialog::reject);
    connect(buttonConfirm, &FluPushButton::clicked, q, &QDialog::accept);
}

DlgImageTrace::DlgImageTrace(QC_ApplicationWindow& facade, QWidget* parent)
    : QDialog(parent), d(std::make_unique<DlgImageTracePrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // The connections need the widgets from setupUi, and made afterwards they keep its initial
    // values from starting a trace before a picture is set.
    d->createConnections();
}

DlgImageTrace::~DlgImageTrace() = default;

void DlgImageTrace::setOriginalPath(const QString& path) { d->originalPath = path; }
QString DlgImageTrace::getOriginalPath() const { return d->originalPath; }

// The slider stands at 100 for no change, so subtracting 100 makes 130 into 30 and 40 into -60.
float DlgImageTrace::getBright() const { return static_cast<float>(d->bright.slider->value() - kNeutralPercent); }

// Contrast is a factor, not an offset: 130 becomes 1.3 and 40 becomes 0.4.
float DlgImageTrace::getContrast() const
{
    return static_cast<float>(d->contrast.slider->value()) / static_cast<float>(kNeutralPercent);
}

float DlgImageTrace::getWhiten() const { return static_cast<float>(d->whiten.slider->value()); }
int DlgImageTrace::getThreshold() const { return d->threshold.slider->value(); }

int DlgImageTrace::getTurdSize() const
{
    if (!d->turdSize.check->isChecked())
        return 0;
    // The field takes any typed text; only whole speckle sizes within its bounds reach the tracer.
    const double value = std::trunc(d->turdSize.box->value());
    // Typing 12.7 gives 12, -3 gives 0, and 250 is clamped to 99.9, which the cast turns into 99.
    return static_cast<int>(std::clamp(value, 0.0, kTracedValueMaximum));
}

double DlgImageTrace::getAlphaMax() const
{
    if (!d->alphaMax.check->isChecked())
        return kAlphaMaxDefault;
    // Unlike the speckle size this keeps its fraction: 1.25 stays 1.25, while 150 becomes 99.9.
    return std::clamp(d->alphaMax.box->value(), 0.0, kTracedValueMaximum);
}

void DlgImageTrace::commit(int result, bool checkImage)
{
    if (result != Accepted)
        return;
    // The values are read from the widgets now, so the dialog object must still exist when commit
    // is called after the modal run.
    d->facade.slotDrawPotrace(d->originalPath.toLocal8Bit().toStdString(), getBright(), getContrast(), getWhiten(),
                              getThreshold(), getTurdSize(), getAlphaMax(), checkImage);
}

ImageTraceView* DlgImageTrace::traceView() const { return d->view; }

void DlgImageTrace::onTransformChanged()
{
    // The view gets the slider positions as they stand, 130 for instance, where commit sends 30
    // for brightness and 1.3 for contrast. Keep the two scales apart.
    d->view->setBright(d->bright.slider->value());
    d->view->setContrast(d->contrast.slider->value());
    d->view->setWhiten(d->whiten.slider->value());
    // adjustImage comes after all three values are set and before the trace, which would otherwise
    // work on the previous adjustment.
    d->view->adjustImage();
    onPotraceChanged();
}

void DlgImageTrace::onPotraceChanged()
{
    d->view->setThreshold(getThreshold());
    d->view->setTurdSize(getTurdSize());
    d->view->setAlphaMax(getAlphaMax());
    d->view->potraceImage();
}

void DlgImageTrace::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The path goes to the view first, so that the adjustment and trace below work on this
    // picture. This repeats at every showing, so a path changed in between is picked up.
    d->view->setOriginalPath(d->originalPath);
    onTransformChanged();
}
