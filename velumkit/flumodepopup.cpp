// The mode combo box's popup: every mode in one column, a check mark on the current one.
#include "flumodepopup.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "flumodepopupitem.h"
#include "flumodepopupprivate.h"
#include "flupicker.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
const char* const kModeBodyTemplate = "#Body{background:%1;border:%2px solid %3;border-radius:%4px;}"
                                      "#FluModePopup QListWidget{background:%1;border:none;}";
const char* const kModeBodyBorder = "#E8E8E8";
constexpr int kModeRadius = 4;
constexpr int kModeRowHeight = 32;
constexpr int kModeBodyMargin = 16;
} // namespace

FluModePopup::FluModePopup(QWidget* parent) : QDialog(parent), d(std::make_unique<FluModePopupPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluModePopup"));
    FluPicker::setupPopupWindow(this);

    const float r = FluScale::ratio();
    d->outerLayout = new QVBoxLayout(this);
    d->outerLayout->setSpacing(0);
    d->outerLayout->setContentsMargins(0, 0, 0, 0);
    d->body = new QWidget(this);
    d->body->setObjectName(QStringLiteral("Body"));
    d->outerLayout->addWidget(d->body);
    d->bodyLayout = new QVBoxLayout(d->body);
    d->bodyLayout->setSpacing(0);
    d->bodyLayout->setContentsMargins(1, FluScale::scaled(kModeBodyMargin, r), 1, FluScale::scaled(kModeBodyMargin, r));
    d->listWidget = new QListWidget(d->body);
    d->listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->bodyLayout->addWidget(d->listWidget);
    connect(d->listWidget, &QListWidget::itemClicked, this, &FluModePopup::onItemClicked);
}

FluModePopup::~FluModePopup() = default;

void FluModePopup::setItemIcons(const QList<FluIconType::IconName>& icons) { d->itemIcons = icons; }

void FluModePopup::setItemTexts(const QList<QString>& texts) { d->itemTexts = texts; }

void FluModePopup::setItemIconSize(int size) { d->itemIconSize = size; }

void FluModePopup::setIndex(int index) { d->index = index; }

void FluModePopup::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }

void FluModePopup::applyItemData()
{
    FluPicker::clearRows(d->listWidget);
    const int rowHeight = FluScale::scaled(kModeRowHeight);
    for (int i = 0; i < d->itemTexts.size(); ++i) {
        auto* item = new QListWidgetItem(d->listWidget);
        item->setSizeHint(QSize(0, rowHeight));
        auto* row = new FluModePopupItem(this);
        row->setFixedHeight(kModeRowHeight);
        row->setIndex(i);
        if (!d->itemIcons.isEmpty()) {
            if (i < d->itemIcons.size())
                row->setIcon(d->itemIcons.at(i));
            row->setIconSize(d->itemIconSize);
        }
        row->setText(d->itemTexts.at(i));
        row->setChecked(i == d->index);
        row->applyStyleSheet();
        d->listWidget->setItemWidget(item, row);
    }
}

void FluModePopup::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(this, FluPicker::listSheet(kModeBodyTemplate, theme, kModeBodyBorder, kModeRadius));
    FluStyleSheet::apply(d->listWidget->verticalScrollBar(), FluPicker::scrollBarSheet(theme, kModeRadius));
}

void FluModePopup::onItemClicked(QListWidgetItem* item)
{
    FluPicker::pickCheckedRow<FluModePopupItem>(this, d->listWidget, item,
                                                [this](int index) { emit itemClicked(index); });
}

void FluModePopup::showEvent(QShowEvent* /*event*/) {}

void FluModePopup::closeEvent(QCloseEvent* event)
{
    emit collapsed();
    QDialog::closeEvent(event);
}
