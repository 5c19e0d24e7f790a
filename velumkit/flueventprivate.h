// State of one event-bus subscription.
#pragma once

#include <QObject>
#include <QString>

class FluEvent;

class FluEventPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluEventPrivate(FluEvent* q) : q_ptr(q) {}

    FluEvent* q_ptr = nullptr;
    QString eventName;
    QString functionName;
    // With Auto, a post calls the method directly in the event's own thread and queues it from
    // others.
    Qt::ConnectionType connectionType = Qt::AutoConnection;
};
