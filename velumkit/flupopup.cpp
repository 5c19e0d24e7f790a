// The popup of a combo box: a borderless window listing the items, one row widget each.
#include "flupopup.h"

#include "flupopupitem.h"

namespace {
const FluPickerPopup::Look kPlainPopupLook = {
    "FluPopup", "#FluPopup QListWidget{background:%1;border:%2px solid %3;border-radius:%4px;}",
    "#D7D7D7",  2,
    24,         false,
    0,          0,
    false,      false};
} // namespace

FluPopup::FluPopup(QWidget* parent) : FluPickerPopup(kPlainPopupLook, parent) {}

void FluPopup::setItemIcons(const QList<FluIconType::IconName>& icons) { m_itemIcons = icons; }

FluPickerRow* FluPopup::createRow(int index)
{
    auto* row = new FluPopupItem(this);
    if (index < m_itemIcons.size())
        row->setIcon(m_itemIcons.at(index));
    return row;
}
