// Reading the job page as a person does on a road: a button by its kind (and caption), the machine state the title
// bar shows, and a text by how it begins.
#pragma once

#include <QString>
#include <QWidget>

#include "flupushbutton.h"
#include "flutext.h"
#include "jobcontrolview.h"

inline FluPushButton* pageButton(const QWidget* root, FluPushButtonType::ButtonMode type, const char* text = nullptr)
{
    for (FluPushButton* b : root->findChildren<FluPushButton*>()) {
        if (b->getButtonType() == type && (!text || b->text() == QLatin1String(text)))
            return b;
    }
    return nullptr;
}

inline QString shownMachineState(const JobControlView* view)
{
    return view->findChildren<FluText*>(QStringLiteral("StatusText")).value(1)->text();
}

inline FluText* textStartingWith(const QWidget* root, const QString& start)
{
    for (FluText* text : root->findChildren<FluText*>()) {
        if (text->text().startsWith(start))
            return text;
    }
    return nullptr;
}
