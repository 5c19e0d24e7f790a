// The popup of a combo box: a borderless window listing the items, one row widget each.
#include "flupopup.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "flupicker.h"
#include "flupopupitem.h"
#include "flupopupprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
const char* const kPopupListTemplate = "#FluPopup QListWidget{background:%1;border:%2px solid %3;border-radius:%4px;}";
const char* const kPopupListBorder = "#D7D7D7";
constexpr int kPopupRadius = 2;
constexpr int kPopupRowHeight = 24;
} // namespace

FluPopup::FluPopup(QWidget* parent) : QDialog(parent), d(std::make_unique<FluPopupPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluPopup"));
    FluPicker::setupPopupWindow(this);

    d->layout = new QVBoxLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->listWidget = new QListWidget(this);
    d->layout->addWidget(d->listWidget);
    // Only a click picks a row: keyboard activation is not connected.
    connect(d->listWidget, &QListWidget::itemClicked, this, &FluPopup::onItemClicked);
}

FluPopup::~FluPopup() = default;

void FluPopup::setItemIcons(const QList<FluIconType::IconName>& icons) { d->itemIcons = icons; }

void FluPopup::setItemTexts(const QList<QString>& texts) { d->itemTexts = texts; }

void FluPopup::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }

void FluPopup::applyItemData()
{
    FluPicker::clearRows(d->listWidget);
    const int rowHeight = FluScale::scaled(kPopupRowHeight);
    for (int i = 0; i < d->itemTexts.size(); ++i) {
        auto* item = new QListWidgetItem(d->listWidget);
        item->setSizeHint(QSize(0, rowHeight));
        auto* row = new FluPopupItem(this);
        row->setFixedHeight(kPopupRowHeight);
        row->setIndex(i);
        if (i < d->itemIcons.size())
            row->setIcon(d->itemIcons.at(i));
        row->setText(d->itemTexts.at(i));
        row->applyStyleSheet();
        d->listWidget->setItemWidget(item, row);
    }
}

void FluPopup::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(this, FluPicker::listSheet(kPopupListTemplate, theme, kPopupListBorder, kPopupRadius));
    FluStyleSheet::apply(d->listWidget->verticalScrollBar(), FluPicker::scrollBarSheet(theme, kPopupRadius));
}

void FluPopup::onItemClicked(QListWidgetItem* item)
{
    const auto* row = qobject_cast<FluPopupItem*>(d->listWidget->itemWidget(item));
    if (!row)
        return;
    // The pick may delete the combo box and this popup with it.
    QPointer<FluPopup> self(this);
    emit itemClicked(row->getIndex());
    if (self)
        close();
}

void FluPopup::closeEvent(QCloseEvent* event)
{
    emit collapsed();
    QDialog::closeEvent(event);
}
