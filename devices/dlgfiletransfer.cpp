// The upload notice of a G-code file sent into the mill's memory: the file's name and how much has gone.
#include "dlgfiletransfer.h"

#include <QPixmap>

#include "dialogbody.h"
#include "dlgfiletransferprivate.h"
#include "fluhboxlayout.h"
#include "fluprogressbar.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"

namespace {
// Shows a file's name, a progress bar and a percentage while the file is sent. The constructor
// builds and styles the widgets, connects the theme signal and then resets the progress, so a new
// notice and a cleared one look the same. The sender's figures come in through setProgressInfo,
// which moves the bar and writes the label from the same two numbers. Nothing here starts, times
// or ends a transfer.
const char* const kFileIcon = ":/res/drawable/img_file_icon.png";
constexpr int kTransferWidth = 560;
constexpr int kTransferHeight = 320;
constexpr int kFileIconSide = 24;
constexpr int kFileInfoHeight = 64;
constexpr int kProgressBarHeight = 12;
// The bar's range until the first report.
constexpr float kInitialMaximum = 100.0f;
} // namespace

void DlgFileTransferPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(24);
    column->setContentsMargins(20, 32, 20, 32);

    titleLabel = new FluText(body);
    titleLabel->setBold(true);

    fileInfo = new QWidget(body);
    fileInfo->setObjectName(QStringLiteral("FileInfo"));
    FluScale::setFixedHeight(fileInfo, kFileInfoHeight);
    auto* fileRow = new FluHBoxLayout(fileInfo);
    fileRow->setSpacing(8);
    fileRow->setContentsMargins(16, 0, 0, 0);
    fileIcon = new FluText(fileInfo);
    FluScale::setFixedSize(fileIcon, kFileIconSide, kFileIconSide);
    // The label is sized through FluScale, so the picture is brought to the scaled side too;
    // unscaled it would not match the label on a scaled display.
    const int iconSide = FluScale::scaled(kFileIconSide);
    fileIcon->setPixmap(QPixmap(QString::fromLatin1(kFileIcon))
                            .scaled(iconSide, iconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A placeholder until setFilename is called.
    fileNameLabel = new FluText(QStringLiteral("temp.nc"), fileInfo);
    fileRow->addWidget(fileIcon);
    fileRow->addWidget(fileNameLabel);

    auto* progressColumn = new FluVBoxLayout();
    progressColumn->setSpacing(8);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressBar = new FluProgressBar(body);
    FluScale::setFixedHeight(progressBar, kProgressBarHeight);
    auto* percentRow = new FluHBoxLayout();
    percentRow->setSpacing(0);
    // Marks the left end of the bar and keeps this text; only percentLabel changes with the
    // transfer.
    startLabel = new FluText(QStringLiteral("0%"), body);
    percentLabel = new FluText(body);
    percentLabel->setTextType(FluTextType::Highlight);
    percentRow->addWidget(startLabel);
    // The stretch pushes the running percentage to the right end, under the end of the bar.
    percentRow->addStretch();
    percentRow->addWidget(percentLabel);
    progressColumn->addWidget(progressBar);
    progressColumn->addLayout(percentRow);

    column->addWidget(titleLabel);
    column->addWidget(fileInfo);
    column->addLayout(progressColumn);
    column->addStretch();

    FluScale::setFixedSize(q_ptr, kTransferWidth, kTransferHeight);
    retranslateUi();
    applyStyleSheet();
}

// Sets just the translated texts. The file name and the percentages are left alone, so calling
// this during a transfer does not reset them.
void DlgFileTransferPrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgFileTransfer::tr("File Transfer"));
    titleLabel->setText(DlgFileTransfer::tr("Sending file to device"));
}

void DlgFileTransferPrivate::applyStyleSheet()
{
    // The texts take the theme's colour (white in the dark theme), so the body follows the theme to keep them readable.
    const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
    q_ptr->setStyleSheet(
        dark ? QStringLiteral("#Body{background:#434343;}"
                              "#FileInfo{background:#5B5B5B;border:1px solid #5B5B5B;border-radius:2px;}")
             : QStringLiteral("#Body{background:#FFF;}"
                              "#FileInfo{background:#FBFBFB;border:1px solid #FBFBFB;border-radius:2px;}"));
    // fileIcon is left out, as it shows a picture and has no text to recolour.
    for (FluText* text : {titleLabel, fileNameLabel, startLabel, percentLabel})
        text->applyStyleSheet();
}

void DlgFileTransferPrivate::createConnections()
{
    // With this as the context object the connection ends when this object is destroyed, so a
    // later theme change cannot reach deleted widgets.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
}

DlgFileTransfer::DlgFileTransfer(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgFileTransferPrivate>(this))
{
    d->setupUi();
    d->createConnections();
    // Needs the widgets from setupUi, and gives percentLabel its first text.
    clearProgress();
}

DlgFileTransfer::~DlgFileTransfer() = default;

void DlgFileTransfer::setFilename(const QString& name) { d->fileNameLabel->setText(name); }

// Both figures must be in the same unit. The bar works in float, which holds whole numbers exactly
// only up to 16777216: a total of 16777217 is rounded to 16777216. The label is computed in double
// from the original integers and does not share that rounding.
void DlgFileTransfer::setProgressInfo(qint64 total, qint64 sent)
{
    d->progressBar->setMinimum(0.0f);
    d->progressBar->setMaximum(static_cast<float>(total));
    d->progressBar->setValue(static_cast<float>(sent));
    d->percentLabel->setText(percentText(total, sent));
}

void DlgFileTransfer::clearProgress()
{
    d->progressBar->setMinimum(0.0f);
    // The last report left its own total as the maximum, so the range has to be put back as well
    // as the value.
    d->progressBar->setMaximum(kInitialMaximum);
    d->progressBar->setValue(0.0f);
    d->percentLabel->setText(QStringLiteral("0%"));
}

QString DlgFileTransfer::percentText(qint64 total, qint64 sent)
{
    // Converting before multiplying keeps the fraction and avoids integer overflow: 1 of 3 gives
    // 33.33, where integer division would give 33. Checking the total first avoids a division by
    // zero.
    const double percent = total > 0 ? static_cast<double>(sent) * 100.0 / static_cast<double>(total) : 0.0;
    return QString::asprintf("%.2f%%", percent);
}
