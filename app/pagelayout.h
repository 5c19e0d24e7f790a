// The layouts and bold captions the job pages and the G-code visualizer are built from: spacing and margins given
// unscaled, as the library's layouts take them.
#pragma once

#include <QWidget>

#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flutext.h"
#include "fluvboxlayout.h"

inline FluText* pageBoldText(QWidget* parent)
{
    auto* label = new FluText(parent);
    label->setBold(true);
    return label;
}

inline FluHBoxLayout* pageHbox(int spacing, int left = 0, int top = 0, int right = 0, int bottom = 0)
{
    auto* layout = new FluHBoxLayout();
    layout->setSpacing(spacing);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

// Installed on owner when there is one.
inline FluVBoxLayout* pageVbox(QWidget* owner, int spacing, int left = 0, int top = 0, int right = 0, int bottom = 0)
{
    auto* layout = owner ? new FluVBoxLayout(owner) : new FluVBoxLayout();
    layout->setSpacing(spacing);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

inline FluGridLayout* pageGrid(int spacing)
{
    auto* layout = new FluGridLayout();
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
