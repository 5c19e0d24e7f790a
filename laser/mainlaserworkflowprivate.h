// Children of the laser job page.
#pragma once

#include <QObject>

class JobControlView;
class MainLaserWorkflow;

class MainLaserWorkflowPrivate : public QObject {
    Q_OBJECT
public:
    explicit MainLaserWorkflowPrivate(MainLaserWorkflow* q) : q_ptr(q) {}

    // The body follows the theme and the language itself.
    void setupUi(QWidget* page);

    MainLaserWorkflow* q_ptr = nullptr;
    JobControlView* body = nullptr;
};
