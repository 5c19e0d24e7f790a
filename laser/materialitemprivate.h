// Children of a material browser row.
#pragma once

#include <QObject>

class FluHBoxLayout;
class FluText;
class MaterialItem;

class MaterialItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit MaterialItemPrivate(MaterialItem* q) : q_ptr(q) {}

    void setupUi();
    // The captions are the library's own texts and the theme reaches the row through its list.
    void retranslateUi() {}
    void applyStyleSheet() {}

    MaterialItem* q_ptr = nullptr;
    FluHBoxLayout* layout = nullptr;
    FluText* picture = nullptr;
    FluText* caption = nullptr;
};
