// The modal job preview: the job's path, a slider that plays it, and the estimated processing time.
#include "dlgpreview.h"

#include <QLabel>
#include <QSurfaceFormat>

#include "dlgpreviewprivate.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "fluslider.h"
#include "flutheme.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "glsupport.h"
#include "jobtimetext.h"
#include "previewwidget.h"

namespace {
// Lays out a path preview above a slider and a time label, and lets the slider drive the preview.
// setPosition passes the arrays on and then sizes the slider from the preview's vertex count; a
// slider change comes back through onSliderValueChanged as a fraction of the whole. The theme mode
// lives in the private object and must be read before setupUi, which applies the first style
// sheet.
constexpr int kPreviewDialogWidth = 800;
constexpr int kPreviewDialogHeight = 600;
constexpr int kPreviewLabelSpacing = 8;
constexpr int kPreviewSamples = 16;
} // namespace

void DlgPreviewPrivate::setupUi()
{
    rootLayout = new FluHBoxLayout(q_ptr);
    rootLayout->setSpacing(0);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(q_ptr);
    body->setObjectName(QStringLiteral("Body"));
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    preview = new PreviewWidget(body);
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    slider = new FluSlider(Qt::Horizontal, body);
    // Created without a parent; addLayout below hands it over to bodyLayout.
    labelRow = new FluHBoxLayout();
    labelRow->setSpacing(kPreviewLabelSpacing);
    labelRow->setContentsMargins(0, 0, 0, 0);
    captionLabel = new QLabel(body);
    timeLabel = new QLabel(QStringLiteral("00:00:00"), body);
    labelRow->addStretch();
    labelRow->addWidget(captionLabel);
    labelRow->addWidget(timeLabel);
    bodyLayout->addWidget(GLSupport::placed(preview));
    bodyLayout->addWidget(slider);
    bodyLayout->addLayout(labelRow);
    rootLayout->addWidget(body);
    q_ptr->setFixedSize(kPreviewDialogWidth, kPreviewDialogHeight);
    retranslateUi();
    applyStyleSheet();
}

void DlgPreviewPrivate::retranslateUi()
{
    captionLabel->setText(DlgPreview::tr("预计加工时间"));
    q_ptr->setWindowTitle(DlgPreview::tr("预览"));
}

void DlgPreviewPrivate::applyStyleSheet()
{
    const bool dark = themeMode == FluThemeType::Dark;
    const QString background = FluUtils::colorToARGB(dark ? QColor(0x43, 0x43, 0x43) : QColor(Qt::white));
    const QString text = FluUtils::colorToARGB(dark ? Qt::white : Qt::black);
    // The #Body selector matches the object name given in setupUi; with another name there, both
    // colours would be lost.
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:%1;}#Body QLabel{color:%2}").arg(background, text));
}

void DlgPreviewPrivate::createConnections()
{
    connect(slider, &QSlider::valueChanged, q_ptr, &DlgPreview::onSliderValueChanged);
}

DlgPreview::DlgPreview(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgPreviewPrivate>(this))
{
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this](FluThemeType::ThemeMode mode) {
        d->themeMode = mode;
        d->applyStyleSheet();
    });
    d->setupUi();
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
    // Starting from the present format keeps its other settings. This is done in the constructor,
    // before the dialog can be shown, because the sample count is fixed once the OpenGL surface
    // exists.
    QSurfaceFormat format = d->preview->format();
    format.setSamples(kPreviewSamples);
    d->preview->setFormat(format);
    d->createConnections();
}

DlgPreview::~DlgPreview() = default;

void DlgPreview::setPosition(const std::vector<float>* positions, const std::vector<float>* colours,
                             const std::vector<LC_PreviewPicture>* pictures)
{
    d->preview->setPosition(positions, colours, pictures);
    const int count = d->preview->vertexCount();
    d->slider->setMinimum(0);
    // The range goes first because a slider clamps its value to it. Going from 500 vertices at the
    // end to 200, this line already pulls the value to 200 and reports progress 200/200 = 1, and
    // setValue then changes nothing.
    d->slider->setMaximum(count);
    d->slider->setValue(count);
}

void DlgPreview::setEstimatedTime(long seconds) { d->timeLabel->setText(formatDuration(seconds)); }

QString DlgPreview::formatDuration(long seconds) { return JobTimeText::fromSeconds(seconds); }

PreviewWidget* DlgPreview::previewWidget() const { return d->preview; }

void DlgPreview::onSliderValueChanged(int value)
{
    // With a maximum of 400, a value of 100 becomes progress 0.25.
    const int maximum = d->slider->maximum();
    // An empty job has the range 0..0: nothing to play, and no division by zero.
    d->preview->setProgress(maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f);
}
