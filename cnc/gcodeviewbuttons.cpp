// The view buttons over the CNC 3D views.
#include "gcodeviewbuttons.h"

#include <QPixmap>

#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"

namespace GCodeViewButtons {

std::array<FluToolButton*, Count> make(QWidget* panel, FluVBoxLayout* column, int iconSize)
{
    std::array<FluToolButton*, Count> buttons{};
    for (FluToolButton*& button : buttons) {
        button = new FluToolButton(panel);
        FluScale::setFixedSize(button, 24, 24);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        column->addWidget(button);
    }
    buttons[0]->setIcon(FluIconType::ViewIsometric);
    buttons[0]->setIconSize(iconSize);
    // The pictures are squeezed into 24 · r pixels.
    const int side = FluScale::scaled(24);
    const char* const pictures[3] = {":/res/drawable/view_top.png", ":/res/drawable/view_front.png",
                                     ":/res/drawable/view_left.png"};
    for (int i = 0; i < 3; ++i) {
        buttons[i + 1]->setIcon(
            QPixmap(QLatin1String(pictures[i])).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation), 24);
    }
    buttons[4]->setIcon(FluIconType::ViewFit);
    buttons[4]->setIconSize(iconSize);
    return buttons;
}

} // namespace GCodeViewButtons
