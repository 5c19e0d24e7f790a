// One row of a combo box's popup: an optional glyph and a text on a plate that turns blue under the pointer.
#include "flupopupitem.h"

#include "fluglyph.h"

namespace {
const FluPickerRow::Look kPopupRowLook = {
    "FluPopupItem",
    "#FluPopupItem {background:%1;}#FluPopupItem QLabel{color:%2;border:none;background:transparent;}",
    4,
    4,
    0,
    false};
} // namespace

FluPopupItem::FluPopupItem(QWidget* parent) : FluPickerRow(kPopupRowLook, parent) {}

void FluPopupItem::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(iconLabel(), icon); }
