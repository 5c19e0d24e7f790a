// Children of the guided tour's card and the mask it lays over its parent.
#pragma once

#include <QObject>

class DlgTour;
class FluPushButton;
class FluText;
class QWidget;
class TourMaskWidget;

class DlgTourPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgTourPrivate(DlgTour* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgTour* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* title = nullptr;
    FluPushButton* skipButton = nullptr;
    FluText* tip = nullptr;
    FluText* current = nullptr;
    FluText* total = nullptr;
    FluPushButton* previousButton = nullptr;
    FluPushButton* nextButton = nullptr;
    TourMaskWidget* mask = nullptr;
};
