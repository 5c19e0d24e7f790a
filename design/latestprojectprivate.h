// The recent-project grid's layout and whether its cards are in it.
#pragma once

#include <QObject>

class FluGridLayout;
class LatestProject;
class QWidget;

class LatestProjectPrivate : public QObject {
    Q_OBJECT
public:
    explicit LatestProjectPrivate(LatestProject* q) : q_ptr(q) {}

    void setupUi(QWidget* grid);
    // Adds the cards for the grid's current width; false when not even one column fits.
    bool fill(QWidget* grid);

    LatestProject* q_ptr = nullptr;
    FluGridLayout* gridLayout = nullptr;
    bool filled = false;
    bool fillQueued = false;
};
