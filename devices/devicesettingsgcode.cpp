// The G-code page of the device settings.
#include "devicesettingsgcode.h"

#include <QLabel>
#include <QPixmap>

#include "devicesettingsgcodeprivate.h"
#include "fluhboxlayout.h"
#include "fluplaintextedit.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluthemefollow.h"
#include "fluvboxlayout.h"

namespace {
constexpr int kEditorHeight = 396;
constexpr int kInfoSide = 24;
constexpr int kPictureSide = 26;
// One picture for both themes: its blue sign reads on the dark background as well.
const char* const kInfoPicture = ":/res/drawable/img_prompt_message_3x.png";
} // namespace

// Builds the page from top to bottom: the title, the notice row, the two editors side by side.
// Meant to run once, since a second call would make a second set of widgets and overwrite the
// pointers to the first.
void DeviceSettingsGCodePrivate::setupUi()
{
    QWidget* page = q_ptr;
    auto* column = new FluVBoxLayout(page);
    column->setSpacing(20);
    column->setContentsMargins(0, 20, 0, 0);
    title = new FluText(QString::fromUtf8("开始/结束脚本"), page);
    column->addWidget(title);
    auto* info = new FluHBoxLayout();
    info->setSpacing(10);
    infoIcon = new QLabel(page);
    FluScale::setFixedSize(infoIcon, kInfoSide, kInfoSide);
    infoText =
        new FluText(QString::fromUtf8("以下GCode将会添加到每个作业输出的开始和结束位置。不会执行任何验证，由用户确保"
                                      "这些命令不会影响其计算机性能。"),
                    page);
    infoText->setWordWrap(true);
    // The icon stays level with the first line when the text wraps; the stretch of 1 gives the
    // text the width left over.
    info->addWidget(infoIcon, 0, Qt::AlignTop);
    info->addWidget(infoText, 1);
    column->addLayout(info);
    auto* editors = new FluHBoxLayout();
    editors->setSpacing(20);
    // The label and editor come in as references to pointers, so each call fills the members it is
    // given. The order of the calls is the order from left to right.
    auto editorColumn = [&](const char* caption, FluText*& label, FluPlainTextEdit*& edit) {
        auto* c = new FluVBoxLayout();
        c->setSpacing(15);
        label = new FluText(QString::fromUtf8(caption), page);
        edit = new FluPlainTextEdit(page);
        FluScale::setFixedHeight(edit, kEditorHeight);
        c->addWidget(label);
        c->addWidget(edit);
        editors->addLayout(c);
    };
    editorColumn("开始GCode", startCaption, startEdit);
    editorColumn("结束GCode", endCaption, endEdit);
    column->addLayout(editors);
    // Takes up the spare height, so the column stays at the top of a taller page.
    column->addStretch();
    // Has to come last: styling dereferences the icon, both editors and all four texts.
    applyStyleSheet();
}

// Sets all that depends on the theme or scale anew, so it can run again at each theme change.
void DeviceSettingsGCodePrivate::applyStyleSheet()
{
    const bool dark = themeMode == FluThemeType::Dark;
    const int side = FluScale::scaled(kPictureSide);
    infoIcon->setPixmap(
        QPixmap(QString::fromLatin1(kInfoPicture)).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The cast drops the fraction: a ratio of 1.5 still gives a 1 px border.
    const int border = static_cast<int>(FluScale::ratio());
    const int radius = FluScale::scaled(2);
    // The first arg call fills %1 and %2 together, and each later one the lowest number left, so
    // their order must follow the placeholders. In the dark theme border and background are both
    // #3B3B3B, which leaves the border unseen.
    const QString sheet =
        QStringLiteral("FluPlainTextEdit {background: %1;color: %2;}FluPlainTextEdit {border: %3px solid %4; "
                       "border-radius:%5px;}FluPlainTextEdit {padding: 10px 20px 5px 10px;}")
            .arg(dark ? QStringLiteral("#3B3B3B") : QStringLiteral("#FFFFFF"),
                 dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#666666"))
            .arg(border)
            .arg(dark ? QStringLiteral("#3B3B3B") : QStringLiteral("#E8E8E8"))
            .arg(radius);
    startEdit->setStyleSheet(sheet);
    endEdit->setStyleSheet(sheet);
    for (FluText* text : {title, infoText, startCaption, endCaption})
        text->applyStyleSheet();
}

void DeviceSettingsGCodePrivate::createConnections()
{
    FluThemeFollow::follow(this, &themeMode, [this] { applyStyleSheet(); });
}

DeviceSettingsGCode::DeviceSettingsGCode(QWidget* parent)
    : QWidget(parent), d(std::make_unique<DeviceSettingsGCodePrivate>(this))
{
    // Must precede setupUi, which already styles the page with this mode.
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    d->setupUi();
    d->createConnections();
}

// Defined here because the unique_ptr needs the complete private type to delete it.
DeviceSettingsGCode::~DeviceSettingsGCode() = default;

void DeviceSettingsGCode::showGCode(const QString& start, const QString& end)
{
    d->startEdit->setPlainText(start);
    d->endEdit->setPlainText(end);
}

// Gives the text as it stands in the editor, the user's edits included, without any check.
QString DeviceSettingsGCode::getStartGCode() const { return d->startEdit->toPlainText(); }

QString DeviceSettingsGCode::getEndGCode() const { return d->endEdit->toPlainText(); }
