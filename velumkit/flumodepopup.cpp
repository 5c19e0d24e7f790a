// The mode combo box's popup: every mode in one column, a check mark on the current one.
#include "flumodepopup.h"

#include "flumodepopupitem.h"

namespace {
// Every row shows at once: no scroll bar. The body's margins keep the rows clear of its rounded corners.
const FluPickerPopup::Look kModePopupLook = {"FluModePopup",
                                             "#Body{background:%1;border:%2px solid %3;border-radius:%4px;}"
                                             "#FluModePopup QListWidget{background:%1;border:none;}",
                                             "#E8E8E8",
                                             4,
                                             32,
                                             true,
                                             1,
                                             16,
                                             true,
                                             true};
constexpr int kModeRowIconSize = 13;
} // namespace

FluModePopup::FluModePopup(QWidget* parent) : FluPickerPopup(kModePopupLook, parent)
{
    setItemIconSize(kModeRowIconSize);
}

void FluModePopup::setItemIcons(const QList<FluIconType::IconName>& icons) { m_itemIcons = icons; }

FluPickerRow* FluModePopup::createRow(int index)
{
    auto* row = new FluModePopupItem(this);
    if (!m_itemIcons.isEmpty()) {
        if (index < m_itemIcons.size())
            row->setIcon(m_itemIcons.at(index));
        row->setIconSize(itemIconSize());
    }
    return row;
}
