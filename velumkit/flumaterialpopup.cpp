// The material combo box's popup: tall rows of picture and text, a check mark on the current material.
#include "flumaterialpopup.h"

#include "flumaterialpopupitem.h"

namespace {
// The popup carries the mode popup's object name, and its sheet selects it by that name.
const FluPickerPopup::Look kMaterialPopupLook = {
    "FluModePopup",
    "#FluModePopup QListWidget{background:%1;border:%2px solid %3;border-radius:%4px;}",
    "#D7D7D7",
    2,
    56,
    true,
    0,
    0,
    false,
    true};
constexpr int kMaterialRowIconSize = 40;
} // namespace

FluMaterialPopup::FluMaterialPopup(QWidget* parent) : FluPickerPopup(kMaterialPopupLook, parent)
{
    setItemIconSize(kMaterialRowIconSize);
}

void FluMaterialPopup::setItemIcons(const QList<QString>& paths) { m_itemIcons = paths; }

FluPickerRow* FluMaterialPopup::createRow(int index)
{
    auto* row = new FluMaterialPopupItem(this);
    if (!m_itemIcons.isEmpty()) {
        row->setIconSize(itemIconSize());
        if (index < m_itemIcons.size())
            row->setIcon(m_itemIcons.at(index));
    }
    return row;
}
