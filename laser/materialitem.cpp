// A material browser row.
#include "materialitem.h"

#include <QPixmap>
#include <QPixmapCache>

#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "materialitemprivate.h"

namespace {
constexpr int kItemPictureSize = 40;
constexpr int kItemCaptionPixels = 13;
} // namespace

void MaterialItemPrivate::setupUi()
{
    layout = new FluHBoxLayout(q_ptr);
    layout->setSpacing(12);
    layout->setContentsMargins(12, 0, 0, 0);
    picture = new FluText(q_ptr);
    FluScale::setFixedSize(picture, kItemPictureSize, kItemPictureSize);
    picture->setVisible(false);
    caption = new FluText(q_ptr);
    caption->setTextSize(kItemCaptionPixels, true);
    // A long name takes a second line rather than being cut at the list's edge.
    caption->setWordWrap(true);
    layout->addWidget(picture);
    layout->addWidget(caption, 1);
}

MaterialItem::MaterialItem(QWidget* parent) : QWidget(parent), d(std::make_unique<MaterialItemPrivate>(this))
{
    d->setupUi();
}

MaterialItem::~MaterialItem() = default;

void MaterialItem::setThumbnail(const QString& path)
{
    // A large library shows the same few pictures on hundreds of rows: each is read and scaled once.
    const QString key =
        QStringLiteral("materialitem:%1:%2x%3").arg(path).arg(d->picture->width()).arg(d->picture->height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        const QPixmap pixmap(path);
        if (pixmap.isNull())
            return;
        scaled = pixmap.scaled(d->picture->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    d->picture->setPixmap(scaled);
    d->picture->setVisible(true);
}

void MaterialItem::setText(const QString& text) { d->caption->setText(text); }

QString MaterialItem::text() const { return d->caption->text(); }

bool MaterialItem::hasThumbnail() const { return !d->picture->isHidden(); }
