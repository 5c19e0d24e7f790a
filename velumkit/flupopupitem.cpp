// One row of a combo box's popup: an optional glyph and a text on a plate that turns blue under the pointer.
#include "flupopupitem.h"

#include <QHBoxLayout>
#include <QLabel>

#include "fluglyph.h"
#include "flupicker.h"
#include "flupopupitemprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
const char* const kPopupRowTemplate =
    "#FluPopupItem {background:%1;}#FluPopupItem QLabel{color:%2;border:none;background:transparent;}";
constexpr int kPopupRowSpacing = 4;
constexpr int kPopupRowTextPixelSize = 14;
} // namespace

FluPopupItem::FluPopupItem(QWidget* parent) : QFrame(parent), d(std::make_unique<FluPopupItemPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluPopupItem"));

    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(FluScale::scaled(kPopupRowSpacing, r));
    d->layout->setContentsMargins(FluScale::scaled(kPopupRowSpacing, r), 0, 0, 0);
    const QFont labelFont = FluScale::withPixelSize(font(), FluScale::scaled(kPopupRowTextPixelSize, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    d->textLabel->setFont(labelFont);
    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    installEventFilter(this);
}

FluPopupItem::~FluPopupItem() = default;

void FluPopupItem::setIndex(int index) { d->index = index; }

int FluPopupItem::getIndex() const { return d->index; }

void FluPopupItem::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

void FluPopupItem::setText(const QString& text) { d->textLabel->setText(text); }

void FluPopupItem::setFixedWidth(int width) { FluScale::setFixedWidth(this, width); }

void FluPopupItem::setFixedHeight(int height) { FluScale::setFixedHeight(this, height); }

void FluPopupItem::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }

void FluPopupItem::applyStyleSheet()
{
    FluStyleSheet::apply(this, FluPicker::rowSheet(kPopupRowTemplate, FluThemeFollow::index(d->themeMode), d->hovered));
}

bool FluPopupItem::eventFilter(QObject* watched, QEvent* event)
{
    if (FluPicker::trackHover(this, watched, event, d->hovered))
        applyStyleSheet();
    return QFrame::eventFilter(watched, event);
}
