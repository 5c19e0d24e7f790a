// One row of the mode popup: glyph, text and a check mark on the current mode.
#include "flumodepopupitem.h"

#include <QHBoxLayout>
#include <QLabel>

#include "fluglyph.h"
#include "flumodepopupitemprivate.h"
#include "flupicker.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
const char* const kModeRowTemplate =
    "#FluModePopupItem {background:%1;}#FluModePopupItem QLabel{color:%2;border:none;background:transparent;}"
    "#FluModePopupItem #Check{Color:%3;}";
constexpr int kModeRowSpacing = 4;
constexpr int kModeRowMargin = 16;
constexpr int kModeRowPixelSize = 14;
} // namespace

FluModePopupItem::FluModePopupItem(QWidget* parent) : QFrame(parent), d(std::make_unique<FluModePopupItemPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluModePopupItem"));

    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(FluScale::scaled(kModeRowSpacing, r));
    d->layout->setContentsMargins(FluScale::scaled(kModeRowMargin, r), 0, FluScale::scaled(kModeRowMargin, r), 0);
    const QFont labelFont = FluScale::withPixelSize(font(), FluScale::scaled(kModeRowPixelSize, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    d->textLabel->setFont(labelFont);
    d->checkLabel = new QLabel(this);
    d->checkLabel->setObjectName(QStringLiteral("Check"));
    d->checkLabel->setFont(FluGlyph::font(FluScale::scaled(kModeRowPixelSize, r)));
    d->checkLabel->setText(FluGlyph::text(FluIconType::MenuCheck));
    d->checkLabel->hide();
    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    d->layout->addWidget(d->checkLabel);
    installEventFilter(this);
}

FluModePopupItem::~FluModePopupItem() = default;

void FluModePopupItem::setIndex(int index) { d->index = index; }

int FluModePopupItem::getIndex() const { return d->index; }

void FluModePopupItem::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

void FluModePopupItem::setIconSize(int size)
{
    d->iconLabel->setFont(FluScale::withPixelSize(d->iconLabel->font(), FluScale::scaled(size)));
}

void FluModePopupItem::setText(const QString& text) { d->textLabel->setText(text); }

void FluModePopupItem::setChecked(bool checked) { d->checkLabel->setVisible(checked); }

void FluModePopupItem::setFixedWidth(int width) { FluScale::setFixedWidth(this, width); }

void FluModePopupItem::setFixedHeight(int height) { FluScale::setFixedHeight(this, height); }

void FluModePopupItem::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }

void FluModePopupItem::applyStyleSheet()
{
    FluStyleSheet::apply(this, FluPicker::rowSheet(kModeRowTemplate, FluThemeFollow::index(d->themeMode), d->hovered));
}

bool FluModePopupItem::eventFilter(QObject* watched, QEvent* event)
{
    if (FluPicker::trackHover(this, watched, event, d->hovered))
        applyStyleSheet();
    return QFrame::eventFilter(watched, event);
}
