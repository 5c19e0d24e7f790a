// The image-generation panel: its parameters column, the chat, and the exchange with the service.
#include "dlgchatgpt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>

#include "chatgptaiitem.h"
#include "chatgptreply.h"
#include "chatgptuseritem.h"
#include "chattextsize.h"
#include "dlgchatgptprivate.h"
#include "filedialogs.h"
#include "flucombobox.h"
#include "fluscale.h"
#include "fluhboxlayout.h"
#include "fluimagesizebutton.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "fluthemefollow.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "generatedimage.h"
#include "lc_generatorslog.h"
#include "promptedit.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kPanelWidth = 1000;
constexpr int kPanelHeight = 800;
constexpr int kParamsWidth = 320;
constexpr int kModelHeight = 88;
constexpr int kModelPictureSide = 64;
constexpr int kValueLabelWidth = 40;
constexpr int kValueLabelHeight = 32;
constexpr int kInputHeight = 120;
constexpr int kRowHeight = 32;
constexpr int kSendSide = 40;
constexpr int kGlyphSize = 24;
constexpr int kBoldWeight = 700;
// A bubble's padding and frame beside its text, and its row's height beyond the text.
constexpr int kBubbleExtraWidth = 28;
constexpr int kBubbleExtraHeight = 52;
// The gap below every chat row.
constexpr int kRowGap = 24;
// Two pictures side by side with the grid's spacing between them.
constexpr int kTwoPicturesSide = 2 * GeneratedImage::kPreviewSide + 20;
constexpr int kWaitPictureSide = 50;
// Serves twice: as the angle added at each tick and as the timer's interval in milliseconds.
// Changing it alters both the step and the pace.
constexpr int kWaitStepDegrees = 60;
constexpr int kHttpOk = 200;
// The statuses of a service that is busy: too many requests, or unavailable for now.
constexpr int kHttpTooManyRequests = 429;
constexpr int kHttpServiceUnavailable = 503;
// "API 1" to "API 4".
constexpr int kApiChoices = 4;
// Kept as text because it goes straight into the seed field. The number is above 4294967295, so
// whatever parses it needs more than 32 bits.
const char* const kDefaultSeed = "4999999999";

// The position in this table is the button's number everywhere: aspectButtons, the slots in
// createConnections and the argument of chooseAspect all follow this order, so a change here must
// be made in those places too.
const FluImageSizeButtonType::ButtonMode kAspects[DlgChatGPTPrivate::kAspectCount] = {
    FluImageSizeButtonType::ImageSize_1_1,  FluImageSizeButtonType::ImageSize_1_2,
    FluImageSizeButtonType::ImageSize_3_2,  FluImageSizeButtonType::ImageSize_3_4,
    FluImageSizeButtonType::ImageSize_16_9, FluImageSizeButtonType::ImageSize_9_16};

// One text for each example button, in button order. Adjacent literals join into one string and
// only the commas separate entries, so a comma lost at a line's end merges two prompts. The texts
// are read through QLatin1String and must stay within Latin-1.
const char* const kExamplePrompts[DlgChatGPTPrivate::kExampleCount] = {
    "Chinese style, metallic hues, 3D jade carving, scrolls suspended in mid-air, inscribed with ancient text, poets "
    "standing atop the scrolls, background landscape painting, exquisite, vibrant colors, Chinese ancient "
    "minimalism, macro perspective, 3D, OC rendering, surreal details, fantasy, high resolution, ultra-high "
    "definition.",
    "Stock image, front view, white humidifier placed on the bedside table, white wall, light coming in from the "
    "upper left, dappled light and shadow, Scandinavian style, wide-angle shot, central composition, simple "
    "background, high-definition, ultra-detailed, high-resolution",
    "In a vast, boundless desert, a female warrior stands at the center of the composition. Her figure contrasts "
    "sharply with the endless sand dunes, dressed in futuristic, post-apocalyptic armor adorned with sci-fi "
    "elements. She turns her head towards the camera, her gaze deep and mysterious, as if concealing a secret. The "
    "style of the artwork is inspired by the film Dune, evoking a sense of desolation and future aesthetics. The "
    "desert sky is painted in soft hues, with the distant dunes glistening in golden light. The overall tone of the "
    "piece is composed and powerful"};

// Light, dark.
const char* const kBodyColours[2] = {"#FFFFFF", "#434343"};
const char* const kTextColours[2] = {"#000000", "#FFFFFF"};
const char* const kLineColours[2] = {"#E8E8E8", "#585858"};
const char* const kPromptFocusColour = "#34AEFF";
const char* const kPromptColours[2] = {"#FFFFFF", "#363636"};
const char* const kChatColours[2] = {"#FFFFFF", "#262626"};

// Filled by applyStyleSheet: %1 body, %2 text, %3 lines, %4 the prompt's border, %5 the input
// fields' background, %6 the chat's background. The # selectors match the object names given in
// setupUi; a name changed on one side only loses its styling without any error.
const char* const kStyleTemplate =
    "#Body{background:%1;}"
    "#Body QLabel{color:%2;}"
    "#ParamsWidget{border-right:1px solid %3;}"
    "#ModelWidget{border:1px solid %3;border-radius:8px;}"
    "#NumberImagesValue,#InterfaceStepsValue,#GuidanceScaleValue{border:1px solid %3;border-radius:8px;}"
    "#PromptWidget{border:1px solid %4;border-radius:8px;background:%5;}"
    "#EdtPrompt{border:none;background:%5;color:%2;}"
    "#ParamsWidget QPlainTextEdit{border:1px solid %3;border-radius:4px;padding-left:6px;background:%5;color:%2;}"
    "#ParamsWidget QPlainTextEdit:hover{border:1px solid #34AEFF;}"
    "#ParamsWidget QPlainTextEdit:focus{border:1px solid #0084FF;}"
    "#ListWidget{border:none;outline:none;background:%6;}"
    "#ListWidget::item{margin-bottom:24px;outline:none;}"
    "#Body QScrollBar:vertical{width:6px;background:transparent;}"
    "#Body QScrollBar::handle:vertical{background:%3;border-radius:3px;min-height:20px;}"
    "#Body QScrollBar::handle:vertical:hover{background:#808080;}"
    "#Body QScrollBar::add-line:vertical,#Body QScrollBar::sub-line:vertical{height:0px;}"
    "#Body QScrollBar:horizontal{height:0px;}"
    "#ImportImage{background:transparent;border:1px solid %3;border-radius:4px;color:%2;}"
    "#ImportImage:hover{border:1px solid #34aeff;color:#34aeff;}";

QString argb(const char* colour) { return FluUtils::colorToARGB(QColor(QLatin1String(colour))); }

// The panel's font at the display's scale.
QFont scaledFont(const QWidget* panel, bool bold)
{
    // pixelSize() is -1 for a font set in points, and scaling that would give no usable size.
    // QFontInfo then supplies the pixel size the font really resolves to.
    QFont font = panel->font();
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(FluScale::scaled(pixels));
    if (bold)
        font.setWeight(QFont::Weight(kBoldWeight));
    return font;
}

// The label is left without text, because retranslateUi sets every title and sets it again when
// the language changes. The parent owns the label; the column only places it.
QLabel* addTitle(QWidget* parent, QLayout* column, const QFont& bold)
{
    auto* label = new QLabel(parent);
    label->setFont(bold);
    column->addWidget(label);
    return label;
}

// A slider and the label showing its value, side by side.
void addSliderRow(QWidget* parent, FluVBoxLayout* column, const char* valueName, int minimum, int maximum, int value,
                  const QString& shown, const QFont& normal, FluSlider** slider, QLabel** label)
{
    auto* row = new FluHBoxLayout();
    row->setSpacing(6);
    *slider = new FluSlider(Qt::Horizontal, parent);
    (*slider)->setRange(minimum, maximum);
    (*slider)->setValue(value);
    *label = new QLabel(shown, parent);
    (*label)->setObjectName(QLatin1String(valueName));
    // The slider's signals are connected later, in createConnections, so the first setValue above
    // reaches no slot. That is why the caller passes the label's starting text, which has to agree
    // with the starting value.
    FluScale::setFixedSize(*label, kValueLabelWidth, kValueLabelHeight);
    (*label)->setAlignment(Qt::AlignCenter);
    (*label)->setFont(normal);
    row->addWidget(*slider);
    row->addWidget(*label);
    column->addLayout(row);
}
} // namespace

// Builds the whole widget tree and fills the members the other methods use. Captions and colours
// come last, through retranslateUi and applyStyleSheet, since both go through the members without
// null checks and so need every widget to exist.
void DlgChatGPTPrivate::setupUi(QWidget* panel)
{
    const QFont bold = scaledFont(panel, true);
    const QFont normal = scaledFont(panel, false);

    auto* outer = new FluHBoxLayout(panel);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(panel);
    body->setObjectName(QStringLiteral("Body"));
    // Makes a plain QWidget paint the background and border its style sheet rule gives it. The
    // other containers with an object name of their own set it for the same reason.
    body->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(body);
    auto* columns = new FluHBoxLayout(body);
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);

    paramsWidget = new QWidget(body);
    paramsWidget->setObjectName(QStringLiteral("ParamsWidget"));
    paramsWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedWidth(paramsWidget, kParamsWidth);
    columns->addWidget(paramsWidget);
    auto* params = new FluVBoxLayout(paramsWidget);
    params->setSpacing(8);
    params->setContentsMargins(24, 32, 24, 32);

    modelTitle = addTitle(paramsWidget, params, bold);
    modelWidget = new QWidget(paramsWidget);
    modelWidget->setObjectName(QStringLiteral("ModelWidget"));
    modelWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(modelWidget, kModelHeight);
    auto* modelRow = new FluHBoxLayout(modelWidget);
    modelRow->setSpacing(16);
    modelRow->setContentsMargins(12, 0, 0, 0);
    modelPicture = new QLabel(modelWidget);
    FluScale::setFixedSize(modelPicture, kModelPictureSide, kModelPictureSide);
    const QPixmap model(QStringLiteral(":/res/drawable/img_model.png"));
    // A picture missing from the resources leaves the label empty at its fixed size, so the row's
    // layout stays the same.
    if (!model.isNull())
        modelPicture->setPixmap(
            model.scaled(model.size() * FluScale::ratio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    modelName = new QLabel(QStringLiteral("Kolors"), modelWidget);
    modelName->setFont(bold);
    modelRow->addWidget(modelPicture);
    modelRow->addWidget(modelName);
    modelRow->addStretch();
    params->addWidget(modelWidget);

    ratioTitle = addTitle(paramsWidget, params, bold);
    auto* aspectRow = new FluHBoxLayout();
    aspectRow->setSpacing(0);
    aspectRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kAspectCount; ++i) {
        aspectButtons[i] = new FluImageSizeButton(paramsWidget);
        FluScale::setFixedSize(aspectButtons[i], 40, 48);
        aspectButtons[i]->setCheckable(true);
        aspectButtons[i]->setButtonType(kAspects[i]);
        // The first ratio starts out chosen. The buttons are checkable one by one and form no
        // group; chooseAspect keeps a single one checked.
        aspectButtons[i]->setChecked(i == 0);
        aspectRow->addWidget(aspectButtons[i]);
    }
    params->addLayout(aspectRow);

    numberTitle = addTitle(paramsWidget, params, bold);
    addSliderRow(paramsWidget, params, "NumberImagesValue", 1, 4, 1, QStringLiteral("1"), normal, &numberSlider,
                 &numberValue);

    seedTitle = addTitle(paramsWidget, params, bold);
    // The seed, steps, guidance and negative prompt controls are hidden but not idle:
    // sendPostRequest reads them for each request. Untouched, they contribute an empty seed text,
    // 25 steps, 75 tenths of guidance and an empty negative prompt, so changing a starting value
    // here changes what is sent.
    seedTitle->hide();
    auto* seedRow = new FluHBoxLayout();
    seedRow->setSpacing(0);
    seedEdit = new FluLineEdit(paramsWidget);
    FluScale::setFixedHeight(seedEdit, kRowHeight);
    seedEdit->hide();
    seedRefresh = new FluToolButton(paramsWidget);
    FluScale::setFixedSize(seedRefresh, kRowHeight, kRowHeight);
    seedRefresh->setToolButtonStyle(Qt::ToolButtonIconOnly);
    seedRefresh->setIcon(FluIconType::Refresh);
    seedRefresh->setIconSize(kGlyphSize);
    seedRefresh->hide();
    seedRow->addWidget(seedEdit);
    seedRow->addWidget(seedRefresh);
    params->addLayout(seedRow);

    stepsTitle = addTitle(paramsWidget, params, bold);
    stepsTitle->hide();
    addSliderRow(paramsWidget, params, "InterfaceStepsValue", 1, 50, 25, QStringLiteral("25"), normal, &stepsSlider,
                 &stepsValue);
    stepsSlider->hide();
    stepsValue->hide();

    guidanceTitle = addTitle(paramsWidget, params, bold);
    guidanceTitle->hide();
    // The slider counts in tenths because it holds whole numbers: 0 to 200 stands for 0.0 to 20.0,
    // and 75 is shown as 7.5. The request takes the tenths as they are.
    addSliderRow(paramsWidget, params, "GuidanceScaleValue", 0, 200, 75, QStringLiteral("7.5"), normal, &guidanceSlider,
                 &guidanceValue);
    guidanceSlider->hide();
    guidanceValue->hide();

    negativeTitle = addTitle(paramsWidget, params, bold);
    negativeTitle->hide();
    negativePrompt = new QPlainTextEdit(paramsWidget);
    FluScale::setFixedHeight(negativePrompt, kModelHeight);
    negativePrompt->hide();
    params->addWidget(negativePrompt);

    importButton = new QPushButton(paramsWidget);
    importButton->setObjectName(QStringLiteral("ImportImage"));
    FluScale::setFixedHeight(importButton, kRowHeight);
    importButton->setFont(normal);
    // In a QDialog a push button is auto-default and may answer the Enter key; this one should
    // open the file dialog only when it is pressed itself.
    importButton->setAutoDefault(false);
    params->addWidget(importButton);

    apiTitle = addTitle(paramsWidget, params, bold);
    apiCombo = new FluComboBox(paramsWidget);
    FluScale::setFixedHeight(apiCombo, kRowHeight);
    // The number of entries must agree with kApiChoices: onComboChangeAPIIndexChanged ignores an
    // index at or above it, so a fifth entry could be picked without taking effect.
    apiCombo->setItemTexts(
        {QStringLiteral("API 1"), QStringLiteral("API 2"), QStringLiteral("API 3"), QStringLiteral("API 4")});
    apiCombo->setIndex(0);
    params->addWidget(apiCombo);
    params->addStretch();
    notice = new QLabel(paramsWidget);
    notice->setWordWrap(true);
    params->addWidget(notice);

    auto* chatColumn = new QWidget(body);
    columns->addWidget(chatColumn);
    auto* chat = new FluVBoxLayout(chatColumn);
    chat->setSpacing(0);
    chat->setContentsMargins(20, 40, 20, 40);
    chatList = new QListWidget(chatColumn);
    chatList->setObjectName(QStringLiteral("ListWidget"));
    chatList->setSelectionMode(QAbstractItemView::NoSelection);
    chatList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    chat->addWidget(chatList);

    auto* input = new QWidget(chatColumn);
    FluScale::setFixedHeight(input, kInputHeight);
    auto* inputColumn = new FluVBoxLayout(input);
    inputColumn->setSpacing(0);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    auto* examples = new FluHBoxLayout();
    examples->setSpacing(10);
    examples->setContentsMargins(0, 5, 0, 5);
    // The loop variable is a reference to the array's pointer, so the assignment fills
    // exampleButtons itself. With a plain pointer the array would stay unset and retranslateUi
    // would fail on it.
    for (auto*& button : exampleButtons) {
        button = new FluPushButton(input);
        FluScale::setFixedHeight(button, kRowHeight);
        examples->addWidget(button);
    }
    inputColumn->addLayout(examples);
    promptWidget = new QWidget(input);
    promptWidget->setObjectName(QStringLiteral("PromptWidget"));
    promptWidget->setAttribute(Qt::WA_StyledBackground);
    auto* promptRow = new FluHBoxLayout(promptWidget);
    promptRow->setSpacing(0);
    promptRow->setContentsMargins(4, 4, 12, 4);
    promptEdit = new PromptEdit(promptWidget);
    promptEdit->setObjectName(QStringLiteral("EdtPrompt"));
    promptEdit->setFont(normal);
    promptEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sendButton = new FluToolButton(promptWidget);
    FluScale::setFixedSize(sendButton, kSendSide, kSendSide);
    sendButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    sendButton->setButtonType(FluToolButtonType::Highlight);
    sendButton->setIcon(FluIconType::ConsoleSend);
    sendButton->setIconSize(kGlyphSize);
    promptRow->addWidget(promptEdit);
    promptRow->addWidget(sendButton);
    inputColumn->addWidget(promptWidget);
    chat->addWidget(input);

    // The size is set before the captions and the style sheet, and those two calls must stay at
    // the end, after the last widget has been made.
    panel->resize(FluScale::scaled(kPanelWidth), FluScale::scaled(kPanelHeight));
    retranslateUi(panel);
    applyStyleSheet(panel);
}

// Runs at the end of setupUi and again at each change of language, so it only sets texts and may
// be repeated freely. It uses the dialog's tr, which puts the strings in the DlgChatGPT
// translation context. The model's name and the API entries are set in setupUi and do not change
// with the language.
void DlgChatGPTPrivate::retranslateUi(QWidget* panel)
{
    panel->setWindowTitle(DlgChatGPT::tr("文生图"));
    modelTitle->setText(DlgChatGPT::tr("模型"));
    ratioTitle->setText(DlgChatGPT::tr("比例"));
    numberTitle->setText(DlgChatGPT::tr("图片数量"));
    seedTitle->setText(DlgChatGPT::tr("种子"));
    stepsTitle->setText(DlgChatGPT::tr("推理步骤"));
    guidanceTitle->setText(DlgChatGPT::tr("指导量表"));
    negativeTitle->setText(DlgChatGPT::tr("反向提示词"));
    importButton->setText(DlgChatGPT::tr("导入参考图片"));
    apiTitle->setText(DlgChatGPT::tr("切换API"));
    notice->setText(
        DlgChatGPT::tr("内容由AI生成,无法确保真实准确，并请遵循平台《用户协议》及国家网络信息安全相关规定"));
    exampleButtons[0]->setText(DlgChatGPT::tr("文本一"));
    exampleButtons[1]->setText(DlgChatGPT::tr("文本二"));
    exampleButtons[2]->setText(DlgChatGPT::tr("文本三"));
    promptEdit->setPlaceholderText(DlgChatGPT::tr("请输入 prompt"));
}

// Rebuilds the panel's sheet from the current theme and the prompt's focus, then lets the custom
// controls restyle themselves. It keeps no state, so whoever changes themeMode or promptFocused
// has to call it afterwards for the change to show.
void DlgChatGPTPrivate::applyStyleSheet(QWidget* panel)
{
    const int m = FluThemeFollow::index(themeMode);
    const QString line = argb(kLineColours[m]);
    // The six values go in with a single arg call, which replaces all the places in one pass.
    // Their order is the numbering in kStyleTemplate. The fourth is the focus colour while the
    // prompt has the focus and the ordinary line colour otherwise.
    panel->setStyleSheet(QString::fromLatin1(kStyleTemplate)
                             .arg(argb(kBodyColours[m]), argb(kTextColours[m]), line,
                                  promptFocused ? argb(kPromptFocusColour) : line, argb(kPromptColours[m]),
                                  argb(kChatColours[m])));
    for (FluImageSizeButton* button : aspectButtons)
        button->applyStyleSheet();
    for (FluPushButton* button : exampleButtons)
        button->applyStyleSheet();
    seedEdit->applyStyleSheet();
    seedRefresh->applyStyleSheet();
    apiCombo->applyStyleSheet();
    sendButton->applyStyleSheet();
}

// Adds a chat row with a turning picture. If the picture cannot be loaded, it returns before the
// timer is started and before the row takes the label, so waitTimer stays as it was and the label
// belongs to the list alone; clearWait tells the two cases apart.
void DlgChatGPTPrivate::addWait()
{
    waitLabelRow = new QListWidgetItem(chatList);
    waitLabel = new QLabel(chatList);
    waitLabel->setAlignment(Qt::AlignCenter);
    waitLabel->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
    waitLabel->setStyleSheet(QStringLiteral("border:1px solid #E8E8E8;border-radius:8px;background:#E8E8E8;"));
    if (!waitPicture.load(QStringLiteral(":/res/drawable/img_toast_patience.png")))
        return;
    waitLabel->setPixmap(
        waitPicture.scaled(kWaitPictureSide, kWaitPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    waitTimer = new QTimer(this);
    connect(waitTimer, &QTimer::timeout, this, &DlgChatGPTPrivate::rotateImage);
    waitTimer->start(kWaitStepDegrees);
    // The row is higher than the label by the gap, which leaves the space below it free. The size
    // hint is needed because the item does not take its height from the widget placed in it.
    waitLabelRow->setSizeHint(QSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide + kRowGap));
    chatList->setItemWidget(waitLabelRow, waitLabel);
}

// Undoes addWait in either of its outcomes and does nothing when no such row exists.
// removeItemWidget also disposes of the label, so only a label the row never took is deleted
// directly.
void DlgChatGPTPrivate::clearWait()
{
    if (waitLabelRow == nullptr)
        return;
    // A label the row never took (no picture) is still the list's own child.
    if (chatList->itemWidget(waitLabelRow) == waitLabel)
        chatList->removeItemWidget(waitLabelRow);
    else
        delete waitLabel;
    waitLabel = nullptr;
    // takeItem hands the item over to the caller, so it must be deleted here. The row is looked up
    // while the pointer is still valid, and the pointer is cleared only after that.
    delete chatList->takeItem(chatList->row(waitLabelRow));
    waitLabelRow = nullptr;
    waitPicture = QPixmap();
    delete waitTimer;
    waitTimer = nullptr;
}

// Runs at each tick of waitTimer. From 0 the angle goes 60, 120, 180, 240, 300 and then, at 360,
// back to 0, so six ticks make one turn.
void DlgChatGPTPrivate::rotateImage()
{
    rotationAngle += kWaitStepDegrees;
    if (rotationAngle >= 360.0)
        rotationAngle = 0.0;
    if (waitPicture.isNull() || waitLabel == nullptr)
        return;
    // Each step turns the untouched original by the full angle instead of turning the last result
    // again, so the smoothing does not add up. A turned picture has a larger bounding box, hence
    // the scaling back into the label's 50 pixel square.
    const QPixmap turned = waitPicture.transformed(QTransform().rotate(rotationAngle), Qt::SmoothTransformation);
    waitLabel->setPixmap(
        turned.scaled(kWaitPictureSide, kWaitPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The parameter hides the member of the same name: in the constructor's body, service means the
// parameter that has already been moved from. A later addition that needs the reader there has to
// write this->service.
DlgChatGPT::DlgChatGPT(QWidget* parent, ServiceReader service)
    : FluDialog(parent), d(std::make_unique<DlgChatGPTPrivate>(this)), service(std::move(service))
{
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        cacheDir = QString::fromLocal8Bit(facade->getCacheDir());
    // Reached both without an installed application window and when that window names no folder;
    // the system's temporary folder then takes the pictures.
    if (cacheDir.isEmpty())
        cacheDir = QDir::tempPath();
    // Saving a picture does not create missing folders, so the folder is made here once. The
    // result is not checked; a folder that cannot be written shows up later as a picture that
    // could not be saved, which takeDownload tells in the chat.
    QDir().mkpath(cacheDir);
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(this); });
    // The private object is the context, so the connection ends when it is destroyed, and the
    // lambda cannot run after the widget pointers it uses have gone.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(this); });
    d->setupUi(this);
    d->chatList->setSelectionMode(QAbstractItemView::NoSelection);
    createConnections();
}

DlgChatGPT::~DlgChatGPT()
{
    // Abandons a request or download under way without its completion reaching a half-destroyed panel.
    if (currentReply) {
        // The order matters: abort makes the reply emit finished, and with the connection still in
        // place that would run onNetworkReplyFinished in the middle of the destruction.
        currentReply->disconnect(this);
        currentReply->abort();
    }
}

void DlgChatGPT::createConnections()
{
    connect(d->numberSlider, &FluSlider::valueChanged, this, &DlgChatGPT::onSliderNumberImagesValueChanged);
    connect(d->stepsSlider, &FluSlider::valueChanged, this, &DlgChatGPT::onSliderInterfaceStepsValueChanged);
    connect(d->guidanceSlider, &FluSlider::valueChanged, this, &DlgChatGPT::onSliderGuidanceScaleValueChanged);
    connect(d->promptEdit, &PromptEdit::focusIn, this, &DlgChatGPT::onEdtPromptFocusIn);
    connect(d->promptEdit, &PromptEdit::focusOut, this, &DlgChatGPT::onEdtPromptFocusOut);
    connect(d->sendButton, &FluToolButton::clicked, this, &DlgChatGPT::onBtnSendPromptClicked);
    // The slots stand in the order of kAspects and of aspectButtons. Swapping two entries would
    // make a button choose another button's ratio.
    void (DlgChatGPT::*const aspectSlots[DlgChatGPTPrivate::kAspectCount])() = {
        &DlgChatGPT::onBtnImageSize_1_1Clicked,  &DlgChatGPT::onBtnImageSize_1_2Clicked,
        &DlgChatGPT::onBtnImageSize_3_2Clicked,  &DlgChatGPT::onBtnImageSize_3_4Clicked,
        &DlgChatGPT::onBtnImageSize_16_9Clicked, &DlgChatGPT::onBtnImageSize_9_16Clicked};
    for (int i = 0; i < DlgChatGPTPrivate::kAspectCount; ++i)
        connect(d->aspectButtons[i], &FluImageSizeButton::clicked, this, aspectSlots[i]);
    connect(d->seedRefresh, &FluToolButton::clicked, this, &DlgChatGPT::onBtnSeedRefreshClicked);
    // clicked carries a bool, while the slot takes a file name. The lambda drops the bool and
    // calls the slot with its default argument.
    connect(d->importButton, &QPushButton::clicked, this, [this] { onBtnImportImageClicked(); });
    connect(d->apiCombo, &FluComboBox::indexChanged, this, &DlgChatGPT::onComboChangeAPIIndexChanged);
    for (int i = 0; i < DlgChatGPTPrivate::kExampleCount; ++i) {
        // The index is captured by value, because the loop variable no longer exists when the
        // button is clicked. The example replaces whatever stood in the prompt and is not sent
        // until the send button is used.
        connect(d->exampleButtons[i], &FluPushButton::clicked, this, [this, i] {
            d->promptEdit->clear();
            d->promptEdit->setPlainText(QLatin1String(kExamplePrompts[i]));
            d->applyStyleSheet(this);
        });
    }
}

// Keeps the count in two places for two readers: showWait sizes the waiting answer by
// numberImages, and sendPostRequest takes the batch size from the slider. They agree as long as
// the slider's changes pass through here.
void DlgChatGPT::onSliderNumberImagesValueChanged(int value)
{
    d->numberValue->setText(QString::number(value));
    numberImages = value;
}

void DlgChatGPT::onSliderInterfaceStepsValueChanged(int value) { d->stepsValue->setText(QString::number(value)); }

void DlgChatGPT::onSliderGuidanceScaleValueChanged(int value)
{
    // Turns the slider's tenths into the shown number: 75 becomes "7.5" and 200 becomes "20.0".
    // Dividing by 10.0 instead of 10 keeps the decimal.
    d->guidanceValue->setText(QString::asprintf("%.1f", value / 10.0));
}

void DlgChatGPT::onEdtPromptFocusIn()
{
    d->promptFocused = true;
    d->applyStyleSheet(this);
}

void DlgChatGPT::onEdtPromptFocusOut()
{
    d->promptFocused = false;
    d->applyStyleSheet(this);
}

// Starts a run: it checks that none is under way, reads the settings, shows the prompt in the chat
// and hands over to sendPostRequest. The prompt stays in the field, so it can be changed and sent
// again.
void DlgChatGPT::onBtnSendPromptClicked()
{
    // ready is false from the moment a request is posted until endRun. A second run in between
    // would replace currentReply and the queue while the first still depends on them.
    if (!ready)
        return;
    const QString prompt = d->promptEdit->toPlainText();
    if (prompt.isEmpty())
        return;
    // Read at every send, so a change of the settings counts at once; the key is never shown or logged.
    const ImageServiceSettings settings = service ? service() : ImageServiceSettings();
    const QUrl endpoint = ImageGenRequest::endpoint(settings.url);
    // Only the API choices below kKeyChoices need the key from the settings; the others go on
    // without one. In either failing case the setup text appears instead of the prompt and no
    // request is made, so ready stays true.
    if (!endpoint.isValid() || (apiChoice < ImageGenRequest::kKeyChoices && settings.key.isEmpty())) {
        appendUserMessage(serviceSetupText(settings.file));
        return;
    }
    appendUserMessage(prompt);
    sendPostRequest(prompt, endpoint, settings.key);
}

// Names the file and its folder separately: "/home/u/conf/app.json" gives "app.json" and
// "/home/u/conf". With no path known, a usual file name and a general description of the folder
// stand in for them.
QString DlgChatGPT::serviceSetupText(const QString& settingsFile)
{
    const QFileInfo file(settingsFile.isEmpty() ? QStringLiteral("settings.json") : settingsFile);
    const QString folder =
        settingsFile.isEmpty() ? tr("the program's settings folder") : QDir::toNativeSeparators(file.absolutePath());
    // The two entries are read at every send, so an edit counts without a restart.
    return tr("The image service is not set up. Open the settings file \"%1\" in the folder %2 and put the "
              "service's address (https://…) under \"ImageServiceUrl\" and its key under \"ImageServiceKey\", "
              "then send again.")
        .arg(file.fileName(), folder);
}

// Gathers the parameters from the controls, posts them and puts the panel into its waiting state.
// The answer arrives in onNetworkReplyFinished, and from there every way through the run leads to
// endRun, which makes sending possible again.
void DlgChatGPT::sendPostRequest(const QString& prompt, const QUrl& endpoint, const QString& key)
{
    // The manager is made at the first request and kept for all later ones, downloads included. As
    // a child of the panel it is destroyed with it, along with the replies it still owns.
    if (network == nullptr)
        network = new QNetworkAccessManager(this);
    QNetworkRequest request(endpoint);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Authorization", ImageGenRequest::authorization(apiChoice, key));
    // The key must not follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    ImageGenParams params;
    params.prompt = prompt;
    params.negativePrompt = d->negativePrompt->toPlainText();
    params.size = imageSize;
    params.batchSize = d->numberSlider->value();
    seed = ImageGenRequest::seedOf(d->seedEdit->text());
    params.seed = seed;
    params.steps = d->stepsSlider->value();
    params.guidanceTenths = d->guidanceSlider->value();
    if (!referencePath.isEmpty()) {
        QString error;
        params.image = ImageGenRequest::imageToBase64(referencePath, &error);
        // A picture that cannot be read is only logged and the request still goes out. The path is
        // cleared in that case too, so the same file is not tried again at the next send.
        if (!error.isEmpty())
            qCWarning(lcGenerators) << "Error:" << error;
        // A reference picture serves one request.
        referencePath.clear();
    }

    // Tells onNetworkReplyFinished what the current reply is: 0 for the service's answer, 1 for a
    // picture, as set in downloadNextImage. It has to match the reply stored by replaceReply.
    replyKind = 0;
    QNetworkReply* reply = network->post(request, ImageGenRequest::body(params));
    replaceReply(reply);
    d->sendButton->setEnabled(false);
    d->sendButton->applyStyleSheet();
    ready = false;
    showWait();
    connect(reply, &QNetworkReply::finished, this, &DlgChatGPT::onNetworkReplyFinished);
}

// Makes the given reply the only one the panel listens to. The last reply of a run stays here
// after the run has ended and is released when the next request replaces it.
void DlgChatGPT::replaceReply(QNetworkReply* reply)
{
    // The previous reply may be the one whose completion is being handled: it goes once that has returned.
    if (currentReply && currentReply != reply) {
        currentReply->disconnect(this);
        currentReply->deleteLater();
    }
    currentReply = reply;
}

// Common end of both kinds of request. A reply that is no longer the current one is ignored, so a
// late completion cannot advance the queue of a newer run.
void DlgChatGPT::onNetworkReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != currentReply)
        return;
    if (replyKind == 0)
        takeGenerationReply(reply);
    else
        takeDownload(reply);
}

QString DlgChatGPT::failureOf(const QNetworkReply* reply)
{
    // The status and its phrase rather than the error text, which may quote the address with its token.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The attribute is unset, and so reads as 0, when no HTTP answer came at all, for example when
    // the host was not found. A server may send no phrase: "HTTP 502 " is then trimmed to "HTTP
    // 502".
    if (status != 0) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("HTTP %1 %2").arg(status).arg(phrase).trimmed();
    }
    return reply->errorString();
}

// Handles the service's answer: a failure or an answer without pictures ends the run at once,
// otherwise the entries become the queue and the first download starts.
void DlgChatGPT::takeGenerationReply(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != kHttpOk) {
        // The waiting row goes before the message is added and before endRun. endRun looks at
        // savedCount only while the row is shown, and here that count may still be the one of the
        // previous run.
        closeWait();
        qCWarning(lcGenerators) << "the image service did not serve the request:" << failureOf(reply);
        // Busy only where the service says so; any other failure is told with its cause.
        if (status == kHttpTooManyRequests || status == kHttpServiceUnavailable)
            appendUserMessage(tr("服务器繁忙，请稍后重试或更换API后重试。"));
        else if (status == 0)
            appendUserMessage(tr("The image service could not be reached: %1").arg(failureOf(reply)));
        else
            appendUserMessage(tr("The image service refused the request: %1").arg(failureOf(reply)));
        endRun();
        return;
    }
    const std::optional<QList<ImageGenEntry>> entries = ImageGenRequest::parseReply(reply->readAll());
    if (!entries || entries->isEmpty()) {
        closeWait();
        appendUserMessage(tr("The image service answered without naming any picture. Please send again."));
        qCWarning(lcGenerators) << "the service's reply names no pictures";
        endRun();
        return;
    }
    // The queue and both counters are reset together for the new run: downloadIndex walks the
    // queue, and savedCount later decides in endRun whether the answer stays in the chat.
    queue.clear();
    downloadIndex = 0;
    savedCount = 0;
    // The file name joins the time in seconds with the entry's index, giving names like
    // ai_image_1700000000_0.jpeg. The index is what keeps pictures of the same second apart.
    for (const ImageGenEntry& entry : *entries) {
        const QString name =
            QStringLiteral("ai_image_%1_%2.jpeg").arg(QDateTime::currentSecsSinceEpoch()).arg(entry.index);
        queue.append(ImageInfo(name, entry.url, 0));
    }
    downloadNextImage();
}

// Takes one finished download, good or bad, and moves on to the next. A picture that fails is told
// in the chat and does not stop the rest.
void DlgChatGPT::takeDownload(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (downloadIndex < queue.size()) {
        // Tested first because a download stopped for its size also ends with a network error, and
        // failureOf would then hide the real reason.
        if (downloadRejected) {
            tellNotDownloaded(tr("it is larger than %1 MB").arg(ImageGenRequest::kMaxImageBytes / (1024 * 1024)));
        } else if (reply->error() != QNetworkReply::NoError || status != kHttpOk) {
            tellNotDownloaded(failureOf(reply));
        } else {
            ImageInfo& info = queue[downloadIndex];
            // The data is decoded and encoded again as JPEG instead of being written as it came.
            // The file therefore fits its .jpeg name whatever format was delivered, and data that
            // is no picture is never written.
            const QImage picture = QImage::fromData(reply->readAll());
            const QString path = cacheDir + QLatin1Char('/') + info.fileName;
            if (picture.isNull()) {
                tellNotDownloaded(tr("what arrived is not a picture"));
            } else if (!picture.save(path, "JPEG")) {
                tellNotDownloaded(
                    tr("it could not be written to the folder %1").arg(QDir::toNativeSeparators(cacheDir)));
            } else {
                info.saved = 1;
                ++savedCount;
                appendAiMessages(path);
            }
        }
    }
    // Advances after success and failure alike; without this the same entry would be requested
    // again and again. downloadNextImage must come after it, since it starts from this index.
    ++downloadIndex;
    downloadNextImage();
}

// Counts from one for the reader: downloadIndex 0 is told as picture 1. It must therefore be
// called before downloadIndex moves on.
void DlgChatGPT::tellNotDownloaded(const QString& why)
{
    // The address itself stays out of the log: it may carry the storage's access token.
    qCWarning(lcGenerators) << "picture" << downloadIndex + 1 << "not downloaded:" << why;
    appendUserMessage(tr("Picture %1 could not be downloaded: %2").arg(downloadIndex + 1).arg(why));
}

// Starts the next acceptable download and returns; takeDownload calls it again when that one has
// finished, so pictures come one at a time and in order. With three entries of which the second is
// refused, it requests the first, later tells the second and requests the third, and at index 3
// ends the run.
void DlgChatGPT::downloadNextImage()
{
    while (downloadIndex < queue.size()) {
        const QUrl url(queue.at(downloadIndex).url, QUrl::TolerantMode);
        if (ImageGenRequest::acceptsDownload(url)) {
            replyKind = 1;
            downloadRejected = false;
            // Wherever the picture lies, the request carries no key: the key is for the service alone.
            QNetworkRequest request(url);
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
            QNetworkReply* reply = network->get(request);
            replaceReply(reply);
            connect(reply, &QNetworkReply::downloadProgress, this, &DlgChatGPT::onDownloadProgress);
            connect(reply, &QNetworkReply::finished, this, &DlgChatGPT::onNetworkReplyFinished);
            return;
        }
        tellNotDownloaded(tr("its address is not an https address"));
        ++downloadIndex;
    }
    endRun();
}

// Stops a picture that is too large, either as soon as the announced total shows it or once the
// bytes received pass the limit. An unknown total is reported as -1 and passes the second test, so
// the first one is still needed. A picture of exactly the limit is accepted.
void DlgChatGPT::onDownloadProgress(qint64 received, qint64 total)
{
    if (received <= ImageGenRequest::kMaxImageBytes && total <= ImageGenRequest::kMaxImageBytes)
        return;
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != currentReply || downloadRejected)
        return;
    // Set before abort, because abort emits finished and takeDownload reads this flag. That
    // handling may already start the next download and clear the flag again, so nothing that
    // relies on the current reply should follow the abort.
    downloadRejected = true;
    reply->abort();
}

// Closes every run, whether it failed at the service or went through the queue. With at least one
// picture saved, the answer only stops waiting and stays in the chat; the send button and ready
// are then released together.
void DlgChatGPT::endRun()
{
    // Each picture that did not come was told: an answer without any goes.
    if (waitShown && d->waitWidget != nullptr) {
        if (savedCount == 0)
            closeWait();
        else
            d->waitWidget->stopWaiting();
    }
    d->sendButton->setEnabled(true);
    d->sendButton->applyStyleSheet();
    ready = true;
}

void DlgChatGPT::onBtnImageSize_1_1Clicked() { chooseAspect(0); }

void DlgChatGPT::onBtnImageSize_1_2Clicked() { chooseAspect(1); }

void DlgChatGPT::onBtnImageSize_3_2Clicked() { chooseAspect(2); }

void DlgChatGPT::onBtnImageSize_3_4Clicked() { chooseAspect(3); }

void DlgChatGPT::onBtnImageSize_16_9Clicked() { chooseAspect(4); }

void DlgChatGPT::onBtnImageSize_9_16Clicked() { chooseAspect(5); }

// Checks the given button and unchecks the rest. The clicked button is set as well, because a
// click on a checkable button that is already checked would switch it off and leave no ratio
// marked. The number must be a valid index into kAspects.
void DlgChatGPT::chooseAspect(int button)
{
    for (int i = 0; i < DlgChatGPTPrivate::kAspectCount; ++i) {
        d->aspectButtons[i]->setChecked(i == button);
        d->aspectButtons[i]->applyStyleSheet();
    }
    imageSize = ImageGenRequest::imageSize(kAspects[button]);
}

void DlgChatGPT::onBtnSeedRefreshClicked() { d->seedEdit->setText(QLatin1String(kDefaultSeed)); }

void DlgChatGPT::onBtnImportImageClicked(const QString& filename)
{
    QString file = filename;
    // A given name skips the dialog. If the dialog is cancelled the name is still empty, and a
    // reference picture chosen earlier is kept.
    if (file.isEmpty()) {
        file = FileDialogs::openFile(this, tr("打开文件"), tr("Raster files (*.png *.jpg *.jpeg)"));
    }
    if (file.isEmpty())
        return;
    referencePath = file;
}

void DlgChatGPT::onComboChangeAPIIndexChanged(int index)
{
    // Any other index keeps the choice.
    if (index >= 0 && index < kApiChoices)
        apiChoice = index;
}

void DlgChatGPT::appendUserMessage(const QString& text)
{
    auto* row = new QListWidgetItem(d->chatList);
    const int listWidth = d->chatList->width();
    // The text may take the list's width less the bubble's own 28 pixels. In a list 600 wide a
    // text measuring 200 gives a bubble fixed at 228; one that fills all 572 comes to 600 and is
    // left to take the row's width.
    const QSize measured = measureContentSize(listWidth - kBubbleExtraWidth, text);
    auto* bubble = new ChatGPTUserItem(d->chatList);
    bubble->setText(text);
    if (measured.width() + kBubbleExtraWidth < listWidth)
        bubble->setFixedWidth(measured.width() + kBubbleExtraWidth);
    row->setSizeHint(QSize(measured.width() + kBubbleExtraWidth, measured.height() + kBubbleExtraHeight));
    d->chatList->setItemWidget(row, bubble);
    d->chatList->scrollToBottom();
}

QSize DlgChatGPT::measureContentSize(int maxWidth, const QString& text) const
{
    return ChatTextSize::measure(font(), maxWidth, text);
}

// Adds the answer's row at the end of the chat, already sized for the pictures to come, and makes
// it the target of appendAiMessages. An earlier answer stays in the list, but waitRow and
// waitWidget no longer refer to it.
void DlgChatGPT::showWait()
{
    d->waitRow = new QListWidgetItem(d->chatList);
    d->waitWidget = new ChatGPTReply(d->chatList);
    d->waitWidget->setWaitNum(numberImages);
    const int side = GeneratedImage::kPreviewSide;
    // One picture takes a single square and two take a row. Three or four take a grid of two by
    // two, so for three one place stays empty.
    const QSize widget = numberImages == 1 ? QSize(side, side)
        : numberImages == 2                ? QSize(kTwoPicturesSide, side)
                                           : QSize(kTwoPicturesSide, kTwoPicturesSide);
    d->waitWidget->setFixedSize(widget);
    d->waitRow->setSizeHint(widget + QSize(0, kRowGap));
    d->chatList->setItemWidget(d->waitRow, d->waitWidget);
    d->chatList->scrollToBottom();
    waitShown = true;
}

void DlgChatGPT::closeWait()
{
    if (!waitShown)
        return;
    // The widget is taken from the row first, which also has the list dispose of it; then the item
    // is deleted, since takeItem gives it to the caller. Both pointers are cleared so that
    // appendAiMessages and endRun do not touch the removed answer.
    d->chatList->removeItemWidget(d->waitRow);
    delete d->chatList->takeItem(d->chatList->row(d->waitRow));
    d->waitRow = nullptr;
    d->waitWidget = nullptr;
    waitShown = false;
}

// Adds no row: the picture goes into the answer that showWait placed, and each further picture of
// the run goes to the same widget.
void DlgChatGPT::appendAiMessages(const QString& path)
{
    if (d->waitWidget != nullptr)
        d->waitWidget->setPreviewPath(path);
}

// Places one picture in a row of its own and leaves waitRow and waitWidget alone, so endRun and
// closeWait do not affect it.
void DlgChatGPT::appendAiMessage(const QString& path)
{
    auto* row = new QListWidgetItem(d->chatList);
    auto* item = new ChatGPTAiItem(d->chatList);
    item->setPreviewPath(path, numberImages);
    item->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
    row->setSizeHint(QSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide + kRowGap));
    d->chatList->setItemWidget(row, item);
}

// The widget of the latest answer, also after its run has ended with pictures; null once closeWait
// has removed it. The chat list owns it, so callers must not delete it.
ChatGPTReply* DlgChatGPT::currentReplyWidget() const { return d->waitWidget; }
