// One row of the mode popup: glyph, text and a check mark on the current mode.
#include "flumodepopupitem.h"

#include <QLabel>

#include "fluglyph.h"
#include "fluscale.h"

namespace {
const FluPickerRow::Look kModeRowLook = {
    "FluModePopupItem",
    "#FluModePopupItem {background:%1;}#FluModePopupItem QLabel{color:%2;border:none;background:transparent;}"
    "#FluModePopupItem #Check{Color:%3;}",
    4,
    16,
    16,
    true};
} // namespace

FluModePopupItem::FluModePopupItem(QWidget* parent) : FluPickerRow(kModeRowLook, parent) {}

void FluModePopupItem::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(iconLabel(), icon); }

void FluModePopupItem::setIconSize(int size)
{
    iconLabel()->setFont(FluScale::withPixelSize(iconLabel()->font(), FluScale::scaled(size)));
}
