// The strip of Up, Down and Delete buttons under an engrave-layer list, and the look of the list and the strip.
#include "layercommandstrip.h"

#include <QColor>
#include <QWidget>

#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "iconbutton.h"

namespace {
// Builds a fixed-height strip of three icon buttons and supplies the theme-dependent style text
// for it and the list above. The two halves meet only through object names: the rules take effect
// once a palette applies them to a widget that contains the strip and the list.
constexpr int kStripHeight = 32;
} // namespace

LayerCommandStrip::LayerCommandStrip(QWidget* parent) : strip(new QWidget(parent))
{
    // Must stay the same as the "#Control" selector in rules(), or the strip loses its background.
    strip->setObjectName(QStringLiteral("Control"));
    FluScale::setFixedHeight(strip, kStripHeight);
    auto* row = new FluHBoxLayout(strip);
    row->setSpacing(16);
    row->setContentsMargins(0, 0, 24, 0);
    // The stretch comes first, so the buttons gather at the right, short of the edge by the margin
    // of 24.
    row->addStretch();
    up = IconButton::make(strip, FluIconType::LayerFront2, 24, 18, FluToolButtonType::LayerGeneral);
    down = IconButton::make(strip, FluIconType::LayerBack2, 24, 18, FluToolButtonType::LayerGeneral);
    remove = IconButton::make(strip, FluIconType::LayerDelete2, 24, 18, FluToolButtonType::LayerGeneral);
    row->addWidget(up);
    row->addWidget(down);
    row->addWidget(remove);
}

QString LayerListLook::background(bool dark)
{
    return FluUtils::colorToARGB(dark ? QColor(0x43, 0x43, 0x43) : QColor(0xFF, 0xFF, 0xFF));
}

QString LayerListLook::rules(bool dark)
{
    // In the dark theme the strip has the list's own colour; in the light one it is slightly
    // greyer than the white list.
    const QString strip = FluUtils::colorToARGB(dark ? QColor(0x43, 0x43, 0x43) : QColor(0xF7, 0xF7, 0xF7));
    return QStringLiteral("#ListWidget{background:%1;border:none;outline:none;}"
                          "#ListWidget::item:hover{background:#E5F3FF;}"
                          "#ListWidget::item:selected:active{background:#CCE8FF;"
                          "border:1px solid #0078D4;border-radius:2px;}"
                          "#ListWidget::item:selected:!active{background:#D9D9D9;}"
                          "#Control{background:%2;}")
        .arg(background(dark), strip);
}
