// Reaching the CNC forms' fields and buttons as a person does: fields by their object names, buttons by their
// shown text; and typing into a field as a person types.
#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

#include "flupushbutton.h"

// A field by its object name, or a picture button by the name the form gives it in its "formField" property.
template <typename Widget> Widget* formField(const QWidget* form, const char* name)
{
    Widget* field = form->findChild<Widget*>(QLatin1String(name));
    if (field == nullptr) {
        for (Widget* candidate : form->findChildren<Widget*>())
            if (candidate->property("formField").toString() == QLatin1String(name))
                field = candidate;
    }
    EXPECT_NE(field, nullptr) << name;
    return field;
}

inline FluPushButton* formButton(const QWidget* form, const QString& text)
{
    for (FluPushButton* button : form->findChildren<FluPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

inline void clickFormButton(const QWidget* form, const QString& text)
{
    if (FluPushButton* button = formButton(form, text))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Selects the field's text and types over it, leaving the focus in the field (nothing read yet).
inline void typeIntoField(QAbstractSpinBox* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}
