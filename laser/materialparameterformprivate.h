// Children of a material parameter form.
#pragma once

#include <QList>
#include <QObject>

#include "materialparameterform.h"

class FluCheckBox;
class FluComboBox;
class FluGridLayout;
class FluLineEdit;
class FluVBoxLayout;
class QLabel;

class MaterialParameterFormPrivate : public QObject {
    Q_OBJECT
public:
    MaterialParameterFormPrivate(MaterialParameterForm* q, MaterialParameterForm::Kind kind) : q_ptr(q), kind(kind) {}

    void setupUi();
    void retranslateUi();
    // The labels take their colour from the library dialog's style sheet.
    void applyStyleSheet() {}

    MaterialParameterForm* q_ptr = nullptr;
    MaterialParameterForm::Kind kind;
    FluVBoxLayout* layout = nullptr;
    FluGridLayout* grid = nullptr;
    FluComboBox* imageMode = nullptr;
    FluLineEdit* speed = nullptr;
    FluLineEdit* power = nullptr;
    FluLineEdit* interval = nullptr;
    FluLineEdit* overscan = nullptr;
    FluCheckBox* air = nullptr;
    // Each label with its source text, so that a language change can set them again.
    QList<QPair<QLabel*, const char*>> labels;
};
