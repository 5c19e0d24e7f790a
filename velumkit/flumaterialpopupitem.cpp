// One tall row of the material popup: picture, text and a check mark on the current material.
#include "flumaterialpopupitem.h"

#include <QLabel>

#include "flupicker.h"
#include "fluscale.h"

namespace {
const FluPickerRow::Look kMaterialRowLook = {
    "FluMaterialPopupItem",
    "#FluMaterialPopupItem {background:%1;}"
    "#FluMaterialPopupItem QLabel{color:%2;border:none;background:transparent;}"
    "#FluMaterialPopupItem #Check{Color:%3;}",
    12,
    16,
    16,
    true};
} // namespace

FluMaterialPopupItem::FluMaterialPopupItem(QWidget* parent) : FluPickerRow(kMaterialRowLook, parent)
{
    FluScale::setFixedSize(iconLabel(), m_iconSize, m_iconSize);
    // As in the combo itself: a tool's caption with its diameter is longer than the row is wide.
    wrapText();
}

void FluMaterialPopupItem::setIcon(const QString& path) { FluPicker::showPicture(iconLabel(), path, m_iconSize); }

void FluMaterialPopupItem::setIconSize(int size) { m_iconSize = size; }
