// The "Insert Barcode" dialog.
#include "dlgbarcode.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

#include "appdirs.h"
#include "barcodeoptions.h"
#include "dlgbarcodeprivate.h"
#include "generatedimage.h"
#include "lc_savefile.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_units.h"

namespace {
// Lets the user choose a barcode type, contents, options and colours, shows a rendered sample and
// places the final picture in the drawing. A change disables OK, cancels a waiting insertion and
// starts a single-shot timer, whose timeout hands the assembled program to the render worker. The
// finished picture comes back to updatePreview, which tells a sample from an insertion by its
// resolution. The options text is what the encoder receives; check boxes and combos mirror it in
// both directions, with signals blocked so that the two sides do not trigger each other.
constexpr int kDialogSize = 560;
constexpr int kComboMinimumWidth = 125;
constexpr int kSampleSide = 25;
// Turns dots per inch into dots per metre: 1000 / 25.4 is about 39.37, so 300 per inch becomes
// 11811 after rounding.
constexpr double kInchesPerMetre = 1000.0 / RS_Units::MillimetresPerInch;
// bcCombo and bcFamilyCombo: the placeholder, a separator, then the entries.
constexpr int kPlaceholderIndex = 0;

// The text Qt stores in the accessible description role of an item made by insertSeparator; it is
// how a separator is told from a real entry.
QString separatorRole() { return QStringLiteral("separator"); }

// The first item (not a separator) showing exactly this text; 0, "Auto", when there is none.
int choiceIndex(const QComboBox* combo, const std::optional<QString>& value)
{
    if (!value)
        return 0;
    // Starts at 1 because item 0 is "Auto", which is also the fallback result.
    for (int i = 1; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == separatorRole())
            continue;
        if (combo->itemText(i) == *value)
            return i;
    }
    return 0;
}

std::optional<QString> choiceValue(const QComboBox* combo)
{
    // Covers both "Auto" at index 0 and the index -1 of an empty combo; in either case no value is
    // to be written.
    if (combo->currentIndex() <= 0)
        return std::nullopt;
    return combo->currentText();
}

// "Auto", then, when the encoder has the option, a separator and its choices.
void fillChoices(QComboBox* combo, QLabel* label, bool present, const QStringList& choices)
{
    // Clearing and refilling move the current index, and the version and error correction combos
    // report that to optionControlChanged, which would rewrite the options text from a half-filled
    // form.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QStringLiteral("Auto"));
    if (present) {
        // The separator lands at index 1, so the choices begin at index 2.
        combo->insertSeparator(combo->count());
        combo->addItems(choices);
    }
    combo->setEnabled(present);
    label->setEnabled(present);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect drawnBounds(const QImage& image)
{
    // Gives 32 bits per pixel whatever format came in, so that a scan line can be read as an array
    // of QRgb.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The limits start inside out, left at the width and right at -1, so the first drawn pixel
    // sets all four and an untouched right marks an empty picture.
    int left = argb.width();
    int right = -1;
    int top = argb.height();
    int bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            // Rows are visited from the top down, so the latest one with a drawn pixel is the
            // lowest and no max is needed.
            bottom = y;
        }
    }
    // Both corners are inclusive: drawn columns 3 to 5 give a width of 3. With nothing drawn the
    // null rectangle results, for which isEmpty is true.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

void DlgBarcodePrivate::setupUi(QWidget* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgBarcode"));
    dialog->setFixedSize(kDialogSize, kDialogSize);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setContentsMargins(9, 9, 9, 9);

    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setMinimumHeight(142);
    gridLayout_2 = new QGridLayout(groupBox);
    gridLayout_2->setContentsMargins(11, 11, 11, 11);
    bcFamilyLabel = new QLabel(groupBox);
    bcFamilyLabel->setObjectName(QStringLiteral("bcFamilyLabel"));
    gridLayout_2->addWidget(bcFamilyLabel, 0, 0);
    bcFamilyCombo = new QComboBox(groupBox);
    bcFamilyCombo->setObjectName(QStringLiteral("bcFamilyCombo"));
    gridLayout_2->addWidget(bcFamilyCombo, 0, 1);
    bcLabel = new QLabel(groupBox);
    bcLabel->setObjectName(QStringLiteral("bcLabel"));
    gridLayout_2->addWidget(bcLabel, 1, 0);
    bcCombo = new QComboBox(groupBox);
    bcCombo->setObjectName(QStringLiteral("bcCombo"));
    gridLayout_2->addWidget(bcCombo, 1, 1);
    codeLabel = new QLabel(groupBox);
    codeLabel->setObjectName(QStringLiteral("codeLabel"));
    gridLayout_2->addWidget(codeLabel, 2, 0);
    codeEdit = new QLineEdit(groupBox);
    codeEdit->setObjectName(QStringLiteral("codeEdit"));
    codeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    codeEdit->setMinimumHeight(21);
    gridLayout_2->addWidget(codeEdit, 2, 1);
    resetButton = new QPushButton(groupBox);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resetButton->setMaximumSize(24, 24);
    gridLayout_2->addWidget(resetButton, 2, 2);
    optionsLabel = new QLabel(groupBox);
    optionsLabel->setObjectName(QStringLiteral("optionsLabel"));
    optionsLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    gridLayout_2->addWidget(optionsLabel, 3, 0);
    optionsEdit = new QLineEdit(groupBox);
    optionsEdit->setObjectName(QStringLiteral("optionsEdit"));
    optionsEdit->setMinimumHeight(21);
    gridLayout_2->addWidget(optionsEdit, 3, 1);
    gridLayout->addWidget(groupBox, 2, 0, 2, 3);

    bcodeBox = new QGroupBox(dialog);
    bcodeBox->setObjectName(QStringLiteral("bcodeBox"));
    gridLayout_3 = new QGridLayout(bcodeBox);
    gridLayout_3->setContentsMargins(11, 11, 11, 11);
    // The check box becomes a child of bcodeBox, which owns it; the returned pointer is for the
    // member that refers to it.
    auto addCheck = [this](const char* name, int row, int column) {
        auto* check = new QCheckBox(bcodeBox);
        check->setObjectName(QLatin1String(name));
        gridLayout_3->addWidget(check, row, column);
        return check;
    };
    includetextCheck = addCheck("includetextCheck", 0, 0);
    includetextCheck->setChecked(false);
    guardwhitespaceCheck = addCheck("guardwhitespaceCheck", 0, 1);
    includecheckCheck = addCheck("includecheckCheck", 1, 0);
    includecheckintextCheck = addCheck("includecheckintextCheck", 1, 1);
    parseCheck = addCheck("parseCheck", 2, 0);
    parsefncCheck = addCheck("parsefncCheck", 2, 1);
    formatLabel = new QLabel(bcodeBox);
    formatLabel->setObjectName(QStringLiteral("formatLabel"));
    gridLayout_3->addWidget(formatLabel, 3, 0);
    formatCombo = new QComboBox(bcodeBox);
    formatCombo->setObjectName(QStringLiteral("formatCombo"));
    formatCombo->setMinimumWidth(kComboMinimumWidth);
    gridLayout_3->addWidget(formatCombo, 3, 1);
    eccLabel = new QLabel(bcodeBox);
    eccLabel->setObjectName(QStringLiteral("eccLabel"));
    gridLayout_3->addWidget(eccLabel, 4, 0);
    eccCombo = new QComboBox(bcodeBox);
    eccCombo->setObjectName(QStringLiteral("eccCombo"));
    eccCombo->setMinimumWidth(kComboMinimumWidth);
    gridLayout_3->addWidget(eccCombo, 4, 1);
    gridLayout->addWidget(bcodeBox, 4, 0);

    colorBox = new QGroupBox(dialog);
    colorBox->setObjectName(QStringLiteral("colorBox"));
    gridLayout_4 = new QGridLayout(colorBox);
    gridLayout_4->setContentsMargins(11, 11, 11, 11);
    // Writes the new button and sample back through the pointer arguments. Auto-default is off so
    // that Enter on a focused colour button still goes to the dialog's default button, OK, and the
    // scaled contents stretch the colour pixmap over the label.
    auto addColour = [this](const char* buttonName, const char* sampleName, int row, QPushButton** button,
                            QLabel** sample) {
        *button = new QPushButton(colorBox);
        (*button)->setObjectName(QLatin1String(buttonName));
        (*button)->setAutoDefault(false);
        gridLayout_4->addWidget(*button, row, 0);
        *sample = new QLabel(colorBox);
        (*sample)->setObjectName(QLatin1String(sampleName));
        (*sample)->setMinimumSize(kSampleSide, kSampleSide);
        (*sample)->setFrameShape(QFrame::Box);
        (*sample)->setScaledContents(true);
        (*sample)->setWordWrap(false);
        gridLayout_4->addWidget(*sample, row, 1);
    };
    addColour("bgColorButton", "bgLabel", 0, &bgColorButton, &bgLabel);
    addColour("lnColorButton", "linesLabel", 1, &lnColorButton, &linesLabel);
    addColour("txtColorButton", "txtLabel", 2, &txtColorButton, &txtLabel);
    // Takes up the spare height, which keeps the three colour rows together at the top.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_4->addItem(verticalSpacer, 3, 0);
    gridLayout->addWidget(colorBox, 4, 1, 1, 2);

    sampleLabel = new QLabel(dialog);
    sampleLabel->setObjectName(QStringLiteral("sampleLabel"));
    sampleLabel->setMinimumSize(450, 190);
    sampleLabel->setStyleSheet(QStringLiteral("background-color : #FFF"));
    sampleLabel->setFrameShape(QFrame::Box);
    sampleLabel->setAlignment(Qt::AlignCenter);
    sampleLabel->setWordWrap(true);
    gridLayout->addWidget(sampleLabel, 5, 0, 1, 3);

    horizontalLayout = new QHBoxLayout();
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    okButton = new QPushButton(dialog);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    horizontalLayout->addWidget(okButton);
    cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    horizontalLayout->addWidget(cancelButton);
    gridLayout->addLayout(horizontalLayout, 7, 0, 1, 3);
    // As with the colour buttons, focus on this button must not make it the one that Enter
    // presses.
    resetButton->setAutoDefault(false);

    // A label's & mnemonic needs a buddy: Alt+B then moves the focus to the type combo and Alt+C
    // to the contents.
    bcLabel->setBuddy(bcCombo);
    codeLabel->setBuddy(codeEdit);
    formatLabel->setBuddy(formatCombo);
    eccLabel->setBuddy(eccCombo);
    QWidget::setTabOrder(bgColorButton, lnColorButton);
    QWidget::setTabOrder(lnColorButton, txtColorButton);
    QWidget::setTabOrder(txtColorButton, okButton);
    QWidget::setTabOrder(okButton, cancelButton);

    retranslateUi(dialog);
}

void DlgBarcodePrivate::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(tr("Insert Barcode"));
    dialog->setToolTip(QString());
    groupBox->setTitle(tr("Type"));
    bcFamilyLabel->setText(tr("Barcode Family:"));
    bcLabel->setText(tr("&Barcode:"));
    bcCombo->setToolTip(tr("Select one of the available barcode types here"));
    codeLabel->setText(tr("&Contents:"));
    codeEdit->setToolTip(tr("The contents encoded in the barcode"));
    resetButton->setToolTip(tr("Reset the barcode samples"));
    resetButton->setText(QString());
    optionsLabel->setText(tr("Options:"));
    optionsEdit->setToolTip(tr("Advanced options for the barcode"));
    bcodeBox->setTitle(tr("Options"));
    includetextCheck->setText(tr("Show readable text"));
    // setText resets a button's shortcut to the mnemonic found in the text, and there is none
    // here, so the shortcut has to be set after the text.
    includetextCheck->setShortcut(QKeySequence(QStringLiteral("Alt+I")));
    includetextCheck->setToolTip(tr("If checked, there will be numbers in the barcode too"));
    guardwhitespaceCheck->setText(tr("Guard whitespace"));
    guardwhitespaceCheck->setShortcut(QKeySequence(QStringLiteral("Alt+G")));
    guardwhitespaceCheck->setToolTip(tr("Draw arrows to be sure of space next the code"));
    includecheckCheck->setText(tr("Add checksum"));
    includecheckCheck->setShortcut(QKeySequence(QStringLiteral("Alt+N")));
    includecheckCheck->setToolTip(tr("Generate and include a checksum in barcode"));
    includecheckintextCheck->setText(tr("Display checksum"));
    includecheckintextCheck->setShortcut(QKeySequence(QStringLiteral("Alt+U")));
    includecheckintextCheck->setToolTip(tr("Include the checksum digit in the barcode text"));
    parseCheck->setText(tr("^NNN as ASCII"));
    parsefncCheck->setText(tr("Parse specials"));
    formatLabel->setText(tr("Version:"));
    formatCombo->setToolTip(tr("Version of the symbol"));
    eccLabel->setText(tr("Error correction level:"));
    eccCombo->setToolTip(tr("Error correction level"));
    colorBox->setTitle(tr("Colors"));
    bgColorButton->setText(tr("&Background"));
    bgColorButton->setToolTip(tr("Background color - under the code lines"));
    lnColorButton->setText(tr("&Lines"));
    lnColorButton->setToolTip(tr("Color of the lines in barcode"));
    txtColorButton->setText(tr("&Text"));
    txtColorButton->setToolTip(tr("Color of the text and numbers"));
}

DlgBarcode::DlgBarcode(QWidget* parent, const QString& resourceFile)
    : QDialog(parent), d(std::make_unique<DlgBarcodePrivate>(this))
{
    d->setupUi(this);
    d->gridLayout_3->setAlignment(Qt::AlignTop);
    d->gridLayout_4->setAlignment(Qt::AlignTop);
    connect(&worker, &BarcodeRenderThread::renderedImage, this, &DlgBarcode::updatePreview);

    // The facade may be absent or may give an empty directory; the system's temporary directory
    // serves in both cases.
    if (const QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        cacheDir = QString::fromLocal8Bit(facade->getCacheDir());
    if (cacheDir.isEmpty())
        cacheDir = QDir::tempPath();
    // Creates missing parent directories too and does nothing when the directory is already there.
    // Both the worker and insertIntoDrawing use it.
    QDir().mkpath(cacheDir);
    worker.setCacheDir(cacheDir);

    // A file named by the caller takes precedence; otherwise barcode.ps is searched for among the
    // data files, and an empty path means the search failed.
    const QString path = resourceFile.isEmpty() ? AppDirs::findDataFile(QStringLiteral("barcode.ps")) : resourceFile;
    if (!bcCatalogue.load(path)) {
        // Nothing else works without the encoders; say why instead of showing an empty form.
        d->sampleLabel->setText(tr("The barcode encoders (%1) could not be read.")
                                    .arg(path.isEmpty() ? QStringLiteral("barcode.ps") : path));
        // Leaving here means that the form's controls are not connected and the preview timer is
        // not created, so the dialog shows the message and can be closed by the window itself.
        return;
    }

    d->bcFamilyCombo->addItem(tr("Select a barcode family"));
    // Index 0 holds the placeholder and index 1 the separator, so the families begin at index 2.
    // The type combo is laid out the same way and stays without entries until a family is chosen.
    d->bcFamilyCombo->insertSeparator(d->bcFamilyCombo->count());
    d->bcCombo->addItem(tr("Select a barcode format"));
    d->bcCombo->insertSeparator(d->bcCombo->count());
    d->bcFamilyCombo->addItems(bcCatalogue.familyTitles());

    d->okButton->setText(QStringLiteral("Ok"));
    d->cancelButton->setText(QStringLiteral("Cancel"));
    d->resetButton->setIcon(QIcon(QStringLiteral(":/res/drawable/u_undo16.png")));

    d->linesLabel->setToolTip(QStringLiteral("Black"));
    d->txtLabel->setToolTip(QStringLiteral("Black"));
    d->bgLabel->setToolTip(QStringLiteral("White"));
    paintColorSample(d->linesLabel, bcColours.bars);
    paintColorSample(d->txtLabel, bcColours.text);
    paintColorSample(d->bgLabel, bcColours.background);

    previewTimer = new QTimer(this);
    // Single-shot, so that starting it again before it fires merges several changes into one
    // render.
    previewTimer->setSingleShot(true);
    connect(previewTimer, &QTimer::timeout, this, &DlgBarcode::paintBarcode);

    // activated is emitted for a choice made by the user, not for index changes made by code, so
    // refilling these two combos does not come back here.
    connect(d->bcFamilyCombo, &QComboBox::activated, this, &DlgBarcode::bcFamilyComboChanged);
    connect(d->bcCombo, &QComboBox::activated, this, qOverload<>(&DlgBarcode::bcComboChanged));
    connect(d->bgColorButton, &QPushButton::clicked, this, &DlgBarcode::bgColorButton_pressed);
    connect(d->lnColorButton, &QPushButton::clicked, this, &DlgBarcode::lnColorButton_pressed);
    connect(d->txtColorButton, &QPushButton::clicked, this, &DlgBarcode::txtColorButton_pressed);
    connect(d->okButton, &QPushButton::clicked, this, &DlgBarcode::okButton_pressed);
    connect(d->cancelButton, &QPushButton::clicked, this, &DlgBarcode::cancelButton_pressed);
    connect(d->codeEdit, &QLineEdit::textChanged, this, &DlgBarcode::codeEdit_textChanged);
    connect(d->resetButton, &QPushButton::clicked, this, &DlgBarcode::resetButton_clicked);
    connect(d->includetextCheck, &QCheckBox::stateChanged, this, &DlgBarcode::includetextCheck_stateChanged);
    connect(d->includecheckCheck, &QCheckBox::stateChanged, this, &DlgBarcode::includecheckCheck_stateChanged);
    connect(d->includecheckintextCheck, &QCheckBox::stateChanged, this,
            &DlgBarcode::includecheckintextCheck_stateChanged);
    connect(d->parseCheck, &QCheckBox::stateChanged, this, &DlgBarcode::parseCheck_stateChanged);
    connect(d->parsefncCheck, &QCheckBox::stateChanged, this, &DlgBarcode::parsefncCheck_stateChanged);
    // Unlike activated, this signal also fires when code moves the index, which is why the places
    // that fill or set these combos block signals first.
    connect(d->formatCombo, &QComboBox::currentIndexChanged, this, &DlgBarcode::formatCombo_currentIndexChanged);
    connect(d->eccCombo, &QComboBox::currentIndexChanged, this, &DlgBarcode::eccCombo_currentIndexChanged);
    connect(d->guardwhitespaceCheck, &QCheckBox::stateChanged, this, &DlgBarcode::guardwhitespaceCheck_stateChanged);
    connect(d->optionsEdit, &QLineEdit::textChanged, this, &DlgBarcode::optionsEdit_textChanged);

    // Puts the form into its starting state: with the placeholder current, the inputs and OK are
    // disabled and the sample asks for a type.
    bcComboChanged();
}

DlgBarcode::~DlgBarcode() = default;

void DlgBarcode::setGhostscript(const QString& program) { worker.setGhostscript(program); }

// The lookup goes by the text shown in the combo, so the entries must stay exactly as the
// catalogue delivered them.
QString DlgBarcode::currentEncoder() const { return bcCatalogue.type(d->bcCombo->currentText()).encoder; }

// Assembled from the fields at the moment of the call. The check boxes and the two option combos
// are not read, since their state is already in the options text.
QString DlgBarcode::currentProgram() const
{
    return BarcodeProgram::assemble(bcCatalogue, currentEncoder(), d->codeEdit->text(), d->optionsEdit->text(),
                                    bcColours);
}

void DlgBarcode::paintBarcode()
{
    // The timer is not stopped when the type goes back to the placeholder, so a timeout can still
    // arrive with nothing to draw.
    if (d->bcCombo->currentIndex() == kPlaceholderIndex)
        return;
    // Without a resolution argument the worker renders a sample, which updatePreview recognises by
    // kPreviewResolution.
    worker.render(currentProgram());
}

void DlgBarcode::updatePreview(const QString& error, const QImage& image, int resolution)
{
    // A run still under way when the symbology was put back to the placeholder.
    if (d->bcCombo->currentIndex() == kPlaceholderIndex)
        return;
    // The resolution is the only mark that separates the two kinds of result, so kInsertResolution
    // must differ from kPreviewResolution.
    if (resolution != BarcodeRenderThread::kPreviewResolution) {
        // The picture OK asked for, unless a change of the fields has cancelled it since.
        if (!insertPending)
            return;
        // Cleared before the insertion is tried, so one press of OK accounts for one attempt,
        // whether it succeeds or not.
        insertPending = false;
        // A render error short-circuits the test, so the drawing is not touched. When the
        // insertion itself fails, insertIntoDrawing has already put its reason in the sample
        // label, which is why the next test shows render errors alone.
        if (error.isEmpty() && insertIntoDrawing(image, resolution)) {
            accept();
            return;
        }
        if (!error.isEmpty())
            d->sampleLabel->setText(QStringLiteral("<qt>") + error.toHtmlEscaped() + QStringLiteral("</qt>"));
        return;
    }
    if (!error.isEmpty()) {
        // Encoder messages quote the contents, which may hold markup characters.
        d->sampleLabel->setText(QStringLiteral("<qt>") + error.toHtmlEscaped() + QStringLiteral("</qt>"));
        // Returns before OK is enabled again, so contents the encoder rejects cannot be inserted.
        return;
    }
    // The pixmap replaces whatever message the label was showing.
    d->sampleLabel->setPixmap(QPixmap::fromImage(image));
    // enqueuePaintBarcode disabled OK when the fields changed; a sample that rendered without
    // error allows it again.
    d->okButton->setEnabled(true);
}

void DlgBarcode::bcFamilyComboChanged()
{
    {
        // Refilling the combo moves its index several times; the single call of bcComboChanged
        // after this block stands in for those changes.
        const QSignalBlocker block(d->bcCombo);
        d->bcCombo->clear();
        d->bcCombo->addItem(tr("Select a barcode format"));
        d->bcCombo->insertSeparator(d->bcCombo->count());
        d->bcCombo->addItems(bcCatalogue.family(d->bcFamilyCombo->currentText()));
    }
    // The refilled combo stands on its first item, so this resets the form to the placeholder
    // state: a new family drops the type chosen before.
    bcComboChanged();
}

// Brings the form in line with the chosen type. The placeholder clears and disables the inputs; a
// real type loads its example contents and options, enables what its encoder can do and queues a
// sample. Contents the user had typed are replaced, which is what the reset button relies on.
void DlgBarcode::bcComboChanged()
{
    // Has to run before updateUIFromOptionsText below, which can select a version or an error
    // correction level only if the lists already hold this encoder's choices.
    updateOptions();
    QCheckBox* const checks[] = {d->includetextCheck,        d->guardwhitespaceCheck, d->includecheckCheck,
                                 d->includecheckintextCheck, d->parseCheck,           d->parsefncCheck};
    QWidget* const colourButtons[] = {d->bgColorButton, d->lnColorButton, d->txtColorButton};
    if (d->bcCombo->currentIndex() == kPlaceholderIndex) {
        // A picture that OK asked for may still be rendering; it must not be inserted once the
        // type has been withdrawn.
        insertPending = false;
        d->okButton->setEnabled(false);
        d->sampleLabel->setText(tr("Select Type"));
        for (QLineEdit* edit : {d->codeEdit, d->optionsEdit}) {
            // Clearing would emit textChanged and queue a paint for a form that has no type.
            const QSignalBlocker block(edit);
            edit->clear();
            edit->setEnabled(false);
        }
        for (QCheckBox* check : checks)
            check->setEnabled(false);
        // The casts give the list one element type; labels and combos would otherwise not deduce
        // to a common pointer.
        for (QWidget* w : {static_cast<QWidget*>(d->formatLabel), static_cast<QWidget*>(d->formatCombo),
                           static_cast<QWidget*>(d->eccLabel), static_cast<QWidget*>(d->eccCombo)})
            w->setEnabled(false);
        for (QWidget* button : colourButtons)
            button->setEnabled(false);
        // No render is queued: without a type there is no encoder to run.
        return;
    }

    d->codeEdit->setEnabled(true);
    d->optionsEdit->setEnabled(true);
    for (QWidget* button : colourButtons)
        button->setEnabled(true);
    d->okButton->setEnabled(true);
    const BarcodeType type = bcCatalogue.type(d->bcCombo->currentText());
    {
        // Both texts change together. With signals live, the contents handler would queue a
        // sample, and the options handler would update the controls before the capabilities below
        // are applied.
        const QSignalBlocker blockCode(d->codeEdit);
        const QSignalBlocker blockOptions(d->optionsEdit);
        d->codeEdit->setText(type.exampleContents);
        d->optionsEdit->setText(type.exampleOptions);
    }
    using C = BarcodeCatalogue::Capability;
    const QString& encoder = type.encoder;
    d->includetextCheck->setEnabled(bcCatalogue.can(encoder, C::ReadableText));
    d->guardwhitespaceCheck->setEnabled(bcCatalogue.can(encoder, C::GuardWhitespace));
    d->includecheckCheck->setEnabled(bcCatalogue.can(encoder, C::CheckDigit));
    // Needs two capabilities, because a check digit can appear in the readable text only if the
    // encoder writes such text at all.
    d->includecheckintextCheck->setEnabled(bcCatalogue.can(encoder, C::ReadableText)
                                           && bcCatalogue.can(encoder, C::CheckDigitInText));
    d->parseCheck->setEnabled(bcCatalogue.can(encoder, C::Parse));
    d->parsefncCheck->setEnabled(bcCatalogue.can(encoder, C::ParseFunctions));
    // Mirrors the example options into the check boxes and combos, so it follows both the new text
    // and the refilled lists.
    updateUIFromOptionsText();
    // Also disables OK again, which then waits for the first sample of the new type.
    enqueuePaintBarcode(0);
}

void DlgBarcode::bcComboChanged(int) { bcComboChanged(); }

void DlgBarcode::bgColorButton_pressed() { chooseColour(bcColours.background, d->bgLabel); }

void DlgBarcode::lnColorButton_pressed() { chooseColour(bcColours.bars, d->linesLabel); }

void DlgBarcode::txtColorButton_pressed() { chooseColour(bcColours.text, d->txtLabel); }

// The colour comes by reference to a member of bcColours, so the assignment below is what the next
// program is assembled with.
void DlgBarcode::chooseColour(QColor& colour, QLabel* sample)
{
    const QColor chosen = QColorDialog::getColor(colour, this);
    // Cancelling the colour dialog returns an invalid colour; the old one stays and no render is
    // started.
    if (!chosen.isValid())
        return;
    colour = chosen;
    paintColorSample(sample, colour);
    sample->setToolTip(colour.name());
    enqueuePaintBarcode(0);
}

void DlgBarcode::codeEdit_textChanged(const QString&) { enqueuePaintBarcode(0); }

void DlgBarcode::resetButton_clicked()
{
    // Choosing the symbology again restores its examples.
    if (d->bcCombo->currentIndex() != kPlaceholderIndex)
        bcComboChanged();
}

// Does not insert anything itself: it asks the worker for a picture at the insertion resolution,
// and updatePreview places that picture and closes the dialog when it arrives.
void DlgBarcode::okButton_pressed()
{
    if (d->bcCombo->currentIndex() == kPlaceholderIndex || !d->okButton->isEnabled())
        return;
    // Keeps a second press from requesting another picture while this one is being made.
    d->okButton->setEnabled(false);
    // Marks the coming picture as wanted. Any change that passes through enqueuePaintBarcode
    // clears the mark, so a picture of outdated fields is dropped on arrival.
    insertPending = true;
    worker.render(currentProgram(), kInsertResolution);
}

void DlgBarcode::cancelButton_pressed() { reject(); }

void DlgBarcode::includetextCheck_stateChanged(int) { optionControlChanged(); }

void DlgBarcode::includecheckCheck_stateChanged(int) { optionControlChanged(); }

void DlgBarcode::includecheckintextCheck_stateChanged(int) { optionControlChanged(); }

void DlgBarcode::parseCheck_stateChanged(int) { optionControlChanged(); }

void DlgBarcode::parsefncCheck_stateChanged(int) { optionControlChanged(); }

void DlgBarcode::formatCombo_currentIndexChanged(int) { optionControlChanged(); }

void DlgBarcode::eccCombo_currentIndexChanged(int) { optionControlChanged(); }

void DlgBarcode::guardwhitespaceCheck_stateChanged(int) { optionControlChanged(); }

void DlgBarcode::optionsEdit_textChanged(const QString&)
{
    // The typed text is read and not rewritten, so the cursor and a half-typed option are left in
    // peace.
    updateUIFromOptionsText();
    enqueuePaintBarcode(0);
}

// Shared by the six check boxes and two combos: the control's state goes into the options text
// first, since that text is what the sample is rendered from.
void DlgBarcode::optionControlChanged()
{
    updateOptionsTextFromUI();
    enqueuePaintBarcode(0);
}

void DlgBarcode::updateOptions()
{
    const QString encoder = currentEncoder();
    const QString label = bcCatalogue.versionLabel(encoder);
    // The caption follows the encoder; without a label of its own it falls back to "Version:",
    // otherwise the colon is appended to the catalogue's label.
    d->formatLabel->setText(label.isEmpty() ? QStringLiteral("Version:") : label + QLatin1Char(':'));
    fillChoices(d->formatCombo, d->formatLabel, bcCatalogue.hasVersionChoices(encoder),
                bcCatalogue.versionChoices(encoder));
    fillChoices(d->eccCombo, d->eccLabel, bcCatalogue.hasEccChoices(encoder), bcCatalogue.eccChoices(encoder));
}

// Collects the controls into one BarcodeOptionState and writes it into the options text. The
// counterpart is updateUIFromOptionsText, and both take the version key of the current encoder, so
// that one writes the key the other reads.
void DlgBarcode::updateOptionsTextFromUI()
{
    BarcodeOptionState state;
    state.setFlag(BarcodeFlag::IncludeText, d->includetextCheck->isChecked());
    state.setFlag(BarcodeFlag::GuardWhitespace, d->guardwhitespaceCheck->isChecked());
    state.setFlag(BarcodeFlag::IncludeCheck, d->includecheckCheck->isChecked());
    state.setFlag(BarcodeFlag::IncludeCheckInText, d->includecheckintextCheck->isChecked());
    state.setFlag(BarcodeFlag::Parse, d->parseCheck->isChecked());
    state.setFlag(BarcodeFlag::ParseFunctions, d->parsefncCheck->isChecked());
    // "Auto" becomes an empty optional, which is distinct from a choice whose text happens to be
    // empty.
    state.version = choiceValue(d->formatCombo);
    state.ecc = choiceValue(d->eccCombo);
    // The text as it stands is passed in together with the state, so the new text is derived from
    // it and not from the controls alone.
    const QString text = BarcodeOptions::write(d->optionsEdit->text(), state, bcCatalogue.versionKey(currentEncoder()));
    // With signals on, setText would run optionsEdit_textChanged, which would read the text
    // straight back into the controls that have just produced it.
    const QSignalBlocker block(d->optionsEdit);
    d->optionsEdit->setText(text);
}

void DlgBarcode::updateUIFromOptionsText()
{
    const BarcodeOptionState state =
        BarcodeOptions::read(d->optionsEdit->text(), bcCatalogue.versionKey(currentEncoder()));
    const std::pair<QCheckBox*, BarcodeFlag> checks[] = {{d->includetextCheck, BarcodeFlag::IncludeText},
                                                         {d->guardwhitespaceCheck, BarcodeFlag::GuardWhitespace},
                                                         {d->includecheckCheck, BarcodeFlag::IncludeCheck},
                                                         {d->includecheckintextCheck, BarcodeFlag::IncludeCheckInText},
                                                         {d->parseCheck, BarcodeFlag::Parse},
                                                         {d->parsefncCheck, BarcodeFlag::ParseFunctions}};
    for (const auto& [check, flag] : checks) {
        // Without the blocker the first box to change would call optionControlChanged and write
        // the text from controls that are not yet updated, losing the options still to be applied.
        const QSignalBlocker block(check);
        check->setChecked(state.flag(flag));
    }
    for (const auto& [combo, value] : {std::pair{d->formatCombo, state.version}, std::pair{d->eccCombo, state.ecc}}) {
        const QSignalBlocker block(combo);
        // A value that is missing or not among the choices shows as "Auto"; the options text
        // itself is not altered here.
        combo->setCurrentIndex(choiceIndex(combo, value));
    }
}

// The common path of changes to contents, options, colours and type. A delay of 0 fires once
// control is back in the event loop, so several changes made in one handler give one render of the
// final state.
void DlgBarcode::enqueuePaintBarcode(int delayMs)
{
    // The fields no longer match the picture OK asked for, so that picture must not be inserted.
    insertPending = false;
    d->okButton->setEnabled(false);
    // The timer is missing when the encoders could not be loaded, as the constructor returns
    // before creating it.
    if (previewTimer != nullptr)
        previewTimer->start(delayMs);
}

void DlgBarcode::paintColorSample(QLabel* label, const QColor& colour)
{
    const QPixmap current = label->pixmap();
    // A repaint keeps the size of the pixmap already shown. The first time the size comes from the
    // label's frame in device pixels: a frame of 25 by 25 at a ratio of 2 gives 50 by 50.
    const QSize size =
        !current.isNull() ? current.size() : (QSizeF(label->frameRect().size()) * devicePixelRatioF()).toSize();
    QPixmap sample(size);
    sample.fill(colour);
    label->setPixmap(sample);
}

// Crops the picture to its drawn part, saves it as a PNG in the cache directory and inserts that
// file at its physical size. It returns false after showing the reason; the checks come first, so
// without an open document or a drawn pixel no file is written.
bool DlgBarcode::insertIntoDrawing(const QImage& image, int resolution)
{
    // Shows the reason and yields false, so that a failing step can end with a single return. The
    // text is escaped because it may contain a path or a system message with markup characters.
    auto fail = [this](const QString& why) {
        d->sampleLabel->setText(QStringLiteral("<qt>") + why.toHtmlEscaped() + QStringLiteral("</qt>"));
        return false;
    };
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    if (!facade || facade->getCurrentWindowDocument() == nullptr)
        return fail(tr("Open a project to place the barcode in."));
    // Cropping to the drawn pixels means that the inserted size is that of the symbol, without a
    // transparent margin around it.
    const QRect bounds = drawnBounds(image);
    if (bounds.isEmpty())
        return fail(tr("The barcode is empty."));

    QImage symbol = image.copy(bounds);
    // The density is stored before saving so that the PNG carries the same physical size as the
    // one passed to the insertion below.
    const int dotsPerMetre = qRound(resolution * kInchesPerMetre);
    symbol.setDotsPerMeterX(dotsPerMetre);
    symbol.setDotsPerMeterY(dotsPerMetre);
    QByteArray png;
    // Encoded in memory first because the bytes are needed twice, for the hash in the file name
    // and for the file itself.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    symbol.save(&buffer, "PNG");
    // Named by content, as the program names the pictures it keeps: the same symbol twice is one file.
    const QString path = cacheDir + QStringLiteral("/barcode_")
        + QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    const LC_SaveFileResult saved = LC_SaveFile::write(path, png);
    if (!saved.written())
        return fail(tr("The barcode picture could not be written to %1: %2").arg(path, saved.reason));

    // Pixels become millimetres at the render resolution: 300 pixels at 600 per inch are 300 ×
    // 25.4 / 600 = 12.7 mm. The constant is a floating-point value, so the division by the integer
    // resolution keeps its fraction.
    if (!GeneratedImage::insert(path, symbol.width() * RS_Units::MillimetresPerInch / resolution,
                                symbol.height() * RS_Units::MillimetresPerInch / resolution))
        return fail(tr("The barcode could not be placed in the drawing."));
    return true;
}
