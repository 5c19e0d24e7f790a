// The dithering swatch.
#include "dithersample.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include "dithersampleprivate.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluvboxlayout.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs.h"

namespace {
// Draws a grey test picture once, then dithers a fresh copy of it for each mode and paints that
// copy. The picture waits for the first show, which supplies the widget's size; a mode set before
// that finds nothing to dither. Every show goes back to kShowMode, so a mode chosen by
// setImageMode lasts until the next show. The dithering itself is done by the installed
// application facade.
constexpr int kSamplePreviewHeight = 138;
// Shown at every show: the mode whose error diffusion shows the ramp best.
constexpr int kShowMode = RS2::DitherSierra3;
} // namespace

DitherSamplePreview::DitherSamplePreview(QWidget* parent) : QWidget(parent) {}

QImage DitherSamplePreview::drawTestPicture(const QSize& size)
{
    // Four bytes per pixel leave no padding between rows, which lets setDitheringMode hand the
    // bits over as one int per pixel.
    QImage image(size, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    const double w = size.width();
    const double h = size.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The ramp takes the left half, the four patches the next quarter and a plain strip the last.
    // At 200 by 100 the ramp covers x 0 to 100, the patches are 25 high from 100 to 150, and the
    // strip starts at 150.
    QLinearGradient ramp(QPointF(0, h / 2), QPointF(w / 2, h / 2));
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(QRectF(0, 0, w / 2, h), ramp);
    const QColor patches[] = {QColor(0x010101), QColor(0x808080), QColor(0xC6C6C6), QColor(0xFFFFFF)};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRectF(w / 2, i * h / 4, w / 4, h / 4), patches[i]);
    painter.fillRect(QRect(int(3 * w / 4), 0, int(w / 4), int(h)), QColor(0xBABABA));
    return image;
}

void DitherSamplePreview::setDitheringMode(int mode)
{
    // Starts from the untouched picture, since the dithering is given writable pixels and a second
    // mode would otherwise work on the first one's output.
    dithered = picture.copy();
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!dithered.isNull() && facade != nullptr)
        facade->slotPreviewDithering(reinterpret_cast<int*>(dithered.bits()), dithered.width(), dithered.height(),
                                     mode);
    update();
}

void DitherSamplePreview::showEvent(QShowEvent* event)
{
    if (picture.isNull())
        picture = drawTestPicture(size());
    setDitheringMode(kShowMode);
    QWidget::showEvent(event);
}

void DitherSamplePreview::paintEvent(QPaintEvent*)
{
    if (dithered.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretches the picture if the widget has been resized since it was drawn.
    painter.drawImage(QRect(0, 0, width(), height()), dithered);
}

void DitherSamplePrivate::setupUi(DitherSample* sample)
{
    layout = new FluVBoxLayout(sample);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    caption = new FluText(sample);
    caption->setAlignment(Qt::AlignCenter);
    preview = new DitherSamplePreview(sample);
    FluScale::setFixedHeight(preview, kSamplePreviewHeight);
    layout->addWidget(caption);
    layout->addWidget(preview);
    retranslateUi();
}

void DitherSamplePrivate::retranslateUi() { caption->setText(DitherSample::tr("Dither Sample")); }

DitherSample::DitherSample(QWidget* parent) : QWidget(parent), d(std::make_unique<DitherSamplePrivate>(this))
{
    d->setupUi(this);
}

DitherSample::~DitherSample() = default;

void DitherSample::setImageMode(int mode) { d->preview->setDitheringMode(mode); }

DitherSamplePreview* DitherSample::preview() const { return d->preview; }

void DitherSample::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QWidget::changeEvent(event);
}
