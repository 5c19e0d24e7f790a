// One tall row of the material popup: picture, text and a check mark on the current material.
#include "flumaterialpopupitem.h"

#include <QHBoxLayout>
#include <QLabel>

#include "fluglyph.h"
#include "flumaterialpopupitemprivate.h"
#include "flupicker.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
const char* const kMaterialRowTemplate = "#FluMaterialPopupItem {background:%1;}"
                                         "#FluMaterialPopupItem QLabel{color:%2;border:none;background:transparent;}"
                                         "#FluMaterialPopupItem #Check{Color:%3;}";
constexpr int kMaterialRowSpacing = 12;
constexpr int kMaterialRowMargin = 16;
constexpr int kMaterialRowPixelSize = 14;
} // namespace

FluMaterialPopupItem::FluMaterialPopupItem(QWidget* parent)
    : QFrame(parent), d(std::make_unique<FluMaterialPopupItemPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluMaterialPopupItem"));

    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(FluScale::scaled(kMaterialRowSpacing, r));
    d->layout->setContentsMargins(FluScale::scaled(kMaterialRowMargin, r), 0, FluScale::scaled(kMaterialRowMargin, r),
                                  0);
    // The label keeps the size the row was built with; later icon sizes change only the picture.
    const int side = FluScale::scaled(d->iconSize, r);
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFixedSize(side, side);
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    d->textLabel->setFont(FluScale::withPixelSize(font(), FluScale::scaled(kMaterialRowPixelSize, r)));
    d->checkLabel = new QLabel(this);
    d->checkLabel->setObjectName(QStringLiteral("Check"));
    d->checkLabel->setFont(FluGlyph::font(FluScale::scaled(kMaterialRowPixelSize, r)));
    d->checkLabel->setText(FluGlyph::text(FluIconType::MenuCheck));
    d->checkLabel->hide();
    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    d->layout->addWidget(d->checkLabel);
    installEventFilter(this);
}

FluMaterialPopupItem::~FluMaterialPopupItem() = default;

void FluMaterialPopupItem::setIndex(int index) { d->index = index; }

int FluMaterialPopupItem::getIndex() const { return d->index; }

void FluMaterialPopupItem::setIcon(const QString& path) { FluPicker::showPicture(d->iconLabel, path, d->iconSize); }

void FluMaterialPopupItem::setIconSize(int size) { d->iconSize = size; }

void FluMaterialPopupItem::setText(const QString& text) { d->textLabel->setText(text); }

void FluMaterialPopupItem::setChecked(bool checked) { d->checkLabel->setVisible(checked); }

void FluMaterialPopupItem::setFixedWidth(int width) { FluScale::setFixedWidth(this, width); }

void FluMaterialPopupItem::setFixedHeight(int height) { FluScale::setFixedHeight(this, height); }

void FluMaterialPopupItem::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }

void FluMaterialPopupItem::applyStyleSheet()
{
    FluStyleSheet::apply(this,
                         FluPicker::rowSheet(kMaterialRowTemplate, FluThemeFollow::index(d->themeMode), d->hovered));
}

bool FluMaterialPopupItem::eventFilter(QObject* watched, QEvent* event)
{
    if (FluPicker::trackHover(this, watched, event, d->hovered))
        applyStyleSheet();
    return QFrame::eventFilter(watched, event);
}
