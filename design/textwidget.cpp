// The text panel: a small form whose Add button asks the facade for a new text object.
#include "textwidget.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <string>

#include "flucombobox.h"
#include "flufontcombobox.h"
#include "flufontfolders.h"
#include "fluhboxlayout.h"
#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "textwidgetprivate.h"

namespace {
// Builds the text form and turns its values into one request for a text object. The constructor
// lays out the widgets, fills in the translated texts and the style sheet, and then connects the
// signals, in that order because each step uses widgets made before it. Add reads the font path,
// content, size and style from the form at that moment and passes them to the installed facade.
// Finishing an edit of the content, or pressing Escape in the panel, calls onEditKillAllActions on
// the project window.
constexpr int kHeadHeight = 32;
constexpr int kContentHeight = 80;
constexpr int kFieldHeight = 32;
constexpr int kAddWidth = 80;
constexpr int kAddHeight = 32;
// The size a text gets when the field holds no number.
constexpr double kDefaultTextSize = 16.0;

// Only marked for translation here; retranslateUi looks it up at run time, under the same
// "TextWidget" context.
const char* const kSampleText =
    QT_TRANSLATE_NOOP("TextWidget", "Lorem ipsum dolor sit amet, consectetur adipiscing elit");
} // namespace

void TextWidgetPrivate::setupUi(QWidget* panel)
{
    // Made first because editSize takes it below; the panel owns it.
    sizeValidator = new QDoubleValidator(panel);
    panelLayout = new FluVBoxLayout(panel);
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    head = new QWidget(panel);
    head->setObjectName(QStringLiteral("Head"));
    FluScale::setFixedHeight(head, kHeadHeight);
    headLayout = new FluVBoxLayout(head);
    headLayout->setSpacing(0);
    headLayout->setContentsMargins(16, 0, 0, 0);
    textTitle = new FluText(head);
    textTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headLayout->addWidget(textTitle);

    body = new QWidget(panel);
    body->setObjectName(QStringLiteral("Body"));
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(8);
    bodyLayout->setContentsMargins(16, 12, 16, 12);
    textContent = new FluText(body);
    editContent = new FluPlainTextEdit(body);
    FluScale::setFixedHeight(editContent, kContentHeight);
    textFont = new FluText(body);
    comboFont = new FluFontComboBox(body);
    FluScale::setFixedHeight(comboFont, kFieldHeight);
    comboFont->setIndex(0);
    comboFont->setDefaultFont(FluFontFolders::defaultFamily());
    textStyle = new FluText(body);
    comboStyle = new FluComboBox(body);
    FluScale::setFixedHeight(comboStyle, kFieldHeight);
    // Shown only until retranslateUi, near the end of this method, fills the list and selects its
    // first item.
    comboStyle->setText(QStringLiteral("Regular"));
    textSize = new FluText(body);
    editSize = new FluLineEdit(body);
    FluScale::setFixedHeight(editSize, kFieldHeight);
    editSize->setText(QStringLiteral("16.0"));
    editSize->setValidator(sizeValidator);
    // Has no parent yet: bodyLayout takes it over when it is added below.
    buttonLayout = new FluHBoxLayout();
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonAdd = new FluPushButton(body);
    FluScale::setFixedSize(buttonAdd, kAddWidth, kAddHeight);
    buttonAdd->setButtonType(FluPushButtonType::Highlight);
    buttonLayout->addStretch();
    buttonLayout->addWidget(buttonAdd);

    bodyLayout->addWidget(textContent);
    bodyLayout->addWidget(editContent);
    bodyLayout->addWidget(textFont);
    bodyLayout->addWidget(comboFont);
    bodyLayout->addWidget(textStyle);
    bodyLayout->addWidget(comboStyle);
    bodyLayout->addWidget(textSize);
    bodyLayout->addWidget(editSize);
    bodyLayout->addStretch();
    bodyLayout->addLayout(buttonLayout);

    panelLayout->addWidget(head);
    panelLayout->addWidget(body);

    // Both calls use the children, so they come after all of them exist.
    retranslateUi(panel);
    applyStyleSheet(panel);
}

void TextWidgetPrivate::retranslateUi(QWidget*)
{
    textTitle->setText(QCoreApplication::translate("TextWidget", "Text"));
    textContent->setText(QCoreApplication::translate("TextWidget", "Content"));
    textFont->setText(QCoreApplication::translate("TextWidget", "Font"));
    textStyle->setText(QCoreApplication::translate("TextWidget", "Style"));
    textSize->setText(QCoreApplication::translate("TextWidget", "Size"));
    buttonAdd->setText(QCoreApplication::translate("TextWidget", "Add"));
    buttonAdd->applyStyleSheet();
    // A language switch starts the form over, except for the font and the size.
    editContent->setPlainText(QCoreApplication::translate("TextWidget", kSampleText));
    // The order is part of the request: onBtnConfirmClicked passes the index on, so Regular is 0,
    // Bold 1 and Italic 2.
    comboStyle->setItemTexts({QCoreApplication::translate("TextWidget", "Regular"),
                              QCoreApplication::translate("TextWidget", "Bold"),
                              QCoreApplication::translate("TextWidget", "Italic")});
    comboStyle->setIndex(0);
}

void TextWidgetPrivate::applyStyleSheet(QWidget* panel)
{
    const bool dark = themeMode == FluThemeType::Dark;
    const float r = FluScale::ratio();
    const auto colour = [](const char* hex) { return FluUtils::colorToARGB(QColor(hex)); };
    // The arguments fill %1 to %8 in order: %1 and %3 are the head and body backgrounds, %2 the
    // text colour, %4 the left border, and %5 to %8 the edit box's background, border width,
    // border colour and radius. Width and radius are scaled first because the sheet states them in
    // plain pixels.
    panel->setStyleSheet(
        QStringLiteral("#Head{background:%1;border-left:1px solid %4;}#Body{background:%3;border-left:1px solid %4;}"
                       "#Body QPlainTextEdit{color:%2;background: %5;border: %6px solid %7;border-radius:%8px;}"
                       "#Body QPlainTextEdit:hover{border: %6px solid #34AEFF;}"
                       "#Body QPlainTextEdit:focus{border: %6px solid #0084FF;}")
            .arg(colour(dark ? "#363636" : "#F7F7F7"), colour(dark ? "#FFFFFF" : "#000000"),
                 colour(dark ? "#434343" : "#FFFFFF"), colour(dark ? "#363636" : "#E8E8E8"),
                 colour(dark ? "#363636" : "#FFFFFF"), QString::number(FluScale::scaled(1, r)),
                 colour(dark ? "#363636" : "#E8E8E8"), QString::number(FluScale::scaled(2, r))));
    for (FluText* text : {textTitle, textContent, textFont, textStyle, textSize})
        text->applyStyleSheet();
    editContent->applyStyleSheet();
    comboFont->applyStyleSheet();
    comboStyle->applyStyleSheet();
    editSize->applyStyleSheet();
    buttonAdd->applyStyleSheet();
}

void TextWidgetPrivate::createConnections()
{
    connect(editContent, &FluPlainTextEdit::editFinished, q_ptr, [] {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onEditKillAllActions();
    });
    connect(buttonAdd, &FluPushButton::clicked, q_ptr, &TextWidget::onBtnConfirmClicked);
}

TextWidget::TextWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<TextWidgetPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    d->createConnections();
}

TextWidget::~TextWidget() = default;

// Leaves the form as it is, so pressing Add twice asks for two equal texts. Nothing happens while
// no facade is installed.
void TextWidget::onBtnConfirmClicked()
{
    // The path goes out in the local 8-bit encoding but the content in UTF-8, so the two strings
    // mustn't be treated alike.
    const std::string fontPath = d->comboFont->getPath().toLocal8Bit().toStdString();
    const std::string text = d->editContent->toPlainText().toUtf8().toStdString();
    bool ok = false;
    // An empty field fails to parse and gives 16.0, while "12.5" gives 12.5.
    double size = d->editSize->text().toDouble(&ok);
    if (!ok)
        size = kDefaultTextSize;
    if (QC_ApplicationWindow* facade = ProjectWindow::installedFacade())
        facade->slotDrawText(fontPath, text, size, d->comboStyle->getIndex());
}

void TextWidget::showEvent(QShowEvent* event)
{
    // Lets the visible panel take focus by Tab or click, as keyPressEvent only gets keys that
    // reach the panel.
    setFocusPolicy(Qt::StrongFocus);
    QWidget::showEvent(event);
}

void TextWidget::hideEvent(QHideEvent* event)
{
    // Takes the hidden panel out of the Tab order again.
    setFocusPolicy(Qt::NoFocus);
    QWidget::hideEvent(event);
}

// Keys that a child field ignores arrive here too, since Qt passes them up to the parent.
void TextWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onEditKillAllActions();
    }
    // Accepting stops the event here; otherwise Qt would offer it to the parent widget next.
    event->accept();
}
