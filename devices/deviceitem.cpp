// A row of the device lists: the device glyph and a name.
#include "deviceitem.h"

#include <QListWidget>

#include "deviceitemprivate.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"

namespace {
constexpr int kIconSide = 24;
constexpr int kGlyphPixels = 18;
constexpr int kRowHeight = 34;
} // namespace

void DeviceItemPrivate::setupUi()
{
    auto* row = new FluHBoxLayout(q_ptr);
    row->setSpacing(8);
    row->setContentsMargins(12, 0, 0, 0);
    icon = new FluText(q_ptr);
    FluScale::setFixedSize(icon, kIconSide, kIconSide);
    icon->setTextSize(kGlyphPixels, true);
    icon->setIcon(FluIconType::Device);
    name = new FluText(QStringLiteral("Text"), q_ptr);
    row->addWidget(icon);
    row->addWidget(name);
    row->addStretch();
}

void DeviceItemPrivate::applyStyleSheet()
{
    icon->applyStyleSheet();
    name->applyStyleSheet();
}

void DeviceItemPrivate::createConnections()
{
    // The row sits on its list's background, which follows the theme: so do the glyph and the name.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] { applyStyleSheet(); });
}

DeviceItem::DeviceItem(QWidget* parent) : QWidget(parent), d(std::make_unique<DeviceItemPrivate>(this))
{
    d->setupUi();
    // A row made while the dark theme is on shows in it at once, not only after the next switch.
    d->applyStyleSheet();
    d->createConnections();
}

DeviceItem::~DeviceItem() = default;

void DeviceItem::setText(const QString& text) { d->name->setText(text); }

QString DeviceItem::getText() const { return d->name->text(); }

void DeviceItem::fillList(QListWidget* list, const QStringList& names)
{
    // A shown list lays out every row widget again for each row added: filled hidden, it lays them out once.
    const bool shown = list->isVisible();
    list->hide();
    for (int row = list->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = list->item(row);
        delete list->itemWidget(item);
        delete list->takeItem(row);
    }
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(list);
        auto* row = new DeviceItem(list);
        row->setText(name);
        item->setSizeHint(QSize(0, FluScale::scaled(kRowHeight)));
        list->setItemWidget(item, row);
    }
    list->setVisible(shown);
}
