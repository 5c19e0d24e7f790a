// What the CNC folder's forms share in how they look and speak: the body's background, the square pictures
// beside their fields, section gaps, and the alert that says why a form refused something.
#pragma once

#include <QPixmap>
#include <QString>
#include <initializer_list>

#include "dlgalertdialog.h"
#include "fluscale.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "fluthemetype.h"
#include "fluvboxlayout.h"

namespace CncForm {
// The body is white in the light theme and grey in the dark one, where the theme's light texts can be read.
inline QString bodySheet(FluThemeType::ThemeMode mode)
{
    return QStringLiteral("#Body{background:%1;}")
        .arg(mode == FluThemeType::Dark ? QStringLiteral("#434343") : QStringLiteral("#FFFFFF"));
}

// Space of size · r between two sections of a column.
inline void addGap(FluVBoxLayout* column, int size) { column->addSpacing(FluScale::scaled(size)); }

// Shows the picture at path squeezed into side · r pixels, the label's own size.
inline void showPicture(FluText* label, const QString& path, int side, Qt::TransformationMode mode)
{
    const int pixels = FluScale::scaled(side);
    label->setPixmap(QPixmap(path).scaled(pixels, pixels, Qt::IgnoreAspectRatio, mode));
}

// A label of side by side logical pixels showing the picture.
inline FluText* picture(QWidget* parent, const QString& path, int side, Qt::TransformationMode mode)
{
    auto* label = new FluText(parent);
    FluScale::setFixedSize(label, side, side);
    showPicture(label, path, side, mode);
    return label;
}

inline FluText* boldText(QWidget* parent)
{
    auto* text = new FluText(parent);
    text->setBold(true);
    return text;
}

// Of a group of checkable buttons, unchecks all but the one toggled (which keeps what the click gave it, so a
// group may end with none checked), with their signals blocked, and restyles them.
template <class Button> void keepOneChecked(Button* toggled, std::initializer_list<Button*> group)
{
    for (Button* button : group) {
        if (button == toggled)
            continue;
        const bool blocked = button->blockSignals(true);
        button->setChecked(false);
        button->applyStyleSheet();
        button->blockSignals(blocked);
    }
    toggled->applyStyleSheet();
}

// Of a group of checkable buttons that make one choice, the toggled one is the choice: the others are unchecked,
// and a click on the chosen one leaves it chosen rather than leaving the group with none.
template <class Button> void chooseOne(Button* toggled, std::initializer_list<Button*> group)
{
    if (!toggled->isChecked()) {
        const bool blocked = toggled->blockSignals(true);
        toggled->setChecked(true);
        toggled->blockSignals(blocked);
    }
    keepOneChecked(toggled, group);
}

// The centred pair of buttons at a form's foot, 80 by 32 each: the plain one that leaves and the highlighted one
// that confirms, spacing apart.
inline FluHBoxLayout* footButtons(QWidget* parent, int spacing, FluPushButton*& leave, FluPushButton*& confirm)
{
    const auto button = [parent](FluPushButtonType::ButtonMode type) {
        auto* made = new FluPushButton(parent);
        FluScale::setFixedSize(made, 80, 32);
        made->setButtonType(type);
        return made;
    };
    leave = button(FluPushButtonType::General);
    confirm = button(FluPushButtonType::Highlight);
    auto* row = new FluHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto* pair = new FluHBoxLayout();
    pair->setSpacing(spacing);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(leave);
    pair->addWidget(confirm);
    row->addStretch();
    row->addLayout(pair);
    row->addStretch();
    return row;
}

// The notice of what the form refused, over the form, which stays open so the user can correct it.
inline DlgAlertDialog* alert(QWidget* form, const QString& title, const QString& message)
{
    return DlgAlertDialog::tellOver(form, {title, MsgWarningYellow, title, message});
}
} // namespace CncForm
