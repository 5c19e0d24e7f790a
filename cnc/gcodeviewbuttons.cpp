// The view buttons over the CNC 3D views.
#include "gcodeviewbuttons.h"

#include <QPixmap>

#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"
#include "glgcodewidget.h"

namespace GCodeViewButtons {

// Builds a strip of icon buttons and ties each one to a way of looking at the 3D scene. The Button
// value holds the parts together: it is the index in the array, the place in the column and the
// case show() picks, so connect() only has to pass its loop index on.
Buttons make(QWidget* panel, FluVBoxLayout* column, int iconSize)
{
    Buttons buttons{};
    for (FluToolButton*& button : buttons) {
        button = new FluToolButton(panel);
        FluScale::setFixedSize(button, 24, 24);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        column->addWidget(button);
    }
    buttons[Isometric]->setIcon(FluIconType::ViewIsometric);
    buttons[Isometric]->setIconSize(iconSize);
    // The pictures are squeezed into 24 · r pixels.
    const int side = FluScale::scaled(24);
    const char* const pictures[3] = {":/res/drawable/view_top.png", ":/res/drawable/view_front.png",
                                     ":/res/drawable/view_left.png"};
    // Relies on Top, Front and Left following one another in the enum in the order of the
    // pictures: i = 2 gives Top + 2 = 3, which is Left.
    for (int i = 0; i < 3; ++i) {
        buttons[Top + i]->setIcon(
            QPixmap(QLatin1String(pictures[i])).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation), 24);
    }
    buttons[Fit]->setIcon(FluIconType::ViewFit);
    buttons[Fit]->setIconSize(iconSize);
    return buttons;
}

void show(GLGCodeWidget& view, Button button)
{
    switch (button) {
    case Isometric:
        view.setIsometricView();
        return;
    case Top:
        view.setTopView();
        return;
    case Front:
        view.setFrontView();
        return;
    case Left:
        view.setLeftView();
        return;
    case Fit:
        view.fitDrawable(nullptr);
        return;
    }
}

void connect(const Buttons& buttons, GLGCodeWidget* view)
{
    // No view where the display cannot draw one: the buttons then show nothing.
    if (!view)
        return;
    // The view is the context of the connection, so Qt drops it when the view is deleted and the
    // captured pointer is not used afterwards.
    for (int i = 0; i < Count; ++i)
        QObject::connect(buttons[i], &FluToolButton::clicked, view, [view, i] { show(*view, Button(i)); });
}

} // namespace GCodeViewButtons
