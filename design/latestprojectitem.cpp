// A recent-project card: the same file picture and name on every card, framed by a rounded border that turns
// blue under the mouse.
#include "latestprojectitem.h"

#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flulocale.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "latestprojectitemprivate.h"

namespace {
// Builds one card: a centred picture above a strip with the name and a button, all inside a
// bordered body. The constructor creates the children, fills in the name, follows language changes
// and sets the style sheet. The name has one source, givenName, which setText stores and
// retranslateUi turns into the label's text.
const char* const kCardPicture = ":/res/drawable/img_latest_file.png";
// The picture, the spacers around it and the bottom strip keep their pixel sizes on every screen.
constexpr int kCardPictureSide = 64;
constexpr int kCardPictureSpacerSide = 24;
constexpr int kCardBottomStripHeight = 50;
constexpr int kCardMoreButtonSide = 24;
constexpr int kCardMoreIconSize = 20;
// The # names match the object names given in setupUi. The picture area rounds its top corners and
// the strip its bottom ones, so that their backgrounds do not cover the rounded corners of the
// body.
const char* const kCardSheet =
    "#Body {border: 1px solid #e8e8e8; border-radius: 8px;}#Body:hover {border: 1px solid #34aeff;}"
    "#IconWidget {background: #f7f7f7;}#IconWidget {border: none;}"
    "#IconWidget {border-top-right-radius: 8px;border-top-left-radius: 8px;}"
    "#IconWidget QLabel {background: transparent;}#BottomWidget {background: #ffffff;}"
    "#BottomWidget {border: none;}#BottomWidget {border-bottom-right-radius: 8px;border-bottom-left-radius: 8px;}"
    "#BottomWidget QLabel {background: transparent;}";
} // namespace

void LatestProjectItemPrivate::setupUi(QWidget* card)
{
    cardLayout = new FluVBoxLayout(card);
    cardLayout->setSpacing(0);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(card);
    body->setObjectName(QStringLiteral("Body"));
    bodyLayout = new FluVBoxLayout(body);
    bodyLayout->setSpacing(0);
    // One pixel on each side keeps the children off the body's border, which would otherwise be
    // painted over.
    bodyLayout->setContentsMargins(1, 1, 1, 1);

    iconWidget = new QWidget(body);
    iconWidget->setObjectName(QStringLiteral("IconWidget"));
    iconGrid = new FluGridLayout(iconWidget);
    iconGrid->setSpacing(0);
    iconGrid->setContentsMargins(0, 0, 0, 0);
    // The four spacers surround the picture in a three by three grid and share the free space,
    // which centres it. The grid layout owns them once they are added.
    spacerLeft =
        new QSpacerItem(kCardPictureSpacerSide, kCardPictureSpacerSide, QSizePolicy::Expanding, QSizePolicy::Preferred);
    spacerRight =
        new QSpacerItem(kCardPictureSpacerSide, kCardPictureSpacerSide, QSizePolicy::Expanding, QSizePolicy::Preferred);
    spacerTop =
        new QSpacerItem(kCardPictureSpacerSide, kCardPictureSpacerSide, QSizePolicy::Preferred, QSizePolicy::Expanding);
    spacerBottom =
        new QSpacerItem(kCardPictureSpacerSide, kCardPictureSpacerSide, QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The picture stands for the file; it takes no text.
    pictureLabel = new QLabel(iconWidget);
    // Ignoring the aspect ratio makes the result exactly 64 by 64, whatever the shape of the
    // source picture.
    pictureLabel->setPixmap(
        QPixmap(QString::fromLatin1(kCardPicture))
            .scaled(kCardPictureSide, kCardPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    iconGrid->addItem(spacerTop, 0, 1);
    iconGrid->addItem(spacerLeft, 1, 0);
    iconGrid->addWidget(pictureLabel, 1, 1);
    iconGrid->addItem(spacerRight, 1, 2);
    iconGrid->addItem(spacerBottom, 2, 1);

    bottomWidget = new QWidget(body);
    bottomWidget->setObjectName(QStringLiteral("BottomWidget"));
    // With the strip's height fixed, any further height of the card goes to the picture area.
    bottomWidget->setFixedHeight(kCardBottomStripHeight);
    bottomLayout = new FluHBoxLayout(bottomWidget);
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(20, 0, 20, 0);
    nameLabel = new QLabel(bottomWidget);
    moreButton = new FluToolButton(bottomWidget);
    // Unlike the strip around it, the button gets its size through FluScale.
    FluScale::setFixedSize(moreButton, kCardMoreButtonSide, kCardMoreButtonSide);
    moreButton->setIcon(FluIconType::MoreOperator);
    moreButton->setIconSize(kCardMoreIconSize);
    moreButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    moreButton->applyStyleSheet();
    bottomLayout->addWidget(nameLabel);
    // Pushes the name to the left edge and the button to the right.
    bottomLayout->addStretch();
    bottomLayout->addWidget(moreButton);

    bodyLayout->addWidget(iconWidget);
    bodyLayout->addWidget(bottomWidget);
    cardLayout->addWidget(body);
}

void LatestProjectItemPrivate::retranslateUi(QWidget*)
{
    // A given name is shown as it is in every language; just the placeholder is translated. Giving
    // an empty name brings the placeholder back.
    nameLabel->setText(givenName.isEmpty() ? LatestProjectItem::tr("未命名.kep") : givenName);
}

void LatestProjectItemPrivate::applyStyleSheet(QWidget* card)
{
    // One look in both themes.
    card->setStyleSheet(QString::fromLatin1(kCardSheet));
}

LatestProjectItem::LatestProjectItem(QWidget* parent)
    : QWidget(parent), d(std::make_unique<LatestProjectItemPrivate>(this))
{
    d->setupUi(this);
    d->retranslateUi(this);
    // The private object is the context, so the connection ends when it is destroyed, which
    // happens before QWidget deletes the label the handler writes to.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(this); });
    d->applyStyleSheet(this);
    // The card answers no click: the more-actions button opens nothing.
}

// Needs the complete private class, which the header only declares.
LatestProjectItem::~LatestProjectItem() = default;

void LatestProjectItem::setText(const QString& text)
{
    // Stored, not just written to the label, so the next language change keeps the name.
    d->givenName = text;
    d->retranslateUi(this);
}
