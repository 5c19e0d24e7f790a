// Page 1 of the camera alignment wizard.
#include "cameraalignproduce.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "cameraalignproduceprivate.h"
#include "camerawindow.h"
#include "flucheckbox.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "laserdef.h"
#include "qc_applicationwindow.h"

namespace {
// Starts with a slash because jobPath() appends it straight to the cache directory; the target's
// name has none, since it is handed to findDataFile() as a bare name.
constexpr const char* JobFile = "/CameraAlign.nc";
constexpr const char* TargetFile = "CameraAlign.svg";
constexpr int SpinWidth = 96;
constexpr int ProduceControlHeight = 32;
constexpr int ProduceButtonWidth = 120;

FluDoubleSpinBox* spinBox(QWidget* parent, double maximum, double value)
{
    auto* box = new FluDoubleSpinBox(parent);
    FluScale::setFixedSize(box, SpinWidth, ProduceControlHeight);
    // The range comes before the value, because Qt's spin boxes clamp a value to the current
    // range. Their default maximum is 99.99, so a start value of 100.0 set first would be cut
    // down.
    box->setRange(0.0, maximum);
    box->setValue(value);
    return box;
}

FluText* wrappedProduceText(QWidget* parent)
{
    auto* text = new FluText(parent);
    text->setWordWrap(true);
    return text;
}

// Made without a caption: retranslateUi() supplies it, so a change of language goes through the
// same code as the first display.
FluPushButton* button(QWidget* parent, FluIconType::IconName icon)
{
    auto* b = new FluPushButton(parent);
    FluScale::setFixedSize(b, ProduceButtonWidth, ProduceControlHeight);
    b->setIcon(icon);
    return b;
}

// The camera window, which the wizard's pages cannot do without.
CameraWindow& host() { return *CameraWindow::get(); }
} // namespace

// Builds a page with the introduction on top and two columns below: the instructions with their
// controls on the left, the sample picture on the right. Widgets belong to the page or to one of
// the two group widgets, so hiding a group hides everything in it.
void CameraAlignProducePrivate::setupUi()
{
    auto* page = new FluVBoxLayout(q_ptr);
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    introduction = wrappedProduceText(q_ptr);

    auto* content = new FluHBoxLayout();
    content->setSpacing(80);
    content->setContentsMargins(0, 24, 0, 24);
    auto* instructions = new FluVBoxLayout();
    instructions->setSpacing(12);
    instructions->setContentsMargins(0, 0, 0, 0);
    tips = CameraAlignTips::make(q_ptr);

    thicknessGroup = new QWidget(q_ptr);
    auto* thicknessColumn = new FluVBoxLayout(thicknessGroup);
    thicknessColumn->setContentsMargins(0, 0, 0, 0);
    thicknessText = wrappedProduceText(thicknessGroup);
    auto* thicknessRow = new FluHBoxLayout();
    thicknessLabel = new FluText(thicknessGroup);
    thickness = spinBox(thicknessGroup, 1000.0, 3.0);
    thicknessRow->addWidget(thicknessLabel);
    thicknessRow->addWidget(thickness);
    thicknessColumn->addWidget(thicknessText);
    thicknessColumn->addLayout(thicknessRow);
    // An explicit hide() lasts: when the page is shown later, Qt shows its children except those
    // hidden this way. The group still exists, so its texts can be translated and styled like the
    // others.
    thicknessGroup->hide();

    engravingGroup = new QWidget(q_ptr);
    auto* engravingColumn = new FluVBoxLayout(engravingGroup);
    engravingColumn->setContentsMargins(0, 0, 0, 0);
    engravingText = wrappedProduceText(engravingGroup);
    auto* grid = new FluGridLayout();
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    fillSpeedLabel = new FluText(engravingGroup);
    fillSpeed = spinBox(engravingGroup, 1000.0, 50.0);
    fillPowerLabel = new FluText(engravingGroup);
    fillPower = spinBox(engravingGroup, 100.0, 50.0);
    lineSpeedLabel = new FluText(engravingGroup);
    lineSpeed = spinBox(engravingGroup, 1000.0, 50.0);
    linePowerLabel = new FluText(engravingGroup);
    linePower = spinBox(engravingGroup, 100.0, 50.0);
    proportionLabel = new FluText(engravingGroup);
    proportion = spinBox(engravingGroup, 200.0, 100.0);
    gasAssisted = new FluCheckBox(engravingGroup);
    grid->addWidget(fillSpeedLabel, 0, 0);
    grid->addWidget(fillSpeed, 0, 1);
    // Column 2 holds nothing but this expanding spacer, which keeps the speed fields on the left
    // apart from the power fields on the right in all rows of the grid.
    grid->addItem(new QSpacerItem(FluScale::scaled(24), FluScale::scaled(24), QSizePolicy::Expanding), 0, 2);
    grid->addWidget(fillPowerLabel, 0, 3);
    grid->addWidget(fillPower, 0, 4);
    grid->addWidget(lineSpeedLabel, 1, 0);
    grid->addWidget(lineSpeed, 1, 1);
    grid->addWidget(linePowerLabel, 1, 3);
    grid->addWidget(linePower, 1, 4);
    grid->addWidget(proportionLabel, 2, 0);
    grid->addWidget(proportion, 2, 1);
    grid->addWidget(gasAssisted, 2, 3);
    engravingColumn->addWidget(engravingText);
    engravingColumn->addLayout(grid);
    engravingGroup->hide();

    frameText = wrappedProduceText(q_ptr);
    frameButton = button(q_ptr, FluIconType::ZoomAuto);
    focusButton = button(q_ptr, FluIconType::Focus);
    auto* frameRow = new FluHBoxLayout();
    frameRow->setSpacing(24);
    frameRow->addStretch();
    frameRow->addWidget(frameButton);
    frameRow->addWidget(focusButton);
    frameRow->addStretch();

    runText = wrappedProduceText(q_ptr);
    startButton = button(q_ptr, FluIconType::Start);
    stopButton = button(q_ptr, FluIconType::Stop);
    // The stretches on both sides centre the pair of buttons; the inner layout exists to give the
    // buttons their own spacing of 24.
    auto* runRow = new FluHBoxLayout();
    auto* runButtons = new FluHBoxLayout();
    runButtons->setSpacing(24);
    runButtons->addWidget(startButton);
    runButtons->addWidget(stopButton);
    runRow->addStretch();
    runRow->addLayout(runButtons);
    runRow->addStretch();

    instructions->addLayout(tips.layout);
    instructions->addWidget(thicknessGroup);
    instructions->addWidget(engravingGroup);
    instructions->addWidget(frameText);
    instructions->addLayout(frameRow);
    instructions->addWidget(runText);
    instructions->addLayout(runRow);
    instructions->addStretch();

    auto* sampleColumn = new FluVBoxLayout();
    sampleColumn->setSpacing(0);
    sampleColumn->setContentsMargins(0, 0, 0, 0);
    sample = new SampleImage(q_ptr);
    FluScale::setFixedSize(sample, 530, 400);
    sampleColumn->addStretch();
    sampleColumn->addWidget(sample);
    sampleColumn->addStretch();

    content->addLayout(instructions);
    content->addLayout(sampleColumn);
    page->addWidget(introduction);
    page->addLayout(content);
    page->addStretch();
    // Both calls need every pointer filled, so they stay at the end; a widget created after them
    // would have no text or style until the next change of language or theme.
    retranslateUi();
    applyStyleSheet();
}

void CameraAlignProducePrivate::retranslateUi()
{
    introduction->setText(CameraAlignProduce::tr(
        "To align the camera view, we'll cut out the image below on a piece of paper, cardboard, "
        "or a piece of treasure wood. The material should be at least 200 mm (8 inches) square, "
        "the size of a regular piece of stationery."));
    tips.retranslate();
    thicknessText->setText(CameraAlignProduce::tr(
        "1) Put a piece of material at least 200mm*200mm in the center of the work area. Set the "
        "material thickness appropriately."));
    thicknessLabel->setText(CameraAlignProduce::tr("Material thickness (mm)"));
    engravingText->setText(
        CameraAlignProduce::tr("2) Enter the appropriate speed and power system settings to get a more pronounced dark "
                               "surface mark on the selected material."));
    fillSpeedLabel->setText(CameraAlignProduce::tr("Fill Speed(mm/s)"));
    fillPowerLabel->setText(CameraAlignProduce::tr("Fill Power(%)"));
    lineSpeedLabel->setText(CameraAlignProduce::tr("Line Speed(mm/s)"));
    linePowerLabel->setText(CameraAlignProduce::tr("Line Power(%)"));
    proportionLabel->setText(CameraAlignProduce::tr("Proportion"));
    gasAssisted->setText(CameraAlignProduce::tr("Gas-assisted"));
    frameText->setText(
        CameraAlignProduce::tr("1) Click the Frame button to make sure the material is positioned correctly."));
    frameButton->setText(CameraAlignProduce::tr("Frame"));
    focusButton->setText(CameraAlignProduce::tr("Focus"));
    runText->setText(CameraAlignProduce::tr(
        "2) Run the cut, adjusting as needed to get a dark output on the material. When you're done, "
        "click Next to continue"));
    startButton->setText(CameraAlignProduce::tr("Start"));
    stopButton->setText(CameraAlignProduce::tr("Stop"));
}

// Runs at the end of setupUi() and again on each theme change. There is one loop per widget type,
// because a braced list in a range-based for must have elements of a single type.
void CameraAlignProducePrivate::applyStyleSheet()
{
    for (FluText* text : {introduction, tips.title, thicknessText, thicknessLabel, engravingText, fillSpeedLabel,
                          fillPowerLabel, lineSpeedLabel, linePowerLabel, proportionLabel, frameText, runText}) {
        text->applyStyleSheet();
    }
    for (FluPushButton* b : {frameButton, focusButton, startButton, stopButton}) {
        b->applyStyleSheet();
    }
    for (FluDoubleSpinBox* box : {thickness, fillSpeed, fillPower, lineSpeed, linePower, proportion}) {
        box->applyStyleSheet();
    }
    // The sample draws itself in paintEvent() and has no style sheet to apply here, so it is only
    // asked to repaint.
    sample->update();
}

CameraAlignProduce::CameraAlignProduce(QWidget* parent)
    : QWidget(parent), d(std::make_unique<CameraAlignProducePrivate>(this))
{
    // Children first, then connections: createConnections() hands the button pointers to
    // connect().
    d->setupUi();
    createConnections();
}

CameraAlignProduce::~CameraAlignProduce() = default;

void CameraAlignProduce::createConnections()
{
    // With the private object as context, these two connections end when it is destroyed, so the
    // lambdas cannot reach a dead d through the longer-lived theme and locale objects.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, d.get(), [this] { d->applyStyleSheet(); });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
    connect(d->frameButton, &FluPushButton::clicked, this, &CameraAlignProduce::onBtnFrameClicked);
    connect(d->focusButton, &FluPushButton::clicked, this, &CameraAlignProduce::onBtnFocusClicked);
    connect(d->startButton, &FluPushButton::clicked, this, &CameraAlignProduce::onBtnProduceStartClicked);
    connect(d->stopButton, &FluPushButton::clicked, this, &CameraAlignProduce::onBtnProduceStopClicked);
}

// The start slot uses this one path both to write the job and to hand it to the device, so the two
// cannot differ.
QString CameraAlignProduce::jobPath() { return host().getCacheDir() + QLatin1String(JobFile); }

QString CameraAlignProduce::targetPath() { return host().findDataFile(QLatin1String(TargetFile)); }

QString CameraAlignProduce::targetMissingText()
{
    // targetPath() is empty when the file is missing, which would leave a hole in the sentence;
    // the bare file name, CameraAlign.svg, stands in for it then.
    return tr("The camera alignment target could not be read from %1, so it cannot be framed or cut. Reinstall the "
              "program to restore it.")
        .arg(targetPath().isEmpty() ? QLatin1String(TargetFile) : targetPath());
}

// Asked anew on each call and not stored, so a change of device between two clicks takes effect.
// The callers read it once at their start and pass the same value to every facade call, so that
// the readiness check and the coordinates concern the same target maker.
bool CameraAlignProduce::alignIsGCode() { return host().getCurrentControlType() != LaserDef::VELTRA; }

// Returns the four corners in a fixed order that does not depend on which way round the facade
// reports its two opposite points. The clicked markers are paired with them by position, so
// changing the order here would match markers with the wrong corners. A caller must expect an
// empty list when no target is ready.
QList<QPointF> CameraAlignProduce::getProducePoints() const
{
    const bool gcode = alignIsGCode();
    QC_ApplicationWindow& facade = host().getAppWindow();
    if (!facade.cameraAlignReady(gcode)) {
        return {};
    }
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    facade.slotCameraAlignProducePoints(x1, y1, x2, y2, gcode);
    // Sorts each axis on its own. If the facade gives (300, 50) and (100, 250), only x is swapped,
    // and the result is (100, 50), (300, 50), (300, 250), (100, 250).
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    return {QPointF(x1, y1), QPointF(x2, y1), QPointF(x2, y2), QPointF(x1, y2)};
}

// Frames the border of the target, not the rectangle through the marker centres that
// getProducePoints() returns. The target is checked first, because the zeros below would otherwise
// be sent as a real place.
void CameraAlignProduce::onBtnFrameClicked()
{
    const bool gcode = alignIsGCode();
    QC_ApplicationWindow& facade = host().getAppWindow();
    if (!facade.cameraAlignReady(gcode)) {
        // Without a target the frame would travel to no defined place.
        host().dialogDeviceProblem(targetMissingText());
        return;
    }
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    // Fills the four values by reference. They are passed on as two corners without sorting,
    // unlike in getProducePoints().
    facade.slotCameraAlignBorder(x1, y1, x2, y2, gcode);
    host().onDeviceFrameClicked(QPointF(x1, y1), QPointF(x2, y2));
}

// Focusing does not depend on the target, so there is no readiness check as there is for framing
// and starting.
void CameraAlignProduce::onBtnFocusClicked() { host().onDeviceFocusClicked(); }

// Goes through four stages in a fixed order: the target is ready, the device is open, the job is
// written, the job is handed over. Each of the first three ends the slot with its own dialog on
// failure, so nothing reaches the device unless the file has just been written for the current
// target.
void CameraAlignProduce::onBtnProduceStartClicked()
{
    const bool gcode = alignIsGCode();
    QC_ApplicationWindow& facade = host().getAppWindow();
    if (!facade.cameraAlignReady(gcode)) {
        // Never a job left from an earlier target, nor whatever an old job file holds.
        host().dialogDeviceProblem(targetMissingText());
        return;
    }
    if (!host().isDeviceOpen()) {
        // The vendor's kind streams its job to the controller while it is written: nothing to write to.
        host().dialogConnectDevice();
        return;
    }
    const QString path = jobPath();
    // The facade takes a byte string, so the path is converted to the system's local encoding for
    // it, while the device call below gets the QString unchanged. The job is written again on
    // every start, even if a file from an earlier run exists.
    const LC_CameraAlignTarget::Result result = facade.slotCameraAlignGenerate(path.toLocal8Bit().toStdString(), gcode);
    if (!result.done) {
        // fromStdString() reads the bytes as UTF-8, so an error text has to be in that encoding to
        // appear correctly.
        host().dialogDeviceProblem(
            tr("The camera alignment job could not be written: %1").arg(QString::fromStdString(result.error)));
        return;
    }
    // Only the target: the drawing's own job is neither written nor sent. It goes over its border, as its frame.
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    // Asked with the same gcode flag that generated the job, so that the border belongs to the
    // file being sent.
    facade.slotCameraAlignBorder(x1, y1, x2, y2, gcode);
    host().onDeviceProduceFileClicked(path, QPointF(x1, y1), QPointF(x2, y2));
}

// Passes the stop on without checking the target or the connection, so that neither a missing
// target nor a closed device can hold it back on this page.
void CameraAlignProduce::onBtnProduceStopClicked() { host().onDeviceProduceStopClicked(); }

// ---------------------------------------------------------------------------------------------------------
// The sample picture

namespace {
const QColor SampleBackground(0xF7, 0xF7, 0xF7);
const QColor SampleInk(0x33, 0x33, 0x33);
// Lengths of the sample's drawing, in logical pixels.
constexpr int MarkerInset = 85;
constexpr int MarkerDiameter = 40;
// Smaller than half of MarkerDiameter, 14 against 20, so the filled quarters leave a gap inside
// the marker's circle.
constexpr int MarkerQuarterRadius = 14;
constexpr int CentreOuter = 40;
constexpr int CentreInner = 24;
constexpr int CaptionPixels = 13;
// Measured from the top of the widget to the baseline of the text, not to its upper edge, because
// drawText() with a point places the baseline there.
constexpr int CaptionBaseline = 130;
// Taken off the widget's width before the caption is wrapped: a width of 530 at a scale of one
// leaves 426 pixels for a line.
constexpr int CaptionMargin = 104;

// The lengths above are unscaled, so each passes through here before it meets width(), height() or
// the painter; mixing in an unscaled one would shift the drawing at other scales.
int px(int value) { return FluScale::scaled(value); }

// Draws one marker around its centre: an outlined circle, a cross through it and two filled
// quarters opposite each other. The painter's pen and brush are left changed, so the caller has to
// set its own afterwards.
void drawMarker(QPainter& p, int cx, int cy)
{
    const int radius = px(MarkerDiameter) / 2;
    p.setPen(SampleInk);
    // Needed from the second marker on, because the previous call ends with a filled brush and the
    // circle would come out as a solid disc.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(cx - radius, cy - radius, px(MarkerDiameter), px(MarkerDiameter));
    p.drawLine(cx - radius, cy, cx + radius, cy);
    p.drawLine(cx, cy - radius, cx, cy + radius);
    const int q = px(MarkerQuarterRadius);
    // The bounding square of the whole circle from which the quarters are cut, 28 pixels wide at a
    // scale of one; drawPie() takes this and not the box of the quarter itself.
    const QRect quarter(cx - q, cy - q, 2 * q, 2 * q);
    p.setBrush(SampleInk);
    // Angles in sixteenths of a degree.
    p.drawPie(quarter, 0, 90 * 16);
    // Qt counts angles anticlockwise from three o'clock. The first quarter runs from 0 to 90
    // degrees, the upper right; this one starts at six o'clock and its negative span goes
    // clockwise to nine o'clock, the lower left.
    p.drawPie(quarter, -90 * 16, -90 * 16);
}
} // namespace

SampleImage::SampleImage(QWidget* parent) : QWidget(parent) {}

// Lays the text out with word wrap in the available width and compares the height with that of one
// line to see whether it wrapped.
QSize SampleImage::measureContent(const QString& text) const
{
    const QFont font = FluScale::withPixelSize(this->font(), px(CaptionPixels));
    const QFontMetrics metrics(font);
    const int boxWidth = width() - px(CaptionMargin);
    const QRect laid = metrics.boundingRect(QRect(0, 0, boxWidth, metrics.height()),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    if (laid.height() <= metrics.height()) {
        // For a single line the width is the text's advance rather than the width of the bounding
        // rectangle; wrapped text uses the rectangle, as its lines differ in length.
        return QSize(metrics.horizontalAdvance(text), laid.height());
    }
    return laid.size();
}

void SampleImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    // The opaque background goes first, since it would cover anything painted before it.
    p.fillRect(rect(), SampleBackground);
    const int w = width();
    const int h = height();
    const int inset = px(MarkerInset);
    // The markers sit symmetrically, each the same inset from its two nearest edges. In a widget
    // of 530 by 400 at a scale of one, the centres are at x 85 and 445 and y 85 and 315.
    drawMarker(p, inset, inset);
    drawMarker(p, w - inset, inset);
    drawMarker(p, w - inset, h - inset);
    drawMarker(p, inset, h - inset);
    p.setPen(SampleInk);
    // drawMarker() leaves the ink as the brush; without this reset the two rings in the middle
    // would be filled.
    p.setBrush(Qt::NoBrush);
    // Both rings share the widget's centre: at a scale of one the outer box starts at (530 - 40) /
    // 2 = 245 and (400 - 40) / 2 = 180.
    p.drawEllipse((w - px(CentreOuter)) / 2, (h - px(CentreOuter)) / 2, px(CentreOuter), px(CentreOuter));
    p.drawEllipse((w - px(CentreInner)) / 2, (h - px(CentreInner)) / 2, px(CentreInner), px(CentreInner));
    const QString caption = tr("Sample image");
    // This must be the same font that measureContent() uses, or the caption would be centred by a
    // width it does not have.
    p.setFont(FluScale::withPixelSize(font(), px(CaptionPixels)));
    p.drawText((w - measureContent(caption).width()) / 2, px(CaptionBaseline), caption);
}
