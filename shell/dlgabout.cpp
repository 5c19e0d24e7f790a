// The About dialog: a frameless popup with a shadowed body, centred on its screen.
#include "dlgabout.h"

#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>

#include "appdirs.h"
#include "dialogbody.h"
#include "dlgaboutprivate.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluthemefollow.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "mainwindow.h"

namespace {
// Builds the popup in two halves: the private object makes and styles the children, then the
// constructor fills in what has to be looked up, the version from MainWindow and the change log
// from a data file. setupUi comes first because everything after it uses the children it creates.
// A theme change reaches applyStyleSheet through the follow hook, and the colours are chosen from
// themeMode.
const char* const kAboutLogo = ":/res/drawable/img_logo.png";
constexpr int kAboutWidth = 595;
constexpr int kAboutHeight = 520;
constexpr int kAboutLogoSide = 64;
constexpr int kProductNameSize = 18;
constexpr int kChangelogTextSize = 13;
constexpr int kAboutCloseSide = 24;
constexpr int kAboutCloseIcon = 20;
const char* const kSupportAddress = "support@tavrinkep.example";
} // namespace

void DlgAboutPrivate::setupUi()
{
    const float r = FluScale::ratio();
    body = addShadowedDialogBody(q_ptr);

    auto* column = new FluVBoxLayout(body);
    column->setSpacing(12);
    column->setContentsMargins(24, 24, 24, 24);

    auto* header = new FluHBoxLayout();
    header->setSpacing(20);
    header->setContentsMargins(0, 0, 0, 0);
    logo = new FluText(body);
    FluScale::setFixedSize(logo, kAboutLogoSide, kAboutLogoSide);
    // The label draws a pixmap at the pixmap's own size, so the picture is scaled to the same side
    // as the label; a logo that is not square keeps its proportions.
    const int logoSide = FluScale::scaled(kAboutLogoSide, r);
    logo->setPixmap(QPixmap(QString::fromLatin1(kAboutLogo))
                        .scaled(logoSide, logoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* names = new FluVBoxLayout();
    names->setSpacing(0);
    productName = new FluText(QStringLiteral("TavrinKep"), body);
    productName->setBold(true);
    productName->setTextSize(kProductNameSize, true);
    // A placeholder: the constructor replaces it once it has asked for the real numbers.
    version = new FluText(QStringLiteral("版本 v0.0.0"), body);
    names->addWidget(productName);
    names->addWidget(version);
    closeButton = new FluToolButton(body);
    FluScale::setFixedSize(closeButton, kAboutCloseSide, kAboutCloseSide);
    closeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    closeButton->setIcon(FluIconType::WindowClose);
    closeButton->setIconSize(kAboutCloseIcon);
    header->addWidget(logo);
    header->addLayout(names);
    header->addStretch();
    header->addWidget(closeButton, 0, Qt::AlignTop);

    description = new FluText(body);
    description->setWordWrap(true);
    changelog = new QPlainTextEdit(body);
    changelog->setObjectName(QStringLiteral("Changelog"));
    changelog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    changelog->setFont(FluScale::withPixelSize(changelog->font(), FluScale::scaled(kChangelogTextSize, r)));
    footer = new FluText(body);
    footer->setWordWrap(true);

    column->addLayout(header);
    column->addWidget(description);
    column->addWidget(changelog);
    column->addWidget(footer);
    q_ptr->resize(FluScale::scaled(kAboutWidth, r), FluScale::scaled(kAboutHeight, r));
    retranslateUi();
}

void DlgAboutPrivate::retranslateUi()
{
    // The strings go through DlgAbout::tr because a plain tr here would look them up under
    // DlgAboutPrivate, a different translation context. The address is joined on untranslated.
    description->setText(DlgAbout::tr("激光设备控制软件，支持雕刻/切割/打标全流程，高效精准，轻松上手。"));
    footer->setText(DlgAbout::tr("软件使用中如有问题，欢迎邮件反馈：") + QStringLiteral("\n✉ ")
                    + QLatin1String(kSupportAddress) + QStringLiteral("\n") + DlgAbout::tr("感谢您的支持！")
                    + QStringLiteral("\n") + DlgAbout::tr("法律声明") + QStringLiteral("\n")
                    + DlgAbout::tr("TavrinKep is made by the TavrinKep team. All rights reserved."));
}

void DlgAboutPrivate::applyStyleSheet()
{
    // Dark gives #434343 and any other mode white. Border and background share the colour, so no
    // outline shows.
    const QString colour = FluUtils::colorToARGB(QColor(themeMode == FluThemeType::Dark ? "#434343" : "#FFFFFF"));
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:%1;border:1px solid %2;border-radius:20px;}"
                                        "#Body QLabel{color:#333;}#Changelog{border:none;}")
                             .arg(colour, colour));
    closeButton->applyStyleSheet();
    // The logo is left out, as it carries a picture and no text.
    for (FluText* text : {productName, version, description, footer})
        text->applyStyleSheet();
}

DlgAbout::DlgAbout(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgAboutPrivate>(this))
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    d->setupUi();
    // The hook covers later theme changes; the direct call below styles the dialog now, without
    // waiting for one.
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(); });
    d->applyStyleSheet();
    connect(d->closeButton, &FluToolButton::clicked, this, &QDialog::close);

    // Zeros to start with, so a part that appVersion leaves untouched shows as 0.
    int major = 0;
    int minor = 0;
    int patch = 0;
    MainWindow::appVersion(&major, &minor, &patch);
    d->version->setText(tr("Version") + QString::asprintf(" v%d.%d.%d", major, minor, patch));

    // A missing or unreadable change log leaves the box empty; invalid UTF-8 shows replacement characters.
    QFile file(AppDirs::findDataFile(changelogFileName(FluLocale::getInstance()->getLocaleMode())));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        d->changelog->setPlainText(QString::fromUtf8(file.readAll()));

    // Adding the area's left and top matters on a second screen, whose coordinates need not start
    // at 0: with left 1920, width 1920 and a dialog 595 wide, x is 1920 + 1325 / 2 = 2582. This
    // needs the size setupUi gave. Without a screen the dialog is not moved.
    if (const QScreen* onScreen = screen()) {
        const QRect area = onScreen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

DlgAbout::~DlgAbout() = default;

// The whole label, with the translated word in front of the number: "Version v1.2.3" when
// untranslated.
QString DlgAbout::getVersionText() const { return d->version->text(); }

// Empty when the change log could not be opened.
QString DlgAbout::getChangelogText() const { return d->changelog->toPlainText(); }

QString DlgAbout::changelogFileName(int localeMode)
{
    // Every mode other than zh_CN falls back to the English file.
    return localeMode == FluLocaleType::zh_CN ? QStringLiteral("UPDATEDETAIL_zh_CN")
                                              : QStringLiteral("UPDATEDETAIL_en_US");
}
