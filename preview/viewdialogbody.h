// The body of the preview dialogs that show one OpenGL view and nothing else.
#pragma once

#include <QWidget>

#include "dialogbody.h"
#include "fluhboxlayout.h"
#include "glsupport.h"

// Fills the dialog edge to edge with its "Body" and the body with a new View (or, on a display without OpenGL, the
// panel saying so); returns the view, whose body is body.
template <class View> View* addViewDialogBody(QWidget* dialog, QWidget*& body)
{
    body = addDialogBody(dialog);
    auto* layout = new FluHBoxLayout(body);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new View(body);
    layout->addWidget(GLSupport::placed(view));
    return view;
}
