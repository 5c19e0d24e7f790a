// Page 2 of the camera alignment wizard.
#include "cameraaligncapture.h"

#include <QFileInfo>
#include <QPixmap>
#include <algorithm>

#include "cameraaligncaptureprivate.h"
#include "cameracommands.h"
#include "camerawindow.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"

namespace {
// Lays out the wizard page and fills its two picture frames on request. The constructor runs
// setupUi(), which creates the widgets and then sets their texts and styles, and connects signals
// afterwards, since the connections need the buttons to exist. A press of the capture button runs
// capturePreview() and then undistortedPreview(): each gets a file path from the CameraWindow's
// camera, and showFitted() scales that picture into its frame. Theme and language changes restyle
// and retranslate the same widgets, so the pictures stay.
constexpr int RawFrameWidth = 360;
constexpr int RawFrameHeight = 240;
constexpr int CorrectedFrameWidth = 530;
constexpr int CorrectedFrameHeight = 400;
constexpr int ButtonWidth = 120;
constexpr int ControlHeight = 32;
constexpr int JogSide = 32;

FluText* wrapped(QWidget* parent)
{
    auto* text = new FluText(parent);
    text->setWordWrap(true);
    return text;
}

FluToolButton* jogButton(QWidget* parent, FluIconType::IconName icon)
{
    auto* b = new FluToolButton(parent);
    FluScale::setFixedSize(b, JogSide, JogSide);
    b->setIcon(icon);
    b->setIconSize(20);
    b->setTextSize(12);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setButtonType(FluToolButtonType::Jog);
    return b;
}

// A light frame with a centred label for a picture.
QWidget* pictureFrame(QWidget* parent, int w, int h, FluText** label)
{
    auto* frame = new QWidget(parent);
    // This name is what the #Capture selector in applyStyleSheet() matches; change one without the
    // other and the frame loses its background.
    frame->setObjectName(QStringLiteral("Capture"));
    // Asks Qt to paint the style sheet's background on this bare QWidget, which does no painting
    // of its own.
    frame->setAttribute(Qt::WA_StyledBackground, true);
    FluScale::setFixedSize(frame, w, h);
    auto* layout = new FluVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    *label = new FluText(frame);
    (*label)->setAlignment(Qt::AlignCenter);
    layout->addWidget(*label);
    return frame;
}

// Shows the picture at path fitted into frame; an empty path, a missing file or no picture leaves it as it was.
void showFitted(const QString& path, QWidget* frame, FluText* label)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return;
    }
    const QPixmap picture(path);
    // The file exists but could not be read as a picture. Returning here also keeps a zero width
    // or height out of the divisions below.
    if (picture.isNull()) {
        return;
    }
    // The smaller ratio makes both sides fit. A 1600 x 1200 picture in a 360 x 240 frame gives
    // 0.225 and 0.2, so 0.2 is used and the picture becomes 320 x 240. A picture smaller than the
    // frame gets a factor above 1 and is enlarged.
    const float s = std::min(static_cast<float>(frame->width()) / static_cast<float>(picture.width()),
                             static_cast<float>(frame->height()) / static_cast<float>(picture.height()));
    // Both sides already carry the same factor, so the aspect ratio can be ignored here without
    // distorting the picture.
    label->setPixmap(picture.scaled(static_cast<int>(s * static_cast<float>(picture.width())),
                                    static_cast<int>(s * static_cast<float>(picture.height())), Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation));
}
} // namespace

// Runs once, before anything else uses the widgets: retranslateUi(), applyStyleSheet() and the
// page's connections all dereference pointers that are set here.
void CameraAlignCapturePrivate::setupUi()
{
    auto* page = new FluVBoxLayout(q_ptr);
    page->setSpacing(12);
    page->setContentsMargins(0, 0, 0, 0);
    tips = CameraAlignTips::make(q_ptr);

    // Made without a parent; page takes it over in addLayout() below, as the enclosing layouts do
    // with the other nested ones.
    auto* columns = new FluHBoxLayout();
    columns->setSpacing(80);
    auto* left = new QWidget(q_ptr);
    auto* leftColumn = new FluVBoxLayout(left);
    leftColumn->setSpacing(20);
    leftColumn->setContentsMargins(0, 0, 0, 0);

    jogGroup = new QWidget(left);
    auto* jogColumn = new FluVBoxLayout(jogGroup);
    jogColumn->setContentsMargins(0, 0, 0, 0);
    jogText = wrapped(jogGroup);
    auto* jogRow = new FluHBoxLayout();
    auto* pad = new FluGridLayout();
    pad->setSpacing(8);
    pad->setContentsMargins(0, 0, 0, 0);
    jogBack = jogButton(jogGroup, FluIconType::JogBack);
    jogLeft = jogButton(jogGroup, FluIconType::JogLeft);
    jogRight = jogButton(jogGroup, FluIconType::JogRight);
    jogFront = jogButton(jogGroup, FluIconType::JogFront);
    // The four buttons form a cross in a 3 x 3 grid, with the centre and the corners left empty.
    pad->addWidget(jogBack, 0, 1);
    pad->addWidget(jogLeft, 1, 0);
    pad->addWidget(jogRight, 1, 2);
    pad->addWidget(jogFront, 2, 1);
    auto* jogValues = new FluVBoxLayout();
    stepLabel = new FluText(jogGroup);
    step = new FluDoubleSpinBox(jogGroup);
    FluScale::setFixedSize(step, 160, ControlHeight);
    step->setValue(10.0);
    speedLabel = new FluText(jogGroup);
    speed = new FluDoubleSpinBox(jogGroup);
    FluScale::setFixedSize(speed, 160, ControlHeight);
    // The range goes first, so that 100 is set against these limits and not against those the box
    // starts with.
    speed->setRange(0.0, 200.0);
    speed->setValue(100.0);
    jogValues->addWidget(stepLabel);
    jogValues->addWidget(step);
    jogValues->addWidget(speedLabel);
    jogValues->addWidget(speed);
    jogRow->addLayout(pad);
    jogRow->addLayout(jogValues);
    jogColumn->addWidget(jogText);
    jogColumn->addLayout(jogRow);
    // A hidden widget takes no room in its layout, so captureText moves up to the top of the
    // column.
    jogGroup->hide();

    captureText = wrapped(left);
    homeButton = new FluPushButton(left);
    captureButton = new FluPushButton(left);
    for (FluPushButton* b : {homeButton, captureButton}) {
        FluScale::setFixedSize(b, ButtonWidth, ControlHeight);
    }
    auto* buttonRow = new FluHBoxLayout();
    buttonRow->setSpacing(24);
    // Together with the stretch after the buttons, this keeps the pair centred in the column.
    buttonRow->addStretch();
    buttonRow->addWidget(homeButton);
    buttonRow->addWidget(captureButton);
    buttonRow->addStretch();
    // pictureFrame() writes the label through its last argument, so captureLabel is null until
    // this call.
    captureFrame = pictureFrame(left, RawFrameWidth, RawFrameHeight, &captureLabel);
    leftColumn->addWidget(jogGroup);
    leftColumn->addWidget(captureText);
    leftColumn->addLayout(buttonRow);
    leftColumn->addWidget(captureFrame, 0, Qt::AlignHCenter);
    // Takes up the spare height, so the column's contents stay at the top when the other column is
    // taller.
    leftColumn->addStretch();

    auto* right = new QWidget(q_ptr);
    auto* rightColumn = new FluVBoxLayout(right);
    rightColumn->setSpacing(20);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    nextText = wrapped(right);
    undistortedFrame = pictureFrame(right, CorrectedFrameWidth, CorrectedFrameHeight, &undistortedLabel);
    rightColumn->addWidget(nextText);
    rightColumn->addWidget(undistortedFrame);
    rightColumn->addStretch();

    columns->addWidget(left);
    columns->addWidget(right);
    page->addLayout(tips.layout);
    page->addLayout(columns);
    page->addStretch();
    // Last, because both calls touch widgets from the two columns and the tips.
    retranslateUi();
    applyStyleSheet();
}

// Sets captions only, so a language change at run time leaves the pictures and the spin box values
// alone.
void CameraAlignCapturePrivate::retranslateUi()
{
    tips.retranslate();
    // tr() is called through CameraAlignCapture, so the translations are looked up under that
    // class's context and not under this private one.
    jogText->setText(CameraAlignCapture::tr(
        "1) Move the position of the control laser head so that it does not appear in the camera view."));
    stepLabel->setText(CameraAlignCapture::tr("XY step length(mm)"));
    speedLabel->setText(CameraAlignCapture::tr("Speed(mm/s)"));
    captureText->setText(CameraAlignCapture::tr("1) Press the following button to capture the aligned image."));
    homeButton->setText(CameraAlignCapture::tr("Home"));
    captureButton->setText(CameraAlignCapture::tr("Image capture"));
    nextText->setText(CameraAlignCapture::tr(
        "2) When the captured image clearly shows all four corners, click Next to continue. If the "
        "captured image is distorted or incomplete, run the Lens Calibration Wizard."));
}

void CameraAlignCapturePrivate::applyStyleSheet()
{
    // Set on the page, the sheet reaches both frames through their shared object name. The colour
    // is fixed and does not follow the theme.
    q_ptr->setStyleSheet(QStringLiteral("#Capture{background:#F7F7F7;}"));
    // The two picture labels are not in this list; a text widget added to the page has to be
    // entered here to follow the theme.
    for (FluText* text : {tips.title, jogText, stepLabel, speedLabel, captureText, nextText}) {
        text->applyStyleSheet();
    }
    for (FluPushButton* b : {homeButton, captureButton}) {
        b->applyStyleSheet();
    }
    for (FluToolButton* b : {jogBack, jogLeft, jogRight, jogFront}) {
        b->applyStyleSheet();
    }
    step->applyStyleSheet();
    speed->applyStyleSheet();
}

CameraAlignCapture::CameraAlignCapture(QWidget* parent)
    : QWidget(parent), d(std::make_unique<CameraAlignCapturePrivate>(this))
{
    d->setupUi();
    createConnections();
}

CameraAlignCapture::~CameraAlignCapture() = default;

void CameraAlignCapture::createConnections()
{
    // With d as the context object, Qt drops this connection when d is destroyed, so the lambda
    // cannot run on a dead page if the theme object lives longer.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, d.get(), [this] { d->applyStyleSheet(); });
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
    connect(d->homeButton, &FluPushButton::clicked, this, &CameraAlignCapture::onButtonHomeClicked);
    connect(d->captureButton, &FluPushButton::clicked, this, &CameraAlignCapture::onButtonCaptureClicked);
}

FluText* CameraAlignCapture::captureLabel() const { return d->captureLabel; }
FluText* CameraAlignCapture::undistortedLabel() const { return d->undistortedLabel; }

void CameraAlignCapture::onButtonHomeClicked() { CameraWindow::get()->onDeviceHomeClicked(); }

void CameraAlignCapture::onButtonCaptureClicked()
{
    // The photo comes first, so that the correction is asked for after the new capture.
    capturePreview();
    undistortedPreview();
}

void CameraAlignCapture::capturePreview()
{
    // An empty path makes showFitted() return early, and the frame then keeps the picture it had.
    showFitted(CameraWindow::get()->getCamera().onDeviceCaptureClicked(), d->captureFrame, d->captureLabel);
}

void CameraAlignCapture::undistortedPreview()
{
    showFitted(CameraWindow::get()->getCamera().onDeviceUndistortedClicked(), d->undistortedFrame, d->undistortedLabel);
}
