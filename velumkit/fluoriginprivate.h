// Layouts, items and current item of the origin picker.
#pragma once

#include <QObject>
#include <array>

class FluOrigin;
class FluOriginItem;
class QGridLayout;
class QHBoxLayout;

class FluOriginPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluOriginPrivate(FluOrigin* q) : q_ptr(q) {}

    FluOrigin* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    // Rear left, rear right, front left, front right.
    std::array<FluOriginItem*, 4> items{};
    int currentItem = 0;
    // Texts a caller set stay as they are on a language change.
    bool textsGiven = false;

    void retranslateUi();
};
