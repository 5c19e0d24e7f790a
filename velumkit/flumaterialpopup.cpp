// The material combo box's popup: tall rows of picture and text, a check mark on the current material.
#include "flumaterialpopup.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "flumaterialpopupitem.h"
#include "flumaterialpopupprivate.h"
#include "flupicker.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// The popup carries the mode popup's object name, and its sheet selects it by that name.
const char* const kMaterialListTemplate =
    "#FluModePopup QListWidget{background:%1;border:%2px solid %3;border-radius:%4px;}";
const char* const kMaterialListBorder = "#D7D7D7";
constexpr int kMaterialRadius = 2;
constexpr int kMaterialRowHeight = 56;
} // namespace

FluMaterialPopup::FluMaterialPopup(QWidget* parent)
    : QDialog(parent), d(std::make_unique<FluMaterialPopupPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluModePopup"));
    FluPicker::setupPopupWindow(this);

    d->outerLayout = new QVBoxLayout(this);
    d->outerLayout->setSpacing(0);
    d->outerLayout->setContentsMargins(0, 0, 0, 0);
    d->body = new QWidget(this);
    d->body->setObjectName(QStringLiteral("Body"));
    d->outerLayout->addWidget(d->body);
    d->bodyLayout = new QVBoxLayout(d->body);
    d->bodyLayout->setSpacing(0);
    d->bodyLayout->setContentsMargins(0, 0, 0, 0);
    d->listWidget = new QListWidget(d->body);
    d->bodyLayout->addWidget(d->listWidget);
    connect(d->listWidget, &QListWidget::itemClicked, this, &FluMaterialPopup::onItemClicked);
}

FluMaterialPopup::~FluMaterialPopup() = default;

void FluMaterialPopup::setItemIcons(const QList<QString>& paths) { d->itemIcons = paths; }

void FluMaterialPopup::setItemTexts(const QList<QString>& texts) { d->itemTexts = texts; }

void FluMaterialPopup::setItemIconSize(int size) { d->itemIconSize = size; }

void FluMaterialPopup::setIndex(int index) { d->index = index; }

void FluMaterialPopup::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }

void FluMaterialPopup::applyItemData()
{
    FluPicker::clearRows(d->listWidget);
    const int rowHeight = FluScale::scaled(kMaterialRowHeight);
    for (int i = 0; i < d->itemTexts.size(); ++i) {
        auto* item = new QListWidgetItem(d->listWidget);
        item->setSizeHint(QSize(0, rowHeight));
        auto* row = new FluMaterialPopupItem(this);
        row->setFixedHeight(kMaterialRowHeight);
        row->setIndex(i);
        if (!d->itemIcons.isEmpty()) {
            row->setIconSize(d->itemIconSize);
            if (i < d->itemIcons.size())
                row->setIcon(d->itemIcons.at(i));
        }
        row->setText(d->itemTexts.at(i));
        row->setChecked(i == d->index);
        row->applyStyleSheet();
        d->listWidget->setItemWidget(item, row);
    }
}

void FluMaterialPopup::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(this,
                         FluPicker::listSheet(kMaterialListTemplate, theme, kMaterialListBorder, kMaterialRadius));
    FluStyleSheet::apply(d->listWidget->verticalScrollBar(), FluPicker::scrollBarSheet(theme, kMaterialRadius));
}

void FluMaterialPopup::onItemClicked(QListWidgetItem* item)
{
    FluPicker::pickCheckedRow<FluMaterialPopupItem>(this, d->listWidget, item,
                                                    [this](int index) { emit itemClicked(index); });
}

void FluMaterialPopup::showEvent(QShowEvent* /*event*/) {}

void FluMaterialPopup::closeEvent(QCloseEvent* event)
{
    emit collapsed();
    QDialog::closeEvent(event);
}
